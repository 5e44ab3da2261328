#pragma once
// The fixture of the per-move simulation tests: an application whose engine is a recording
// engine (the tool hand-over, the colours and the tool-behaviour records are kept as well),
// scripted hosts, and helpers that build a job's moves and tools in the document.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/hbApplication.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "nc/hbNCMoveRecord.h"
#include "tools/base/hbWireTool.h"

namespace movetest {

// The recording engine, keeping what its log prints only as "[n]" and "{}".
class CapturingEngine : public CalvexTesting::RecordingEngine {
public:
    void SetMoveTool(const std::vector<hbkMoveTool>& tools) override {
        handedTools.push_back(tools);
        RecordingEngine::SetMoveTool(tools);
    }
    void SetToolPartColors(const hbkColorRGB& flute, const hbkColorRGB& shaft, const hbkColorRGB& arbor,
                           const hbkColorRGB& holder, float alpha) override {
        partColors.push_back({flute, shaft, arbor, holder});
        partAlphas.push_back(alpha);
        RecordingEngine::SetToolPartColors(flute, shaft, arbor, holder, alpha);
    }
    void AddMaterial(const ToolBehaviourRecord& record, int32_t tool) override {
        behaviours.push_back(record);
        RecordingEngine::AddMaterial(record, tool);
    }

    std::vector<std::vector<hbkMoveTool>> handedTools;
    std::vector<std::vector<hbkColorRGB>> partColors;
    std::vector<float> partAlphas;
    std::vector<ToolBehaviourRecord> behaviours;
};

// A move of type 0 to position with the tool along +z and tool 0.
inline CalvexUtil::hbNCMoveRecord Move(float x, float y, float z, int32_t toolIndex = 0) {
    CalvexUtil::hbNCMoveRecord move;
    move.position = {x, y, z};
    move.toolIndex = toolIndex;
    return move;
}

class MoveSimulation : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<CCalvexApplicationSampleApp>();
        app->SetHosts(prompt, frame, views, pump);
        app->engineLoader.engine = &engine;
        document = app->GetDocument();
    }
    void TearDown() override {
        app->engineLoader.engine = nullptr;
        app.reset();
        prompt.VerifyAllShown();
    }

    CalvexUtil::hbNCProcessDefinition& Job() { return document->GetInterpreter(); }
    void AddTools(int count) {
        for (int i = 0; i < count; ++i)
            Job().tools.emplace_back(new cadcam::hbWireTool(0.25f + i, 100.0f, measures::metric, true));
    }
    // Simulates the move at index with the tool of that move already handed over.
    float Simulate(int32_t index) {
        document->currentMove = index;
        float result = -1;
        document->SimulateMove(result);
        return result;
    }
    std::vector<std::string> Calls(const std::vector<std::string>& names) const { return engine.GetCalls(names); }

    CapturingEngine engine;
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
    CCalvexApplicationSampleDoc* document = nullptr;
};

} // namespace movetest
