// Thread moves of a turning tool through the library: the stock turns about its rotary axis in
// step with the feed, so the insert cuts a helical groove; the turned thread against its
// closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"

namespace calvex_test {
namespace {

constexpr double kPi = std::numbers::pi;

// A thread insert of the given included angle: its tip at the reference point, its flanks
// reaching 1.5 mm out along the tool's x symmetric about the tip in z, 0.02 mm thick across.
hbkToolPointer ThreadTool(double degrees) {
    using namespace cadcam;
    const double half = 1.5 * std::tan(degrees * kPi / 360);
    Contour outline;
    AddLine(outline, {0, 0}, {1.5, -half});
    AddLine(outline, {1.5, -half}, {1.5, half});
    AddLine(outline, {1.5, half}, {0, 0});
    const hbCuttingPartDefinition<double> insert(
        MakeExtrudedSolidDefinition({outline}, 1e-4, {0, 0, 0.02}, -0.01, measures::metric));
    const hbHolderDefinition<double> holder(
        MakeExtrudedSolidDefinition({Rectangle(1.5, -2, 20, 2)}, 1e-4, {0, 0, 2}, -1, measures::metric));
    return hbkToolPointer(new hbGenericExtrudedTool(insert, holder, measures::metric));
}

// M10 x 1.5 turned over a bar of radius 5 about z from z = 0 to 20: a 60 degree insert fed to
// the thread's depth h from beyond one end to beyond the other along -z, the helix cut into
// fixed poses within a cutting tolerance of 0.02 mm.
class CalvexThreadTurningTest : public CalvexEngineTest {
protected:
    static constexpr double R = 5, P = 1.5, h = 0.92, pitch = 0.05;
    void SetUp() override {
        engine.SetPrecision(float(pitch));
        engine.SetCutParameter(0.02f);
        engine.SetCylinderStock(20, float(R), {0, 0, 0}, {0, 0, 1}, {}, {});
        engine.SetTurningRotaryAxis(2);
        engine.SetTurningSpindleMode(1);
        engine.SetMoveTool({{ThreadTool(60), 0}});
        before = engine.GetCurrentVolume();
    }
    void CutThread(float offset, float from = 22, float to = -2) {
        engine.SimulateThreadMove(At(float(R - h), 0, from), At(float(R - h), 0, to), float(P), offset, true);
    }
    // A shorter bar, 6 mm, for the passes compared below.
    void ShortBar() {
        engine.SetCylinderStock(6, float(R), {0, 0, 0}, {0, 0, 1}, {}, {});
        before = engine.GetCurrentVolume();
    }
    // The radius the thread leaves at axial position z and angle phi about the axis: the tool
    // at axial position s sits at the stock angle -2 pi (s - offset) / P, so the groove's
    // middle at phi lies at s = offset - P phi / (2 pi) + k P; the flanks rise at 60 degrees.
    static double ThreadRadius(double z, double phi, double offset) {
        const double d = std::abs(std::remainder(z - offset + P * phi / (2 * kPi), P));
        return std::min(R, R - h + d / std::tan(kPi / 6));
    }
    // What the cuts took from the bar, both volumes measured on the stock alike.
    float Removed() { return before - engine.GetCurrentVolume(); }
    float before = 0;
};

TEST_F(CalvexThreadTurningTest, AnM10ThreadMatchesTheHelixClosedForm) {
    const double offset = 0.3;
    CutThread(float(offset));
    // The groove's section (a V of depth h) swept once round per pitch over 20 mm.
    const double area = h * h * std::tan(kPi / 6);
    const double groove = area * 2 * kPi * (R - h / 3) * 20 / P;
    EXPECT_NEAR(Removed(), groove, 0.01 * groove);

    // Every vertex of the threaded surface away from the bar's ends lies on the helical
    // flanks: its distance to them (the radius' difference times the cosine of the flank's
    // slope) within the pitch. The deepest reaches the root.
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    int samples = 0;
    double deepest = R;
    for (const auto& [id, corners] : renderer.log.groups)
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            const double x = corners[i], y = corners[i + 1], z = corners[i + 2];
            const double rho = std::hypot(x, y);
            if (z < 2 || z > 18 || rho > R - pitch)
                continue;
            ++samples;
            const double off = (rho - ThreadRadius(z, std::atan2(y, x), offset)) / 2;
            ASSERT_LE(std::abs(off), pitch) << "at " << x << ", " << y << ", " << z;
            deepest = std::min(deepest, rho);
        }
    EXPECT_GT(samples, 5000);
    EXPECT_NEAR(deepest, R - h, pitch);
}

// A second pass with the same pitch and offset runs in the same groove: nothing more goes but
// what its own pieces leave within the cutting tolerance of the helix (a second groove would
// double the volume).
TEST_F(CalvexThreadTurningTest, PassesOfOneOffsetShareTheirGroove) {
    ShortBar();
    CutThread(0, 8, -2);
    const float once = Removed();
    EXPECT_GT(once, 20.0f);
    CutThread(0, 7, -1);
    EXPECT_NEAR(Removed(), once, 0.03 * once);
}

// In milling mode the stock stands still between moves, but a thread move turns it in step
// all the same: the same groove.
TEST_F(CalvexThreadTurningTest, TheSpindleModeDoesNotChangeAThread) {
    ShortBar();
    CutThread(0.3f, 8, -2);
    const float turning = Removed();
    ShortBar();
    engine.SetTurningSpindleMode(0);
    engine.SetMoveTool({{ThreadTool(60), 0}});
    CutThread(0.3f, 8, -2);
    EXPECT_EQ(Removed(), turning);
}

} // namespace
} // namespace calvex_test
