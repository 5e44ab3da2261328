#pragma once
// cadcam::hb2dContourOffsetGraph<double, boost::shared_ptr>: the planar graph on which the
// contour offsetter works.
//
// Vertices are the end points of the input geometries after these were cut at all their
// mutual intersections (hb2dContourOffsetter::MakeContourGraph builds the graph); a vertex is
// its index in the points, which are sorted ascending by y and, for equal y, by x, with no two
// exactly equal. Edges are those cut geometries (lines and arcs). Each forward edge has the
// material (the region the input encloses by the even-odd rule) on its left, and is stored
// with its twin, a reversed copy. Input pieces that coincide cancel in pairs before the graph
// is made (hb2dContourOffsetter::MakeContourGraph); a piece lying within the tolerance of
// another one without being its twin has a forward edge in each direction: material lies on
// both of its sides, or on neither.
//
// Offsets use the signed distance d: a geometry moves along its right-hand normal by d, so
// d > 0 moves a forward edge away from the material (grows it), d < 0 into it. Every forward
// edge is offset to both sides, except edges added in both directions, which are offset to
// their right only; which side survives is decided by the offsetter afterwards. Junction arcs
// of radius |d| about a vertex bridge the gaps between the offsets of the edges meeting there.
//
// Generating geometries are the input geometries longer than 1e-12, each turned to run
// towards +x (towards +y when vertical), without twins (IsTwin, compared only with kept
// geometries whose start x lies in [x, x + 1e-12]); offset records name their origin by the
// index of its generating geometry. scale is the largest absolute coordinate of the
// generating geometries, at least 1; the distance check adds the margin 5.75 scale 2^-52.
//
// Errors are misc::hbException code 0 with the texts below (the class name is part of the
// text as written); hbcadcamException 2189 comes from normalising a zero tangent. Nothing is
// caught here. Lookups are binary searches over the sorted points; neighbourhood queries go
// through bounding-box trees.
#include <cstdint>
#include <map>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "contour/hb2dGraphEdge.h"
#include "contour/hb2dOffsetGeometry.h"
#include "geometry/planar/hbBoundingBoxesTree.h"
#include "geometry/splitting/hbSplitGeometries.h"

namespace cadcam {

template <class T, template <class> class P>
class hb2dContourOffsetGraph;

template <>
class hb2dContourOffsetGraph<double, boost::shared_ptr> {
public:
    using Point = hbTPoint2d<double>;
    using SharedGeometry = boost::shared_ptr<hb2dGeometry<double>>;
    using SharedGeometries = std::vector<SharedGeometry>;
    using EdgeIndices = std::vector<std::vector<uint64_t>>;
    using Tree = hbSplitGeometries::Tree;

    // An empty graph: no vertices, no edges, tolerance 0, scale 1.
    hb2dContourOffsetGraph();
    // The vertices (sorted, exact duplicates removed), the cut input geometries (shared, not
    // copied) and the graph tolerance (absolute, length units: the boundary tolerance of the
    // isolated-vertex test). Builds the generating geometries with their tree and the scale;
    // adds no edges. An empty geometry pointer raises "Accessing HB_NULL pointer".
    hb2dContourOffsetGraph(const std::vector<Point>& vertices, const SharedGeometries& geometries,
                           double graphTolerance);

    // Adds the forward edge along the geometry, whose ends must be vertices exactly, and its
    // twin (a reversed copy). Nothing is added when a forward edge between the same vertices
    // in the same direction already holds a twin of the geometry (IsTwin). The geometry is
    // shared, not copied.
    void AddEdge(const SharedGeometry& geometry);

    // The index of the vertex equal to the point in x and y; else "cadcam::
    // hb2dContourOffsetGraph<double,class boost::shared_ptr>::GetPointIdx: Unknown point
    // provided". O(log n).
    uint64_t GetPointIdx(const Point& point) const;

    // Raises "cadcam::hb2dContourOffsetGraph<double,class boost::shared_ptr>::
    // ValidateVerticesDegrees: Graph vertex has only out edges or only in edges." when some
    // vertex has forward edges leaving but none arriving, or arriving but none leaving.
    void ValidateVerticesDegrees() const;

    // The edge's geometry offset by the signed distance s: its ends moved by s along the
    // right-hand normals of its unit tangents there, the line between them or the arc about
    // the same centre in the same direction (hb2dLineArcOffsetter); empty when the arc
    // collapses. A zero tangent raises hbcadcamException 2189.
    static SharedGeometry OffsetEdge(const hb2dGraphEdge& edge, double s);

    // Appends, vertex by vertex in index order and for each the forward edges leaving it in
    // order, the record (OffsetEdge(e, d), -1, u) and, unless e was added in both directions,
    // (OffsetEdge(e, -d), -1, u); u is the index of e's generating geometry, collapsed arcs
    // give no record. The side of the first is hbOffsetSide::kept, of the second
    // hbOffsetSide::other; for an edge added in both directions it is unknown. An edge without a generating geometry raises "cadcam::
    // hb2dContourOffsetGraph<double,class boost::shared_ptr>::GetOffsetEdges: Generating
    // geometry not found.".
    void GetOffsetEdges(std::vector<hb2dOffsetGeometry>& records, double d) const;

