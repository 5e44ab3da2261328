/*
 * Builds an application around a recording document and a recording engine, both of which write to
 * the fixture's one log. The document replaces several set-up steps by log entries, while opening
 * and InitSimulation still run the base class code. A flag raised during InitSimulation keeps the
 * engine's calls out of the log.
 */
#include "app/tests/support/hbOpeningFixture.h"

#include <filesystem>
#include <fstream>

namespace apptest {

RecordingDocument::RecordingDocument(hbPrompt& prompt, hbFrameHost& frame, hbViewHost& views,
                                     std::vector<std::string>& log)
    : CCalvexApplicationSampleDoc(prompt, frame, views, misc::hbString(RuntimeFolder() + L"parserSpec.bin"),
                                  misc::hbString(RuntimeFolder() + L"parserDebugSymbols.bin")),
      m_log(log) {}

bool RecordingDocument::OnOpenDocument(const misc::hbString& path) {
    openedPaths.push_back(path.GetText());
    return CCalvexApplicationSampleDoc::OnOpenDocument(path);
}

// The step is logged before the flag is raised, so the log shows where the set-up happened but not
// the engine calls it made.
void RecordingDocument::InitSimulation() {
    m_log.push_back("doc:InitSimulation");
    insideInitSimulation = true;
    CCalvexApplicationSampleDoc::InitSimulation();
    insideInitSimulation = false;
}
void RecordingDocument::UpdateTargetMenu() { m_log.push_back("doc:UpdateTargetMenu"); }
// Unlike the other replaced steps, this one stays out of the log while InitSimulation runs.
void RecordingDocument::CreateStockHandler() {
    if (!insideInitSimulation)
        m_log.push_back("doc:CreateStockHandler");
}
void RecordingDocument::CreateToolManager() { m_log.push_back("doc:CreateToolManager"); }
void RecordingDocument::DeleteToolPathDisplayList() { m_log.push_back("doc:DeleteToolPathDisplayList"); }
void RecordingDocument::CreateLabelHandler() { m_log.push_back("doc:CreateLabelHandler"); }

OpeningTest::OpeningTest() {
    folder = MakeTemporaryFolder();
    app = std::make_unique<CCalvexApplicationSampleApp>(RuntimeFolder());
    app->SetHosts(prompt, frame, views, pump);
    // The application takes ownership; the raw pointer kept here is valid only until TearDown
    // resets the application.
    auto made = std::make_unique<RecordingDocument>(prompt, frame, views, log);
    document = made.get();
    app->SetDocument(std::move(made));
    app->engineLoader.engine = &engine;
    // The engine's calls join the document's steps in one log.
    engine.SetObserver([this](const std::string&) {
        if (!document->insideInitSimulation)
            log.push_back(engine.GetCalls().back());
    });
}

void OpeningTest::TearDown() {
    // The engine is a member of the fixture, so it is detached before the application is
    // destroyed. The prompt is checked last, so that boxes shown during destruction count too.
    app->engineLoader.engine = nullptr;
    app.reset();
    prompt.VerifyAllShown();
}

std::wstring OpeningTest::Write(const std::string& name, const std::string& text) {
    // The name may hold subfolders, which are created as needed. The temporary stream closes at
    // the end of its statement, so the file is complete when its path is returned.
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.wstring();
}

} // namespace apptest
