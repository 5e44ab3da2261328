// Turning and wire moves through the library: a bar turned by a lathe tool in the spindle's
// turning mode, the switch between the spindle modes, and a plate cut by a wire between its
// guide planes, against closed forms; the moves and tools refused.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "tools/base/hbWireTool.h"
#include "tools/conversion/hbTypedToGenericExtrudedConverter.h"
#include "tools/extruded/hbDiamondTurningTool.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbTurningSolidDefinition.h"

namespace calvex_test {
namespace {

constexpr double kPi = std::numbers::pi;

double Cylinder(double r, double h) { return kPi * r * r * h; }

hbkToolPointer Wire(float diameter) {
    return hbkToolPointer(new cadcam::hbWireTool(diameter, 40, measures::metric, true));
}

// A pose at (x, y, z) whose tool axis is the direction d.
hbkMovePose Toward(float x, float y, float z, hbkPoint3f d) {
    const double l = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    const double c = d.z / l; // cos of the angle from +z
    const double ax = -d.y / l, ay = d.x / l; // +z x d
    const double s = std::sqrt(ax * ax + ay * ay);
    if (s < 1e-12)
        return At(x, y, z);
    const double half = std::atan2(s, c) / 2;
    return {{x, y, z},
            {float(std::cos(half)), float(std::sin(half) * ax / s), float(std::sin(half) * ay / s), 0.0f}};
}

class CalvexTurningTest : public CalvexEngineTest {
protected:
    // A bar of radius 25 about z from z = 0 to 80.
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetCylinderStock(80, 25, {0, 0, 0}, {0, 0, 1}, {}, {});
        engine.SetTurningRotaryAxis(2);
        engine.SetTurningSpindleMode(1);
    }
};

TEST_F(CalvexTurningTest, PassesTurnASteppedShaft) {
    engine.SetMoveTool({{RectangleLatheTool(2), 0}});
    engine.SimulateLinearMove(At(20, 0, 90), At(20, 0, 40));
    engine.SimulateLinearMove(At(15, 0, 90), At(15, 0, 60));
    const double shaft = Cylinder(25, 40) + Cylinder(20, 20) + Cylinder(15, 20);
    EXPECT_NEAR(engine.GetCurrentVolume(), shaft, 2e-3 * shaft);
}

TEST_F(CalvexTurningTest, FacingAGrooveAndAConeGiveTheirClosedForms) {
    struct Case {
        const char* name;
        float width;
        hbkMovePose from, to;
        double volume;
    };
    const std::vector<Case> cases = {
        {"facing across the axis", 3, At(30, 0, 77.5f), At(-1, 0, 77.5f), Cylinder(25, 77.5)},
        {"a groove 3 wide to radius 18", 3, At(30, 0, 30), At(18, 0, 30), Cylinder(25, 77) + Cylinder(18, 3)},
        {"a cone by a diagonal move", 2, At(25, 0, 80), At(15, 0, 40),
         Cylinder(25, 40) + Cylinder(15, 2) + kPi * 38 / 3 * (15 * 15 + 15 * 24.5 + 24.5 * 24.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetCylinderStock(80, 25, {0, 0, 0}, {0, 0, 1}, {}, {});
        engine.SetMoveTool({{RectangleLatheTool(c.width), 0}});
        engine.SimulateLinearMove(c.from, c.to);
        EXPECT_NEAR(engine.GetCurrentVolume(), c.volume, 2e-3 * c.volume);
    }
}

// The tool turned about its axis by a half turn reaches from the other side: the same cut.
TEST_F(CalvexTurningTest, TheToolMayStandOnAnySideOfTheAxis) {
    engine.SetMoveTool({{RectangleLatheTool(2), 0}});
    engine.SimulateLinearMove(At(20, 0, 90), At(20, 0, 40));
    const float fromX = engine.GetCurrentVolume();
    engine.SetCylinderStock(80, 25, {0, 0, 0}, {0, 0, 1}, {}, {});
    const hbkMovePose a{{0, -20, 90}, {float(std::cos(-kPi / 4)), 0, 0, float(std::sin(-kPi / 4))}};
    hbkMovePose b = a;
    b.position[2] = 40;
    engine.SimulateLinearMove(a, b);
    EXPECT_NEAR(engine.GetCurrentVolume(), fromX, 1e-4 * fromX);
}

TEST_F(CalvexTurningTest, ATypedTurningToolTurnsThroughItsConversion) {
    using namespace cadcam;
    const hbHolderDefinition<double> holder(hbTurningSolidDefinition<double>(measures::metric));
    const hbkToolPointer typed(new hbDiamondTurningTool(holder, 0.8, 12.7, 80, 1));
    engine.SetMoveTool({{typed, 0}});
    const float before = engine.GetCurrentVolume();
    engine.SimulateLinearMove(At(22, 0, 100), At(22, 0, -10));
    const float after = engine.GetCurrentVolume();
    EXPECT_LT(after, before - 1.0f);
    // the same cut as the generic extruded tool it converts to
    engine.SetCylinderStock(80, 25, {0, 0, 0}, {0, 0, 1}, {}, {});
    engine.SetMoveTool({{hbkToolPointer(ConvertToGenericExtruded(*typed, 1e-3)), 0}});
    engine.SimulateLinearMove(At(22, 0, 100), At(22, 0, -10));
    EXPECT_EQ(engine.GetCurrentVolume(), after);
}

// Mode 0 mills, mode 1 turns, mode 2 turns with a turning tool and mills with a milling tool;
// a drill on the rotary axis cuts alike in either mode.
TEST_F(CalvexTurningTest, TheSpindleModeSwitchesWithinAJob) {
    const float bar = engine.GetCurrentVolume();
    engine.SetTurningSpindleMode(2);
    engine.SetMoveTool({{RectangleLatheTool(2), 0}});
    engine.SimulateLinearMove(At(20, 0, 90), At(20, 0, 70));
    const float turned = engine.GetCurrentVolume();
    EXPECT_NEAR(bar - turned, Cylinder(25, 10) - Cylinder(20, 10), 2e-3 * (bar - turned));
    // a slot 6 wide and 2 deep across the turned end: milled, not revolved
    engine.SetMoveTool({{FlatTool(3, 30), 0}});
    engine.SimulateLinearMove(At(-30, 0, 68), At(30, 0, 68));
    const float milled = engine.GetCurrentVolume();
    // (the tool's 30 mm of flute take the strip above z = 68: 2 mm of radius 25, 10 of 20)
    EXPECT_NEAR(turned - milled, 6 * (2 * 50 + 10 * 40), 0.03 * 3000);
    // a drill of radius 3 plunged on the axis: the same hole spinning or not
    engine.SetTurningSpindleMode(1);
    engine.SimulateLinearMove(At(0, 0, 90), At(0, 0, 40));
    const float drilledTurning = engine.GetCurrentVolume();
    engine.SetTurningSpindleMode(0);
    engine.SetCylinderStock(80, 25, {0, 0, 0}, {0, 0, 1}, {}, {});
    engine.SetTurningSpindleMode(2);
    engine.SetMoveTool({{RectangleLatheTool(2), 0}});
    engine.SimulateLinearMove(At(20, 0, 90), At(20, 0, 70));
    engine.SetMoveTool({{FlatTool(3, 30), 0}});
    engine.SimulateLinearMove(At(-30, 0, 68), At(30, 0, 68));
    engine.SetTurningSpindleMode(0);
    engine.SimulateLinearMove(At(0, 0, 90), At(0, 0, 40));
    EXPECT_EQ(engine.GetCurrentVolume(), drilledTurning);
}

TEST_F(CalvexTurningTest, AFluteThatDoesNotRemoveCutsNothing) {
    ToolBehaviourRecord record{};
    record.toleranceAppliesTo = 1;
    engine.GetAddMaterial(record, 0);
    record.Part(hbkToolPart::Flute).removesMaterial = 0;
    engine.AddMaterial(record, 0);
    engine.SetMoveTool({{RectangleLatheTool(2), 0}});
    const float bar = engine.GetCurrentVolume();
    engine.SimulateLinearMove(At(20, 0, 90), At(20, 0, 40));
    EXPECT_EQ(engine.GetCurrentVolume(), bar);
}

// With the spindle in milling mode the stock stands still: the insert (40 along x, the width
// along z, 1 thick along y) sweeps its box.
TEST_F(CalvexTurningTest, ATurningToolInMillingModeSweepsItsInsert) {
    struct Case {
        const char* name;
        hbkMovePose from, to;
        double removed;
    };
    const std::vector<Case> cases = {
        {"across the plate along y", At(10, -20, 45), At(10, 20, 45), 40 * 20 * 2},
        {"plunged along z", At(10, 0, 60), At(10, 0, 40), 40 * 1 * 10},
        {"turned a quarter about z, across along x",
         {{-10, -30, 44}, {float(std::sqrt(0.5)), 0, 0, float(std::sqrt(0.5))}},
         {{110, -30, 44}, {float(std::sqrt(0.5)), 0, 0, float(std::sqrt(0.5))}}, 100 * 20 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetBoxStock({0, -10, 0}, {100, 10, 50}, {}, {});
        engine.SetTurningSpindleMode(0);
        engine.SetMoveTool({{RectangleLatheTool(2), 0}});
        engine.SimulateLinearMove(c.from, c.to);
        EXPECT_NEAR(engine.GetInitialVolume() - engine.GetCurrentVolume(), c.removed, 1e-3 * c.removed);
    }
    // the holder above the insert does not cut
    engine.SetBoxStock({0, -10, 0}, {100, 10, 50}, {}, {});
    engine.SimulateLinearMove(At(10, -20, 30), At(10, 20, 30));
    EXPECT_NEAR(engine.GetInitialVolume() - engine.GetCurrentVolume(), 40 * 20 * 2, 1.6);
}

// A move whose tool turns a quarter about the rotary axis while its point runs straight from
// (20, 0, 90) to (0, 20, 40): its point passes the axis at 14.1 halfway. Against the tool
// at 801 fixed poses along the move.
TEST_F(CalvexTurningTest, AToolThatTurnsDuringItsMoveMatchesManyFixedPoses) {
    engine.SetMoveTool({{RectangleLatheTool(2), 0}});
    auto pose = [](double t) {
        const double half = t * kPi / 4;
        return hbkMovePose{{float(20 - 20 * t), float(20 * t), float(90 - 50 * t)},
                           {float(std::cos(half)), 0, 0, float(std::sin(half))}};
    };
    engine.SimulateLinearMove(pose(0), pose(1));
    const double moved = engine.GetInitialVolume() - engine.GetCurrentVolume();
    engine.SetCylinderStock(80, 25, {0, 0, 0}, {0, 0, 1}, {}, {});
    for (int k = 0; k <= 800; ++k)
        engine.SimulateLinearMove(pose(k / 800.0), pose(k / 800.0));
    const double fixed = engine.GetInitialVolume() - engine.GetCurrentVolume();
    EXPECT_NEAR(moved, fixed, 2e-3 * fixed);
    // deeper than the straight move between the same radii
    EXPECT_GT(moved, 1.5 * (Cylinder(25, 40) - Cylinder(20, 40)));
}

// The tool's tip on a quarter circle of radius 10 about (15, 0, 70) rounds the bar's end:
// the corner square less the quarter disc, revolved.
TEST_F(CalvexTurningTest, AnArcOfATurningToolRoundsTheBarsEnd) {
    engine.SetMoveTool({{RectangleLatheTool(2), 0}});
    engine.SimulateArcMove(At(25, 0, 70), At(15, 0, 80), {15, 0, 70}, {0, -1, 0});
    const double removed = 2 * kPi * (2000 - 375 * kPi - 1000.0 / 3);
    EXPECT_NEAR(engine.GetInitialVolume() - engine.GetCurrentVolume(), removed, 0.01 * removed);
}

class CalvexWireTest : public CalvexEngineTest {
protected:
    // A plate 60 x 40 x 20; at a pitch of 1/16 mm the straight walls of a 0.25 mm kerf at
    // multiples of 1/8 mm lie on cell boundaries.
    void SetUp() override {
        engine.SetPrecision(1.0f / 16);
        engine.SetBoxStock({0, 0, 0}, {60, 40, 20}, {}, {});
        engine.SetWirePlanes({0, 0, 1}, 0, 20);
        engine.SetMoveTool({{Wire(0.25f), 0}});
    }
};

TEST_F(CalvexWireTest, ASquarePunchLeavesFrameAndPunch) {
    const float path[][2] = {{-5, 20}, {10, 20}, {10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 20}, {-5, 20}};
    for (std::size_t k = 0; k + 1 < std::size(path); ++k)
        engine.SimulateLinearMove(At(path[k][0], path[k][1], 0), At(path[k + 1][0], path[k + 1][1], 0));
    const double r = 0.125;
    const double kerf = 2 * 120 * r + (kPi - 4) * r * r + (10 - r) * 2 * r;
    EXPECT_NEAR(engine.GetCurrentVolume(), 60 * 40 * 20 - kerf * 20, 0.5);
}

// The upper guide 1 mm further in y than the lower one: a slanted kerf 2 r / cos a wide across
// the plate, whichever point of the wire the pose names.
TEST_F(CalvexWireTest, ATaperCutLeansTheKerf) {
    const hbkPoint3f lean{0, 1, 20};
    engine.SimulateLinearMove(Toward(-5, 20, 0, lean), Toward(65, 20, 0, lean));
    const double kerf = 60 * 20 * 0.25 * std::sqrt(401.0) / 20;
    EXPECT_NEAR(engine.GetInitialVolume() - engine.GetCurrentVolume(), kerf, 0.01 * kerf);
    const float once = engine.GetCurrentVolume();
    engine.SetBoxStock({0, 0, 0}, {60, 40, 20}, {}, {});
    engine.SimulateLinearMove(Toward(-5, 20.5f, 10, lean), Toward(65, 20.5f, 10, lean));
    EXPECT_NEAR(engine.GetCurrentVolume(), once, 1e-4 * once);
}

// Half a circle of radius 15 about the plate's centre: a half ring 2 r wide with half discs at
// its ends.
TEST_F(CalvexWireTest, AnArcCutsAHalfRing) {
    engine.SimulateArcMove(At(45, 20, 0), At(15, 20, 0), {30, 20, 0}, {0, 0, 1});
    const double r = 0.125;
    const double ring = (kPi / 2 * ((15 + r) * (15 + r) - (15 - r) * (15 - r)) + kPi * r * r) * 20;
    EXPECT_NEAR(engine.GetInitialVolume() - engine.GetCurrentVolume(), ring, 0.02 * ring);
}

TEST_F(CalvexWireTest, MovesAndToolsNotBuiltOrBadAreRefused) {
    struct Case {
        const char* name;
        std::function<void()> action;
        int32_t code;
        const wchar_t* says;
    };
    const std::vector<Case> cases = {
        {"a wire along its planes",
         [&] { engine.SimulateLinearMove(Toward(0, 0, 5, {1, 0, 0}), Toward(5, 0, 5, {1, 0, 0})); }, 20002,
         L"parallel"},
        {"planes without a normal",
         [&] {
             engine.SetWirePlanes({0, 0, 0}, 0, 20);
             engine.SimulateLinearMove(At(0, 0, 0), At(5, 0, 0));
         },
         20002, L"guide planes"},
        {"a turning tool whose insert plane is square to the axis",
         [&] {
             engine.SetWirePlanes({0, 0, 1}, 0, 20);
             engine.SetTurningSpindleMode(1);
             engine.SetMoveTool({{RectangleLatheTool(2), 0}});
             engine.SetTurningRotaryAxis(1);
             engine.SimulateLinearMove(At(20, 0, 30), At(20, 0, 10));
         },
         20002, L"square"},
    };
    const float before = engine.GetCurrentVolume();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Error error = ErrorOf(c.action);
        EXPECT_EQ(error.code, c.code);
        EXPECT_NE(error.message.find(c.says), std::wstring::npos)
            << std::string(error.message.begin(), error.message.end());
    }
    EXPECT_EQ(engine.GetCurrentVolume(), before);
}

} // namespace
} // namespace calvex_test
