#include "app/wx/hbWxApplication.h"

#include <cstdio>

#include "app/startup/hbStartupCompatibility.h"
#include "app/hbFrameDepth.h"
#include "app/hbRunGuarded.h"
#include "app/wx/hbMainFrame.h"
#include "app/wx/hbWxPrompt.h"

std::unique_ptr<hbPrompt> hbWxApplication::MakePrompt() {
    return std::make_unique<hbWxPrompt>([this]() -> wxWindow* { return m_frame && !m_frame->IsBeingDeleted() ? m_frame : nullptr; });
}

bool hbWxApplication::OnInit() {
    try {
        m_prompt = MakePrompt();
        if (!CheckBuildCompatibility(*m_prompt))
            return false;
        SetAppName(L"CalvexApplicationSample");
        SetVendorName(L"Tessaron GmbH, Orbenfeld");
        std::vector<std::wstring> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.push_back(argv[i].ToStdWstring());
        m_commandLine.Parse(arguments);

        m_core = std::make_unique<CCalvexApplicationSampleApp>(LibraryFolder());
        m_frame = new hbMainFrame(*m_core);
        m_core->SetHosts(*m_prompt, *m_frame, *m_frame, m_pump);
        m_overlays = std::make_unique<hbProgramSceneOverlays>(m_core->GetDocument()->meshResources);
        m_core->GetDocument()->sceneOverlays = m_overlays.get();
        // The settings file beside the program, read as the view's first update reads it
        // (a save first: it writes nothing before the first load). A malformed key is
        // reported and start-up goes on.
        RunGuarded(m_core.get(), [&] {
            m_core->GetDocument()->SaveSettings();
            m_core->GetDocument()->LoadSettings();
        });
        if (m_core->GetDocument()->fullScreen)
            m_frame->Maximize();
        m_frame->Show();
        m_core->ComposeLibraryPaths();
        m_core->LoadEngineAtStartUp();
        RunGuarded(m_core.get(), [&] { m_core->LoadMessageLibrary(); });
        CallAfter(&hbWxApplication::FinishStartUp);
        return true;
    } catch (const misc::hbException& exception) {
        std::fprintf(stderr, "ZPS: start-up failed: %ls\n", exception.GetFullMessage().c_str());
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "ZPS: start-up failed: %s\n", exception.what());
    } catch (...) {
        std::fputs("ZPS: start-up failed\n", stderr);
    }
    return false;
}

void hbWxApplication::FinishStartUp() {
    // Served by the first frame's stock pass (its draw progress pumps once the frame takes
    // longer than its delay): the job opened here would replace the stock handler under the
    // draw. It runs once the frame has returned, posted again.
    if (FrameDepth() > 0) {
        RunAfterFrames([this] { CallAfter(&hbWxApplication::FinishStartUp); });
        return;
    }
    // A close that came first (the window system's, before the loop served this call) has shut
    // the core down: opening the file then would only report the missing engine in a box that
    // keeps the closing program alive.
    if (!m_frame || wxPendingDelete.Member(m_frame.get())) {
        OnStartedUp();
        return;
    }
    RunGuarded(m_core.get(), [&] {
        if (m_core->OpenCommandLineFile(m_commandLine) && m_frame)
            m_frame->AddRecentFile(m_commandLine.fileToOpen.GetText());
    });
    // Play acts once the loop runs: the open above has finished by now.
    RunGuarded(m_core.get(), [&] { m_core->PlayFromCommandLine(m_commandLine); });
    OnStartedUp();
}

int hbWxApplication::OnExit() {
    if (m_core) {
        RunGuarded(m_core.get(), [&] { m_core->Shutdown(); });
        m_core.reset();
    }
    return wxApp::OnExit();
}
