// The optic-diamond tool mesh: the clearance surface, the body planes and nose angles, the
// body's parts, holder and arbor, and the numbers refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "mesh/tests/MeshTestHelpers.h"
#include "mesh/tests/support/hbMeshValidation.h"
#include "tools/revolved/hbEndMill.h"
#include "toolmesh/diamond/hbClearanceFrame.h"
#include "toolmesh/diamond/hbOpticDiamondBody.h"
#include "toolmesh/diamond/hbOpticDiamondToolMeshCreator.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using namespace cadcam;
using meshtest::ErrorOf;

constexpr double degree = std::numbers::pi / 180;

// The numbers of an optic-diamond tool (angles in degrees).
struct DiamondNumbers {
    double R = 0.5;    // nose radius
    double theta = 60; // edge half angle
    int32_t type = 1;  // clearance type: 0 conical, else cylindrical
    double gamma = 7;  // clearance angle
    double beta = 5;   // rake angle
    int32_t side = 0;  // edge side: 0 both, 1 first, 2 mirrored
    double L = 20;     // tool length
    double W = 3;      // shank width
    double H = 2;      // shank thickness
};

hbOpticDiamondTool Diamond(const DiamondNumbers& n, const toolmeshtest::Parts& parts = toolmeshtest::MeshParts(),
                           measures::hbUnitSystem units = 1) {
    return hbOpticDiamondTool(parts.holder, parts.arbor, n.R, n.theta, n.type, n.gamma, n.beta, n.side, n.L, n.W, n.H,
                              units);
}

hbOpticDiamondBodyValues<double> BodyValues(const DiamondNumbers& n, double u, double tolerance) {
    return {tolerance, u, n.R, n.theta * degree, n.L, n.W, n.H, n.type == 0, n.gamma * degree, n.beta * degree,
            n.side != 0};
}

template <class T>
typename hbToolMeshBase<T>::MeshPointer MeshOf(const hbOpticDiamondTool& tool, int flags, double u = 0,
                                               double tolerance = toolmeshtest::drawingTolerance) {
    hbOpticDiamondToolMeshCreator<T> creator(tool, T(tolerance), T(u), flags, T(0));
    typename hbToolMeshBase<T>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    return mesh;
}

std::string NameOf(const DiamondNumbers& n, double u) {
    static const char* sides[] = {"both sides", "first side", "mirrored side"};
    return std::string(sides[n.side]) + (n.type == 0 ? ", conical" : ", cylindrical") + ", u " + std::to_string(u);
}

// The end points of the edges that only one triangle uses, after welding points within 1e-9
// of the largest extent (as the validator does).
template <class T>
std::vector<hbTPoint3d<double>> OpenEdgePoints(const hbTMesh<T>& mesh) {
    const auto& points = mesh.GetPoints();
    const auto& box = mesh.GetBoundingBox();
    const double reach = 1e-9 * std::max({box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z});
    std::vector<std::size_t> representative(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        representative[i] = i;
        for (std::size_t j = 0; j < i; ++j)
            if (std::abs(points[i].x - points[j].x) <= reach && std::abs(points[i].y - points[j].y) <= reach &&
                std::abs(points[i].z - points[j].z) <= reach) {
                representative[i] = representative[j];
                break;
            }
    }
    std::map<std::pair<std::size_t, std::size_t>, int> edges;
    for (const auto& t : mesh.GetTriangles())
        for (int k = 0; k < 3; ++k)
            ++edges[{representative[t.vertexIndices[k]], representative[t.vertexIndices[(k + 1) % 3]]}];
    std::vector<hbTPoint3d<double>> open;
    for (const auto& [edge, count] : edges)
        if (!edges.contains({edge.second, edge.first}))
            for (const std::size_t v : {edge.first, edge.second})
                open.push_back(hbTPoint3d<double>(points[v]));
    return open;
}

// Three edge sides x conical and cylindrical flanks x profile tolerance 0 and 0.01.
std::vector<std::pair<DiamondNumbers, double>> BodyCases() {
    std::vector<std::pair<DiamondNumbers, double>> cases;
    for (const int32_t side : {0, 1, 2})
        for (const int32_t type : {0, 1})
            for (const double u : {0.0, 0.01}) {
                DiamondNumbers n;
                n.side = side;
                n.type = type;
                cases.push_back({n, u});
            }
    return cases;
}

