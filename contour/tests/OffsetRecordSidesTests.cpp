// The sides of the offset records and what they settle: the offsetter leaves out the pieces of
// records on the other side of the material and keeps the long pieces of records on the kept
// side without a ray count. Both must give exactly what the plain steps give (every piece
// built and distance-checked, every candidate counted by the side filter).
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contour/hb2dContourOffsetGraph.h"
#include "contour/hb2dContourOffsetter.h"
#include "contour/tests/ContourOffsetOracles.h"
#include "contour/tests/OffsetGraphTestSupport.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/hbMatrix3x3.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/transform/hbContourTransformation.h"

namespace {

using cadcam::hb2dContourOffsetter;
using cadcam::hbOffsetSide;
using namespace offset_graph_test;
using Graph = hb2dContourOffsetter::Graph;
using Records = std::vector<cadcam::hb2dOffsetGeometry>;

struct Steps {
    Graph graph;
    Records records;
    std::vector<std::vector<cadcam::hbGeometrySplitPoint>> splitPoints;         // of all pairs
    std::vector<std::vector<cadcam::hbGeometrySplitPoint>> settledSplitPoints;  // for the settled pieces
    Contours boundary;  // what the side filter counts against
    double tolerance = 0;
};

// The offsetter's steps up to the pieces, as Offset runs them (without the overlap removal,
// which hands each record's side to its parts).
Steps StepsUpToThePieces(const Contours& contours, double d) {
    Steps steps;
    steps.tolerance = GraphTolerance(contours, d);
    hb2dContourOffsetter::MakeContourGraph(steps.graph, contours, steps.tolerance);
    steps.graph.GetOffsetEdges(steps.records, d);
    steps.graph.GetOffsetJunctionArcs(steps.records, d, 15 * steps.tolerance);
    steps.splitPoints = hb2dContourOffsetter::CalculateIntersectionsOnOffsetGeometries(steps.records);
    steps.settledSplitPoints = hb2dContourOffsetter::CalculateIntersectionsForSettledPieces(steps.records);
    if (steps.graph.GetCancelledPieceCount() == 0) {
        steps.boundary = contours;
    } else {
        Contour pieces;
        for (const auto& piece : steps.graph.GetInputGeometries()) {
            pieces.AddGeometry(cadcam::hbGeometryCopy::CopyToAutoPointer(*piece));
        }
        steps.boundary = {pieces};
    }
    return steps;
}

// Whether the two contours hold the same members: same kinds, the same end points and, for
// arcs, the same centre, radius and direction, all bit for bit.
void ExpectSameMembers(const Contour& actual, const Contour& expected, const std::string& where) {
    ASSERT_EQ(actual.GetMemberCount(), expected.GetMemberCount()) << where;
    auto a = actual.begin();
    auto e = expected.begin();
    for (std::size_t k = 0; a != actual.end(); ++a, ++e, ++k) {
        cadcam::hb2dArcOrLineConstVisitor<double> kindA;
        cadcam::hb2dArcOrLineConstVisitor<double> kindE;
        (*a)->Accept(kindA);
        (*e)->Accept(kindE);
        ASSERT_EQ(kindA.GetArc() != nullptr, kindE.GetArc() != nullptr) << where << ", member " << k;
        EXPECT_EQ((*a)->GetStartPoint(), (*e)->GetStartPoint()) << where << ", member " << k;
        EXPECT_EQ((*a)->GetEndPoint(), (*e)->GetEndPoint()) << where << ", member " << k;
        if (kindA.GetArc() != nullptr) {
            EXPECT_EQ(kindA.GetArc()->GetCentre(), kindE.GetArc()->GetCentre()) << where << ", member " << k;
            EXPECT_EQ(kindA.GetArc()->GetRadius(), kindE.GetArc()->GetRadius()) << where << ", member " << k;
            EXPECT_EQ(kindA.GetArc()->GetSweepAngle(), kindE.GetArc()->GetSweepAngle()) << where << ", member " << k;
        }
    }
}

// The kept pieces both ways: plain (every pair of records intersected, every piece made and
// counted) and settled (the records' sides used). Returns how many candidates the sides
// settled.
std::size_t ExpectSettledAsPlain(const Contours& contours, double d, const std::string& where) {
    const Steps steps = StepsUpToThePieces(contours, d);
    for (std::size_t i = 0; i < steps.records.size(); ++i) {
        if (steps.records[i].side == hbOffsetSide::other) {
            continue;
        }
        const auto& all = steps.splitPoints[i];
        const auto& some = steps.settledSplitPoints[i];
        EXPECT_EQ(some.size(), all.size()) << where << ", record " << i;
        for (std::size_t k = 0; k < some.size() && k < all.size(); ++k) {
            EXPECT_EQ(some[k].parameter, all[k].parameter) << where << ", record " << i << ", point " << k;
            EXPECT_EQ(some[k].point, all[k].point) << where << ", record " << i << ", point " << k;
        }
    }
    Contour plain =
        hb2dContourOffsetter::BuildOffsetPieces(steps.records, steps.splitPoints, steps.graph, d, steps.tolerance);
    hb2dContourOffsetter::FilterGeometries(plain, steps.boundary, d <= 0);

    std::vector<bool> settled;
    Contour fast = hb2dContourOffsetter::BuildOffsetPieces(steps.records, steps.settledSplitPoints, steps.graph, d,
                                                           steps.tolerance, settled);
    EXPECT_EQ(settled.size(), fast.GetMemberCount()) << where;
    hb2dContourOffsetter::FilterGeometries(fast, steps.boundary, d <= 0, settled);
    ExpectSameMembers(fast, plain, where);
    return static_cast<std::size_t>(std::count(settled.begin(), settled.end(), true));
}

// A few hundred random contours of lines and arcs, smooth and jagged, alone, with a second one
// crossing them, or with a copy sharing a stretch of members (coincident pieces cancel, and
// the filter counts against the graph's pieces), offset narrow and wide, both signs.
TEST(OffsetRecordSides, SettledPiecesAreThoseThePlainStepsKeepOnRandomContours) {
    std::mt19937 random(1017);
    std::uniform_real_distribution<double> unit(0, 1);
    std::size_t settled = 0;
    for (int trial = 0; trial < 240; ++trial) {
        Contours contours{RandomWavyContour(random, 6 + static_cast<int>(unit(random) * 60))};
        const int company = trial % 3;
        if (company == 1) {
            // A second contour, shifted so that the two cross.
            const Contour other = RandomWavyContour(random, 6 + static_cast<int>(unit(random) * 30));
            contours.push_back(cadcam::TransformContour(
                other, cadcam::MakeTranslation3x3({4 + 4 * unit(random), 2 * unit(random) - 1})));
        } else if (company == 2) {
            // The same contour once more: every piece has a twin and cancels.
            contours.push_back(cadcam::ToContour(contours[0]));
            contours.push_back(RandomWavyContour(random, 8));
        }
        const double widths[] = {0.002, 0.05, 0.5, 2.5};
        const double d = widths[(trial / 3) % 4] * (trial % 2 == 0 ? 1 : -1);
        settled += ExpectSettledAsPlain(contours, d, "contour " + std::to_string(trial) + ", d " + std::to_string(d));
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(settled, 0u);
}

// The shapes the offsetter's own tests use: touching and overlapping squares, holes, a figure
// eight, a notch, circles, each grown and shrunk.
TEST(OffsetRecordSides, SettledPiecesAreThoseThePlainStepsKeepOnTouchingAndCrossingShapes) {
    const std::vector<std::pair<std::string, Contours>> shapes = {
        {"touching squares", {Square(0, 0, 4), Square(4, 0, 4)}},
        {"squares touching at a corner", {Square(0, 0, 4), Square(4, 4, 4)}},
        {"overlapping squares", {Square(0, 0, 4), Square(2, 1, 4)}},
        {"square with a hole", {Square(0, 0, 10), Square(3, 3, 4)}},
        {"figure eight", {Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}})}},
        {"notched square", {Polygon({{0, 0}, {10, 0}, {10, 10}, {5.5, 10}, {5.5, 6}, {4.5, 6}, {4.5, 10}, {0, 10}})}},
        {"circle crossing a square", {Square(0, 0, 4), Circle({4, 2}, 1.5, 4)}},
        {"square given twice", {Square(0, 0, 4), Square(0, 0, 4)}},
        {"square with a circular hole", {Circle({0, 0}, 2, 4), Square(-5, -5, 10)}},
    };
    for (const auto& [name, contours] : shapes) {
        for (const double d : {0.3, 0.8, 2.5, -0.3, -0.5, -1.0}) {
            ExpectSettledAsPlain(contours, d, name + ", d " + std::to_string(d));
        }
    }
}

