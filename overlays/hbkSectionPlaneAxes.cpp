#include "overlays/hbkSectionPlaneAxes.h"

#include <cmath>

#include "overlays/hbkUnitVector.h"

namespace CalvexUtil {

namespace {

// A normal this close to (0, 0, +-1) takes its axes from (1, 0, 0).
constexpr float kVerticalTolerance = 1e-4f;

} // namespace

hbkSectionPlaneAxes GetSectionPlaneAxes(const cadcam::hbTPoint3d<float>& n) {
    using Vector = cadcam::hbTPoint3d<float>;
    const bool vertical = 1.0f - std::fabs(n.z) < kVerticalTolerance;
    const Vector u = UnitVector(cadcam::Cross(n, vertical ? Vector(1, 0, 0) : Vector(0, 0, 1)));
    return {u, cadcam::Cross(n, u)};
}

} // namespace CalvexUtil
