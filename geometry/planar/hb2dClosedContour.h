#pragma once
// cadcam::hb2dClosedContour<double>: a contour known to be closed.
//
// It behaves as its base contour in everything but dispatch: const visitors see it as a closed
// contour, non-const visitors as a plain contour. Made by copying a contour (sharing its
// members) and closed with Close once the members are in place. There is no float closed
// contour.
#include "geometry/planar/hb2dContour.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dClosedContour : public hb2dContour<T> {
public:
    hb2dClosedContour() = default;
    // Shares the members of contour.
    explicit hb2dClosedContour(const hb2dContour<T>& contour) : hb2dContour<T>(contour) {}

    using hb2dContour<T>::Accept;
    void Accept(hb2dGeometryConstVisitor<T>& visitor) const override { visitor.Visit(*this); }

    // Appends a line from the end point to the start point when the two differ in either
    // coordinate (exact comparison); otherwise nothing. 2229 when empty.
    void Close();
};

extern template class hb2dClosedContour<double>;

} // namespace cadcam
