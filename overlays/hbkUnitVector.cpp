#include "overlays/hbkUnitVector.h"

#include "foundation/hbcadcamException.h"

namespace CalvexUtil {

namespace {

constexpr int32_t nullVectorError = 2189;

} // namespace

hbkVector3 UnitVector(const hbkVector3& v) {
    // Also a vector so short that its squared length underflows to 0, and one holding a NaN.
    const float length = cadcam::Length(v);
    if (!(length > 0.0f)) {
        throw hbcadcamException(nullVectorError);
    }
    return v / length;
}

} // namespace CalvexUtil
