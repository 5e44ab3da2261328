/*
 * Supplies the throwing bodies that a geometry kind inherits until it overrides them, and
 * instantiates the base for both coordinate types.
 */
#include "geometry/spatial/hb3dGeometry.h"

#include "foundation/hbThrow.h"

namespace cadcam {

template <hbCoordinate T>
void hb3dGeometry<T>::Reverse() {
    misc::ThrowNotImplemented();
}

template <hbCoordinate T>
void hb3dGeometry<T>::DebugDraw() const {
    misc::ThrowNotImplemented();
}

template class hb3dGeometry<float>;
template class hb3dGeometry<double>;

} // namespace cadcam
