/*
 * Checks the triangle meshes that hbRevolvedToolMeshCreator builds for milling tools, comparing
 * volume, bounding box, triangle order and error texts with values worked out independently. A
 * table of part cases drives two of the tests: a case names its holding, PartsOf turns that into
 * holder and arbor definitions, a factory builds the tool on them, and the creator meshes the part
 * chosen by the flags. The remaining tests build their tools directly and look at the assembly of
 * parts, repeated calls, reversal, profile conversion and failures. A creator is constructed on a
 * finished tool and then asked for its mesh, and the profile used for the exact volume is read
 * from that same creator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mesh/tests/MeshTestHelpers.h"
#include "toolmesh/hbRevolvedToolMeshCreator.h"
#include "toolmesh/tests/ToolMeshTestTools.h"
#include "tools/base/hbWireTool.h"

namespace {

using namespace toolmeshtest;
using meshtest::ErrorOf;

// End, bull and ball mills of diameter 10, flute length 20, tool length 50, on revolved or
// mesh holders and arbors; one part at a time.
// Holders and arbors: both revolved, both meshes, or a mesh holder on a revolved arbor.
enum class Holding { revolved, mesh, meshHolderOnRevolvedArbor };

// One row of the table. The tool is stored as a factory rather than as a finished object because
// it needs the Parts that PartsOf makes from the holding.
struct PartCase {
    std::string name;
    std::function<std::shared_ptr<const cadcam::hbRevolvedTool>(const Parts&)> tool;
    Holding holding;
    // Bits that select parts: 1 cutting part, 2 non-cutting part, 4 arbor, 8 holder. They add up,
    // so 15 selects the four together.
    cadcam::hbToolMeshPartFlags flags;
    double volume;  // closed form of the part
    // Radius or half width, then bottom and top z. The 20 by 20 by 40 arbor box standing on a tool
    // of length 50 gives {10, 50, 90}.
    Extent extent;
    bool revolved;  // the part is a revolved surface (else a placed box mesh)
};

// The three factories share diameter 10, flute length 20 and tool length 50, so the heights in the
// table hold for each of them. Changing a number here means recomputing the volumes and extents
// below.
const auto endMill = [](const Parts& p) { return EndMill(10, 20, 50, p); };
const auto bullMill = [](const Parts& p) { return BullMill(10, 2, 20, 50, p); };
const auto ballMill = [](const Parts& p) { return SpherMill(10, 20, 50, p); };

// Heights stack along z: flutes 0 to 20, the rest of the cutter to 50, the arbor of height 40 to
// 90, the holder of height 60 to 150. The non-cutting part is therefore a cylinder of height 50 -
// 20 = 30. A part keeps its place in the stack even when it is meshed alone.
const std::vector<PartCase> partCases = {
    {"end mill, cutting part", endMill, Holding::revolved, 1, Cylinder(5, 20), {5, 0, 20}, true},
    {"end mill, non-cutting part", endMill, Holding::revolved, 2, Cylinder(5, 30), {5, 20, 50}, true},
    {"end mill, revolved arbor", endMill, Holding::revolved, 4, Cylinder(10, 40), {10, 50, 90}, true},
    {"end mill, revolved holder", endMill, Holding::revolved, 8, Cylinder(20, 60), {20, 90, 150}, true},
    {"end mill, mesh arbor", endMill, Holding::mesh, 4, 20 * 20 * 40, {10, 50, 90}, false},
    {"end mill, mesh holder", endMill, Holding::mesh, 8, 40 * 40 * 60, {20, 90, 150}, false},
    // The holder stands on the height of the arbor's solid.
    {"end mill, mesh holder on a revolved arbor", endMill, Holding::meshHolderOnRevolvedArbor, 8, 40 * 40 * 60,
     {20, 90, 150}, false},
    {"bull mill, cutting part", bullMill, Holding::revolved, 1, BullNosed(5, 2, 20), {5, 0, 20}, true},
    {"bull mill, non-cutting part", bullMill, Holding::revolved, 2, Cylinder(5, 30), {5, 20, 50}, true},
    {"bull mill, mesh arbor", bullMill, Holding::mesh, 4, 20 * 20 * 40, {10, 50, 90}, false},
    {"bull mill, mesh holder", bullMill, Holding::mesh, 8, 40 * 40 * 60, {20, 90, 150}, false},
    {"ball mill, cutting part", ballMill, Holding::revolved, 1, BallEnded(5, 20), {5, 0, 20}, true},
    {"ball mill, non-cutting part", ballMill, Holding::revolved, 2, Cylinder(5, 30), {5, 20, 50}, true},
    {"ball mill, revolved arbor", ballMill, Holding::revolved, 4, Cylinder(10, 40), {10, 50, 90}, true},
    {"ball mill, revolved holder", ballMill, Holding::revolved, 8, Cylinder(20, 60), {20, 90, 150}, true},
};

Parts PartsOf(Holding holding) {
    switch (holding) {
    case Holding::mesh:
        return MeshParts();
    case Holding::meshHolderOnRevolvedArbor:
        return MixedParts();
    // Covers Holding::revolved. An enumerator added without its own case would also land here and
    // get revolved parts.
    default:
        return RevolvedParts();
    }
}

// Meshes one part in the precision T and measures it three ways: against the closed form, against
// the exact polygonal volume if it is revolved, and against its bounding box.
template <class T>
void CheckPartCase(const PartCase& c, double tolerance) {
    const std::string name = c.name + (std::is_same_v<T, float> ? " (float)" : " (double)");
    const Parts parts = PartsOf(c.holding);
    const auto tool = c.tool(parts);
    cadcam::hbRevolvedToolMeshCreator<T> creator(*tool, static_cast<T>(tolerance), T(0), c.flags, {});
    typename cadcam::hbRevolvedToolMeshCreator<T>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    const auto report = meshtest::ExpectClosedOutwardMesh(*mesh, name);
    const double volume = report.Volume();
    // The volume lost to chords grows with the surface, so the slack for the closed form is scaled
    // by the summed area of the shells.
    double area = 0;
    for (const auto& shell : report.shells)
        area += shell.area;
    // Against the closed form of the part, within twice the tolerance over the surface.
    EXPECT_NEAR(volume, c.volume, 2 * tolerance * area) << name;
    // A placed box mesh has no revolved profile to compare with, so this check is for revolved
    // parts.
    if (c.revolved) {
        // The exact volume of the polygonal ring.
        const double ring = RingVolume(creator.GetProfile(), tolerance);
        // The slack is relative. For the end mill's cutting part, about 1570 in volume, it is
        // roughly 0.016 in float and 1.6e-6 in double, far tighter than the closed form check
        // above.
        EXPECT_NEAR(volume, ring, ring * (std::is_same_v<T, float> ? 1e-5 : 1e-9)) << name;
    }
    // The flat facets of a revolved part may miss the true radius by up to the tolerance. A box
    // mesh is only moved into place, so it gets rounding slack alone.
    ExpectBox(*mesh, c.extent, c.revolved ? tolerance + 1e-5 : 1e-5, name);
}

TEST(RevolvedToolMeshCreatorTests, EachPartIsClosedOutwardAndOfItsVolume) {
    for (const PartCase& c : partCases) {
        // Two chord tolerances show that the result follows the requested tolerance and does not
        // merely fit one setting.
        for (const double tolerance : {drawingTolerance, 0.05}) {
            CheckPartCase<float>(c, tolerance);
            CheckPartCase<double>(c, tolerance);
        }
    }
}

// The whole tool: holder, arbor and the revolved cutter, three shells in that order.
TEST(RevolvedToolMeshCreatorTests, AllPartsWithMeshHolderAndArborGiveThreeShells) {
    const Parts parts = MeshParts();
    const auto tool = BullMill(10, 2, 20, 50, parts);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, drawingTolerance, 0, 15, {});
    cadcam::hbToolMeshBase<double>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    // Three shells, not four: with flags 15 the cutting and non-cutting parts come out as one
    // closed cutter.
    const auto report = meshtest::ExpectClosedOutwardMesh(*mesh, "bull mill, all parts", 3);
    const double ring = RingVolume(creator.GetProfile(), drawingTolerance);
    // The boxes contribute 96000 + 16000 = 112000 exactly, and ring is the volume of the faceted
    // cutter itself, so a small absolute slack is enough despite the coarse tolerance.
    EXPECT_NEAR(report.Volume(), 40 * 40 * 60 + 20 * 20 * 40 + ring, 1e-6);
    // The holder's box comes first (12 triangles), then the arbor's.
    ASSERT_GE(mesh->GetTriangleCount(), 24u);
    EXPECT_NEAR(mesh->GetTriangleVertex(0, 0).z, 90, 60);
    // Triangles 0 to 11 must lie at z = 90 or above, and 12 to 23 between 50 and 90. The count
    // asserted above keeps index 12 + t in range.
    for (int t = 0; t < 12; ++t)
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(mesh->GetTriangleVertex(t, k).z, 90 - 1e-12);
            EXPECT_LE(mesh->GetTriangleVertex(12 + t, k).z, 90 + 1e-12);
            EXPECT_GE(mesh->GetTriangleVertex(12 + t, k).z, 50 - 1e-12);
        }
}

// The holder sits on the arbor mesh's top even when the arbor is not selected, and repeated
// calls give equal meshes (nothing moves twice, no silhouettes pile up).
TEST(RevolvedToolMeshCreatorTests, GetMeshIsRepeatable) {
    for (const bool meshParts : {true, false}) {
        const Parts parts = meshParts ? MeshParts() : RevolvedParts();
        const auto tool = EndMill(10, 20, 50, parts);
        for (const int flags : {1, 2, 4, 8, 15}) {
            const std::string name = std::string(meshParts ? "mesh" : "revolved") + " parts, flags " +
                                     std::to_string(flags);
            cadcam::hbRevolvedToolMeshCreator<float> creator(*tool, float(drawingTolerance), 0.0f, flags, {});
            // Both meshes come from the same creator, so anything the first call left behind in it
            // would show up in the second.
            cadcam::hbToolMeshBase<float>::MeshPointer first, second;
            creator.GetMesh(first, false);
            creator.GetMesh(second, false);
            // These are assertions rather than expectations because the loops below index both
            // meshes by the first one's sizes.
            ASSERT_EQ(first->GetPoints().size(), second->GetPoints().size()) << name;
            ASSERT_EQ(first->GetTriangleCount(), second->GetTriangleCount()) << name;
            // Points are compared exactly, without slack, since the second call repeats the same
            // arithmetic on the same input.
            for (std::size_t i = 0; i < first->GetPoints().size(); ++i)
                ASSERT_EQ(first->GetPoints()[i], second->GetPoints()[i]) << name << ", point " << i;
            for (std::size_t t = 0; t < first->GetTriangleCount(); ++t)
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(first->GetTriangles()[t].vertexIndices[k], second->GetTriangles()[t].vertexIndices[k]) << name;
        }
    }
}

// The float and double forms make the same triangles, points within 1e-5.
TEST(RevolvedToolMeshCreatorTests, FloatAndDoubleAgree) {
    for (const PartCase& c : partCases) {
        const Parts parts = PartsOf(c.holding);
        const auto tool = c.tool(parts);
        cadcam::hbRevolvedToolMeshCreator<float> floatCreator(*tool, float(drawingTolerance), 0.0f, c.flags, {});
        cadcam::hbRevolvedToolMeshCreator<double> doubleCreator(*tool, drawingTolerance, 0, c.flags, {});
        cadcam::hbToolMeshBase<float>::MeshPointer f;
        cadcam::hbToolMeshBase<double>::MeshPointer d;
        floatCreator.GetMesh(f, false);
        doubleCreator.GetMesh(d, false);
        // Equal counts are required before the loop, which reads both meshes with the same
        // triangle index.
        ASSERT_EQ(f->GetTriangleCount(), d->GetTriangleCount()) << c.name;
        for (std::size_t t = 0; t < f->GetTriangleCount(); ++t)
            for (std::size_t k = 0; k < 3; ++k) {
                // Corners are compared through their triangles, so a different triangle order or
                // starting corner fails as well as a shifted point.
                const auto& pf = f->GetTriangleVertex(t, k);
                const auto& pd = d->GetTriangleVertex(t, k);
                ASSERT_NEAR(pf.x, pd.x, 1e-5) << c.name << ", triangle " << t;
                ASSERT_NEAR(pf.y, pd.y, 1e-5) << c.name << ", triangle " << t;
                // z reaches 150, where rounding to float alone can cost about 7.6e-6, so 1e-5
                // leaves little room beyond rounding.
                ASSERT_NEAR(pf.z, pd.z, 1e-5) << c.name << ", triangle " << t;
            }
    }
}

// The second argument of GetMesh flips the orientation. The signed volume must change sign and
// keep its size, which also shows that reversing neither adds nor drops surface.
TEST(RevolvedToolMeshCreatorTests, ReverseTurnsTheSurfaceInside) {
    const Parts parts = RevolvedParts();
    const auto tool = SpherMill(10, 20, 50, parts);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, drawingTolerance, 0, 1, {});
    cadcam::hbToolMeshBase<double>::MeshPointer outward, inward;
    creator.GetMesh(outward, false);
    creator.GetMesh(inward, true);
    // ValidateMesh is used instead of ExpectClosedOutwardMesh because the reversed mesh is meant
    // to point inward.
    const double volume = meshtest::ValidateMesh(*outward).Volume();
    EXPECT_GT(volume, 0);
    EXPECT_NEAR(meshtest::ValidateMesh(*inward).Volume(), -volume, 1e-9 * volume);
}

// The cutting part's open profile is closed to the axis at both ends; consecutive points that
// coincide within eps keep only the first.
TEST(RevolvedToolMeshCreatorTests, ConvertProfileTo3dClosesOpenProfilesToTheAxis) {
    const Parts parts = RevolvedParts();
    const auto tool = EndMill(10, 20, 50, parts);
    // The end mill serves just to construct the creator; the profiles converted below are passed
    // in by hand.
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, drawingTolerance, 0, 1, {});
    using P2 = cadcam::hbTPoint2d<double>;
    using P3 = cadcam::hbTPoint3d<double>;
    // A profile point (x, y) becomes (x, 0, y). Neither end lies on the axis, so {0, 0, 0} is put
    // in front and {0, 0, 2} is appended.
    const auto open = creator.ConvertProfileTo3d(cadcam::hb2dPolyLine<double>(std::vector<P2>{{1, 0}, {1, 2}}));
    EXPECT_EQ(open->GetPoints(), (std::vector<P3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 2}, {0, 0, 2}}));
    // A start at x = 1e-13 counts as lying on the axis: no point is added and the value is not
    // snapped to 0. {1, 1e-13} coincides with {1, 0} and is dropped.
    const auto onAxis = creator.ConvertProfileTo3d(
        cadcam::hb2dPolyLine<double>(std::vector<P2>{{1e-13, 0}, {1, 0}, {1, 1e-13}, {1, 2}, {0, 2}}));
    EXPECT_EQ(onAxis->GetPoints(), (std::vector<P3>{{1e-13, 0, 0}, {1, 0, 0}, {1, 0, 2}, {0, 0, 2}}));
    // The first and last points are equal, so the profile is already closed and gets no axis
    // points, although it starts at x = 1.
    const auto closed =
        creator.ConvertProfileTo3d(cadcam::hb2dPolyLine<double>(std::vector<P2>{{1, 0}, {2, 0}, {2, 1}, {1, 0}}));
    EXPECT_EQ(closed->GetPoints(), (std::vector<P3>{{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 0}}));
    // An empty profile gives an empty polyline, not a null pointer, and no axis points.
    EXPECT_TRUE(creator.ConvertProfileTo3d(cadcam::hb2dPolyLine<double>())->GetPoints().empty());

    cadcam::hbRevolvedToolMeshCreator<float> floatCreator(*tool, float(drawingTolerance), 0.0f, 1, {});
    // In float a gap of 5e-7 already counts as coincident, so the five points become four.
    const auto nearPoints = floatCreator.ConvertProfileTo3d(
        cadcam::hb2dPolyLine<double>(std::vector<P2>{{0, 0}, {1, 0}, {1, 5e-7}, {1, 2}, {0, 2}}));
    EXPECT_EQ(nearPoints->GetPoints().size(), 4u);
}

// The base of the arbor is the tool length 50, the same height at which the table's arbors begin.
TEST(RevolvedToolMeshCreatorTests, ArborBaseHeightIsTheToolLengthForTypedTools) {
    const Parts parts = RevolvedParts();
    const auto tool = BullMill(10, 2, 20, 50, parts);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, drawingTolerance, 0, 4, {});
    EXPECT_EQ(creator.GetArborBaseHeight(), 50);
}

// The member is read straight after construction, with no GetMesh call in between, for a mesh
// holder and for a revolved one.
TEST(RevolvedToolMeshCreatorTests, MeshPartsClearPartMeshGenerated) {
    const Parts meshParts = MeshParts();
    const auto tool = EndMill(10, 20, 50, meshParts);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, drawingTolerance, 0, 8, {});
    EXPECT_FALSE(creator.partMeshGenerated);
    const Parts revolvedParts = RevolvedParts();
    const auto revolvedTool = EndMill(10, 20, 50, revolvedParts);
    cadcam::hbRevolvedToolMeshCreator<double> revolvedCreator(*revolvedTool, drawingTolerance, 0, 8, {});
    EXPECT_FALSE(revolvedCreator.partMeshGenerated);  // never set: no mesh part was made
}

TEST(RevolvedToolMeshCreatorTests, KindsWithoutAVisitAreNotImplemented) {
    const cadcam::hbWireTool wire(1, 10, 1, true);
    // A wire is not revolved; the creator is reached here through its tool visitor.
    const Parts parts = RevolvedParts();
    const auto tool = EndMill(10, 20, 50, parts);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, drawingTolerance, 0, 1, {});
    // The cast picks the hbToolVisitor form of Accept, so the wire tool calls the creator's own
    // visit. ErrorOf returns the code and the text of the exception.
    const auto error = ErrorOf([&] { wire.Accept(static_cast<cadcam::hbToolVisitor&>(creator)); });
    EXPECT_EQ(error.first, 0);
    EXPECT_EQ(error.second, L"hbRevolvedToolMeshCreator: Not implemented!");
}

// A tolerance of 0 is accepted by the constructor, which runs outside ErrorOf; the failure comes
// from GetMesh with its text unchanged.
TEST(RevolvedToolMeshCreatorTests, ErrorsOfTheRevolutionPassThrough) {
    const Parts parts = RevolvedParts();
    const auto tool = EndMill(10, 20, 50, parts);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, 0, 0, 1, {});
    cadcam::hbToolMeshBase<double>::MeshPointer mesh;
    EXPECT_EQ(ErrorOf([&] { creator.GetMesh(mesh, false); }).second,
              L"Profile could not be revolved.(tolerance = 0)");
    // After a failed call the caller's pointer is still null, so no half-built mesh gets out.
    EXPECT_TRUE(mesh.IsNull());
}

// The holder box carries unit system 2 and the arbor box 1. Flags 8 select the holder, and joining
// it is refused with code 3512.
TEST(RevolvedToolMeshCreatorTests, MeshPartsInOtherUnitsCannotJoinTheTool) {
    const Parts parts{cadcam::hbHolderDefinition<double>(cadcam::hbMeshSolidDefinition<double>(BoxMesh(40, 60, 2))),
                      cadcam::hbArborDefinition<double>(cadcam::hbMeshSolidDefinition<double>(BoxMesh(20, 40, 1)))};
    const auto tool = EndMill(10, 20, 50, parts);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, drawingTolerance, 0, 8, {});
    cadcam::hbToolMeshBase<double>::MeshPointer mesh;
    EXPECT_EQ(ErrorOf([&] { creator.GetMesh(mesh, false); }).first, 3512);
}

} // namespace

namespace {

// An arbor mesh without triangles has no top to put the holder on.
TEST(RevolvedToolMeshCreatorTests, AnEmptyArborMeshCannotCarryTheHolder) {
    using namespace toolmeshtest;
    const Parts parts{cadcam::hbHolderDefinition<double>(cadcam::hbMeshSolidDefinition<double>(BoxMesh(40, 60))),
                      cadcam::hbArborDefinition<double>(cadcam::hbMeshSolidDefinition<double>(cadcam::hbTMesh<double>(1)))};
    // The tool and the creator can both be built on the empty arbor; the error appears when the
    // mesh is requested.
    const auto tool = EndMill(10, 20, 50, parts);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, drawingTolerance, 0, 8, {});
    cadcam::hbToolMeshBase<double>::MeshPointer mesh;
    // Flags 8 leave the arbor out of the result, yet its bounding box is still needed to find the
    // height for the holder.
    EXPECT_EQ(meshtest::ErrorOf([&] { creator.GetMesh(mesh, false); }).second, L"Uninitialized bounding box used");
    EXPECT_TRUE(mesh.IsNull());
}

} // namespace
