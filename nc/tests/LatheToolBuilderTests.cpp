// Lathe tools built from LATHETOOL statements and from parts handed to the assembly directly:
// the extruded solids, their depth and start position, the default holders and the errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "geometry/hbBoundingBoxOfContours.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dLine.h"
#include "foundation/hbRangeException.h"
#include "foundation/hbTextConversion.h"
#include "mesh/stl/hbSTLParserException.h"
#include "nc/tests/InterpreterTestSupport.h"
#include "nc/tests/TranslatorTestSupport.h"
#include "nc/toolbuild/hbNCLatheToolBuilder.h"
#include "tools/conversion/hbLatheInsertContours.h"
#include "tools/conversion/hbTrapezLatheInsertContour.h"
#include "tools/base/hbGenericTool.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/tests/ToolTestSupport.h"

using namespace CalvexUtil;
using cadcam::hb2dBoundingBox;
using cadcam::hb2dContour;
using cadcam::hbExtrudedSolidDefinition;
using cadcam::hbTPoint3d;
using measures::hbAngleDegree;
using tooltest::CodeOf;
using Point = cadcam::hbTPoint2d<double>;
using ContourPointer = misc::hbAutoPointer<hb2dContour<double>>;
using MeshPointer = misc::hbAutoPointer<cadcam::hbTMesh<double>>;

