/*
 * Implements the box in space along the same lines as the planar one: an inverted box stands for
 * empty, uniting needs no check, and each size query raises on an empty box before it subtracts.
 */
#include "geometry/hb3dBoundingBox.h"

#include <algorithm>
#include <cmath>

#include "geometry/hbBoundingBoxCheck.h"

namespace cadcam {

// Sorts each axis separately, so a and b may be any two opposite corners.
template <hbCoordinate T>
hb3dBoundingBox<T>::hb3dBoundingBox(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b)
    : min(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
      max(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)) {}

// An empty operand loses every comparison against ordinary coordinates, so the other box's corners
// come through unchanged.
template <hbCoordinate T>
void hb3dBoundingBox<T>::Unite(const hb3dBoundingBox& other) {
    min = {std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z)};
    max = {std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z)};
}

template <hbCoordinate T>
void hb3dBoundingBox<T>::SetEmpty() {
    *this = hb3dBoundingBox();
}

// All six coordinates must match for the box to count as empty; a single differing one makes it
// initialised.
template <hbCoordinate T>
bool hb3dBoundingBox<T>::IsInitialized() const {
    constexpr T e = hbBoundingBoxEmptyValue<T>;
    return !(min.x == e && min.y == e && min.z == e && max.x == -e && max.y == -e && max.z == -e);
}

template <hbCoordinate T>
void hb3dBoundingBox<T>::CheckInitialized() const {
    if (!IsInitialized()) {
        ThrowUninitializedBoundingBox();
    }
}

template <hbCoordinate T>
T hb3dBoundingBox<T>::GetWidth() const {
    CheckInitialized();
    return max.x - min.x;
}

template <hbCoordinate T>
T hb3dBoundingBox<T>::GetHeight() const {
    CheckInitialized();
    return max.y - min.y;
}

template <hbCoordinate T>
T hb3dBoundingBox<T>::GetDepth() const {
    CheckInitialized();
    return max.z - min.z;
}

// Checks here because it reads the corners directly instead of going through the three size
// methods.
template <hbCoordinate T>
T hb3dBoundingBox<T>::GetDiagonal() const {
    CheckInitialized();
    return Length(max - min);
}

template class hb3dBoundingBox<float>;
template class hb3dBoundingBox<double>;

} // namespace cadcam
