#pragma once
// The fixture of the simulation-loop tests: an application over a recording engine (vertical
// synchronisation switches off unless told otherwise), the main frame's run (CMainFrame) as the
// document's frame host over a scripted window and a recording rewind, and a job of straight
// moves with one tool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/hbApplication.h"
#include "app/hbSimulationLoop.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "app/tests/support/hbScriptedRunWindow.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "nc/hbNCMoveRecord.h"
#include "tools/base/hbWireTool.h"

namespace looptest {

class LoopEngine : public CalvexTesting::RecordingEngine {
public:
    void GetVSyncFailed(bool& failed) override {
        RecordingEngine::GetVSyncFailed(failed);
        failed = vsyncFails;
    }
    bool vsyncFails = false;
};

class SimulationLoop : public ::testing::Test {
protected:
    void SetUp() override {
        closeRequested = false;
        app = std::make_unique<CCalvexApplicationSampleApp>();
        frame = std::make_unique<CMainFrame>(*app, window, views, rewind);
        frame->clock = [this] { return now; };
        frame->RestartRunTimer();
        app->SetHosts(prompt, *frame, views, pump);
        app->engineLoader.engine = &engine;
        document = app->GetDocument();
    }
    void TearDown() override {
        app->engineLoader.engine = nullptr;
        app.reset();  // its shut-down stops the run through the frame
        frame.reset();
        closeRequested = false;
        prompt.VerifyAllShown();
    }

    CalvexUtil::hbNCProcessDefinition& Job() { return document->GetInterpreter(); }
    // count straight moves along x with tool 0.
    void MakeJob(int count) {
        Job().tools.emplace_back(new cadcam::hbWireTool(0.5f, 100.0f, measures::metric, true));
        for (int i = 0; i < count; ++i) {
            CalvexUtil::hbNCMoveRecord move;
            move.position = {static_cast<float>(i % 100), static_cast<float>(i / 100 % 100), 0};
            move.toolIndex = 0;
            Job().moves.push_back(move);
        }
    }
    // Runs the deferred work until none is left (the event loop's idle times).
    void RunIdle() {
        for (int guard = 0; frame->HasDeferredWork() && guard < 1000; ++guard)
            frame->RunDeferred();
    }
    // The move numbers the engine was told, in order.
    std::vector<std::string> MoveNumbers() const { return engine.GetCalls({"SetMoveNumber"}); }

    LoopEngine engine;
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    apptest::ScriptedRunWindow window;
    apptest::RecordingRewind rewind;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
    std::unique_ptr<CMainFrame> frame;
    CCalvexApplicationSampleDoc* document = nullptr;
    double now = 0;
};

} // namespace looptest
