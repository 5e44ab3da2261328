/*
 * Ties the engine library, the one document and the host interfaces together from start-up to
 * shut-down. SetHosts has to come first, because error reports go through the prompt and the frame
 * it stores, and ComposeLibraryPaths has to precede the two loading steps that read its paths.
 * Loading and opening turn exceptions into message boxes, so failures there end in a null result
 * or a posted close. The free functions at the end reach the object through one file-local
 * pointer.
 */
#include "app/hbApplication.h"

#include <cstdio>

#include "app/hbkNCParserException.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/hbTextConversion.h"
#include "foundation/hbThrow.h"
#include "platform/hbProgramFolder.h"

namespace {

// Set by the constructor and not owned. The free functions below depend on it, so they find
// nothing before construction or after destruction.
CCalvexApplicationSampleApp* g_application = nullptr;

constexpr wchar_t kEngineFileName[] = L"libhbCalvex.so";
constexpr wchar_t kMessageFileName[] = L"libhbCalvexExceptions_res.so";
constexpr wchar_t kUnknownLoadError[] = L"Unknown Exception occured in InitializeCalvex";

void Diagnostic(const std::wstring& text) { std::fprintf(stderr, "ZPS: %s\n", misc::WideToNarrow(text).c_str()); }

} // namespace

CCalvexApplicationSampleApp::CCalvexApplicationSampleApp(std::wstring folder)
    : appData(std::make_unique<AppData>()), m_folder(std::move(folder)) {
    g_application = this;
}

CCalvexApplicationSampleApp::~CCalvexApplicationSampleApp() {
    // An exception leaving a destructor would terminate the program, so a failing shut-down is
    // only reported on standard error.
    try {
        Shutdown();
    } catch (...) {
        std::fputs("ZPS: shutting the application down failed\n", stderr);
    }
    // The document is destroyed while g_application still points here, so the free functions keep
    // working for code that runs during its destruction.
    m_document.reset();
    // The pointer is cleared only if it still names this object; one constructed later would have
    // replaced it and must stay reachable.
    if (g_application == this)
        g_application = nullptr;
}

void CCalvexApplicationSampleApp::SetHosts(hbPrompt& prompt, hbFrameHost& frame, hbViewHost& views,
                                           hbMessagePump& pump) {
    // Only addresses are kept, so the caller goes on owning the hosts.
    m_prompt = &prompt;
    m_frame = &frame;
    m_views = &views;
    m_pump = &pump;
    // With a library folder of its own, the grammar table beside those libraries is used when
    // it is there; otherwise the interpreter's own choice (beside the program).
    misc::hbString specPath, debugSymbolsPath;
    // The presence of parserSpec.bin decides for both paths; the debug symbols file is not looked
    // for separately. If the table is absent both stay empty, which leaves the choice to the
    // interpreter.
    if (!m_folder.empty() && misc::FileExists(misc::hbString(m_folder + L"parserSpec.bin"))) {
        specPath = misc::hbString(m_folder + L"parserSpec.bin");
        debugSymbolsPath = misc::hbString(m_folder + L"parserDebugSymbols.bin");
    }
    m_document = std::make_unique<CCalvexApplicationSampleDoc>(prompt, frame, views, specPath, debugSymbolsPath);
    m_document->messagePump = &pump;
}

void CCalvexApplicationSampleApp::ComposeLibraryPaths() {
    // The file names are appended without a separator, so the folder must already end with one. If
    // no folder is known, the paths keep their previous values.
    const std::wstring folder = m_folder.empty() ? platform::GetProgramFolder() : m_folder;
    if (folder.empty())
        return;
    engineDllPath = misc::hbString(folder + kEngineFileName);
    messageDllPath = misc::hbString(folder + kMessageFileName);
    appData->engineDllPath = engineDllPath;
}

void CCalvexApplicationSampleApp::ReportLoadError(const misc::hbString& text, bool closeAfterwards) {
    m_prompt->ShowOk(text);
    // The close is posted rather than carried out here, so the remaining start-up steps still run
    // after the box.
    if (closeAfterwards)
        m_frame->PostClose();
}

void CCalvexApplicationSampleApp::LoadEngineAtStartUp() {
    try {
        if (misc::FileExists(engineDllPath)) {
            LoadEngine(engineLoader, engineDllPath, 0);
        } else {
            ReportLoadError(misc::hbString(L"Calvex *.dll not found as : " + engineDllPath.GetText()), true);
        }
    } catch (const misc::hbException& exception) {
        ReportLoadError(exception.GetFullMessage(), true);
    } catch (...) {
        ReportLoadError(misc::hbString(kUnknownLoadError), true);
    }
}

void CCalvexApplicationSampleApp::LoadMessageLibrary() {
    if (messageDllPath.GetText().empty() || !misc::FileExists(messageDllPath))
        return;
    appData->resourceDll = misc::hbAutoPointer<misc::hbResourceDll>(new misc::hbResourceDll(messageDllPath));
}

