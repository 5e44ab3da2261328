/*
 * Turns a normal of any usable length and a point into the normalised plane form.
 */
#include "geometry/hbPlane.h"

#include <cmath>
#include <type_traits>

#include "foundation/hbException.h"

namespace cadcam {

template <hbCoordinate T>
hbPlane<T> BuildPlane(const hbTPoint3d<T>& normal, const hbTPoint3d<T>& point) {
    const T sumOfSquares = normal.x * normal.x + normal.y * normal.y + normal.z * normal.z;
    const T length = static_cast<T>(std::sqrt(static_cast<double>(sumOfSquares)));
    const T limit = std::is_same_v<T, float> ? T(1e-6f) : T(1e-12);
    // Checked before the division, so a zero normal raises instead of producing NaN entries.
    if (std::abs(length) <= limit) {
        throw misc::hbException(0, L"Can't build plane.");
    }
    hbPlane<T> plane;
    plane.normal = normal / length;
    // Uses the unit normal, which makes d the signed distance from the origin: normal (0, 0, 2)
    // through (1, 1, 3) gives 3, not 6.
    plane.d = Dot(plane.normal, point);
    return plane;
}

template hbPlane<float> BuildPlane(const hbTPoint3d<float>&, const hbTPoint3d<float>&);
template hbPlane<double> BuildPlane(const hbTPoint3d<double>&, const hbTPoint3d<double>&);

} // namespace cadcam
