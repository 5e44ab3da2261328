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
#include "foundation/hbTextConversion.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "overlays/hbkToolManager.h"
#include "render/hbGLResourceManager.h"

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

// The application core with scripted hosts, the simulation loop's frame and the engine library
// loaded at start-up.
class SimulationLoopWithTheEngine : public ::testing::Test {
protected:
    void SetUp() override {
        app.SetHosts(prompt, frame, views, pump);
        app.ComposeLibraryPaths();
        app.LoadEngineAtStartUp();
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    apptest::ScriptedRunWindow window;
    hbDocumentRunRewind rewind;
    CCalvexApplicationSampleApp app{apptest::RuntimeFolder()};
    CMainFrame frame{app, window, views, rewind};
};

TEST_F(SimulationLoopWithTheEngine, PlaysThePocketSampleToTheEnd) {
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

// A rapid move down into the stock with the flute's collision check switched on through the
// Parameters command: the run asks once, naming the move; Yes goes on to the end.
TEST_F(SimulationLoopWithTheEngine, ARapidThroughTheStockAsksOnceNamingTheMove) {
    ASSERT_NE(app.GetEngine(), nullptr);
    CCalvexApplicationSampleDoc& document = *app.GetDocument();
    document.settingsFilePath = misc::hbString(apptest::MakeTemporaryFolder() + L"CalvexApplicationSample.ini");
    document.LoadSettings();
    const std::wstring path = apptest::MakeTemporaryFolder() + L"rapid.nc";
    std::ofstream(std::filesystem::path(path))
        << "STOCK 0 0 0 50 50 20 ;\n"
           "GENERICTOOL CUTTING LINE ps 0 0 pe 5 0 LINE ps 5 0 pe 5 30 LINE ps 5 30 pe 0 30 ;\n"
           "RAPID X 25 Y 25 Z 50 ;\nRAPID X 25 Y 25 Z 40 ;\nRAPID X 25 Y 25 Z 10 ;\nRAPID X 25 Y 25 Z 50 ;\n"
           "RAPID X 40 Y 40 Z 50 ;\n";
    document.LoadProcessDefinition(misc::hbString(path));
    ASSERT_EQ(document.GetInterpreter().moves.size(), 5u);

    views.activeView = true;
    views.settingsDialog = [](hbSimulationSettingsDialogValues& values) {
        values.collisionCheck[0] = 1;
        return hbDialogResult::Ok;
    };
    document.OnParameters();
    ASSERT_TRUE(document.collisionCheck[0]);

    prompt.Expect(L"Simulation detected that, \nduring a rapidmove the edge \ncollided with the actual stock!",
                  hbPromptAnswer::Yes);
    frame.OnPlay();
    prompt.VerifyAllShown();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.GetText().find(L"Move number : 2.000000"), std::wstring::npos)
        << misc::WideToNarrow(prompt.shown[0].text.GetText());
    EXPECT_EQ(document.currentMove, 5);
    EXPECT_FALSE(document.reportRapidEdgeCollisions);
    app.Shutdown();
}

// Tool managers whose part-mesh builder fails on its first call and then meshes a triangle.
class FailingOnceOverlays : public hbSceneOverlays {
public:
    misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneHandler> CreateSectionPlaneHandler(
        const misc::hbAutoPointer<CalvexUtil::hbkStockHandler>&, hbMotraxCalvex&) override {
        return {};
    }
    std::shared_ptr<CalvexUtil::hbkToolManager> CreateToolManager(const std::vector<hbMotraxCalvex*>& engines) override {
        return std::make_shared<CalvexUtil::hbkToolManager>(
            engines, &meshResources, [this](const cadcam::hbTool&, float, cadcam::hbToolMeshPartFlags) {
                if (builds++ == 0)
                    throw misc::hbException(0, L"the tool cannot be meshed");
                using Mesh = cadcam::hbTMesh<float>;
                Mesh::Triangle triangle;
                triangle.vertexIndices[0] = 0;
                triangle.vertexIndices[1] = 1;
                triangle.vertexIndices[2] = 2;
                return CalvexUtil::hbkToolPartMesh(new Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {triangle}, measures::metric));
            });
    }
    CalvexUtil::hbGLResourceManager meshResources;
    int builds = 0;
};

// The mesh error comes out of the engine's move-finished callback: the run reports it like any
// failed move, and playing on reaches the end with the tool shown at the last move's end.
TEST_F(SimulationLoopWithTheEngine, AToolMeshErrorDuringPlayIsReportedAndPlayingGoesOn) {
    FailingOnceOverlays overlays;
    hbMotraxCalvex* engine = app.GetEngine();
    ASSERT_NE(engine, nullptr);
    CCalvexApplicationSampleDoc& document = *app.GetDocument();
    document.sceneOverlays = &overlays;
    document.LoadProcessDefinition(misc::hbString(PocketWithGenericTool()));
    ASSERT_NE(document.toolManager, nullptr);
    const int32_t moves = static_cast<int32_t>(document.GetInterpreter().moves.size());

    prompt.Expect(L"the tool cannot be meshed", hbPromptAnswer::Cancel);
    testing::internal::CaptureStderr();
    frame.OnPlay();
    for (int again = 0; again < 3 && document.currentMove < moves; ++again)
        frame.OnPlay();
    testing::internal::GetCapturedStderr();
    prompt.VerifyAllShown();
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(document.currentMove, moves);
    const auto& data = document.toolManager->GetTools().at(engine);
    ASSERT_FALSE(data.IsNull());
    EXPECT_EQ(overlays.builds, 5);  // the failed first part, then the four parts once
    const hbkMovePose end = engine->GetActiveToolPose();
    EXPECT_EQ(data->pose.position[0], end.position[0]);
    EXPECT_EQ(data->pose.position[1], end.position[1]);
    app.Shutdown();
    EXPECT_EQ(document.toolManager, nullptr);
}

} // namespace
