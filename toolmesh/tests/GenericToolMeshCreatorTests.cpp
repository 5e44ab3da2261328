// The generic tool's mesh: its selected parts, each meshed from its solid (revolved, extruded or
// mesh), moved by its placement and appended in the fixed order arbors, holders, cutting parts,
// non-cutting parts; a mirroring placement still gives an outward part.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "mesh/tests/MeshTestHelpers.h"
#include "tools/base/hbGenericTool.h"
#include "tools/base/hbWireTool.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/tests/TestTools.h"
#include "toolmesh/hbGenericToolMeshCreator.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using namespace cadcam;
using namespace toolmeshtest;
using meshtest::ErrorOf;
using Matrix = hbMatrix4x4<double>;
using PartPointer = misc::hbAutoPointer<hbToolPartDefinition<double>>;
using MatrixPointer = misc::hbAutoPointer<Matrix>;

// A rotation about z by the angle (degrees) followed by a move to (x, y, z).
Matrix Placement(double degrees, double x, double y, double z) {
    const double a = degrees * std::numbers::pi / 180;
    Matrix m;
    m[0][0] = std::cos(a);
    m[0][1] = -std::sin(a);
    m[1][0] = std::sin(a);
    m[1][1] = std::cos(a);
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
    return m;
}

// The move to (0, 0, z) after a mirror in the plane x = 0.
Matrix Mirror(double z) {
    Matrix m = Placement(0, 0, 0, z);
    m[0][0] = -1;
    return m;
}

hbRevolvedSolidDefinition<double> Cylinder(double radius, double height, measures::hbUnitSystem units = 1) {
    return tooltest::RevolvedSolid({{0, 0}, {radius, 0}, {radius, height}, {0, height}}, units);
}

// A 10 x 10 square outline extruded by 10: the section direction (0, 1, 0) lays the outline's
// y along z, so the box stands on z = 0 from x, z = 0 to 10, y = 0 to 10.
hbExtrudedSolidDefinition<double> ExtrudedBox() {
    hbExtrudedSolidDefinition<double>::ContourSection section;
    section.geometries = {tooltest::LineContour({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})};
    return hbExtrudedSolidDefinition<double>(section, {0, 0, 10}, measures::metric);
}

template <class Part, class Solid>
hbGenericTool::PlacedPart Placed(const Solid& solid, const Matrix& placement) {
    return {PartPointer(new Part(solid)), MatrixPointer(new Matrix(placement))};
}

// Every part stands in a z band of its own, so a triangle tells its part by its height.
struct PartBand {
    std::string name;
    double zLow;
    double zHigh;
    double volume;
};
const std::vector<PartBand> bands = {
    {"cutting part", 0, 20, std::numbers::pi * 9 * 20},
    {"non-cutting part (mirrored box)", 40, 50, 8 * 8 * 10},
    {"first arbor", 100, 110, std::numbers::pi * 25 * 10},
    {"second arbor (box)", 120, 130, 20 * 20 * 10},
    {"holder (extruded, turned)", 140, 150, 1000},
};

hbGenericTool FivePartTool() {
    const hbGenericTool::PlacedParts holders = {
        Placed<hbHolderDefinition<double>>(ExtrudedBox(), Placement(30, 5, -5, 140))};
    const hbGenericTool::PlacedParts arbors = {
        Placed<hbArborDefinition<double>>(Cylinder(5, 10), Placement(0, 0, 0, 100)),
        Placed<hbArborDefinition<double>>(hbMeshSolidDefinition<double>(BoxMesh(20, 10)), Placement(45, 0, 0, 120))};
    const hbGenericTool::PlacedParts nonCutting = {
        Placed<hbNonCuttingPartDefinition<double>>(hbMeshSolidDefinition<double>(BoxMesh(8, 10)), Mirror(40))};
    const hbGenericTool::PlacedParts cutting = {
        Placed<hbCuttingPartDefinition<double>>(Cylinder(3, 20), Placement(90, 0, 0, 0))};
    return hbGenericTool(holders, arbors, nonCutting, cutting, measures::metric);
}

// The parts the triangles come from, in result order, one entry per run of triangles.
template <class T>
std::vector<std::string> PartSequence(const hbTMesh<T>& mesh) {
    std::vector<std::string> sequence;
    for (std::size_t t = 0; t < mesh.GetTriangleCount(); ++t) {
        const double z = mesh.GetTriangleVertex(t, 0).z;
        std::string part = "unknown";
        for (const PartBand& band : bands)
            if (z >= band.zLow - 1e-5 && z <= band.zHigh + 1e-5)
                part = band.name;
        if (sequence.empty() || sequence.back() != part)
            sequence.push_back(part);
    }
    return sequence;
}

template <class T>
typename hbToolMeshBase<T>::MeshPointer MeshOf(const hbTool& tool, int flags, T tolerance = T(drawingTolerance)) {
    hbGenericToolMeshCreator<T> creator(tool, tolerance, T(0), flags, {});
    typename hbToolMeshBase<T>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    return mesh;
}

