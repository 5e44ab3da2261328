// A laser beam (a wire tool with its wire flag clear) through the library: it cuts as the
// ball-ended cylinder of its diameter and length along every move a milling tool takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "tools/base/hbWireTool.h"

namespace calvex_test {
namespace {

constexpr double kPi = std::numbers::pi;

hbkToolPointer Laser(float diameter, float length) {
    return hbkToolPointer(new cadcam::hbWireTool(diameter, length, measures::metric, false));
}

// The orientation tilting +z by degrees about +y.
hbkMovePose Tilted(float x, float y, float z, double degrees) {
    const double half = degrees * kPi / 360;
    return {{x, y, z}, {float(std::cos(half)), 0, float(std::sin(half)), 0}};
}

class CalvexLaserTest : public CalvexEngineTest {
protected:
    // A 60 x 40 x 20 box at a pitch of 0.1 mm.
    void SetUp() override {
        engine.SetPrecision(0.1f);
        engine.SetBoxStock({0, 0, 0}, {60, 40, 20}, {}, {});
    }
    static float Removed(hbMotraxCalvex& e) { return e.GetInitialVolume() - e.GetCurrentVolume(); }
};

// A beam of diameter 4 with its tip 3 below the top face along y = 20: the groove's section
// is a half disc of radius 2 about z = 19 under a 4 wide strip from z = 19 to 20. Every
// vertex of the stock's surface on the groove lies on that section within the pitch, and the
// deepest lies at the tip.
TEST_F(CalvexLaserTest, AGrooveAlongALineHasTheBallEndedBeamsSection) {
    constexpr double r = 2, centre = 19, tip = 17, mid = 20, pitch = 0.1;
    engine.SetMoveTool({{Laser(4, 30), 0}});
    engine.SimulateLinearMove(At(-5, 20, 17), At(65, 20, 17));
    const double exact = (kPi * r * r / 2 + 2 * r * (20 - centre)) * 60;
    EXPECT_NEAR(Removed(engine), exact, 5e-3 * exact);

    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    double deepest = 20, widest = 0;
    int samples = 0;
    for (const auto& [id, corners] : renderer.log.groups)
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            const double x = corners[i], y = corners[i + 1], z = corners[i + 2];
            if (x < 10 || x > 50 || z > 20 - pitch || z < tip - pitch || std::abs(y - mid) > r + pitch)
                continue;
            ++samples;
            const double off = z < centre ? std::hypot(y - mid, z - centre) - r : std::abs(y - mid) - r;
            ASSERT_LE(std::abs(off), pitch / 2) << "at y " << y << ", z " << z;
            deepest = std::min(deepest, z);
            widest = std::max(widest, std::abs(y - mid));
        }
    EXPECT_GT(samples, 1000);
    EXPECT_NEAR(deepest, tip, pitch / 2);
    EXPECT_NEAR(widest, r, pitch / 2);
}

// Each move kind of a milling tool cuts with the beam what a ball-end mill of the same size
// cuts (curved moves in pieces within 0.05 mm).
TEST_F(CalvexLaserTest, EveryMoveKindCutsLikeABallEndMillOfTheSameSize) {
    struct Case {
        const char* name;
        std::function<void(hbMotraxCalvex&)> move;
    };
    const std::vector<Case> cases = {
        {"linear", [](hbMotraxCalvex& e) { e.SimulateLinearMove(At(5, 5, 18), At(50, 30, 16)); }},
        {"tilted linear", [](hbMotraxCalvex& e) { e.SimulateLinearMove(Tilted(5, 5, 18, 30), Tilted(50, 5, 18, 30)); }},
        {"arc", [](hbMotraxCalvex& e) { e.SimulateArcMove(At(40, 20, 18), At(20, 20, 18), {30, 20, 18}, {0, 0, 1}); }},
        {"helix sweep",
         [](hbMotraxCalvex& e) { e.SimulateArcSweepMove(At(40, 20, 19), 540, {30, 20, 19}, {0, 0, 1}, -2, 0); }},
        // the stock turns about x: the beam, radial at 5 from the axis, runs on a helix about it
        {"thread", [](hbMotraxCalvex& e) { e.SimulateThreadMove(At(5, 0, 5), At(13, 0, 5), 4, 0, true); }},
        {"five-axis", [](hbMotraxCalvex& e) { e.Simulate5AxisMove(Tilted(10, 20, 18, -20), Tilted(50, 24, 18, 25)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto laser = library.Create(), ball = library.Create();
        for (auto* e : {laser.get(), ball.get()}) {
            e->SetPrecision(0.1f);
            e->SetBoxStock({0, 0, 0}, {60, 40, 20}, {}, {});
            e->SetCutParameter(0.05f);
        }
        laser->SetMoveTool({{Laser(4, 30), 0}});
        ball->SetMoveTool({{BallTool(2, 30), 0}});
        c.move(*laser);
        c.move(*ball);
        EXPECT_GT(Removed(*ball), 10.0f);
        EXPECT_NEAR(Removed(*laser), Removed(*ball), 1e-4 * Removed(*ball));
    }
}

TEST_F(CalvexLaserTest, ABeamWithoutADiameterOrLengthIsRefused) {
    struct Case {
        const char* name;
        float diameter, length;
        const wchar_t* says;
    };
    const std::vector<Case> cases = {
        {"zero diameter", 0, 30, L"diameter"},
        {"negative length", 4, -1, L"length"},
        {"NaN diameter", std::nanf(""), 30, L"diameter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Error error = ErrorOf([&] { engine.SetMoveTool({{Laser(c.diameter, c.length), 0}}); });
        EXPECT_EQ(error.code, 20002);
        EXPECT_NE(error.message.find(c.says), std::wstring::npos)
            << std::string(error.message.begin(), error.message.end());
    }
    EXPECT_EQ(engine.GetCurrentVolume(), engine.GetInitialVolume());
}

} // namespace
} // namespace calvex_test
