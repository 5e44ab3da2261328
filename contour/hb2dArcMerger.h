#pragma once
// cadcam::hb2dArcMerger: joins consecutive arcs of one circle into a single arc.
//
// Arcs are seen along their direction (GetStartPoint, GetEndPoint, GetSweepAngle); sweeps are
// degrees, positive counterclockwise. Two arcs A and B, B following A, merge when they turn
// the same way, when five samples (A and B at parameters 0.3 and 0.6, the middle of A's end and
// B's start) lie within the tolerance t (absolute, model units) of the circle through A's start
// S and B's end E, when |S - Z| and |E - Z| agree within 1e-12 times the coordinate scale, and
// when the merged sweep differs from the sum of the two sweeps by at most 30 degrees. The
// centre Z is the mean of the circumcentres of S, F and each sample, over the samples not
// collinear with S and F; F is E, or, when S equals E exactly (the two arcs close a loop), the
// sample farthest from S. The merged arc runs from S to E exactly (both points kept bit for
// bit), about Z, with the turn of A; a loop becomes a sweep of +-360.
//
// Errors are misc::hbException code 0 whose text starts with the qualified operation name.
#include <optional>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dArc.h"

namespace cadcam {

class hb2dArcMerger {
public:
    using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<double>>;
    using Points = std::vector<hbTPoint2d<double>>;

    // Merges, in place, every arc with the arc before it whenever IsPossibleToMergeArcs says
    // so; merged arcs are new objects, all other members stay shared and in order. The first
    // member may be of any kind; a later member that is neither a line nor an arc raises "Not
    // implemented". The vector is replaced only at the end, so an error leaves it unchanged.
    // Cost: linear in the members.
    static void MergeArcs(std::vector<GeometryPointer>& geometries, double tolerance);

    // True, with the merged arc in `merged`, when first and second lie on one circle as
    // described above; `merged` is untouched otherwise. A merged arc that the checked arc
    // constructor refuses raises "cadcam::hb2dArcMerger::IsPossibleToMergeArcs: Can't create
    // arc.".
    static bool IsPossibleToMergeArcs(const hb2dArc<double>& first, const hb2dArc<double>& second, double tolerance,
                                      hb2dArc<double>& merged);

    // The point of largest squared distance from the reference, the last one among equals. An
    // empty vector raises "cadcam::hb2dArcMerger::GetFartherPoint: Points container must not
    // be empty.".
    static hbTPoint2d<double> GetFartherPoint(const hbTPoint2d<double>& reference, const Points& points);

    // The mean of the circumcentres of (a, b, p) over the points p not collinear with a and b
    // (CircumcircleOfTriangle); none when every point is collinear with them.
    static std::optional<hbTPoint2d<double>> AverageCircumcentre(const Points& points, const hbTPoint2d<double>& a,
                                                                 const hbTPoint2d<double>& b);
};

} // namespace cadcam
