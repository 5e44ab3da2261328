// The simulation loop through the real engine library, loaded as the program loads it: the
// pocket sample played to the end with a pump that does nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/hbApplication.h"
#include "app/hbSimulationLoop.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "app/tests/support/hbScriptedRunWindow.h"

namespace {

// The pocket sample with its flat end mill (TOOL 10 0 30) given as the same generic revolved
// tool: the engine takes typed tools once the tool profile approximation reaches it.
std::wstring PocketWithGenericTool() {
    std::ifstream sample(std::filesystem::path(apptest::SamplesFolder() + L"pocket-linear.nc"));
    std::stringstream text;
    text << sample.rdbuf();
    std::string job = text.str();
    const std::string typed = "TOOL 10 0 30 ;";
    const std::size_t at = job.find(typed);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        job.replace(at, typed.size(), "GENERICTOOL CUTTING LINE ps 0 0 pe 5 0 LINE ps 5 0 pe 5 30 LINE ps 5 30 pe 0 30 ;");
    const std::wstring path = apptest::MakeTemporaryFolder() + L"pocket-linear.nc";
    std::ofstream(std::filesystem::path(path)) << job;
    return path;
}

TEST(SimulationLoopWithTheEngine, PlaysThePocketSampleToTheEnd) {
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    apptest::ScriptedRunWindow window;
    hbDocumentRunRewind rewind;
    CCalvexApplicationSampleApp app(apptest::RuntimeFolder());
    CMainFrame frame(app, window, views, rewind);
    app.SetHosts(prompt, frame, views, pump);
    app.ComposeLibraryPaths();
    app.LoadEngineAtStartUp();
    hbMotraxCalvex* engine = app.GetEngine();
    ASSERT_NE(engine, nullptr);
    CCalvexApplicationSampleDoc& document = *app.GetDocument();
    document.LoadProcessDefinition(misc::hbString(PocketWithGenericTool()));
    const int32_t moves = static_cast<int32_t>(document.GetInterpreter().moves.size());
    ASSERT_GT(moves, 10);

    testing::internal::CaptureStderr();
    frame.OnPlay();
    const std::string log = testing::internal::GetCapturedStderr();
    prompt.VerifyAllShown();
    EXPECT_EQ(document.currentMove, moves);
    EXPECT_FALSE(frame.running);
    EXPECT_EQ(pump.calls, moves);
    EXPECT_NE(log.find("ZPS: Calculation finished after "), std::string::npos) << log;
    const float initial = engine->GetInitialVolume();
    EXPECT_GT(initial, 0.0f);
    // A 10 mm cutter clears a 60 x 30 x 9 mm pocket: more than half of it at least.
    EXPECT_LT(engine->GetCurrentVolume(), initial - 0.5f * 60 * 30 * 9);
    EXPECT_EQ(window.statusTexts.back().substr(0, 16), L"[3-Axis] BlkNo: ");
    app.Shutdown();
}

} // namespace
