/*
 * Runs the document's set-up against the real engine library and asks the engine what it ended up
 * with. A test parses a sample job, calls InitSimulation and then compares the engine's stock box,
 * volume or collision meshes with the job. The hosts are scripted, so an error box would show up
 * as an entry in the prompt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <memory>
#include <string>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbScriptedHosts.h"

namespace {

// The document set up over the real engine library, loaded as the program loads it.
class SetUpWithEngine : public ::testing::Test {
protected:
    // The library paths must be composed before the engine is loaded. Without an engine the
    // assertion ends the test here, before its body dereferences the pointer.
    void SetUp() override {
        application->ComposeLibraryPaths();
        application->LoadEngineAtStartUp();
        ASSERT_NE(application->GetEngine(), nullptr);
    }
    void TearDown() override {
        // The application goes first, so the prompt check also covers what is reported while it
        // shuts down.
        application.reset();
        prompt.VerifyAllShown();
    }
    void Load(const std::wstring& sample) {
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_TRUE(document->GetInterpreter().ParseFile(apptest::SamplesFolder() + sample, -0.1f, 0.1f, false));
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    // Members are initialised in the order of declaration: the hosts above must exist before
    // SetHosts receives them, and the document below is fetched from the finished application.
    std::unique_ptr<CCalvexApplicationSampleApp> application = [this] {
        auto app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
        app->SetHosts(prompt, frame, views, pump);
        return app;
    }();
    CCalvexApplicationSampleDoc* document = application->GetDocument();
};

TEST_F(SetUpWithEngine, EverySampleInitialisesWithoutAReport) {
    for (const wchar_t* sample : {L"pocket-linear.nc", L"milling-3axis.nc", L"milling-5axis.nc",
                                  L"target-and-collision.nc", L"turning.nc", L"wire.nc"}) {
        Load(sample);
        document->InitSimulation();
        EXPECT_EQ(prompt.shown.size(), 0u) << std::string(sample, sample + std::wcslen(sample));
        // Keeps a report of one sample from being counted against the next.
        prompt.shown.clear();
        EXPECT_TRUE(application->GetEngine()->HasWorkpiece()) << std::string(sample, sample + std::wcslen(sample));
        EXPECT_EQ(document->currentMove, 0);
        document->ResetEngine();
    }
}

TEST_F(SetUpWithEngine, TheEnginesStockIsTheJobsBox) {
    Load(L"pocket-linear.nc");
    document->InitSimulation();
    hbMotraxCalvex& engine = *application->GetEngine();
    const auto& job = document->GetInterpreter();
    hbkPoint3f min, max;
    engine.GetStockBoundingBox(min, max);
    const float step = engine.GetPrecision();
    EXPECT_EQ(step, document->simulationSettings.precision);
    const float got[6] = {min.x, min.y, min.z, max.x, max.y, max.z};
    const float wanted[6] = {job.stockBoxMin.x, job.stockBoxMin.y, job.stockBoxMin.z,
                             job.stockBoxMax.x, job.stockBoxMax.y, job.stockBoxMax.z};
    // The engine may be off by one precision step per coordinate, as its stock is only as fine as
    // that step.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], wanted[i], step) << i;
    const cadcam::hbTPoint3d<float> size = job.stockBoxMax - job.stockBoxMin;
    const double volume = static_cast<double>(size.x) * size.y * size.z;
    EXPECT_NEAR(engine.GetCurrentVolume(), volume, volume * 0.001);
}

// The turning sample's profile stock is its bar: radius 25 about z, 80 long.
TEST_F(SetUpWithEngine, TheTurningSampleGetsItsBarAsStock) {
    Load(L"turning.nc");
    document->InitSimulation();
    hbMotraxCalvex& engine = *application->GetEngine();
    ASSERT_TRUE(engine.HasWorkpiece());
    hbkPoint3f min, max;
    engine.GetStockBoundingBox(min, max);
    const float got[6] = {min.x, min.y, min.z, max.x, max.y, max.z};
    const float wanted[6] = {-25, -25, 0, 25, 25, 80};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], wanted[i], 1e-4) << i;
    // About 157080 cubic units; the tolerance of 0.3 percent allows roughly 471.
    const double volume = M_PI * 25 * 25 * 80;
    EXPECT_NEAR(engine.GetInitialVolume(), volume, volume * 0.003);
}

// The engine drops the moving collision meshes at every reset: the mesh added again by the next
// reset gets the same handle, and the engine holds one mesh, not one per reset.
TEST_F(SetUpWithEngine, EveryResetAddsTheCollisionMeshAfresh) {
    Load(L"target-and-collision.nc");
    auto& job = document->GetInterpreter();
    ASSERT_FALSE(job.collisionMeshes.empty());
    // Must be set before InitSimulation, which adds the mesh for the first time.
    job.addedCollisionMesh = job.collisionMeshes[0];
    document->InitSimulation();
    EXPECT_EQ(document->movingCollisionMeshHandle, 0);
    document->ResetEngine();
    document->ResetEngine();
    EXPECT_EQ(document->movingCollisionMeshHandle, 0);
    hbMotraxCalvex& engine = *application->GetEngine();
    // Handle 0 can be moved and handle 1 is unknown. Had the meshes piled up over the
    // initialisation and the two resets, handle 1 would exist as well.
    EXPECT_NO_THROW(engine.MoveCollisionMesh(0, hbkMovePose::Identity()));
    EXPECT_THROW(engine.MoveCollisionMesh(1, hbkMovePose::Identity()), misc::hbException);
}

} // namespace
