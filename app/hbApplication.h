#pragma once
// CCalvexApplicationSampleApp: the application core, without wx. The wx application
// (app/wx/) owns one, hands it the four hosts and calls its start-up steps in order:
//
//   ComposeLibraryPaths  the engine library and its message library beside the program
//                        (libhbCalvex.so, libhbCalvexExceptions_res.so)
//   LoadEngineAtStartUp  LoadEngine on engineLoader; a missing library shows
//                        "Calvex *.dll not found as : <path>", a load error its full message (or
//                        "Unknown Exception occured in InitializeCalvex"); then a posted close.
//                        Start-up goes on in every case.
//   LoadMessageLibrary   the message library into AppData::resourceDll when it exists
//   OpenCommandLineFile  fileToOpen through OpenDocumentFile (after the event loop started and
//                        the engine was loaded, so that a missing file gets its own error)
//   PlayFromCommandLine  the Play command when asked and the main window still exists
//
// Shut-down (Shutdown; the destructor runs it when it has not run): stop the simulation,
// release the document's tool manager and label handler (the objects the engine calls back),
// clear the undo stack (its actions may hold further engines), release the engine through
// FreeCalvex (which detaches every handler still registered with it) and unload its library,
// then the same for the engines replaced by command 32803, the newest first.
//
// One application exists at a time; the free GetEngine and GetAppData reach it.
#include <memory>
#include <string>
#include <vector>

#include "app/hbAppData.h"
#include "app/hbCommandLine.h"
#include "app/hbDocument.h"
#include "app/hbEngineLoader.h"
#include "app/hbHosts.h"
#include "app/hbPrompt.h"

class CCalvexApplicationSampleApp {
public:
    // folder: where the libraries (and the grammar table, when it is there) are looked for,
    // ending with '/' (empty: the program's folder).
    explicit CCalvexApplicationSampleApp(std::wstring folder = std::wstring());
    ~CCalvexApplicationSampleApp();
    CCalvexApplicationSampleApp(const CCalvexApplicationSampleApp&) = delete;
    CCalvexApplicationSampleApp& operator=(const CCalvexApplicationSampleApp&) = delete;

    // The hosts live at least as long as the document; the document is created here.
    void SetHosts(hbPrompt& prompt, hbFrameHost& frame, hbViewHost& views, hbMessagePump& pump);
    CCalvexApplicationSampleDoc* GetDocument() { return m_document.get(); }
    // Puts another document in place of the one SetHosts made (a document of a derived class).
    void SetDocument(std::unique_ptr<CCalvexApplicationSampleDoc> document) {
        m_document = std::move(document);
        if (m_document)
            m_document->messagePump = m_pump;
    }
    hbPrompt& GetPrompt() { return *m_prompt; }
    // The message pump of SetHosts (null before).
    hbMessagePump* GetMessagePump() const { return m_pump; }

    void ComposeLibraryPaths();
    void LoadEngineAtStartUp();
    void LoadMessageLibrary();
    // True when a command-line file was opened.
    bool OpenCommandLineFile(const CZPSCommandLineInfo& commandLine);
    void PlayFromCommandLine(const CZPSCommandLineInfo& commandLine);

    // Opens a file into the one document; null when it failed (reported in a box) or nothing
    // was opened. The same path as the open document is read again.
    CCalvexApplicationSampleDoc* OpenDocumentFile(const misc::hbString& path);

    // Command 32803 after the file dialog: loads another engine library into engineLoader and
    // empties the undo stack (its actions act on the replaced engine). The engine it replaces
    // stays alive (objects may still hold it) until the end of the program. Errors are shown
    // in an OK box and leave the engine in use and the undo stack unchanged.
    void LoadAnotherEngine(const misc::hbString& path);

    hbMotraxCalvex* GetEngine() const { return engineLoader.engine; }
    // A further engine from AppData::engineDllPath, released with its last owner.
    EngineLoaderPointer CreateEngineInstance();
    // Steps the record player's abort position by 0.1 (back to 0 above 1.005) and returns the
    // text the view shows.
    misc::hbString StepCsbAbortPosition();

    void Shutdown();

    misc::hbString engineDllPath;
    misc::hbString messageDllPath;
    EngineLoader engineLoader;
    std::unique_ptr<AppData> appData;
    float csbAbortPosition = 0;

private:
    void ReportLoadError(const misc::hbString& text, bool closeAfterwards);

    std::wstring m_folder;
    hbPrompt* m_prompt = nullptr;
    hbFrameHost* m_frame = nullptr;
    hbViewHost* m_views = nullptr;
    hbMessagePump* m_pump = nullptr;
    std::unique_ptr<CCalvexApplicationSampleDoc> m_document;
    std::vector<EngineLoader> m_replacedEngines;
    bool m_shutDown = false;
};

// The running application's engine (null when there is none or no application).
hbMotraxCalvex* GetEngine();
// The running application's data; there must be a running application.
AppData& GetAppData();
CCalvexApplicationSampleApp* GetApplication();