    // Appends the junction arcs (records (arc, vertex, -1)), vertex by vertex in index order,
    // with the junction tolerance J (absolute, length units; angles in degrees are compared
    // within J, and within J / Lmin before the tangents are taken Lmin / 3 along the edges,
    // Lmin the shortest forward edge):
    //  - an isolated vertex (no edge) outside the material for d > 0, or inside it for
    //    d <= 0, gets the full circle of radius |d| about it as two counter-clockwise half
    //    arcs starting at (x + |d|, y) and (x - |d|, y); one lying on a forward edge within the
    //    graph tolerance raises "cadcam::hb2dContourOffsetGraph<double,class
    //    boost::shared_ptr>::GetOffsetJunctionArcs: Single Point can't be on edge.";
    //  - a vertex whose leaving directions (forward edges and twins) all agree gets one half
    //    circle around the end;
    //  - otherwise, turning counter-clockwise from a direction where a gap opens (the twins
    //    for d > 0, the forward edges for d < 0) to the next different direction: when that
    //    one closes a gap (a forward edge for d > 0, a twin for d < 0) and the turn exceeds
    //    180 degrees, the arc about the vertex from the left side of the one edge to the right
    //    side of the other, which joins their offsets, oriented to continue them.
    // So a convex corner gets an arc for d > 0 and none for d < 0, a reflex corner the reverse.
    // Such an arc's side is hbOffsetSide::kept when only lines, each added once, leave the
    // vertex; the half circles, the full circles and the other arcs have no side.
    void GetOffsetJunctionArcs(std::vector<hb2dOffsetGeometry>& records, double d, double junctionTolerance) const;

    // Whether the point u of an offset piece lies too close to the input: within
    // x + 2^-52 max(|u|, |v|) of a vertex v other than the piece's junction vertex
    // (coordinates' largest absolute values), or too close to a generating geometry by the
    // rules of GeometriesDistChecker (margin 5.75 scale 2^-52). x is the offset distance
    // |d| (length units, not negative). Only the vertices and the geometries whose boxes lie
    // within x and a small slack of u (AnyLeafNearPoint on the vertex tree and the generating
    // tree) are visited: O(log n) plus what lies within x of u, also when u's box grown by x
    // holds many edges.
    bool IsTooCloseToInput(const hb2dOffsetGeometry& record, const Point& u, double x) const;

    double GetTolerance() const { return tolerance; }
    const std::vector<Point>& GetPoints() const { return points; }
    const std::vector<hb2dGraphEdge>& GetEdges() const { return edges; }
    // Per vertex: the indices (into GetEdges) of the forward edges leaving it.
    const EdgeIndices& GetOutEdges() const { return outEdges; }
    // Per vertex: the indices of the twins leaving it, one for each forward edge arriving.
    const EdgeIndices& GetInEdges() const { return inEdges; }
    const SharedGeometries& GetInputGeometries() const { return inputGeometries; }
    const SharedGeometries& GetGeneratingGeometries() const { return generatingGeometries; }
    double GetScale() const { return scale; }
    // How many pieces of the cut input MakeContourGraph left out because coincident pieces
    // cancel in pairs (the input geometries are the rest); 0 when none did.
    std::size_t GetCancelledPieceCount() const { return cancelledPieces; }
    void SetCancelledPieceCount(std::size_t count) { cancelledPieces = count; }

    // The index of the generating geometry that is a twin of the geometry turned to run
    // towards +x (towards +y when vertical); -1 when there is none.
    int64_t FindGeneratingIndex(const hb2dGeometry<double>& geometry) const;

private:
    // Whether the generating geometries hold a twin of the canonical geometry; its index or -1.
    int64_t FindCanonicalTwin(const hb2dGeometry<double>& canonical) const;
    // Whether e's target vertex holds a forward edge back to e's source along e's reverse.
    bool IsAddedBothWays(const hb2dGraphEdge& edge) const;

    // A vertex's box in the vertex tree.
    struct VertexBox {
        hb2dBoundingBox<double> box;
        const hb2dBoundingBox<double>& GetBoundingBox() const { return box; }
    };
    using VertexTree = hbBoundingBoxesTree<VertexBox, boost::shared_ptr>;

    double tolerance = 0.0;
    std::vector<Point> points;
    // The points as leaves of a bounding-box tree, leaf k holding points[vertexOrder[k]].
    std::vector<std::size_t> vertexOrder;
    VertexTree vertexTree;
    std::vector<hb2dGraphEdge> edges;
    EdgeIndices outEdges;
    EdgeIndices inEdges;
    SharedGeometries inputGeometries;
    SharedGeometries generatingGeometries;
    // Start x of every generating geometry, with its index.
    std::multimap<double, uint64_t> generatingLookup;
    Tree generatingTree;
    double scale = 1.0;
    std::size_t cancelledPieces = 0;
};

} // namespace cadcam
