#pragma once
// CMainFrame: the main window's simulation run without wx: the run state (started, running,
// fast, step, loop), the update-bar values, the simulation commands (Play, Fast, Step Forward,
// Do loop, Reset, Record framerates, the update-bar buttons) and the simulation loop, which
// plays the document's move list through the engine on the GUI thread. The wx main frame
// (app/wx/hbMainFrame.h) owns one and forwards its commands; it is the document's frame host.
//
// A run: StartSimulation (first start: timer, frame-rate recorder emptied, vertical
// synchronisation off) runs SimulationLoop, which for each move asks the document to simulate
// it, makes refresh points (status bar, crash records, redraws) every updateInterval moves and
// every refreshEvery = max(1, min(maxBufferedCuts, remaining / 100)) moves, walks the collision
// reports, and pumps the event queue (PumpMessages) after every move. StopSimulation pauses
// (moves remain: the next start continues at currentMove) or ends the run (engine finished,
// "Calculation finished after <s> seconds.", the end box when notifications are on).
//
// Re-entry. The pump runs any command in the middle of a run, so:
// - a run never starts inside a pump, a loop, a load or a long operation: the start is
//   deferred (RunDeferred, called by the window once its event loop is idle);
// - Reset clears running and defers itself until the loop has returned; a command that
//   replaces the job (ReplaceJob: open, new, recent and dropped files) first asks whether to
//   stop the run, and only a Yes stops it and defers the command;
// - loop mode restarts the next run (Reset, then a new run) inside StartSimulation, after the
//   ending run has returned: the runs follow one another at the same stack depth, in the
//   command that started the first, and Do loop, Play or a close end it within one move;
// - a close request while the loop is on the stack only stops the run (the status says so);
//   StartSimulation closes the window once the loop has returned. Nothing asks the user once
//   a close was requested: the frame-rate file is not written then;
// - a frame of the view on the stack (app/hbFrameDepth.h; its stock pass serves events) holds
//   a close of the window and a job replaced meanwhile: the close would free the engine, the
//   document's handlers and the view's context under the frame, the job's set-up would
//   replace the stock handler under its draw. The end of the outermost frame posts the held
//   close to the window, once however many were asked, and asks for the deferred work.
//
// The status: every refresh point, each stop with moves left (a pause, the end of a step) and
// the end of the run write the run status ("BlkNo: n/N ..."); refresh points and the engine's
// progress calls at most every 0.05 s of the run timer.
//
// Errors: the per-move simulation reports its own; any other exception of the loop stops the
// run, then shows its text in an OK box (a misc::hbException's full message, a standard
// exception's text, else "Some serious exception has occurred inside
// CMainFrame::SimulationLoop() catch all. Please check code."). A frame-rate file that cannot
// be written is reported the same way.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "app/hbCollisionReport.h"
#include "app/hbHosts.h"
#include "app/hbPumpDepth.h"
#include "app/hbRunWindow.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"

class CCalvexApplicationSampleApp;
class CCalvexApplicationSampleDoc;
class hbMotraxCalvex;

// Set once the user asked to close the main window; stays set.
extern bool closeRequested;

class CMainFrame : public hbFrameHost {
public:
    // The refresh-point progress handler: registered with the engine while it exists, it writes
    // the status at most every 0.05 s of the run timer (the frame's RefreshStatus) and then
    // serves only paints.
    class ScopedStatusUpdater : public hbMotraxCalvexProgressHandler {
    public:
        ScopedStatusUpdater(hbMotraxCalvex* engine, CMainFrame& frame);
        ~ScopedStatusUpdater() override;
        ScopedStatusUpdater(const ScopedStatusUpdater&) = delete;
        ScopedStatusUpdater& operator=(const ScopedStatusUpdater&) = delete;

        bool IsAborted() override { return false; }
        void SetRange(int32_t) override {}
        int32_t SetPosition(int32_t position) override;
        int32_t Step(int32_t increment) override { return increment; }
        void SetOperation(int32_t) override {}

    private:
        hbMotraxCalvex* engine;
        CMainFrame& frame;
    };

    CMainFrame(CCalvexApplicationSampleApp& application, hbRunWindow& window, hbViewHost& views, hbRunRewind& rewind);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // hbFrameHost
    bool HasMainWindow() const override { return m_window.Exists(); }
    void SetStatusText(const misc::hbString& text) override { m_window.ShowStatusText(text); }
    void PostClose() override { m_window.PostClose(); }
    void Play() override { OnPlay(); }
    void StopSimulation() override;
    bool IsRunning() const override { return running; }
    double GetTimerSeconds() const override;
    bool IsCloseRequested() const override { return closeRequested; }

    // ---- Commands ----
    void OnPlay();
    void OnFast();
    void OnStepForward();
    void OnDoLoop();
    void ResetSimulation();
    void OnRecordFrameRates();
    // The update-bar buttons 30000 ("1") and 30001 (a tenth of the moves); their text for the
    // edit is returned (empty: the edit keeps its text).
    misc::hbString OnUpdateEveryStep();
    misc::hbString OnUpdateTenTimes();
    // The combo's selection confirmed: the new mode; the text for the edit is returned.
    misc::hbString OnUpdateModeSelected(int mode);
    // Enabling: Play (its check mark is !enabled), Fast and Step Forward, Do loop, and the
    // commands that need the engine (Reset, Record framerates). Without a document the answer
    // is empty (leave the item as it is).
    struct Enabling {
        bool known = false;
        bool enabled = false;
        bool checked = false;
    };
    Enabling PlayEnabling() const;
    Enabling FastEnabling() const;
    Enabling LoopEnabling() const;
    Enabling EngineEnabling() const;
    Enabling RecordFrameRatesEnabling() const;

