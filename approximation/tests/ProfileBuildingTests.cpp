/*
 * Checks how the outline of a revolved tool is put together from lines: the lines themselves, the
 * run up to the flute top, the shoulder step, the straight shank and the bridging of gaps. Most
 * tests hand a tool and a profile tolerance to a builder, call one operation with a start point
 * given as radius and height, and compare the segments that come out. Nested contours are
 * flattened for that comparison, while member counts see the top level only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "approximation/tests/ProfileBuilder.h"
#include "approximation/tests/ProfileSegments.h"
#include "approximation/tests/ShoulderedTestTool.h"
#include "foundation/hbException.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbChamferMill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using approximationtest::Segment;
using Builder = approximationtest::ProfileBuilder;
using approximationtest::Segments;
using approximationtest::SegmentsNear;
using approximationtest::SegmentsOf;
using approximationtest::ShoulderedTestTool;
using tooltest::ErrorOf;
using Point = hbTPoint2d<double>;

namespace {

// A typed revolved tool that shows itself to visitors as an abstract class.
class UnkindTypedTool : public hbTypedRevolvedTool {
public:
    UnkindTypedTool()
        : hbTypedRevolvedTool(10, CreateCylindricalHolder(40, 60, 1), 20, CreateCylindricalArbor(20, 40, 1), 50, 1) {}
};

// A cutter of diameter 10 and tool length 50 without a shoulder. The flute length is the height at
// which ExtendToCuttingLength stops, 20 unless a test asks for another.
hbEndMill EndMill(double fluteLength = 20) {
    return hbEndMill(10, CreateCylindricalHolder(40, 60, 1), 50, fluteLength, CreateCylindricalArbor(20, 40, 1), 1);
}

Segment Seg(Point a, Point b) { return {a, b}; }

} // namespace

// For too short a line MakeLine returns an empty pointer, and AppendGeometry takes that pointer
// without adding a member, so the two can be chained without a check in between.
TEST(ProfileBuilding, MakeLineDropsLinesUpTo1e12) {
    struct Case {
        const char* name;
        Point from, to;
        bool line;
    };
    // The diagonal has legs of 0.6e-12 and 0.8e-12 and so a length of 1e-12: the limit itself
    // still counts as no line, and the length decides, not the single coordinates.
    const Case cases[] = {
        {"1e-13 apart", {1, 2}, {1 + 1e-13, 2}, false},
        {"the same point", {1, 2}, {1, 2}, false},
        {"1e-12 apart on a diagonal", {0, 0}, {0.6e-12, 0.8e-12}, false},
        {"3e-12 apart", {1, 2}, {1, 2 + 3e-12}, true},
        {"far apart", {0, 0.1}, {4.9, 0.1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = Builder::MakeLine(Builder::MakePoint(c.from.x, c.from.y), Builder::MakePoint(c.to.x, c.to.y));
        // Fatal on failure, because the pointer is dereferenced below when a line is expected.
        ASSERT_EQ(bool(line), c.line);
        hb2dContour<double> contour;
        Builder::AppendGeometry(contour, line);
        EXPECT_EQ(contour.GetMemberCount(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_EQ(line->GetStartPoint(), c.from);
            EXPECT_EQ(line->GetEndPoint(), c.to);
        }
    }
}

// Each end is tried as the empty one, since a check of the start alone would pass the first call
// and miss the second.
TEST(ProfileBuilding, MakeLineRefusesEmptyPoints) {
    const Builder::PointPointer empty;
    const Builder::PointPointer p = Builder::MakePoint(1, 2);
    EXPECT_EQ(ErrorOf([&] { Builder::MakeLine(empty, p); }).second, tooltest::nullPointer);
    EXPECT_EQ(ErrorOf([&] { Builder::MakeLine(p, empty); }).second, tooltest::nullPointer);
}

TEST(ProfileBuilding, ExtendToCuttingLengthRunsUpToTheFluteTop) {
    const hbEndMill tool = EndMill();
    const Builder builder(tool, 0.1);
    const Builder::ContourPointer contour(new hb2dContour<double>());
    // The returned point is the end of the added line, ready to be the start of the next piece.
    // Its x stays at the 4.9 passed in and is not reset to the cutter radius 5.
    const auto q = builder.ExtendToCuttingLength(contour, Builder::MakePoint(4.9, 0.1), tool);
    EXPECT_EQ(q->GetPoint(), Point(4.9, 20));
    EXPECT_EQ(SegmentsOf(*contour), (Segments{Seg({4.9, 0.1}, {4.9, 20})}));
    // Already at the flute top: the point comes back, nothing is added.
    const auto again = builder.ExtendToCuttingLength(contour, q, tool);
    EXPECT_EQ(again->GetPoint(), Point(4.9, 20));
    EXPECT_EQ(contour->GetMemberCount(), 1u);
}

TEST(ProfileBuilding, ShoulderOutlines) {
    // Diameter 10, profile tolerance 0.1, start (4.9, 0.1); tool length 50.
    struct Case {
        const char* name;
        double fluteLength, shoulderDiameter, baseLength;
        Segments expected;
    };
    const Case cases[] = {
        {"base at the flute length: up, step in, up", 20, 6.2, 20,
         {Seg({4.9, 0.1}, {4.9, 20}), Seg({4.9, 20}, {3, 20}), Seg({3, 20}, {3, 50})}},
        {"base above the flute top: up, slanted to the base, up", 20, 6.2, 30,
         {Seg({4.9, 0.1}, {4.9, 20}), Seg({4.9, 20}, {3, 30}), Seg({3, 30}, {3, 50})}},
        {"shoulder wider than the cutter: step out", 20, 14.2, 20,
         {Seg({4.9, 0.1}, {4.9, 20}), Seg({4.9, 20}, {7, 20}), Seg({7, 20}, {7, 50})}},
        {"base at the tool length: slanted to the top", 20, 6.2, 50,
         {Seg({4.9, 0.1}, {4.9, 20}), Seg({4.9, 20}, {3, 50})}},
        // The flute length (2) lies below |cutting radius - 1|: such squat tools get the
        // ordinary outline too.
        {"squat tool: the step is taken", 2, 6.2, 2,
         {Seg({4.9, 0.1}, {4.9, 2}), Seg({4.9, 2}, {3, 2}), Seg({3, 2}, {3, 50})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShoulderedTestTool tool(10, c.fluteLength, 50, c.shoulderDiameter, c.baseLength);
        // Without a shoulder AddShoulder draws one straight line instead, so the expected steps
        // would mean nothing.
        ASSERT_TRUE(tool.HasShoulder());
        const Builder builder(tool, 0.1);
        const auto shoulder = builder.AddShoulder(Builder::MakePoint(4.9, 0.1), tool);
        // Halving a diameter and taking off 0.1 can leave rounding in the radius, hence a
        // comparison within a tolerance.
        EXPECT_TRUE(SegmentsNear(SegmentsOf(*shoulder), c.expected, 1e-12));
        EXPECT_TRUE(shoulder->IsContinuous(1e-12));
    }
}

// With no shoulder the radius of the start point is kept right up to the tool length 50.
// AddStraightShank does the same from any height, here from 7, with no stop at the flute top.
TEST(ProfileBuilding, WithoutShoulderOneStraightShank) {
    const hbEndMill tool = EndMill();
    ASSERT_FALSE(tool.HasShoulder());
    const Builder builder(tool, 0.1);
    EXPECT_EQ(SegmentsOf(*builder.AddShoulder(Builder::MakePoint(4.9, 0.1), tool)),
              (Segments{Seg({4.9, 0.1}, {4.9, 50})}));
    EXPECT_EQ(SegmentsOf(*builder.AddStraightShank(Builder::MakePoint(3, 7), tool)), (Segments{Seg({3, 7}, {3, 50})}));
    // A start already at the tool length gives an empty contour.
    EXPECT_TRUE(builder.AddShoulder(Builder::MakePoint(4.9, 50), tool)->IsEmpty());
}

// The profile tolerance is 0, so radii are plain half diameters: the outline steps in at height 20
// from 12 / 2 = 6 to 10 / 2 = 5. The step is there because the upper diameter differs from the
// shoulder diameter.
TEST(ProfileBuilding, ShoulderOfChamferMillComparesWithItsUpperDiameter) {
    // Upper diameter 12 against the default shoulder (diameter 10 at the flute length 20).
    const hbChamferMill tool(10, CreateCylindricalHolder(40, 60, 1), 50, 20, CreateCylindricalArbor(20, 40, 1), 0, 45,
                             0, 12, 1);
    ASSERT_TRUE(tool.HasShoulder());
    const Builder builder(tool, 0);
    EXPECT_EQ(SegmentsOf(*builder.AddShoulder(Builder::MakePoint(6, 1), tool)),
              (Segments{Seg({6, 1}, {6, 20}), Seg({6, 20}, {5, 20}), Seg({5, 20}, {5, 50})}));
}

// The end mill only serves to construct the builder. AddShoulder works on the tool passed as its
// argument, so the refusal concerns that one, and both the code 0 and the full text of the failed
// cast are compared.
TEST(ProfileBuilding, ShoulderRefusesToolsThatAreNotTypedRevolvedKinds) {
    const hbEndMill endMill = EndMill();
    const Builder builder(endMill, 0);
    const UnkindTypedTool tool;
    EXPECT_EQ(ErrorOf([&] { builder.AddShoulder(Builder::MakePoint(4.9, 0.1), tool); }),
              std::make_pair(0, std::wstring(L"cadcam::hbToolCaster::hbCasting2TypedRevolvedChecker::Visit: Illegal "
                                             L"casting of hbTool& to hbTypedRevolvedTool& type object")));
}

TEST(ProfileBuilding, AppendBridgedJoinsStepsAbove1e12) {
    using GeometryPointer = hb2dContour<double>::GeometryPointer;
    const auto line = [](Point a, Point b) { return GeometryPointer(new hb2dLine<double>(a, b)); };
    hb2dContour<double> contour;
    // Into an empty contour: nothing to bridge from.
    Builder::AppendBridged(contour, line({0, 0.1}, {2, 0.1}));
    // A step of 0.1 down: bridged.
    Builder::AppendBridged(contour, line({2, 0}, {3, 1}));
    // A step of 1e-13: left as it is.
    Builder::AppendBridged(contour, line({3, 1 + 1e-13}, {3, 5}));
    // An empty pointer and an empty nested contour: nothing bridged.
    Builder::AppendBridged(contour, GeometryPointer());
    Builder::AppendBridged(contour, GeometryPointer(new hb2dContour<double>()));
    EXPECT_EQ(SegmentsOf(contour), (Segments{Seg({0, 0.1}, {2, 0.1}), Seg({2, 0.1}, {2, 0}), Seg({2, 0}, {3, 1}),
                                             Seg({3, 1 + 1e-13}, {3, 5})}));
    // Three lines and one bridge make four members. The fifth is the empty nested contour, which
    // is kept although it yields no segment, while the empty pointer added nothing.
    EXPECT_EQ(contour.GetMemberCount(), 5u);
}
