// The generic revolved tool's approximation: its shaft parts offset, placed and joined in
// shaft order, the whole shaft for both parts, and the errors of the joining.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "approximation/kinds/hbGenericRevolvedApproximation.h"
#include "approximation/tests/MillTools.h"
#include "approximation/tests/ProfileChecks.h"
#include "approximation/tests/ProfileSegments.h"
#include "mesh/hbTMesh.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using namespace approximationtest;
using tooltest::ErrorOf;
using tooltest::RevolvedSolid;
using Point = hbTPoint2d<double>;
using PartPointer = hbToolShaft::PartPointer;

namespace {

Segment Seg(Point a, Point b) { return {a, b}; }

// The class of the part decides whether its outline belongs to the cutting or the non-cutting
// contour; the points have the radius as x and the height as y.
PartPointer Cutting(std::initializer_list<Point> points) {
    return PartPointer(new hbCuttingPartDefinition<double>(RevolvedSolid(points)));
}
PartPointer NonCutting(std::initializer_list<Point> points) {
    return PartPointer(new hbNonCuttingPartDefinition<double>(RevolvedSolid(points)));
}

// A cylinder of radius 5 and height 20 and, above it, a neck of radius 4 and height 30: both
// closed along the axis.
hbToolShaft::Shaft TwoClosedParts() {
    // Each outline starts at height 0 of its own part. The approximation stacks them, so the tests
    // expect the neck between 20 and 50.
    return {Cutting({{0, 0}, {5, 0}, {5, 20}, {0, 20}, {0, 0}}), NonCutting({{0, 0}, {4, 0}, {4, 30}, {0, 30}, {0, 0}})};
}

// The building operations opened up for the tests.
class GenericProbe : public hbGenericRevolvedApproximation<double> {
public:
    using hbGenericRevolvedApproximation<double>::hbGenericRevolvedApproximation;
    using hbGenericRevolvedApproximation<double>::BuildShaftContour;
    using hbGenericRevolvedApproximation<double>::ConnectPassedContours;
};

// Holds the tool for the length of a test. An approximation refers to this very object, as the
// address check in SinglePartsComeFromTheBuiltContours shows, so a Tool has to outlive the
// approximations made from it.
struct Tool {
    explicit Tool(const hbToolShaft::Shaft& shaft) : tool(Holder(), Arbor(), shaft, 1) {}
    hbGenericRevolvedTool tool;
};

// One triangle, for a mesh solid.
hbTMesh<double> Triangle() {
    hbTMesh<double>::PointVector points{{1, 0, -1}, {4, 2, 0}, {2, 1, 5}};
    hbTMesh<double>::TriangleVector triangles(1);
    triangles[0].vertexIndices[0] = 0;
    triangles[0].vertexIndices[1] = 1;
    triangles[0].vertexIndices[2] = 2;
    return hbTMesh<double>(points, triangles, 1);
}

// A dumbbell: two lobes of radius 3 joined by a neck of radius 0.05, which a profile tolerance
// of 0.1 parts into two islands.
PartPointer Dumbbell() {
    // The outline is closed along the axis. Its neck is thinner than the tolerance, so pulling the
    // outline in by 0.1 leaves nothing between the lobes.
    return Cutting({{0, 0}, {3, 0}, {3, 5}, {0.05, 5}, {0.05, 10}, {3, 10}, {3, 15}, {0, 15}, {0, 0}});
}

} // namespace

