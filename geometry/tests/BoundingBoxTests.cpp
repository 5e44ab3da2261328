/*
 * Checks the 2d and 3d bounding boxes for float and double, and the function that unites the boxes
 * of a list of contours. The central idea is the empty box, whose corners are inverted: min holds
 * a huge positive value and max the same value negated. That makes it neutral when boxes are
 * united, and it is also how an unset box is recognised, so measuring or inflating one raises an
 * error. The tests follow this state through creation, setting, uniting and shrinking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/hbException.h"
#include "geometry/hb2dBoundingBox.h"
#include "geometry/hb3dBoundingBox.h"
#include "geometry/hbBoundingBoxOfContours.h"

using namespace cadcam;

namespace {

// The code and message of the misc::hbException that action raises; code -1 when none.
std::pair<int32_t, std::wstring> ErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return {e.GetCode(), e.GetMessage().GetText()};
    }
    // Tests also compare with this pair to require that nothing was raised; the errors expected
    // here carry code 0, so the two cannot be confused.
    return {-1, L""};
}

const std::pair<int32_t, std::wstring> uninitialized{0, L"Uninitialized bounding box used"};

} // namespace

// The fixture has no state; it exists so that the typed tests run once with float and once with
// double.
template <class T>
class BoundingBoxTest : public ::testing::Test {};
using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(BoundingBoxTest, Coordinates);

TYPED_TEST(BoundingBoxTest, EmptyBoxHoldsTheEmptyValues) {
    // The value must match the library's own empty value for the type, since the corners are
    // compared exactly; 1e308 would not fit in a float.
    const TypeParam e = std::is_same_v<TypeParam, float> ? TypeParam(3e38f) : TypeParam(1e308);
    const hb2dBoundingBox<TypeParam> box2;
    EXPECT_EQ(box2.min, hbTPoint2d<TypeParam>(e, e));
    EXPECT_EQ(box2.max, hbTPoint2d<TypeParam>(-e, -e));
    EXPECT_FALSE(box2.IsInitialized());
    EXPECT_EQ(ErrorOf([&] { box2.CheckInitialized(); }), uninitialized);
    EXPECT_EQ(ErrorOf([&] { box2.GetDiagonal(); }), uninitialized);
    EXPECT_EQ(ErrorOf([&] { box2.GetWidth(); }), uninitialized);
    EXPECT_EQ(ErrorOf([&] { box2.GetHeight(); }), uninitialized);
    // Inflate changes the box, so it needs a copy that is not const. It must refuse an empty box,
    // whose huge corners would otherwise be moved as if they were real.
    hb2dBoundingBox<TypeParam> copy = box2;
    EXPECT_EQ(ErrorOf([&] { copy.Inflate(1, 1); }), uninitialized);

    const hb3dBoundingBox<TypeParam> box3;
    EXPECT_EQ(box3.min, hbTPoint3d<TypeParam>(e, e, e));
    EXPECT_EQ(box3.max, hbTPoint3d<TypeParam>(-e, -e, -e));
    EXPECT_FALSE(box3.IsInitialized());
    EXPECT_EQ(ErrorOf([&] { box3.CheckInitialized(); }), uninitialized);
    EXPECT_EQ(ErrorOf([&] { box3.GetDiagonal(); }), uninitialized);
}

TYPED_TEST(BoundingBoxTest, PartlyEmptyValuesCountAsInitialised) {
    hb3dBoundingBox<TypeParam> box3;
    // Changing max alone, or below a single coordinate of min, is enough to count as initialised,
    // although the corners are still inverted. Being initialised is therefore no proof that min
    // lies below max.
    box3.max = {0, 0, 0};
    EXPECT_TRUE(box3.IsInitialized());
    EXPECT_EQ(ErrorOf([&] { box3.CheckInitialized(); }), std::make_pair(-1, std::wstring()));
    hb2dBoundingBox<TypeParam> box2;
    box2.min.x = 0;
    EXPECT_TRUE(box2.IsInitialized());
}

TYPED_TEST(BoundingBoxTest, SetFromPointsOrdersCorners) {
    using P = hbTPoint2d<TypeParam>;
    hb2dBoundingBox<TypeParam> box;
    // The arguments are opposite corners in no particular order: the smaller and larger value is
    // picked per axis, so x runs from -2 to 3 and the width is 5.
    box.SetFromPoints(P(3, -1), P(-2, 4));
    EXPECT_EQ(box.min, P(-2, -1));
    EXPECT_EQ(box.max, P(3, 4));
    EXPECT_EQ(box.GetWidth(), 5);
    EXPECT_EQ(box.GetHeight(), 5);
    // Floats near 7 are about 5e-7 apart, so the margin suits both coordinate types.
    EXPECT_NEAR(box.GetDiagonal(), std::sqrt(50.0), 1e-6);

    box.SetFromPoints(P(7, 8), P(7, 8));  // degenerate but initialised
    EXPECT_TRUE(box.IsInitialized());
    EXPECT_EQ(box.GetWidth(), 0);
    EXPECT_EQ(box.GetHeight(), 0);
    EXPECT_EQ(box.GetDiagonal(), 0);
}

TYPED_TEST(BoundingBoxTest, EmptyBoxIsNeutralForUnite) {
    using P = hbTPoint2d<TypeParam>;
    hb2dBoundingBox<TypeParam> b;
    b.SetFromPoints(P(1, 2), P(3, 4));
    hb2dBoundingBox<TypeParam> empty;
    // With the inverted corners no special case is needed: the smaller of the huge value and 1 is
    // 1, the larger of its negative and 3 is 3.
    empty.Unite(b);
    EXPECT_EQ(empty, b);
    hb2dBoundingBox<TypeParam> bCopy = b;
    bCopy.Unite(hb2dBoundingBox<TypeParam>());
    EXPECT_EQ(bCopy, b);
    hb2dBoundingBox<TypeParam> other;
    other.SetFromPoints(P(-1, 3), P(2, 9));
    // The boxes overlap in part, so the result mixes them: the left and top edges come from other,
    // the right and bottom ones from b.
    b.Unite(other);
    EXPECT_EQ(b.min, P(-1, 2));
    EXPECT_EQ(b.max, P(3, 9));

    using P3 = hbTPoint3d<TypeParam>;
    hb3dBoundingBox<TypeParam> b3(P3(0, 0, 0), P3(1, 1, 1));
    hb3dBoundingBox<TypeParam> empty3;
    empty3.Unite(b3);
    EXPECT_EQ(empty3, b3);
    b3.Unite(hb3dBoundingBox<TypeParam>());
    EXPECT_EQ(b3, hb3dBoundingBox<TypeParam>(P3(0, 0, 0), P3(1, 1, 1)));
    // The added box is flat in y at 0.5, inside the range 0 to 1, so y stays unchanged while x
    // grows down to -1 and z up to 3.
    b3.Unite(hb3dBoundingBox<TypeParam>(P3(-1, 0.5, 2), P3(0.5, 0.5, 3)));
    EXPECT_EQ(b3.min, P3(-1, 0, 0));
    EXPECT_EQ(b3.max, P3(1, 1, 3));
}

TYPED_TEST(BoundingBoxTest, InflateGrowsShrinksAndEmpties) {
    using P = hbTPoint2d<TypeParam>;
    struct Case {
        const char* name;
        TypeParam dx, dy;
        bool stays;
        P min, max;
    };
    // The box spans x in [0, 4] and y in [0, 2].
    const Case cases[] = {
        {"grow", 1, 0.5, true, P(-1, -0.5), P(5, 2.5)},
        {"shrinkToZeroWidth", -2, 0, true, P(2, 0), P(2, 2)},
        {"shrinkToZeroHeight", 0, -1, true, P(0, 1), P(4, 1)},
        {"shrinkPastWidth", TypeParam(-2.5), 0, false, P(), P()},
        {"shrinkPastHeight", 0, TypeParam(-1.25), false, P(), P()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hb2dBoundingBox<TypeParam> box;
        box.SetFromPoints(P(0, 0), P(4, 2));
        hb2dBoundingBox<TypeParam>& result = box.Inflate(c.dx, c.dy);
        // Inflate returns the box itself, so calls can be chained.
        EXPECT_EQ(&result, &box);
        if (c.stays) {
            EXPECT_EQ(box.min, c.min);
            EXPECT_EQ(box.max, c.max);
        } else {
            // One collapsed axis empties the whole box, the other axis included.
            EXPECT_EQ(box, hb2dBoundingBox<TypeParam>());
        }
    }
}

TYPED_TEST(BoundingBoxTest, CornersInAnyOrder3d) {
    using P = hbTPoint3d<TypeParam>;
    const hb3dBoundingBox<TypeParam> box(P(1, 5, 3), P(4, 2, 6));
    EXPECT_EQ(box.min, P(1, 2, 3));
    EXPECT_EQ(box.max, P(4, 5, 6));
    EXPECT_EQ(box.GetWidth(), 3);
    EXPECT_EQ(box.GetHeight(), 3);
    EXPECT_EQ(box.GetDepth(), 3);
    EXPECT_NEAR(box.GetDiagonal(), std::sqrt(27.0), 1e-6);
}

namespace {
// The uniting function is used here with a type offering nothing but GetBoundingBox, so no real
// contour has to be built. A new FakeContour starts with the empty box.
struct FakeContour {
    hb2dBoundingBox<double> box;
    const hb2dBoundingBox<double>& GetBoundingBox() const { return box; }
};
} // namespace

TEST(BoundingBoxOfContours, UnitesTheContoursBoxes) {
    // An empty list gives the empty box and raises no error, so a caller has to check it before
    // measuring.
    EXPECT_EQ(GetBoundingBoxOfContours(std::vector<FakeContour>()), hb2dBoundingBox<double>());
    std::vector<FakeContour> contours(3);
    contours[0].box.SetFromPoints({0, 0}, {1, 1});
    // contours[1] keeps the empty box
    contours[2].box.SetFromPoints({-3, 0.5}, {0.5, 7});
    // The middle contour's empty box must leave the result alone. The lower left corner takes x
    // from the third box and y from the first; the upper right takes x = 1 from the first and y =
    // 7 from the third.
    const hb2dBoundingBox<double> box = GetBoundingBoxOfContours(contours);
    EXPECT_EQ(box.min, hbTPoint2d<double>(-3, 0));
    EXPECT_EQ(box.max, hbTPoint2d<double>(1, 7));
}
