// Simulation files, exports and the record player through the real engine library, loaded as
// the program loads it: a played job saved and opened again, the saved mesh of a played job,
// a recorded run replayed to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "app/hbApplication.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "foundation/hbTextConversion.h"
#include "mesh/stl/hbReadSTLFile.h"
#include "mesh/tests/support/hbMeshValidation.h"
#include "platform/tests/TestFolder.h"

namespace {

// A pocket in a box: two levels of straight moves.
constexpr char kJob[] =
    "STOCK 0 0 0 60 40 20 ;\n"
    "TOOL 8 0 30 ;\n"
    "RAPID X 15 Y 12 Z 30 ;\n"
    "CUT Z 16 ;\n"
    "CUT X 45 ;\n"
    "CUT Y 28 ;\n"
    "CUT X 15 ;\n"
    "CUT Y 12 ;\n"
    "CUT Z 12 ;\n"
    "CUT X 45 ;\n"
    "CUT Y 28 ;\n";

// Runs the application object with the real engine but scripted hosts, so file dialogs, message
// boxes and status texts are answered or recorded without a display. Each test gets its own
// application and engine.
class RealEngineFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = apptest::MakeTemporaryFolder();
        app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
        // Set before the engine is loaded, so that anything reported while loading reaches the
        // scripted prompt.
        app->SetHosts(prompt, frame, views, pump);
        app->ComposeLibraryPaths();
        app->LoadEngineAtStartUp();
        // A fatal failure here skips the test's body, which uses the engine without checking it;
        // TearDown still runs.
        ASSERT_NE(app->GetEngine(), nullptr);
        jobPath = folder + L"pocket.nc";
        // The temporary stream closes at the end of this statement, so the job is completely on
        // disk before a test opens it.
        std::ofstream(std::filesystem::path(jobPath)) << kJob;
    }
    void TearDown() override {
        // The application goes first, while its hosts still exist; the check that follows then
        // covers boxes from the shutdown too.
        app.reset();
        prompt.VerifyAllShown();
    }
    hbMotraxCalvex& Engine() { return *app->GetEngine(); }
    // Opens the job and plays its moves up to (not including) end, as the loop does.
    CCalvexApplicationSampleDoc& PlayJob(int32_t end) {
        CCalvexApplicationSampleDoc* document = app->OpenDocumentFile(misc::hbString(jobPath));
        EXPECT_NE(document, nullptr);
        for (int32_t move = 0; move < end; ++move) {
            // SimulateMove is not given a move, it works on currentMove, which therefore has to be
            // set before each call.
            document->currentMove = move;
            float result = 0;
            document->SimulateMove(result);
        }
        // Leaves the document at the next move to play: with end 6, moves 0 to 5 are done and
        // currentMove is 6.
        document->currentMove = end;
        return *document;
    }

    std::wstring folder;
    std::wstring jobPath;
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
};

} // namespace

TEST_F(RealEngineFiles, APlayedJobSavedAsZpsOpensWithItsMoveCameraAndVolume) {
    // Six of the nine moves: the whole first level at Z 16 is cut and the second is not begun, so
    // the file has to keep a state in the middle of the job.
    CCalvexApplicationSampleDoc& document = PlayJob(6);
    document.viewer.eyePosition = {100, -60, 80};
    document.viewer.zoom = 2.5f;
    const float volume = Engine().GetCurrentVolume();
    ASSERT_LT(volume, Engine().GetInitialVolume() - 100) << "the played moves cut";
    std::filesystem::create_directories(std::filesystem::path(folder + L"saved"));
    frame.saveFiles = {folder + L"saved/run.zps"};
    document.OnSaveSimulation();
    for (const wchar_t* name : {L"run.zps", L"run.bin", L"pocket.nc"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder + L"saved/" + name)))
            << misc::WideToNarrow(name);

    // Another job in between, then the saved one.
    std::filesystem::remove(std::filesystem::path(jobPath));
    ASSERT_NE(app->OpenDocumentFile(misc::hbString(folder + L"saved/pocket.nc")), nullptr);
    // Opening the job anew gives back the uncut stock. This makes sure that the cut volume checked
    // after the next open comes from the saved files and is not left over in the engine.
    EXPECT_EQ(Engine().GetCurrentVolume(), Engine().GetInitialVolume());
    ASSERT_NE(app->OpenDocumentFile(misc::hbString(folder + L"saved/run.zps")), nullptr);
    // The reference dates from before both opens: the test relies on the application loading each
    // file into the same document object.
    EXPECT_EQ(document.currentMove, 6);
    EXPECT_EQ(document.viewer.eyePosition, cadcam::hbTPoint3d<float>(100, -60, 80));
    EXPECT_EQ(document.viewer.zoom, 2.5f);
    EXPECT_EQ(Engine().GetCurrentVolume(), volume);
    EXPECT_EQ(document.GetInterpreter().ncFilePath.GetText(), folder + L"saved/pocket.nc");
    // All moves of the job are read again, not just the six played, so the run can go on from move
    // 6.
    EXPECT_EQ(document.GetInterpreter().moves.size(), 9u);
    EXPECT_TRUE(document.stockDefined);
}