TEST(GenericRevolvedApproximation, ClosedPartsAtProfileToleranceZeroConcatenate) {
    const Tool t(TwoClosedParts());
    const hbGenericRevolvedApproximation<double> a(t.tool, 0.01, 0);
    // The closing segments along the axis, such as (0, 20) to (0, 0), are part of the expected
    // result at tolerance 0.
    const Segments cutting{Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20}), Seg({5, 20}, {0, 20}), Seg({0, 20}, {0, 0})};
    const Segments nonCutting{Seg({0, 20}, {4, 20}), Seg({4, 20}, {4, 50}), Seg({4, 50}, {0, 50}),
                              Seg({0, 50}, {0, 20})};
    // A tolerance of 0 asks for exact coordinates: with no offset the points are only shifted by
    // whole numbers.
    EXPECT_TRUE(SegmentsNear(SegmentsOf(a.GetCuttingPartContour()), cutting, 0));
    EXPECT_TRUE(SegmentsNear(SegmentsOf(a.GetNonCuttingPartContour()), nonCutting, 0));
    // Both parts: the whole shaft, the two profiles one after the other with no extra line.
    Segments both = cutting;
    both.insert(both.end(), nonCutting.begin(), nonCutting.end());
    EXPECT_TRUE(SegmentsNear(SegmentsOf(a.BuildContour({.cuttingPart = true, .nonCuttingPart = true}, false)), both, 0));
    // The arbor (diameter 20, height 40) above the tool length 50, the holder above it.
    Segments all = both;
    // The arbor runs from 50 to 50 + 40 = 90 at radius 10. The holder steps out to radius 20 and
    // rises another 60 to 150. Neither is closed back to the axis.
    for (const Segment& s : {Seg({0, 50}, {10, 50}), Seg({10, 50}, {10, 90}), Seg({10, 90}, {20, 90}),
                             Seg({20, 90}, {20, 150})})
        all.push_back(s);
    EXPECT_TRUE(SegmentsNear(
        SegmentsOf(a.BuildContour({.cuttingPart = true, .nonCuttingPart = true, .arbor = true, .holder = true}, false)),
        all, 0));
}

TEST(GenericRevolvedApproximation, PartsAreJoinedAboveProfileToleranceZero) {
    struct JoinCase {
        const char* name;
        hbToolShaft::Shaft shaft;
        double pt;
        Segments both;
    };
    // In the first case the cylinder ends at 20 - 0.1 = 19.9 and the neck starts at 20 + 0.1 =
    // 20.1; the expected list has no segment for the stretch of axis between them. In the last
    // case the neck's own start height of 2 is kept, so it begins at 20 + 2 = 22 and the axis is
    // left open from 20 to 22.
    const JoinCase cases[] = {
        {"closed parts, pt 0.1: each pulled in by 0.1, joined along the axis",
         TwoClosedParts(),
         0.1,
         {Seg({0, 0.1}, {4.9, 0.1}), Seg({4.9, 0.1}, {4.9, 19.9}), Seg({4.9, 19.9}, {0, 19.9}),
          Seg({0, 20.1}, {3.9, 20.1}), Seg({3.9, 20.1}, {3.9, 49.9}), Seg({3.9, 49.9}, {0, 49.9})}},
        {"open parts, pt 0: a horizontal line from the cutting part's top to the neck",
         {Cutting({{0, 0}, {5, 0}, {5, 20}}), NonCutting({{4, 0}, {4, 30}})},
         0,
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20}), Seg({5, 20}, {4, 20}), Seg({4, 20}, {4, 50})}},
        {"open parts starting off the axis, pt 0: the first starts at the axis, the second is joined through it",
         {Cutting({{5, 0}, {5, 20}}), NonCutting({{4, 2}, {4, 30}})},
         0,
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20}), Seg({5, 20}, {0, 20}), Seg({0, 22}, {4, 22}),
          Seg({4, 22}, {4, 50})}},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Tool t(c.shaft);
        const hbGenericRevolvedApproximation<double> a(t.tool, 0.01, c.pt);
        // Offsetting by 0.1 brings rounding, hence a small tolerance where the test above uses 0.
        EXPECT_TRUE(SegmentsNear(SegmentsOf(a.BuildContour({.cuttingPart = true, .nonCuttingPart = true}, false)),
                                 c.both, 1e-12));
    }
}

TEST(GenericRevolvedApproximation, SinglePartsComeFromTheBuiltContours) {
    // No non-cutting part: its contour is empty and selecting it alone adds nothing.
    const Tool t({Cutting({{0, 0}, {5, 0}, {5, 20}, {0, 20}, {0, 0}})});
    const hbGenericRevolvedApproximation<double> a(t.tool, 0.01, 0);
    // A shaft without a neck is valid input: it leaves the contour empty and raises no error.
    EXPECT_TRUE(a.GetNonCuttingPartContour().IsEmpty());
    EXPECT_TRUE(a.BuildContour({.nonCuttingPart = true}, false).IsEmpty());
    EXPECT_TRUE(SegmentsNear(SegmentsOf(a.BuildContour({.cuttingPart = true}, false)),
                             SegmentsOf(a.GetCuttingPartContour()), 0));
    // With both parts selected the shaft is joined anew, and for a single part that must give the
    // same segments as the stored cutting contour.
    EXPECT_TRUE(SegmentsNear(SegmentsOf(a.BuildContour({.cuttingPart = true, .nonCuttingPart = true}, false)),
                             SegmentsOf(a.GetCuttingPartContour()), 0));
    // Compares addresses, not values: the approximation has to refer to the caller's tool and not
    // to a copy.
    EXPECT_EQ(&a.GetTool(), &t.tool);
}

