#pragma once
// CCalvexApplicationSampleDoc: the single document. It opens every file kind (by extension,
// hbOpenDispatch.h), reports errors with the four report boxes and keeps the user settings of
// the settings file (hbDocumentSettings.cpp).
//
// OnOpenDocument(path), in order: refused (false) while a process definition is being read;
// without an engine the box "Calvex not found." and false; a file that does not open for
// reading gets an error box naming it and false; then the simulation stops, the engine is told
// (OnDocumentOpened), the job is reset (moves -1), the engine's target is dropped (not during an
// automatic test), and the loader of the extension runs (an unknown extension: false, the reset
// stays). After a load: a new label handler, the scene box (CalcSceneBoundingBox), a redraw,
// true. Errors of the loaders leave it as exceptions; OpenDocumentFile of the application
// reports them.
//
// LoadProcessDefinition: asks before stopping a running simulation; loadingProcessDefinition is
// set while parsing (cleared however the parse ends); a syntax error makes a second parse with
// error correction; on success ncFilePath is the path, the status text reads
// "Process definition \"<path>\" with <n> lines in <s>s successfuly loaded.", then the engine
// set-up: InitSimulation, UpdateTargetMenu, CreateStockHandler, CreateToolManager, the draw mode
// and collision colouring, the tool-path lists deleted, a redraw.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/hbHosts.h"
#include "app/hbPrompt.h"
#include "app/hbSimulationSettings.h"
#include "app/hbTargetParameters.h"
#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkEdgeDisplayRecord.h"
#include "engine/api/hbkTextureDefinition.h"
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

class ZpsLabelHandler;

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
    bool showFrameRates = false;
    float transparencyAlpha = 0.5f;
    misc::hbAutoPointer<CalvexUtil::hbkStockHandler> stockHandler;
    misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneHandler> sectionPlaneHandler;
    CalvexUtil::hbRefineHelpers::ViewUpdater viewUpdater;

    // ---- Per-move simulation ------------------------------------------------------------------
    // (hbDocumentSimulateMove.cpp, hbDocumentMoveSegments.cpp, hbDocumentStepLength.cpp,
    // hbDocumentStockFile.cpp, hbDocumentCrashReports.cpp; see doc/move-simulation.md)

    // The application's engine, fetched for every call (null without one).
    hbMotraxCalvex* GetEngine() const;

    // Simulates the move at currentMove through the engine: the per-move state (spindle mode,
    // material adding, rapid flag, tool behaviour, tolerances, the tool on a change), then the
    // move by its type. result receives 0 (it stays as it was for a stock change and an index
    // outside the move list). Never throws: every error is reported with the report boxes and
    // the move ends without setting lastSimulatedMove. The loop advances currentMove.
    void SimulateMove(float& result);
    // The move cut into pieces of stepLength (0: whole), each guarded like SimulateMove; see
    // doc/move-simulation.md. Poses in mm, sweep in degrees.
    void SimulateLinearSegments(const hbkMovePose& start, const hbkMovePose& end);
    void SimulateCircularSegments(const hbkMovePose& start, const hbkMovePose& end, const hbkPoint3f& centre,
                                  const hbkPoint3f& axis);
    void SimulateArcSweepSegments(const hbkMovePose& start, float sweep, const hbkPoint3f& centre,
                                  const hbkPoint3f& axis, float heightChange, float radiusChange);
    // The stock change of moves 7 (combine) and 8 (subtract): the STL file of the move's name
    // (without its folder) in folder.
    void CombineOrSubtractStockFile(hbMotraxCalvex& engine, const CalvexUtil::hbNCMoveRecord& move,
                                    const misc::hbString& folder);
    // The frame-based step adaptation after each piece (nothing while frameTime is 0).
    void AdaptStepLength();
    // The engine's crash records: a diagnostic line for each record with flags, which also
    // goes to collisionReports for the loop's Yes/No box; then the chunk collisions when
    // checkCollidingChunks is set. Nothing without an engine.
    void FetchCrashReports();
    void ReportChunkCollisions();

    int32_t currentMove = -1;        // the next move to simulate; -1 before the initialisation
    int32_t lastSimulatedMove = -1;  // the move last handed to the engine
    int32_t currentToolIndex = -1;   // the tool last handed to the engine
    int32_t movingCollisionMeshHandle = 0;
    std::vector<hbkMovePose> collisionMeshPoses;  // handed over after each collision-mesh move; never filled
    std::vector<hbkCrashRecord> crashRecords;
    std::vector<hbkChunkCollisionRecord> chunkCollisions;
    // The crash records with flags since the simulation loop last emptied the list.
    std::vector<hbkCrashRecord> collisionReports;
    bool checkCollidingChunks = false;
    // Step timing (seconds, mm); set by the simulation loop when a run starts.
    double frameStartTime = 0;
    double frameTime = 0;
    double stepLength = 0;
    double stepRemaining = 0;
    double stepLengthIntegral = 0;
    // Tool behaviour per part (flute, shaft, arbor, holder) and the tolerances in mm.
    bool removesMaterial[4] = {true, false, false, false};
    bool addsMaterial[4] = {false, false, false, false};
    bool collisionCheck[4] = {false, false, false, false};
    bool safetyDistanceCheck[4] = {false, false, false, false};
    float collisionTolerance[4] = {0, 0, 0, 0};
    float rapidCollisionTolerance = 0;
    float safetyDistance = 0;

