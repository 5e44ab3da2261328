// The stock handlers: the kind, the members of each kind and the stock box.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "foundation/hbTextConversion.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "nc/tests/HandlerTestSupport.h"

using namespace CalvexUtil;

namespace {

using Point = cadcam::hbTPoint3d<float>;

// Parses one stock statement, or a few, and compares the stock kind, the members of that kind and
// the box around the stock. The box is derived in a different way for each kind: from sorted
// corners, from a cylinder's axis and radius, from a revolved profile or from the bounds of a
// mesh. The error tests put a valid cube in place first and then check that a refused stock leaves
// it as it was. Because a new parse resets the job, the cube has to stand in the same job text as
// the bad statement, except where the handler is called directly.
void ExpectBox(const hbNCProcessDefinition& job, const Point& low, const Point& high, float tolerance = 1e-4f) {
    EXPECT_NEAR(job.stockBoxMin.x, low.x, tolerance);
    EXPECT_NEAR(job.stockBoxMin.y, low.y, tolerance);
    EXPECT_NEAR(job.stockBoxMin.z, low.z, tolerance);
    EXPECT_NEAR(job.stockBoxMax.x, high.x, tolerance);
    EXPECT_NEAR(job.stockBoxMax.y, high.y, tolerance);
    EXPECT_NEAR(job.stockBoxMax.z, high.z, tolerance);
}

TEST(StockHandler, CubeCornersInAnyOrder) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "STOCK 10 10 10 0 0 0 ;\n");
    EXPECT_EQ(interpreter.stockKind, hbNCStockKind::Cube);
    ExpectBox(interpreter, {0, 0, 0}, {10, 10, 10});
    // Each coordinate is sorted on its own: x is written low to high, but y (20, -20) and z (3,
    // -3) are written high to low.
    nctest::ParseJob(interpreter, "STOCKCUBE -5 20 3 5 -20 -3 ;\n");
    ExpectBox(interpreter, {-5, -20, -3}, {5, 20, 3});
}

// Across a unit axis a, the round ends reach radius * sqrt(1 - a²) in each coordinate. For
// "Diagonal" the axis is (s, 0, s), so the far end's centre is at x = 50 * s = 35.36 and the rim
// adds 10 * s = 7.07, giving 42.43. In y, where the axis has no part, the full radius of 10
// counts.
TEST(StockHandler, CylinderBoxFollowsTheRealAxis) {
    // About 0.7071, the size of both non-zero parts of a unit vector halfway between two axes.
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* name;
        const char* statement;
        Point low;
        Point high;
    };
    const Case cases[] = {
        {"AlongMinusZ", "STOCKCYLINDER 50 10 0 0 0 0 0 -1 ;", {-10, -10, -50}, {10, 10, 0}},
        {"AlongPlusZ", "STOCKCYLINDER 50 10 1 2 3 0 0 1 ;", {-9, -8, 3}, {11, 12, 53}},
        {"AlongY", "STOCKCYLINDER 20 5 0 0 0 0 1 0 ;", {-5, 0, -5}, {5, 20, 5}},
        {"AlongMinusX", "STOCKCYLINDER 20 5 0 0 0 -1 0 0 ;", {-20, -5, -5}, {0, 5, 5}},
        {"ShortAxisVector", "STOCKCYLINDER 50 10 0 0 0 0 0 0.5 ;", {-10, -10, 0}, {10, 10, 50}},
        {"Diagonal", "STOCKCYLINDER 50 10 0 0 0 1 0 1 ;", {-10 * s, -10, -10 * s}, {50 * s + 10 * s, 10, 50 * s + 10 * s}},
        {"DiagonalInXY", "STOCKCYLINDER 10 2 0 0 0 0.7 0.7 0 ;", {-2 * s, -2 * s, -2}, {10 * s + 2 * s, 10 * s + 2 * s, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nctest::HandlingInterpreter interpreter;
        nctest::ParseJob(interpreter, std::string(c.statement) + "\n");
        EXPECT_EQ(interpreter.stockKind, hbNCStockKind::Cylinder);
        ExpectBox(interpreter, c.low, c.high);
    }
}

// The axis is stored with its length of 2. Only its direction matters for the box, as the short
// axis vector in the test above shows: the height stays 50.
TEST(StockHandler, CylinderMembersAsWritten) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "STOCKCYLINDER 50 10 1 2 3 0 0 2 ;\n");
    EXPECT_EQ(interpreter.cylinderHeight, 50.0f);
    EXPECT_EQ(interpreter.cylinderRadius, 10.0f);
    EXPECT_EQ(interpreter.cylinderBase, (Point{1, 2, 3}));
    EXPECT_EQ(interpreter.cylinderAxis, (Point{0, 0, 2}));
}

