// The chain saw's mesh: the blade from the saw's numbers (dimensions, faces, nose division,
// every refusal), the holder on top of it only when asked for, and sweeps of the chord
// tolerance and the collision offset that give a valid blade or a clean error.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "mesh/tests/MeshTestHelpers.h"
#include "tools/sawing/hbGenericSawingTool.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "toolmesh/hbSawingToolMeshCreator.h"
#include "toolmesh/tests/BranchTools.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using namespace cadcam;
using namespace toolmeshtest;
using meshtest::ErrorOf;
using Error = std::pair<int32_t, std::wstring>;

struct Values {
    double tolerance = drawingTolerance;
    double offset = 0;
    double extra = 0;
};

template <class T>
hbSawingToolMeshCreator<T> Creator(const hbTool& tool, int flags, const Values& v = {}) {
    return hbSawingToolMeshCreator<T>(tool, T(v.tolerance), T(v.offset), flags, T(v.extra), {});
}

template <class T>
typename hbToolMeshBase<T>::MeshPointer MeshOf(hbSawingToolMeshCreator<T>& creator) {
    typename hbToolMeshBase<T>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    return mesh;
}

// The area of the blade's outline in the x-z plane, from its dimensions, with the nose arcs
// as true arcs: the arc about (xb, G) of radius G - zb from the bottom up to the arc end,
// then the straight and tapered sides, the top, and the mirror image.
double OutlineArea(const hbChainSawBladeDimensions<double>& d) {
    const double rho = d.noseRadius - d.bottomZ;
    const double sweep = std::numbers::pi / 2 + std::asin((d.arcEndZ - d.noseRadius) / rho);
    std::vector<std::array<double, 2>> right;
    const int steps = 20000;
    for (int i = 0; i <= steps; ++i) {
        const double theta = sweep * i / steps;
        right.push_back({d.flatHalfWidth + rho * std::sin(theta), d.noseRadius - rho * std::cos(theta)});
    }
    right.push_back({d.arcEndX, d.straightEndZ});
    right.push_back({d.upperHalfWidth, d.taperEndZ});
    right.push_back({d.upperHalfWidth, d.topZ});
    std::vector<std::array<double, 2>> outline = right;
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        outline.push_back({-(*it)[0], (*it)[1]});
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto& p = outline[i];
        const auto& q = outline[(i + 1) % outline.size()];
        twice += p[0] * q[1] - q[0] * p[1];
    }
    return std::abs(twice) / 2;
}

// The blade is one closed outward shell: a prism of thickness 2 yT over its outline, the nose
// chords inside the arcs by at most the tolerance.
template <class T>
void ExpectBladePrism(const hbSawingToolMeshCreator<T>& creator, double tolerance, const std::string& name) {
    const auto& d = creator.GetBladeDimensions();
    hbChainSawBladeDimensions<double> wide{d.bottomZ,      d.noseRadius,    d.arcEndZ,       d.straightEndZ,
                                           d.taperEndZ,    d.topZ,          d.halfThickness, d.upperHalfWidth,
                                           d.arcEndX,      d.flatHalfWidth, d.lowerHalfWidth};
    const auto report = meshtest::ExpectClosedOutwardMesh(creator.GetBladeMesh(), name);
    const double area = OutlineArea(wide);
    const double exact = 2 * wide.halfThickness * area;
    const double arcs = 2 * std::numbers::pi * (wide.noseRadius - wide.bottomZ);
    const double floatSlack = std::is_same_v<T, float> ? 1e-5 * exact : 1e-9 * exact;
    EXPECT_LE(report.Volume(), exact + floatSlack) << name;
    EXPECT_GE(report.Volume(), exact - 2 * wide.halfThickness * tolerance * arcs - floatSlack) << name;
    const auto& box = creator.GetBladeMesh().GetBoundingBox();
    EXPECT_NEAR(box.min.z, wide.bottomZ, 1e-5) << name;
    EXPECT_NEAR(box.max.z, wide.topZ, 1e-5) << name;
    EXPECT_NEAR(box.max.y, wide.halfThickness, 1e-5) << name;
    EXPECT_NEAR(box.min.x, -box.max.x, 1e-5) << name;
}

