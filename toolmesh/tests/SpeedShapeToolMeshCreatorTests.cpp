// The speed-shape tool's mesh: 20 sections joined into a body open on top, its counts, caps,
// normals and shape; the refusals of numbers that give no body; sweeps of the corner radius,
// side angle and side radius; the chain zipper and the normal recomputation on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "foundation/hbcadcamException.h"
#include "mesh/tests/MeshTestHelpers.h"
#include "toolmesh/hbRecomputeTriangleNormals.h"
#include "toolmesh/hbSpeedShapeToolMeshCreator.h"
#include "toolmesh/tests/BranchTools.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using namespace cadcam;
using namespace toolmeshtest;
using meshtest::ErrorOf;
using Error = std::pair<int32_t, std::wstring>;

template <class T>
typename hbToolMeshBase<T>::MeshPointer MeshOf(const SpeedShapeNumbers& numbers) {
    hbSpeedShapeToolMeshCreator<T> creator(SpeedShape(numbers));
    typename hbToolMeshBase<T>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    return mesh;
}

// Arc steps per corner for the numbers, as the sections count them.
uint64_t CornerSteps(const SpeedShapeNumbers& n) {
    return static_cast<uint64_t>(std::floor((std::numbers::pi / 2 - n.P4 * std::numbers::pi / 180) * n.P2 / 0.005 + 0.5));
}

// The edges (by vertex index) that one triangle only uses, as (from, to) pairs.
template <class T>
std::vector<std::pair<uint32_t, uint32_t>> OpenEdges(const hbTMesh<T>& mesh) {
    std::map<std::pair<uint32_t, uint32_t>, int> uses;
    for (const auto& t : mesh.GetTriangles())
        for (int k = 0; k < 3; ++k)
            ++uses[{t.vertexIndices[k], t.vertexIndices[(k + 1) % 3]}];
    std::vector<std::pair<uint32_t, uint32_t>> open;
    for (const auto& [edge, count] : uses)
        if (!uses.contains({edge.second, edge.first}))
            open.push_back(edge);
    return open;
}

// The volume below the plane z = top of a body whose only opening lies in that plane:
// the sum over the triangles of (z of the centroid - top) times the z part of the area vector.
template <class T>
double VolumeBelow(const hbTMesh<T>& mesh, double top) {
    double volume = 0;
    for (std::size_t t = 0; t < mesh.GetTriangleCount(); ++t) {
        const auto p0 = mesh.GetTriangleVertex(t, 0), p1 = mesh.GetTriangleVertex(t, 1), p2 = mesh.GetTriangleVertex(t, 2);
        const double ax = double(p1.x) - p0.x, ay = double(p1.y) - p0.y;
        const double bx = double(p2.x) - p0.x, by = double(p2.y) - p0.y;
        const double areaZ = (ax * by - ay * bx) / 2;
        volume += ((double(p0.z) + p1.z + p2.z) / 3 - top) * areaZ;
    }
    return volume;
}

template <class T>
void ExpectBody(const SpeedShapeNumbers& numbers, const std::string& name) {
    const auto mesh = MeshOf<T>(numbers);
    const uint64_t n = CornerSteps(numbers);
    EXPECT_EQ(mesh->GetPoints().size(), 20 * (2 * n + 5)) << name;
    EXPECT_EQ(mesh->GetTriangleCount(), 2 * (2 * n + 3) + 19 * (4 * n + 6)) << name;
    EXPECT_EQ(mesh->GetUnitSystem(), 1) << name;
    meshtest::ExpectValidMesh(*mesh, name, 1, 1);
    // The one opening is the top: every open edge joins two top points (z = P3).
    const auto open = OpenEdges(*mesh);
    EXPECT_EQ(open.size(), 2u * 19 + 2 * 2) << name;  // TL and TR rows, and the caps' TL-TC-TR
    for (const auto& [from, to] : open) {
        EXPECT_EQ(mesh->GetPoint(from).z, T(numbers.P3)) << name;
        EXPECT_EQ(mesh->GetPoint(to).z, T(numbers.P3)) << name;
    }
    // Unit normals along the corners' right-hand normal; the first cap faces +x, the last -x.
    const T last = T(19 * -0.11);
    for (std::size_t t = 0; t < mesh->GetTriangleCount(); ++t) {
        const auto& normal = mesh->GetTriangles()[t].normal;
        const auto p0 = mesh->GetTriangleVertex(t, 0);
        const auto winding = Cross(mesh->GetTriangleVertex(t, 1) - p0, mesh->GetTriangleVertex(t, 2) - p0);
        ASSERT_NEAR(Length(normal), 1, 1e-5) << name << ", triangle " << t;
        ASSERT_GT(Dot(normal, winding), 0) << name << ", triangle " << t;
        const bool first = p0.x == 0 && mesh->GetTriangleVertex(t, 1).x == 0 && mesh->GetTriangleVertex(t, 2).x == 0;
        const bool back = p0.x == last && mesh->GetTriangleVertex(t, 1).x == last && mesh->GetTriangleVertex(t, 2).x == last;
        if (first) {
            ASSERT_NEAR(normal.x, 1, 1e-6) << name << ", first cap, triangle " << t;
        }
        if (back) {
            ASSERT_NEAR(normal.x, -1, 1e-6) << name << ", last cap, triangle " << t;
        }
    }
    EXPECT_GT(VolumeBelow(*mesh, numbers.P3), 0) << name;
}

