#include <gtest/gtest.h>

#include <cmath>

#include "contour/hb2dArcStripCutter.h"
#include "contour/hbOffsetArc.h"
#include "contour/tests/CutterTestSupport.h"

using namespace cutter_test;
using intersect::hb2dArcStripCutter;

namespace {

struct InsideCase {
    P point;
    bool inside;
};

// The strip of half-width 1 along the quarter arc of radius 5 about the origin, 0 to 90 degrees.
hb2dArcStripCutter<double> QuarterStrip() { return hb2dArcStripCutter<double>(ArcD(P(0, 0), 5, 0, 90), 1); }

ArcD Reversed(ArcD arc) {
    arc.Reverse();
    return arc;
}

} // namespace

TEST(ArcStripCutterTest, BoundaryWithinTheToleranceCountsAsInside) {
    const InsideCase cases[] = {
        {{4, 0}, true},           {{6, 0}, true},           {{3.99, 0.1}, false},     {{0.1, -0.1}, false},
        {{0, 5}, true},           {{0, 6}, true},           {{5, 0}, true},           {{6 + 1e-13, 0}, true},
        {{6.01, 0}, false},       {{4, -0.01}, false},      {{-0.01, 4.5}, false},    {{3.5, 3.5}, true},
        {{4.3, 4.3}, false},      {{2.8, 2.8}, false},      {{-5, 0}, false},
    };
    // The same region whichever way the arc runs.
    hb2dArcStripCutter<double> forward = QuarterStrip();
    hb2dArcStripCutter<double> backward(Reversed(ArcD(P(0, 0), 5, 0, 90)), 1);
    hb2dArcStripCutter<double> clockwise(ArcD(P(0, 0), 5, 90, -90), 1);
    for (const InsideCase& c : cases) {
        EXPECT_EQ(forward.IsPointInside(c.point), c.inside) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(backward.IsPointInside(c.point), c.inside) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(clockwise.IsPointInside(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST(ArcStripCutterTest, SpanAcrossZeroDegrees) {
    // From 300 degrees through 0 to 60.
    hb2dArcStripCutter<double> strip(ArcD(P(0, 0), 5, 300, 120), 1);
    EXPECT_TRUE(strip.IsPointInside(P(5, 0)));
    EXPECT_TRUE(strip.IsPointInside(P(5 * std::cos(-0.9), 5 * std::sin(-0.9))));
    EXPECT_FALSE(strip.IsPointInside(P(0, 5)));
    EXPECT_FALSE(strip.IsPointInside(P(0, -5)));
}

TEST(ArcStripCutterTest, InnerAndOuterArcsAndBox) {
    hb2dArcStripCutter<double> strip = QuarterStrip();
    EXPECT_NEAR(strip.GetInnerArc().GetRadius(), 4, 1e-12);
    EXPECT_NEAR(strip.GetOuterArc().GetRadius(), 6, 1e-12);
    EXPECT_NEAR(strip.GetInnerArc().GetSweepAngle(), 90, 1e-9);
    EXPECT_NEAR(strip.GetOuterArc().GetSweepAngle(), 90, 1e-9);
    const auto& box = strip.GetBoundingBox();
    EXPECT_NEAR(box.min.x, 0, 1e-12);
    EXPECT_NEAR(box.min.y, 0, 1e-12);
    EXPECT_NEAR(box.max.x, 6, 1e-12);
    EXPECT_NEAR(box.max.y, 6, 1e-12);
    EXPECT_EQ(strip.GetContour().GetMemberCount(), 4u);
}

TEST(ArcStripCutterTest, ArcsOnTheInnerOrOuterCircleAndCapLinesSurviveWhole) {
    hb2dArcStripCutter<double> strip = QuarterStrip();
    // The quarter arc moved by the same offset: exactly the outer arc's centre and radius.
    ArcD outer(P(0, 0), 5, 0, 90);
    intersect::OffsetArc(outer, -1);
    EXPECT_EQ(KeptBy(strip, outer), (List{0, 1}));
    const ArcD& o = strip.GetOuterArc();
    EXPECT_EQ(KeptBy(strip, ArcD(o.GetCentre(), o.GetRadius(), 200, 300)), (List{0, 1}));
    const ArcD& i = strip.GetInnerArc();
    EXPECT_EQ(KeptBy(strip, ArcD(i.GetCentre(), i.GetRadius(), 10, 20)), (List{0, 1}));
    // The caps, either way round.
    EXPECT_EQ(KeptBy(strip, LineD(i.GetStartPoint(), o.GetStartPoint())), (List{0, 1}));
    EXPECT_EQ(KeptBy(strip, LineD(o.GetEndPoint(), i.GetEndPoint())), (List{0, 1}));
    // On the circle of radius 5 (inside) and a bit beyond the outer radius (outside).
    EXPECT_EQ(KeptBy(strip, ArcD(P(0, 0), 5, 10, 20)), List{});
    EXPECT_EQ(KeptBy(strip, ArcD(P(0, 0), 6.5, 10, 20)), (List{0, 1}));
}

TEST(ArcStripCutterTest, LinesAndArcsAreCutWhereTheyCrossTheStrip) {
    hb2dArcStripCutter<double> strip = QuarterStrip();
    // Along the diagonal from (1, 1) to (10, 10): in the strip between radii 4 and 6.
    const double t1 = (2 * std::sqrt(2.0) - 1) / 9;
    const double t2 = (3 * std::sqrt(2.0) - 1) / 9;
    EXPECT_TRUE(ListsNear(KeptBy(strip, LineD(P(1, 1), P(10, 10))), {0, t1, t2, 1}, 1e-12));
    // Along the x axis over the start cap: the cap is cut away.
    EXPECT_TRUE(ListsNear(KeptBy(strip, LineD(P(0, 0), P(10, 0))), {0, 0.4, 0.6, 1}, 1e-12));
    // Across the end cap, from (-1, 5) to (1, 5): the strip starts at x = 0.
    EXPECT_TRUE(ListsNear(KeptBy(strip, LineD(P(-1, 5), P(1, 5))), {0, 0.5}, 1e-12));
    // Radius 5.5 from 300 to 60 degrees: it enters the strip over the start cap, half way.
    const List kept = KeptBy(strip, ArcD(P(0, 0), 5.5, 300, 120));
    EXPECT_TRUE(ListsNear(kept, {0, 0.5}, 1e-12));
    // The arc of radius 5 about (5, 0) from 90 to 180 degrees runs from (5, 5) to (0, 0); at
    // angle a its point has |p|^2 = 50 + 50 cos a, so it meets the outer circle at
    // a = 180 - u and the inner one at a = 180 - v.
    const double u = std::acos(14.0 / 50) * 180 / M_PI;
    const double v = std::acos(34.0 / 50) * 180 / M_PI;
    EXPECT_TRUE(ListsNear(KeptBy(strip, ArcD(P(5, 0), 5, 90, 90)), {0, (180 - u - 90) / 90, (180 - v - 90) / 90, 1},
                          1e-12));
    EXPECT_EQ(cadcam::FindParameterIntervalsFault(kept), "");
}

TEST(ArcStripCutterTest, OffsetAtLeastTheRadiusMakesASector) {
    for (const double offset : {1.0, 1.0 - 1e-13, 2.5}) {
        hb2dArcStripCutter<double> strip(ArcD(P(0, 0), 1, 0, 90), offset);
        EXPECT_EQ(strip.GetInnerArc().GetRadius(), 0.0) << offset;
        EXPECT_EQ(strip.GetInnerArc().GetStartPoint(), P(0, 0)) << offset;
        const double outer = 1 + offset;
        for (const double fraction : {0.01, 0.3, 0.7, 0.99}) {
            for (const double angle : {0.5, 30.0, 89.5}) {
                const double a = angle * M_PI / 180;
                const P p(fraction * outer * std::cos(a), fraction * outer * std::sin(a));
                EXPECT_TRUE(strip.IsPointInside(p)) << offset << " " << fraction << " " << angle;
            }
        }
        EXPECT_FALSE(strip.IsPointInside(P(-0.1, 0.5))) << offset;
        EXPECT_FALSE(strip.IsPointInside(P(outer, outer) * 0.75)) << offset;
        // Visits work although the inner arc is a single point.
        EXPECT_TRUE(ListsNear(KeptBy(strip, LineD(P(-outer, 0.5), P(outer, 0.5))),
                              {0, 0.5, (1 + std::sqrt(outer * outer - 0.25) / outer) / 2, 1}, 1e-12))
            << offset;
        EXPECT_EQ(KeptBy(strip, ArcD(P(0, 0), outer / 2, 10, 20)), List{}) << offset;
    }
}

TEST(ArcStripCutterTest, ArcsOfLengthZeroAndBadOffsetsRaise) {
    using planar_test::Error;
    using planar_test::ErrorOf;
    EXPECT_EQ(ErrorOf([] { hb2dArcStripCutter<double>(ArcD(P(0, 0), 1, 30, 0), 0.5); }),
              Error(0, L"Impossible to create arc through three points where some points coincide."));
    EXPECT_EQ(ErrorOf([] { hb2dArcStripCutter<double>(ArcD(P(0, 0), 0, 30, 90), 0.5); }),
              Error(2189, L"Can't normalize null vector."));
    EXPECT_EQ(ErrorOf([] { hb2dArcStripCutter<double>(ArcD(P(0, 0), 1, 30, 90), -0.5); }),
              Error(0, L"intersect::hb2dArcStripCutter<double>::hb2dArcStripCutter: Offset must be a finite "
                       L"number not below 0."));
}
