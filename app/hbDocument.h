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
#include <vector>

#include "app/hbFrameRateRecorder.h"
#include "app/hbHosts.h"
#include "app/hbPrompt.h"
#include "app/hbSimulationSettings.h"
#include "app/hbTargetParameters.h"
#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkEdgeDisplayRecord.h"
#include "foundation/hbException.h"
#include "foundation/hbString.h"
#include "nc/hbNCFileInterpreter.h"
#include "render/ZpsOglViewer.h"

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
public:
    // Nesting count of the long operations running (refresh points of the loop among them).
    int32_t busyCounter = 0;
    // Set by the view when it has finished drawing a frame; the loop redraws only then.
    bool drawCompleted = false;
    // The last frame times (seconds), all set to frameTime when a run starts.
    double frameTimeHistory[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    FrameRateRecorder frameRateRecorder;
    bool showFrameRates = false;
    // Which collision kinds the loop still reports in its Yes/No box.
    bool reportRapidEdgeCollisions = true;
    bool reportNonCuttingEdgeCollisions = true;
    bool reportArborCollisions = true;
    bool reportHolderCollisions = true;
    // The record player's state (a record is open, playing, at its end).
    bool playerMode = false;
    bool playerRunning = false;
    bool playerStreamEnded = false;
    // ---- end of the simulation loop ----------------------------------------------------------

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
