#pragma once
// cadcam::hb2dContourOffsetter: the exact offsetter of closed contours of lines and arcs.
//
// Contract of Offset (and the steps it is made of):
//  - Input: closed contours (end exactly equal to start, members joining exactly) of lines and
//    arcs; empty contours and contours of total length 0 are allowed and carry no material.
//    The material is the region the contours enclose by the even-odd rule: orientation does
//    not matter, contours may touch, overlap or cross each other and themselves.
//  - A positive distance d grows the material, a negative one shrinks it. The result is a set
//    of new closed contours of lines and arcs lying |d| from the input, with arcs of radius |d|
//    about convex corners (about reflex ones for d < 0); material thinner than 2 |d| vanishes
//    at d < 0, gaps narrower than 2 d close at d > 0.
//  - Tolerances, derived once per call from M, the largest absolute coordinate of the input
//    (arcs as centre plus and minus radius), and eps = 2^-52: t = (M + |d|) eps,
//    tol = 4 sqrt((|d| + t) t) (graph tolerance, short pieces, their chaining),
//    tol15 = 15 tol (junction arcs, joining pieces into contours, junction repair), the
//    overlap tolerance 80 M eps; all absolute, in length units. |d| <= 1e-12 is zero, and
//    |d| <= 1e-8 max(1, M) is below what the steps resolve: the input is returned (it lies
//    within |d| of the exact offset). A distance that is infinite or not a number raises
//    "cadcam::hb2dContourOffsetter::Offset: the offset distance is <d>; it must be a finite
//    number".
//  - Coincident pieces of the input (the same curve between the same two points, in either
//    direction) cancel in pairs, as the even-odd rule has it: the side two squares share, a
//    contour given twice, an edge run out and back over itself bound nothing. A result loop
//    enclosing less than a strip tol15 wide along half its length (two sides eroded to just
//    short of collapse, joined as a line out and back) is dropped.
//  - Errors are exceptions (misc::hbException code 0 with the messages below, the graph's own
//    errors, hbcadcamException 2189); nothing is returned in part, and the input is never
//    changed: the graph, the offset records and the contours share geometries, and every step
//    that reverses, cuts or refits one works on a new geometry.
// The class has no state; every operation works on its arguments.
#include <vector>

#include <boost/shared_ptr.hpp>

#include "contour/hb2dOffsetGeometry.h"
#include "contour/hbGeometrySplitPoint.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

template <class T, template <class> class P>
class hb2dContourOffsetGraph;

class hb2dContourOffsetter {
public:
    using Graph = hb2dContourOffsetGraph<double, boost::shared_ptr>;

    // The part of a line or an arc between two parameters (0 at its start point, 1 at its end
    // point, along its direction), as a new geometry:
    //  - a line: the line from its point at t0 to its point at t1, (1 - t) start + t end; a
    //    parameter outside [-1e-12, 1 + 1e-12] raises misc::hbRangeException<double>;
    //  - an arc: with A its start angle and w its sweep as seen along its direction (degrees),
    //    the arc about the same centre with the same radius, start angle A + w t0 brought into
    //    [0, 360) and sweep (t1 - t0) w, which the arc's setters range-check.
    // So a reversed arc gives the part in its own direction of travel. Every other kind raises
    // misc::hbException code 0 "Not implemented". Each visit replaces the result.
    template <class T, template <class> class P>
    class hbGeometryCopyParamConstVisitor;