namespace {

// Translates one statement and copies out the instruction type the test expects. A statement that
// parses to another type throws with its text, so a test cannot go on with the wrong fields.
template <class Instruction>
Instruction Parse(const std::string& statement) {
    const hbNCCurrentInstruction current = nctest::TranslateOne(statement);
    // The pointer form of boost::get yields null on a type mismatch, which lets the error below
    // name the statement. The reference form would throw a bad_get without it.
    const Instruction* instruction = boost::get<Instruction>(&current);
    if (!instruction)
        throw std::runtime_error("the statement gave another instruction: " + statement);
    // Returned by value because the variant it points into is local and ends with this call.
    return *instruction;
}

// Gives typed access and checks the kind of tool at the same time. The reference points into the
// object held by the pointer, so the caller must keep that pointer alive while using it.
const cadcam::hbGenericExtrudedTool& ExtrudedTool(const misc::hbAutoPointer<cadcam::hbTool>& tool) {
    // A null tool also casts to null, so it ends in the same error as a tool of another class.
    const auto* extruded = dynamic_cast<const cadcam::hbGenericExtrudedTool*>(tool.get());
    if (!extruded)
        throw std::runtime_error("not a generic extruded tool");
    return *extruded;
}

// Fails for a part whose solid is a mesh, so each use also asserts that the part was extruded. The
// part must outlive the returned reference.
const hbExtrudedSolidDefinition<double>& ExtrudedSolid(const cadcam::hbToolPartDefinition<double>& part) {
    const auto* solid = dynamic_cast<const hbExtrudedSolidDefinition<double>*>(part.GetSolidDefinition().get());
    if (!solid)
        throw std::runtime_error("not an extruded solid");
    return *solid;
}

// Counterpart of ExtrudedSolid for parts built from a mesh; it throws when the part was extruded
// from a contour instead.
const cadcam::hbMeshSolidDefinition<double>& MeshSolid(const cadcam::hbToolPartDefinition<double>& part) {
    const auto* solid = dynamic_cast<const cadcam::hbMeshSolidDefinition<double>*>(part.GetSolidDefinition().get());
    if (!solid)
        throw std::runtime_error("not a mesh solid");
    return *solid;
}

// Measures the section as stored in the solid, after arcs have become chords. For round outlines
// the box can therefore be slightly smaller than that of the exact shape.
hb2dBoundingBox<double> SectionBox(const hbExtrudedSolidDefinition<double>& solid) {
    return cadcam::GetBoundingBoxOfContours(solid.GetContourSection().geometries);
}

// A tolerance of 0 demands exact corners, which suits sections made of given points. Polygonized
// arcs need the chord tolerance, and computed rectangles a rounding margin.
void ExpectBox(const hb2dBoundingBox<double>& box, Point min, Point max, double tolerance, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(box.min.x, min.x, tolerance);
    EXPECT_NEAR(box.min.y, min.y, tolerance);
    EXPECT_NEAR(box.max.x, max.x, tolerance);
    EXPECT_NEAR(box.max.y, max.y, tolerance);
}

// The margin of 1e-12 absorbs rounding in products such as 0.1 x 12, which have no exact binary
// form.
void ExpectVector(const hbTPoint3d<double>& actual, const hbTPoint3d<double>& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

// Joins consecutive points, so n points give n - 1 lines: (5, 2), (20, 2), (20, 30) give two. The
// contour stays open unless the first point is repeated at the end, and the tests use both forms
// on purpose.
ContourPointer Lines(std::initializer_list<Point> points) {
    ContourPointer contour(new hb2dContour<double>());
    // Points into the array behind the initializer list, which lives until the call returns.
    const Point* previous = nullptr;
    for (const Point& p : points) {
        // The first point only sets the start; a line needs two points.
        if (previous)
            contour->AddGeometry(hb2dContour<double>::GeometryPointer(new cadcam::hb2dLine<double>(*previous, p)));
        previous = &p;
    }
    return contour;
}

// Stands for a contour part that is not given: a valid pointer to a contour without members. A
// mesh that is not given is passed as a null pointer instead.
ContourPointer Empty() { return ContourPointer(new hb2dContour<double>()); }

// A square of side 2 in the plane z = 0 (two triangles) and one of side 4 at z = 1.
const std::string smallSquare =
    "solid small\n"
    "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 2 0 0\n  vertex 2 2 0\n endloop\nendfacet\n"
    "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 2 2 0\n  vertex 0 2 0\n endloop\nendfacet\n"
    "endsolid small\n";
// Its width of 4 against 2 lets MeshWidth tell which of the two files a part was read from.
const std::string largeSquare =
    "solid large\n"
    "facet normal 0 0 1\n outer loop\n  vertex 0 0 1\n  vertex 4 0 1\n  vertex 4 4 1\n endloop\nendfacet\n"
    "facet normal 0 0 1\n outer loop\n  vertex 0 0 1\n  vertex 4 4 1\n  vertex 0 4 1\n endloop\nendfacet\n"
    "endsolid large\n";

// Runs the whole path from statement text to tool. File names in the statement are looked up in
// the folder; statements with inline parts only can pass an empty one.
misc::hbAutoPointer<cadcam::hbTool> BuildGeneric(const std::string& statement, const std::string& folder) {
    return BuildGenericLatheTool(Parse<hbGenericLatheToolDefInstruction>(statement),
                                 misc::hbString(misc::NarrowToWide(folder.c_str(), -1)));
}

// The x extent of the mesh of a mesh solid.
double MeshWidth(const cadcam::hbToolPartDefinition<double>& part) {
    // MeshSolid throws for an extruded part, so asking for the width also proves that the part
    // came from a mesh.
    const auto box = MeshSolid(part).GetMesh()->GetBoundingBox();
    return box.max.x - box.min.x;
}

} // namespace

// The insert box is 12 x 12, so the cutting depth is 0.1 x 12 = 1.2. The holder takes twice that
// depth and starts at 0.15 times it.
TEST(LatheToolBuilder, CylinderInsertIsExtrudedByATenthOfItsSmallerSide) {
    const auto tool = BuildCylinderLatheTool(Parse<hbCylinderLatheToolDefInstruction>("LATHETOOL CYLINDER 12 X 1 Y 0 Z 5 ;"));
    const cadcam::hbGenericExtrudedTool& lathe = ExtrudedTool(tool);
    EXPECT_EQ(lathe.GetUnitSystem(), measures::metric);

    // The given Z (5) is replaced by 0.1 x 12.
    const hbExtrudedSolidDefinition<double>& cutting = ExtrudedSolid(lathe.GetCuttingPart());
    EXPECT_EQ(cutting.GetUnitSystem(), measures::metric);
    ExpectVector(cutting.GetExtrusionVector(), {1, 0, 1.2}, "cutting extrusion");
    EXPECT_EQ(cutting.GetContourSection().startPosition, 0);
    EXPECT_EQ(cutting.GetContourSection().direction, (hbTPoint3d<double>{0, 1, 0}));
    // An ASSERT, because element 0 is read below and would not exist in an empty section.
    ASSERT_EQ(cutting.GetContourSection().geometries.size(), 1u);
    // The full circle is polygonized at 0.0001 times the diagonal of its box.
    const uint64_t chords = cadcam::hb2dGeometryPolygonizer<double>::CalcArcSegmentCount(1e-4 * 12 * std::sqrt(2.0), 6, 360);
    // Guards the next check: if the unscaled tolerance gave the same number of chords, a match
    // would not show that the tolerance grows with the box.
    ASSERT_NE(chords, cadcam::hb2dGeometryPolygonizer<double>::CalcArcSegmentCount(1e-4, 6, 360));
    EXPECT_EQ(cutting.GetContourSection().geometries[0].GetMemberCount(), chords);

    // The default holder over the upper right of the insert box (0, 0)-(12, 12).
    const hbExtrudedSolidDefinition<double>& holder = ExtrudedSolid(lathe.GetHolder());
    // The depth is 2 x 1.2, while x and y stay those of the cutting part.
    ExpectVector(holder.GetExtrusionVector(), {1, 0, 2.4}, "holder extrusion");
    // 0.15 x 1.2 = 0.18, measured along the extrusion.
    EXPECT_NEAR(holder.GetContourSection().startPosition, 0.18, 1e-12);
    // In x it runs from the middle of the insert box to its right edge, 6 to 12. In y it runs from
    // 12 - 0.85 x 12 = 1.8 to 12 + 0.5 x 12 = 18.
    ExpectBox(SectionBox(holder), {6, 1.8}, {12, 18}, 1e-12, "holder rectangle");
    EXPECT_EQ(holder.GetContourSection().geometries.at(0).GetMemberCount(), 4u);
}

// Compares each tool with the outline made directly from the same numbers, so the expected box,
// depth and holder follow from the insert and are not typed in by hand.
TEST(LatheToolBuilder, ParametricFormsUseTheirInsertOutline) {
    struct Case {
        const char* name;
        misc::hbAutoPointer<cadcam::hbTool> tool;
        // The exact outline, arcs included; its box is the reference for every size checked in the
        // loop.
        cadcam::hb2dClosedContour<double> insert;
        hbTPoint3d<double> extrusion;  // x and y as given, z as expected
    };
    const hbAngleDegree<double> zero(0);
    // Not const, since the loop writes the expected depth over the z given here. Those z values
    // are never compared.
    Case cases[] = {
        {"diamond", BuildDiamondLatheTool(Parse<hbDiamondLatheToolDefInstruction>("LATHETOOL DIAMOND 0.4 12.7 55 3 X 2 Y 0.5 Z 4 ;")),
         cadcam::CreateDiamondLatheInsertContour(0.4, 12.7, hbAngleDegree<double>(55), hbAngleDegree<double>(3), 0, 0),
         {2, 0.5, 0}},
        {"drill", BuildDrillLatheTool(Parse<hbDrillLatheToolDefInstruction>("LATHETOOL DRILL 5 40 118 X 0 Y 0 Z 1 ;")),
         cadcam::CreateDrillLatheInsertContour(5, 40, hbAngleDegree<double>(118)), {0, 0, 1}},
        {"trapez",
         BuildTrapezLatheTool(Parse<hbTrapezLatheToolDefInstruction>("LATHETOOL TRAPEZ 10 6 80 70 0.5 15 7 8 X 0 Y 0 Z 3 ;")),
         cadcam::CreateTrapezLatheInsertContour(10, 6, hbAngleDegree<double>(80), hbAngleDegree<double>(70), 0.5,
                                                hbAngleDegree<double>(15), 7, 8),
         {0, 0, 3}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cadcam::hbGenericExtrudedTool& lathe = ExtrudedTool(c.tool);
        // Taken from the exact outline and not from the tool's polygon, so that chord errors do
        // not enter the expected values.
        const hb2dBoundingBox<double>& box = c.insert.GetBoundingBox();
        const double w = box.max.x - box.min.x, h = box.max.y - box.min.y;
        // The smaller side decides, so a long thin insert such as the drill gets a depth from its
        // width and not from its length.
        c.extrusion.z = 0.1 * std::min(w, h);
        const hbExtrudedSolidDefinition<double>& cutting = ExtrudedSolid(lathe.GetCuttingPart());
        ExpectVector(cutting.GetExtrusionVector(), c.extrusion, "cutting extrusion");
        // The polygon lies within the chord tolerance of the outline.
        ExpectBox(SectionBox(cutting), box.min, box.max, 1e-4 * std::hypot(w, h), "insert box");

        const hbExtrudedSolidDefinition<double>& holder = ExtrudedSolid(lathe.GetHolder());
        ExpectVector(holder.GetExtrusionVector(), {c.extrusion.x, c.extrusion.y, 2 * c.extrusion.z}, "holder extrusion");
        // The start position follows from the cutting depth and not from the holder's doubled
        // depth.
        EXPECT_NEAR(holder.GetContourSection().startPosition, 0.15 * c.extrusion.z, 1e-12);
        // The same rule as for the cylinder: a 12 x 12 box at the origin would give (6, 1.8) to
        // (12, 18).
        ExpectBox(SectionBox(holder), {box.min.x + 0.5 * w, box.max.y - 0.85 * h}, {box.max.x, box.max.y + 0.5 * h},
                  1e-12, "holder rectangle");
    }
}

// Each statement parses, but its insert outline cannot be made. The error raised for the outline
// has to arrive with its own code or text.
TEST(LatheToolBuilder, InsertErrorsReachTheCaller) {
    struct Case {
        const char* name;
        // Deferred in a function so that the error is raised inside the try block of the loop and
        // not while the table is being filled.
        std::function<void()> build;
        int32_t code;
        std::wstring message;  // checked when not empty
    };
    const Case cases[] = {
        {"cylinder diameter 0",
         [] { BuildCylinderLatheTool(Parse<hbCylinderLatheToolDefInstruction>("LATHETOOL CYLINDER 0 X 0 Y 0 Z 1 ;")); },
         2217, L""},
        {"diamond diameter 0",
         [] { BuildDiamondLatheTool(Parse<hbDiamondLatheToolDefInstruction>("LATHETOOL DIAMOND 0.4 0 55 3 X 0 Y 0 Z 1 ;")); },
         2220, L""},
        {"drill radius 0",
         [] { BuildDrillLatheTool(Parse<hbDrillLatheToolDefInstruction>("LATHETOOL DRILL 0 40 118 X 0 Y 0 Z 1 ;")); },
         2222, L""},
        {"trapez side angle 0",
         [] { BuildTrapezLatheTool(Parse<hbTrapezLatheToolDefInstruction>("LATHETOOL TRAPEZ 10 6 0 70 0 0 0 0 X 0 Y 0 Z 1 ;")); },
         0, L"Cannot create trapezoid! Please assure 0 < sideAngle1 < 180!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only hbException is caught. Another exception type, such as the one thrown by Parse,
        // leaves the loop and fails the test.
        try {
            c.build();
            ADD_FAILURE() << "no error";
        } catch (const misc::hbException& e) {
            EXPECT_EQ(e.GetCode(), c.code);
            // The trapezoid error has code 0, which says little by itself, so its text is compared
            // as well. The numbered errors leave the message empty and skip this.
            if (!c.message.empty()) {
                EXPECT_EQ(e.GetMessage().GetText(), c.message);
            }
        }
    }
}

// A given holder contour replaces the default rectangle. Only the depth still comes from the
// cutting part: 0.1 x 4 = 0.4, doubled to 0.8 for the holder.
TEST(LatheToolBuilder, GivenHolderContourIsClosedAndStartsAtZero) {
    hbTPoint3d<double> extrusion{0, 0, 7};
    const ContourPointer cutting = Lines({{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}});
    const ContourPointer holder = Lines({{5, 2}, {20, 2}, {20, 30}});  // open: three sides of a box
    // The parts go in as pairs of contour and mesh for cutting part, holder and arbor. The last
    // argument is both input and output, as its z is overwritten.
    const auto tool = BuildLatheTool(cutting, MeshPointer(), holder, MeshPointer(), Empty(), MeshPointer(), extrusion);
    ExpectVector(extrusion, {0, 0, 0.4}, "the depth is replaced in the caller's vector");
    const hbExtrudedSolidDefinition<double>& solid = ExtrudedSolid(ExtrudedTool(tool).GetHolder());
    // The default holder would start at 0.15 x 0.4 = 0.06, so 0 shows that the given contour took
    // the other path.
    EXPECT_EQ(solid.GetContourSection().startPosition, 0);
    ExpectVector(solid.GetExtrusionVector(), {0, 0, 0.8}, "holder extrusion");
    ASSERT_EQ(solid.GetContourSection().geometries.size(), 1u);
    EXPECT_EQ(solid.GetContourSection().geometries[0].GetMemberCount(), 3u) << "closed by a line back to the start";
    // Exact, because the closing line from (20, 30) to (5, 2) runs inside the box and the corners
    // are copied values.
    ExpectBox(SectionBox(solid), {5, 2}, {20, 30}, 0, "holder box");
    EXPECT_EQ(holder->GetMemberCount(), 2u) << "the caller's contour is not changed";
}

// The box is 4 wide and 10 high, so here the width sets the depth; in the previous test it was the
// height.
TEST(LatheToolBuilder, OpenCuttingContourIsClosedWithoutChangingTheCallers) {
    hbTPoint3d<double> extrusion{0, 0, 0};
    const ContourPointer cutting = Lines({{0, 0}, {4, 0}, {4, 10}});
    const auto tool = BuildLatheTool(cutting, MeshPointer(), Empty(), MeshPointer(), Empty(), MeshPointer(), extrusion);
    const hbExtrudedSolidDefinition<double>& solid = ExtrudedSolid(ExtrudedTool(tool).GetCuttingPart());
    ASSERT_EQ(solid.GetContourSection().geometries.size(), 1u);
    EXPECT_EQ(solid.GetContourSection().geometries[0].GetMemberCount(), 3u);
    // Still the two lines passed in, although the solid has three. The contour pointer is shared
    // with the caller, so closing it in place would show here.
    EXPECT_EQ(cutting->GetMemberCount(), 2u);
    ExpectVector(extrusion, {0, 0, 0.4}, "0.1 x the width, the smaller side");
}

// Without a cutting contour there is no box to derive a holder from. The rectangle (0.25, 0.15) to
// (1, 1.5) is then used whatever the other arguments are, and the given depth of 2 is kept.
TEST(LatheToolBuilder, WithoutCuttingContourTheHolderIsTheFixedRectangle) {
    struct Case {
        const char* name;
        MeshPointer cuttingMesh;
        ContourPointer holderContour;
    };
    // One mesh without triangles serves two cases; only its identity is compared, not its shape.
    const MeshPointer mesh(new cadcam::hbTMesh<double>(measures::metric));
    const Case cases[] = {
        {"cutting mesh, no holder contour", mesh, Empty()},
        {"cutting mesh, a holder contour is ignored", mesh, Lines({{5, 2}, {20, 2}, {20, 30}})},
        {"empty cutting contour", MeshPointer(), Empty()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case because the builder takes it by reference and may write to it.
        hbTPoint3d<double> extrusion{1, 2, 2};
        const auto tool =
            BuildLatheTool(Empty(), c.cuttingMesh, c.holderContour, MeshPointer(), Empty(), MeshPointer(), extrusion);
        ExpectVector(extrusion, {1, 2, 2}, "no cutting contour: the depth stays");
        const cadcam::hbGenericExtrudedTool& lathe = ExtrudedTool(tool);
        // The third case has neither mesh nor contour members. Its cutting part is then an
        // extruded solid with an empty section, not a missing part.
        if (c.cuttingMesh) {
            EXPECT_EQ(MeshSolid(lathe.GetCuttingPart()).GetMesh().get(), mesh.get());
        } else {
            EXPECT_TRUE(ExtrudedSolid(lathe.GetCuttingPart()).GetContourSection().geometries.empty());
        }
        const hbExtrudedSolidDefinition<double>& holder = ExtrudedSolid(lathe.GetHolder());
        ExpectBox(SectionBox(holder), {0.25, 0.15}, {1, 1.5}, 0, "fixed rectangle");
        // 0.15 x 2 = 0.3, so the rule for the start position holds for the given depth too.
        EXPECT_NEAR(holder.GetContourSection().startPosition, 0.3, 1e-15);
        // Only z is doubled, from 2 to 4; y is also 2 and shows that it is left alone.
        ExpectVector(holder.GetExtrusionVector(), {1, 2, 4}, "holder extrusion");
    }
}

// Holder contour and holder mesh are both given, and the mesh wins. Comparing addresses shows that
// the solid refers to the caller's mesh and not to a copy.
TEST(LatheToolBuilder, HolderMeshIsSharedByTheHolderSolid) {
    hbTPoint3d<double> extrusion{0, 0, 0};
    const MeshPointer mesh(new cadcam::hbTMesh<double>(measures::metric));
    const auto tool = BuildLatheTool(Lines({{0, 0}, {4, 0}, {4, 10}, {0, 0}}), MeshPointer(),
                                     Lines({{5, 2}, {20, 2}, {20, 30}}), mesh, Empty(), MeshPointer(), extrusion);
    EXPECT_EQ(MeshSolid(ExtrudedTool(tool).GetHolder()).GetMesh().get(), mesh.get());
}

// The statement carries no direction, so x and y of the extrusion are 0 and the depth comes from
// the contours alone.
TEST(LatheToolBuilder, GenericInlinePartsWithoutArborGiveAnExtrudedTool) {
    // A 10 x 4 rectangle given as three lines; the assembly closes it.
    const auto tool = BuildGeneric("LATHETOOL GENERIC LINE ps 0 0 pe 10 0 LINE ps 10 0 pe 10 4 LINE ps 10 4 pe 0 4 ;", "");
    const cadcam::hbGenericExtrudedTool& lathe = ExtrudedTool(tool);
    const hbExtrudedSolidDefinition<double>& cutting = ExtrudedSolid(lathe.GetCuttingPart());
    // The smaller side is 4, which gives 0.1 x 4 = 0.4.
    ExpectVector(cutting.GetExtrusionVector(), {0, 0, 0.4}, "cutting extrusion");
    ASSERT_EQ(cutting.GetContourSection().geometries.size(), 1u);
    // Three lines from the statement and one that closes them from (0, 4) back to (0, 0).
    EXPECT_EQ(cutting.GetContourSection().geometries[0].GetMemberCount(), 4u);
    // No holder given: the default holder over the cutting contour's box.
    const hbExtrudedSolidDefinition<double>& holder = ExtrudedSolid(lathe.GetHolder());
    // With a box of 10 x 4 the rectangle runs from x = 5 to 10 and from y = 4 - 3.4 = 0.6 to 4 + 2
    // = 6.
    ExpectBox(SectionBox(holder), {5, 4 - 0.85 * 4}, {10, 6}, 1e-12, "default holder");
    // 0.15 x 0.4 = 0.06.
    EXPECT_NEAR(holder.GetContourSection().startPosition, 0.06, 1e-15);

    // An inline holder with length is used instead, from start position 0.
    const auto held = BuildGeneric(
        "LATHETOOL GENERIC LINE ps 0 0 pe 10 0 LINE ps 10 0 pe 10 4 HOLDER LINE ps 8 2 pe 30 2 LINE ps 30 2 pe 30 9 ;", "");
    // The temporary tool behind this reference is held by the local pointer, which must stay in
    // scope for the checks below.
    const hbExtrudedSolidDefinition<double>& given = ExtrudedSolid(ExtrudedTool(held).GetHolder());
    ExpectBox(SectionBox(given), {8, 2}, {30, 9}, 0, "given holder");
    EXPECT_EQ(given.GetContourSection().startPosition, 0);
}

// Both files are named without a path in the statements, so they are found only if the folder is
// put in front.
TEST(LatheToolBuilder, GenericFilePartsAreReadRelativeToTheFolder) {
    const std::string folder = nctest::MakeTempFolder();
    nctest::WriteFile(folder, "insert.stl", smallSquare);
    nctest::WriteFile(folder, "holder part.stl", largeSquare);

    // A cutting part from a file gets the fixed holder even with an inline holder given, and
    // extrudes it along (0, 0, 0) from 0.
    const auto fromFile =
        BuildGeneric("LATHETOOL GENERIC CUTTINGFILE insert.stl HOLDER LINE ps 8 2 pe 30 2 LINE ps 30 2 pe 30 9 ;", folder);
    const cadcam::hbGenericExtrudedTool& lathe = ExtrudedTool(fromFile);
    EXPECT_EQ(MeshSolid(lathe.GetCuttingPart()).GetMesh()->GetTriangleCount(), 2u);
    // The width of 2 identifies the small square, so the insert file was read and not the holder
    // file.
    EXPECT_EQ(MeshWidth(lathe.GetCuttingPart()), 2);
    EXPECT_EQ(MeshSolid(lathe.GetCuttingPart()).GetMesh()->GetUnitSystem(), measures::metric);
    const hbExtrudedSolidDefinition<double>& holder = ExtrudedSolid(lathe.GetHolder());
    ExpectBox(SectionBox(holder), {0.25, 0.15}, {1, 1.5}, 0, "fixed holder");
    // No contour sets a depth here, so it remains 0; twice 0 is the holder's depth and 0.15 x 0
    // its start.
    ExpectVector(holder.GetExtrusionVector(), {0, 0, 0}, "holder extrusion");
    EXPECT_EQ(holder.GetContourSection().startPosition, 0);

    // A holder from a file (quoted name with a blank) is its mesh; the folder may end with '/'.
    const auto holderFile = BuildGeneric("LATHETOOL GENERIC LINE ps 0 0 pe 10 0 LINE ps 10 0 pe 10 4 "
                                         "HOLDERFILE 'holder part.stl' ;",
                                         folder + "/");
    // The width of 4 identifies the large square.
    EXPECT_EQ(MeshWidth(ExtrudedTool(holderFile).GetHolder()), 4);
}

TEST(LatheToolBuilder, GenericPartErrorsReachTheCaller) {
    const std::string folder = nctest::MakeTempFolder();
    // The build is wrapped in a function so that CodeOf runs it and can turn its error into the
    // code compared here.
    EXPECT_EQ(CodeOf([&] { BuildGeneric("LATHETOOL GENERIC CUTTINGFILE missing.stl ;", folder); }),
              cadcam::hbSTLFileNotFoundCode);
    // The cutting part is a valid inline line, so the missing holder file is what raises the
    // error.
    EXPECT_EQ(CodeOf([&] { BuildGeneric("LATHETOOL GENERIC LINE ps 0 0 pe 1 0 HOLDERFILE missing.stl ;", folder); }),
              cadcam::hbSTLFileNotFoundCode);
    // An arc whose start angle is out of range fails in the arc.
    EXPECT_THROW(BuildGeneric("LATHETOOL GENERIC ARC pc 5 5 ra 5 astart 400 asweep 90 ;", folder),
                 misc::hbRangeException<double>);
}

namespace {

// Counterpart of ExtrudedTool for tools that keep lists of parts; the same rule on keeping the
// pointer alive applies.
const cadcam::hbGenericTool& GenericTool(const misc::hbAutoPointer<cadcam::hbTool>& tool) {
    const auto* generic = dynamic_cast<const cadcam::hbGenericTool*>(tool.get());
    if (!generic)
        throw std::runtime_error("not a generic tool");
    return *generic;
}

} // namespace

// The extrusion vector is shared by all parts and rewritten on the way, so the order in which they
// are built decides each depth: cutting part, holder, then arbor.
TEST(LatheToolBuilder, AnArborMakesAGenericTool) {
    // Cutting part 10 x 4 (depth 0.4), arbor 2 x 30 (depth 0.2).
    hbTPoint3d<double> extrusion{1, 0, 9};
    // The cutting contour is given closed and the arbor open, which lets the arbor's member count
    // show that it is closed too.
    const auto tool = BuildLatheTool(Lines({{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}}), MeshPointer(), Empty(),
                                     MeshPointer(), Lines({{20, 0}, {22, 0}, {22, 30}, {20, 30}}), MeshPointer(),
                                     extrusion);
    // The cutting part first writes 0.1 x 4 = 0.4, then the arbor overwrites it with 0.1 x 2 =
    // 0.2.
    ExpectVector(extrusion, {1, 0, 0.2}, "the arbor sets the depth last");
    const cadcam::hbGenericTool& generic = GenericTool(tool);
    EXPECT_EQ(generic.GetUnitSystem(), measures::metric);
    // The counts are asserted because the first element of each list is read below.
    ASSERT_EQ(generic.GetCuttingParts().size(), 1u);
    ASSERT_EQ(generic.GetHolders().size(), 1u);
    ASSERT_EQ(generic.GetArbors().size(), 1u);
    EXPECT_TRUE(generic.GetNonCuttingParts().empty());

    // Each list entry is a pair whose first member points to the part.
    const hbExtrudedSolidDefinition<double>& cutting = ExtrudedSolid(*generic.GetCuttingParts()[0].first);
    // Still 0.4 after the shared vector went down to 0.2, so the solid keeps its own value.
    ExpectVector(cutting.GetExtrusionVector(), {1, 0, 0.4}, "cutting extrusion");
    // The holder is made before the arbor changes the depth.
    const hbExtrudedSolidDefinition<double>& holder = ExtrudedSolid(*generic.GetHolders()[0].first);
    // Twice the cutting depth of 0.4. Built after the arbor it would be 0.4 instead of 0.8.
    ExpectVector(holder.GetExtrusionVector(), {1, 0, 0.8}, "holder extrusion");
    EXPECT_NEAR(holder.GetContourSection().startPosition, 0.06, 1e-15);
    const hbExtrudedSolidDefinition<double>& arbor = ExtrudedSolid(*generic.GetArbors()[0].first);
    ExpectVector(arbor.GetExtrusionVector(), {1, 0, 0.2}, "arbor extrusion");
    // Unlike the default holder, the arbor is not shifted along the extrusion.
    EXPECT_EQ(arbor.GetContourSection().startPosition, 0);
    ASSERT_EQ(arbor.GetContourSection().geometries.size(), 1u);
    EXPECT_EQ(arbor.GetContourSection().geometries[0].GetMemberCount(), 4u) << "closed";
    ExpectBox(SectionBox(arbor), {20, 0}, {22, 30}, 0, "arbor box");
}

// An arbor turns the result into a generic tool whether it is written inline or read from a file.
TEST(LatheToolBuilder, GenericWithArborOrArborFileGivesAGenericTool) {
    const std::string folder = nctest::MakeTempFolder();
    nctest::WriteFile(folder, "arbor.stl", largeSquare);
    // Left without the closing semicolon so that each case can append its own arbor part.
    const std::string cutting = "LATHETOOL GENERIC LINE ps 0 0 pe 10 0 LINE ps 10 0 pe 10 4 ";

    const auto inlineArbor = BuildGeneric(cutting + "ARBOR LINE ps 20 0 pe 22 0 LINE ps 22 0 pe 22 30 ;", folder);
    const cadcam::hbGenericTool& inlineTool = GenericTool(inlineArbor);
    ASSERT_EQ(inlineTool.GetArbors().size(), 1u);
    ExpectBox(SectionBox(ExtrudedSolid(*inlineTool.GetArbors()[0].first)), {20, 0}, {22, 30}, 0, "inline arbor");

    const auto fileArbor = BuildGeneric(cutting + "ARBORFILE arbor.stl ;", folder);
    const cadcam::hbGenericTool& fileTool = GenericTool(fileArbor);
    ASSERT_EQ(fileTool.GetArbors().size(), 1u);
    // The width of 4 is that of the large square stored in arbor.stl.
    EXPECT_EQ(MeshWidth(*fileTool.GetArbors()[0].first), 4);

    // An arbor without elements is no arbor.
    EXPECT_NO_THROW(ExtrudedTool(BuildGeneric(cutting + "ARBOR ;", folder)));
    // The plain statement is the reference for the empty ARBOR. ExtrudedTool throws for any other
    // class, so the absence of an exception is the check of the kind.
    EXPECT_NO_THROW(ExtrudedTool(BuildGeneric(cutting + ";", folder)));
}
