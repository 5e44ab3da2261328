#pragma once
// The program's wx application. OnInit runs the start-up:
//  1. the build-compatibility check (Cancel ends the program);
//  2. the application core with the four hosts, the main frame and the command line;
//  3. a plain argument that names no existing file is opened the standard way; when that
//     fails, start-up gives up (OnInit returns false);
//  4. the main frame is shown, the engine and its message library are loaded;
//  5. after OnInit, once the event loop runs: the command-line file is opened, then play.
// The hooks let a test replace the prompt, the library folder and see the end of step 5.
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/weakref.h>

#include "app/hbApplication.h"
#include "app/hbCommandLine.h"
#include "app/hbProgramSceneOverlays.h"
#include "app/wx/hbWxMessagePump.h"

class hbMainFrame;

class hbWxApplication : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    CCalvexApplicationSampleApp* GetCore() { return m_core.get(); }
    hbMainFrame* GetFrame() { return m_frame; }

protected:
    // The prompt of the program (a wx message dialog owned by the main window).
    virtual std::unique_ptr<hbPrompt> MakePrompt();
    // Where the engine libraries are looked for; empty: the program's folder.
    virtual std::wstring LibraryFolder() { return std::wstring(); }
    // Called once the command-line file was opened and play was started, or, when a close
    // came first, at the end of the start-up without them.
    virtual void OnStartedUp() {}

private:
    void FinishStartUp();

    std::unique_ptr<hbPrompt> m_prompt;
    // The document's scene overlays; declared before the core, so that it outlives the document.
    std::unique_ptr<hbProgramSceneOverlays> m_overlays;
    std::unique_ptr<CCalvexApplicationSampleApp> m_core;
    hbWxMessagePump m_pump;
    // Weak: the window system can close the frame before the start-up's posted work runs.
    wxWeakRef<hbMainFrame> m_frame;
    CZPSCommandLineInfo m_commandLine;
};
