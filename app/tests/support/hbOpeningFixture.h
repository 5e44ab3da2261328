#pragma once
// The fixture of the opening tests: an application with scripted hosts and a recording engine,
// and a document whose set-up steps write "doc:<Step>" into the same log in which the engine's
// calls appear as "<Name>(args)", so that one log shows the order of both. What the engine
// set-up (InitSimulation) does inside is left out of the log: its own tests check it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/hbApplication.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"

namespace apptest {

class RecordingDocument : public CCalvexApplicationSampleDoc {
public:
    RecordingDocument(hbPrompt& prompt, hbFrameHost& frame, hbViewHost& views, std::vector<std::string>& log);

    bool OnOpenDocument(const misc::hbString& path) override;
    void InitSimulation() override;
    void UpdateTargetMenu() override;
    void CreateStockHandler() override;
    void CreateToolManager() override;
    void DeleteToolPathDisplayList() override;
    void CreateLabelHandler() override;

    // Every path handed to OnOpenDocument, nested opens included.
    std::vector<std::wstring> openedPaths;
    // Set while InitSimulation runs: nothing is logged then.
    bool insideInitSimulation = false;

private:
    std::vector<std::string>& m_log;
};

class OpeningTest : public ::testing::Test {
protected:
    OpeningTest();
    void TearDown() override;

    // The document's and the engine's calls since the last ClearLog, in order.
    const std::vector<std::string>& Log() const { return log; }
    void ClearLog() { log.clear(); }
    RecordingDocument& Document() { return *document; }
    // A file of the test's own folder with that text; its path.
    std::wstring Write(const std::string& name, const std::string& text);

    ScriptedPrompt prompt;
    ScriptedFrame frame;
    ScriptedViews views;
    ScriptedPump pump;
    CalvexTesting::RecordingEngine engine;
    std::vector<std::string> log;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
    RecordingDocument* document = nullptr;
    std::wstring folder;
};

} // namespace apptest
