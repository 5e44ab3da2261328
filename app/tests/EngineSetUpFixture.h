/*
 * Provides the common ground for tests that run the document against a recording engine instead of
 * a loaded one. The fixture builds the application with scripted prompt, frame, views and pump,
 * and SetUp puts the engine into its loader. A test then fills the job, calls the document and
 * inspects the engine's call log, the copied records or the counters of the view host. TearDown
 * takes the engine out again and checks that the expected prompts appeared.
 */
#pragma once
// The fixture of the engine set-up tests: an application whose engine is a recording engine
// (with the records of the calls the log prints as {} kept), scripted hosts with an active
// view, and the document's process definition filled by the tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "nc/hbNCProcessDefinition.h"

namespace setuptest {

// Its overrides call the base first, so the call log stays complete, and then copy the argument.
// Each copy holds the latest call only; a test that needs an earlier one must read it before the
// next call.
class CapturingEngine : public CalvexTesting::RecordingEngine {
public:
    void AddMaterial(const ToolBehaviourRecord& record, int32_t tool) override {
        RecordingEngine::AddMaterial(record, tool);
        behaviour = record;
    }
    void SetLabelTexts(const hbkLabelTexts& texts) override {
        RecordingEngine::SetLabelTexts(texts);
        labelTexts = texts;
    }
    void SetLabelLayout(const hbkLabelLayout& layout) override {
        RecordingEngine::SetLabelLayout(layout);
        labelLayout = layout;
    }
    void SetTargetMeshes(const std::vector<CalvexUtil::hbNCTargetRecord>& targets, bool pullDown) override {
        RecordingEngine::SetTargetMeshes(targets, pullDown);
        targetMeshes = targets;
    }

    ToolBehaviourRecord behaviour;
    hbkLabelTexts labelTexts;
    hbkLabelLayout labelLayout;
    std::vector<CalvexUtil::hbNCTargetRecord> targetMeshes;
};

class SetUpViews : public apptest::ScriptedViews {
public:
    // Null stands for "no active view", which is the state a test starts in until it sets active.
    hbViewFlags* GetActiveViewFlags() override { return active ? &flags : nullptr; }
    // Runs the work at once, before returning, so its effects can be checked straight after the
    // call.
    void RunInViewContext(const std::function<void()>& work) override {
        ++contextRuns;
        work();
    }
    void SyncSectionPlanes() override { ++syncs; }
    // Keeps the address, not a copy, so the entry shows which lists were meant but not what they
    // held. The base call then does the real deletion for a host without a view.
    void DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists) override {
        deletedToolPathLists.push_back(&lists);
        hbViewHost::DeleteToolPathLists(lists);
    }
    void SetSectionPlaneMouseController(const misc::hbAutoPointer<hbkSectionPlaneMouseController>& controller) override {
        controllers.push_back(controller);
    }

    bool active = false;
    hbViewFlags flags;
    int contextRuns = 0;
    int syncs = 0;
    std::vector<CalvexUtil::hbToolPathDisplayLists*> deletedToolPathLists;
    std::vector<misc::hbAutoPointer<hbkSectionPlaneMouseController>> controllers;
};

class SetUpFrame : public apptest::ScriptedFrame {
public:
    void SetTargetMenu(const std::vector<int>& ids) override { targetMenus.push_back(ids); }
    std::vector<std::vector<int>> targetMenus;
};

inline CalvexUtil::hbNCMeshPointer MakeMesh() {
    return CalvexUtil::hbNCMeshPointer(new cadcam::hbTMesh<float>(measures::metric));
}

class EngineSetUp : public ::testing::Test {
protected:
    // The engine is a member of the fixture, and the loader gets its address with no module or
    // free function set here.
    void SetUp() override { application->engineLoader.engine = &engine; }
    void TearDown() override {
        // Done before the members are destroyed, so the application does not end with an engine it
        // neither loaded nor owns.
        application->engineLoader.engine = nullptr;
        prompt.VerifyAllShown();
    }

    // A box stock (-10, -20, -30) .. (10, 20, 0) with an additive box.
    void MakeBoxJob() {
        job.stockKind = CalvexUtil::hbNCStockKind::Cube;
        job.stockBoxMin = {-10, -20, -30};
        job.stockBoxMax = {10, 20, 0};
        job.additiveBoxCorner1 = {1, 2, 3};
        job.additiveBoxCorner2 = {4, 5, 6};
    }
    // Makes a new mesh for each target, so targets never share one.
    void AddTarget(float gouge, float excess) {
        job.targets.push_back({MakeMesh(), gouge, excess, 1.0f, 0.0f, 0.0f, 1.0f});
    }

    // Joins the calls in order, one per line, so a whole sequence can be compared with a single
    // text.
    std::string Log() const {
        std::string text;
        for (const std::string& line : engine.GetCalls())
            text += line + "\n";
        return text;
    }

    // The order of the members matters. The application's initializer uses the hosts, and document
    // and job are references reached through the application, so each must be declared after what
    // it needs. Destruction runs the other way and ends the application while hosts and engine
    // still exist.
    apptest::ScriptedPrompt prompt;
    SetUpFrame frame;
    SetUpViews views;
    apptest::ScriptedPump pump;
    CapturingEngine engine;
    std::unique_ptr<CCalvexApplicationSampleApp> application = [this] {
        auto app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
        app->SetHosts(prompt, frame, views, pump);
        return app;
    }();
    CCalvexApplicationSampleDoc& document = *application->GetDocument();
    CalvexUtil::hbNCFileInterpreter& job = document.GetInterpreter();
};

} // namespace setuptest