TEST(GenericRevolvedApproximation, Errors) {
    struct ErrorCase {
        const char* name;
        std::function<void()> action;
        int code;
        std::wstring message;
    };
    // Builds without an error at both tolerances used below, so in the probe cases the error comes
    // from the explicit ConnectPassedContours call and not from the constructor.
    const Tool plain(TwoClosedParts());
    // The sound cylinder comes first and the dumbbell second, which is why the expected messages
    // name part 2: the position is counted from 1.
    const Tool islands({Cutting({{0, 0}, {5, 0}, {5, 20}, {0, 20}, {0, 0}}), Dumbbell()});
    const hbMeshSolidDefinition<double> mesh(Triangle());
    const ErrorCase cases[] = {
        {"a second cutting part that falls into islands",
         [&] { hbGenericRevolvedApproximation<double>(islands.tool, 0.01, 0.1); }, 0,
         L"Could not connect passed contours ( CuttingPart: 2 ) "},
        {"the same part joined as a shaft part",
         [&] {
             // Tolerance 0.1 is needed here as well, since the dumbbell stays in one piece without
             // an offset. The dumbbell is placed at 20, the cylinder's height, and the label
             // passed in has to reappear in the message.
             const GenericProbe probe(plain.tool, 0.01, 0.1);
             probe.ConnectPassedContours({{Cutting({{0, 0}, {5, 0}, {5, 20}, {0, 20}, {0, 0}}), 0}, {Dumbbell(), 20}},
                                         L"ShaftPart");
         },
         0, L"Could not connect passed contours ( ShaftPart: 2 ) "},
        {"a mesh part is not skipped",
         [&] {
             // The probe is built from a sound shaft because the tool model would refuse a mesh
             // part before the joining could see it.
             const GenericProbe probe(plain.tool, 0.01, 0);
             probe.ConnectPassedContours({{PartPointer(new hbCuttingPartDefinition<double>(mesh)), 0}}, L"CuttingPart");
         },
         2172, L"Couldn't handle mesh solid definition"},
        {"an empty part pointer",
         [&] {
             // An empty pointer has to end in an exception with code 0, not in a crash.
             const GenericProbe probe(plain.tool, 0.01, 0);
             probe.ConnectPassedContours({{PartPointer(), 0}}, L"CuttingPart");
         },
         0, L"Accessing HB_NULL pointer"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Code and message are compared as a pair because several cases share code 0 and differ
        // only in their text.
        EXPECT_EQ(ErrorOf(c.action), std::make_pair(c.code, c.message));
    }
    // The tool model itself refuses a mesh shaft part.
    EXPECT_EQ(ErrorOf([&] { Tool({PartPointer(new hbCuttingPartDefinition<double>(mesh))}); }).first, 2172);
}

TEST(GenericRevolvedApproximation, TheShaftIsRebuiltOnEveryCall) {
    const Tool t(TwoClosedParts());
    // The tolerance above 0 makes every call go through offsetting and joining again.
    const GenericProbe a(t.tool, 0.01, 0.1);
    const Segments first = SegmentsOf(a.BuildContour({.cuttingPart = true, .nonCuttingPart = true}, false));
    const Segments second = SegmentsOf(a.BuildContour({.cuttingPart = true, .nonCuttingPart = true}, false));
    // Repeated calls must leave nothing behind: a contour kept and appended to would come back
    // with twice the segments.
    EXPECT_TRUE(SegmentsNear(second, first, 0));
    // Calling the shaft builder directly must give the same outline as selecting both parts
    // through BuildContour.
    EXPECT_TRUE(SegmentsNear(SegmentsOf(a.BuildShaftContour()), first, 0));
}