TEST(SpeedShapeToolMeshCreatorTests, TwentySectionsMakeABodyOpenOnTop) {
    for (const auto& [name, numbers] : std::vector<std::pair<std::string, SpeedShapeNumbers>>{
             {"plain", {}},
             {"steep flanks", {4, 0.5, 3, 60, 6, 20}},
             {"leaning out", {4, 0.5, 3, -20, 0, 20}},
             {"large corners, no clearance", {6, 1, 4, 0, 0, 5}},
             {"short side radius", {4, 0.5, 3, 15, 10, 4}},
         }) {
        ExpectBody<double>(numbers, name);
        ExpectBody<float>(numbers, name + " (float)");
    }
}

// Without side angle and clearance and with a huge side radius every section is the same
// profile: a prism 2.09 long whose section is the tip width times the height less the
// corners (a square less a quarter disc each), within the arc chords.
TEST(SpeedShapeToolMeshCreatorTests, WithoutAnglesTheBodyIsAPrism) {
    const SpeedShapeNumbers numbers{4, 0.5, 3, 0, 0, 1e9};
    const auto mesh = MeshOf<double>(numbers);
    const std::size_t count = mesh->GetPoints().size() / 20;
    for (std::size_t k = 1; k < 20; ++k)
        for (std::size_t i = 0; i < count; ++i) {
            const auto& p = mesh->GetPoint(k * count + i);
            const auto& q = mesh->GetPoint(i);
            ASSERT_NEAR(p.x, -0.11 * double(k), 1e-12);
            ASSERT_NEAR(p.y, q.y, 1e-9);
            ASSERT_NEAR(p.z, q.z, 1e-12);
        }
    const double section = 4 * 3 - 2 * 0.25 * (1 - std::numbers::pi / 4);
    // The corners' chords (0.01 rad each on radius 0.5) cut off at most 2/3 of sagitta times arc
    // length each: 2 corners x 0.785 x 6.25e-6 x 2.09.
    EXPECT_LE(VolumeBelow(*mesh, 3), section * 2.09 + 1e-9);
    EXPECT_GE(VolumeBelow(*mesh, 3), section * 2.09 - 2 * 0.785 * 6.25e-6 * 2.09);
    // At x = 0 the bottom points lie at z = 0, y = +-(P0 / 2 - P2).
    EXPECT_EQ(mesh->GetPoint(3), hbTPoint3d<double>(0, -1.5, 0));
    EXPECT_EQ(mesh->GetPoint(4), hbTPoint3d<double>(0, 1.5, 0));
}

// The clearance lifts the bottom by tan P5 per unit of -x and moves the corners out along the
// flanks by tan P4 tan P5 per unit; the side relief narrows each section by s on each side.
TEST(SpeedShapeToolMeshCreatorTests, ClearanceAndSideReliefShapeTheSections) {
    const SpeedShapeNumbers numbers{};
    const auto mesh = MeshOf<double>(numbers);
    const std::size_t count = mesh->GetPoints().size() / 20;
    const double tan4 = std::tan(15 * std::numbers::pi / 180), tan5 = std::tan(6 * std::numbers::pi / 180);
    for (std::size_t k = 0; k < 20; ++k) {
        const double x = -0.11 * double(k);
        const double s = 20 - std::sqrt(400 - x * x);
        const std::string name = "section " + std::to_string(k);
        const auto& tc = mesh->GetPoint(k * count);
        const auto& tl = mesh->GetPoint(k * count + 1);
        const auto& tr = mesh->GetPoint(k * count + 2);
        const auto& bottomLeft = mesh->GetPoint(k * count + 3);
        const auto& bottomRight = mesh->GetPoint(k * count + 4);
        EXPECT_EQ(tc.z, 3) << name;
        EXPECT_EQ(tl.z, 3) << name;
        EXPECT_NEAR(tr.y, 2 + 3 * tan4 - s, 1e-9) << name;
        EXPECT_NEAR(tl.y, -tr.y, 1e-12) << name;
        EXPECT_NEAR(bottomLeft.z, -tan5 * x, 1e-9) << name;
        EXPECT_NEAR(bottomRight.y, 2 - 0.5 - s - tan4 * tan5 * x, 1e-9) << name;
        EXPECT_NEAR(bottomLeft.y, -bottomRight.y, 1e-12) << name;
    }
}

