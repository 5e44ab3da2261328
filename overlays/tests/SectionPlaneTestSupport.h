#pragma once
// What the section plane tests share: a renderable that only has a box, vector comparisons and
// the code of a numbered exception.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbcadcamException.h"
#include "render/hbkSectionPlaneRenderable.h"

namespace CalvexTest {

using Vector = cadcam::hbTPoint3d<float>;

class BoxRenderable : public CalvexUtil::hbkSectionPlaneRenderable {
public:
    explicit BoxRenderable(const cadcam::hb3dBoundingBox<float>& box) : hbkSectionPlaneRenderable(box) {}
    void Draw() override {}
};

inline misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneRenderable> MakeBox(const Vector& a, const Vector& b) {
    return misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneRenderable>(
        new BoxRenderable(cadcam::hb3dBoundingBox<float>(a, b)));
}

inline misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneRenderable> MakeEmptyBox() {
    return misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneRenderable>(
        new BoxRenderable(cadcam::hb3dBoundingBox<float>()));
}

inline void ExpectNear(const Vector& actual, const Vector& expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The code of the hbcadcamException the action raises, -1 when it raises none.
inline int CadcamCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const hbcadcamException& e) {
        return e.GetCode();
    }
    return -1;
}

} // namespace CalvexTest