TEST_F(RealEngineFiles, SaveMeshOfAPlayedJobIsAClosedMeshOfTheEnginesVolume) {
    CCalvexApplicationSampleDoc& document = PlayJob(9);
    const double volume = Engine().GetCurrentVolume();
    for (const bool viaMesh : {true, false}) {
        SCOPED_TRACE(viaMesh ? "the program's writer" : "the engine's export");
        document.saveViaMesh = viaMesh;
        // A separate file for each writer, so the second pass cannot check what the first one
        // wrote.
        const std::wstring path = folder + (viaMesh ? L"via-mesh.stl" : L"engine.stl");
        frame.saveFiles = {path};
        document.OnSaveMesh();
        cadcam::hbTMesh<float> mesh(measures::metric);
        cadcam::ReadSTLFile<float>(misc::hbString(path), mesh, true, false, true);
        // A binary STL has an 80-byte header, a 4-byte count and 50 bytes per triangle; a mesh of
        // 12 triangles takes 84 + 600 = 684 bytes. A size that differs means triangles lost in
        // reading or stray bytes in the file.
        EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(path)), 84 + 50 * mesh.GetTriangles().size());
        const meshtest::hbMeshValidationReport report = meshtest::ExpectClosedOutwardMesh(mesh, "saved mesh");
        double meshVolume = 0;
        for (const meshtest::hbMeshShellReport& shell : report.shells)
            meshVolume += shell.signedVolume;
        // Within a thousandth of the volume, which is less than 48 for this 60 x 40 x 20 box.
        EXPECT_NEAR(meshVolume, volume, 1e-3 * volume);
    }
}

TEST_F(RealEngineFiles, ARecordedRunReplaysToStreamEnded) {
    // Set before the recording starts, since the records are written below this data folder; the
    // test then finds only its own.
    const testsupport::EnvironmentScope data("XDG_DATA_HOME", misc::WideToNarrow(folder + L"data"));
    // Started before PlayJob opens the job, so the record also covers setting up the stock and the
    // tool, not just the moves.
    Engine().StartRecording();
    PlayJob(9);
    Engine().StopRecording();
    const double volume = Engine().GetCurrentVolume();
    std::vector<std::filesystem::path> records;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(folder + L"data/hbCalvex/records")))
        records.push_back(entry.path());
    // Fatal, because the first entry is used below and an empty list would have none.
    ASSERT_EQ(records.size(), 1u);

    CCalvexApplicationSampleDoc* document = app->OpenDocumentFile(misc::hbString(records[0].wstring()));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->playerMode);
    // The largest limit lets the replay run until the stream itself ends, however many records it
    // holds.
    document->PlayRecords(Engine(), std::numeric_limits<int>::max());
    ASSERT_FALSE(frame.statusTexts.empty());
    EXPECT_EQ(frame.statusTexts.back(), L"Stream ended");
    EXPECT_TRUE(document->playerStreamEnded);
    EXPECT_GT(document->playerTotalTime, 0);
    EXPECT_EQ(Engine().GetCurrentVolume(), volume);
}
