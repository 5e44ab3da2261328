#pragma once
// CCalvexApplicationSampleDoc: the single document. It opens every file kind (by extension,
// hbOpenDispatch.h), reports errors with the four report boxes and keeps the user settings of
// the settings file (hbDocumentSettings.cpp).
//
// OnOpenDocument(path), in order: refused (false) while a process definition is being read;
// without an engine the box "Calvex not found." and false; a file that does not open for
// reading gets an error box naming it and false; then the simulation stops, the engine is told
// (OnDocumentOpened), the job is reset (moves -1), the engine's target is dropped (not during an
// automatic test), and the loader of the extension runs (an unknown extension: a box naming the
// extensions that open, false, the reset stays). After a load: a new label handler, the scene
// box (CalcSceneBoundingBox), the camera as Center view sets it, a redraw, true. A process
// definition that did not load empties the job (DiscardFailedJob) and gives false. Errors of
// the loaders leave it as exceptions; OpenDocumentFile of the application empties the job and
// reports them.
//
// LoadProcessDefinition: asks before stopping a running simulation; loadingProcessDefinition is
// set while parsing (cleared however the parse ends); a syntax error makes a second parse with
// error correction; on success ncFilePath is the path, the status text reads
// "Process definition \"<path>\" with <n> lines in <s>s successfuly loaded.", then the engine
// set-up: InitSimulation, UpdateTargetMenu, CreateStockHandler, CreateToolManager, the draw mode
// and collision colouring, the tool-path lists deleted, a redraw.
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/hbEngagementOutput.h"
#include "app/hbFrameRateRecorder.h"
#include "app/hbEngineLoader.h"
#include "app/hbHosts.h"
#include "app/hbPlayerClock.h"
#include "app/hbPrompt.h"
#include "app/hbSimulationSettings.h"
#include "app/hbTargetParameters.h"
#include "app/hbZpsFile.h"
#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkChunkDetectionHandler.h"
#include "engine/api/hbkCollisionRecords.h"
#include "engine/api/hbkEdgeDisplayRecord.h"
#include "engine/api/hbkMovePose.h"
#include "engine/api/hbkRefineNotifier.h"
#include "engine/api/hbkTextureDefinition.h"
#include "foundation/hbException.h"
#include "foundation/hbString.h"
#include "foundation/hbAutoPointer.h"
#include "nc/hbNCFileInterpreter.h"
#include "overlays/hbToolPathDisplayLists.h"
#include "overlays/hbToolPathMoveColor.h"
#include "overlays/hbToolPathRange.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "render/ZpsOglViewer.h"
#include "render/hbGLResourceManager.h"
#include "render/hbViewUpdater.h"
#include "render/hbkMeshHandler.h"
#include "render/hbkStockHandler.h"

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
    // After a failed open: the job becomes empty (no moves, no path, no tool path) and the
    // engine is set up for it, so that nothing of the half-read job can be seen or played.
    // Reports nothing: the failure has been reported once.
    void DiscardFailedJob();
    void LoadProcessDefinition(const misc::hbString& path);

    // Asks every view of the document to redraw.
    void UpdateAllViews() { m_views.RedrawAll(); }

    // ---- Display and analysis commands (their rows: hbDocumentDisplayCommands.cpp,
    // hbDocumentAnalysisCommands.cpp) ----
    // Without an engine nothing; else rendererAttribute = value, the engine's own edge record
    // (GetEdgeParameters) goes back with value as its attribute and in the low six bits of its
    // flags (SetShowColorEdges), the tool-path lists are deleted and the views redraw.
    void SetRendererAttribute(int value);
    // The close of the document: the settings file is saved, then the tool-path lists are
    // deleted in the view's context (with the stock handler's reset).
    void OnCloseDocument();
    // The save of the document is Save Mesh; the path is not used. Always true.
    bool OnSaveDocument(const misc::hbString& path);
    // A float mesh in millimetres read from an STL file (normals kept, corners welded); a file
    // without triangles raises misc::hbException naming it and purpose ("a stock", ...).
    static hbkMeshPointer ReadStlMesh(const misc::hbString& path, const wchar_t* purpose);

    // The path of the open document (empty when none).
    const misc::hbString& GetPathName() const { return m_pathName; }

    // The four report boxes: OK and Cancel with the exclamation icon; OK posts a close to the
    // main window; afterwards "Error: " and the message (on one line, without the box's heading)
    // go to the status bar while the main window exists.
    void ReportException(const misc::hbException& exception);
    void ReportParserException(const misc::hbException& exception);
    void ReportStdException(const std::exception& exception);
    void ReportUnknownException();
    // The move the reports name while the per-move simulation reports its errors; -1: none.
    int32_t reportedMove = -1;

    // The settings file "CalvexApplicationSample.ini" beside the program (settingsFilePath).
    // LoadSettings marks the settings loaded, creates the file empty when missing and reads
    // every key into its member; a Display colour that does not convert leaves it with
    // hbmiscException 2579 (the keys read before keep their new values). SaveSettings does
    // nothing before the first LoadSettings, otherwise writes every key; a write that fails
    // is told on standard error. "ShowAxes" and "OrthoProjection" are read and written only
    // while a view is active.
    void LoadSettings();
    void SaveSettings();

    // Command 32793 "&Parameters ...\tF1": the "Simulation Settings" dialog over the active
    // view (hbViewHost::RunSimulationSettingsDialog), then its values applied
    // (hbDocumentParameters.cpp). Nothing without an engine; errors are reported; a failure
    // to apply the precision or the data model says so and opens the dialog again.
    void OnParameters();
    // Command 32860 "&Advanced Settings ...\tF2": the "Simulation Advanced Settings" dialog
    // (hbViewHost::RunAdvancedSettingsDialog), then after OK the target handling, workpiece
    // colour and alpha, decimation tolerance, test pause, cutting tolerance and tolerance mode
    // applied, both parameter records and the tool-behaviour record handed to the engine, a
    // redraw and the settings file written (hbDocumentAdvancedSettings.cpp). Nothing without an
    // engine; errors are reported.
    void OnAdvancedSettings();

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

    // ==== Engine set-up, document state and the small document operations ================
    //
    // The document's process-definition interpreter (hbDocumentInterpreter.cpp): shows its
    // progress every progressInterval instructions as "<n> instructions read" through
    // ShowStatusText, which pumps the event queue. Its grammar table is chosen once, when the
    // document is constructed (ConstructState): a "parserSpec.bin" beside the program, else the
    // table embedded in the program.
    class NCInterpreter : public CalvexUtil::hbNCFileInterpreter {
    public:
        NCInterpreter(CCalvexApplicationSampleDoc& document, const misc::hbString& specPath,
                      const misc::hbString& debugSymbolsPath);
        void OnProgress(uint32_t handledInstructions) override;

    private:
        CCalvexApplicationSampleDoc& m_document;
    };

    // The chunk-detection handler of continuous part checking: writes one diagnostic line per
    // report with the move last handed to the engine. The engine keeps the only share of it;
    // the document's destructor takes it back from the engine, so that no report reaches a
    // document that is gone.
    class PartCheckingHandler : public CalvexUtil::hbkChunkDetectionHandler {
    public:
        explicit PartCheckingHandler(const int* lastSimulatedMove) : m_lastSimulatedMove(lastSimulatedMove) {}
        void OnChunksDetected(hbMotraxCalvex* engine, int32_t before, int32_t now, int32_t created,
                              int32_t removed) override;
        // The line OnChunksDetected writes (without the line end).
        std::string FormatLine(int32_t before, int32_t now, int32_t created, int32_t removed) const;

    private:
        const int* m_lastSimulatedMove;
    };

    // Ends the engine's use of a progress handler when the scope ends (SetProgressHandler with
    // null), also when it ends by an exception.
    class ProgressHandlerGuard {
    public:
        explicit ProgressHandlerGuard(hbMotraxCalvex* engine) : m_engine(engine) {}
        ~ProgressHandlerGuard();
        ProgressHandlerGuard(const ProgressHandlerGuard&) = delete;
        ProgressHandlerGuard& operator=(const ProgressHandlerGuard&) = delete;

    private:
        hbMotraxCalvex* m_engine;
    };

    using MeshHandlerPointer = misc::hbAutoPointer<CalvexUtil::hbkMeshHandler>;
    using MeshHandlerMap = std::map<int, MeshHandlerPointer>;

    // Rewinds the engine to an empty simulation of the loaded job and hands it everything that
    // is not a move: stock handler, deviation scale and thresholds, label look, precision,
    // target and collision mesh handlers, the reset (ResetEngine), the engagement output, the
    // refinement, the targets and the edge display. Every error is reported with the report
    // boxes; what was done before it stays done.
    virtual void InitSimulation();
    // The engine reset: moves back to the start, precision, data model, ResetSimulation,
    // colour, stock, the added collision mesh, section planes, part checking, turning and wire
    // settings, tool behaviour, cutting tolerance, and an empty undo stack. Errors propagate.
    void ResetEngine();
    // With an active view: a new stock handler over the engine's stock box; the section-plane
    // handler is made once and afterwards pointed at the new stock handler.
    virtual void CreateStockHandler();
    // A new tool manager over the engine (through the scene-overlay seam).
    virtual void CreateToolManager();
    // The "T&ool" command (F7): toggles showTool; with an engine, the tool manager (when there
    // is one) reads every tool again, then every view redraws. Errors propagate.
    void OnViewTool();
    // Before the engine is freed: the overlays registered with it (tool manager, label
    // handler) let go of it, their GL names deleted in the view's context.
    void ReleaseEngineOverlays();
    // The deviation colour scales 1 and 13, the target offset and the thresholds (per target
    // id, or the document's with id -1 when there are no targets). Errors are reported.
    void ApplyDeviationParameters();
    // The "Single targets" menu for the target ids of targetParameters.
    virtual void UpdateTargetMenu();
    // The mesh becomes the stock (no stock yet) or is united with it; an empty pointer does
    // nothing. Errors are reported.
    void AddStockMesh(const hbkMeshPointer& mesh, const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2);
    // The effective data model 1, 3, 2 goes to the engine as 1, 2, 3 with its status text;
    // any other sends nothing. Errors are reported.
    void ApplyDataModel();

    // The move statistics of the loaded move list, once until moveStatsValid is cleared.
    void CalcMoveStatistics();
    // The end point of the move at currentMove, the index clamped to the move list; the origin
    // for an empty list.
    cadcam::hbTPoint3d<float> GetCurrentMovePosition() const;
    // A move keeps the tool vertical when its orientation has x = y = 0 exactly and z >= 0.
    bool IsCurrentMoveThreeAxis() const;
    bool IsThreeAxisProgram() const;
    bool HasTurningOrWireTool() const;
    // Registers a new part-checking handler with the engine, or clears the engine's handler,
    // as continuousPartChecking says.
    void ApplyPartChecking(hbMotraxCalvex* engine);

    // The scene overlays' seam; none until the program installs one (not owned).
    hbSceneOverlays* sceneOverlays = nullptr;
    // View > Upload vertex buffers, one flag for the whole program; set by every document.
    static bool uploadVertexBuffers;

    int busyCounter = 0;
    bool drawCompleted = false;

    bool stockDefined = false;
    EngagementOutput engagementOutput;

    // The step timing lives with the per-move simulation above; the last frame times here.
    std::array<double, 8> frameTimeHistory{};

    bool moveStatsValid = false;
    float maxMoveLength = -3e38f;
    float minMoveLength = 3e38f;
    float maxZ = -3e38f;
    float minZ = 3e38f;

    // Handed to the engine as three consecutive flags.
    bool collisionColoring = true;
    bool projectCollisionColor = false;
    bool markCollidingToolElementsOnly = false;
    bool showMoves = true;
    bool showPoints = true;
    bool showOrientations = false;
    int rendererAttribute = 0;
    int toolPathColorMode = 0;
    int pathRange = 0;
    bool showGougeLabels = false;
    bool showExcessLabels = false;
    bool recording = false;
    bool drawVertexBuffers = true;
    bool showTarget = false;
    bool showCollisionMeshes = false;
    float gradientRed = 1.0f;
    float gradientGreen = 1.0f;
    float gradientBlue = 1.0f;
    bool useBackgroundGradient = false;
    bool showStatistics = false;
    bool showFrameRates = false;
    bool autoRefinement = false;
    bool tryPullDownOpenBorders = true;
    bool useDistanceBasedDeviation = true;
    float decimationTolerance = 0;
    float cuttingToleranceValue = 0;
    int cuttingToleranceEnabled = 0;
    int toleranceAppliesTo = 1;  // 1 tool tip, 2 full tool
    std::array<float, 4> workpieceColor{0.75f, 0.75f, 0.75f, 0.5f};
    bool saveViaMesh = false;
    std::array<int, 2> reservedSimulationValues{};

    // The mesh handlers' display lists live in this manager; it outlives the handlers.
    CalvexUtil::hbGLResourceManager meshResources;
    misc::hbAutoPointer<CalvexUtil::hbkStockHandler> stockHandler;
    misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneHandler> sectionPlaneHandler;
    std::shared_ptr<CalvexUtil::hbkToolManager> toolManager;
    misc::hbAutoPointer<MeshHandlerMap> targetMeshHandlers;
    misc::hbAutoPointer<MeshHandlerMap> collisionMeshHandlers;
    // Empty until the label overlays are built; every use checks it.
    std::shared_ptr<ZpsLabelHandler> labelHandler;
    misc::hbAutoPointer<CalvexUtil::RefineNotifier> refineNotifier;

    // The grammar table in memory; null and 0 when the interpreter reads a table file.
    const uint8_t* parserSpec = nullptr;
    uint32_t parserSpecSize = 0;
    CalvexUtil::hbRefineHelpers::ViewUpdater viewUpdater;
    std::vector<cadcam::hbTPoint3d<float>> toolPathColors;

    float deviationMaxRange = 0.1f;
    float deviationMinRange = -0.1f;
    float targetOffset = 0;

    // The scene after the last successful open (floor and shadow of the view).
    cadcam::hbTPoint3d<float> sceneBoundingBoxMin{0, 0, 0};
    cadcam::hbTPoint3d<float> sceneBoundingBoxMax{0, 0, 0};
    int pickState = 1;
    cadcam::hbTPoint3d<float> firstPickPoint;
    cadcam::hbTPoint3d<float> secondPickPoint;
    cadcam::hbTPoint3d<float> zoomBoxLower;
    cadcam::hbTPoint3d<float> zoomBoxUpper;

    bool reportArborCollisions = true;
    bool reportHolderCollisions = true;
    bool reportNonCuttingEdgeCollisions = true;
    bool reportRapidEdgeCollisions = true;
    bool splitMode = false;
    bool visibilityMode = false;
    bool continuousPartChecking = false;
    bool automaticTestRunning = false;

    bool playerMode = false;
    bool playerRunning = false;
    bool playerStreamEnded = false;
    misc::hbString playerFile;
    double playerDrawTime = 0;
    double playerTotalTime = 0;
    double playerEngineTime = 0;
    // ==== end of the engine set-up and document state ======================================

    ZpsOglViewer viewer{{70, 70, 70}, {0, 0, 0}, {0, 0, 1}};
    cadcam::hbTPoint3d<float> sceneBoxMin{-50, -50, -50};
    cadcam::hbTPoint3d<float> sceneBoxMax{50, 50, 50};
    // The stock's box as the process definition gives it (the view's floor lies 5 below it and
    // its shadow is captured over it).
    cadcam::hbTPoint3d<float> stockBoxMin{0, 0, 0};
    cadcam::hbTPoint3d<float> stockBoxMax{0, 0, 0};
    // The environment picture reflected on the stock (0 .. 3).
    int environmentTextureIndex = 1;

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

    // What the view reads on every frame besides the members above (view/): the stock's
    // transparency.
    float transparencyAlpha = 0.5f;

    // ---- Tool-path display ----------------------------------------------------------------------
    // (hbDocumentToolPath.cpp; the drawing is the view's, doc/tool-path-display.md)

    // The display lists the view compiles the path into (0 moves, 1 ribbon, 2 points, 3 kept
    // for a fourth drawing). DeleteToolPathDisplayList (with the opening's set-up steps below)
    // throws them away, so the next frame compiles the path again.
    CalvexUtil::hbToolPathDisplayLists toolPathLists;
    // The largest angle between the unit orientations of consecutive moves (radians), one of
    // the move statistics (CalcMoveStatistics; pairs with a zero orientation are left out).
    float maxOrientationChange = 0;

    // The path switches, range and current move as the display reads them: showMoves,
    // showOrientations, showPoints, pathRange and currentMove.
    CalvexUtil::hbToolPathOptions GetToolPathOptions() const;
    // The move statistics as the colour ramps read them, computed first when not valid.
    CalvexUtil::hbToolPathMoveStatistics GetToolPathMoveStatistics();
    // ---- end of the tool-path display --------------------------------------------------------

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

    // ---- Simulation loop ----------------------------------------------------------------------
    // (the main frame's run, app/hbSimulationLoop.h; see doc/simulation-loop.md)
    // busyCounter, drawCompleted, frameTimeHistory, showFrameRates, the collision-report
    // switches and the record player's flags are members of the engine set-up above.
