#include <gtest/gtest.h>

#include "contour/hb2dRectangleCutter.h"
#include "contour/tests/CutterTestSupport.h"

using namespace cutter_test;
using intersect::hb2dRectangleCutter;
using planar_test::Error;
using planar_test::ErrorOf;

namespace {

struct InsideCase {
    P point;
    bool inside;
};

// The band of half-width 1 along (0, 0)-(10, 0).
hb2dRectangleCutter<double> Band() { return hb2dRectangleCutter<double>(LineD(P(0, 0), P(10, 0)), 1); }

} // namespace

TEST(RectangleCutterTest, BoundaryAndItsSlackCountAsInside) {
    auto band = Band();
    // The slack is K L^2 along the line and K L |x| across it (K = 1.0000000474974513e-15);
    // divided by L = 10 that is 1e-14 and 1e-15 in model units.
    const InsideCase cases[] = {
        {{5, 1}, true},           {{0, 0.5}, true},           {{-0.001, 0}, false},     {{5, 1.001}, false},
        {{0, 1}, true},           {{10, -1}, true},           {{5, 0}, true},           {{5, -1 - 5e-16}, true},
        {{5, 1 + 4e-15}, false},  {{-5e-15, 0}, true},        {{-5e-14, 0}, false},     {{10 + 5e-15, 0.5}, true},
        {{10 + 5e-14, 0.5}, false},
    };
    for (const InsideCase& c : cases) {
        EXPECT_EQ(band.IsPointInside(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST(RectangleCutterTest, SidesPolygonOutlineAndBox) {
    auto band = Band();
    EXPECT_EQ(band.GetLeftSide()->GetStart(), P(0, 1));
    EXPECT_EQ(band.GetLeftSide()->GetEnd(), P(10, 1));
    EXPECT_EQ(band.GetRightSide()->GetStart(), P(0, -1));
    EXPECT_EQ(band.GetRightSide()->GetEnd(), P(10, -1));
    EXPECT_EQ(band.GetLeftSide().get(), band.GetLeftSide().get());  // made once
    EXPECT_EQ(band.GetPolygon().GetPoints(), (std::vector<P>{{0, 1}, {10, 1}, {10, -1}, {0, -1}, {0, 1}}));
    std::vector<P> outline;
    for (const auto& element : band.GetContour()) {
        outline.push_back(element->GetStartPoint());
        outline.push_back(element->GetEndPoint());
    }
    EXPECT_EQ(outline, (std::vector<P>{{0, 1}, {10, 1}, {10, 1}, {10, -1}, {10, -1}, {0, -1}, {0, -1}, {0, 1}}));
    EXPECT_EQ(band.GetBoundingBox().min, P(0, -1));
    EXPECT_EQ(band.GetBoundingBox().max, P(10, 1));

    // A slanted band: the box of its four corners.
    hb2dRectangleCutter<double> slanted(LineD(P(0, 0), P(3, 4)), 1);
    EXPECT_EQ(slanted.GetBoundingBox().min, P(-0.8, -0.6));
    EXPECT_EQ(slanted.GetBoundingBox().max, P(3.8, 4.6));

    // A line so short that its squared length underflows still gets a finite box.
    hb2dRectangleCutter<double> tiny(LineD(P(0, 0), P(1e-200, 0)), 1);
    EXPECT_EQ(tiny.GetBoundingBox().min, P(0, -1));
    EXPECT_EQ(tiny.GetBoundingBox().max, P(1e-200, 1));
}

TEST(RectangleCutterTest, SideLinesSurviveWholeOtherBoundaryPiecesDoNot) {
    auto band = Band();
    EXPECT_EQ(KeptBy(band, LineD(P(0, 1), P(10, 1))), (List{0, 1}));
    EXPECT_EQ(KeptBy(band, LineD(P(10, 1), P(0, 1))), (List{0, 1}));
    EXPECT_EQ(KeptBy(band, LineD(P(0, -1), P(10, -1))), (List{0, 1}));
    // Part of a side, and a short end: on the boundary, which is inside.
    EXPECT_EQ(KeptBy(band, LineD(P(2, 1), P(8, 1))), List{});
    EXPECT_EQ(KeptBy(band, LineD(P(0, -1), P(0, 1))), List{});
}

TEST(RectangleCutterTest, LinesAndArcsAreCutWhereTheyCrossTheBand) {
    auto band = Band();
    // One crossing at y = 1: parameter 1/3.
    EXPECT_TRUE(ListsNear(KeptBy(band, LineD(P(5, 0), P(5, 3))), {1.0 / 3, 1}, 1e-15));
    EXPECT_TRUE(ListsNear(KeptBy(band, LineD(P(5, -3), P(5, 3))), {0, 1.0 / 3, 2.0 / 3, 1}, 1e-15));
    // Across the short end at x = 10.
    EXPECT_TRUE(ListsNear(KeptBy(band, LineD(P(8, 0), P(12, 0))), {0.5, 1}, 1e-15));
    EXPECT_EQ(KeptBy(band, LineD(P(1, 0.5), P(9, -0.5))), List{});
    EXPECT_EQ(KeptBy(band, LineD(P(1, 2), P(9, 3))), (List{0, 1}));
    // The arc of radius 2 about (5, 0) from 0 to 180 degrees leaves the band at 30 and 150
    // degrees: parameters 1/6 and 5/6.
    const List kept = KeptBy(band, ArcD(P(5, 0), 2, 0, 180));
    EXPECT_TRUE(ListsNear(kept, {1.0 / 6, 5.0 / 6}, 1e-12));
    EXPECT_EQ(cadcam::FindParameterIntervalsFault(kept), "");
}

TEST(RectangleCutterTest, ThePolygonRuleCountsTheBoundaryAsOutside) {
    auto band = Band();
    auto& polygonRule = static_cast<intersect::hb2dPolygonBasedCutter<double>&>(band);
    EXPECT_TRUE(polygonRule.hb2dPolygonBasedCutter<double>::IsPointInside(P(5, 0.5)));
    EXPECT_FALSE(polygonRule.hb2dPolygonBasedCutter<double>::IsPointInside(P(5, 1)));
    EXPECT_FALSE(polygonRule.hb2dPolygonBasedCutter<double>::IsPointInside(P(5, 1.5)));
    EXPECT_FALSE(band.IsArcOnBoundary(ArcD(P(5, 0), 1, 0, 90)));
}

TEST(RectangleCutterTest, ZeroLengthLineRaisesWhenTheCutterIsMade) {
    // Its box would be NaN and hide other cutters in the tree.
    const Error nullVector{2189, L"Can't normalize null vector."};
    EXPECT_EQ(ErrorOf([] { hb2dRectangleCutter<double>(LineD(P(3, 4), P(3, 4)), 1); }), nullVector);
    EXPECT_EQ(ErrorOf([] { hb2dRectangleCutter<double>(LineD(P(1, 1), P(2, 2)), -0.5); }),
              Error(0, L"intersect::hb2dRectangleCutter<double>::hb2dRectangleCutter: Offset must be a finite "
                       L"number not below 0."));
}
