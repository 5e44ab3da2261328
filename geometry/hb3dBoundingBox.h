#pragma once
// cadcam::hb3dBoundingBox<T>: axis-aligned box of space, fields min (x, y, z) then max
// (x, y, z); T is float or double.
//
// The empty box has min = (E, E, E) and max = (-E, -E, -E), E = hbBoundingBoxEmptyValue<T>
// (3e38 for float, 1e308 for double); a default-constructed box is empty. A box is
// initialised unless all six coordinates hold exactly those values. Reading sizes from a
// box that is not initialised raises misc::hbException, code 0,
// "Uninitialized bounding box used".
#include "geometry/hbBoundingBoxEmptyValue.h"
#include "geometry/hbTPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
class hb3dBoundingBox {
public:
    hbTPoint3d<T> min{hbBoundingBoxEmptyValue<T>, hbBoundingBoxEmptyValue<T>, hbBoundingBoxEmptyValue<T>};
    hbTPoint3d<T> max{-hbBoundingBoxEmptyValue<T>, -hbBoundingBoxEmptyValue<T>, -hbBoundingBoxEmptyValue<T>};

    // The empty box.
    hb3dBoundingBox() = default;
    // From two corners in any order: min = component-wise minimum, max = component-wise
    // maximum.
    hb3dBoundingBox(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b);

    // Grows the box to cover other; an empty other changes nothing, an empty box becomes a
    // copy of other.
    void Unite(const hb3dBoundingBox& other);
    // Back to the empty state.
    void SetEmpty();

    bool IsInitialized() const;
    // Raises "Uninitialized bounding box used" when all six coordinates hold the empty values.
    void CheckInitialized() const;

    // Extents along x, y and z and the length of the diagonal; each checks first.
    T GetWidth() const;
    T GetHeight() const;
    T GetDepth() const;
    T GetDiagonal() const;

    bool operator==(const hb3dBoundingBox&) const = default;
};

extern template class hb3dBoundingBox<float>;
extern template class hb3dBoundingBox<double>;

} // namespace cadcam