// --- The clearance surface -------------------------------------------------------------------

template <class T>
class ClearanceSurfaceTests : public ::testing::Test {};
using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ClearanceSurfaceTests, Coordinates);

// The quadric vanishes on the points Evaluate gives (both moved by the same u), the surface
// passes through the tip, the generator is perpendicular to the normal, and A x V = (0, 1, 0).
TYPED_TEST(ClearanceSurfaceTests, EvaluateAndQuadricDescribeOneSurface) {
    using T = TypeParam;
    using P = hbTPoint3d<T>;
    const double within = std::is_same_v<T, float> ? 2e-5 : 1e-12;
    for (const bool conical : {true, false})
        for (const double u : {0.0, 0.01})
            for (const double beta : {0.0, 5.0, -8.0}) {
                const std::string name = std::string(conical ? "conical" : "cylindrical") + ", u " +
                                         std::to_string(u) + ", beta " + std::to_string(beta);
                const T gamma = T(7 * degree);
                hbClearanceFrame<T> frame;
                P centre;
                BuildClearanceFrame(T(0.5), conical, gamma, T(beta * degree), frame, centre);
                EXPECT_EQ(frame.centre, centre) << name;
                const P across = Cross(frame.axis, frame.reference);
                EXPECT_NEAR(across.x, 0, within) << name;
                EXPECT_NEAR(across.y, 1, within) << name;
                EXPECT_NEAR(across.z, 0, within) << name;
                hbMatrix4x4<T> q;
                BuildClearanceQuadric(q, frame, gamma, conical, T(u));
                const auto form = [&](const P& p) {
                    const T v[4] = {p.x, p.y, p.z, 1};
                    double sum = 0;
                    for (int i = 0; i < 4; ++i)
                        for (int j = 0; j < 4; ++j)
                            sum += double(v[i]) * q[i][j] * v[j];
                    return sum;
                };
                if (u == 0) {
                    EXPECT_NEAR(form(P(0, 0, 0)), 0, within) << name << ": the tip";
                }
                for (const double phi : {-60.0, -10.0, 0.0, 25.0, 90.0}) {
                    P x, g, m;
                    frame.Evaluate(T(phi * degree), x, g, m, T(u));
                    EXPECT_NEAR(form(x), 0, within) << name << ", phi " << phi;
                    EXPECT_NEAR(Dot(g, m), 0, within) << name << ", phi " << phi;
                    // The normal points away from the axis (out of the material).
                    EXPECT_GT(Dot(m, x - frame.centre), 0) << name << ", phi " << phi;
                }
            }
}

// The line meets the surface at its lower root; a line along a generator of a cylinder (a = 0)
// or one that misses gives no point and leaves the output.
TYPED_TEST(ClearanceSurfaceTests, LineAndQuadric) {
    using T = TypeParam;
    using P = hbTPoint3d<T>;
    // A conical flank of clearance angle 0: the cylinder y^2 + (z - 0.5)^2 = 0.25 along x.
    hbClearanceFrame<T> frame;
    P centre;
    BuildClearanceFrame(T(0.5), true, T(0), T(0), frame, centre);
    hbMatrix4x4<T> q;
    BuildClearanceQuadric(q, frame, T(0), true, T(0));
    P point(9, 9, 9);
    ASSERT_TRUE(IntersectLineQuadric(q, P(0, 0, 1), P(-1, 0, -5), point));
    EXPECT_NEAR(point.x, -1, 1e-6);
    EXPECT_NEAR(point.y, 0, 1e-6);
    EXPECT_NEAR(point.z, 0, 1e-6);
    ASSERT_TRUE(IntersectLineQuadric(q, P(0, 0, -1), P(-1, 0, 5), point));
    EXPECT_NEAR(point.z, 1, 1e-6);
    point = P(9, 9, 9);
    EXPECT_FALSE(IntersectLineQuadric(q, P(1, 0, 0), P(0, 0, 0.2f), point)) << "along a generator";
    EXPECT_FALSE(IntersectLineQuadric(q, P(0, 0, 1), P(0, 2, 0), point)) << "beside the cylinder";
    EXPECT_EQ(point, P(9, 9, 9));
}

