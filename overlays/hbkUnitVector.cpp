#include "overlays/hbkUnitVector.h"

#include "foundation/hbcadcamException.h"

namespace CalvexUtil {

namespace {

constexpr int32_t nullVectorError = 2189;

} // namespace

hbkVector3 UnitVector(const hbkVector3& v) {
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) {
        throw hbcadcamException(nullVectorError);
    }
    return v / cadcam::Length(v);
}

} // namespace CalvexUtil