    // Builds the offset graph of the contours into graph, with the graph tolerance (absolute,
    // length units; the offsetter passes 4 sqrt((|d| + t) t), t = (M + |d|) 2^-52, M the
    // largest absolute coordinate of the input):
    //  1. every member of every contour is deep-copied and the copies are cut at their mutual
    //     intersections with the tolerance (hbSplitGeometries::SplitAtMutualIntersections):
    //     pieces meet only at bit-identical end points, which become the graph's vertices; a
    //     member of zero length leaves only its point, an isolated vertex;
    //  2. every piece must be monotone in x and y (its box spanned by its end points, relative
    //     tolerance 1e-12), else "cadcam::hb2dContourOffsetter::MakeContourGraph: Bad input
    //     geomteries. Extremum points of every geometry must be in the endpoints.";
    //  3. coincident pieces (twins of the copies turned towards +x, between the same two
    //     vertices) cancel in pairs: an even number leaves none, an odd number its first;
    //     vertices that only cancelled pieces touched are no vertices (GetCancelledPieceCount
    //     of the graph says how many pieces went);
    //  4. every piece becomes an edge with the material on its left: its middle is pushed by
    //     w 2^-52 (w the piece's largest absolute coordinate) along the chord's normal towards
    //     +x (towards -y for a horizontal piece), and a ray from there towards +x is counted
    //     against all pieces with boundary tolerance tolerance / 2. When only the piece itself
    //     lies that near, it is reversed when exactly one of "it runs downward (towards -y, or
    //     towards -x when horizontal)" and "the crossing count is odd" holds; when two or more
    //     pieces lie that near (the piece lies on top of another input geometry) it is added in
    //     both directions;
    //  5. every vertex with edges leaving must have edges arriving (ValidateVerticesDegrees).
    // A tolerance below w 2^-52 for some member (checked before the split, which would lose
    // the member) or piece raises "cadcam::hb2dContourOffsetter::MakeContourGraph:
    // MakeContourGraph: provided tolerance is too small."; a piece whose ends coincide
    // hbcadcamException 2189. Members other than lines, arcs and points raise
    // "Not implemented". graph is replaced only when the whole construction succeeds. Cost:
    // the split runs through a bounding-box tree and a point index, the ray counts through
    // hbRightRayCounter (pieces far right of a probe counted for all probes in one sweep), so
    // O(n log n) for n pieces that do not crowd one another, also when rays run along rows of
    // pieces.
    static void MakeContourGraph(Graph& graph, const std::vector<hb2dContour<double>>& contours, double tolerance);

    // The contours offset by the signed distance d (see the top of the file). Runs, in order:
    // ValidateInput; the distance check (finite); when |d| <= 1e-12, there are no contours or
    // |d| <= 1e-8 max(1, M), copies of the contours (sharing their members) and nothing else;
    // the graph (MakeContourGraph with tol); the
    // edge offsets (GetOffsetEdges); the overlap removal (hb2dOverlapSegmentsFinder with the
    // overlap tolerance: a record keeps the parts of its geometry between the pairs of its
    // interval list, parts whose ends coincide exactly dropped, each part with its record's
    // side); the junction arcs (GetOffsetJunctionArcs with tol15);
    // CalculateIntersectionsForSettledPieces; BuildOffsetPieces with the settled marks;
    // FilterGeometries of the candidates not settled (keep-inside for d <= 0; against the
    // graph's pieces when coincident pieces were cancelled, else against the input), which
    // gives what the plain steps give; the split of the arcs
    // at their axis-extreme points; the contour connection at tol15 (ConnectGeometries);
    // RepairJunctions at tol15 on every contour of more than one member; ValidateOutput; the
    // loops that enclose nothing (see the top of the file) are dropped.
    // Cost: every neighbourhood search goes through a bounding-box tree, O(n log n) for n
    // members whose offsets do not crowd one another.
    // One simple closed contour of lines first goes through the fast path of
    // hbContourOffsetByWinding.h (after the checks and the shortcuts above), which gives the
    // same loops without the graph; the steps run wherever it is left undecided.
    static std::vector<hb2dContour<double>> Offset(const std::vector<hb2dContour<double>>& contours, double d);

    // Offset without the fast path: the steps above on every input. The reference.
    static std::vector<hb2dContour<double>> OffsetExact(const std::vector<hb2dContour<double>>& contours, double d);

    // Raises "cadcam::hb2dContourOffsetter::ValidateInput: Doesn't support open contours." for
    // a contour that is neither empty, nor of total length exactly 0, nor closed (IsClosed:
    // joints and end exactly equal).
    static void ValidateInput(const std::vector<hb2dContour<double>>& contours);