struct BladeCase {
    std::string name;
    ChainSawNumbers saw;
    Values values;
    hbChainSawBladeDimensions<double> expected;
};

// Expected dimensions in the order bottom, nose radius, arc end z, straight end z, taper end z,
// top, half thickness, upper half width, arc end x, flat half width, lower half width.
std::vector<BladeCase> BladeCases() {
    const double zt = 99.76804786099835;  // 100 - 0.25 tan((pi/2 - atan 0.075) / 2)
    return {
        {"half-circle nose, straight then tapered", {2, 10, 1, 0, 20, 100, 60, 14}, {}, {0, 10, 10, 60, 100, 100, 1, 7, 10, 0, 10}},
        {"the same pulled in by 0.25", {2, 10, 1, 0, 20, 100, 60, 14}, {drawingTolerance, 0.25},
         {0.25, 10, 10, 59.98125, zt, zt, 0.75, 6.75, 9.75, 0, 9.75}},
        {"flat bottom between two corner arcs", {2, 5, 0, 0, 30, 100, 60, 20}, {}, {0, 5, 5, 60, 100, 100, 1, 10, 15, 10, 15}},
        {"sides tangent from the nose to the upper corners", {2, 10, 1, 1, 20, 100, 60, 14}, {},
         {0, 10, 10.333766677032774, 10.333766677032774, 100, 100, 1, 7, 9.994428438150052, 0, 10}},
        {"a blade no longer than its nose radius", {2, 10, 1, 0, 20, 8, 4, 14}, {drawingTolerance, 0.5},
         {0.5, 10, 7.5, 7.5, 7.5, 7.5, 0.5, 9.16515138991168, 9.16515138991168, 0, 9.16515138991168}},
        {"extra length, the nose wider than the top: straight to the raised top", {2, 10, 1, 0, 20, 100, 60, 14},
         {drawingTolerance, 0, 5}, {0, 10, 10, 105, 105, 105, 1, 10, 10, 0, 10}},
        {"extra length, the top wider than the nose: taper to the blade length", {2, 5, 1, 0, 20, 100, 60, 14},
         {drawingTolerance, 0, 5}, {0, 5, 5, 60, 100, 105, 1, 7, 5, 0, 5}},
        {"extra length on straight sides without a straight length: no taper to divide by",
         {2, 10, 1, 0, 20, 100, 100, 14}, {drawingTolerance, 0, 5}, {0, 10, 10, 105, 105, 105, 1, 10, 10, 0, 10}},
    };
}

template <class T>
void ExpectBladeCases(double within) {
    for (const BladeCase& c : BladeCases()) {
        const std::string name = c.name + (std::is_same_v<T, float> ? " (float)" : " (double)");
        const auto saw = ChainSaw(c.saw);
        const auto creator = Creator<T>(saw, 1, c.values);
        const auto& d = creator.GetBladeDimensions();
        const auto& e = c.expected;
        const double got[] = {d.bottomZ,  d.noseRadius,    d.arcEndZ,        d.straightEndZ, d.taperEndZ,   d.topZ,
                              d.halfThickness, d.upperHalfWidth, d.arcEndX, d.flatHalfWidth, d.lowerHalfWidth};
        const double want[] = {e.bottomZ,  e.noseRadius,    e.arcEndZ,        e.straightEndZ, e.taperEndZ,   e.topZ,
                               e.halfThickness, e.upperHalfWidth, e.arcEndX, e.flatHalfWidth, e.lowerHalfWidth};
        for (int i = 0; i < 11; ++i)
            EXPECT_NEAR(got[i], want[i], within * (1 + std::abs(want[i]))) << name << ", dimension " << i;
        ExpectBladePrism(creator, c.values.tolerance, name);
    }
}

