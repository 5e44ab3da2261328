#pragma once
// Scripted main window and engine rewind for the tests of the simulation loop (CMainFrame).
// - ScriptedRunWindow: records status texts, posted and immediate closes, paint dispatches,
//   deferred-run requests and command-state updates; answers the frame-rate file dialog with
//   frameRateFile and counts its questions.
// - RecordingRewind: counts the initialisations and resets and rewinds the document as the
//   engine reset does (currentMove 0, nothing simulated, no tool); the reset calls the engine's
//   ResetSimulation so that it shows in the engine's log.
#include <string>
#include <vector>

#include "app/hbDocument.h"
#include "app/hbRunWindow.h"

namespace apptest {

class ScriptedRunWindow : public hbRunWindow {
public:
    bool Exists() const override { return exists; }
    void ShowStatusText(const misc::hbString& text) override { statusTexts.push_back(text.GetText()); }
    void PostClose() override { ++postedCloses; }
    void CloseWindow() override {
        ++closes;
        exists = false;
    }
    void DispatchPendingPaints() override { ++paintDispatches; }
    void RequestDeferredRun() override { ++deferredRequests; }
    misc::hbString AskFrameRateFile() override {
        ++frameRateAsks;
        return misc::hbString(frameRateFile);
    }
    void UpdateCommandStates() override { ++commandStateUpdates; }

    bool exists = true;
    std::vector<std::wstring> statusTexts;
    int postedCloses = 0;
    int closes = 0;
    int paintDispatches = 0;
    int deferredRequests = 0;
    int frameRateAsks = 0;
    int commandStateUpdates = 0;
    std::wstring frameRateFile;
};

class RecordingRewind : public hbRunRewind {
public:
    void InitSimulation(CCalvexApplicationSampleDoc& document) override {
        ++initialisations;
        Rewind(document);
    }
    void ResetEngine(CCalvexApplicationSampleDoc& document) override {
        ++resets;
        Rewind(document);
    }

    int initialisations = 0;
    int resets = 0;

private:
    static void Rewind(CCalvexApplicationSampleDoc& document) {
        document.currentMove = 0;
        document.lastSimulatedMove = -1;
        document.currentToolIndex = -1;
        if (hbMotraxCalvex* engine = document.GetEngine())
            engine->ResetSimulation();
    }
};

} // namespace apptest