public:
    FrameRateRecorder frameRateRecorder;
    // ---- end of the simulation loop ----------------------------------------------------------

public:
    // ==== Opening documents, ini process scripts, textures and status texts ====
    // (hbDocumentOpen.cpp, hbSceneBoundingBox.cpp, hbIniScript.cpp, hbTextures.cpp,
    // hbStatusTexts.cpp, hbDocumentInterpreter.cpp; doc/opening-documents.md)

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

    // moveStatsValid, playerMode, stockDefined, showTarget, the collision colouring flags,
    // automaticTestRunning, tryPullDownOpenBorders, toolPathColorMode, sceneBoundingBoxMin/Max
    // and labelHandler are members of the engine set-up and document state above.
    // Empty when the wood images are missing.
    misc::hbAutoPointer<hbkTextureDefinition> texture;
    // Served by ShowStatusText; null: no pumping (the application sets it).
    hbMessagePump* messagePump = nullptr;

    // ---- Set-up steps that other parts of the document provide (hbDocumentSetUpSteps.cpp
    // holds stand-ins until they are built). Virtual, like InitSimulation, UpdateTargetMenu,
    // CreateStockHandler and CreateToolManager of the engine set-up above, so that tests can
    // record their order.
    // Deletes the tool-path display lists in the view's GL context (hbViewHost::
    // DeleteToolPathLists), then resets the stock handler there, so that the next frame
    // compiles the path and pushes the stock again (hbDocumentToolPath.cpp).
    virtual void DeleteToolPathDisplayList();
    // A new label handler for the engine in labelHandler.
    virtual void CreateLabelHandler();
    // ".zps", ".bin", ".sim", ".wp" files (hbDocumentSimulationFiles.cpp) and ".csb" engine
    // records.
    virtual void LoadSimulation(const misc::hbString& path);
    virtual void OpenPlayer(const misc::hbString& path);
    // ==== end of opening documents ====

    // ==== Simulation files (hbDocumentSimulationFiles.cpp, hbDocumentParameterFile.cpp, the
    // ".zps" layout in hbZpsFile.h; doc/simulation-files.md) ====
    // LoadSimulation(path): InitSimulation; the progress dialog registered with the engine for
    // the whole load (removed however it ends); by the lower-cased extension: "zps" loads the
    // ".bin" of the same name into the engine, "bin" and "sim" that file, "wp" the stock file;
    // after each the stock flag, the scene box from the engine, a stock handler and a tool
    // manager; "zps" last reads the ".zps" file. Any other extension goes to LoadParameterFile,
    // and false from it raises "Could not load simulation: <path>". A misc::hbException is
    // reported (ReportException); other errors pass on.
    //
    // Command 32791 "Save simulation": the save dialog, then with the progress dialog: "zps"
    // writes the ".zps" file and the engine's ".bin" of the same name, "bin" the engine's
    // simulation, "wp" its stock; another extension saves nothing and says so in the status
    // bar. Errors are reported.
    void OnSaveSimulation();
    // The ".zps" file of the document's state and the process-definition name (file name
    // only); then the process definition and its stock file are copied into the file's folder
    // (a copy onto itself is skipped, a failed copy is told in the status text).
    void WriteSimulationFile(const misc::hbString& zpsPath);
    // Reads a ".zps" file: the process definition of its name (file-name part only) is parsed
    // from the file's folder without correction (an empty name resets the interpreter), then
    // the body fields go into the document. Errors pass on; the body fields read before one
    // keep their new values.
    void ReadSimulationFile(const misc::hbString& zpsPath, float gougeThreshold, float excessThreshold);
    // A simulation-parameter file (the keys are at the top of hbDocumentParameterFile.cpp);
    // false when the file is none, or after a box with the full message of a
    // misc::hbException raised while it was applied.
    bool LoadParameterFile(const misc::hbString& path);
    // ==== end of the simulation files ====

    // ==== Record player (hbRecordPlayer.cpp; doc/record-player.md) ====
    // OpenPlayer(path): an empty job set up (InitSimulation), a redraw, the engine opens the
    // record; then player mode with the path, not ended, the time sums 0. Errors are reported
    // and leave the player state as it was.
    //
    // PlayRecords(engine, maxEntries): nothing unless a record is open and not ended. Plays up
    // to maxEntries entries: each fetched with PlayNextRecord (while the application's abort
    // position is above 0, with a fresh aborting progress handler registered around it, removed
    // also when the engine throws); the scene box from the engine once it holds a stock; an
    // entry containing "Render(" or "Draw(" redraws the views and serves the event queue once.
    // An empty entry shows "Stream ended" and ends the record. The entry's text is shown, and
    // the event queue served, at most every 0.2 s of playerClock and at the call's last entry;
    // playerRunning cleared meanwhile ends the call. The time sums grow by the call's engine,
    // draw and total seconds (not when an error ends the call; errors pass on).
    void PlayRecords(hbMotraxCalvex& engine, int maxEntries);
    // The clock of the time sums (not owned); null: the steady clock.
    hbPlayerClock* playerClock = nullptr;
    // The text PlayRecords last put into the status bar.
    misc::hbString playerStatusText;
    // ==== end of the record player ====

    // ==== Mesh and profile exports (hbMeshExport.cpp, hbProfileExport.cpp; doc/exports.md) ====
    // Command 32789 "Save Mesh": the workpiece as a binary STL file, through the engine's own
    // export, or with saveViaMesh through the program's writer keeping the header of an
    // existing binary file. Errors are reported.
    void OnSaveMesh();
    // Commands 32862 and 33014: the plain or the interpolated rotational profile as a command
    // script of the CAD program (hbProfileScript.h). A file that cannot be written is
    // reported. Errors are reported.
    void OnSaveRotationalProfile();
    void OnSaveInterpolatedRotationalProfile();
    // Command 33003: one chunk, chosen in the chunk dialog, split off into a second engine
    // instance, which writes it as STL. The second engine is released however the command ends;
    // errors of the split, of loading the instance and of the export are reported.
    void OnSaveSplitOffMesh();
    // The "_Points" block of the polyline's points, then its "_Polyline" block.
    void WriteProfilePolyline(const cadcam::hb2dPolyLine<float>& polyline, std::ostream& stream);
    // ==== end of the exports ====

