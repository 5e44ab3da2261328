// Tools that do not revolve (sawing, speed-shape, optic-diamond and generic tools) through the
// library: cut through their tool meshes, the slots against the blade's closed form, the rings
// a blade cuts in a turning bar, and their holders in the collision checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "geometry/hbMatrix4x4.h"
#include "tools/base/hbGenericTool.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/sawing/hbChainSawTool.h"
#include "tools/sawing/hbGenericSawingTool.h"
#include "tools/special/hbOpticDiamondTool.h"
#include "tools/special/hbSpeedShapeTool.h"

namespace calvex_test {
namespace {

constexpr double kPi = std::numbers::pi;

// A chain saw blade 40 wide (x), 2 thick (y) and 30 long (z) with straight sides and nose
// corners of radius 5, its holder (diameter 40) on top.
constexpr double kWidth = 40, kThickness = 2, kNose = 5, kLength = 30;
hbkToolPointer ChainSaw() {
    return hbkToolPointer(new cadcam::hbChainSawTool(cadcam::CreateCylindricalHolder(40, 60, measures::metric),
                                                     cadcam::CreateCylindricalArbor(20, 40, measures::metric),
                                                     kThickness, kNose, 0, 0, kWidth, kLength, 20, kWidth,
                                                     measures::metric));
}

// The blade's outline (x, z) below depth under its tip: the rectangle less its nose corners.
double BladeArea(double depth) { return kWidth * depth - 2 * (1 - kPi / 4) * kNose * kNose; }

// The tool turned by degrees about its axis (+z).
hbkMovePose Turned(float x, float y, float z, double degrees) {
    const double half = degrees * kPi / 360;
    return {{x, y, z}, {float(std::cos(half)), 0, 0, float(std::sin(half))}};
}

class CalvexMeshToolTest : public CalvexEngineTest {
protected:
    // A 60 x 60 x 30 box at a pitch of 0.1 mm.
    void SetUp() override {
        engine.SetPrecision(0.1f);
        engine.SetBoxStock({0, 0, 0}, {60, 60, 30}, {}, {});
    }
    static float Removed(hbMotraxCalvex& e) { return e.GetInitialVolume() - e.GetCurrentVolume(); }
};

// Plunged 10 deep at the box's middle, the blade leaves a slot of its width, thickness and
// outline: every vertex of the stock's surface below the top face lies within the blade's
// box, the deepest at the blade's tip; the volume is the blade's outline times its thickness.
// Turned by 90 degrees about its axis, the same slot across.
TEST_F(CalvexMeshToolTest, AChainSawPlungedIntoABlockLeavesTheBladesSlot) {
    const double depth = 10, slot = BladeArea(depth) * kThickness, pitch = 0.1;
    for (double degrees : {0.0, 90.0}) {
        SCOPED_TRACE(degrees);
        auto e = library.Create();
        e->SetPrecision(float(pitch));
        e->SetBoxStock({0, 0, 0}, {60, 60, 30}, {}, {});
        e->SetMoveTool({{ChainSaw(), 0}});
        e->SimulateLinearMove(Turned(30, 30, 40, degrees), Turned(30, 30, float(30 - depth), degrees));
        EXPECT_NEAR(Removed(*e), slot, 2e-3 * slot);

        RecordingIndexedRenderer renderer;
        e->Draw(&renderer);
        const bool across = degrees != 0;
        double deepest = 30, widest = 0, thickest = 0;
        for (const auto& [id, corners] : renderer.log.groups)
            for (size_t i = 0; i + 2 < corners.size(); i += 3) {
                const double x = corners[i] - 30, y = corners[i + 1] - 30, z = corners[i + 2];
                if (z > 30 - pitch || std::abs(x) > 30 - pitch || std::abs(y) > 30 - pitch || z < pitch)
                    continue;
                deepest = std::min(deepest, z);
                widest = std::max(widest, std::abs(across ? y : x));
                thickest = std::max(thickest, std::abs(across ? x : y));
            }
        EXPECT_NEAR(deepest, 30 - depth, pitch / 2);
        EXPECT_NEAR(widest, kWidth / 2, pitch / 2);
        EXPECT_NEAR(thickest, kThickness / 2, pitch / 2);
    }
}

// Moves of a blade that keeps its orientation: along its plane the outline sweeps a longer
// slot, across it the slot grows by the travel; the same cut with the move split in pieces.
TEST_F(CalvexMeshToolTest, ABladeMovingStraightSweepsItsOutline) {
    const double depth = 10;
    struct Case {
        const char* name;
        hbkMovePose from, to;
        double volume;
    };
    const std::vector<Case> cases = {
        {"along its plane", At(20, 30, 20), At(40, 30, 20), (BladeArea(depth) + 20 * depth) * kThickness},
        {"across its plane", At(30, 20, 20), At(30, 40, 20), BladeArea(depth) * (kThickness + 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto whole = library.Create(), split = library.Create();
        for (auto* e : {whole.get(), split.get()}) {
            e->SetPrecision(0.1f);
            e->SetBoxStock({0, 0, 0}, {60, 60, 30}, {}, {});
            e->SetMoveTool({{ChainSaw(), 0}});
        }
        whole->SimulateLinearMove(c.from, c.to);
        EXPECT_NEAR(Removed(*whole), c.volume, 3e-3 * c.volume);
        hbkMovePose at = c.from;
        for (int k = 1; k <= 8; ++k) {
            hbkMovePose next = c.from;
            for (int a = 0; a < 3; ++a)
                next.position[a] = c.from.position[a] + (c.to.position[a] - c.from.position[a]) * float(k) / 8;
            split->SimulateLinearMove(at, next);
            at = next;
        }
        EXPECT_NEAR(Removed(*split), Removed(*whole), 1e-3 * Removed(*whole));
    }
}

// A blade turning about its axis along the move is cut as pieces of fixed orientation within
// the cutting tolerance: a half turn in place, 10 deep, cuts the solid of revolution of the
// blade: at height z a disc out to the corner of its section, of radius^2 = w(z)^2 + 1 (w the
// half width there, 15 + the nose arc in the lowest 5 mm).
TEST_F(CalvexMeshToolTest, ATurningBladeCutsWithinTheTolerance) {
    engine.SetPrecision(0.2f);
    engine.SetBoxStock({0, 0, 0}, {60, 60, 30}, {}, {});
    engine.SetCutParameter(0.05f);
    engine.SetMoveTool({{ChainSaw(), 0}});
    engine.Simulate5AxisMove(Turned(30, 30, 20, 0), Turned(30, 30, 20, 179.9));
    const int steps = 10000;
    double solid = kPi * (20 * 20 + 1) * 5;
    for (int k = 0; k < steps; ++k) {
        const double above = (k + 0.5) / steps * kNose;  // height above the tip
        const double w = 15 + std::sqrt(kNose * kNose - (kNose - above) * (kNose - above));
        solid += kPi * (w * w + 1) * kNose / steps;
    }
    EXPECT_NEAR(Removed(engine), solid, 5e-3 * solid);
}

TEST_F(CalvexMeshToolTest, TheHolderTakesPartInTheCollisionChecks) {
    ToolBehaviourRecord behaviour;
    engine.GetAddMaterial(behaviour, 0);
    behaviour.Part(hbkToolPart::Holder).collisionCheck = 1;
    engine.AddMaterial(behaviour, 0);
    engine.SetMoveTool({{ChainSaw(), 0}});
    std::vector<hbkCrashRecord> records;
    // the blade alone in the stock
    engine.SimulateLinearMove(At(30, 30, 40), At(30, 30, 10));
    engine.FlushMoves();
    engine.GetCrashRecords(records);
    EXPECT_TRUE(records.empty());
    // the holder on the blade's top reaches the top face
    engine.SimulateLinearMove(At(30, 30, 10), At(30, 30, -5));
    engine.FlushMoves();
    engine.GetCrashRecords(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].flags, hbkCrashRecord::kHolder);
}

// A generic tool of one revolved part cuts through its mesh what the revolved tool of the same
// outline cuts (its circles as chords within a micrometre); the speed-shape and optic-diamond
// tools cut within their bodies.
TEST_F(CalvexMeshToolTest, OtherToolsThatDoNotRevolveCutThroughTheirMeshes) {
    using namespace cadcam;
    Contour outline;
    AddLine(outline, {5, 0}, {5, 20});
    const hbGenericTool::PlacedPart part{
        misc::hbAutoPointer<hbToolPartDefinition<double>>(
            new hbCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(outline, measures::metric))),
        misc::hbAutoPointer<hbMatrix4x4<double>>(new hbMatrix4x4<double>())};
    const hbkToolPointer generic(new hbGenericTool({}, {}, {}, {part}, measures::metric));
    // a strip of the box round the cuts (y 20 to 40): the stock's surface is most of the cost
    engine.SetBoxStock({0, 20, 0}, {60, 40, 30}, {}, {});
    engine.SetMoveTool({{generic, 0}});
    engine.SimulateLinearMove(At(10, 30, 25), At(50, 30, 25));
    const float genericCut = Removed(engine);

    auto revolved = library.Create();
    revolved->SetPrecision(0.1f);
    revolved->SetBoxStock({0, 20, 0}, {60, 40, 30}, {}, {});
    revolved->SetMoveTool({{FlatTool(5, 20), 0}});
    revolved->SimulateLinearMove(At(10, 30, 25), At(50, 30, 25));
    EXPECT_NEAR(genericCut, Removed(*revolved), 1e-3 * Removed(*revolved));

    const hbHolderDefinition<double> h = CreateCylindricalHolder(40, 60, measures::metric);
    const hbArborDefinition<double> a = CreateCylindricalArbor(20, 40, measures::metric);
    const std::vector<hbkToolPointer> tools = {
        // width 8, corner radius 2, height 10, side angle 20, clearance angle 5, side radius 50
        hbkToolPointer(new hbSpeedShapeTool(h, a, 8, 30, 2, 10, 20, 5, 50, 1)),
        // nose radius 0.5, edge half angle 60, cylindrical clearance 7, rake 5, both sides,
        // length 20, shank 3 x 2
        hbkToolPointer(new hbOpticDiamondTool(h, a, 0.5, 60, 1, 7, 5, 0, 20, 3, 2, 1)),
    };
    for (const hbkToolPointer& tool : tools) {
        auto e = library.Create();
        e->SetPrecision(0.1f);
        e->SetBoxStock({0, 20, 0}, {60, 40, 30}, {}, {});
        e->SetMoveTool({{tool, 0}});
        e->SimulateLinearMove(At(10, 30, 28), At(50, 30, 28));
        EXPECT_GT(Removed(*e), 1.0f);
    }
}

// The mesh creators build no generic sawing tool: the engine refuses it with a numbered error
// giving the creator's reason, and the tool before it stays.
TEST_F(CalvexMeshToolTest, AToolWithoutAMeshIsRefusedAndTheToolBeforeStays) {
    engine.SetMoveTool({{ChainSaw(), 0}});
    const hbkToolPointer generic(new cadcam::hbGenericSawingTool(
        cadcam::CreateCylindricalHolder(40, 60, measures::metric), cadcam::CreateCylindricalArbor(20, 40, measures::metric),
        2, measures::metric));
    const Error error = ErrorOf([&] { engine.SetMoveTool({{generic, 0}}); });
    EXPECT_GE(error.code, 20001);
    EXPECT_LE(error.code, 20999);
    EXPECT_NE(error.message.find(L"Not implemented"), std::wstring::npos)
        << std::string(error.message.begin(), error.message.end());
    engine.SimulateLinearMove(At(30, 30, 40), At(30, 30, 20));
    EXPECT_NEAR(Removed(engine), BladeArea(10) * kThickness, 2e-3 * BladeArea(10) * kThickness);
}

// With the spindle turning the bar (spindle mode 1) a blade fed radially to 15 from the axis
// cuts a ring: across the bar (its width along the axis) the ring's inner radius follows the
// blade's tip, 15 over its straight part and out along its nose corners; turned a quarter about
// its own axis (its thickness along the axis) a ring of radius 15 and width 2.
TEST_F(CalvexMeshToolTest, ABladeFedIntoATurningBarCutsTheRingOfItsTip) {
    const double radius = 25, length = 80, tip = 15;
    using Orientation = std::array<float, 4>;
    const float h = float(std::sqrt(0.5));
    const Orientation across{h, 0, h, 0};              // the tool's +z along +x, its width along z
    const Orientation edgeOn{0.5f, 0.5f, 0.5f, 0.5f};  // +z along +x, its width along y
    double acrossRing = 0;
    const int steps = 10000;
    for (int k = 0; k < steps; ++k) {  // from the blade's middle out to its edge, both sides
        const double z = (k + 0.5) / steps * kWidth / 2, nose = z - (kWidth / 2 - kNose);
        const double r = nose <= 0 ? tip : tip + kNose - std::sqrt(kNose * kNose - nose * nose);
        acrossRing += 2 * kPi * (radius * radius - r * r) * (kWidth / 2) / steps;
    }
    struct Case {
        const char* name;
        Orientation orientation;
        double removed;
    };
    const std::vector<Case> cases = {
        {"across the bar", across, acrossRing},
        {"edge on", edgeOn, kPi * (radius * radius - tip * tip) * kThickness},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at = [&](double x) {
            const Orientation& q = c.orientation;
            return hbkMovePose{{float(x), 0, 40}, {q[0], q[1], q[2], q[3]}};
        };
        auto e = library.Create();
        e->SetPrecision(0.2f);
        e->SetCylinderStock(float(length), float(radius), {0, 0, 0}, {0, 0, 1}, {}, {});
        e->SetTurningRotaryAxis(2);
        e->SetTurningSpindleMode(1);
        e->SetMoveTool({{ChainSaw(), 0}});
        e->SimulateLinearMove(at(40), at(tip));
        EXPECT_NEAR(Removed(*e), c.removed, 0.01 * c.removed);
    }
}

} // namespace
} // namespace calvex_test
