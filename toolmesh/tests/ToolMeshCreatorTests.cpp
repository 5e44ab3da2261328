/*
 * Checks the dispatcher that turns a visited tool into a mesh. A tool's Accept passes the tool to
 * the dispatcher, which sets up a creator for it, and GetMesh then asks that creator for the mesh,
 * so a visit has to come first. The tests compare dispatched meshes with one from a directly built
 * creator, or with meshes taken earlier from the same dispatcher, and check wires and lasers
 * against computed volumes and boxes. They also cover what remains after a visit that throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/tests/MeshTestHelpers.h"
#include "tools/base/hbWireTool.h"
#include "toolmesh/hbRevolvedToolMeshCreator.h"
#include "toolmesh/hbToolMeshCreator.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using namespace toolmeshtest;
using meshtest::ErrorOf;

// Points are compared exactly and in order, without a tolerance, and normals are not compared. A
// failed ASSERT leaves only this helper, so the calling test goes on.
template <class T>
void ExpectEqualMeshes(const cadcam::hbTMesh<T>& a, const cadcam::hbTMesh<T>& b, const std::string& name) {
    ASSERT_EQ(a.GetPoints(), b.GetPoints()) << name;
    // The counts must agree before the loop, which indexes both triangle lists by a's count.
    ASSERT_EQ(a.GetTriangleCount(), b.GetTriangleCount()) << name;
    for (std::size_t t = 0; t < a.GetTriangleCount(); ++t)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(a.GetTriangles()[t].vertexIndices[k], b.GetTriangles()[t].vertexIndices[k]) << name;
}

template <class T>
typename cadcam::hbToolMeshCreator<T>::MeshPointer MeshOf(cadcam::hbToolMeshCreator<T>& dispatcher) {
    typename cadcam::hbToolMeshCreator<T>::MeshPointer mesh;
    dispatcher.GetMesh(mesh, false);
    return mesh;
}

TEST(ToolMeshCreatorTests, GetMeshBeforeAVisitRaises) {
    cadcam::hbToolMeshCreator<float> dispatcher(float(drawingTolerance), 0.0f, 1, 0.0f);
    cadcam::hbToolMeshCreator<float>::MeshPointer mesh;
    const auto [code, message] = ErrorOf([&] { dispatcher.GetMesh(mesh, false); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(message, L"Accessing HB_NULL pointer");
}

TEST(ToolMeshCreatorTests, KeepsTheValuesItIsGiven) {
    // Four different values, so that two arguments stored in each other's place would show.
    const cadcam::hbToolMeshCreator<double> dispatcher(0.01, 0.002, 6, 3.5);
    EXPECT_EQ(dispatcher.GetTolerance(), 0.01);
    EXPECT_EQ(dispatcher.GetProfileTolerance(), 0.002);
    EXPECT_EQ(dispatcher.GetPartFlags(), 6);
    EXPECT_EQ(dispatcher.GetExtraLength(), 3.5);
}

// The last visited tool is meshed: a wire, then an end mill, gives the end mill.
TEST(ToolMeshCreatorTests, EachVisitReplacesTheCreator) {
    const Parts parts = MeshParts();
    const auto endMill = EndMill(10, 20, 50, parts);
    const cadcam::hbWireTool wire(2, 30, 1, true);
    for (const int flags : {1, 2, 4, 8}) {
        cadcam::hbToolMeshCreator<float> dispatcher(float(drawingTolerance), 0.0f, flags, 0.0f);
        wire.Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher));
        endMill->Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher));
        // The reference gets the same tolerances and flags as the dispatcher, which is why the
        // meshes can be required to match exactly.
        cadcam::hbRevolvedToolMeshCreator<float> direct(*endMill, float(drawingTolerance), 0.0f, flags, {});
        cadcam::hbToolMeshBase<float>::MeshPointer expected;
        direct.GetMesh(expected, false);
        const auto mesh = MeshOf(dispatcher);
        ExpectEqualMeshes(*mesh, *expected, "flags " + std::to_string(flags));
        // Every call starts afresh.
        ExpectEqualMeshes(*MeshOf(dispatcher), *mesh, "second call, flags " + std::to_string(flags));
    }
}

// A failed visit leaves the creator made before, and the tool it refers to, in place.
TEST(ToolMeshCreatorTests, AFailedVisitKeepsTheOldCreator) {
    cadcam::hbToolMeshCreator<double> dispatcher(drawingTolerance, 0, 1, 0);
    const cadcam::hbWireTool laser(2, 30, 1, false);
    laser.Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher));
    const auto before = MeshOf(dispatcher);

    // The cast changes the static type, so overload resolution picks the Visit for the base class,
    // which raises, although the object is a wire tool.
    const auto abstract = ErrorOf([&] { dispatcher.Visit(static_cast<const cadcam::hbTool&>(laser)); });
    EXPECT_EQ(abstract.first, 0);
    EXPECT_EQ(abstract.second, L"Abstract class passed in ToolMeshCreator");
    ExpectEqualMeshes(*MeshOf(dispatcher), *before, "after an abstract tool");

    const cadcam::hbWireTool zeroWire(0, 30, 1, true);
    // The tool itself is built outside the lambda, so the error caught here comes from the visit.
    const auto zero = ErrorOf([&] { zeroWire.Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher)); });
    EXPECT_EQ(zero.first, 2158);
    ExpectEqualMeshes(*MeshOf(dispatcher), *before, "after a wire of diameter 0");

    // A profile tolerance that the laser's radius cannot take fails in the creator's
    // constructor; the end mill visited before stays.
    const Parts parts = RevolvedParts();
    const auto endMill = EndMill(10, 20, 50, parts);
    // The profile tolerance of 2 exceeds the laser's radius of 1 (diameter 2), while the end mill
    // visited first can still be meshed with it.
    cadcam::hbToolMeshCreator<double> pulledIn(drawingTolerance, 2, 1, 0);
    endMill->Accept(static_cast<cadcam::hbToolBranchVisitor&>(pulledIn));
    const auto endMillMesh = MeshOf(pulledIn);
    // Whatever code is raised is accepted, as long as it is not -1; the comparison below is what
    // shows that the end mill's creator survived.
    EXPECT_NE(ErrorOf([&] { laser.Accept(static_cast<cadcam::hbToolBranchVisitor&>(pulledIn)); }).first, -1);
    ExpectEqualMeshes(*MeshOf(pulledIn), *endMillMesh, "after a laser thinner than the profile tolerance");
}

// A wire is meshed as a flat-ended cylinder, a laser with a ball end, of the wire's diameter
// and length; their default arbor and holder are empty.
TEST(ToolMeshCreatorTests, WireAndLaserToolsBecomeMills) {
    struct Case {
        std::string name;
        bool isWire;
        int flags;
        // Zero marks a case whose mesh must have no triangles.
        double volume;
    };
    const std::vector<Case> cases = {
        {"wire, cutting part", true, 1, Cylinder(1, 30)},
        {"laser, cutting part", false, 1, BallEnded(1, 30)},
        {"wire, cutting and non-cutting part", true, 3, Cylinder(1, 30)},
        {"laser, cutting and non-cutting part", false, 3, BallEnded(1, 30)},
        {"wire, non-cutting part", true, 2, 0},
        {"laser, arbor", false, 4, 0},
        {"wire, holder", true, 8, 0},
    };
    for (const Case& c : cases) {
        const cadcam::hbWireTool tool(2, 30, 1, c.isWire);
        for (const double tolerance : {drawingTolerance, 0.05}) {
            cadcam::hbToolMeshCreator<float> floatDispatcher(float(tolerance), 0.0f, c.flags, 0.0f);
            cadcam::hbToolMeshCreator<double> doubleDispatcher(tolerance, 0, c.flags, 0);
            tool.Accept(static_cast<cadcam::hbToolBranchVisitor&>(floatDispatcher));
            tool.Accept(static_cast<cadcam::hbToolBranchVisitor&>(doubleDispatcher));
            const auto f = MeshOf(floatDispatcher);
            const auto d = MeshOf(doubleDispatcher);
            EXPECT_EQ(f->GetTriangleCount(), d->GetTriangleCount()) << c.name;
            // An empty mesh has no shell to measure, so the checks below are skipped. The float
            // mesh is covered too, since its triangle count was compared with the double one's
            // above.
            if (c.volume == 0) {
                EXPECT_EQ(d->GetTriangleCount(), 0u) << c.name;
                continue;
            }
            for (const auto& report : {meshtest::ExpectClosedOutwardMesh(*f, c.name + " (float)"),
                                       meshtest::ExpectClosedOutwardMesh(*d, c.name + " (double)")}) {
                // Moving a surface by the tolerance changes the volume by about tolerance times
                // area, and the factor 2 leaves room. For the wire of radius 1 and length 30 the
                // area is about 195, so a tolerance of 0.05 allows about 19.5 on a volume of about
                // 94.2.
                EXPECT_NEAR(report.Volume(), c.volume, 2 * tolerance * report.shells.at(0).area) << c.name;
            }
            ExpectBox(*d, {1, 0, 30}, tolerance + 1e-9, c.name);
            // Near 30 neighbouring floats lie about 2e-6 apart, so the slack of 1e-9 used for
            // double would be finer than float can resolve.
            ExpectBox(*f, {1, 0, 30}, tolerance + 1e-5, c.name);
        }
    }
}

TEST(ToolMeshCreatorTests, ReverseAndExtraLengthReachTheCreatorAsTheyAre) {
    const Parts parts = RevolvedParts();
    const auto tool = BullMill(10, 2, 20, 50, parts);
    cadcam::hbToolMeshCreator<double> dispatcher(drawingTolerance, 0, 1, 0);
    cadcam::hbToolMeshCreator<double> longer(drawingTolerance, 0, 1, 7.5);
    tool->Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher));
    tool->Accept(static_cast<cadcam::hbToolBranchVisitor&>(longer));
    const auto mesh = MeshOf(dispatcher);
    // With flags 1 the extra length must leave the mesh unchanged, down to the order of its
    // points.
    ExpectEqualMeshes(*MeshOf(longer), *mesh, "extra length 7.5");
    cadcam::hbToolMeshCreator<double>::MeshPointer reversed;
    dispatcher.GetMesh(reversed, true);
    const double volume = meshtest::ValidateMesh(*mesh).Volume();
    // Reversing flips the winding, which negates the signed volume. The slack scales with the
    // unreversed volume, so a negative one there would fail the check as well.
    EXPECT_NEAR(meshtest::ValidateMesh(*reversed).Volume(), -volume, 1e-9 * volume);
}

} // namespace