    // One vector of split points per record, in record order: (0, start point), (1, end point),
    // then for every pair of records whose boxes (grown by the intersection tolerance
    // 2e-12 max(1, largest scale of the record geometries)) meet, each of their common points
    // (hbSplitGeometries::GeometriesIntersector: crossings, touchings, ends lying on the other
    // geometry) with its parameter on each. Unsorted. A record geometry whose start equals its
    // end exactly raises "cadcam::hb2dContourOffsetter::
    // CalculateIntersectionsOnOffsetGeometries: Some of offset geometries has equal start and
    // end points " (with the trailing blank).
    static std::vector<std::vector<hbGeometrySplitPoint>> CalculateIntersectionsOnOffsetGeometries(
        const std::vector<hb2dOffsetGeometry>& records);

    // CalculateIntersectionsOnOffsetGeometries without the pairs of two records on the other
    // side (hbOffsetSide::other): BuildOffsetPieces with settled marks makes no piece of such
    // a record, so their common points would split nothing that is used. The split points of
    // every record not on the other side are those of CalculateIntersectionsOnOffsetGeometries.
    static std::vector<std::vector<hbGeometrySplitPoint>> CalculateIntersectionsForSettledPieces(
        const std::vector<hb2dOffsetGeometry>& records);

    // The candidate pieces of the offset: every record cut at its split points (sorted by
    // parameter, ties by y then x; a split point is dropped when its parameter or its point
    // equals the last kept one). A piece between parameters f and g survives unless the
    // graph's distance check finds its point u at (f + g) / 2 closer than |d| to the input
    // (IsTooCloseToInput); it becomes the line or arc through the split points at f and g and
    // u (CreateLineOrArcThroughThreePoints; none: dropped). Pieces longer than tol go to the
    // result in record order; the shorter ones are chained at tol (ConnectGeometries) and each
    // chain, replaced by PolygonizeByLength at 2 tol, is appended when its length is at least
    // 2 tol - 1e-12. Equal consecutive parameters raise "Unexpected too close points on same
    // geometry.".
    static hb2dContour<double> BuildOffsetPieces(const std::vector<hb2dOffsetGeometry>& records,
                                                 const std::vector<std::vector<hbGeometrySplitPoint>>& splitPoints,
                                                 const Graph& graph, double d, double tolerance);

    // BuildOffsetPieces with what the records' sides (hbOffsetSide) settle for the filter
    // after it. A piece whose point u passed the distance check lies exactly |d| from its
    // generating edge, at a foot inside the edge, and farther than |d| from all other input, so
    // the segment from u to the foot crosses no boundary: u lies on the record's side of the
    // edge, and the edge's orientation (material on its left) says which side of the material
    // that is. So the pieces of records on the other side are not made (the filter would drop
    // every one, and every chain of short pieces they joined, which lies wholly on that side),
    // and settled[k] (replaced, one mark per candidate) tells whether candidate k is a piece
    // longer than tol of a record on the kept side (the filter would keep it). The other
    // candidates are those BuildOffsetPieces gives, in the same order.
    static hb2dContour<double> BuildOffsetPieces(const std::vector<hb2dOffsetGeometry>& records,
                                                 const std::vector<std::vector<hbGeometrySplitPoint>>& splitPoints,
                                                 const Graph& graph, double d, double tolerance,
                                                 std::vector<bool>& settled);

    // The continuous chain of short pieces as lines between points at least `length` apart
    // (absolute, length units): from the start point, each member's end point that lies more
    // than length + 1e-12 from the last point kept; then the tail is trimmed back until the
    // chain's end point can be appended (more than length + 1e-12 from the last point) or is
    // the last point. Fewer than two points give an empty contour; a chain not longer than
    // length + 1e-12 is returned as a copy. Errors ("cadcam::hb2dContourOffsetter::
    // PolygonizeByLength: " and): "Contour must not be empty.", "Contour must be continuous."
    // (tolerance 0), "Geometry must be shorter than threshold" for a member of length at least
    // length - 1e-12. O(n).
    static hb2dContour<double> PolygonizeByLength(const hb2dContour<double>& contour, double length);

