#include "geometry/planar/hb2dPoint.h"

namespace cadcam {

template <hbCoordinate T>
const hb2dBoundingBox<T>& hb2dPoint<T>::GetBoundingBox() const {
    box.SetFromPoints(point, point);
    return box;
}

template <hbCoordinate T>
void hb2dPoint<T>::DebugDraw() const {
    hb2dGeometry<T>::DebugDraw();
}

template class hb2dPoint<float>;
template class hb2dPoint<double>;

} // namespace cadcam
