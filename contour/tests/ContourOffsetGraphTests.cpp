/*
 * Checks the contour offset graph: points, directed edges with their reversed twins, generating
 * geometries, and the offset records derived from them. Most tests build a graph from contours
 * through MakeGraph, collect records with GetOffsetEdges and then GetOffsetJunctionArcs, and
 * compare ends, radii and sweeps with values worked out by hand. A record names its origin either
 * as a generating index or as a junction vertex, with -1 in the other field. States the contour
 * builder would remove are set up directly with the Graph constructor and AddEdge. The last tests
 * hold IsTooCloseToInput against a plain search over the vertices and generating geometries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "contour/hb2dContourOffsetGraph.h"
#include "contour/hb2dContourOffsetter.h"
#include "contour/tests/OffsetGraphTestSupport.h"
#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/planar/hbGeometryCopy.h"

namespace {

using namespace offset_graph_test;
using Graph = cadcam::hb2dContourOffsetGraph<double, boost::shared_ptr>;
using Records = std::vector<cadcam::hb2dOffsetGeometry>;
// Ends of an edge as plain numbers, so that sets of them order and print.
using XY = std::pair<double, double>;
using Segment = std::pair<XY, XY>;

// Coordinates go in unrounded, so sets built from these keys match only when the graph's points
// equal the expected ones exactly.
XY Key(const P& p) { return {p.x, p.y}; }

// Expected errors are compared as whole text, so this prefix must match the raised message
// character for character, including the word class inside the template arguments.
const std::wstring graphWhere = L"cadcam::hb2dContourOffsetGraph<double,class boost::shared_ptr>::";

// The distance d enters only through the tolerance. The offset distance proper is passed later to
// the GetOffset methods, so one graph can serve several distances of either sign.
Graph MakeGraph(const Contours& contours, double d = 1) {
    Graph graph;
    cadcam::hb2dContourOffsetter::MakeContourGraph(graph, contours, GraphTolerance(contours, d));
    return graph;
}

// Start and end of every forward edge (or every twin), ordered.
std::set<Segment> EdgeEnds(const Graph& graph, bool forward) {
    // Being a set, it holds two edges with the same start and end, such as a line and an arc
    // between the same points, as one entry. Its size counts distinct pairs of ends, not edges.
    std::set<Segment> ends;
    // Both are lists per vertex whose entries are indices into GetEdges(), which holds forward
    // edges and twins together.
    const Graph::EdgeIndices& lists = forward ? graph.GetOutEdges() : graph.GetInEdges();
    for (const auto& list : lists) {
        for (uint64_t k : list) {
            const cadcam::hb2dGraphEdge& edge = graph.GetEdges()[k];
            ends.insert({Key(edge.geometry->GetStartPoint()), Key(edge.geometry->GetEndPoint())});
        }
    }
    return ends;
}

// Gives null when the geometry is a line. Callers rely on that both to assert that a record is an
// arc and, in BruteForceTooClose, to treat arcs apart from lines.
const cadcam::hb2dArc<double>* AsArc(const cadcam::hb2dGeometry<double>& geometry) {
    cadcam::hb2dArcOrLineConstVisitor<double> kind;
    geometry.Accept(kind);
    return kind.GetArc();
}

// For points that went through offset arithmetic or angles, where the exact comparison used for
// graph vertices would be too strict.
void ExpectNear(const P& actual, const P& expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << where;
}

// The direction of the input must not matter: the square and its reverse have to give the same
// forward edges, which run counter-clockwise with the material on their left.
TEST(hb2dContourOffsetGraph, SquareInEitherOrientationGivesCounterClockwiseEdgesAndTheirTwins) {
    const Contour square = Square(0, 0, 4);
    Contour clockwise = cadcam::ToContour(square);
    clockwise.Reverse();
    const std::set<Segment> counterClockwise{{{0, 0}, {4, 0}}, {{4, 0}, {4, 4}}, {{4, 4}, {0, 4}}, {{0, 4}, {0, 0}}};
    std::set<Segment> twins;
    for (const Segment& s : counterClockwise) {
        twins.insert({s.second, s.first});
    }
    for (const Contour& input : {square, clockwise}) {
        const Graph graph = MakeGraph({input});
        // The vector is compared in order, so this also fixes the sorting of the vertices: by y
        // first, then by x, which puts (4, 0) before (0, 4).
        EXPECT_EQ(graph.GetPoints(), (std::vector<P>{{0, 0}, {4, 0}, {0, 4}, {4, 4}}));
        // Four forward edges and one twin for each.
        EXPECT_EQ(graph.GetEdges().size(), 8u);
        EXPECT_EQ(EdgeEnds(graph, true), counterClockwise);
        EXPECT_EQ(EdgeEnds(graph, false), twins);
        EXPECT_EQ(graph.GetGeneratingGeometries().size(), 4u);
        EXPECT_EQ(graph.GetScale(), 4);
        EXPECT_EQ(graph.GetInputGeometries().size(), 4u);
    }
}

TEST(hb2dContourOffsetGraph, TwoHalfArcsGiveTheGraphOfFourQuarterArcs) {
    const Graph graph = MakeGraph({Circle({0, 0}, 5, 2)});
    // The vertices are the lowest, leftmost, rightmost and highest points of the circle, ordered
    // by y and then x. The comparison is exact, so a coordinate such as 3e-16 in place of 0 would
    // fail.
    EXPECT_EQ(graph.GetPoints(), (std::vector<P>{{0, -5}, {-5, 0}, {5, 0}, {0, 5}}));
    const std::set<Segment> expected{{{5, 0}, {0, 5}}, {{0, 5}, {-5, 0}}, {{-5, 0}, {0, -5}}, {{0, -5}, {5, 0}}};
    EXPECT_EQ(EdgeEnds(graph, true), expected);
    for (const auto& list : graph.GetOutEdges()) {
        for (uint64_t k : list) {
            const cadcam::hb2dArc<double>* arc = AsArc(*graph.GetEdges()[k].geometry);
            ASSERT_NE(arc, nullptr);
            // The signed sweep is checked, so a clockwise quarter of -90 would fail as well as a
            // wrong split.
            EXPECT_NEAR(arc->GetSweepAngle(), 90, 1e-12);
            EXPECT_EQ(arc->GetRadius(), 5);
        }
    }
}

TEST(hb2dContourOffsetGraph, ASharedSideBoundsNothingAndIsLeftOut) {
    // Under the even-odd rule the side two squares share is crossed twice: the material is the
    // 2 x 1 rectangle, and the side is no edge and has no generating geometry.
    const Graph graph = MakeGraph({Square(0, 0, 1), Square(1, 0, 1)});
    // One piece from each square: 8 sides go in, 2 cancel and 6 forward edges are left.
    EXPECT_EQ(graph.GetCancelledPieceCount(), 2u);
    EXPECT_EQ(graph.FindGeneratingIndex(cadcam::hb2dLine<double>({1, 1}, {1, 0})), -1);
    // The ends of the dropped side, (1, 0) and (1, 1), remain vertices. The long sides therefore
    // stay split in two, giving six edges rather than the four of a plain rectangle.
    EXPECT_EQ(EdgeEnds(graph, true), (std::set<Segment>{{{0, 0}, {1, 0}},
                                                        {{1, 0}, {2, 0}},
                                                        {{2, 0}, {2, 1}},
                                                        {{2, 1}, {1, 1}},
                                                        {{1, 1}, {0, 1}},
                                                        {{0, 1}, {0, 0}}}));
    Records records;
    graph.GetOffsetEdges(records, 1);
    // Six edges offset to both sides.
    EXPECT_EQ(records.size(), 12u);
}

// Of several pieces on the same place an even number vanishes entirely and an odd number leaves
// one, whatever their directions. Three equal squares have 12 pieces: on each side two cancel and
// one stays, so 8 are left out and 4 edges remain.
TEST(hb2dContourOffsetGraph, CoincidentPiecesCancelInPairs) {
    struct Case {
        const char* name;
        Contours input;
        std::size_t edges;      // forward edges left
        std::size_t cancelled;  // pieces left out
        std::size_t vertices;
    };
    // In the spike case the polygon has 7 sides; the two along x = 1 cancel, leaving 5 edges on
    // the vertices (0, 0), (2, 0), (2, 1), (1, 1) and (0, 1).
    const Case cases[] = {
        {"the same square twice", {Square(0, 0, 1), Square(0, 0, 1)}, 0, 8, 0},
        {"the same square three times", {Square(0, 0, 1), Square(0, 0, 1), Square(0, 0, 1)}, 4, 8, 4},
        {"a square and its reverse", {Square(0, 0, 1), Polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}})}, 0, 8, 0},
        {"a line out and back", {Polygon({{0, 0}, {3, 0}})}, 0, 2, 0},
        // The spike's tip (1, 2) is no vertex any more; its foot (1, 1) still joins two sides.
        {"a square with a spike out and back", {Polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {1, 1}, {0, 1}})},
         5, 2, 5},
        {"a circle twice", {Circle({0, 0}, 1, 4), Circle({0, 0}, 1, 4)}, 0, 8, 0},
    };
    for (const Case& c : cases) {
        const Graph graph = MakeGraph(c.input);
        EXPECT_EQ(EdgeEnds(graph, true).size(), c.edges) << c.name;
        EXPECT_EQ(graph.GetCancelledPieceCount(), c.cancelled) << c.name;
        EXPECT_EQ(graph.GetPoints().size(), c.vertices) << c.name;
        Records arcs;
        graph.GetOffsetJunctionArcs(arcs, 1, 15 * GraphTolerance(c.input, 1));
        for (const auto& record : arcs) {
            EXPECT_GE(std::abs(AsArc(*record.geometry)->GetSweepAngle()), 0) << c.name;
            // A vertex left behind without edges would be treated as an isolated point and get two
            // half circles of 180 degrees. The strict bound catches such leftovers of cancelled
            // pieces.
            EXPECT_LT(std::abs(AsArc(*record.geometry)->GetSweepAngle()), 180) << c.name << ": no circle or cap";
        }
    }
}

// A corner needs an arc only where the offsets of its two edges move apart. That happens at convex
// corners for positive d and at reflex corners for negative d; at the others the offsets cross.
TEST(hb2dContourOffsetGraph, ConvexCornersGetArcsGrowingAndReflexCornersShrinking) {
    // An L: five convex corners and the reflex corner (2, 2).
    const Contour l = Polygon({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
    const Graph graph = MakeGraph({l});
    for (double d : {1.0, -1.0, 0.5}) {
        Records records;
        graph.GetOffsetJunctionArcs(records, d, 15 * GraphTolerance({l}, d));
        std::set<XY> centres;
        for (const auto& record : records) {
            // A junction arc comes from a vertex and not from an edge, so it carries no generating
            // index, and the vertex index checked next must be valid before it is used to look up
            // the point.
            EXPECT_EQ(record.generatingIndex, -1);
            ASSERT_GE(record.junctionVertex, 0);
            const P& vertex = graph.GetPoints()[record.junctionVertex];
            const cadcam::hb2dArc<double>* arc = AsArc(*record.geometry);
            ASSERT_NE(arc, nullptr);
            EXPECT_EQ(arc->GetCentre(), vertex);
            EXPECT_NEAR(arc->GetRadius(), std::abs(d), 1e-12);
            EXPECT_NEAR(std::abs(arc->GetSweepAngle()), 90, 1e-9);
            centres.insert(Key(vertex));
        }
        const std::set<XY> convex{{0, 0}, {4, 0}, {4, 2}, {2, 4}, {0, 4}};
        const std::set<XY> reflex{{2, 2}};
        // The count is checked beside the set because the set alone would hide a corner that got
        // two arcs.
        EXPECT_EQ(records.size(), d > 0 ? 5u : 1u) << d;
        EXPECT_EQ(centres, d > 0 ? convex : reflex) << d;
    }
}

// Follows one corner in numbers: with d = 1 the bottom edge's outer offset ends at (4, -1), the
// right edge's starts at (5, 0), and the arc about (4, 0) has to run between exactly these points,
// a quarter turn counter-clockwise.
TEST(hb2dContourOffsetGraph, CornerArcJoinsTheOffsetsOfItsEdges) {
    const Contour square = Square(0, 0, 4);
    const Graph graph = MakeGraph({square});
    const double j = 15 * GraphTolerance({square}, 1);
    Records arcs;
    graph.GetOffsetJunctionArcs(arcs, 1, j);
    ASSERT_EQ(arcs.size(), 4u);
    // The cast is there because junctionVertex is signed, with -1 for records that have no vertex.
    const int64_t corner = static_cast<int64_t>(graph.GetPointIdx({4, 0}));
    const auto atCorner = std::find_if(arcs.begin(), arcs.end(), [&](const auto& r) { return r.junctionVertex == corner; });
    ASSERT_NE(atCorner, arcs.end());
    // From the end of the bottom edge's outer offset to the start of the right edge's.
    ExpectNear(atCorner->geometry->GetStartPoint(), {4, -1}, "start");
    ExpectNear(atCorner->geometry->GetEndPoint(), {5, 0}, "end");
    EXPECT_NEAR(AsArc(*atCorner->geometry)->GetSweepAngle(), 90, 1e-9);

    // Every arc starts where an outer offset ends and ends where the next one starts.
    Records offsets;
    graph.GetOffsetEdges(offsets, 1);
    // GetOffsetEdges gives both sides of each edge whatever the sign of d, hence 8 records for 4
    // edges. The arcs below must attach to the outer four.
    EXPECT_EQ(offsets.size(), 8u);
    for (const auto& arc : arcs) {
        // With atEnd true it looks for an offset ending at p, otherwise for one starting there, so
        // the test covers the direction of travel as well as the position.
        const auto endsAt = [&](const P& p, bool atEnd) {
            return std::any_of(offsets.begin(), offsets.end(), [&](const auto& r) {
                return cadcam::Distance(atEnd ? r.geometry->GetEndPoint() : r.geometry->GetStartPoint(), p) < 1e-12;
            });
        };
        EXPECT_TRUE(endsAt(arc.geometry->GetStartPoint(), true)) << arc.junctionVertex;
        EXPECT_TRUE(endsAt(arc.geometry->GetEndPoint(), false)) << arc.junctionVertex;
    }

    Records inner;
    // A square has convex corners only, so shrinking it leaves no gap to bridge.
    graph.GetOffsetJunctionArcs(inner, -1, j);
    EXPECT_TRUE(inner.empty());
}

TEST(hb2dContourOffsetGraph, AnEdgeAddedBothWaysGetsHalfCirclesAtItsEnds) {
    // An edge with material on both sides or on neither, added in both directions (by hand:
    // MakeContourGraph cancels a line that runs out and back over itself).
    const std::vector<P> points{{0, 0}, {3, 0}};
    const Shared line = SLine({0, 0}, {3, 0});
    // The constructor takes the vertices, the geometries that may generate offsets, and a
    // tolerance. One line is enough for both directions added below.
    Graph graph(points, {line}, 1e-9);
    graph.AddEdge(line);
    graph.AddEdge(SLine({3, 0}, {0, 0}));
    EXPECT_EQ(EdgeEnds(graph, true), (std::set<Segment>{{{0, 0}, {3, 0}}, {{3, 0}, {0, 0}}}));
    Records offsets;
    graph.GetOffsetEdges(offsets, 1);
    // Separate edges give two records apiece, but the two directions of this line have the same
    // two sides, so just one offset on each side is expected.
    ASSERT_EQ(offsets.size(), 2u);
    Records arcs;
    graph.GetOffsetJunctionArcs(arcs, 1, 1e-8);
    ASSERT_EQ(arcs.size(), 2u);
    for (const auto& record : arcs) {
        const P& vertex = graph.GetPoints()[record.junctionVertex];
        const cadcam::hb2dArc<double>* arc = AsArc(*record.geometry);
        ASSERT_NE(arc, nullptr);
        // A sweep of 180 would also fit a half circle bulging over the line, so the middle point
        // decides: about (0, 0) it must be (-1, 0), and about (3, 0) it must be (4, 0).
        EXPECT_NEAR(arc->GetSweepAngle(), 180, 1e-9);
        // Around the end, away from the rest of the line.
        const P middle = cadcam::hbGeometryEvaluator::GetPointFromParameter(*record.geometry, 0.5);
        ExpectNear(middle, {vertex.x == 0 ? -1.0 : 4.0, 0}, "half circle middle");
    }
}

// At the cusp the tangents of both arcs coincide, so their directions there cannot tell a full
// turn from no turn at all. The order of the edges shows only further along: at x = 0.5 the larger
// circle is at y = 0.064 and the smaller one at y = 0.134.
TEST(hb2dContourOffsetGraph, ACuspIsToldApartAlongItsEdges) {
    // A horn between two circles tangent at (0, 0): both arcs leave the cusp along +x, the
    // smaller one turning up faster.
    Contour horn;
    // The contour runs out along the larger circle, crosses to the smaller one by a short line and
    // returns clockwise, which keeps the thin horn on its left.
    horn.AddGeometry(Member(new cadcam::hb2dArc<double>({0, 2}, 2, 270, 90, {0, 0}, {2, 2})));
    horn.AddGeometry(Member(new cadcam::hb2dLine<double>({2, 2}, {1, 1})));
    horn.AddGeometry(Member(new cadcam::hb2dArc<double>({0, 1}, 1, 0, -90, {1, 1}, {0, 0})));
    const Graph graph = MakeGraph({horn});
    const int64_t cusp = static_cast<int64_t>(graph.GetPointIdx({0, 0}));
    for (double d : {0.5, -0.25}) {
        Records records;
        graph.GetOffsetJunctionArcs(records, d, 15 * GraphTolerance({horn}, d));
        Records atCusp;
        std::copy_if(records.begin(), records.end(), std::back_inserter(atCusp),
                     [&](const auto& r) { return r.junctionVertex == cusp; });
        if (d < 0) {
            // Inside the horn the two offsets cross; nothing to bridge.
            EXPECT_TRUE(atCusp.empty());
            continue;
        }
        // The incoming edge reaches the cusp heading along -x and its outer offset ends at (0,
        // 0.5); the outgoing edge's starts at (0, -0.5). The cap joins them round the tip through
        // (-0.5, 0).
        ASSERT_EQ(atCusp.size(), 1u);
        const cadcam::hb2dGeometry<double>& arc = *atCusp[0].geometry;
        ExpectNear(arc.GetStartPoint(), {0, 0.5}, "cap start");
        ExpectNear(arc.GetEndPoint(), {0, -0.5}, "cap end");
        ExpectNear(cadcam::hbGeometryEvaluator::GetPointFromParameter(arc, 0.5), {-0.5, 0}, "cap middle");
    }
}

TEST(hb2dContourOffsetGraph, IsolatedPointsGetACircleOnTheGrowingSide) {
    // Zero-length members leave their points: (10, 10) outside the square, (2, 2) inside.
    const Contours input{Square(0, 0, 4), Polygon({{10, 10}}), Polygon({{2, 2}})};
    const Graph graph = MakeGraph(input);
    // Four corners and the two isolated points, which have no edges but are still vertices.
    ASSERT_EQ(graph.GetPoints().size(), 6u);
    const double j = 15 * GraphTolerance(input, 1);
    // Each distance is paired with the point that should get a circle: the one outside the
    // material when growing, the one inside it when shrinking.
    for (const auto& [d, isolated] : std::vector<std::pair<double, P>>{{1, {10, 10}}, {-1, {2, 2}}, {2.5, {10, 10}}}) {
        Records records;
        graph.GetOffsetJunctionArcs(records, d, j);
        const int64_t vertex = static_cast<int64_t>(graph.GetPointIdx(isolated));
        Records circle;
        std::copy_if(records.begin(), records.end(), std::back_inserter(circle),
                     [&](const auto& r) { return r.junctionVertex == vertex; });
        // The circle comes as two half arcs, first from the rightmost point to the leftmost and
        // then back. For (10, 10) and d = 2.5 that is (12.5, 10) to (7.5, 10) and back again.
        ASSERT_EQ(circle.size(), 2u) << d;
        const double r = std::abs(d);
        EXPECT_EQ(circle[0].geometry->GetStartPoint(), P(isolated.x + r, isolated.y)) << d;
        EXPECT_EQ(circle[0].geometry->GetEndPoint(), P(isolated.x - r, isolated.y)) << d;
        EXPECT_EQ(circle[1].geometry->GetStartPoint(), P(isolated.x - r, isolated.y)) << d;
        EXPECT_EQ(circle[1].geometry->GetEndPoint(), P(isolated.x + r, isolated.y)) << d;
        for (const auto& half : circle) {
            EXPECT_EQ(half.generatingIndex, -1);
            EXPECT_NEAR(AsArc(*half.geometry)->GetSweepAngle(), 180, 1e-12) << d;
        }
        // The corners of the square when growing, nothing else.
        EXPECT_EQ(records.size(), d > 0 ? 6u : 2u) << d;
    }
}

// The point (2, 0) lies in the middle of the bottom side, so it is neither inside nor outside the
// material and there is no side on which its circle would belong.
TEST(hb2dContourOffsetGraph, AnIsolatedPointOnAnEdgeRaises) {
    const std::vector<P> points{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 0}};
    std::vector<Shared> sides;
    // Only the first four points form the square; the fifth stays without edges.
    for (std::size_t i = 0; i < 4; ++i) {
        sides.push_back(SLine(points[i], points[(i + 1) % 4]));
    }
    Graph graph(points, sides, 1e-9);
    for (const Shared& side : sides) {
        graph.AddEdge(side);
    }
    // Must pass: a vertex with neither out nor in edges is allowed here. The error is raised only
    // when the junction arcs are asked for.
    graph.ValidateVerticesDegrees();
    Records records;
    EXPECT_EQ(ErrorOf([&] { graph.GetOffsetJunctionArcs(records, 1, 1e-8); }),
              (Error{0, graphWhere + L"GetOffsetJunctionArcs: Single Point can't be on edge."}));
}

TEST(hb2dContourOffsetGraph, Errors) {
    const std::vector<P> points{{0, 0}, {1, 0}, {0, 1}};
    const Shared bottom = SLine({0, 0}, {1, 0});
    Graph graph(points, {bottom}, 1e-9);
    // The constructor keeps the points in the order given, so (1, 0) has index 1.
    EXPECT_EQ(graph.GetPointIdx({1, 0}), 1u);
    const Error unknown{0, graphWhere + L"GetPointIdx: Unknown point provided"};
    // Lookup of points is exact. Even a difference of 1e-300 makes the point unknown, although the
    // graph was given a tolerance of 1e-9.
    EXPECT_EQ(ErrorOf([&] { graph.GetPointIdx({1, 1e-300}); }), unknown);
    EXPECT_EQ(ErrorOf([&] { graph.GetPointIdx({2, 0}); }), unknown);
    EXPECT_EQ(ErrorOf([&] { graph.AddEdge(SLine({0, 0}, {0.5, 0.5})); }), unknown);

    // An edge the constructor was not given has no generating geometry.
    graph.AddEdge(bottom);
    // Its ends are known points, so AddEdge accepts it. The lack of a generating geometry shows
    // only when GetOffsetEdges looks for one.
    graph.AddEdge(SLine({0, 1}, {0, 0}));
    Records records;
    EXPECT_EQ(ErrorOf([&] { graph.GetOffsetEdges(records, 1); }),
              (Error{0, graphWhere + L"GetOffsetEdges: Generating geometry not found."}));
    // (1, 0) only receives, (0, 1) only sends.
    EXPECT_EQ(ErrorOf([&] { graph.ValidateVerticesDegrees(); }),
              (Error{0, graphWhere + L"ValidateVerticesDegrees: Graph vertex has only out edges or only in edges."}));
}

// Adding the same edge again changes nothing, while a different geometry between the same points
// is a new edge. The count goes 2 for the repeated line, 4 with the reversed line and 6 with the
// arc, as each new edge brings its twin.
TEST(hb2dContourOffsetGraph, AddEdgeKeepsOneEdgePerTwin) {
    const std::vector<P> points{{0, 0}, {1, 0}};
    Graph graph(points, {SLine({0, 0}, {1, 0})}, 1e-9);
    graph.AddEdge(SLine({0, 0}, {1, 0}));
    graph.AddEdge(SLine({0, 0}, {1, 0}));
    EXPECT_EQ(graph.GetEdges().size(), 2u);
    // It has the same ends as the twin of the first line, yet it counts as a forward edge of its
    // own and gets a twin too.
    graph.AddEdge(SLine({1, 0}, {0, 0}));
    graph.AddEdge(SArc({0.5, 0}, 0.5, 180, 180));  // (0, 0) to (1, 0) below the line
    EXPECT_EQ(graph.GetEdges().size(), 6u);
    // The twin of a forward edge is its reversed copy, leaving the forward edge's target.
    const cadcam::hb2dGraphEdge& twin = graph.GetEdges()[graph.GetInEdges()[1][0]];
    EXPECT_EQ(twin.from, 1u);
    EXPECT_EQ(twin.to, 0u);
    EXPECT_EQ(twin.geometry->GetStartPoint(), P(1, 0));
    // Both lines give one generating geometry.
    EXPECT_EQ(graph.GetGeneratingGeometries().size(), 1u);
}

// Each failing call must raise its own message, and the graph passed in is shared by all the
// calls, so the first failure is also used to check that it is left untouched.
TEST(MakeContourGraphErrors, OpenContourAndTooSmallTolerance) {
    Graph graph;
    // The two lines run from (0, 0) to (1, 1) without closing: the first point only sends and the
    // last only receives, which the degree check refuses.
    const Contour open = [] {
        Contour c;
        c.AddGeometry(Member(new cadcam::hb2dLine<double>({0, 0}, {1, 0})));
        c.AddGeometry(Member(new cadcam::hb2dLine<double>({1, 0}, {1, 1})));
        return c;
    }();
    EXPECT_EQ(ErrorOf([&] { cadcam::hb2dContourOffsetter::MakeContourGraph(graph, {open}, 1e-9); }),
              (Error{0, graphWhere + L"ValidateVerticesDegrees: Graph vertex has only out edges or only in edges."}));
    EXPECT_TRUE(graph.GetPoints().empty()) << "a failed construction leaves the graph as it was";

    // Too small for the far square: refused, not split into nothing there.
    const Error tooSmall{0, L"cadcam::hb2dContourOffsetter::MakeContourGraph: MakeContourGraph: provided tolerance "
                            L"is too small."};
    EXPECT_EQ(ErrorOf([&] { cadcam::hb2dContourOffsetter::MakeContourGraph(graph, {Square(0, 0, 4)}, 1e-17); }),
              tooSmall);
    EXPECT_EQ(ErrorOf([&] {
                  // Near 1e6 neighbouring doubles are about 1.2e-10 apart, more than the tolerance
                  // of 1e-10. The square at the origin alone would be fine, as the next check
                  // shows with the same tolerance.
                  cadcam::hb2dContourOffsetter::MakeContourGraph(graph, {Square(0, 0, 1), Square(1e6, 0, 1)}, 1e-10);
              }),
              tooSmall);
    EXPECT_EQ(ErrorOf([&] { cadcam::hb2dContourOffsetter::MakeContourGraph(graph, {Square(0, 0, 1)}, 1e-10); }),
              noError);

    Contour withPolyline;
    // Contour members have to be lines or arcs; a polyline is refused even when it holds a single
    // segment.
    withPolyline.AddGeometry(Member(new cadcam::hb2dPolyLine<double>({{0, 0}, {1, 0}})));
    EXPECT_EQ(ErrorOf([&] { cadcam::hb2dContourOffsetter::MakeContourGraph(graph, {withPolyline}, 1e-9); }),
              (Error{0, L"Not implemented"}));
}

// Offset geometries of a few shapes with lines and arcs, at both signs of d.
std::vector<std::pair<std::string, Contours>> OffsetShapes() {
    // Chosen to cover different origins of records: a hole bounded by arcs, crossings between two
    // contours, a contour that crosses itself at (1, 1), which is no input vertex, and an L with a
    // reflex corner and an isolated point that gets a circle only when growing.
    return {
        {"square with a round hole", {Square(-3, -3, 6), Circle({0, 0}, 2, 4)}},
        {"circle crossing a square", {Square(0, 0, 2), Circle({2, 1}, 1, 4)}},
        {"figure-eight", {Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}})}},
        {"L with a point outside", {Polygon({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}), Polygon({{6, 6}})}},
    };
}

TEST(hb2dContourOffsetGraph, OffsetRecordsLieTheDistanceFromTheirOrigin) {
    for (const auto& [name, contours] : OffsetShapes()) {
        for (double d : {0.3, -0.3, 0.75}) {
            const std::string where = name + ", d " + std::to_string(d);
            const Graph graph = MakeGraph(contours, d);
            Records records;
            graph.GetOffsetEdges(records, d);
            // GetOffsetJunctionArcs appends to the same vector, so indices below this count are
            // edge offsets and those from it on are junction arcs.
            const std::size_t edgeRecords = records.size();
            EXPECT_GT(edgeRecords, 0u) << where;
            graph.GetOffsetJunctionArcs(records, d, 15 * GraphTolerance(contours, d));
            for (std::size_t i = 0; i < records.size(); ++i) {
                const auto& record = records[i];
                // Together with the next check this requires exactly one origin per record, never
                // both and never none.
                ASSERT_EQ(i < edgeRecords, record.generatingIndex >= 0) << where << ", record " << i;
                ASSERT_EQ(record.junctionVertex == -1, record.generatingIndex >= 0) << where << ", record " << i;
                // Points between the ends are needed as well, since an arc with the wrong centre
                // or sweep could still have correct ends.
                for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                    const P p = cadcam::hbGeometryEvaluator::GetPointFromParameter(*record.geometry, t);
                    // An edge offset is measured from the geometry that generated it, a junction
                    // arc from its vertex. ToGeometry gives the squared distance, hence the root.
                    const double distance =
                        record.generatingIndex >= 0
                            ? std::sqrt(cadcam::hbMinSquaredDistance::ToGeometry(
                                  p, *graph.GetGeneratingGeometries()[record.generatingIndex]))
                            : cadcam::Distance(p, graph.GetPoints()[record.junctionVertex]);
                    EXPECT_NEAR(distance, std::abs(d), 1e-9) << where << ", record " << i << " at " << t;
                }
            }
        }
    }
}

// IsTooCloseToInput by its definition, over every vertex and generating geometry.
bool BruteForceTooClose(const Graph& graph, const cadcam::hb2dOffsetGeometry& record, const P& u, double x) {
    const double eps = std::numeric_limits<double>::epsilon();
    const auto largest = [](const P& p) { return std::max(std::abs(p.x), std::abs(p.y)); };
    const std::vector<P>& points = graph.GetPoints();
    for (std::size_t v = 0; v < points.size(); ++v) {
        // The record's own vertex is skipped because a junction arc lies at distance x from it.
        // For the others the limit is inclusive, widened by rounding in proportion to the larger
        // of the coordinates involved.
        if (static_cast<int64_t>(v) != record.junctionVertex &&
            cadcam::Distance(u, points[v]) <= x + eps * std::max(largest(u), largest(points[v]))) {
            return true;
        }
    }
    // Rounding allowance for distances to geometries; it grows with the size of the input. At
    // scale 4 it is about 5e-15.
    const double delta = 5.75 * graph.GetScale() * eps;
    const auto& generating = graph.GetGeneratingGeometries();
    for (std::size_t k = 0; k < generating.size(); ++k) {
        const cadcam::hb2dGeometry<double>& g = *generating[k];
        // A piece lies at distance x from the geometry it was offset from, so testing against that
        // one would reject every piece.
        if (static_cast<int64_t>(k) == record.generatingIndex) {
            continue;
        }
        if (record.junctionVertex >= 0) {
            const P& vertex = points[record.junctionVertex];
            // Geometries ending at the arc's own vertex come within x of the arc by construction,
            // so the general test below must not see them. An arc among them still counts if its
            // other end is clearly nearer than x; here the allowance is subtracted, so a tie is
            // not too close.
            if (g.GetStartPoint() == vertex || g.GetEndPoint() == vertex) {
                const P& other = g.GetStartPoint() == vertex ? g.GetEndPoint() : g.GetStartPoint();
                if (AsArc(g) != nullptr && cadcam::Distance(u, other) < x - delta) {
                    return true;
                }
                continue;
            }
        }
        // The squared distance is held at zero or above before the root, as a slightly negative
        // value from rounding would give NaN and make the comparison false.
        if (std::sqrt(std::max(0.0, cadcam::hbMinSquaredDistance::ToGeometry(u, g))) <= x + delta) {
            return true;
        }
    }
    return false;
}

TEST(hb2dContourOffsetGraph, IsTooCloseToInputMatchesBruteForceAtRandomPoints) {
    std::mt19937 random(41);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const auto& [name, contours] : OffsetShapes()) {
        for (double d : {0.3, -0.75}) {
            const double x = std::abs(d);
            const Graph graph = MakeGraph(contours, d);
            Records records;
            graph.GetOffsetEdges(records, d);
            graph.GetOffsetJunctionArcs(records, d, 15 * GraphTolerance(contours, d));
            int tooClose = 0;
            int clear = 0;
            for (std::size_t i = 0; i < records.size(); ++i) {
                const auto& record = records[i];
                for (int trial = 0; trial < 20; ++trial) {
                    // Points on the record (at the distance from its origin) and points nearby.
                    P u = cadcam::hbGeometryEvaluator::GetPointFromParameter(*record.geometry, unit(random));
                    // Even trials stay on the record, where the distance to its origin is a tie at
                    // x; odd ones move by up to x along each axis, to reach points clearly inside
                    // and outside the limit.
                    if (trial % 2 == 1) {
                        u += P(x * (2 * unit(random) - 1), x * (2 * unit(random) - 1));
                    }
                    const bool expected = BruteForceTooClose(graph, record, u, x);
                    EXPECT_EQ(graph.IsTooCloseToInput(record, u, x), expected)
                        << name << ", d " << d << ", record " << i << ", u (" << u.x << ", " << u.y << ")";
                    ++(expected ? tooClose : clear);
                }
            }
            // Both answers have to occur for each shape and distance, or agreement would show
            // little.
            EXPECT_GT(tooClose, 0) << name << ", d " << d;
            EXPECT_GT(clear, 0) << name << ", d " << d;
        }
    }
}

// The question the offsetter asks for each piece: the records split at their mutual
// intersections, the middle point of every piece between distinct split parameters (as
// BuildOffsetPieces takes it). On a few hundred random contours with arcs, at offsets narrow
// and wide against the members (a wide one puts a hundred members into the box about each
// point), the pruned search of the graph answers as the definition does at every piece, so
// the offsetter keeps the same pieces and returns the same loops and arcs.
TEST(hb2dContourOffsetGraph, IsTooCloseToInputMatchesBruteForceOnThePiecesOfRandomContours) {
    std::mt19937 random(101);
    std::uniform_real_distribution<double> unit(0, 1);
    int tooClose = 0;
    int clear = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // The second argument ranges from 6 to 95.
        const Contours contours{RandomWavyContour(random, 6 + static_cast<int>(unit(random) * 90))};
        const double widths[] = {0.002, 0.05, 0.5, 2.5};
        // The width changes with each trial and the sign after every four, so eight trials cover
        // all combinations. Trial 5, for example, takes widths[1] with a minus sign: d = -0.05.
        const double d = widths[trial % 4] * (trial % 8 < 4 ? 1 : -1);
        const double x = std::abs(d);
        const double tolerance = GraphTolerance(contours, d);
        Graph graph;
        cadcam::hb2dContourOffsetter::MakeContourGraph(graph, contours, tolerance);
        Records records;
        graph.GetOffsetEdges(records, d);
        graph.GetOffsetJunctionArcs(records, d, 15 * tolerance);
        // The result has one list of split points per record, at the same index as the record.
        const auto splitPoints = cadcam::hb2dContourOffsetter::CalculateIntersectionsOnOffsetGeometries(records);
        for (std::size_t i = 0; i < records.size(); ++i) {
            std::vector<double> parameters;
            for (const auto& point : splitPoints[i]) {
                parameters.push_back(point.parameter);
            }
            // Sorting has to come first, because unique removes only equal neighbours. Without the
            // removal a repeated parameter would give a piece of no length.
            std::sort(parameters.begin(), parameters.end());
            parameters.erase(std::unique(parameters.begin(), parameters.end()), parameters.end());
            // Writing k + 1 < size keeps an empty list from wrapping round, as size() - 1 would.
            // Parameters 0, 0.4 and 1 give two pieces, tested at 0.2 and 0.7.
            for (std::size_t k = 0; k + 1 < parameters.size(); ++k) {
                const P u = cadcam::hbGeometryEvaluator::GetPointFromParameter(
                    *records[i].geometry, (parameters[k] + parameters[k + 1]) / 2);
                const bool expected = BruteForceTooClose(graph, records[i], u, x);
                ASSERT_EQ(graph.IsTooCloseToInput(records[i], u, x), expected)
                    << "contour " << trial << ", d " << d << ", record " << i << ", u (" << u.x << ", " << u.y << ")";
                ++(expected ? tooClose : clear);
            }
        }
    }
    EXPECT_GT(tooClose, 1000);
    EXPECT_GT(clear, 1000);
}

TEST(hb2dContourOffsetGraph, IsTooCloseToInputIgnoresTheOriginOfThePiece) {
    const Graph graph = MakeGraph({Square(0, 0, 4)});
    const int64_t bottom = graph.FindGeneratingIndex(cadcam::hb2dLine<double>({0, 0}, {4, 0}));
    ASSERT_GE(bottom, 0);
    // The fields are the geometry, the junction vertex and the generating index; this record is an
    // offset of the bottom side.
    const cadcam::hb2dOffsetGeometry offset{SLine({0, -1}, {4, -1}), -1, bottom};
    // The nearest vertices are 2.24 away and the vertical sides 2, so only the bottom side is at
    // distance 1, and it is the origin.
    EXPECT_FALSE(graph.IsTooCloseToInput(offset, {2, -1}, 1));
    EXPECT_FALSE(graph.IsTooCloseToInput(offset, {2, -0.5}, 1)) << "own origin ignored";
    // The distance to (0, 0) is the root of 0.09 + 0.81, about 0.95, which is within 1. Only the
    // generating side is ignored, not the vertices at its ends.
    EXPECT_TRUE(graph.IsTooCloseToInput(offset, {0.3, -0.9}, 1)) << "vertex (0, 0)";
    // The point is 0.5 from the right side and about 0.71 from the vertex (4, 0); either is
    // enough.
    EXPECT_TRUE(graph.IsTooCloseToInput(offset, {3.5, 0.5}, 1)) << "right side";
    // A junction arc about (0, 0) may touch the edges ending there, not the vertices elsewhere.
    const int64_t corner = static_cast<int64_t>(graph.GetPointIdx({0, 0}));
    const cadcam::hb2dOffsetGeometry arc{SArc({0, 0}, 1, 180, 90), corner, -1};
    // The point lies on the arc, at distance 1 from its own vertex. The bottom and left sides are
    // no nearer, and both end at that vertex.
    EXPECT_FALSE(graph.IsTooCloseToInput(arc, {-0.8, -0.6}, 1));
    // Only 0.5 below the bottom side, but that side ends at the arc's vertex and is a line, so it
    // does not count.
    EXPECT_FALSE(graph.IsTooCloseToInput(arc, {0.5, -0.5}, 1)) << "lines ending at the vertex ignored";
    EXPECT_TRUE(graph.IsTooCloseToInput(arc, {3.5, -0.5}, 1)) << "vertex (4, 0)";
}

} // namespace