    // Keeps the members of the candidate contour whose point at parameter 0.5 lies inside the
    // input (keepInside) or outside it (not keepInside), by the parity of a ray count against
    // the input's members split at their axis-extreme points (bounding-box tree, boundary
    // tolerance 1e-12); members on the input's boundary are never kept. Each point is counted
    // along the axis ray (+x, +y, -x or -y) that leaves the input's box soonest, the input
    // turned by exact quarter turns; the parity does not depend on the ray. A split member whose
    // box is not spanned by its end points raises "cadcam::hb2dContourOffsetter::
    // FilterGeometries: Bad input geomteries. Extremum points of every geometry must be in the
    // endpoints.".
    static void FilterGeometries(hb2dContour<double>& candidates, const std::vector<hb2dContour<double>>& input,
                                 bool keepInside);

    // FilterGeometries, keeping the candidates marked in settled (one mark per candidate, in
    // order) without a count; the order of the kept candidates is unchanged. Marks that do not
    // match the candidates in number raise "cadcam::hb2dContourOffsetter::FilterGeometries:
    // the settled marks do not match the candidates.".
    static void FilterGeometries(hb2dContour<double>& candidates, const std::vector<hb2dContour<double>>& input,
                                 bool keepInside, const std::vector<bool>& settled);

    // Mends the joints of a closed contour where a line and an arc, or two arcs, that meet
    // end to start also cross inside (beyond 1e-12 of the larger scale of the two, measured in
    // parameters relative to each length); x (absolute, length units) is how far the joint is
    // moved back. For each member B, with A before and N after it (cyclically), the joints
    // (A, B) and then (B, N) are mended until neither needs it, at most 10 times:
    //  - arc A, line B: A ends x earlier along itself (half way when shorter than x), B runs
    //    from there to its end; line A, arc B: the mirror image;
    //  - two arcs: both are cut back by x to points whose middle J becomes the joint, each is
    //    rebuilt through three points, then their centres move by x (both away from their
    //    arcs' middles when the centres lie farther apart than the larger radius, else the
    //    smaller arc's centre away and the other's towards) keeping ends and directions;
    //  - two lines are left alone.
    // Members are replaced by new geometries, never changed in place. A zero vector raises
    // hbcadcamException 2189; the arc constructors' errors pass through.
    static void RepairJunctions(hb2dContour<double>& contour, double x);

    // Raises "cadcam::hb2dContourOffsetter::ValidateOutput: Produces open contour by unknown
    // mistake." for a result contour that the input check would refuse.
    static void ValidateOutput(const std::vector<hb2dContour<double>>& contours);

private:
    static std::vector<hb2dContour<double>> Offset(const std::vector<hb2dContour<double>>& contours, double d,
                                                   bool fastPath);

    // The two forms of the piece intersections, of BuildOffsetPieces and of FilterGeometries:
    // skipOtherSidePairs false and settled null for the plain ones.
    static std::vector<std::vector<hbGeometrySplitPoint>> IntersectOffsetGeometries(
        const std::vector<hb2dOffsetGeometry>& records, bool skipOtherSidePairs);
    static hb2dContour<double> MakeOffsetPieces(const std::vector<hb2dOffsetGeometry>& records,
                                                const std::vector<std::vector<hbGeometrySplitPoint>>& splitPoints,
                                                const Graph& graph, double d, double tolerance,
                                                std::vector<bool>* settled);
    static void FilterUnsettled(hb2dContour<double>& candidates, const std::vector<hb2dContour<double>>& input,
                                bool keepInside, const std::vector<bool>* settled);
};

template <>
class hb2dContourOffsetter::hbGeometryCopyParamConstVisitor<double, boost::shared_ptr>
    : public hb2dGeometryConstVisitorParam<double> {
public:
    using SharedGeometry = boost::shared_ptr<hb2dGeometry<double>>;

    hbGeometryCopyParamConstVisitor(double firstParameter, double lastParameter)
        : hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented), t0(firstParameter), t1(lastParameter) {}
    ~hbGeometryCopyParamConstVisitor() override = default;

    using hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;

    // The copied part; empty before a visit.
    const SharedGeometry& GetResult() const { return result; }

private:
    double t0;
    double t1;
    SharedGeometry result;
};

} // namespace cadcam