protected:
    // The engagement output of the job: whether its file is open, and one block written for a
    // piece numbered cut (the move index plus the fraction of the move done).
    virtual bool HasEngagementOutput() const;
    virtual void WriteEngagementCut(float cut, hbMotraxCalvex& engine);

public:
    // One move of the three segment kinds (hbDocumentMoveSegments.cpp).
    struct SegmentMove;

private:
    void SimulateSegments(SegmentMove& move);
    void SimulateMoveUnguarded(float& result);
    void HandOverTool(hbMotraxCalvex& engine, int32_t toolIndex);
    void PumpMessages();
    // ---- end of the per-move simulation ------------------------------------------------------

public:
    // ==== Opening documents, ini process scripts, textures and status texts ====
    // (hbDocumentOpen.cpp, hbSceneBoundingBox.cpp, hbIniScript.cpp, hbTextures.cpp,
    // hbStatusTexts.cpp, hbDocumentInterpreter.cpp; doc/opening-documents.md)

    // The document's interpreter: shows its progress every progressInterval instructions as
    // "<n> instructions read" through ShowStatusText, which pumps the event queue.
    class NCInterpreter : public CalvexUtil::hbNCFileInterpreter {
    public:
        NCInterpreter(CCalvexApplicationSampleDoc& document, const misc::hbString& specPath,
                      const misc::hbString& debugSymbolsPath);
        void OnProgress(uint32_t handledInstructions) override;

    private:
        CCalvexApplicationSampleDoc& m_document;
    };

    // A new, empty document: empty process definition, moves -1, statistics invalid.
    bool OnNewDocument();
    // The STL file becomes the stock (SetMeshStock after the precision chain); the scene box is
    // then the engine's. A file without triangles is refused with an error naming it.
    void LoadStlFile(const misc::hbString& path);
    // Command 32972 after its dialog: the STL file becomes the single target (id 0, red).
    void LoadTargetMesh(const misc::hbString& path);
    // sceneBoxMin/Max := (-1, -1, -1)/(1, 1, 1), or the engine's box while it holds a stock.
    void UpdateSceneBoxFromEngine();
    // sceneBoxMin/Max, grown by the collision meshes' boxes, every move end and, for a move
    // with a valid tool, end + unit(orientation) * 2 * overall length (single precision). A
    // zero orientation on such a move raises code 0 naming the move in its history.
    void CalcSceneBoundingBox(cadcam::hbTPoint3d<float>& lower, cadcam::hbTPoint3d<float>& upper);

    // An ini process script: precision, model, accuracy and the process definition to open.
    void LoadIniScript(const misc::hbString& path);
    // '#' cuts the text (the blanks before it stay); otherwise trailing blank, CR, LF and tab
    // go and nothing after position 10000 (from 0) is kept; leading ones go in both cases.
    static misc::hbString TrimIniToken(misc::hbString text);

    // The wood images beside the program (PrepareTextures()) or in folder (ending with '/'):
    // wood_uncut and wood_cut, each the first of .bmp, .jpg, .png that exists; both needed.
    void PrepareTextures();
    void PrepareTextures(const std::wstring& folder);

    // Nothing while the main window is closing; else the status text, then the event queue.
    void ShowStatusText(const misc::hbString& text);
    // The text of the current mode ("" for a mode without one) to the debug output and, while
    // the main window exists, the status bar.
    void ShowToolPathColorModeText();
    void ShowWorkpieceColorModeText();
    static misc::hbString ToolPathColorModeText(int mode);
    static misc::hbString WorkpieceColorModeText(int mode);

    bool moveStatsValid = false;
    bool playerMode = false;
    bool stockDefined = false;
    bool showTarget = false;
    // Handed to the engine as three consecutive flags.
    bool collisionColoring = true;
    bool projectCollisionColor = false;
    bool markCollidingToolElementsOnly = false;
    bool automaticTestRunning = false;
    bool tryPullDownOpenBorders = true;
    int toolPathColorMode = 0;
    // The scene after the last successful open (floor and shadow of the view).
    cadcam::hbTPoint3d<float> sceneBoundingBoxMin{0, 0, 0};
    cadcam::hbTPoint3d<float> sceneBoundingBoxMax{0, 0, 0};
    // Empty when the wood images are missing.
    misc::hbAutoPointer<hbkTextureDefinition> texture;
    // Empty until the label overlays are built; every use checks it.
    std::shared_ptr<ZpsLabelHandler> labelHandler;
    // Served by ShowStatusText; null: no pumping (the application sets it).
    hbMessagePump* messagePump = nullptr;

    // ---- Set-up steps that other parts of the document provide (hbDocumentSetUpSteps.cpp
    // holds stand-ins until they are built). Virtual so that tests can record their order.
    virtual void InitSimulation();
    virtual void UpdateTargetMenu();
    virtual void CreateStockHandler();
    virtual void CreateToolManager();
    // Deletes the tool-path display lists with the view's GL context selected.
    virtual void DeleteToolPathDisplayList();
    // A new label handler for the engine in labelHandler.
    virtual void CreateLabelHandler();
    // ".zps", ".bin", ".sim", ".wp" files and ".csb" engine records.
    virtual void LoadSimulation(const misc::hbString& path);
    virtual void OpenPlayer(const misc::hbString& path);
    // ==== end of opening documents ====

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
    std::unique_ptr<NCInterpreter> m_interpreter;
    misc::hbString m_pathName;
};
