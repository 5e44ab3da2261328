/*
 * Supplies the raising defaults of Reverse and DebugDraw for kinds that do not override them, and
 * a zero-length test that needs only the virtual GetLength and counts a length equal to the
 * tolerance as zero.
 */
#include "geometry/planar/hb2dGeometry.h"

#include <cmath>

#include "foundation/hbThrow.h"

namespace cadcam {

template <hbCoordinate T>
void hb2dGeometry<T>::Reverse() {
    misc::ThrowNotImplemented();
}

template <hbCoordinate T>
void hb2dGeometry<T>::DebugDraw() const {
    misc::ThrowNotImplemented();
}

template <hbCoordinate T>
bool IsZeroLength(const hb2dGeometry<T>& geometry, T tolerance) {
    return std::abs(geometry.GetLength()) <= tolerance;
}

template class hb2dGeometry<float>;
template class hb2dGeometry<double>;
template bool IsZeroLength(const hb2dGeometry<float>&, float);
template bool IsZeroLength(const hb2dGeometry<double>&, double);

} // namespace cadcam
