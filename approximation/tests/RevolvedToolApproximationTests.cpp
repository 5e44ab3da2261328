/*
 * Checks how the approximation of a revolved tool turns the tool's parts into half profiles (x =
 * radius, y = height) and puts them together. A tool, a tolerance and a profile tolerance go into
 * TestApproximation, in some tests with ready-made cutting and non-cutting contours. The arbor and
 * holder contours come from the tool itself. BuildContour then joins the selected parts in the
 * tool's frame or, when its second argument is true, puts each part in its own frame. Results are
 * compared as joint points where the path is enough, and as start and end pairs where a gap
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "approximation/tests/ProfileChecks.h"
#include "approximation/tests/TestApproximation.h"
#include "foundation/hbException.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dLine.h"
#include "mesh/hbTMesh.h"
#include "tools/base/hbGenericTool.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/tests/TestTools.h"

using namespace cadcam;
using approximationtest::IsHalfProfile;
using approximationtest::JointPoints;
using approximationtest::TestApproximation;
using Point = hbTPoint2d<double>;
using Points = std::vector<Point>;
using Mesh = hbTMesh<double>;

namespace {

// Lets the tables below write a contour as a braced list of points. Neighbouring points give one
// line each, so three points make a contour of two members.
hb2dContour<double> Lines(std::initializer_list<Point> points) { return tooltest::LineContour(points); }

// An end mill of diameter 10, shoulder length 50 and flute length 20 on an arbor of diameter
// 20 and height 40 and a holder of diameter 40 and height 60: the arbor spans y 50..90, the
// holder 90..150.
hbEndMill EndMill(const hbArborDefinition<double>& arbor = CreateCylindricalArbor(20, 40, 1),
                  const hbHolderDefinition<double>& holder = CreateCylindricalHolder(40, 60, 1)) {
    return hbEndMill(10, holder, 50, 20, arbor, 1);
}

// An end mill whose arbor and holder have no profile: their contours are empty.
hbEndMill BareEndMill() { return EndMill(CreateCylindricalArbor(0, 0, 1), CreateCylindricalHolder(0, 0, 1)); }

// A mesh of one triangle in the plane y = 0, just enough to make an arbor whose solid is a mesh.
// Its first vertex index is not set here and keeps what the construction of the vector gives it.
Mesh Triangle() {
    Mesh::PointVector points{{1, 0, 0}, {4, 0, 0}, {2, 0, 5}};
    Mesh::TriangleVector triangles(1);
    triangles[0].vertexIndices[1] = 1;
    triangles[0].vertexIndices[2] = 2;
    return Mesh(points, triangles, 1);
}

// Each member's start and end point, in order: shows gaps that JointPoints would hide.
std::vector<std::pair<Point, Point>> Segments(const hb2dContour<double>& contour) {
    std::vector<std::pair<Point, Point>> segments;
    for (const auto& member : contour)
        segments.emplace_back(member->GetStartPoint(), member->GetEndPoint());
    return segments;
}

// Passes false, so the parts stay at their heights in the tool's frame. JointPoints does not show
// gaps, so tests that care about them use Segments instead.
Points Joined(const TestApproximation& approximation, const hbToolPartSelection& parts) {
    return JointPoints(approximation.BuildContour(parts, false));
}

} // namespace

// At profile tolerance 0 an arbor or holder contour is just its vertical side: radius 20 / 2 = 10
// from y 50 to 50 + 40 = 90, then radius 40 / 2 = 20 from 90 to 90 + 60 = 150. The lines at the
// bottom and between the parts come from BuildContour.
TEST(RevolvedToolApproximation, ArborAndHolderSitOnTheToolLengths) {
    const hbEndMill tool = EndMill();
    const TestApproximation approximation(tool, 0.01, 0);
    EXPECT_EQ(JointPoints(approximation.GetArborContour()), (Points{{10, 50}, {10, 90}}));
    EXPECT_EQ(JointPoints(approximation.GetHolderContour()), (Points{{20, 90}, {20, 150}}));
    // Compares addresses: the approximation refers to the tool it was given and holds no copy, so
    // the tool has to outlive it.
    EXPECT_EQ(&approximation.GetTool(), &tool);
    // Open parts are joined even without a profile tolerance: from the axis, then level.
    EXPECT_EQ(Joined(approximation, {.arbor = true, .holder = true}),
              (Points{{0, 50}, {10, 50}, {10, 90}, {20, 90}, {20, 150}}));
    EXPECT_TRUE(IsHalfProfile(approximation.BuildContour({.arbor = true, .holder = true}, false)));
}

// A mesh solid has no profile to take over. It is accepted by the constructor and gives an empty
// contour, unlike the extruded solid in the next test, which throws.
TEST(RevolvedToolApproximation, MeshPartsGiveEmptyContours) {
    const hbArborDefinition<double> meshArbor{hbMeshSolidDefinition<double>(Triangle())};
    const hbEndMill tool = EndMill(meshArbor);
    const TestApproximation approximation(tool, 0.01, 0);
    EXPECT_TRUE(approximation.GetArborContour().IsEmpty());
    // A mesh arbor does not keep the holder from its contour.
    EXPECT_FALSE(approximation.GetHolderContour().IsEmpty());
    // With an empty part as the whole selection, the join must not leave a stray line from the
    // axis.
    EXPECT_EQ(Joined(approximation, {.arbor = true}), Points{});
}

TEST(RevolvedToolApproximation, ArborSolidsOfOtherKindsFailTheConstruction) {
    const hbArborDefinition<double> extruded{hbExtrudedSolidDefinition<double>({}, {0, 0, 1}, 1)};
    const hbEndMill tool = EndMill(extruded);
    try {
        // The arbor is examined during construction, so a temporary is enough to provoke the
        // error. If nothing is thrown, the next line records the failure.
        TestApproximation(tool, 0.01, 0);
        ADD_FAILURE() << "an extruded arbor was accepted";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 2171);
        EXPECT_EQ(e.GetMessage().GetText(), L"Couldn't handle extruded solid definition");
    }
}

// The shaft's parts start at different heights, and the cutting part reaches below 0. Arbor and
// holder must then be shifted by the shaft's lowest point, not simply stacked on the tool's
// lengths.
TEST(RevolvedToolApproximation, GenericRevolvedArborSitsOnTheShaftsLowestPoint) {
    using PartPointer = hbToolShaft::PartPointer;
    const hbToolShaft::Shaft shaft = {
        PartPointer(new hbCuttingPartDefinition<double>(tooltest::RevolvedSolid({{0, -3}, {5, -3}, {5, 20}, {0, 20}}))),
        PartPointer(
            new hbNonCuttingPartDefinition<double>(tooltest::RevolvedSolid({{0, 0}, {4, 0}, {4, 30}, {0, 30}})))};
    const hbGenericRevolvedTool tool(CreateCylindricalHolder(40, 60, 1), CreateCylindricalArbor(20, 40, 1), shaft, 1);
    const double lowest = tool.GetShaftLowestPoint();
    // If the lowest point were 0, the sums below would hold even without the shift and the test
    // would prove nothing, so it stops here.
    ASSERT_NE(lowest, 0);
    const TestApproximation approximation(tool, 0.01, 0);
    const double arborBase = tool.GetToolLength() + lowest;
    EXPECT_EQ(JointPoints(approximation.GetArborContour()), (Points{{10, arborBase}, {10, arborBase + 40}}));
    const double holderBase = tool.GetOverallLength() + lowest;
    EXPECT_EQ(approximation.GetHolderContour().GetStartPoint(), Point(20, holderBase));
}

// Pins down the joining rules with the contours handed in directly. A part that starts at the end
// of the contour is appended as it is. One that starts at the same height off the axis gets a
// level line. Otherwise the contour runs level to the axis and back out at the new part's height.
// For example, from (5, 20) to a part at (4, 25) the lines are (5, 20) to (0, 20) and (0, 25) to
// (4, 25), with y 20 to 25 on the axis left open.
TEST(RevolvedToolApproximation, PartsAreJoined) {
    using S = std::pair<Point, Point>;
    using Segs = std::vector<S>;
    struct Case {
        std::string name;
        double profileTolerance;
        hb2dContour<double> cutting;
        hb2dContour<double> nonCutting;
        Segs expected;
        // Joins through the axis leave the stretch along the axis open.
        bool continuous;
    };
    // Ends off the axis at (5, 20), so that whatever follows needs a join unless it starts at that
    // very point.
    const hb2dContour<double> flank = Lines({{0, 0}, {5, 0}, {5, 20}});
    const Segs flankSegments = {S({0, 0}, {5, 0}), S({5, 0}, {5, 20})};
    const auto with = [&](Segs more) {
        Segs all = flankSegments;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // Closed parts are joined when there is a profile tolerance and merely strung together when it
    // is 0, while open parts are joined in both cases. In the closed case with tolerance 0.1 the
    // first part ends on the axis, so no line leads inwards and the join adds just (0, 30) to (2,
    // 30).
    const std::vector<Case> cases = {
        {"closed parts without a profile tolerance are only concatenated", 0,
         Lines({{0, 0}, {5, 0}, {5, 20}, {0, 0}}), Lines({{0, 20}, {4, 20}, {0, 20}}),
         {S({0, 0}, {5, 0}), S({5, 0}, {5, 20}), S({5, 20}, {0, 0}), S({0, 20}, {4, 20}), S({4, 20}, {0, 20})},
         false},
        {"the first part starts at the axis", 0.1, Lines({{5, 0}, {5, 20}}), {}, flankSegments, true},
        {"a part on the axis needs no line", 0.1, flank, {}, flankSegments, true},
        {"open parts are joined without a profile tolerance too", 0, Lines({{5, 0}, {5, 20}}),
         Lines({{4, 20}, {4, 50}}), with({S({5, 20}, {4, 20}), S({4, 20}, {4, 50})}), true},
        {"a part starting where the contour ends", 0.1, flank, Lines({{5, 20}, {4, 50}}),
         with({S({5, 20}, {4, 50})}), true},
        {"a part starting at the same height: one level line", 0.1, flank, Lines({{4, 20}, {4, 50}, {0, 50}}),
         with({S({5, 20}, {4, 20}), S({4, 20}, {4, 50}), S({4, 50}, {0, 50})}), true},
        {"a part starting higher: lines through the axis", 0.1, flank, Lines({{4, 25}, {4, 50}}),
         with({S({5, 20}, {0, 20}), S({0, 25}, {4, 25}), S({4, 25}, {4, 50})}), false},
        {"a part starting on the axis at the same height: through the axis", 0.1, flank, Lines({{0, 20}, {4, 30}}),
         with({S({5, 20}, {0, 20}), S({0, 20}, {4, 30})}), true},
        {"closed parts with a profile tolerance are joined", 0.1, Lines({{0, 0}, {5, 0}, {5, 20}, {0, 0}}),
         Lines({{2, 30}, {4, 30}, {2, 30}}),
         {S({0, 0}, {5, 0}), S({5, 0}, {5, 20}), S({5, 20}, {0, 0}), S({0, 30}, {2, 30}), S({2, 30}, {4, 30}),
          S({4, 30}, {2, 30})},
         false},
        {"a nearly equal height is another height", 0.1, flank, Lines({{4, 20 + 1e-12}, {4, 50}}),
         with({S({5, 20}, {0, 20}), S({0, 20 + 1e-12}, {4, 20 + 1e-12}), S({4, 20 + 1e-12}, {4, 50})}), false},
    };
    const hbEndMill tool = BareEndMill();
    for (const Case& c : cases) {
        const TestApproximation approximation(tool, 0.01, c.profileTolerance, c.cutting, c.nonCutting);
        const hb2dContour<double> joined =
            approximation.BuildContour({.cuttingPart = true, .nonCuttingPart = true}, false);
        // The comparison is exact, so the joining lines have to take over the coordinates of the
        // parts unchanged. The last case relies on it: a height difference of 1e-12 already leads
        // through the axis.
        EXPECT_EQ(Segments(joined), c.expected) << c.name;
        // A join through the axis can leave a gap that is intended, so the half-profile check is
        // limited to the cases marked continuous. The segments above already fix where the gaps
        // are.
        if (c.continuous) {
            EXPECT_TRUE(IsHalfProfile(joined)) << c.name;
        }
    }
}

TEST(RevolvedToolApproximation, GetContourAppendsAndLeavesThePartsAlone) {
    const hbEndMill tool = BareEndMill();
    const hb2dContour<double> cutting = Lines({{5, 0}, {5, 20}});
    const TestApproximation approximation(tool, 0.01, 0.1, cutting);
    // The contour passed in ends at (5, 0), where the cutting part starts. The part must therefore
    // follow directly, without the line from the axis that a first part would get.
    hb2dContour<double> out = Lines({{0, -5}, {5, -5}, {5, 0}});
    approximation.GetContour(out, {.cuttingPart = true});
    EXPECT_EQ(JointPoints(out), (Points{{0, -5}, {5, -5}, {5, 0}, {5, 20}}));
    // Both the approximation's own contour and the one it was built from must still have their
    // single line, so joining has to work on copies of the members.
    EXPECT_EQ(approximation.GetCuttingPartContour().GetMemberCount(), 1u);
    EXPECT_EQ(cutting.GetMemberCount(), 1u);
}

TEST(RevolvedToolApproximation, PartsInTheirOwnFrames) {
    const hbEndMill tool = EndMill();
    const TestApproximation approximation(tool, 0.01, 0, Lines({{0, 0}, {5, 0}, {5, 20}, {0, 20}}),
                                          Lines({{0, 20}, {4, 20}, {4, 50}, {0, 50}}));
    const hb2dContour<double> own = approximation.BuildContour(
        {.cuttingPart = true, .nonCuttingPart = true, .arbor = true, .holder = true}, true);
    using S = std::pair<Point, Point>;
    // Each part is lowered by the top of the part below it: the non-cutting part by 20, from
    // 20..50 to 0..30, the arbor by 50 and the holder by 90. Arbor and holder are open at
    // tolerance 0, so each still gets its line from the axis at y = 0.
    EXPECT_EQ(Segments(own), (std::vector<S>{S({0, 0}, {5, 0}), S({5, 0}, {5, 20}), S({5, 20}, {0, 20}),
                                             // the non-cutting part from 0
                                             S({0, 0}, {4, 0}), S({4, 0}, {4, 30}), S({4, 30}, {0, 30}),
                                             // the arbor from the axis, then the holder: no joins
                                             S({0, 0}, {10, 0}), S({10, 0}, {10, 40}), S({0, 0}, {20, 0}),
                                             S({20, 0}, {20, 60})}));
    // The part below counts whether it is selected or not; the cutting part has none below.
    EXPECT_EQ(JointPoints(approximation.BuildContour({.arbor = true}, true)), (Points{{0, 0}, {10, 0}, {10, 40}}));
    EXPECT_EQ(JointPoints(approximation.BuildContour({.cuttingPart = true}, true)),
              (Points{{0, 0}, {5, 0}, {5, 20}, {0, 20}}));
    // An empty part below leaves the part where it is.
    const hbEndMill bare = BareEndMill();
    // The cutting contour is empty here, so there is no top to subtract and the non-cutting part
    // keeps its start at y = 20.
    const TestApproximation noShank(bare, 0.01, 0, {}, Lines({{0, 20}, {4, 20}}));
    EXPECT_EQ(JointPoints(noShank.BuildContour({.nonCuttingPart = true}, true)), (Points{{0, 20}, {4, 20}}));
}

TEST(RevolvedToolApproximation, PolygonizedContour) {
    const hbEndMill tool = EndMill();
    const TestApproximation approximation(tool, 0.01, 0);
    // An empty selection must give an empty polyline and not an error.
    EXPECT_TRUE(approximation.GetPolygonizedContour({}, 0.01).GetPoints().empty());
    hb2dPolyLine<double> expected;
    Polygonize(approximation.BuildContour({.arbor = true, .holder = true}, false), expected, 0.01);
    EXPECT_EQ(approximation.GetPolygonizedContour({.arbor = true, .holder = true}, 0.01).GetPoints(),
              expected.GetPoints());
    // Two empty polylines would also compare equal, so this makes sure the comparison above had
    // points to look at.
    EXPECT_FALSE(expected.GetPoints().empty());
}

// A profile tolerance moves the outline inwards by that amount on each side and closes it to the
// axis. With 0.1 the arbor's radius 10 becomes 9.9 and its height range 50..90 becomes 50.1..89.9.
TEST(RevolvedToolApproximation, ProfileTolerancePullsArborAndHolderInside) {
    const hbEndMill tool = EndMill();
    const TestApproximation approximation(tool, 0.01, 0.1);
    Points arbor = JointPoints(approximation.GetArborContour());
    // The direction in which the contour runs is not part of this check, so the points are first
    // put in upward order.
    if (arbor.front().y > arbor.back().y)
        std::reverse(arbor.begin(), arbor.end());
    // Has to stop the test on failure, because the loop below indexes four points.
    ASSERT_EQ(arbor.size(), 4u);
    const Points expected = {{0, 50.1}, {9.9, 50.1}, {9.9, 89.9}, {0, 89.9}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(arbor[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(arbor[i].y, expected[i].y, 1e-9) << i;
    }
    EXPECT_TRUE(IsHalfProfile(approximation.GetArborContour()));
    EXPECT_TRUE(IsHalfProfile(approximation.GetHolderContour()));
    EXPECT_NEAR(approximation.GetHolderContour().GetBoundingBox().min.y, 90.1, 1e-9);
    EXPECT_NEAR(approximation.GetHolderContour().GetBoundingBox().max.x, 19.9, 1e-9);
    // Both parts start and end on the axis: joined, they meet through the axis.
    const hb2dContour<double> joined = approximation.BuildContour({.arbor = true, .holder = true}, false);
    // The arbor ends on the axis at 89.9 and the holder starts on it at 90.1. Equal member counts
    // show that the join adds no line across that gap.
    EXPECT_EQ(joined.GetMemberCount(),
              approximation.GetArborContour().GetMemberCount() + approximation.GetHolderContour().GetMemberCount());
}

// A tool that is generic but not a generic revolved tool has no revolved shaft to take a profile
// from, so the constructor has to refuse it with this exact message.
TEST(RevolvedToolApproximation, AnUntypedToolMustBeAGenericRevolvedTool) {
    const hbGenericTool tool({}, {}, {}, {}, 1);
    try {
        TestApproximation(tool, 0.01, 0);
        ADD_FAILURE() << "a generic tool was approximated";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_EQ(e.GetMessage().GetText(), L"cadcam::hbRevolvedToolApproximation<double>: a tool that is not typed "
                                             L"must be a generic revolved tool");
    }
}