TEST(SpeedShapeToolMeshCreatorTests, SharpCornersAreBuiltAndReported) {
    for (const double radius : {0.0, 0.001}) {
        const std::string name = "corner radius " + std::to_string(radius);
        testing::internal::CaptureStdout();
        const auto mesh = MeshOf<float>({4, radius, 3, 0, 6, 20});
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "not enough vertsnot enough verts") << name;
        EXPECT_EQ(mesh->GetPoints().size(), 100u) << name;
        EXPECT_EQ(mesh->GetTriangleCount(), 2u * 3 + 19 * 6) << name;
        meshtest::ExpectValidMesh(*mesh, name, 1, 1);
    }
    testing::internal::CaptureStdout();
    MeshOf<double>({});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(SpeedShapeToolMeshCreatorTests, EveryRequestGivesTheSameMeshOfTheBody) {
    const auto tool = SpeedShape({});
    hbSpeedShapeToolMeshCreator<double> creator(tool);
    hbToolMeshBase<double>::MeshPointer first, second;
    creator.GetMesh(first, false);
    creator.GetMesh(second, true);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetPoints(), second->GetPoints());
    EXPECT_EQ(first->GetTriangles(), second->GetTriangles());
    // The creator keeps a copy of its own.
    EXPECT_NE(&creator.GetTool(), &tool);
    EXPECT_EQ(creator.GetTool().GetSideRadius(), tool.GetSideRadius());
}

TEST(SpeedShapeToolMeshCreatorTests, NumbersThatGiveNoBodyAreRefused) {
    const auto refusal = [](const SpeedShapeNumbers& numbers) { return ErrorOf([&] { MeshOf<double>(numbers); }); };
    const auto angles = [](const wchar_t* side, const wchar_t* clearance) {
        return Error{0, std::wstring(L"hbSpeedShapeToolMeshCreator: the side angle ") + side +
                            L" and the clearance angle " + clearance + L" must lie between -90 and 90 degrees."};
    };
    EXPECT_EQ(refusal({4, -0.1, 3, 15, 6, 20}),
              (Error{0, L"hbSpeedShapeToolMeshCreator: the corner radius -0.100000 must not be negative."}));
    EXPECT_EQ(refusal({4, 0.5, 3, 90, 6, 20}), angles(L"90.000000", L"6.000000"));
    EXPECT_EQ(refusal({4, 0.5, 3, -90, 6, 20}), angles(L"-90.000000", L"6.000000"));
    EXPECT_EQ(refusal({4, 0.5, 3, 15, 95, 20}), angles(L"15.000000", L"95.000000"));
    EXPECT_EQ(refusal({4, 0.5, 3, 15, 6, 2.08}),
              (Error{0, L"hbSpeedShapeToolMeshCreator: the side radius 2.080000 does not reach the section at x = "
                        L"-2.090000 (the body is 2.09 long)."}));
    EXPECT_EQ(refusal({4, 0.5, 3, 15, 6, 1}).second.substr(0, 50),
              L"hbSpeedShapeToolMeshCreator: the side radius 1.000");
    const Error notFinite{0, L"hbSpeedShapeToolMeshCreator: the tip width, corner radius, profile height, side angle, "
                             L"clearance angle, side radius, section position and step length must be finite numbers."};
    EXPECT_EQ(refusal({std::nan(""), 0.5, 3, 15, 6, 20}), notFinite);
    EXPECT_EQ(refusal({4, 0.5, HUGE_VAL, 15, 6, 20}), notFinite);
    // Sharp corners at the height of the top: the first cap's triangles have no area.
    testing::internal::CaptureStdout();
    EXPECT_EQ(refusal({4, 0, 0, 15, 0, 20}), (Error{2189, L"Can't normalize null vector."}));
    testing::internal::GetCapturedStdout();
    // A failed GetMesh hands nothing out.
    hbSpeedShapeToolMeshCreator<float> creator(SpeedShape({4, 0.5, 3, 15, 6, 2}));
    hbToolMeshBase<float>::MeshPointer out;
    EXPECT_NE(ErrorOf([&] { creator.GetMesh(out, false); }).first, -1);
    EXPECT_TRUE(out.IsNull());
}