// --- Body planes and nose angles ------------------------------------------------------------

TEST(OpticDiamondBody, NoseAngleCount) {
    struct Case {
        std::string name;
        DiamondNumbers numbers;
        double tolerance;
        std::size_t angles;
    };
    DiamondNumbers large;
    large.R = 50;
    large.W = 120;
    DiamondNumbers narrow;
    narrow.theta = 1;
    const std::vector<Case> cases = {
        // 2 acos(0.98) is about 23 degrees: the step is 3 degrees, 40 steps made odd.
        {"R 0.5, theta 60, tolerance 0.01", {}, 0.01, 41},
        {"a tolerance above the radius", {}, 2, 41},
        {"tolerance 0: the 3 degree step", {}, 0, 41},
        {"a negative tolerance", {}, -1, 41},
        // 2 acos(1 - 0.0047589 / 50) is 1.58 degrees: 76 steps, made odd.
        {"R 50 at the drawing tolerance", large, 0.0047589, 77},
        // The step is never below 1 degree.
        {"R 50 at a tolerance of 1e-9", large, 1e-9, 121},
        {"theta 1: at least three angles", narrow, 0.01, 3},
    };
    for (const Case& c : cases) {
        const hbDiamondBodyPlanes<double> body = BuildDiamondBodyPlanes(BodyValues(c.numbers, 0, c.tolerance));
        ASSERT_EQ(body.noseAngles.size(), c.angles) << c.name;
        EXPECT_DOUBLE_EQ(body.noseAngles.front(), -c.numbers.theta * degree) << c.name;
        EXPECT_DOUBLE_EQ(body.noseAngles.back(), c.numbers.theta * degree) << c.name;
        EXPECT_NEAR(body.noseAngles[c.angles / 2], 0, 1e-15) << c.name;
        EXPECT_TRUE(std::is_sorted(body.noseAngles.begin(), body.noseAngles.end())) << c.name;
        // Seven planes of the shank (both sides) and one tangent plane per angle.
        EXPECT_EQ(body.cutting.size(), 7 + c.angles) << c.name;
        EXPECT_EQ(body.nonCutting.size(), 8 + c.angles) << c.name;
    }
}

// With a side face the edge and back angles join the evenly spaced ones when they lie inside.
TEST(OpticDiamondBody, SideFaceAddsItsAngles) {
    DiamondNumbers n;
    n.side = 1;
    const hbDiamondBodyPlanes<double> body = BuildDiamondBodyPlanes(BodyValues(n, 0, 0.01));
    EXPECT_TRUE(std::is_sorted(body.noseAngles.begin(), body.noseAngles.end()));
    EXPECT_GE(body.noseAngles.size(), 42u);
    EXPECT_LE(body.noseAngles.size(), 43u);
    EXPECT_EQ(body.cutting.size(), 6 + body.noseAngles.size());
    EXPECT_EQ(body.nonCutting.size(), 7 + body.noseAngles.size());
}

// The sampling radius of a conical flank is the half width of the rake face's section of the
// cone (found here by search), also for a clearance angle of 0, where the literal formula
// divides by tan 0.
TEST(OpticDiamondBody, ConicalSamplingRadiusIsTheRakeSectionsHalfWidth) {
    for (const auto& [gamma, beta] : {std::pair{7.0, 10.0}, {12.0, -6.0}, {0.0, 8.0}, {5.0, 0.0}}) {
        DiamondNumbers n;
        n.type = 0;
        n.gamma = gamma;
        n.beta = beta;
        const double u = 0.02, Rs = n.R - u;
        const hbDiamondBodyPlanes<double> body = BuildDiamondBodyPlanes(BodyValues(n, u, 0.01));
        // Rake plane x cos b + z sin b = 0; cone y^2 + (z - Rs)^2 = (Rs + x tan g)^2.
        const double g = gamma * degree, b = beta * degree;
        double widest = 0;
        for (int i = 0; i <= 200000; ++i) {
            const double z = -0.5 + i * 3.0 / 200000;
            const double x = -z * std::tan(b);
            const double r = Rs + x * std::tan(g);
            widest = std::max(widest, r * r - (z - Rs) * (z - Rs));
        }
        EXPECT_NEAR(body.samplingRadius, std::sqrt(widest), 1e-6) << "gamma " << gamma << ", beta " << beta;
    }
}