// Edge offsets, and junction arcs where only lines leave the vertex, say on which side of the
// material they lie: kept outside for d > 0 and inside for d < 0, other on the opposite side.
TEST(OffsetRecordSides, OffsetsOfLinesLieOnTheSideTheySay) {
    const Contours input{Square(0, 0, 4), Square(1, 1, 2)};  // a square ring
    const std::vector<Shared> members = offset_oracles::MonotoneMembers(input);
    for (const double d : {0.25, -0.25}) {
        Graph graph;
        hb2dContourOffsetter::MakeContourGraph(graph, input, GraphTolerance(input, d));
        Records records;
        graph.GetOffsetEdges(records, d);
        const std::size_t edgeRecords = records.size();
        graph.GetOffsetJunctionArcs(records, d, 15 * GraphTolerance(input, d));
        ASSERT_EQ(edgeRecords, 16u) << d;
        ASSERT_EQ(records.size(), 20u) << d << ": an arc at each corner that opens a gap";
        for (std::size_t i = 0; i < records.size(); ++i) {
            const P middle = cadcam::hbGeometryEvaluator::GetPointFromParameter(*records[i].geometry, 0.5);
            const bool inside = offset_oracles::Location(middle, members) == 1;
            const bool keptSide = inside == (d < 0);
            EXPECT_EQ(records[i].side, keptSide ? hbOffsetSide::kept : hbOffsetSide::other) << d << ", record " << i;
        }
    }
}

