/*
 * Implements the straight segment: a box built on demand, the length from the two ends, in-place
 * reversal and output to the debug viewer.
 */
#include "geometry/spatial/hb3dLine.h"

#include <utility>

#include "foundation/hbDebugWindowLink.h"

namespace cadcam {

namespace {

constexpr int32_t debugLineKind = 1;

} // namespace

template <hbCoordinate T>
const hb3dBoundingBox<T>& hb3dLine<T>::GetBoundingBox() const {
    // The flag is cleared once and not set again here: after construction the ends change places
    // but not values, so the first box stays right.
    if (boxStale) {
        box = hb3dBoundingBox<T>(start, end);
        boxStale = false;
    }
    return box;
}

template <hbCoordinate T>
T hb3dLine<T>::GetLength() const {
    return Distance(start, end);
}

template <hbCoordinate T>
void hb3dLine<T>::Reverse() {
    // The box depends on the two points and not on their order, so boxStale need not be touched.
    std::swap(start, end);
}

template <hbCoordinate T>
void hb3dLine<T>::DebugDraw() const {
    misc::SendPointsToDebugWindow(
        {{static_cast<float>(start.x), static_cast<float>(start.y), static_cast<float>(start.z)},
         {static_cast<float>(end.x), static_cast<float>(end.y), static_cast<float>(end.z)}},
        debugLineKind);
}

template class hb3dLine<float>;
template class hb3dLine<double>;

} // namespace cadcam
