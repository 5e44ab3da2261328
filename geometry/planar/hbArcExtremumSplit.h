#pragma once
// Splitting arcs at their axis-extreme points, so that every piece is monotone in x and in y
// (its box is spanned by its end points), as the ray crossing count of hbIsInside needs.
//
// The split points are the points of the arc's circle at the multiples of 90 degrees strictly
// inside the arc (by more than 1e-12 degrees), taken in the arc's own direction. A split
// point whose chord to the nearer end of the arc is not longer than the tolerance (absolute,
// length units) is dropped, so no piece is shorter than that. The pieces run the way the arc
// runs, about the same centre, from the arc's start point to its end point.
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

// The monotone pieces of the arc, in order along it.
std::vector<misc::hbAutoPointer<hb2dGeometry<double>>> SplitArcAtExtremumPoints(const hb2dArc<double>& arc,
                                                                               double tolerance);

// Fills its pieces with a visited geometry cut into monotone pieces: an arc its pieces, a line
// or a point one copy of itself. Other kinds raise misc::hbException code 0 "Not
// implemented". Each visit replaces the pieces of the one before.
template <class T>
class SplitterVisitor;

template <>
class SplitterVisitor<double> : public hb2dGeometryConstVisitorParam<double> {
public:
    using Pieces = std::vector<misc::hbAutoPointer<hb2dGeometry<double>>>;

    explicit SplitterVisitor(double splitTolerance)
        : hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented), tolerance(splitTolerance) {}

    using hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;
    void Visit(const hb2dPoint<double>& point) override;

    const Pieces& GetPieces() const { return pieces; }

private:
    double tolerance;
    Pieces pieces;
};

// A new contour with the members of the contour in order, each arc replaced by its monotone
// pieces (tolerance: GetContourScale of the contour times 1e-12); lines and points are copied.
// A member of another kind raises "Not implemented", an empty member pointer "Accessing
// HB_NULL pointer".
hb2dContour<double> SplitContourAtExtremumPoints(const hb2dContour<double>& contour);

} // namespace cadcam
