/*
 * Computes a segment's length and box. The box is cached behind a const getter through mutable
 * members, so concurrent first reads of one line need outside locking.
 */
#include "geometry/planar/hb2dLine.h"

#include <utility>

namespace cadcam {

template <hbCoordinate T>
const hb2dBoundingBox<T>& hb2dLine<T>::GetBoundingBox() const {
    if (boxStale) {
        box.SetFromPoints(start, end);
        boxStale = false;
    }
    return box;
}

template <hbCoordinate T>
T hb2dLine<T>::GetLength() const {
    return Distance(start, end);
}

template <hbCoordinate T>
void hb2dLine<T>::Reverse() {
    std::swap(start, end);
}

template class hb2dLine<float>;
template class hb2dLine<double>;

} // namespace cadcam
