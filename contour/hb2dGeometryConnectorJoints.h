#pragma once
// Rebuilding a chain of pieces so that consecutive members share their joint point exactly.
//
// A joint is the middle, (a + b) / 2, of the end a of one member and the start b of the next;
// it is computed once and becomes both the end of the one and the start of the other, so the
// two are bit-identical. A chain whose start and end lie within the tolerance t (absolute,
// model units) of each other is closed, and its closing joint is the middle of its last end
// and its first start; an open chain keeps its own outer end points.
//
// A member is rebuilt between its new end points P and Q:
//  - a line becomes the line from P to Q;
//  - an arc with P != Q becomes the arc from P through its old middle (stored start angle plus
//    half the stored sweep) to Q (CreateArcThroughThreePoints), or the line from P to Q when
//    its length exceeds its chord by at most 1e-12;
//  - an arc with P == Q (a full circle) becomes the circle on the diameter from P to its old
//    middle, starting and ending exactly at P, sweep +360;
//  - any other kind raises misc::hbException code 0 "Not implemented".
// The errors of the three-point arc and of the checked arc constructor pass through.
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

template <hbCoordinate T>
class ReconstructWithStartPoints;

template <>
class ReconstructWithStartPoints<double> : public hb2dGeometryConstVisitorParam<double> {
public:
    using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<double>>;
    using hb2dGeometryConstVisitorParam<double>::Visit;

    ReconstructWithStartPoints(const hbTPoint2d<double>& start, const hbTPoint2d<double>& end);
    ~ReconstructWithStartPoints() override = default;

    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;

    // The rebuilt member; empty before a visit.
    const GeometryPointer& GetResult() const { return result; }

private:
    GeometryPointer result;
    hbTPoint2d<double> start;
    hbTPoint2d<double> end;
};

// The geometry rebuilt from start to end, as above (a new object).
misc::hbAutoPointer<hb2dGeometry<double>> ReconstructGeometry(const hb2dGeometry<double>& geometry,
                                                               const hbTPoint2d<double>& start,
                                                               const hbTPoint2d<double>& end);

// A new contour of the chain's members rebuilt with their joints. An empty chain raises
// hbcadcamException 2229.
hb2dContour<double> RebuildChainWithJoints(const hb2dContour<double>& chain, double tolerance);

} // namespace cadcam
