// Every revolved kind through the revolved tool mesh creator: each part mesh closed and
// outward, of the volume of the ring its profile makes and of the solid the approximation's
// contour sweeps; taps mesh like countersinks; a generic extruded tool is refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "approximation/hbRevolvedToolApproximationCreator.h"
#include "approximation/hbtoolapproximationException.h"
#include "approximation/tests/HoleTools.h"
#include "approximation/tests/MillTools.h"
#include "approximation/tests/ProfileVolume.h"
#include "mesh/tests/MeshTestHelpers.h"
#include "toolmesh/hbRevolvedToolMeshCreator.h"
#include "toolmesh/hbToolMeshCreator.h"
#include "toolmesh/tests/ToolMeshTestTools.h"
#include "tools/base/hbWireTool.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/tests/TestTools.h"

namespace {

namespace at = approximationtest;
using meshtest::ErrorOf;
using toolmeshtest::drawingTolerance;
using toolmeshtest::RingVolume;
using ToolPointer = std::shared_ptr<const cadcam::hbRevolvedTool>;
using PartPointer = cadcam::hbToolShaft::PartPointer;

PartPointer Cutting(std::initializer_list<cadcam::hbTPoint2d<double>> points) {
    return PartPointer(new cadcam::hbCuttingPartDefinition<double>(tooltest::RevolvedSolid(points)));
}
PartPointer NonCutting(std::initializer_list<cadcam::hbTPoint2d<double>> points) {
    return PartPointer(new cadcam::hbNonCuttingPartDefinition<double>(tooltest::RevolvedSolid(points)));
}

// A generic revolved tool: a cutter of radius 5 and height 20 under a neck of radius 4 and
// height 30, both open profiles; the shaft's lowest point is lowest.
ToolPointer GenericRevolved(double lowest = 0) {
    const cadcam::hbToolShaft::Shaft shaft{Cutting({{0, lowest}, {5, lowest}, {5, lowest + 20}}),
                                           NonCutting({{4, 0}, {4, 30}})};
    return std::make_shared<const cadcam::hbGenericRevolvedTool>(at::Holder(), at::Arbor(), shaft, 1);
}

// One tool of every revolved kind, in the tool visitor's order; all stand on the arbor of
// diameter 20 and height 40 and the holder of diameter 40 and height 60 of the approximation
// tests.
struct KindCase {
    std::string name;
    ToolPointer tool;
};

std::vector<KindCase> KindCases() {
    return {
        {"generic revolved", GenericRevolved()},
        {"convex tip", at::ConvexTipMill(10, 1, 8, 0, 20, 40)},
        {"advanced barrel", at::BarrelAdvancedMill(20, 25, 1, 10, 0, -15, 15, 40)},
        {"barrel", at::BarrelMill(10, 5, 10, 25, 1, 15, 15, 40)},
        {"right-hand tap", at::TapRH(10, 1, 90, 20, 50)},
        {"left-hand tap", at::TapLH(10, 1, 90, 20, 50)},
        {"taper", at::TaperMill(4, 0, 10, 20, 40)},
        {"spot drill", at::SpotDrill(10, 90, 20, 50)},
        {"spherical", at::SpherMill(10, 20, 50)},
        {"slot", at::SlotMill(10, 1, 5, 50)},
        {"reamer", at::Reamer(10, 0.1, 20, 50)},
        {"radius", at::RadMill(6, 1, 20, 40)},
        {"lollipop", at::LolMill(10, 6, 10, 30)},
        {"face", at::FaceMill(8, 1, 45, 10, 10, 30)},
        {"end", at::EndMill(10, 20, 50)},
        {"drill", at::Drill(10, 118, 20, 50)},
        {"dovetail", at::DoveMill(10, 0, 10, 8, 30)},
        {"centre drill", at::CtrDrill(10, 118, 60, 4, 5, 20, 50)},
        {"countersink", at::CSink(10, 1, 90, 20, 50)},
        {"counterbore", at::CntrBore(10, 20, 50)},
        {"chamfer", at::ChamferMill(2, 0, 45, 10, 20, 50)},
        {"bull", at::BullMill(10, 2, 20, 50)},
        {"boring bar", at::BoreBar(20, 2, 10, 30, 50)},
    };
}

// The approximation the creators make of the tool (also for the generic revolved tool).
cadcam::hbRevolvedToolApproximationCreator<double>::ApproximationPointer ApproximationOf(
    const cadcam::hbRevolvedTool& tool, double tolerance) {
    cadcam::hbRevolvedToolApproximationCreator<double> creator(tolerance, 0);
    tool.Accept(static_cast<cadcam::hbToolVisitor&>(creator));
    return creator.GetApproximation();
}

template <class T>
void CheckKindPart(const KindCase& c, cadcam::hbToolMeshPartFlags flags) {
    const std::string name = c.name + ", flags " + std::to_string(flags) +
                             (std::is_same_v<T, float> ? " (float)" : " (double)");
    const double tolerance = drawingTolerance;
    cadcam::hbRevolvedToolMeshCreator<T> creator(*c.tool, static_cast<T>(tolerance), T(0), flags, {});
    typename cadcam::hbRevolvedToolMeshCreator<T>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    const auto approximation = ApproximationOf(*c.tool, tolerance);
    const cadcam::hb2dContour<double> contour = approximation->BuildContour(cadcam::ToPartSelection(flags), false);
    // A part the kind does not build (the slot mill's neck) gives no mesh.
    if (contour.GetMemberCount() == 0) {
        EXPECT_EQ(mesh->GetTriangleCount(), 0u) << name;
        return;
    }
    const auto report = meshtest::ExpectClosedOutwardMesh(*mesh, name);
    const double volume = report.Volume();
    // The exact volume of the polygonal ring of the creator's profile.
    const double ring = RingVolume(creator.GetProfile(), tolerance);
    EXPECT_NEAR(volume, ring, ring * (std::is_same_v<T, float> ? 1e-5 : 1e-9)) << name;
    // The solid the approximation's contour of the part sweeps, arcs exact, within twice the
    // chord tolerance over the surface.
    const double solid = at::RevolvedVolume(contour);
    double area = 0;
    for (const auto& shell : report.shells)
        area += shell.area;
    EXPECT_NEAR(volume, solid, 2 * tolerance * area) << name;
    EXPECT_GT(volume, 0) << name;
}

TEST(RevolvedToolKindMeshTests, EveryKindAndPartIsClosedOutwardAndOfItsRevolvedVolume) {
    for (const KindCase& c : KindCases())
        for (const cadcam::hbToolMeshPartFlags flags : {1, 2, 4, 8}) {
            CheckKindPart<float>(c, flags);
            CheckKindPart<double>(c, flags);
        }
}

// Taps are drawn without their thread: both hands mesh exactly like the countersink.
TEST(RevolvedToolKindMeshTests, TapsOfBothHandsMeshLikeTheCountersink) {
    const auto mesh = [](const cadcam::hbRevolvedTool& tool) {
        cadcam::hbRevolvedToolMeshCreator<double> creator(tool, drawingTolerance, 0, 3, {});
        cadcam::hbToolMeshBase<double>::MeshPointer out;
        creator.GetMesh(out, false);
        return out;
    };
    const auto sink = mesh(*at::CSink(10, 1, 90, 20, 50));
    for (const auto& tap : {mesh(*at::TapRH(10, 1, 90, 20, 50)), mesh(*at::TapLH(10, 1, 90, 20, 50))}) {
        EXPECT_EQ(tap->GetPoints(), sink->GetPoints());
        ASSERT_EQ(tap->GetTriangleCount(), sink->GetTriangleCount());
        for (std::size_t t = 0; t < tap->GetTriangleCount(); ++t)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(tap->GetTriangles()[t].vertexIndices[k], sink->GetTriangles()[t].vertexIndices[k]);
    }
}

// A generic revolved tool's arbor stands on the tool length plus the shaft's lowest point.
TEST(RevolvedToolKindMeshTests, TheGenericRevolvedArborStandsOnTheShaftsLowestPoint) {
    const ToolPointer tool = GenericRevolved(-2);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, drawingTolerance, 0, 4, {});
    EXPECT_EQ(creator.GetArborBaseHeight(), tool->GetToolLength() - 2);
    cadcam::hbToolMeshBase<double>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    EXPECT_NEAR(mesh->GetBoundingBox().min.z, tool->GetToolLength() - 2, 1e-12);
    EXPECT_NEAR(mesh->GetBoundingBox().max.z, tool->GetToolLength() - 2 + 40, 1e-12);
}