// Junction arcs where an arc leaves the vertex (it can bend into the gap), and the offsets of
// an edge added in both directions (material on both sides or on neither), say nothing.
TEST(OffsetRecordSides, JunctionArcsAtArcsAndOffsetsOfEdgesAddedBothWaysHaveNoSide) {
    const Contours input{Square(0, 0, 4), Circle({4, 2}, 1.5, 4)};
    const double d = 0.4;
    Graph graph;
    hb2dContourOffsetter::MakeContourGraph(graph, input, GraphTolerance(input, d));
    Records records;
    graph.GetOffsetJunctionArcs(records, d, 15 * GraphTolerance(input, d));
    ASSERT_FALSE(records.empty());
    for (const auto& record : records) {
        const P& vertex = graph.GetPoints()[record.junctionVertex];
        // The circle crosses the square's side at its joints (4, 0.5) and (4, 3.5).
        const bool atCrossing = std::abs(vertex.x - 4) < 1e-9 && std::abs(std::abs(vertex.y - 2) - 1.5) < 1e-9;
        EXPECT_EQ(record.side, atCrossing ? hbOffsetSide::unknown : hbOffsetSide::kept)
            << "(" << vertex.x << ", " << vertex.y << ")";
    }

    const Shared line = SLine({0, 0}, {3, 0});
    Graph byHand({{0, 0}, {3, 0}}, {line}, 1e-9);
    byHand.AddEdge(line);
    byHand.AddEdge(SLine({3, 0}, {0, 0}));
    Records offsets;
    byHand.GetOffsetEdges(offsets, 1);
    byHand.GetOffsetJunctionArcs(offsets, 1, 1e-8);
    ASSERT_EQ(offsets.size(), 4u);
    for (const auto& record : offsets) {
        EXPECT_EQ(record.side, hbOffsetSide::unknown);
    }
}

TEST(OffsetRecordSides, SettledMarksThatDoNotMatchTheCandidatesAreRefused) {
    Contour candidates = Square(0, 0, 1);
    const std::vector<bool> marks{true, false};
    EXPECT_EQ(ErrorOf([&] { hb2dContourOffsetter::FilterGeometries(candidates, {Square(-1, -1, 3)}, true, marks); }),
              Error(0, L"cadcam::hb2dContourOffsetter::FilterGeometries: the settled marks do not match the "
                       L"candidates."));
}

} // namespace
