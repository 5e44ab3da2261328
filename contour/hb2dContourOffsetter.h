#pragma once
// cadcam::hb2dContourOffsetter: the exact offsetter of closed contours of lines and arcs.
//
// Conventions shared by its steps: the material is the region the input contours enclose by
// the even-odd rule (orientation of the input does not matter); a positive distance d grows
// the material, a negative one shrinks it; the offset lies |d| from the input. The class has
// no state; every operation works on its arguments.
//
// Held here so far: the construction of the offset graph (MakeContourGraph) and the
// parameter-range copy of one offset piece (hbGeometryCopyParamConstVisitor).
#include <vector>

#include <boost/shared_ptr.hpp>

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
    //  3. every piece becomes an edge with the material on its left: its middle is pushed by
    //     w 2^-52 (w the piece's largest absolute coordinate) along the chord's normal towards
    //     +x (towards -y for a horizontal piece), and a ray from there towards +x is counted
    //     against all pieces with boundary tolerance tolerance / 2. When only the piece itself
    //     lies that near, it is reversed when exactly one of "it runs downward (towards -y, or
    //     towards -x when horizontal)" and "the crossing count is odd" holds; when two or more
    //     pieces lie that near (the piece lies on top of another input geometry) it is added in
    //     both directions;
    //  4. every vertex with edges leaving must have edges arriving (ValidateVerticesDegrees).
    // A tolerance below w 2^-52 for some member (checked before the split, which would lose
    // the member) or piece raises "cadcam::hb2dContourOffsetter::MakeContourGraph:
    // MakeContourGraph: provided tolerance is too small."; a piece whose ends coincide
    // hbcadcamException 2189. Members other than lines, arcs and points raise
    // "Not implemented". graph is replaced only when the whole construction succeeds. Cost:
    // the split and the ray counts run through bounding-box trees, O(n log n) for n pieces
    // that do not crowd one another.
    static void MakeContourGraph(Graph& graph, const std::vector<hb2dContour<double>>& contours, double tolerance);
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
