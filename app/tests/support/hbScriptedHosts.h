#pragma once
// Scripted hosts for the tests of the application core.
// - ScriptedPrompt: answers boxes from a queue of expected boxes; a box that was not expected
//   (queue empty, or its text does not contain the expected part) fails the running test and
//   is answered Cancel. Every box shown is kept.
// - ScriptedFrame, ScriptedViews: record status texts, close requests, plays, stops, timer
//   restarts, redraws; the running and close-requested flags and the timer reading are the
//   test's (a stop clears running).
// - ScriptedPump: counts its calls and runs a callback at call k.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/hbHosts.h"
#include "app/hbPrompt.h"

namespace apptest {

class ScriptedPrompt : public hbPrompt {
public:
    // The next box must contain textPart; it is answered with answer.
    void Expect(const std::wstring& textPart, hbPromptAnswer answer = hbPromptAnswer::Ok);
    hbPromptAnswer Show(const hbPromptRequest& request) override;
    // Fails the test when expected boxes were not shown.
    void VerifyAllShown() const;

    std::vector<hbPromptRequest> shown;

private:
    std::deque<std::pair<std::wstring, hbPromptAnswer>> m_expected;
};

class ScriptedFrame : public hbFrameHost {
public:
    bool HasMainWindow() const override { return mainWindow; }
    void SetStatusText(const misc::hbString& text) override { statusTexts.push_back(text.GetText()); }
    void PostClose() override { ++closeRequests; }
    void Play() override { ++plays; }
    void StopSimulation() override {
        ++stops;
        running = false;
    }
    bool IsRunning() const override { return running; }
    double GetTimerSeconds() const override { return timerSeconds; }
    void RestartRunTimer() override { ++timerRestarts; }
    bool IsCloseRequested() const override { return closeRequested; }
    // The save dialog answers the paths of saveFiles in turn, then cancels; each request's file
    // name and filter go to saveDialogs.
    misc::hbString ChooseSaveFile(const misc::hbString& fileName, const misc::hbString& filter) override {
        saveDialogs.push_back({fileName.GetText(), filter.GetText()});
        if (saveFiles.empty())
            return misc::hbString();
        const std::wstring path = saveFiles.front();
        saveFiles.pop_front();
        return misc::hbString(path);
    }
    std::deque<std::wstring> saveFiles;
    std::vector<std::pair<std::wstring, std::wstring>> saveDialogs;

    bool mainWindow = true;
    bool running = false;
    bool closeRequested = false;
    double timerSeconds = 0;
    int timerRestarts = 0;
    std::vector<std::wstring> statusTexts;
    // The last status text that starts with prefix ("" when none does): a load's own text,
    // which the engine set-up after it may follow with its own.
    std::wstring LastStatusTextStartingWith(const std::wstring& prefix) const {
        for (auto text = statusTexts.rbegin(); text != statusTexts.rend(); ++text)
            if (text->starts_with(prefix))
                return *text;
        return std::wstring();
    }
    int closeRequests = 0;
    int plays = 0;
    int stops = 0;
};

class ScriptedViews : public hbViewHost {
public:
    void RedrawAll() override { ++redraws; }
    void DrawNow() override {
        ++draws;
        if (onDraw)
            onDraw();
    }
    int redraws = 0;
    // Frames drawn at once (DrawNow), and what the test does at each.
    int draws = 0;
    std::function<void()> onDraw;

    // An active view while activeView is set (its flags); the Simulation Settings dialog is
    // settingsDialog (none: Cancelled), and the view draws the section planes itself while
    // viewPlanes is set.
    hbViewFlags* GetActiveViewFlags() override { return activeView ? &flags : nullptr; }
    hbDialogResult RunSimulationSettingsDialog(hbSimulationSettingsDialogValues& values) override {
        ++settingsDialogs;
        if (!activeView)
            return hbDialogResult::NoView;
        return settingsDialog ? settingsDialog(values) : hbDialogResult::Cancelled;
    }
    bool ViewDrawsSectionPlanes() override { return viewPlanes; }
    // The Advanced Settings dialog is advancedDialog (none: Cancelled).
    hbDialogResult RunAdvancedSettingsDialog(hbMotraxCalvex& engine, hbAdvancedSettingsDialogValues& values) override {
        ++advancedDialogs;
        return advancedDialog ? advancedDialog(engine, values) : hbDialogResult::Cancelled;
    }
    int advancedDialogs = 0;
    std::function<hbDialogResult(hbMotraxCalvex&, hbAdvancedSettingsDialogValues&)> advancedDialog;
    // The chunk dialog answers chunkChoice, or is cancelled while it is below 0.
    bool ChooseChunk(hbMotraxCalvex&, int32_t& chunkId) override {
        ++chunkDialogs;
        if (chunkChoice < 0)
            return false;
        chunkId = chunkChoice;
        return true;
    }
    int chunkChoice = -1;
    int chunkDialogs = 0;
    bool activeView = false;
    bool viewPlanes = false;
    hbViewFlags flags;
    int settingsDialogs = 0;
    std::function<hbDialogResult(hbSimulationSettingsDialogValues&)> settingsDialog;
};

class ScriptedPump : public hbMessagePump {
public:
    // callback runs inside the k-th call (1-based).
    void RunAt(int k, std::function<void()> callback);
    void Pump() override;

    int calls = 0;

private:
    std::vector<std::pair<int, std::function<void()>>> m_callbacks;
};

// The folder of the program's runtime files (libhbCalvex.so, the fake engines, samples).
std::wstring RuntimeFolder();
std::wstring FakeEngineFolder();
std::wstring SamplesFolder();
// A new empty folder for one test, ending with '/'.
std::wstring MakeTemporaryFolder();

} // namespace apptest
