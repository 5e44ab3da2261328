/*
 * Tests a disc that cuts away the parts of lines and arcs lying inside it. KeptBy gives what
 * survives as a flat list of start and end parameters, with 0 and 1 for the ends of the curve, so
 * {0, 1} means untouched and an empty list means nothing is left. Points on the circle count as
 * outside, which is why curves running along it survive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "contour/hb2dCircleCutter.h"
#include "contour/tests/CutterTestSupport.h"

using namespace cutter_test;
using intersect::hb2dCircleCutter;
using planar_test::ErrorOf;
using planar_test::Error;

namespace {

const Error notImplemented{0, L"Not implemented"};

struct InsideCase {
    P point;
    bool inside;
};

} // namespace

// The squares decide: (2 - 1e-13)^2 is about 4e-13 below 4, less than the margin, while (2 -
// 1e-11)^2 is about 4e-11 below it and so inside.
TEST(CircleCutterTest, BoundaryAndItsMarginCountAsOutside) {
    hb2dCircleCutter<double> disc(P(0, 0), 2);
    // Squared-distance margin (r^2 + 1) 1e-12 = 5e-12: 2 - 1e-13 lies within it, 2 - 1e-11 not.
    const InsideCase cases[] = {
        {{1.999999, 0}, true}, {{2, 0}, false},        {{0, -2}, false},           {{2 - 1e-13, 0}, false},
        {{2 - 1e-11, 0}, true}, {{0, 0}, true},        {{std::sqrt(2.0), std::sqrt(2.0)}, false},
        {{1.4, 1.4}, true},     {{2.0000001, 0}, false},
    };
    for (const InsideCase& c : cases) {
        EXPECT_EQ(disc.IsPointInside(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

// Exact comparison works because all these coordinates are binary fractions.
TEST(CircleCutterTest, BoxIsTheCentreGrownByTheRadius) {
    hb2dCircleCutter<double> disc(P(1, -2), 0.5);
    const auto& box = disc.GetBoundingBox();
    EXPECT_EQ(box.min, P(0.5, -2.5));
    EXPECT_EQ(box.max, P(1.5, -1.5));
}

// An arc on the disc's own circle has no separate crossings to be cut at, so the result rests on
// the boundary counting as outside, whichever way the arc runs.
TEST(CircleCutterTest, ArcsOnTheCircleSurviveWhole) {
    hb2dCircleCutter<double> disc(P(0, 0), 2);
    EXPECT_EQ(KeptBy(disc, ArcD(P(0, 0), 2, 30, 100)), (List{0, 1}));
    EXPECT_EQ(KeptBy(disc, ArcD(P(0, 0), 2, 300, -250)), (List{0, 1}));
    ArcD reversed(P(0, 0), 2, 10, 45);
    reversed.Reverse();
    EXPECT_EQ(KeptBy(disc, reversed), (List{0, 1}));
}

TEST(CircleCutterTest, LinesAreCutWhereTheyCrossTheCircle) {
    hb2dCircleCutter<double> disc(P(0, 0), 2);
    // Through the centre: crossings at 1/4 and 3/4.
    EXPECT_TRUE(ListsNear(KeptBy(disc, LineD(P(-4, 0), P(4, 0))), {0, 0.25, 0.75, 1}, 1e-15));
    // One crossing, at the closed-form parameter 2 / 5.
    EXPECT_TRUE(ListsNear(KeptBy(disc, LineD(P(0, 0), P(5, 0))), {0.4, 1}, 1e-15));
    // The same segment run backwards: the crossing at x = 2 is now 3 / 5 of the way along.
    EXPECT_TRUE(ListsNear(KeptBy(disc, LineD(P(5, 0), P(0, 0))), {0, 0.6}, 1e-15));
    // Wholly inside, wholly outside.
    EXPECT_EQ(KeptBy(disc, LineD(P(-1, 0), P(1, 1))), List{});
    EXPECT_EQ(KeptBy(disc, LineD(P(3, 0), P(3, 5))), (List{0, 1}));
    // A tangent is split at its touching point; both halves are outside and come out as one.
    EXPECT_EQ(KeptBy(disc, LineD(P(-4, 2), P(4, 2))), (List{0, 1}));
    // A chord ending on the circle: nothing of it is outside.
    EXPECT_EQ(KeptBy(disc, LineD(P(2, 0), P(0, 2))), List{});
}

TEST(CircleCutterTest, ArcsAreCutWhereTheyCrossTheCircle) {
    hb2dCircleCutter<double> disc(P(0, 0), 2);
    // The circle of radius 2 about (2, 0), from 90 to 270 degrees, meets the disc's circle at
    // 120 and 240 degrees: parameters 1/6 and 5/6.
    const List kept = KeptBy(disc, ArcD(P(2, 0), 2, 90, 180));
    // The middle part, around 180 degrees, passes through the disc's centre and is cut away.
    EXPECT_TRUE(ListsNear(kept, {0, 1.0 / 6, 5.0 / 6, 1}, 1e-12));
    EXPECT_EQ(cadcam::FindParameterIntervalsFault(kept), "");
}

TEST(CircleCutterTest, OutlineIsTheFullCircle) {
    hb2dCircleCutter<double> disc(P(1, 1), 3);
    const auto& outline = disc.GetContour();
    ASSERT_EQ(outline.GetMemberCount(), 1u);
    // The cast to a reference throws if the outline is some other kind of geometry.
    const auto& circle = dynamic_cast<const ArcD&>(*outline.GetFirstMember());
    EXPECT_EQ(circle.GetCentre(), P(1, 1));
    EXPECT_EQ(circle.GetRadius(), 3.0);
    EXPECT_EQ(circle.GetStartAngle(), 0.0);
    EXPECT_EQ(circle.GetSweepAngle(), 360.0);
}

// Only lines and arcs can be cut. Points, contours and polylines raise, even when they consist of
// straight segments.
TEST(CircleCutterTest, OtherKindsAndBadOffsetsRaise) {
    hb2dCircleCutter<double> disc(P(0, 0), 2);
    EXPECT_EQ(ErrorOf([&] { cadcam::hb2dPoint<double>(P(0, 0)).Accept(disc); }), notImplemented);
    EXPECT_EQ(ErrorOf([&] { planar_test::Chain({{0, 0}, {1, 0}}).Accept(disc); }), notImplemented);
    EXPECT_EQ(ErrorOf([&] { cadcam::hb2dPolyLine<double>({{0, 0}, {1, 0}}).Accept(disc); }), notImplemented);
    const Error badOffset{0, L"intersect::hb2dCircleCutter<double>::hb2dCircleCutter: Offset must be a finite "
                             L"number not below 0."};
    EXPECT_EQ(ErrorOf([] { hb2dCircleCutter<double>(P(0, 0), -1); }), badOffset);
    // NaN needs its own case, since a plain test for values below 0 is false for it.
    EXPECT_EQ(ErrorOf([] { hb2dCircleCutter<double>(P(0, 0), std::nan("")); }), badOffset);
}