TEST(SawingToolMeshCreatorTests, BladeDimensionsAndPrism) {
    ExpectBladeCases<double>(1e-12);
    ExpectBladeCases<float>(1e-6);
}

// The nose arcs: a half-circle nose from (-r, r) through (0, 0) to (r, r); chords inside the
// arc by at most the tolerance; at least two chords however large the tolerance.
TEST(SawingToolMeshCreatorTests, NoseArcsFollowTheTolerance) {
    const auto saw = ChainSaw({2, 10, 1, 0, 20, 100, 60, 14});
    for (const double tolerance : {0.001, drawingTolerance, 0.1, 2.0, 19.0, 25.0, 1000.0}) {
        const std::string name = "tolerance " + std::to_string(tolerance);
        const auto creator = Creator<double>(saw, 1, {tolerance});
        const auto& mesh = creator.GetBladeMesh();
        ExpectBladePrism(creator, std::min(tolerance, 10.0), name);
        // Every point of the nose (below z = 10) lies on or inside the circle of radius 10 about
        // (0, 10), and not farther inside than the tolerance where it lies on the arc's chords.
        std::size_t arcPoints = 0;
        for (const auto& p : mesh.GetPoints()) {
            if (p.z >= 10 - 1e-9)
                continue;
            const double distance = std::hypot(p.x, p.z - 10);
            EXPECT_NEAR(distance, 10, 1e-9) << name;
            ++arcPoints;
        }
        // Both side faces: the shared bottom point and at least one inner point per arc.
        EXPECT_GE(arcPoints, 2u * (1 + 2 * (2 - 1))) << name;
    }
}

// A tolerance far below the radius (in float the tolerance is lost against the radius and the
// chord angle becomes 0) gives the most chords, 4096 per arc, not an unbounded count.
TEST(SawingToolMeshCreatorTests, NoseChordsAreBounded) {
    const auto saw = ChainSaw({2, 200, 1, 0, 400, 800, 500, 300});
    const auto countNosePoints = [](const auto& creator) {
        std::size_t points = 0;
        for (const auto& p : creator.GetBladeMesh().GetPoints())
            points += p.z < 200 - 1e-2;
        return points;
    };
    const auto single = Creator<float>(saw, 1, {2e-6});
    const auto twin = Creator<double>(saw, 1, {1e-10});
    // Each side face: the bottom point and 4095 inner points on each arc.
    EXPECT_EQ(countNosePoints(single), 2u * (1 + 2 * 4095));
    EXPECT_EQ(countNosePoints(twin), 2u * (1 + 2 * 4095));
    meshtest::ExpectClosedOutwardMesh(single.GetBladeMesh(), "float, tolerance 2e-6");
    meshtest::ExpectClosedOutwardMesh(twin.GetBladeMesh(), "double, tolerance 1e-10");
}

TEST(SawingToolMeshCreatorTests, HolderOnTopOfTheBladeOnlyWhenAskedFor) {
    const auto saw = ChainSaw({2, 10, 1, 0, 20, 100, 60, 14});
    struct Case {
        int flags;
        std::size_t shells;
        bool blade;
        bool holder;
    };
    for (const Case& c : {Case{1, 1, true, false}, Case{8, 1, false, true}, Case{9, 2, true, true},
                          Case{15, 2, true, true}, Case{2, 0, false, false}, Case{4, 0, false, false},
                          Case{6, 0, false, false}, Case{0, 0, false, false}}) {
        const std::string name = "flags " + std::to_string(c.flags);
        auto creator = Creator<float>(saw, c.flags);
        const auto mesh = MeshOf(creator);
        EXPECT_EQ(mesh->GetUnitSystem(), 1) << name;
        if (c.shells == 0) {
            EXPECT_EQ(mesh->GetTriangleCount(), 0u) << name;
            continue;
        }
        const auto report = meshtest::ExpectClosedOutwardMesh(*mesh, name, c.shells);
        const double blade = meshtest::ValidateMesh(creator.GetBladeMesh()).Volume();
        const double holder = Cylinder(20, 60);
        double volume = 0, area = 0;
        volume += c.blade ? blade : 0;
        volume += c.holder ? holder : 0;
        for (const auto& shell : report.shells)
            area += shell.area;
        EXPECT_NEAR(report.Volume(), volume, 2 * drawingTolerance * area) << name;
        // The holder's base sits on the blade's top (z = 100), the holder first in the result.
        const auto& box = mesh->GetBoundingBox();
        EXPECT_NEAR(box.max.z, c.holder ? 160 : 100, 1e-4) << name;
        EXPECT_NEAR(box.min.z, c.blade ? 0 : 100, 1e-4) << name;
        if (c.holder) {
            EXPECT_GE(mesh->GetTriangleVertex(0, 0).z, 100 - 1e-4) << name;
        }
    }
}