private:
    // The construction steps of the engine set-up's state: tool-path colours, the program-wide
    // upload flag and the grammar table (a "parserSpec.bin" beside the program, else the
    // embedded table; chosen once).
    void ConstructState(const misc::hbString& specPath);
    // The body of ApplyDeviationParameters, errors passed on.
    void SendDeviationParameters(hbMotraxCalvex& engine);
    void InitSimulationSteps();
    void RunParameters(hbMotraxCalvex& engine);
    // The ".zps" body from the document's members and back.
    hbZpsBody GetZpsBody() const;
    void SetZpsBody(const hbZpsBody& body);
    // "NC-File" of a parameter file: the job it names is loaded unless it is the one loaded;
    // an empty value, a missing file or a failed load (reported) leave an empty job.
    void LoadParameterProcessDefinition(const misc::hbString& path, const std::wstring& ncFile);
    void ResetParameterJob();
    // One record entry, with the aborting handler while the abort position is above 0.
    misc::hbString FetchRecord(hbMotraxCalvex& engine);
    // Asks for the file of an export (an STL or a text file); empty when cancelled.
    misc::hbString ChooseExportFile(const wchar_t* fileName, const wchar_t* filter);
    // Runs work; a misc::hbException, a standard exception or anything else it raises is
    // reported with the matching report box.
    void RunReportingAllErrors(const std::function<void()>& work);

protected:
    // The second engine instance of Save split off mesh, released with its last owner.
    virtual EngineLoaderPointer LoadSplitOffEngine();

private:

    // The box: heading, message (with the move while reportedMove is set), tail; the message
    // line is what the status bar keeps afterwards.
    void Report(const std::wstring& heading, std::wstring message, const std::wstring& tail);
    // "<number>: <message>", translated through the message library when it knows the number.
    std::wstring NumberedMessage(const misc::hbException& exception, bool& translated);
    void ReportNumbered(const misc::hbException& exception);
    misc::hbString ViewerSection();
    void SetPresetView(const cadcam::hbTPoint3d<float>& axis, const cadcam::hbTPoint3d<float>& upCandidate);
    template <class Work>
    void ReportingErrors(Work&& work);

    hbPrompt& m_prompt;
    hbFrameHost& m_frame;
    hbViewHost& m_views;
    std::unique_ptr<NCInterpreter> m_interpreter;
    // Set once ApplyPartChecking handed a handler to the engine; the destructor clears it.
    bool m_partCheckingRegistered = false;
    misc::hbString m_pathName;
    // Set when a ".zps" file restored the camera during the current open: the open then keeps
    // it instead of centring the view.
    bool m_cameraRestored = false;
};