// --- The body -------------------------------------------------------------------------------

// Both parts together: one closed outward shell after the validator's weld; each part alone is
// open in the split plane only; every vertex lies inside all the planes of its part.
TEST(OpticDiamondBody, PartsCloseTogetherAndOpenAloneInTheSplitPlane) {
    for (const auto& [n, u] : BodyCases()) {
        const std::string name = NameOf(n, u);
        const hbOpticDiamondTool tool = Diamond(n);
        const hbDiamondBodyPlanes<double> body = BuildDiamondBodyPlanes(BodyValues(n, u, toolmeshtest::drawingTolerance));
        const double split = body.split.d;
        for (const bool single : {false, true}) {
            SCOPED_TRACE(single ? "float" : "double");
            const auto both = single ? meshtest::ValidateMesh(*MeshOf<float>(tool, 3, u))
                                     : meshtest::ValidateMesh(*MeshOf<double>(tool, 3, u));
            meshtest::ExpectValidReport(both, name + ", both parts", 1, 0);
            for (const int flags : {1, 2}) {
                const std::string part = name + (flags == 1 ? ", cutting part" : ", non-cutting part");
                const auto mesh = MeshOf<double>(tool, flags, u);
                meshtest::ExpectValidMesh(*mesh, part, 1, 1);
                const auto open = OpenEdgePoints(*mesh);
                EXPECT_GE(open.size(), 6u) << part;
                for (const auto& p : open)
                    EXPECT_NEAR(p.z, split, 1e-12) << part << ": open away from the split plane";
                // Every vertex inside every plane of its part (the mirrored side reflected back).
                const auto& planes = flags == 1 ? body.cutting : body.nonCutting;
                for (hbTPoint3d<double> p : mesh->GetPoints()) {
                    if (n.side == 2)
                        p.y = -p.y;
                    for (const auto& plane : planes)
                        ASSERT_LE(Dot(plane.normal, p) - plane.d, 1e-12) << part;
                }
                // Unit normals pointing away from the part's middle (each part is convex).
                hbTPoint3d<double> middle(0, 0, 0);
                for (const auto& p : mesh->GetPoints())
                    middle = middle + p;
                middle = middle / double(mesh->GetPoints().size());
                for (std::size_t t = 0; t < mesh->GetTriangleCount(); ++t) {
                    const auto& normal = mesh->GetTriangles()[t].normal;
                    EXPECT_NEAR(Length(normal), 1, 1e-12) << part;
                    EXPECT_GT(Dot(normal, mesh->GetTriangleVertex(t, 0) - middle), 0) << part;
                }
            }
        }
    }
}

// The mirrored side is the first side reflected in y: the same points with y negated, every
// triangle with its corners reversed; the edge side 5 is a mirrored side too.
TEST(OpticDiamondBody, MirroredSideReflectsTheFirstSide) {
    for (const int32_t type : {0, 1}) {
        DiamondNumbers first;
        first.type = type;
        first.side = 1;
        DiamondNumbers mirrored = first;
        mirrored.side = 5;
        const auto a = MeshOf<double>(Diamond(first), 3, 0.01);
        const auto b = MeshOf<double>(Diamond(mirrored), 3, 0.01);
        ASSERT_EQ(a->GetPoints().size(), b->GetPoints().size());
        for (std::size_t i = 0; i < a->GetPoints().size(); ++i) {
            const auto& p = a->GetPoints()[i];
            EXPECT_EQ(b->GetPoints()[i], hbTPoint3d<double>(p.x, -p.y, p.z));
        }
        ASSERT_EQ(a->GetTriangleCount(), b->GetTriangleCount());
        for (std::size_t t = 0; t < a->GetTriangleCount(); ++t) {
            const uint32_t* va = a->GetTriangles()[t].vertexIndices;
            const uint32_t* vb = b->GetTriangles()[t].vertexIndices;
            EXPECT_EQ((std::array<uint32_t, 3>{vb[0], vb[1], vb[2]}), (std::array<uint32_t, 3>{va[0], va[2], va[1]}));
        }
        // The first side keeps the material at -y, the mirrored side at +y.
        EXPECT_LT(a->GetBoundingBox().max.y, 1e-9);
        EXPECT_GT(b->GetBoundingBox().min.y, -1e-9);
        EXPECT_GT(meshtest::ValidateMesh(*b).Volume(), 0);
    }
}