// The flat countersink (A = 180, tip radius above 0) keeps its zero-sweep tip arc through the
// polygonization and still meshes closed, a flat-bottomed cylinder.
TEST(RevolvedToolKindMeshTests, TheFlatCountersinkMeshesAsACylinder) {
    const auto tool = at::CSink(10, 1, 180, 20, 50);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*tool, drawingTolerance, 0, 1, {});
    cadcam::hbToolMeshBase<double>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    const double volume = meshtest::ExpectClosedOutwardMesh(*mesh, "flat countersink").Volume();
    EXPECT_NEAR(volume, RingVolume(creator.GetProfile(), drawingTolerance), 1e-9 * volume);
    double area = 0;
    for (const auto& shell : meshtest::ValidateMesh(*mesh).shells)
        area += shell.area;
    EXPECT_NEAR(volume, toolmeshtest::Cylinder(5, 20), 2 * drawingTolerance * area);
}

// A laser is drawn with the ball end its profile has: the dispatcher's mesh of the beam and the
// profile of its approximation sweep the same volume.
TEST(RevolvedToolKindMeshTests, ALasersProfileAndMeshAgreeInVolume) {
    const cadcam::hbWireTool laser(2.0f, 10.0f, 1, false);
    cadcam::hbToolMeshCreator<double> dispatcher(drawingTolerance, 0, 1, 0);
    laser.Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher));
    cadcam::hbToolMeshCreator<double>::MeshPointer mesh;
    dispatcher.GetMesh(mesh, false);
    const auto report = meshtest::ExpectClosedOutwardMesh(*mesh, "laser");
    double area = 0;
    for (const auto& shell : report.shells)
        area += shell.area;
    cadcam::hbRevolvedToolApproximationCreator<double> creator(drawingTolerance, 0);
    laser.Accept(static_cast<cadcam::hbToolVisitor&>(creator));
    const double solid = at::RevolvedVolume(creator.GetApproximation()->BuildContour({.cuttingPart = true}, false));
    EXPECT_NEAR(solid, toolmeshtest::BallEnded(1, 10), 1e-9 * solid);
    EXPECT_NEAR(report.Volume(), solid, 2 * drawingTolerance * area);
}

