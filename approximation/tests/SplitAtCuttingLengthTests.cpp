/*
 * Checks how a revolved tool's profile is divided at a height into a cutting and a non-cutting
 * contour. Most tests run a stepped outline or a mixed contour through Split, which flattens both
 * outputs into segment lists that are compared with the expected end points, in order. The last
 * two tests call SplitAtCuttingLength directly, because they need outputs that already hold
 * members or calls that raise.
 */
#include <gtest/gtest.h>

#include <string>

#include "approximation/hbSplitAtCuttingLength.h"
#include "approximation/tests/ProfileSegments.h"
#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dPoint.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using approximationtest::Segment;
using approximationtest::Segments;
using approximationtest::SegmentsNear;
using approximationtest::SegmentsOf;
using tooltest::ErrorOf;
using tooltest::LineContour;
using Point = hbTPoint2d<double>;
using GeometryPointer = hb2dContour<double>::GeometryPointer;

namespace {

Segment Seg(Point a, Point b) { return {a, b}; }

struct Parts {
    Segments cutting, nonCutting;
};

// Starts from two empty contours on each call, since SplitAtCuttingLength appends to its outputs
// and segments of an earlier case would otherwise mix in.
Parts Split(const hb2dContour<double>& profile, double cuttingLength) {
    hb2dContour<double> cutting, nonCutting;
    SplitAtCuttingLength(profile, cuttingLength, cutting, nonCutting);
    return {SegmentsOf(cutting), SegmentsOf(nonCutting)};
}

// An end mill's outline of radius 5 up to 50, with a shoulder step at 20 to radius 3.
hb2dContour<double> SteppedProfile() { return LineContour({{0, 0}, {5, 0}, {5, 20}, {3, 20}, {3, 50}}); }

} // namespace

TEST(SplitAtCuttingLength, CutsAtTheCuttingLength) {
    struct Case {
        const char* name;
        double cuttingLength;
        Segments cutting, nonCutting;
    };
    // The last case puts the cut 5e-7 above the start of the line from (3, 20) to (3, 50). That is
    // too near the end to cut, and the line's middle, at 35, lies above the cut, so the whole line
    // is non-cutting.
    const Case cases[] = {
        {"crossing the side", 10,
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 10})},
         {Seg({5, 10}, {5, 20}), Seg({5, 20}, {3, 20}), Seg({3, 20}, {3, 50})}},
        {"the step lies on the cutting length and goes to the cutting part", 20,
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20}), Seg({5, 20}, {3, 20})},
         {Seg({3, 20}, {3, 50})}},
        {"above the profile: nothing above", 60,
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20}), Seg({5, 20}, {3, 20}), Seg({3, 20}, {3, 50})},
         {}},
        {"at the top: nothing above", 50,
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20}), Seg({5, 20}, {3, 20}), Seg({3, 20}, {3, 50})},
         {}},
        {"below the profile: nothing below", -1,
         {},
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20}), Seg({5, 20}, {3, 20}), Seg({3, 20}, {3, 50})}},
        {"within 1e-6 of a line's end: not cut, whole to the side of its middle", 20 + 5e-7,
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20}), Seg({5, 20}, {3, 20})},
         {Seg({3, 20}, {3, 50})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parts parts = Split(SteppedProfile(), c.cuttingLength);
        EXPECT_TRUE(SegmentsNear(parts.cutting, c.cutting, 0));
        EXPECT_TRUE(SegmentsNear(parts.nonCutting, c.nonCutting, 0));
    }
}

TEST(SplitAtCuttingLength, WalksNestedContoursAndCutsArcs) {
    // A bottom line, a quarter arc from (3, 0) to (5, 2), then a nested contour up to 30.
    hb2dContour<double> profile = LineContour({{0, 0}, {3, 0}});
    // Centre (3, 2), radius 2, from 270 degrees through 90: the arc starts at (3, 0), where the
    // bottom line ends, and ends at (5, 2), where the nested contour starts.
    profile.AddGeometry(GeometryPointer(new hb2dArc<double>(Point(3, 2), 2, 270, 90)));
    profile.AddGeometry(GeometryPointer(new hb2dContour<double>(LineContour({{5, 2}, {5, 30}}))));
    const Parts parts = Split(profile, 1);
    // The arc crosses y = 1 at angle 330 degrees: (3 + 2 cos 30, 1).
    const Point crossing(3 + std::sqrt(3.0), 1);
    // Both arc pieces are expected by their end points alone. The crossing is irrational, x =
    // 4.732..., hence the 1e-12 here where the straight profile is compared with 0.
    EXPECT_TRUE(SegmentsNear(parts.cutting, {Seg({0, 0}, {3, 0}), Seg({3, 0}, crossing)}, 1e-12));
    EXPECT_TRUE(SegmentsNear(parts.nonCutting, {Seg(crossing, {5, 2}), Seg({5, 2}, {5, 30})}, 1e-12));
}

TEST(SplitAtCuttingLength, AppendsToWhatTheOutputsHold) {
    hb2dContour<double> cutting = LineContour({{0, -2}, {0, -1}});
    hb2dContour<double> nonCutting = LineContour({{9, 9}, {9, 10}});
    SplitAtCuttingLength(SteppedProfile(), 10, cutting, nonCutting);
    // One held member plus the bottom line and the side up to 10 makes 3; one plus the side's
    // rest, the step and the upper line makes 4. The unchanged start points show that the held
    // members stay first.
    EXPECT_EQ(cutting.GetMemberCount(), 3u);
    EXPECT_EQ(nonCutting.GetMemberCount(), 4u);
    EXPECT_EQ(cutting.GetStartPoint(), Point(0, -2));
    EXPECT_EQ(nonCutting.GetStartPoint(), Point(9, 9));
}

TEST(SplitAtCuttingLength, Errors) {
    hb2dContour<double> cutting, nonCutting;
    EXPECT_EQ(ErrorOf([&] { SplitAtCuttingLength(hb2dContour<double>(), 10, cutting, nonCutting); }),
              std::make_pair(0, std::wstring(L"Uninitialized bounding box used")));
    hb2dContour<double> withPoint = SteppedProfile();
    // A point has no length to divide, so it raises even at (3, 50), far above the cutting length
    // of 10.
    withPoint.AddGeometry(GeometryPointer(new hb2dPoint<double>(Point(3, 50))));
    EXPECT_EQ(ErrorOf([&] { SplitAtCuttingLength(withPoint, 10, cutting, nonCutting); }),
              std::make_pair(0, std::wstring(L"Unable to split a point")));
}