// Rake and clearance angles 0 on a cylindrical flank: the nose centre is (0, 0, R), rake face and
// front both x = 0, the split plane z = R, and (an odd angle count samples 0) the lowest face
// lies in z = 0: the body fills x in [-H, 0], y in [-W/2, W/2], z in [0, L].
TEST(OpticDiamondBody, StraightCylindricalBody) {
    DiamondNumbers n;
    n.gamma = 0;
    n.beta = 0;
    const auto mesh = MeshOf<double>(Diamond(n), 3);
    meshtest::ExpectClosedOutwardMesh(*mesh, "straight body");
    const auto& box = mesh->GetBoundingBox();
    EXPECT_NEAR(box.min.x, -n.H, 1e-12);
    EXPECT_NEAR(box.max.x, 0, 1e-12);
    EXPECT_NEAR(box.min.y, -n.W / 2, 1e-12);
    EXPECT_NEAR(box.max.y, n.W / 2, 1e-12);
    EXPECT_NEAR(box.min.z, 0, 1e-12);
    EXPECT_NEAR(box.max.z, n.L, 1e-12);
    const auto body = BuildDiamondBodyPlanes(BodyValues(n, 0, toolmeshtest::drawingTolerance));
    EXPECT_NEAR(body.split.d, n.R, 1e-15);
}

// The float mesh is the double one (of the same tolerances) rounded.
TEST(OpticDiamondBody, FloatIsTheDoubleMeshRounded) {
    for (const auto& [n, u] : BodyCases()) {
        const auto d = MeshOf<double>(Diamond(n), 3, double(float(u)), double(float(toolmeshtest::drawingTolerance)));
        const auto f = MeshOf<float>(Diamond(n), 3, u);
        ASSERT_EQ(f->GetPoints().size(), d->GetPoints().size()) << NameOf(n, u);
        for (std::size_t i = 0; i < d->GetPoints().size(); ++i)
            ASSERT_EQ(f->GetPoints()[i], hbTPoint3d<float>(d->GetPoints()[i])) << NameOf(n, u);
        EXPECT_EQ(f->GetTriangleCount(), d->GetTriangleCount()) << NameOf(n, u);
    }
}

// --- Holder, arbor and part flags -----------------------------------------------------------

// Holder and arbor meshes stand on the top edge of the shank's back face (x0, 0, L), one shell
// each after the body; flags 0 give an empty mesh in the tool's units.
TEST(OpticDiamondToolMesh, HolderAndArborOnTheShank) {
    struct Case {
        std::string name;
        DiamondNumbers numbers;
        double x0;
    };
    DiamondNumbers straight;
    straight.beta = 0;
    DiamondNumbers conical;
    conical.type = 0;
    const double R = 0.5, H = 2, beta = 5 * degree, gamma = 7 * degree;
    const std::vector<Case> cases = {
        {"rake angle 0", straight, -H},
        {"cylindrical", {}, -std::sin(beta) * R / std::cos(gamma + beta) - H},
        {"conical", conical, -std::sin(beta) * R / std::cos(beta) - H},
    };
    for (const Case& c : cases) {
        const hbOpticDiamondTool tool = Diamond(c.numbers);
        for (const auto& [flags, width, height] : {std::tuple{8, 40.0, 60.0}, {4, 20.0, 40.0}}) {
            const auto mesh = MeshOf<float>(tool, flags);
            meshtest::ExpectClosedOutwardMesh(*mesh, c.name);
            const auto& box = mesh->GetBoundingBox();
            EXPECT_NEAR((box.min.x + box.max.x) / 2, c.x0, 1e-5) << c.name;
            EXPECT_NEAR(box.max.x - box.min.x, width, 1e-5) << c.name;
            EXPECT_NEAR((box.min.y + box.max.y) / 2, 0, 1e-5) << c.name;
            EXPECT_NEAR(box.min.z, 20, 1e-5) << c.name;
            EXPECT_NEAR(box.max.z, 20 + height, 1e-5) << c.name;
        }
        const auto all = MeshOf<double>(tool, 15);
        const auto report = meshtest::ExpectValidMesh(*all, c.name + ", all parts", 3, 0);
        const double box = 40.0 * 40 * 60 + 20.0 * 20 * 40;
        EXPECT_NEAR(report.Volume(), box + meshtest::ValidateMesh(*MeshOf<double>(tool, 3)).Volume(), 1e-6 * box);
    }
    const hbOpticDiamondTool inches = Diamond({}, toolmeshtest::RevolvedParts(), 2);
    const auto none = MeshOf<double>(inches, 0);
    EXPECT_EQ(none->GetTriangleCount(), 0u);
    EXPECT_EQ(none->GetUnitSystem(), 2u);
}