// A generic extruded tool has no revolved profile: 2176 with its message, and the creator keeps
// the profile of the tool it was made for.
TEST(RevolvedToolKindMeshTests, AGenericExtrudedToolIsRefusedWith2176) {
    const auto endMill = at::EndMill(10, 20, 50);
    cadcam::hbRevolvedToolMeshCreator<double> creator(*endMill, drawingTolerance, 0, 1, {});
    const auto before = creator.GetProfile()->GetPoints();
    const cadcam::hbGenericExtrudedTool extruded(
        cadcam::hbCuttingPartDefinition<double>(tooltest::RevolvedSolid({{5, 0}, {5, 20}})), at::Holder(), 1);
    bool caught = false;
    try {
        extruded.Accept(static_cast<cadcam::hbToolVisitor&>(creator));
    } catch (const hbtoolapproximationException& e) {
        caught = true;
        EXPECT_EQ(e.GetCode(), 2176);
        EXPECT_EQ(e.GetMessage().GetText(), L"Couldn't handle hbGenericExtrudedTool object");
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(creator.GetProfile()->GetPoints(), before);
}

// The approximation's errors leave the constructor as they were raised: a profile tolerance
// above the centre drill's pilot radius makes its profile cross the axis.
TEST(RevolvedToolKindMeshTests, ErrorsOfTheApproximationsPassThrough) {
    const auto tool = at::CtrDrill(10, 118, 60, 4, 5, 20, 50);
    const auto error = ErrorOf([&] { cadcam::hbRevolvedToolMeshCreator<double>(*tool, drawingTolerance, 2.5, 1, {}); });
    EXPECT_EQ(error.first, 0);
    EXPECT_NE(error.second.find(L"cadcam::hbCtrDrillApproximation<double>: the tool's parameters give a profile "
                                L"that crosses the tool axis"),
              std::wstring::npos)
        << std::string(error.second.begin(), error.second.end());
}

} // namespace
