#pragma once
// cadcam::GetBoundingBoxOfContours: the union of the boxes of a sequence of planar contours
// held by value (anything with GetBoundingBox() returning hb2dBoundingBox<double>); an empty
// sequence gives the empty box.
#include "geometry/hb2dBoundingBox.h"

namespace cadcam {

template <class ContourSequence>
hb2dBoundingBox<double> GetBoundingBoxOfContours(const ContourSequence& contours) {
    hb2dBoundingBox<double> box;
    for (const auto& contour : contours) {
        box.Unite(contour.GetBoundingBox());
    }
    return box;
}

} // namespace cadcam
