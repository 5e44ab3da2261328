/*
 * Rebuilds the box on each read and forwards the point to the debug viewer; the returned reference
 * is to a member that later calls rewrite.
 */
#include "geometry/planar/hb2dPoint.h"

#include "foundation/hbDebugWindowLink.h"

namespace cadcam {

template <hbCoordinate T>
const hb2dBoundingBox<T>& hb2dPoint<T>::GetBoundingBox() const {
    box.SetFromPoints(point, point);
    return box;
}

template <hbCoordinate T>
void hb2dPoint<T>::DebugDraw() const {
    misc::SendPointToDebugWindow({static_cast<float>(point.x), static_cast<float>(point.y), 0.0f});
}

template class hb2dPoint<float>;
template class hb2dPoint<double>;

} // namespace cadcam