    // The close request of the window: true when the window may close now. Sets
    // closeRequested; a running loop is stopped and closes the window when it returns; a
    // frame on the stack holds it until the frame's end posts it; while a process definition
    // loads the close is ignored.
    bool OnClose();
    // True from a close held by a frame on the stack until the frame's end posts it (the
    // window then keeps also a close that cannot be vetoed).
    bool IsCloseHeld() const { return m_closeHeld; }

    // ---- Update bar ----
    // toEdit true: the text for the edit of the current mode (mode 1 framesPerSecond "%f",
    // mode 2 stepLength "%f", mode 0 updateInterval "%d"). false: reads editText into the
    // value of the mode (modes 1, 2: absolute value, a text that is not exactly one number or a
    // 0 keeps the previous value; mode 0: not a number or below 1 gives 1).
    misc::hbString SyncUpdateBar(bool toEdit, const misc::hbString& editText = misc::hbString());

    // ---- Run ----
    void StartSimulation();
    void SimulationLoop();
    // The loop in record-player mode (hbPlayerLoop.cpp): the document plays updateInterval
    // entries in step mode, else all; then StopSimulation and the status "Finished csb playing
    // after ..." (the record ended) or the last entry followed by "   -----> Stopped. Current
    // time ..." with the total, engine and draw seconds, also as a diagnostic line.
    void PlayerLoop(CCalvexApplicationSampleDoc& document);
    void RestartRunTimer() override;
    void UpdateStatus(CCalvexApplicationSampleDoc& document);
    void WriteFrameRates();
    void PumpMessages();
    void DispatchPendingPaints() { m_window.DispatchPendingPaints(); }
    // Runs command now, or, while the loop is on the stack, clears running and runs it after
    // the loop has returned. True when it ran now.
    bool DeferWhileRunning(std::function<void()> command);
    // A command that replaces the job: choose picks the file (a file dialog; an empty text is a
    // cancel, which changes nothing), open loads it. Without a running loop or a frame on the
    // stack the file is opened at once. While the loop runs the user is asked "The simulation
    // is currently running, stop simulation and load application anyway?": No keeps the run
    // going; Yes stops it (loop mode ends) and opens the file once the loop has returned. While
    // only a frame is on the stack the file is opened once the frame has returned, without a
    // question. True when the file was opened now.
    bool ReplaceJob(const std::function<misc::hbString()>& choose, std::function<void(const misc::hbString&)> open);
    // Runs the work deferred until the event loop is idle; false (nothing run) while a loop,
    // a frame, a pump, a load or a long operation is still on the stack.
    bool RunDeferred();
    bool HasDeferredWork() const { return !m_deferred.empty(); }

    // The clock of the run timer in seconds (tests set their own).
    std::function<double()> clock;

    int updateInterval = 1;
    float framesPerSecond = 15.0f;
    float stepLength = 100.0f;
    int updateMode = 0;  // 0 cut based, 1 frame based, 2 length based
    std::vector<CollisionReport> collisionReports;
    bool started = false;
    bool running = false;
    bool fast = false;
    bool step = false;
    bool loop = false;

    // Writes the run status when force is set or 0.05 s of the run timer have passed since the
    // last one; true when it wrote.
    bool RefreshStatus(CCalvexApplicationSampleDoc& document, bool force);

private:
    CCalvexApplicationSampleDoc* Document() const;
    // The first start of a run: timer, frame-rate recorder, vertical synchronisation.
    void BeginRun();
    // Loop mode's next run after a completed one: false when loop mode ended meanwhile.
    bool RestartLoop();
    bool MovesRemain() const;
    void Defer(std::function<void()> work);
    bool MayStartNow() const;
    void RefreshPoint(CCalvexApplicationSampleDoc& document);
    // The collision reports after a move; false when the user chose to stop.
    bool WalkCollisionReports(CCalvexApplicationSampleDoc& document);
    void RunMoves(CCalvexApplicationSampleDoc& document);
    void ShowLoopError(const misc::hbString& text);

    CCalvexApplicationSampleApp& m_application;
    hbRunWindow& m_window;
    hbViewHost& m_views;
    hbRunRewind& m_rewind;
    double m_timerStart = 0;
    // The run timer's reading at the last status write.
    double m_lastStatus = 0;
    int m_loopDepth = 0;
    // A close asked while a frame was on the stack, not posted yet.
    bool m_closeHeld = false;
    // Set by the end of a run in loop mode: StartSimulation starts the next one.
    bool m_restartLoop = false;
    std::deque<std::function<void()>> m_deferred;
};

// The run rewind of the program: the document's own engine set-up (InitSimulation, which
// reports its failures, and ResetEngine, whose errors propagate).
class hbDocumentRunRewind : public hbRunRewind {
public:
    void InitSimulation(CCalvexApplicationSampleDoc& document) override;
    void ResetEngine(CCalvexApplicationSampleDoc& document) override;
};
