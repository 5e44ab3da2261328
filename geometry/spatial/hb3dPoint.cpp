/*
 * Implements the box and debug output of a single point.
 */
#include "geometry/spatial/hb3dPoint.h"

#include "foundation/hbDebugWindowLink.h"

namespace cadcam {

template <hbCoordinate T>
const hb3dBoundingBox<T>& hb3dPoint<T>::GetBoundingBox() const {
    // Rebuilt on each call because assignment replaces the point and leaves the old box in place.
    box = hb3dBoundingBox<T>(point, point);
    return box;
}

template <hbCoordinate T>
void hb3dPoint<T>::DebugDraw() const {
    misc::SendPointToDebugWindow({static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)});
}

template class hb3dPoint<double>;

} // namespace cadcam