TEST(StockHandler, CylinderWithoutDirectionIsAnError) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "STOCK 0 0 0 1 1 1 ;\n");
    try {
        nctest::ParseJob(interpreter, "STOCK 0 0 0 1 1 1 ;\nSTOCKCYLINDER 50 10 0 0 0 0 0 0 ;\n");
        ADD_FAILURE() << "no error";
    } catch (const hbNCFileInterpreter::SemanticErrorException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"STOCKCYLINDER at line 2: the axis has no direction");
    }
    // The axis is checked before the kind or the box is changed.
    EXPECT_EQ(interpreter.stockKind, hbNCStockKind::Cube) << "the earlier stock stays";
    ExpectBox(interpreter, {0, 0, 0}, {1, 1, 1});
}

// The first coordinate of a profile point runs along the rotary axis and the second is the
// distance from it. The box spans the profile's range along the axis, and plus or minus the
// largest distance across it. In "ArcAboutY" the arc starts at (10, 0), passes (15, 5) and ends at
// (10, 10), so y runs from 0 to 15 although no end point reaches 15, and x and z run from -10 to
// 10.
TEST(StockHandler, ProfileBoxSpansTheRevolvedProfile) {
    struct Case {
        const char* name;
        const char* statement;
        hbNCTurningRotaryAxis axis;
        Point low;
        Point high;
    };
    const Case cases[] = {
        {"LineAboutZ", "STOCKPROFILE Z LINE ps 0 5 pe 20 5 ;", hbNCTurningRotaryAxis::Z, {-5, -5, 0}, {5, 5, 20}},
        {"LineAboutX", "STOCKPROFILE X LINE ps -10 0 pe 30 8 ;", hbNCTurningRotaryAxis::X, {-10, -8, -8}, {30, 8, 8}},
        {"ArcAboutY", "STOCKPROFILE Y LINE ps 0 0 pe 10 0 arc pc 10 5 ra 5 astart 270 asweep 180 ;",
         hbNCTurningRotaryAxis::Y, {-10, 0, -10}, {10, 15, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nctest::HandlingInterpreter interpreter;
        nctest::ParseJob(interpreter, std::string(c.statement) + "\n");
        EXPECT_EQ(interpreter.stockKind, hbNCStockKind::Profile);
        EXPECT_EQ(interpreter.profileStockAxis, c.axis);
        ExpectBox(interpreter, c.low, c.high);
    }
}

TEST(StockHandler, ProfileElementsBecomeFloatLinesAndArcs) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "STOCKPROFILE Z LINE ps 0 0 pe 10 0 arc pc 10 5 ra 5 astart 270 asweep 180 ;\n");
    const auto& members = interpreter.profileStockContour.GetMembers();
    // Asserted, since front and back below need the list to hold the line and the arc as two
    // separate members.
    ASSERT_EQ(members.size(), 2u);
    const auto* line = dynamic_cast<const cadcam::hb2dLine<float>*>(&*members.front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetStart(), (cadcam::hbTPoint2d<float>{0, 0}));
    EXPECT_EQ(line->GetEnd(), (cadcam::hbTPoint2d<float>{10, 0}));
    const auto* arc = dynamic_cast<const cadcam::hb2dArc<float>*>(&*members.back());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetRadius(), 5.0f);
    // Angles are kept in degrees. An arc about (10, 5) with radius 5 that starts at 270 begins at
    // (10, 0), where the line ends.
    EXPECT_EQ(arc->GetStartAngle(), 270.0f);
    EXPECT_EQ(arc->GetSweepAngle(), 180.0f);
    // A second profile replaces the elements.
    nctest::ParseJob(interpreter, "STOCKPROFILE Z LINE ps 0 1 pe 2 1 ;\n");
    // One member, not three: the elements of the earlier profile are gone.
    EXPECT_EQ(interpreter.profileStockContour.GetMemberCount(), 1u);
}

// With no element there is nothing to measure. The kind still changes to Profile, but the box
// stays the one of the cube stated before.
TEST(StockHandler, EmptyProfileLeavesTheBox) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "STOCK 0 0 0 4 5 6 ;\nSTOCKPROFILE X ;\n");
    EXPECT_EQ(interpreter.stockKind, hbNCStockKind::Profile);
    EXPECT_TRUE(interpreter.profileStockContour.IsEmpty());
    ExpectBox(interpreter, {0, 0, 0}, {4, 5, 6});
}

