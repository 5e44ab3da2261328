/*
 * Implements the planar box on two corners whose empty state is an inverted box. Because its
 * minimum is huge and its maximum hugely negative, uniting works from the empty state without a
 * special case, while size queries and inflation check for it first.
 */
#include "geometry/hb2dBoundingBox.h"

#include <algorithm>
#include <cmath>

#include "geometry/hbBoundingBoxCheck.h"

namespace cadcam {

// Accepts the two corners in either order and discards the previous extent.
template <hbCoordinate T>
void hb2dBoundingBox<T>::SetFromPoints(const hbTPoint2d<T>& a, const hbTPoint2d<T>& b) {
    min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    max = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

template <hbCoordinate T>
void hb2dBoundingBox<T>::Unite(const hb2dBoundingBox& other) {
    min = {std::min(min.x, other.min.x), std::min(min.y, other.min.y)};
    max = {std::max(max.x, other.max.x), std::max(max.y, other.max.y)};
}

template <hbCoordinate T>
void hb2dBoundingBox<T>::SetEmpty() {
    *this = hb2dBoundingBox();
}

template <hbCoordinate T>
bool hb2dBoundingBox<T>::IsInitialized() const {
    constexpr T e = hbBoundingBoxEmptyValue<T>;
    return !(min.x == e && min.y == e && max.x == -e && max.y == -e);
}

template <hbCoordinate T>
void hb2dBoundingBox<T>::CheckInitialized() const {
    if (!IsInitialized()) {
        ThrowUninitializedBoundingBox();
    }
}

template <hbCoordinate T>
T hb2dBoundingBox<T>::GetWidth() const {
    CheckInitialized();
    return max.x - min.x;
}

template <hbCoordinate T>
T hb2dBoundingBox<T>::GetHeight() const {
    CheckInitialized();
    return max.y - min.y;
}

// Needs no check of its own, since GetWidth and GetHeight each make one.
template <hbCoordinate T>
T hb2dBoundingBox<T>::GetDiagonal() const {
    const T width = GetWidth();
    const T height = GetHeight();
    return std::sqrt(width * width + height * height);
}

template <hbCoordinate T>
hb2dBoundingBox<T>& hb2dBoundingBox<T>::Inflate(T dx, T dy) {
    CheckInitialized();
    min.x -= dx;
    min.y -= dy;
    max.x += dx;
    max.y += dy;
    // Shrinking past zero would leave inverted corners that still count as initialised, so the box
    // is reset. A width of 4 with dx = -3 becomes -2 and empties the box, whereas dx = -2 leaves
    // width 0.
    if (max.x - min.x < 0 || max.y - min.y < 0) {
        SetEmpty();
    }
    return *this;
}

template <hbCoordinate T>
bool hb2dBoundingBox<T>::IsOverlapping(const hb2dBoundingBox& other, T tolerance) const {
    // The empty box's minimum lies above and its maximum below every real coordinate, so one
    // of these tests holds whenever either box is empty.
    if (other.min.x - tolerance > max.x || other.min.y - tolerance > max.y) {
        return false;
    }
    // The gap on each axis may be at most one tolerance: a box ending at x = 1 and another
    // starting at 1.5 pass at 0.5.
    if (min.x - tolerance > other.max.x || min.y - tolerance > other.max.y) {
        return false;
    }
    return true;
}

// The member bodies live here, so these instantiations supply them to other units.
template class hb2dBoundingBox<float>;
template class hb2dBoundingBox<double>;

} // namespace cadcam