template <class T>
void ExpectPartsInOrder(const hbTool& tool, const std::string& form) {
    for (int flags = 0; flags < 16; ++flags) {
        const std::string name = form + ", flags " + std::to_string(flags);
        std::vector<std::string> expected;
        if (flags & 4)
            expected.insert(expected.end(), {bands[2].name, bands[3].name});
        if (flags & 8)
            expected.push_back(bands[4].name);
        if (flags & 1)
            expected.push_back(bands[0].name);
        if (flags & 2)
            expected.push_back(bands[1].name);
        const auto mesh = MeshOf<T>(tool, flags);
        EXPECT_EQ(PartSequence(*mesh), expected) << name;
        EXPECT_EQ(mesh->GetUnitSystem(), measures::metric) << name;
        if (expected.empty()) {
            EXPECT_EQ(mesh->GetTriangleCount(), 0u) << name;
            continue;
        }
        const auto report = meshtest::ExpectClosedOutwardMesh(*mesh, name, expected.size());
        // Each part keeps its volume under its placement: the boxes exactly, the revolved ones
        // within the chord tolerance.
        double volume = 0, within = 0;
        for (const PartBand& band : bands)
            if (std::find(expected.begin(), expected.end(), band.name) != expected.end())
                volume += band.volume;
        for (const auto& shell : report.shells)
            within += 2 * drawingTolerance * shell.area;
        EXPECT_NEAR(report.Volume(), volume, within) << name;
    }
}

TEST(GenericToolMeshCreatorTests, EveryFlagSetGivesItsPartsInTheFixedOrder) {
    const hbGenericTool tool = FivePartTool();
    ExpectPartsInOrder<double>(tool, "double");
    ExpectPartsInOrder<float>(tool, "float");
}

TEST(GenericToolMeshCreatorTests, PlacementsMoveThePartsAsTheyAre) {
    const hbGenericTool tool = FivePartTool();
    // The second arbor, a 20 x 20 box turned by 45 degrees about z: its corners reach 10 sqrt 2.
    const auto arbors = MeshOf<double>(tool, 4);
    const auto& box = arbors->GetBoundingBox();
    EXPECT_NEAR(box.max.x, 10 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(box.max.z, 130, 1e-9);
    EXPECT_NEAR(box.min.z, 100, 1e-9);
    // The holder: the box turned by 30 degrees and moved by (5, -5, 140).
    const auto holder = MeshOf<double>(tool, 8);
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    EXPECT_NEAR(holder->GetBoundingBox().min.x, 5 - 10 * s, 1e-9);
    EXPECT_NEAR(holder->GetBoundingBox().max.x, 5 + 10 * c, 1e-9);
    EXPECT_NEAR(holder->GetBoundingBox().min.z, 140, 1e-9);
}

// A mirroring placement keeps the corner order of the moved triangles: without turning them
// round the part would face inwards (negative volume). Every way of mirroring, and a mirror
// combined with a turn, gives the part of the plain move.
TEST(GenericToolMeshCreatorTests, MirroredPartsFaceOutwards) {
    std::vector<std::pair<std::string, Matrix>> placements;
    for (int axis = 0; axis < 3; ++axis) {
        Matrix m = Placement(0, 0, 0, 50);
        m[axis][axis] = -1;
        placements.push_back({"mirror of axis " + std::to_string(axis), m});
    }
    Matrix turned = Placement(60, 1, 2, 50);
    turned[2][2] = -1;
    placements.push_back({"mirror of z after a turn", turned});
    Matrix all = Placement(0, 0, 0, 50);
    all[0][0] = all[1][1] = all[2][2] = -1;
    placements.push_back({"point reflection", all});

    const auto solid = hbExtrudedSolidDefinition<double>(ExtrudedBox());
    for (const auto& [name, placement] : placements) {
        const hbGenericTool tool({}, {}, {}, {Placed<hbCuttingPartDefinition<double>>(solid, placement)},
                                 measures::metric);
        for (const auto& report : {meshtest::ExpectClosedOutwardMesh(*MeshOf<double>(tool, 1), name + ", double"),
                                   meshtest::ExpectClosedOutwardMesh(*MeshOf<float>(tool, 1), name + ", float")})
            EXPECT_NEAR(report.Volume(), 1000, 1e-3) << name;
        // The stored normals agree with the corners.
        const auto mesh = MeshOf<double>(tool, 1);
        for (std::size_t t = 0; t < mesh->GetTriangleCount(); ++t) {
            const auto winding = Cross(mesh->GetTriangleVertex(t, 1) - mesh->GetTriangleVertex(t, 0),
                                       mesh->GetTriangleVertex(t, 2) - mesh->GetTriangleVertex(t, 0));
            EXPECT_GT(Dot(winding, mesh->GetTriangles()[t].normal), 0) << name << ", triangle " << t;
        }
    }
}

TEST(GenericToolMeshCreatorTests, AnIdentityPlacementKeepsThePartCreatorsMesh) {
    const hbGenericTool tool({}, {}, {}, {Placed<hbCuttingPartDefinition<double>>(Cylinder(4, 12), Matrix())},
                             measures::metric);
    const auto mesh = MeshOf<double>(tool, 1);
    const auto report = meshtest::ExpectClosedOutwardMesh(*mesh, "identity");
    EXPECT_NEAR(report.Volume(), std::numbers::pi * 16 * 12, 2 * drawingTolerance * report.shells[0].area);
    ExpectBox(*mesh, {4, 0, 12}, drawingTolerance + 1e-9, "identity");
    // Float and double meshes of the same parts have the same triangles.
    EXPECT_EQ(MeshOf<float>(tool, 1)->GetTriangleCount(), mesh->GetTriangleCount());
}

TEST(GenericToolMeshCreatorTests, EveryGetMeshStartsAfreshAndRecordsWhetherTheLastPartWasGenerated) {
    const hbGenericTool tool = FivePartTool();
    hbGenericToolMeshCreator<double> creator(tool, drawingTolerance, 0, 15, {});
    hbToolMeshBase<double>::MeshPointer first, second;
    creator.GetMesh(first, false);
    EXPECT_FALSE(creator.partMeshGenerated);  // the mirrored box, a mesh solid, comes last
    creator.GetMesh(second, false);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetPoints(), second->GetPoints());
    EXPECT_EQ(first->GetTriangleCount(), second->GetTriangleCount());

    hbGenericToolMeshCreator<double> cutting(tool, drawingTolerance, 0, 1, {});
    hbToolMeshBase<double>::MeshPointer mesh;
    cutting.GetMesh(mesh, false);
    EXPECT_TRUE(cutting.partMeshGenerated);
}