TEST(StockHandler, ProfileErrorsChangeNothing) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "STOCK 0 0 0 4 5 6 ;\n");
    // An arc whose start angle is outside [0, 360]: the arc's range error.
    EXPECT_ANY_THROW(nctest::ParseJob(interpreter, "STOCK 0 0 0 4 5 6 ;\nSTOCKPROFILE Z LINE ps 0 0 pe 1 0 "
                                                   "arc pc 1 1 ra 1 astart 400 asweep 90 ;\n"));
    // The line before the bad arc was valid, yet neither it nor the new kind is kept.
    EXPECT_EQ(interpreter.stockKind, hbNCStockKind::Cube);
    EXPECT_TRUE(interpreter.profileStockContour.IsEmpty());

    // Axis and type are plain integers here, so that a case can hold a value no enumerator has.
    // Each case is wrong in one of them only.
    struct Case {
        const char* name;
        int32_t axis;
        int32_t type;
        std::wstring message;
    };
    const Case cases[] = {
        {"UnknownAxis", 4, 0, L"STOCKPROFILE: unknown axis 4; the axis is 0 (X), 1 (Y) or 2 (Z)"},
        {"UnknownElementType", 2, 7, L"STOCKPROFILE: element 2 has the unknown type 7; an element is a line (0) or an arc (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hbProfileStockDefInstruction profile;
        profile.SetAxis(static_cast<hbNCTurningRotaryAxis>(c.axis));
        // AddElement returns the new element, so its end can be set in place. This first element
        // is valid in both cases.
        profile.AddElement(hbNCProfileElementType::Line).x2 = 1;
        // Elements are counted from 1 in the message, so this one is "element 2".
        profile.AddElement(static_cast<hbNCProfileElementType>(c.type));
        try {
            interpreter.HandleProfileStock(profile);
            ADD_FAILURE() << "no error";
        } catch (const misc::hbException& e) {
            EXPECT_EQ(e.GetMessage().GetText(), c.message);
        }
        // The cases share one interpreter, so each also relies on the one before having changed
        // nothing.
        EXPECT_EQ(interpreter.stockKind, hbNCStockKind::Cube);
        EXPECT_TRUE(interpreter.profileStockContour.IsEmpty());
    }
}

TEST(StockHandler, FileStockIsReadRelativeToTheJob) {
    const std::string folder = nctest::MakeTempFolder();
    std::filesystem::create_directory(folder + "/parts");
    nctest::WriteFile(folder + "/parts", "blank.stl", nctest::BoxSTL(-1, -2, -3, 4, 5, 6));
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, folder, "STOCKFILE parts\\blank.stl ;\n");
    EXPECT_EQ(interpreter.stockKind, hbNCStockKind::File);
    ASSERT_TRUE(interpreter.stockMesh);
    EXPECT_EQ(interpreter.stockMesh->GetTriangleCount(), 12u);
    // The stored path is the full one, with the job's folder in front and the backslash turned
    // into a forward slash.
    EXPECT_EQ(interpreter.stockFilePath.GetText(), misc::NarrowToWide((folder + "/parts/blank.stl").c_str(), -1));
    ExpectBox(interpreter, {-1, -2, -3}, {4, 5, 6});
}

TEST(StockHandler, FileStockErrors) {
    const std::string folder = nctest::MakeTempFolder();
    // An empty file exists and can be opened, so it passes the test for a missing file and is
    // refused only for having no triangles.
    nctest::WriteFile(folder, "empty.stl", "");
    const std::wstring wideFolder = misc::NarrowToWide(folder.c_str(), -1);
    struct Case {
        const char* name;
        const char* statement;
        std::wstring message;
    };
    const Case cases[] = {
        {"Missing", "STOCKFILE none.stl ;", L"Stock file '" + wideFolder + L"/none.stl' does not exist or is inaccessible"},
        {"Folder", "STOCKFILE . ;", L"Stock file '" + wideFolder + L"/.' does not exist or is inaccessible"},
        {"NoTriangles", "STOCKFILE empty.stl ;", L"Stock file '" + wideFolder + L"/empty.stl' holds no triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nctest::HandlingInterpreter interpreter;
        try {
            // The cube comes first so that the checks after the catch can tell an untouched stock
            // from a replaced one.
            nctest::ParseJob(interpreter, folder, std::string("STOCK 0 0 0 1 1 1 ;\n") + c.statement + "\n");
            ADD_FAILURE() << "no error";
        } catch (const hbNCFileInterpreter::SemanticErrorException& e) {
            EXPECT_EQ(e.GetMessage().GetText(), c.message);
        }
        EXPECT_EQ(interpreter.stockKind, hbNCStockKind::Cube);
        // Neither the mesh nor its path is stored for a refused file, even for the empty one that
        // was found.
        EXPECT_FALSE(interpreter.stockMesh);
        EXPECT_TRUE(interpreter.stockFilePath.IsEmpty());
    }
}

} // namespace