// Over a grid of corner radii, side angles and side radii: a valid body open on top with finite
// points, or a clean error; never NaN.
TEST(SpeedShapeToolMeshCreatorTests, SweepsGiveAValidBodyOrACleanError) {
    for (const double radius : {-0.1, 0.0, 0.001, 0.05, 0.3})
        for (const double side : {-120.0, -89.0, -30.0, 0.0, 45.0, 89.0, 90.0})
            for (const double sideRadius : {-5.0, 1.0, 2.09, 2.1, 1e6}) {
                const SpeedShapeNumbers numbers{4, radius, 3, side, 6, sideRadius};
                const std::string name = "P2 " + std::to_string(radius) + ", P4 " + std::to_string(side) + ", P6 " +
                                         std::to_string(sideRadius);
                testing::internal::CaptureStdout();
                try {
                    const auto mesh = MeshOf<float>(numbers);
                    for (const auto& p : mesh->GetPoints())
                        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << name;
                    const auto report = meshtest::ValidateMesh(*mesh);
                    EXPECT_EQ(report.shells.size(), 1u) << name;
                    EXPECT_EQ(report.BoundaryLoops(), 1u) << name;
                    EXPECT_EQ(report.BadEdges(), 0u) << name;
                } catch (const misc::hbException& e) {
                    EXPECT_TRUE(e.GetCode() == 0 || e.GetCode() == 2189) << name << ": code " << e.GetCode();
                }
                testing::internal::GetCapturedStdout();
            }
}

// Two chains of left/right pairs joined by ZipArcChains: along each side the triangles make
// one strip between the chains, consistently wound, whatever the chains' lengths (the first
// chain not longer than the second, as StitchSections passes them).
TEST(SpeedShapeToolMeshCreatorTests, ZipArcChainsJoinsChainsOfAnyLengthsIntoStrips) {
    using Creator = hbSpeedShapeToolMeshCreator<double>;
    for (const auto& [pairsA, pairsB] : std::vector<std::pair<uint32_t, uint32_t>>{
             {1, 1}, {2, 2}, {5, 5}, {1, 3}, {2, 4}, {3, 5}, {2, 7}, {4, 5}, {6, 13}}) {
        const std::string name = std::to_string(pairsA) + " and " + std::to_string(pairsB) + " pairs";
        const uint32_t a0 = 10, b0 = 100;
        Creator::TriangleVector triangles;
        Creator::ZipArcChains(a0, a0 + 2 * pairsA - 1, b0, b0 + 2 * pairsB - 1, triangles);
        EXPECT_EQ(triangles.size(), 2u * (pairsA - 1 + pairsB - 1)) << name;
        for (const uint32_t side : {0u, 1u}) {
            std::map<std::pair<uint32_t, uint32_t>, int> uses;
            for (const auto& t : triangles) {
                const uint32_t* v = t.vertexIndices;
                const bool onSide = (v[0] % 2 == side) && (v[1] % 2 == side) && (v[2] % 2 == side);
                if (!onSide)
                    continue;
                for (int k = 0; k < 3; ++k)
                    ++uses[{v[k], v[(k + 1) % 3]}];
            }
            std::size_t open = 0;
            for (const auto& [edge, count] : uses) {
                EXPECT_EQ(count, 1) << name << ": edge used twice the same way";
                open += !uses.contains({edge.second, edge.first});
            }
            // The open edges are the two chains' own edges and the two end links.
            const std::size_t chainEdges = (pairsA - 1) + (pairsB - 1);
            EXPECT_EQ(open, chainEdges + (pairsA + pairsB > 2 ? 2 : 0)) << name << ", side " << side;
        }
    }
}

TEST(SpeedShapeToolMeshCreatorTests, RecomputeTriangleNormalsNormalisesOrRefusesAZeroNormal) {
    using Mesh = hbTMesh<float>;
    Mesh::PointVector points = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {4, 0, 0}};
    Mesh::TriangleVector triangles(2);
    triangles[0].vertexIndices[0] = 0;
    triangles[0].vertexIndices[1] = 1;
    triangles[0].vertexIndices[2] = 2;
    triangles[1].vertexIndices[0] = 0;
    triangles[1].vertexIndices[1] = 1;
    triangles[1].vertexIndices[2] = 2;
    misc::hbAutoPointer<Mesh> mesh(new Mesh(points, triangles, 1));
    RecomputeTriangleNormals(mesh);
    EXPECT_EQ(mesh->GetTriangles()[0].normal, hbTPoint3d<float>(0, 0, 1));
    EXPECT_EQ(mesh->GetTriangles()[1].normal, hbTPoint3d<float>(0, 0, 1));
    // The second triangle's corners lie on one line: the first keeps its new normal.
    mesh->GetTriangles()[0].normal = {};
    mesh->GetTriangles()[1].vertexIndices[2] = 3;
    EXPECT_EQ(ErrorOf([&] { RecomputeTriangleNormals(mesh); }), (Error{2189, L"Can't normalize null vector."}));
    EXPECT_EQ(mesh->GetTriangles()[0].normal, hbTPoint3d<float>(0, 0, 1));
    EXPECT_EQ(ErrorOf([] { RecomputeTriangleNormals(misc::hbAutoPointer<hbTMesh<double>>()); }), meshtest::nullPointer);
}

} // namespace