TEST(SawingToolMeshCreatorTests, TheBladeAloneNeverMeshesTheHolder) {
    // A turning-solid holder, which the tool-part mesh creator refuses: the blade comes out.
    const auto saw = ChainSaw({2, 10, 1, 0, 20, 100, 60, 14}, TurningHolder(0, 0));
    auto blade = Creator<double>(saw, 1);
    meshtest::ExpectClosedOutwardMesh(*MeshOf(blade), "blade of a saw with a turning holder");
    auto holder = Creator<double>(saw, 9);
    EXPECT_EQ(ErrorOf([&] { MeshOf(holder); }).first, 2030);

    // An empty holder adds nothing and leaves partMeshGenerated alone; a mesh holder clears it.
    const auto emptyHolder = ChainSaw({}, hbHolderDefinition<double>(measures::metric));
    auto empty = Creator<double>(emptyHolder, 8);
    empty.partMeshGenerated = true;
    EXPECT_EQ(MeshOf(empty)->GetTriangleCount(), 0u);
    EXPECT_TRUE(empty.partMeshGenerated);
    const auto meshHolder = ChainSaw({}, hbHolderDefinition<double>(hbMeshSolidDefinition<double>(BoxMesh(30, 20))));
    auto box = Creator<double>(meshHolder, 9);
    const auto mesh = MeshOf(box);
    EXPECT_FALSE(box.partMeshGenerated);
    meshtest::ExpectClosedOutwardMesh(*mesh, "mesh holder and blade", 2);
    EXPECT_NEAR(mesh->GetBoundingBox().max.z, 120, 1e-9);
}

