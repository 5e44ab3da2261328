#pragma once
// cadcam::hb2dBoundingBox<T>: axis-aligned box of the plane, fields min (lower-left corner)
// then max (upper-right corner); T is float or double.
//
// The empty box has min = (E, E) and max = (-E, -E), E = hbBoundingBoxEmptyValue<T>; a
// default-constructed box is empty. A box is initialised unless all four coordinates hold
// exactly those values (a box with only some of them counts as initialised). Reading sizes
// from a box that is not initialised raises misc::hbException, code 0,
// "Uninitialized bounding box used".
#include "geometry/hbBoundingBoxEmptyValue.h"
#include "geometry/hbTPoint2d.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dBoundingBox {
public:
    hbTPoint2d<T> min{hbBoundingBoxEmptyValue<T>, hbBoundingBoxEmptyValue<T>};
    hbTPoint2d<T> max{-hbBoundingBoxEmptyValue<T>, -hbBoundingBoxEmptyValue<T>};

    // The empty box.
    hb2dBoundingBox() = default;

    // min = component-wise minimum of a and b, max = component-wise maximum.
    void SetFromPoints(const hbTPoint2d<T>& a, const hbTPoint2d<T>& b);
    // Grows the box to cover other (component-wise minimum of the minima, maximum of the
    // maxima). No initialisation check: an empty other changes nothing, an empty box becomes
    // a copy of other.
    void Unite(const hb2dBoundingBox& other);
    // Back to the empty state.
    void SetEmpty();

    bool IsInitialized() const;
    // Raises "Uninitialized bounding box used" when the box is not initialised.
    void CheckInitialized() const;

    // max.x - min.x, max.y - min.y and the length of the diagonal; each checks first.
    T GetWidth() const;
    T GetHeight() const;
    T GetDiagonal() const;

    // Checks first, then moves min by (-dx, -dy) and max by (dx, dy). When the width or the
    // height becomes negative the box becomes empty (a size of exactly 0 stays). Negative
    // amounts shrink the box.
    hb2dBoundingBox& Inflate(T dx, T dy);

    // Whether the two boxes, each grown by tolerance (absolute, >= 0) on every side, share a
    // point; borders count, so boxes that touch overlap at tolerance 0. An empty box overlaps
    // nothing. No initialisation check.
    bool IsOverlapping(const hb2dBoundingBox& other, T tolerance) const;

    bool operator==(const hb2dBoundingBox&) const = default;
};

extern template class hb2dBoundingBox<float>;
extern template class hb2dBoundingBox<double>;

} // namespace cadcam