// Only holders and arbors given as meshes appear; revolved ones add nothing.
TEST(OpticDiamondToolMesh, RevolvedHolderAndArborAddNothing) {
    const hbOpticDiamondTool tool = Diamond({}, toolmeshtest::RevolvedParts());
    for (const int flags : {4, 8, 12}) {
        EXPECT_EQ(MeshOf<float>(tool, flags)->GetTriangleCount(), 0u) << flags;
        EXPECT_EQ(MeshOf<double>(tool, flags | 1)->GetTriangleCount(), MeshOf<double>(tool, 1)->GetTriangleCount())
            << flags;
    }
}

TEST(OpticDiamondToolMesh, PartsInOtherUnitsAreRefused) {
    const toolmeshtest::Parts inchParts{
        hbHolderDefinition<double>(hbMeshSolidDefinition<double>(toolmeshtest::BoxMesh(1, 2, 2))),
        hbArborDefinition<double>(hbMeshSolidDefinition<double>(toolmeshtest::BoxMesh(1, 2, 2)))};
    const hbOpticDiamondTool tool = Diamond({}, inchParts, 1);
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(tool, 9); }), meshtest::unitsDiffer);
    EXPECT_EQ(ErrorOf([&] { MeshOf<float>(tool, 4); }), meshtest::unitsDiffer);
}

// Every call builds the same new mesh; reverse and the extra length change nothing; the creator
// keeps its own copy of the tool; as a tool visitor it visits nothing.
TEST(OpticDiamondToolMesh, CallsRepeatAndTheCreatorOwnsItsTool) {
    auto tool = std::make_unique<hbOpticDiamondTool>(Diamond({}));
    hbOpticDiamondToolMeshCreator<float> creator(*tool, float(toolmeshtest::drawingTolerance), 0.0f, 15, 0.0f);
    hbOpticDiamondToolMeshCreator<float> longer(*tool, float(toolmeshtest::drawingTolerance), 0.0f, 15, 9.0f);
    tool.reset();
    hbToolMeshBase<float>::MeshPointer a, b, c;
    creator.GetMesh(a, false);
    creator.GetMesh(b, true);
    longer.GetMesh(c, false);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->GetPoints(), b->GetPoints());
    EXPECT_EQ(a->GetPoints(), c->GetPoints());
    EXPECT_EQ(a->GetTriangles(), b->GetTriangles());
    const hbEndMill mill(10, hbHolderDefinition<double>(1), 40, 20, hbArborDefinition<double>(1), 1);
    EXPECT_EQ(ErrorOf([&] { mill.Accept(static_cast<hbToolVisitor&>(creator)); }).first, 2020);
}

// --- Numbers that give no body --------------------------------------------------------------

