#pragma once
// CCalvexApplicationSampleDoc: the single document. It opens process definitions through the
// interpreter, reports errors with the four report boxes and keeps the user settings of the
// settings file (hbDocumentSettings.cpp); the engine set-up and the other file kinds join it
// later.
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
#include <limits>
#include <memory>

#include "app/hbHosts.h"
#include "app/hbPrompt.h"
#include "app/hbSimulationSettings.h"
#include "app/hbTargetParameters.h"
#include "engine/api/hbkEdgeDisplayRecord.h"
#include "foundation/hbException.h"
#include "foundation/hbString.h"
#include "foundation/hbAutoPointer.h"
#include "nc/hbNCFileInterpreter.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "render/ZpsOglViewer.h"
#include "render/hbViewUpdater.h"

namespace CalvexUtil {
class hbkStockHandler;  // render/hbkStockHandler.h (kept out: it brings the GL names)
}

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

    // The settings file "CalvexApplicationSample.ini" beside the program (settingsFilePath).
    // LoadSettings marks the settings loaded, creates the file empty when missing and reads
    // every key into its member; a Display colour that does not convert leaves it with
    // hbmiscException 2579 (the keys read before keep their new values). SaveSettings does
    // nothing before the first LoadSettings, otherwise writes every key; a write that fails
    // is told on standard error. "ShowAxes" and "OrthoProjection" are read and written only
    // while a view is active.
    void LoadSettings();
    void SaveSettings();

    // The camera without the mouse. The store section is "ViewerSettings" followed by the
    // digit held (through the view host), under "Software\Tessaron\Kerfmill" of the per-user
    // store, ten 4-byte binary floats. LoadViewerSettings changes nothing while the section
    // holds no zoom other than 0. The preset views keep the eye-to-target distance and put the
    // eye on +X (Side), -Y (Front) or +Z (Top) through the target; CenterView aims at the
    // middle of the scene box from its upper corner plus 4 (Fit Screen: 2) half extents. Every
    // error is reported with the report boxes; the preset views and CenterView then leave the
    // camera as it was, the load keeps the parts it had stored (target, eye, up, in order).
    void SaveViewerSettings();
    void LoadViewerSettings();
    void SetSideView();
    void SetFrontView();
    void SetTopView();
    void CenterView();

    CalvexUtil::hbNCFileInterpreter& GetInterpreter() { return *m_interpreter; }

    ZpsOglViewer viewer{{70, 70, 70}, {0, 0, 0}, {0, 0, 1}};
    cadcam::hbTPoint3d<float> sceneBoxMin{-50, -50, -50};
    cadcam::hbTPoint3d<float> sceneBoxMax{50, 50, 50};

    misc::hbString settingsFilePath;
    bool settingsLoaded = false;
    bool loadingProcessDefinition = false;
    bool showNotificationWindows = false;
    bool autoAlignment = true;
    bool useTransparency = false;
    bool useFloorReflection = false;
    bool useSphericalReflection = false;
    bool showToolPath = true;
    bool showTool = false;
    bool showStock = true;
    EdgeDisplayRecord edgeDisplay;  // showEdges, showColorEdges
    float backgroundRed = 1.0f;
    float backgroundGreen = 1.0f;
    float backgroundBlue = 1.0f;
    int workpieceColorMode = 2;
    int testBreakMs = 0;
    bool fullScreen = false;
    bool fitScreen = false;
    float cutTextureWidth = 10.0f;
    float cutTextureHeight = 10.0f;
    float uncutTextureWidth = 200.0f;
    float uncutTextureHeight = 200.0f;
    int maxBufferedCuts = std::numeric_limits<int>::max();  // 10000 from the settings file
    SimulationSettings simulationSettings;
    TargetParameters targetParameters;
    float gougeThreshold = -0.1f;
    float excessThreshold = 0.1f;
    misc::hbString ncFilePath;

    // What the view reads on every frame (view/). busyCounter is above 0 while the document
    // works, and a paint then draws nothing but sets drawCompleted. The stock handler draws the
    // stock for the renderer kinds 1 and 2; the section-plane handler holds the application's
    // planes. Both stay empty until the engine set-up makes them; the view checks.
    int busyCounter = 0;
    bool drawCompleted = false;
    bool showTarget = false;
    bool showFrameRates = false;
    float transparencyAlpha = 0.5f;
    misc::hbAutoPointer<CalvexUtil::hbkStockHandler> stockHandler;
    misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneHandler> sectionPlaneHandler;
    CalvexUtil::hbRefineHelpers::ViewUpdater viewUpdater;

private:
    void Report(const misc::hbString& text);
    misc::hbString ViewerSection();
    void SetPresetView(const cadcam::hbTPoint3d<float>& axis, const cadcam::hbTPoint3d<float>& upCandidate);
    template <class Work>
    void ReportingErrors(Work&& work);
    misc::hbString NumberedText(const misc::hbException& exception);

    hbPrompt& m_prompt;
    hbFrameHost& m_frame;
    hbViewHost& m_views;
    std::unique_ptr<CalvexUtil::hbNCFileInterpreter> m_interpreter;
    misc::hbString m_pathName;
};