bool CCalvexApplicationSampleApp::OpenCommandLineFile(const CZPSCommandLineInfo& commandLine) {
    if (commandLine.fileToOpen.GetText().empty())
        return false;
    Diagnostic(L"NC File Load");
    Diagnostic(commandLine.fileToOpen.GetText());
    return OpenDocumentFile(commandLine.fileToOpen) != nullptr;
}

void CCalvexApplicationSampleApp::PlayFromCommandLine(const CZPSCommandLineInfo& commandLine) {
    if (!commandLine.play || !m_frame->HasMainWindow())
        return;
    Diagnostic(L"play");
    m_frame->Play();
}

CCalvexApplicationSampleDoc* CCalvexApplicationSampleApp::OpenDocumentFile(const misc::hbString& path) {
    if (!m_document)
        return nullptr;
    // Each handler first clears the loading flag and discards the half-built job, and only then
    // reports, so the document is no longer marked as loading while a message is up. Handlers are
    // tried in order, which is why the parser's exception stands before the more general ones.
    try {
        if (!m_document->OnOpenDocument(path))
            return nullptr;
        if (m_document->showNotificationWindows)
            m_prompt->Show({misc::hbString(L"File successfully loaded !"), misc::hbString(L"Load Simulation"),
                            hbPromptButtons::Ok, hbPromptIcon::Warning, true});
        return m_document.get();
    } catch (const CalvexUtil::hbkNCParser::hbkNCParserException& exception) {
        m_document->loadingProcessDefinition = false;
        m_document->DiscardFailedJob();
        m_document->ReportParserException(exception);
    } catch (const misc::hbException& exception) {
        m_document->loadingProcessDefinition = false;
        m_document->DiscardFailedJob();
        m_document->ReportException(exception);
    } catch (const std::exception& exception) {
        m_document->loadingProcessDefinition = false;
        m_document->DiscardFailedJob();
        m_document->ReportStdException(exception);
    } catch (...) {
        m_document->loadingProcessDefinition = false;
        m_document->DiscardFailedJob();
        m_document->ReportUnknownException();
    }
    return nullptr;
}

void CCalvexApplicationSampleApp::LoadAnotherEngine(const misc::hbString& path) {
    try {
        // The old loader is copied before LoadEngine receives engineLoader to fill. If loading
        // throws, control skips both the clearing of the undo stack and the push below.
        const EngineLoader previous = engineLoader;
        LoadEngine(engineLoader, path, 0);
        // The undo actions act on the replaced engine's stock.
        appData->undoStack.clear();
        // A loader that never held a module or an engine has nothing to unload later, so it is not
        // kept.
        if (previous.module || previous.engine)
            m_replacedEngines.push_back(previous);
    } catch (const misc::hbException& exception) {
        ReportLoadError(exception.GetFullMessage(), false);
    } catch (...) {
        ReportLoadError(misc::hbString(kUnknownLoadError), false);
    }
}

EngineLoaderPointer CCalvexApplicationSampleApp::CreateEngineInstance() { return LoadSharedEngine(appData->engineDllPath); }

misc::hbString CCalvexApplicationSampleApp::StepCsbAbortPosition() {
    // Repeated float addition drifts: ten steps from 0 give slightly more than 1. The limit of
    // 1.005 still accepts that as the last position, and the eleventh step, about 1.1, wraps to 0,
    // which is reported as off.
    csbAbortPosition += 0.1f;
    if (csbAbortPosition > 1.005f)
        csbAbortPosition = 0;
    if (csbAbortPosition > 0) {
        char number[64];
        std::snprintf(number, sizeof(number), "%f", static_cast<double>(csbAbortPosition));
        return misc::hbString(L"ProgressHandler will abort on next csb step: at or above rel pos " +
                              misc::NarrowToWide(number, -1));
    }
    return misc::hbString(L"ProgressHandler will abort on next csb step: off");
}

void CCalvexApplicationSampleApp::Shutdown() {
    if (m_shutDown)
        return;
    // Set before the work starts, so the destructor's call does nothing after an explicit
    // Shutdown, even one that an exception cut short.
    m_shutDown = true;
    if (m_frame)
        m_frame->StopSimulation();
    // The objects the engine calls back let go of it before it is freed.
    if (m_document)
        m_document->ReleaseEngineOverlays();
    appData->undoStack.clear();
    engineLoader.Unload();
    while (!m_replacedEngines.empty()) {
        m_replacedEngines.back().Unload();
        m_replacedEngines.pop_back();
    }
}

hbMotraxCalvex* GetEngine() { return g_application ? g_application->GetEngine() : nullptr; }

// Unlike GetEngine, which answers null, this returns a reference and therefore has to raise when
// no application exists.
AppData& GetAppData() {
    if (!g_application)
        misc::ThrowNullPointerAccess();
    return *g_application->appData;
}

CCalvexApplicationSampleApp* GetApplication() { return g_application; }
