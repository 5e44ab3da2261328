/*
 * Closes a contour by appending one straight line; only the two outer end points are compared, so
 * gaps between inner members stay open.
 */
#include "geometry/planar/hb2dClosedContour.h"

#include "geometry/planar/hb2dLine.h"

namespace cadcam {

template <hbCoordinate T>
void hb2dClosedContour<T>::Close() {
    const hbTPoint2d<T> start = this->GetStartPoint();
    const hbTPoint2d<T> end = this->GetEndPoint();
    if (end != start) {
        this->AddGeometry(typename hb2dContour<T>::GeometryPointer(new hb2dLine<T>(end, start)));
    }
}

template class hb2dClosedContour<double>;

} // namespace cadcam