TEST(GenericToolMeshCreatorTests, TheProfileToleranceShrinksEveryGeneratedPart) {
    const hbGenericTool tool({}, {}, {}, {Placed<hbCuttingPartDefinition<double>>(Cylinder(4, 12), Matrix())},
                             measures::metric);
    hbGenericToolMeshCreator<double> creator(tool, drawingTolerance, 0.5, 1, {});
    hbToolMeshBase<double>::MeshPointer mesh;
    creator.GetMesh(mesh, true);  // reverse is ignored
    const auto report = meshtest::ExpectClosedOutwardMesh(*mesh, "offset 0.5");
    EXPECT_NEAR(report.Volume(), std::numbers::pi * 3.5 * 3.5 * 11, 2 * drawingTolerance * report.shells[0].area);
    ExpectBox(*mesh, {3.5, 0.5, 11.5}, drawingTolerance + 1e-9, "offset 0.5");
}

TEST(GenericToolMeshCreatorTests, ErrorsNameWhatIsWrong) {
    const hbWireTool wire(2, 30, 1, true);
    EXPECT_EQ(ErrorOf([&] { MeshOf<float>(wire, 1); }),
              (std::pair<int32_t, std::wstring>{2020, L"Visitor's method 'Visit' is not implemented."}));

    // A part without a solid (its solid moved away).
    auto* emptied = new hbCuttingPartDefinition<double>(Cylinder(4, 12));
    const hbCuttingPartDefinition<double> taker(std::move(*emptied));
    const hbGenericTool noSolid({}, {}, {}, {{PartPointer(emptied), MatrixPointer(new Matrix())}}, measures::metric);
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(noSolid, 1); }), meshtest::nullPointer);
    // An empty part pointer.
    const hbGenericTool noPart({}, {{PartPointer(), MatrixPointer(new Matrix())}}, {}, {}, measures::metric);
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(noPart, 4); }), meshtest::nullPointer);
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(noPart, 1); }), meshtest::noError);

    // Turning solids are not meshed here.
    const hbGenericTool turning(
        {Placed<hbHolderDefinition<double>>(hbTurningSolidDefinition<double>(measures::metric), Matrix())}, {}, {},
        {Placed<hbCuttingPartDefinition<double>>(
            hbContourTurningSolidDefinition<double>(tooltest::LineContour({{0, 0}, {4, 0}, {0, 2}, {0, 0}}), 1),
            Matrix())},
        measures::metric);
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(turning, 8); }).first, 2030);
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(turning, 1); }).first, 3414);

    // A part in inches in a millimetre tool.
    const hbGenericTool inches({}, {}, {}, {Placed<hbCuttingPartDefinition<double>>(Cylinder(4, 12, 2), Matrix())},
                               measures::metric);
    EXPECT_EQ(ErrorOf([&] { MeshOf<float>(inches, 1); }), meshtest::unitsDiffer);

    // A failed GetMesh leaves the output alone.
    hbGenericToolMeshCreator<double> creator(turning, drawingTolerance, 0, 1, {});
    hbToolMeshBase<double>::MeshPointer out;
    EXPECT_NE(ErrorOf([&] { creator.GetMesh(out, false); }).first, -1);
    EXPECT_TRUE(out.IsNull());
}

} // namespace
