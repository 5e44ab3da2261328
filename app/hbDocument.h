#pragma once
// CCalvexApplicationSampleDoc: the single document. This is its first form: it opens process
// definitions through the interpreter and reports errors with the four report boxes; the
// engine set-up, the other file kinds and the settings join it later.
//
// OnOpenDocument dispatches on the lower-cased extension: "nc", "txt", "ostr", "cl", "cldata"
// and "ncl" are process definitions (LoadProcessDefinition); any other extension is refused
// (false). Errors of the interpreter leave it as exceptions; OpenDocumentFile of the
// application reports them.
//
// LoadProcessDefinition: loadingProcessDefinition is set while parsing; a syntax error makes a
// second parse with error correction; on success ncFilePath is the path and the status text
// reads "Process definition \"<path>\" with <n> lines in <s>s successfuly loaded.".
#include <cstdint>
#include <memory>

#include "app/hbHosts.h"
#include "app/hbPrompt.h"
#include "foundation/hbException.h"
#include "foundation/hbString.h"
#include "nc/hbNCFileInterpreter.h"

class CCalvexApplicationSampleDoc {
public:
    // specPath, debugSymbolsPath: the interpreter's grammar table and its debug names (empty:
    // the files beside the program).
    CCalvexApplicationSampleDoc(hbPrompt& prompt, hbFrameHost& frame, hbViewHost& views,
                                const misc::hbString& specPath = misc::hbString(),
                                const misc::hbString& debugSymbolsPath = misc::hbString());
    virtual ~CCalvexApplicationSampleDoc();
    CCalvexApplicationSampleDoc(const CCalvexApplicationSampleDoc&) = delete;
    CCalvexApplicationSampleDoc& operator=(const CCalvexApplicationSampleDoc&) = delete;

    // Opens the path into this document; true when the file was recognised and loaded.
    virtual bool OnOpenDocument(const misc::hbString& path);
    void LoadProcessDefinition(const misc::hbString& path);

    // The path of the open document (empty when none).
    const misc::hbString& GetPathName() const { return m_pathName; }

    // The four report boxes: OK and Cancel with the exclamation icon; OK posts a close to the
    // main window; afterwards the text goes to the status bar while the main window exists.
    void ReportException(const misc::hbException& exception);
    void ReportParserException(const misc::hbException& exception);
    void ReportStdException(const std::exception& exception);
    void ReportUnknownException();

    CalvexUtil::hbNCFileInterpreter& GetInterpreter() { return *m_interpreter; }

    bool loadingProcessDefinition = false;
    bool showNotificationWindows = false;
    float gougeThreshold = -0.1f;
    float excessThreshold = 0.1f;
    misc::hbString ncFilePath;

private:
    void Report(const misc::hbString& text);
    misc::hbString NumberedText(const misc::hbException& exception);

    hbPrompt& m_prompt;
    hbFrameHost& m_frame;
    hbViewHost& m_views;
    std::unique_ptr<CalvexUtil::hbNCFileInterpreter> m_interpreter;
    misc::hbString m_pathName;
};