TEST(OpticDiamondToolMesh, NumbersThatGiveNoBodyAreRefused) {
    const std::wstring prefix = L"hbOpticDiamondToolMeshCreator: ";
    struct Case {
        std::string name;
        DiamondNumbers numbers;
        double u;
        std::wstring message;
    };
    const auto with = [](auto change) {
        DiamondNumbers n;
        change(n);
        return n;
    };
    const std::wstring finite = L"the tolerances, nose radius, edge half angle, tool length, shank width, shank "
                                L"thickness, clearance angle and rake angle must be finite numbers.";
    const std::vector<Case> cases = {
        {"NaN nose radius", with([](auto& n) { n.R = std::nan(""); }), 0, finite},
        {"infinite tool length", with([](auto& n) { n.L = HUGE_VAL; }), 0, finite},
        {"nose radius 0", with([](auto& n) { n.R = 0; }), 0,
         L"the nose radius 0.000000 must be greater than the profile tolerance 0.000000."},
        {"nose radius within the profile tolerance", {}, 0.5,
         L"the nose radius 0.500000 must be greater than the profile tolerance 0.500000."},
        {"shank width 0", with([](auto& n) { n.W = 0; }), 0,
         L"the shank width 0.000000 and thickness 2.000000 must be greater than twice the profile tolerance "
         L"0.000000."},
        {"shank no thicker than twice the profile tolerance", with([](auto& n) { n.R = 2; }), 1,
         L"the shank width 3.000000 and thickness 2.000000 must be greater than twice the profile tolerance "
         L"1.000000."},
        {"negative edge half angle", with([](auto& n) { n.theta = -5; }), 0,
         L"the edge half angle -5.000000 must lie between 0 and 180 degrees."},
        {"edge half angle beyond a half turn", with([](auto& n) { n.theta = 200; }), 0,
         L"the edge half angle 200.000000 must lie between 0 and 180 degrees."},
        {"rake angle 90", with([](auto& n) { n.beta = 90; }), 0,
         L"the clearance angle 7.000000 and the rake angle 90.000000 and their sum must each lie between -90 and 90 "
         L"degrees."},
        {"cylindrical flank, angles summing to 90", with([](auto& n) { n.gamma = 40, n.beta = 50; }), 0,
         L"the clearance angle 40.000000 and the rake angle 50.000000 and their sum must each lie between -90 and 90 "
         L"degrees."},
        {"conical flank, clearance angle -95",
         with([](auto& n) { n.type = 0, n.gamma = -95; }), 0,
         L"the clearance angle -95.000000 and the rake angle 5.000000 must each lie between -90 and 90 degrees."},
    };
    for (const Case& c : cases) {
        const hbOpticDiamondTool tool = Diamond(c.numbers);
        const auto error = ErrorOf([&] { hbOpticDiamondToolMeshCreator<float>(tool, 0.01f, float(c.u), 1, 0.0f); });
        EXPECT_EQ(error, std::make_pair(0, prefix + c.message)) << c.name;
        hbToolMeshBase<double>::MeshPointer out;
        const auto& n = c.numbers;
        EXPECT_EQ(ErrorOf([&] {
                      hbOpticDiamondToolMeshCreator<double>::BuildCuttingBodyMesh(
                          out, 0.01, c.u, n.R, n.theta * degree, n.L, n.W, n.H, n.type == 0, n.gamma * degree,
                          n.beta * degree, n.side != 0, n.side == 1, 1, true, true);
                  }),
                  std::make_pair(0, prefix + c.message))
            << c.name;
        EXPECT_TRUE(out.IsNull()) << c.name;
    }
    // Cylindrical flanks may take a clearance angle above 90 minus nothing else: 80 and -5 pass.
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(Diamond(with([](auto& n) { n.gamma = 80, n.beta = -5; })), 3); }).first,
              -1);
}

// A side face with an edge half angle of 0: the corner planes do not meet, and the literal text
// says so.
TEST(OpticDiamondToolMesh, CornerPlanesThatDoNotMeet) {
    DiamondNumbers n;
    n.theta = 0;
    n.side = 1;
    EXPECT_EQ(ErrorOf([&] { MeshOf<double>(Diamond(n), 1); }),
              std::make_pair(0, std::wstring(L"intersect::hbPlaneIntersector<double>::IntersectThreePlanes: failed")));
    n.side = 0;
    meshtest::ExpectClosedOutwardMesh(*MeshOf<double>(Diamond(n), 3), "edge half angle 0, both sides");
}

} // namespace