TEST(SawingToolMeshCreatorTests, EveryRefusalSaysWhy) {
    const auto message = [](const ChainSawNumbers& saw, Values values = {}) {
        const auto tool = ChainSaw(saw);
        return ErrorOf([&] { Creator<double>(tool, 1, values); });
    };
    const auto floatMessage = [](const ChainSawNumbers& saw, Values values = {}) {
        const auto tool = ChainSaw(saw);
        return ErrorOf([&] { Creator<float>(tool, 1, values); });
    };
    const ChainSawNumbers plain{2, 10, 1, 0, 20, 100, 60, 14};
    const Error tolerance{0, L" Profile Tolerance must be greater than zero. "};
    EXPECT_EQ(message(plain, {0}), tolerance);
    EXPECT_EQ(message(plain, {1e-12}), tolerance);
    EXPECT_EQ(message(plain, {2e-12}), meshtest::noError);
    EXPECT_EQ(floatMessage(plain, {1e-6}), tolerance);
    EXPECT_EQ(message({2, 10, 1, 1, 20, 15, 5, 4}),
              (Error{0, L" Tool can not be constructed. The upper tool width is to small for the choosen tool height. "}));
    const Error thickness{0, L" Blade thickness is not big enough for the coll det tolernace."};
    EXPECT_EQ(message({1, 10, 1, 0, 20, 100, 60, 14}, {drawingTolerance, 0.6}), thickness);
    EXPECT_EQ(message({1, 10, 1, 0, 20, 100, 60, 14}, {drawingTolerance, 0.5}), thickness);
    EXPECT_EQ(message({4, 1, 1, 0, 20, 100, 60, 14}, {drawingTolerance, 1}),
              (Error{0, L"hbSawingToolMeshCreator: the nose radius 1.000000 must be greater than the collision "
                        L"offset 1.000000."}));
    EXPECT_EQ(message({4, 10, 1, 0, 20, 1.5, 1, 14}, {drawingTolerance, 1}),
              (Error{0, L"hbSawingToolMeshCreator: the blade length 1.500000 must be greater than twice the "
                        L"collision offset 1.000000."}));
    EXPECT_EQ(message({2, 8, 0, 0, 10, 100, 60, 14}),
              (Error{0, L" Lower/ upper blade width is not big enough for the coll det tolernace."}));
    EXPECT_EQ(message({2, 10, 1, 0, 20, 100, 100, 14}),
              (Error{0, L"hbSawingToolMeshCreator: with straight sides the straight blade length 100.000000 must "
                        L"be smaller than the blade length 100.000000."}));
    EXPECT_EQ(message({2, 10, 1, 0, 20, 100, 5, 14}),
              (Error{0, L"hbSawingToolMeshCreator: the blade's heights do not rise from the nose to the top "
                        L"(bottom 0.000000, nose arc end 10.000000, straight part end 5.000000, taper end "
                        L"100.000000, top 100.000000)."}));
    const hbGenericSawingTool generic(CreateCylindricalHolder(40, 60, 1), CreateCylindricalArbor(20, 40, 1), 2, 1);
    EXPECT_EQ(ErrorOf([&] { Creator<float>(generic, 1); }),
              (Error{0, L"hbSawingToolMeshCreator: Not implemented!"}));
    const auto spoke = SpeedShape({});
    EXPECT_EQ(ErrorOf([&] { Creator<double>(spoke, 1); }),
              (Error{0, L"hbSawingToolMeshCreator: Not implemented!"}));
}

// Over a grid of chord tolerances and collision offsets every blade shape gives a closed
// outward blade with finite points, or a clean error; never NaN.
template <class T>
void SweepToleranceAndOffset() {
    const std::vector<std::pair<std::string, ChainSawNumbers>> saws = {
        {"half circle, straight", {2, 10, 1, 0, 20, 100, 60, 14}},
        {"flat bottom, straight", {2, 5, 0, 0, 30, 100, 60, 20}},
        {"half circle, tangent", {2, 10, 1, 1, 20, 100, 60, 14}},
        {"flat bottom, tangent, widening", {2, 4, 0, 1, 12, 50, 30, 40}},
        {"shorter than the nose", {2, 10, 1, 0, 20, 8, 4, 14}},
    };
    for (const auto& [sawName, numbers] : saws) {
        const auto saw = ChainSaw(numbers);
        for (const double tolerance : {2e-5, 1e-3, drawingTolerance, 0.5, 5.0, 19.0, 100.0}) {
            for (const double offset : {0.0, 0.1, 0.99, 1.0, 3.0, 4.0, 9.99, 50.0}) {
                const std::string name = sawName + ", tolerance " + std::to_string(tolerance) + ", offset " +
                                         std::to_string(offset) + (std::is_same_v<T, float> ? ", float" : "");
                try {
                    auto creator = Creator<T>(saw, 9, {tolerance, offset});
                    for (const auto& p : creator.GetBladeMesh().GetPoints())
                        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << name;
                    const auto report = meshtest::ExpectClosedOutwardMesh(creator.GetBladeMesh(), name);
                    EXPECT_GT(report.Volume(), 0) << name;
                    MeshOf(creator);
                } catch (const misc::hbException& e) {
                    EXPECT_EQ(e.GetCode(), 0) << name;
                    EXPECT_FALSE(e.GetMessage().GetText().empty()) << name;
                }
            }
        }
    }
}

TEST(SawingToolMeshCreatorTests, SweepsGiveAValidBladeOrACleanError) {
    SweepToleranceAndOffset<double>();
    SweepToleranceAndOffset<float>();
}

} // namespace
