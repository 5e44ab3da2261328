#include <gtest/gtest.h>

#include <vector>

#include "contour/hb2dArcStripCutter.h"
#include "contour/hb2dCircleCutter.h"
#include "contour/hb2dCutterUtils.h"
#include "contour/hb2dRectangleCutter.h"
#include "contour/tests/CutterTestSupport.h"

using namespace cutter_test;
using Utils = intersect::hb2dCutterUtils<double>;
using planar_test::Error;
using planar_test::ErrorOf;
using Contour = cadcam::hb2dContour<double>;

namespace {

Utils::CutterTree BuiltTree(const Utils::Cutters& cutters) {
    Utils::CutterTree tree(cutters);
    tree.Build();
    return tree;
}

Utils::CutterPointer Disc(P centre, double radius) {
    return Utils::CutterPointer(new intersect::hb2dCircleCutter<double>(centre, radius));
}

Contour OneMember(const planar_test::Pointer& member) {
    Contour contour;
    contour.AddGeometry(member);
    return contour;
}

std::vector<P> EndPoints(const Contour& contour) {
    std::vector<P> points;
    for (const auto& member : contour) {
        points.push_back(member->GetStartPoint());
        points.push_back(member->GetEndPoint());
    }
    return points;
}

void ExpectPointsNear(const std::vector<P>& actual, const std::vector<P>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12) << i;
    }
}

} // namespace

