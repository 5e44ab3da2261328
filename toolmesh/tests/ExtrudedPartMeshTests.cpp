/*
 * Checks the prisms that BuildExtrudedPartMesh makes from 2D outlines, an extrusion vector, an
 * offset and an axis code, and the contour and polyline helpers used with it. In the mesh tests,
 * corner points become a closed contour, contours become a solid definition, and the mesh comes
 * back through an out pointer. The results are compared with volumes, boxes and shell counts
 * worked out by hand, so the input numbers and the expected ones must change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "mesh/tests/MeshTestHelpers.h"
#include "mesh/tests/support/hbMeshValidation.h"
#include "toolmesh/hbExtrudedPartMesh.h"

namespace {

using cadcam::hb2dContour;
using cadcam::hbExtrudedSolidDefinition;
using meshtest::ErrorOf;
using P = cadcam::hbTPoint2d<double>;
using V3 = cadcam::hbTPoint3d<double>;
using Pointer = cadcam::hbExtrudedMeshPointer;

// A contour of lines through the points, closed back to the first.
hb2dContour<double> Outline(const std::vector<P>& points) {
    hb2dContour<double> contour;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The modulo ends the last line on points[0]: with four points, i = 3 joins point 3 to
        // point 0. An empty list gives an empty contour.
        contour.AddGeometry(misc::hbAutoPointer<cadcam::hb2dGeometry<double>>(
            new cadcam::hb2dLine<double>(points[i], points[(i + 1) % points.size()])));
    }
    return contour;
}

// For a positive side the corners run counterclockwise from (x0, y0); Reversed makes the same list
// clockwise.
std::vector<P> Square(double x0, double y0, double side) {
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

std::vector<P> Reversed(std::vector<P> points) { return std::vector<P>(points.rbegin(), points.rend()); }

hbExtrudedSolidDefinition<double> Definition(const std::vector<hb2dContour<double>>& outlines, const V3& extrusion,
                                             double base = 0, measures::hbUnitSystem units = measures::metric) {
    hbExtrudedSolidDefinition<double>::ContourSection section;
    section.geometries = outlines;
    section.startPosition = base;
    return hbExtrudedSolidDefinition<double>(section, extrusion, units);
}

// The reference points into the mesh that out holds, so it must not be used once out is rebuilt or
// gone. code comes before offset here but last in BuildExtrudedPartMesh; a swapped call would
// still compile, since int and double convert silently.
cadcam::hbTMesh<double>& Build(Pointer& out, const hbExtrudedSolidDefinition<double>& def, int code,
                               double offset = 0, double tolerance = 0.01) {
    cadcam::BuildExtrudedPartMesh(out, def, offset, tolerance, code);
    return *out;
}

// The 2D point (x, y) at height h placed by the axis code.
V3 Placed(double x, double y, double h, int code) {
    // The point (1, 2) at height 3 becomes (1, 2, 3), (1, 3, 2) or (3, 1, 2) for codes 0, 1 and 2.
    // Code 1 swaps two axes and so mirrors the solid, while code 2 only rotates it.
    return code == 0 ? V3{x, y, h} : code == 1 ? V3{x, h, y} : V3{h, x, y};
}

// A mirroring axis code and a clockwise outline each reverse the winding, so every pairing is
// tried: a missed or doubled flip would turn the shell inside out.
TEST(ExtrudedPartMesh, TheBoxIsClosedAndOutwardUnderEveryAxisCodeAndOutlineDirection) {
    for (int code : {0, 1, 2}) {
        for (bool clockwise : {false, true}) {
            const std::string name = "code " + std::to_string(code) + (clockwise ? ", clockwise" : "");
            const std::vector<P> square = Square(0, 0, 10);
            Pointer out;
            const auto& mesh = Build(out, Definition({Outline(clockwise ? Reversed(square) : square)}, {0, 0, 10}),
                                     code);
            const auto report = meshtest::ExpectClosedOutwardMesh(mesh, name);
            EXPECT_NEAR(report.Volume(), 1000, 1e-9) << name;
            // Four corners at each end, shared by walls and caps; separate points per face would
            // give more.
            EXPECT_EQ(mesh.GetPoints().size(), 8u) << name;
            EXPECT_EQ(mesh.GetTolerance(), 1e-12) << name;
            const auto& box = mesh.GetBoundingBox();
            EXPECT_EQ(box.min, Placed(0, 0, 0, code)) << name;
            EXPECT_EQ(box.max, Placed(10, 10, 10, code)) << name;
            // The walls' stored normals point outwards, along the winding.
            for (std::size_t t = 0; t < mesh.GetTriangleCount(); ++t) {
                // The cross product of two edges follows the winding; a positive dot product means
                // the stored normal lies on the same side.
                const V3 winding = cadcam::Cross(mesh.GetTriangleVertex(t, 1) - mesh.GetTriangleVertex(t, 0),
                                                 mesh.GetTriangleVertex(t, 2) - mesh.GetTriangleVertex(t, 0));
                EXPECT_GT(cadcam::Dot(winding, mesh.GetTriangles()[t].normal), 0) << name << ", triangle " << t;
            }
        }
    }
}

TEST(ExtrudedPartMesh, ExtrusionVectorAndStartPositionPlaceThePrism) {
    struct Case {
        std::string name;
        V3 extrusion;
        double base;
        V3 min;
        V3 max;
    };
    // In the last case the square starts at z = 2 and ends moved by (-1, 3, -4), at x -1 to 9, y 3
    // to 13 and z = -2. Both ends together span (-1, 0, -2) to (10, 13, 2).
    const std::vector<Case> cases = {
        {"slanted", {2, 0, 10}, 0, {0, 0, 0}, {12, 10, 10}},
        {"downwards", {0, 0, -10}, 0, {0, 0, -10}, {10, 10, 0}},
        {"raised start", {0, 0, 10}, 5, {0, 0, 5}, {10, 10, 15}},
        {"slanted downwards from a raised start", {-1, 3, -4}, 2, {-1, 0, -2}, {10, 13, 2}},
    };
    for (const Case& c : cases) {
        for (bool clockwise : {false, true}) {
            const std::string name = c.name + (clockwise ? ", clockwise" : "");
            const std::vector<P> square = Square(0, 0, 10);
            Pointer out;
            const auto& mesh = Build(
                out, Definition({Outline(clockwise ? Reversed(square) : square)}, c.extrusion, c.base), 0);
            const auto report = meshtest::ExpectClosedOutwardMesh(mesh, name);
            // Slanting shears the prism without changing its volume, so only the height counts:
            // 100 * 10 for the first case, 100 * 4 for the last.
            EXPECT_NEAR(report.Volume(), 100 * std::fabs(c.extrusion.z), 1e-9) << name;
            EXPECT_EQ(mesh.GetPoints().size(), 8u) << name;
            EXPECT_EQ(mesh.GetBoundingBox().min, c.min) << name;
            EXPECT_EQ(mesh.GetBoundingBox().max, c.max) << name;
        }
    }
}

TEST(ExtrudedPartMesh, ANegativeOffsetShrinksTheOutlineAndTheHeights) {
    for (int code : {0, 1, 2}) {
        for (bool clockwise : {false, true}) {
            const std::string name = "code " + std::to_string(code) + (clockwise ? ", clockwise" : "");
            const std::vector<P> square = Square(0, 0, 10);
            Pointer out;
            const auto& mesh = Build(out, Definition({Outline(clockwise ? Reversed(square) : square)}, {0, 0, 10}),
                                     code, -0.5);
            const auto report = meshtest::ExpectClosedOutwardMesh(mesh, name);
            // Each side moves in by 0.5, also along the height, so 10 becomes 9 in all three
            // directions and 9 * 9 * 9 = 729, whichever way the outline runs.
            EXPECT_NEAR(report.Volume(), 729, 1e-9) << name;
            EXPECT_EQ(mesh.GetPoints().size(), 8u) << name;
            EXPECT_EQ(mesh.GetBoundingBox().min, Placed(0.5, 0.5, 0.5, code)) << name;
            EXPECT_EQ(mesh.GetBoundingBox().max, Placed(9.5, 9.5, 9.5, code)) << name;
        }
    }
}

TEST(ExtrudedPartMesh, APositiveOffsetGrowsTheOutlineWithRoundedCornersAndTheHeights) {
    // The box grown by 0.5: a square of side 11 with corner arcs of radius 0.5 (as chords of
    // sagitta at most 0.01), 11 high.
    Pointer out;
    const auto& mesh = Build(out, Definition({Outline(Square(0, 0, 10))}, {0, 0, 10}), 2, 0.5);
    // Each rounded corner loses 0.25 - 0.25 * pi / 4 of its 0.5 by 0.5 square; four of them lose 1
    // - pi / 4.
    const double area = 121 - (1 - std::numbers::pi / 4);
    const double volume = meshtest::ExpectClosedOutwardMesh(mesh, "grown").Volume();
    EXPECT_LT(volume, 11 * area);
    // The four quarter arcs are pi long together, and chords lie at most 0.01 inside them, so the
    // area falls short by less than 0.01 * pi.
    EXPECT_GT(volume, 11 * (area - 4 * 0.5 * 0.01 * std::numbers::pi / 2));
    EXPECT_EQ(mesh.GetBoundingBox().min, Placed(-0.5, -0.5, -0.5, 2));
    EXPECT_EQ(mesh.GetBoundingBox().max, Placed(10.5, 10.5, 10.5, 2));
}

TEST(ExtrudedPartMesh, AnOutlineThatItsOffsetSplitsGivesOnePrismPerLoop) {
    // Two squares of side 10 joined by a neck 0.6 wide: shrunk by 0.5, the neck vanishes and
    // two squares of side 9 remain, 9 high, each with a low bump of arcs where the neck left
    // (the concave corners of the neck's mouth, rounded by the offset).
    const std::vector<P> dumbbell = {{0, 0},   {10, 0},  {10, 4.7}, {14, 4.7}, {14, 0},  {24, 0},
                                     {24, 10}, {14, 10}, {14, 5.3}, {10, 5.3}, {10, 10}, {0, 10}};
    // Tests the split on its own first, so that a wrong loop count is not taken for a meshing
    // error.
    ASSERT_EQ(cadcam::OffsetClosedContourLoops(Outline(dumbbell), -0.5).size(), 2u);
    Pointer out;
    const auto& mesh = Build(out, Definition({Outline(dumbbell)}, {0, 0, 10}), 0, -0.5);
    const auto report = meshtest::ExpectClosedOutwardMesh(mesh, "dumbbell", 2);
    // Each bump lies within x = 9.5 .. 9.6 (and 14.4 .. 14.5), over less than 0.6 of y.
    EXPECT_GT(report.Volume(), 2 * 729);
    // The arcs of radius 0.5 around (10, 4.7) and (10, 5.3) meet at y = 5, where x = 10 -
    // sqrt(0.25 - 0.09) = 9.6. A box 0.1 by 0.6 by 9 therefore holds each bump.
    EXPECT_LT(report.Volume(), 2 * 729 + 2 * 0.1 * 0.6 * 9);
    for (const auto& shell : report.shells)
        EXPECT_NEAR(shell.signedVolume, report.Volume() / 2, 1e-9);
    EXPECT_NEAR(mesh.GetBoundingBox().min.x, 0.5, 1e-12);
    EXPECT_NEAR(mesh.GetBoundingBox().max.x, 23.5, 1e-12);
}

TEST(ExtrudedPartMesh, HeightsThatTheOffsetMakesCrossMeetInTheMiddleOfThePart) {
    // A part 1e-12 high from z = 5, shrunk by 1e-12 (still the copying offset): the heights
    // 5 + 1e-12 and 5 cross and both become 5 + 0.5e-12, not (V.z + base) / 2 = 2.5.
    Pointer out;
    const auto& mesh = Build(out, Definition({Outline(Square(0, 0, 10))}, {0, 0, 1e-12}, 5), 0, -1e-12);
    // Without points the loop below would pass without checking anything.
    ASSERT_FALSE(mesh.GetPoints().empty());
    for (const V3& p : mesh.GetPoints())
        EXPECT_EQ(p.z, 5 + 1e-12 * 0.5);
}

TEST(ExtrudedPartMesh, SeveralOutlinesArcsAndNearlyClosedOutlines) {
    // A disc of radius 2 (two half arcs), a triangle left open by 5e-7 and a square: three
    // closed shells in inches.
    hb2dContour<double> disc;
    disc.AddGeometry(
        misc::hbAutoPointer<cadcam::hb2dGeometry<double>>(new cadcam::hb2dArc<double>({20, 0}, 2, 0, 180)));
    disc.AddGeometry(
        misc::hbAutoPointer<cadcam::hb2dGeometry<double>>(new cadcam::hb2dArc<double>({20, 0}, 2, 180, 180)));
    hb2dContour<double> triangle = Outline({{-10, 0}, {-6, 0}, {-8, 3}});
    // The closing line is replaced by one that stops 5e-7 short of the start (-10, 0).
    triangle.RemoveLastMember();
    triangle.AddGeometry(misc::hbAutoPointer<cadcam::hb2dGeometry<double>>(
        new cadcam::hb2dLine<double>(P(-8, 3), P(-10, 5e-7))));
    Pointer out;
    const auto& mesh =
        Build(out, Definition({disc, triangle, Outline(Square(0, 0, 10))}, {0, 0, 2}, 0, measures::inch), 1, 0, 0.001);
    const auto report = meshtest::ExpectClosedOutwardMesh(mesh, "three outlines", 3);
    EXPECT_EQ(mesh.GetUnitSystem(), measures::inch);
    // The disc as a regular polygon of k chords of sagitta at most 0.001.
    const int k = int(std::ceil(180 / (2 * std::acos(1 - 0.001 / 2) * 180 / std::numbers::pi))) * 2;
    // Half the chord angle is acos(0.9995), about 1.812 degrees, so a half arc takes 180 / 3.624 =
    // 49.7, rounded up to 50 chords, and k is 100. The area is k triangles of 0.5 * 2 * 2 * sin(2
    // * pi / k), about 12.558.
    const double discArea = k / 2.0 * 4 * std::sin(2 * std::numbers::pi / k);
    EXPECT_NEAR(report.Volume(), 2 * (discArea + 6 + 100), 1e-6);
}

TEST(ExtrudedPartMesh, BadInputRaisesAndLeavesTheOutputAlone) {
    const auto def = Definition({Outline(Square(0, 0, 10))}, {0, 0, 10});
    Pointer out(new cadcam::hbTMesh<double>(measures::metric));
    cadcam::hbTMesh<double>* before = out.get();
    for (int code : {-1, 3}) {
        EXPECT_EQ(ErrorOf([&] { cadcam::BuildExtrudedPartMesh(out, def, 0, 0.01, code); }),
                  std::make_pair(int32_t(0), L"cadcam::BuildExtrudedPartMesh: Axis code " + std::to_wstring(code) +
                                                 L" is not 0, 1 or 2."));
    }
    // Compares the address, so even an equal new mesh would fail.
    EXPECT_EQ(out.get(), before);

    // An empty definition gives an empty mesh in its units.
    Build(out, Definition({}, {0, 0, 10}, 0, measures::inch), 0);
    EXPECT_TRUE(out->GetPoints().empty());
    // out held a metric mesh before, so inches show that it was replaced.
    EXPECT_EQ(out->GetUnitSystem(), measures::inch);
}

TEST(ExtrudedPartMesh, OffsetClosedContourAtZeroMergesParallelSegmentsAndLeavesItsInputAlone) {
    // A square whose bottom edge is split in two, left open by 5e-7 at its start.
    hb2dContour<double> contour = Outline({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
    contour.RemoveLastMember();
    contour.AddGeometry(misc::hbAutoPointer<cadcam::hb2dGeometry<double>>(
        new cadcam::hb2dLine<double>(P(0, 10), P(0, 5e-7))));
    const hb2dContour<double> before = contour;
    // Kept by value as (5, 0): merging the split bottom edge within the input itself would move
    // this end to (10, 0).
    const P firstEnd = contour.GetFirstMember()->GetEndPoint();
    // Offsets of 1e-12 either way must act like 0: the two bottom lines become one, leaving four
    // members, and the gap is closed.
    for (double distance : {0.0, 1e-12, -1e-12}) {
        const auto result = cadcam::OffsetClosedContour(contour, distance);
        EXPECT_TRUE(result->IsClosed()) << distance;
        EXPECT_EQ(result->GetMemberCount(), 4u) << distance;
    }
    EXPECT_EQ(contour.GetMemberCount(), 5u);
    EXPECT_FALSE(contour.IsClosed());
    EXPECT_EQ(contour.GetFirstMember()->GetEndPoint(), firstEnd);
    EXPECT_EQ(contour.GetStartPoint(), before.GetStartPoint());
}

TEST(ExtrudedPartMesh, RemoveDuplicatePointsAndTranslatePolyLine) {
    struct Case {
        std::vector<P> in;
        std::vector<P> out;
    };
    // A point close to the one before it is dropped, and the first point is repeated at the end
    // unless the last already lies close to it. So (0, 1e-13) stays as the closing point, and an
    // empty or single-point line is unchanged.
    const std::vector<Case> cases = {
        {{}, {}},
        {{{0, 0}}, {{0, 0}}},
        {{{0, 0}, {1e-13, 0}, {1, 0}, {1, 1}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1e-13}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1e-13}}},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const auto result = cadcam::RemoveDuplicatePoints(cadcam::hb2dPolyLine<double>(cases[c].in));
        EXPECT_EQ(result->GetPoints(), cases[c].out) << "case " << c;
    }
    const auto moved = cadcam::TranslatePolyLine(
        cadcam::hb2dPolyLine<double>(std::vector<P>{{0, 0}, {1, 0}, {1, 1e-13}, {2, 2}}), {1, -2, 99});
    // The near-duplicate (1, 1e-13) is dropped, the z shift of 99 has no effect, and the line
    // stays open, unlike the result of RemoveDuplicatePoints.
    EXPECT_EQ(moved->GetPoints(), (std::vector<P>{{1, -2}, {2, -2}, {3, 0}}));
}

} // namespace
