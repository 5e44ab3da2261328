// Opening the bundled samples with the real engine library, loaded as the program loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/hbApplication.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "foundation/hbTextConversion.h"
#include "mesh/stl/hbReadSTLFile.h"

namespace {

// The scripted hosts are declared before app, so they are built first and outlive it. TearDown
// destroys app before it checks the prompt, so a box shown while the application shuts down is
// checked too.
class RealEngineOpening : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
        app->SetHosts(prompt, frame, views, pump);
        app->ComposeLibraryPaths();
        app->LoadEngineAtStartUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use
        // GetEngine() without a null check.
        ASSERT_NE(app->GetEngine(), nullptr);
    }
    void TearDown() override {
        app.reset();
        prompt.VerifyAllShown();
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
};

} // namespace

TEST_F(RealEngineOpening, EverySampleOpensWithItsStatusTextAndAStock) {
    int samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(apptest::SamplesFolder())) {
        // The iterator does not descend into subfolders, so the files under meshes are never
        // visited here.
        if (entry.path().extension() != ".nc")
            continue;
        ++samples;
        const std::wstring path = entry.path().wstring();
        SCOPED_TRACE(entry.path().filename().string());
        CCalvexApplicationSampleDoc* document = app->OpenDocumentFile(misc::hbString(path));
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(app->GetEngine()->HasWorkpiece());
        const auto& job = document->GetInterpreter();
        // The engine set-up may follow the load's text with its own.
        const std::wstring loaded = frame.LastStatusTextStartingWith(L"Process definition");
        // rfind with start position 0 can match only at the beginning, so a result of 0 means the
        // text starts with this prefix. What follows "lines in " is left unchecked.
        EXPECT_EQ(loaded.rfind(L"Process definition \"" + path + L"\" with " + std::to_wstring(job.moves.size()) +
                                   L" lines in ",
                               0),
                  0u);
        EXPECT_NE(job.stockKind, CalvexUtil::hbNCStockKind::None);
        // The scene holds the stock.
        const auto& low = document->sceneBoundingBoxMin;
        const auto& high = document->sceneBoundingBoxMax;
        // Containment rather than equality, because moves, tool reach and collision meshes may
        // make the scene box larger than the stock.
        EXPECT_TRUE(low.x <= job.stockBoxMin.x && low.y <= job.stockBoxMin.y && low.z <= job.stockBoxMin.z);
        EXPECT_TRUE(high.x >= job.stockBoxMax.x && high.y >= job.stockBoxMax.y && high.z >= job.stockBoxMax.z);
        EXPECT_EQ(document->currentMove, 0);
    }
    // Without this check an empty samples folder would pass, as the loop would never run.
    EXPECT_GE(samples, 1) << "no sample found";
}

TEST_F(RealEngineOpening, AnStlStockGivesTheMeshBoxAsSceneBox) {
    const std::wstring path = apptest::SamplesFolder() + L"meshes/stepped-part.stl";
    cadcam::hbTMesh<float> mesh(measures::metric);
    // The test reads the mesh itself, so the expected box does not come from the document under
    // test.
    cadcam::ReadSTLFile<float>(misc::hbString(path), mesh, true, false, true);
    const auto& box = mesh.GetBoundingBox();
    CCalvexApplicationSampleDoc* document = app->OpenDocumentFile(misc::hbString(path));
    ASSERT_NE(document, nullptr);
    // The stock size is the longest edge of the box: edges of 10, 20 and 5 would give 20.
    EXPECT_EQ(document->simulationSettings.stockSize, std::max({box.max.x - box.min.x, box.max.y - box.min.y,
                                                                box.max.z - box.min.z}));
    if (!app->GetEngine()->HasWorkpiece()) {
        // Without a workpiece the scene box taken from the engine is the unit box.
        EXPECT_FALSE(document->stockDefined);
        EXPECT_EQ(document->sceneBoundingBoxMin, cadcam::hbTPoint3d<float>(-1, -1, -1));
        EXPECT_EQ(document->sceneBoundingBoxMax, cadcam::hbTPoint3d<float>(1, 1, 1));
        // The skip leaves the test here, so the checks below run only when the engine holds a
        // workpiece.
        GTEST_SKIP() << "the engine library builds no mesh stock yet";
    }
    EXPECT_TRUE(document->stockDefined);
    EXPECT_EQ(document->sceneBoundingBoxMin, box.min);
    EXPECT_EQ(document->sceneBoundingBoxMax, box.max);
}
