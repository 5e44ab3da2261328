// Mill-turn through the library: milling tools off the rotary axis while the spindle turns the
// bar (spindle mode 1), against closed forms of the rings they cut and against a turning tool
// of the same outline.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"

namespace calvex_test {
namespace {

constexpr double kPi = std::numbers::pi;

double Cylinder(double r, double h) { return kPi * r * r * h; }
double Ring(double inner, double outer, double h) { return Cylinder(outer, h) - Cylinder(inner, h); }

// What an end mill of radius 3 fed to x = 15 at y = 8 takes from the bar of radius 25.
double OffCentreRing() {
    const int steps = 20000;
    double sum = 0;
    for (int k = 0; k < steps; ++k) {
        const double t = -3 + 6 * (k + 0.5) / steps;
        const double y = 8 - std::sqrt(9 - t * t);
        sum += kPi * (25 * 25 - 15 * 15 - y * y) * 6 / steps;
    }
    return sum;
}

// The tool tip at (x, y, z) with its axis (tip towards holder) along +x.
hbkMovePose AlongX(float x, float y, float z) {
    const float h = float(std::sqrt(0.5));
    return {{x, y, z}, {h, 0, h, 0}};
}

class CalvexMillTurnTest : public CalvexEngineTest {
protected:
    // A bar of radius 25 about z from z = 0 to 80, turning.
    void SetUp() override {
        engine.SetPrecision(0.25f);
        NewBar();
        engine.SetTurningRotaryAxis(2);
        engine.SetTurningSpindleMode(1);
    }
    void NewBar() { engine.SetCylinderStock(80, 25, {0, 0, 0}, {0, 0, 1}, {}, {}); }
    double Removed() { return Cylinder(25, 80) - engine.GetCurrentVolume(); }
};

// The nearest point of a radially fed end mill's face to the axis is its centre: the ring's
// inner radius is the tip's distance from the axis, its width the tool's diameter, whether the
// tool comes straight in, from the side or off centre height.
TEST_F(CalvexMillTurnTest, AnEndMillFedRadiallyCutsARingOfItsDiameter) {
    struct Case {
        const char* name;
        hbkMovePose from, to;
        double removed;
    };
    const std::vector<Case> cases = {
        {"straight in to radius 15", AlongX(40, 0, 40), AlongX(15, 0, 40), Ring(15, 25, 6)},
        {"straight in to radius 20", AlongX(40, 0, 20), AlongX(20, 0, 20), Ring(20, 25, 6)},
        // off centre height by 8: at z = 40 + t the face's nearest point to the axis lies at
        // hypot(15, 8 - sqrt(9 - t^2))
        {"off centre height", AlongX(40, 8, 40), AlongX(15, 8, 40), OffCentreRing()},
        // along the axis at radius 15: the ring grows by the length of the move
        {"along the axis", AlongX(15, 0, 30), AlongX(15, 0, 50), Ring(15, 25, 26)},
    };
    engine.SetMoveTool({{FlatTool(3, 30), 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBar();
        engine.SimulateLinearMove(c.from, c.to);
        EXPECT_NEAR(Removed(), c.removed, 0.01 * c.removed);
    }
}

// An end mill whose axis is the rotary axis's direction, off the axis, reaches the radii from
// its distance less its radius on: the outline of a turning tool plunged at that radius.
TEST_F(CalvexMillTurnTest, AnEndMillAlongTheAxisCutsAsATurningToolOfItsOutline) {
    engine.SetMoveTool({{FlatTool(5, 30), 0}});
    engine.SimulateLinearMove(At(20, 0, 90), At(20, 0, 60));
    const double milled = Removed();
    EXPECT_NEAR(milled, Ring(15, 25, 20), 0.01 * Ring(15, 25, 20));
    NewBar();
    engine.SetMoveTool({{RectangleLatheTool(2), 0}});
    engine.SimulateLinearMove(At(15, 0, 90), At(15, 0, 60));
    EXPECT_NEAR(milled, Removed(), 1e-3 * milled);
}

// The stock turns fully during a move, so the tool's place about the axis does not matter: an
// arc about the axis cuts what a plunge at one of its points cuts.
TEST_F(CalvexMillTurnTest, AnArcAboutTheAxisCutsAsAPlungeAtOneOfItsPoints) {
    engine.SetMoveTool({{FlatTool(5, 30), 0}});
    engine.SimulateLinearMove(At(20, 0, 90), At(20, 0, 60));
    const double plunged = Removed();
    NewBar();
    engine.SimulateArcMove(At(20, 0, 60), At(0, 20, 60), {0, 0, 60}, {0, 0, 1});
    EXPECT_NEAR(Removed(), plunged, 2e-3 * plunged);
}

// A holder swept into the bar is a crash: the parts that do not cut are checked as turning.
TEST_F(CalvexMillTurnTest, AHolderReachingTheBarIsACrash) {
    engine.SetMoveTool({{FlatTool(3, 30), 0}});
    ToolBehaviourRecord behaviour;
    engine.GetAddMaterial(behaviour, 0);
    behaviour.Part(hbkToolPart::Arbor).collisionCheck = 1;
    behaviour.Part(hbkToolPart::Holder).collisionCheck = 1;
    engine.AddMaterial(behaviour, 0);
    std::vector<hbkCrashRecord> records;
    engine.SimulateLinearMove(AlongX(60, 0, 40), AlongX(15, 0, 40));
    engine.GetCrashRecords(records);
    EXPECT_TRUE(records.empty());
    // the arbor (from 30 above the tip) reaches radius 25 - 30 < 0: into the bar
    engine.SimulateLinearMove(AlongX(15, 0, 40), AlongX(-10, 0, 40));
    engine.GetCrashRecords(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].flags & (hbkCrashRecord::kArbor | hbkCrashRecord::kHolder), 0u);
}

} // namespace
} // namespace calvex_test