TEST(CutterUtilsTest, VertexCuttersAreDiscsAtEveryStartAndEachContourEnd) {
    const Contour square = planar_test::Chain({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
    const Contour open = planar_test::Chain({{10, 0}, {12, 0}, {12, 3}});
    const Utils::Cutters discs = Utils::CreateVertexCutters({square, open}, 0.5);
    // n + 1 discs per contour: 5 for the closed square (its first vertex twice), 3 for the open
    // chain of 2 lines.
    ASSERT_EQ(discs.size(), 8u);
    const std::vector<P> centres{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {10, 0}, {12, 0}, {12, 3}};
    for (std::size_t i = 0; i < discs.size(); ++i) {
        const auto* disc = dynamic_cast<const intersect::hb2dCircleCutter<double>*>(discs[i].get());
        ASSERT_NE(disc, nullptr) << i;
        EXPECT_EQ(disc->GetCentre(), centres[i]) << i;
        EXPECT_EQ(disc->GetRadius(), 0.5) << i;
    }
    EXPECT_TRUE(Utils::CreateCircleCutters({}, 1).empty());
    EXPECT_TRUE(Utils::CreateVertexCutters({}, 1).empty());
}

TEST(CutterUtilsTest, GeometryCuttersFollowTheMembers) {
    Contour mixed = planar_test::Chain({{0, 0}, {5, 0}});
    mixed.AddGeometry(planar_test::Arc(P(5, 2), 2, 270, 90));
    mixed.AddGeometry(planar_test::Point(P(7, 2)));
    const Utils::Cutters cutters = Utils::CreateGeometryCutters(mixed, 0.5);
    ASSERT_EQ(cutters.size(), 3u);
    EXPECT_NE(dynamic_cast<intersect::hb2dRectangleCutter<double>*>(cutters[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<intersect::hb2dArcStripCutter<double>*>(cutters[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<intersect::hb2dCircleCutter<double>*>(cutters[2].get()), nullptr);
    EXPECT_EQ(Utils::CreateGeometryCutters(std::vector<Contour>{mixed, mixed, Contour()}, 0.5).size(), 6u);

    Contour withPolyLine;
    withPolyLine.AddGeometry(planar_test::Pointer(new cadcam::hb2dPolyLine<double>({{0, 0}, {1, 0}})));
    EXPECT_EQ(ErrorOf([&] { Utils::CreateGeometryCutters(withPolyLine, 1); }), Error(0, L"Not implemented"));
}

TEST(CutterUtilsTest, ElementsNoCutterTouchesComeBackAsTheyWere) {
    Contour contour = planar_test::Chain({{0, 0}, {3, 0}});
    contour.AddGeometry(planar_test::Arc(P(3, 2), 2, 270, 180));
    const Contour before = contour;
    for (const Utils::Cutters& cutters : {Utils::Cutters{}, Utils::Cutters{Disc(P(50, 50), 1)}}) {
        contour = before;
        Utils::TrimContourWithCutters(contour, BuiltTree(cutters));
        ASSERT_EQ(contour.GetMemberCount(), 2u);
        EXPECT_EQ(EndPoints(contour), EndPoints(before));
        // New geometries, not the old ones.
        EXPECT_NE(contour.GetFirstMember().get(), before.GetFirstMember().get());
        const auto* arc = dynamic_cast<const ArcD*>(contour.GetLastMember().get());
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->GetSweepAngle(), 180, 1e-9);
        EXPECT_NEAR(arc->GetRadius(), 2, 1e-12);
    }
}

TEST(CutterUtilsTest, ElementCrossingTwoCuttersKeepsThePiecesOutsideBoth) {
    Contour contour = planar_test::Chain({{0, 0}, {10, 0}});
    Utils::TrimContourWithCutters(contour, BuiltTree({Disc(P(7, 0), 1), Disc(P(2, 0), 1)}));
    ExpectPointsNear(EndPoints(contour), {{0, 0}, {1, 0}, {3, 0}, {6, 0}, {8, 0}, {10, 0}});
    // The same for an arc: the half circle of radius 5 about the origin, with discs of radius 1
    // on it at 45 and 135 degrees.
    Contour arc = OneMember(planar_test::Arc(P(0, 0), 5, 0, 180));
    const P a(5 * std::sqrt(0.5), 5 * std::sqrt(0.5));
    Utils::TrimContourWithCutters(arc, BuiltTree({Disc(a, 1), Disc(P(-a.x, a.y), 1)}));
    ASSERT_EQ(arc.GetMemberCount(), 3u);
    EXPECT_EQ(arc.GetFirstMember()->GetStartPoint(), P(5, 0));
    EXPECT_NEAR(Distance(arc.GetFirstMember()->GetEndPoint(), a), 1, 1e-12);
    EXPECT_EQ(arc.GetLastMember()->GetEndPoint(), P(-5, 0));
}

TEST(CutterUtilsTest, TheDescentStopsWhenNothingRemains) {
    // Both discs cover the line; the second is never visited once the first has removed it.
    const Utils::Cutters cutters{Disc(P(0, 0), 5), Disc(P(1, 0), 5)};
    const Utils::CutterTree tree = BuiltTree(cutters);
    const LineD outside(P(20, 0), P(30, 0));
    EXPECT_EQ(KeptBy(*cutters[1], outside), (List{0, 1}));
    const LineD line(P(-1, 0), P(1, 0));
    Utils::TrimFunctor functor(line);
    tree.Traverse(1, functor);
    EXPECT_TRUE(functor.IsDone());
    EXPECT_EQ(functor.GetRemainingIntervals(), List{});
    EXPECT_EQ(cutters[1]->GetKeptIntervals(), (List{0, 1}));

    Contour contour = OneMember(planar_test::Line(P(-1, 0), P(1, 0)));
    Utils::TrimContourWithCutters(contour, tree);
    EXPECT_TRUE(contour.IsEmpty());
}

TEST(CutterUtilsTest, ShortStretchesAndPiecesAreDropped) {
    const LineD line(P(0, 0), P(10, 0));
    // A stretch of 1e-12 in parameter is not built, one of 2e-12 is.
    EXPECT_EQ(Utils::MakeContourFromIntervals(line, {0, 1e-12, 0.5, 1}).GetMemberCount(), 1u);
    EXPECT_EQ(Utils::MakeContourFromIntervals(line, {0, 2e-12, 0.5, 1}).GetMemberCount(), 2u);
    EXPECT_EQ(Utils::MakeContourFromIntervals(line, {}).GetMemberCount(), 0u);

    // The contour's box reaches 1e6, so pieces up to about 1e-6 long are dropped: the disc
    // leaves 5e-7 at each end of the unit line (dropped) or 5e-6 (kept).
    for (const auto& [gap, pieces] : {std::pair{5e-7, 1u}, std::pair{5e-6, 3u}}) {
        Contour contour = planar_test::Chain({{0, 0}, {1, 0}});
        contour.AddGeometry(planar_test::Line(P(1e6, 0), P(1e6, 1)));
        Utils::TrimContourWithCutters(contour, BuiltTree({Disc(P(0.5, 0), 0.5 - gap)}));
        EXPECT_EQ(contour.GetMemberCount(), pieces) << gap;
        EXPECT_EQ(contour.GetLastMember()->GetStartPoint(), P(1e6, 0)) << gap;
    }
}

TEST(CutterUtilsTest, AnErrorLeavesTheContourAsItWas) {
    Contour contour = planar_test::Chain({{0, 0}, {10, 0}});
    contour.AddGeometry(planar_test::Pointer(new cadcam::hb2dPolyLine<double>({{10, 0}, {10, 5}})));
    const Contour before = contour;
    const Utils::CutterTree tree = BuiltTree({Disc(P(10, 2), 1)});
    EXPECT_EQ(ErrorOf([&] { Utils::TrimContourWithCutters(contour, tree); }), Error(0, L"Not implemented"));
    ASSERT_EQ(contour.GetMemberCount(), 2u);
    EXPECT_EQ(contour.GetFirstMember().get(), before.GetFirstMember().get());
    EXPECT_EQ(contour.GetLastMember().get(), before.GetLastMember().get());

    Contour withEmpty = planar_test::Chain({{0, 0}, {10, 0}});
    withEmpty.AddGeometry(planar_test::Pointer());
    EXPECT_EQ(ErrorOf([&] { Utils::TrimContourWithCutters(withEmpty, tree); }),
              Error(0, L"Accessing HB_NULL pointer"));
    EXPECT_EQ(withEmpty.GetMemberCount(), 2u);
}

TEST(CutterUtilsTest, FullCirclesAreTrimmedLikeOtherArcs) {
    // A disc of radius 1 on the circle of radius 5 takes 2 asin(1 / 10) of it.
    const double half = 2 * std::asin(0.1) * 180 / M_PI;
    for (const double sweep : {360.0, -360.0}) {
        Contour circle = OneMember(planar_test::Arc(P(0, 0), 5, 0, sweep));
        Utils::TrimContourWithCutters(circle, BuiltTree({Disc(P(-5, 0), 1)}));
        ASSERT_EQ(circle.GetMemberCount(), 2u) << sweep;
        const auto* first = dynamic_cast<const ArcD*>(circle.GetFirstMember().get());
        const auto* last = dynamic_cast<const ArcD*>(circle.GetLastMember().get());
        ASSERT_TRUE(first != nullptr && last != nullptr) << sweep;
        EXPECT_NEAR(first->GetSweepAngle(), std::copysign(180 - half, sweep), 1e-9) << sweep;
        EXPECT_NEAR(last->GetSweepAngle(), std::copysign(180 - half, sweep), 1e-9) << sweep;
        EXPECT_EQ(last->GetEndPoint(), P(5, 0)) << sweep;
    }
}

TEST(CutterUtilsTest, RawOffsetsOfASquareTrimmedByItsCutters) {
    // The counterclockwise square of side 10 and its cutters at distance 1: one band per side,
    // then one disc per vertex, as the polygon offsetter makes them.
    const std::vector<Contour> square{planar_test::Chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})};
    Utils::Cutters cutters = Utils::CreateGeometryCutters(square, 1);
    const Utils::Cutters discs = Utils::CreateVertexCutters(square, 1);
    cutters.insert(cutters.end(), discs.begin(), discs.end());
    const Utils::CutterTree tree = BuiltTree(cutters);

    // Outside (right of travel): the side offsets and the corner arcs lie on the boundaries of
    // their own band and disc and all survive whole.
    Contour outward;
    const std::vector<P> corners{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<P> normals{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The corner arc after side k starts at the direction of side k minus 90 degrees.
    const double arcStarts[] = {270, 0, 90, 180};
    for (std::size_t k = 0; k < 4; ++k) {
        const P& a = corners[k];
        const P& b = corners[(k + 1) % 4];
        outward.AddGeometry(planar_test::Line(a + normals[k], b + normals[k]));
        outward.AddGeometry(planar_test::Arc(b, 1, arcStarts[k], 90));
    }
    const std::vector<P> outwardEnds = EndPoints(outward);
    Utils::TrimContourWithCutters(outward, tree);
    EXPECT_EQ(EndPoints(outward), outwardEnds);

    // Inside (left of travel): each side offset runs into the neighbouring bands, which leave
    // the inner square of side 8.
    Contour inward;
    for (std::size_t k = 0; k < 4; ++k) {
        inward.AddGeometry(planar_test::Line(corners[k] - normals[k], corners[(k + 1) % 4] - normals[k]));
    }
    Utils::TrimContourWithCutters(inward, tree);
    ExpectPointsNear(EndPoints(inward), {{1, 1}, {9, 1}, {9, 1}, {9, 9}, {9, 9}, {1, 9}, {1, 9}, {1, 1}});
    EXPECT_TRUE(inward.IsContinuous(1e-12));
}
