// The turning and wire samples read by the interpreter and played move by move through the
// document into the real engine library, against the closed forms of what their moves cut.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "app/hbApplication.h"
#include "app/tests/support/hbScriptedHosts.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::string ReadSample(const wchar_t* name) {
    std::ifstream sample(std::filesystem::path(apptest::SamplesFolder() + name));
    std::stringstream text;
    text << sample.rdbuf();
    return text.str();
}

class SamplePlay : public ::testing::Test {
protected:
    void SetUp() override {
        app.SetHosts(prompt, frame, views, pump);
        app.ComposeLibraryPaths();
        app.LoadEngineAtStartUp();
        engine = app.GetEngine();
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override { app.Shutdown(); }

    // Loads the job text; the engine then gets the job's settings at the given pitch and the
    // stock from setStock, and every move through SimulateMove.
    template <class SetStock>
    void Play(const std::string& job, float pitch, SetStock&& setStock) {
        const std::wstring path = apptest::MakeTemporaryFolder() + L"job.nc";
        std::ofstream(std::filesystem::path(path)) << job;
        CCalvexApplicationSampleDoc& document = *app.GetDocument();
        document.LoadProcessDefinition(misc::hbString(path));
        const auto& interpreter = document.GetInterpreter();
        ASSERT_GT(interpreter.moves.size(), 2u);
        engine->ResetSimulation();
        engine->SetPrecision(pitch);
        setStock(interpreter);
        engine->SetTurningRotaryAxis(static_cast<int32_t>(interpreter.turningRotaryAxis));
        engine->SetTurningSpindleMode(2);
        engine->SetWirePlanes(interpreter.wirePlanesNormal, interpreter.wirePlanesPosition1,
                              interpreter.wirePlanesPosition2);
        document.currentToolIndex = -1;
        document.lastSimulatedMove = -1;
        document.stepLength = document.stepRemaining = 0;
        for (int32_t move = 0; move < static_cast<int32_t>(interpreter.moves.size()); ++move) {
            document.currentMove = move;
            float result = -1;
            document.SimulateMove(result);
            if (!interpreter.moves[move].positioningOnly) {
                EXPECT_EQ(document.lastSimulatedMove, move == 0 ? -1 : move) << "move " << move;
            }
        }
        prompt.VerifyAllShown();
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    CCalvexApplicationSampleApp app{apptest::RuntimeFolder()};
    hbMotraxCalvex* engine = nullptr;
};

// The turning sample on a bar of its profile's size (the profile stock itself is not built
// yet): the diamond insert (nose radius 0.8 about the tool's point) turns radius 23.2 from
// z = 29.2 and radius 21.2 from z = 49.2; the drill outline, 8 wide beside the axis, revolves
// into a hole of radius 8 whose floor rises 2.4 mm from its tip at radius 4 to both sides.
TEST_F(SamplePlay, TheTurningSampleTurnsTheShoulderAndDrillsTheCentre) {
    std::string job = ReadSample(L"turning.nc");
    const std::size_t from = job.find("STOCKPROFILE");
    ASSERT_NE(from, std::string::npos);
    job.replace(from, job.find(';', from) + 1 - from, "STOCKCYLINDER 80 25 0 0 0 0 0 1 ;");
    Play(job, 0.2f, [&](const auto&) { engine->SetCylinderStock(80, 25, {0, 0, 0}, {0, 0, 1}, {}, {}); });
    const double e = 4 / std::tan(59 * kPi / 180); // the drill point's height over 4 mm
    const double drill = 2 * kPi * (20 * 32 - e / 4 * 64);
    const double turned = kPi * (25 * 25 * 29.2 + 23.2 * 23.2 * 20 + 21.2 * 21.2 * 30.8) - drill;
    EXPECT_NEAR(engine->GetCurrentVolume(), turned, 5e-3 * turned);
}

// The wire sample: the kerf 0.25 wide and 20 high along the path of the wire's middle point,
// which crosses the plate's edge at y = 20 twice (in and out along one slot) and runs round
// the tapered punch: 10 + 9.5 + 39.5 + 19 + 39 + 9.5 mm, the way out lying in the way in.
TEST_F(SamplePlay, TheWireSampleCutsTheTaperedPunchFromThePlate) {
    Play(ReadSample(L"wire.nc"), 1.0f / 16, [&](const auto& job) {
        engine->SetBoxStock(job.stockBoxMin, job.stockBoxMax, {0, 0, 0}, {0, 0, 0});
    });
    const double kerf = 0.25 * 20 * (10 + 9.5 + 39.5 + 19 + 39 + 9.5);
    EXPECT_NEAR(engine->GetInitialVolume() - engine->GetCurrentVolume(), kerf, 0.05 * kerf);
}

} // namespace
