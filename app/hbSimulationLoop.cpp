// The simulation run of the main frame: StartSimulation, SimulationLoop, StopSimulation, the
// refresh points, the collision reports and the deferred work (see app/hbSimulationLoop.h).
#include "app/hbSimulationLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <limits>
#include <sstream>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbFrameDepth.h"
#include "foundation/hbTextConversion.h"

// Set by OnClose. From then on loop mode does not restart, the end box and the file dialog are
// left out, and StartSimulation closes the window once its loop has returned.
bool closeRequested = false;

namespace {

// Pumps now on the stack, counted by hbPumpScope. While it is above zero MayStartNow refuses a
// run.
int g_pumpDepth = 0;

constexpr wchar_t kCatchAllText[] =
    L"Some serious exception has occurred inside CMainFrame::SimulationLoop() catch all. Please check code.";

// A steady clock does not follow changes of the system time, so elapsed times cannot jump or turn
// negative.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Counts a loop on the stack for as long as it lives.
class LoopScope {
public:
    // Counting in a scope object keeps the depth right on the early returns and exceptions of
    // SimulationLoop too.
    explicit LoopScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~LoopScope() { --m_depth; }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;

private:
    int& m_depth;
};

} // namespace

int PumpDepth() { return g_pumpDepth; }
hbPumpScope::hbPumpScope() { ++g_pumpDepth; }
hbPumpScope::~hbPumpScope() { --g_pumpDepth; }

CMainFrame::CMainFrame(CCalvexApplicationSampleApp& application, hbRunWindow& window, hbViewHost& views,
                       hbRunRewind& rewind)
    : clock(SteadySeconds), m_application(application), m_window(window), m_views(views), m_rewind(rewind) {
    m_timerStart = clock();
}

CMainFrame::~CMainFrame() = default;

CCalvexApplicationSampleDoc* CMainFrame::Document() const { return m_application.GetDocument(); }

double CMainFrame::GetTimerSeconds() const { return clock() - m_timerStart; }

// Clearing started sends the next StartSimulation through BeginRun. The last status time goes back
// to 0 with the timer, as RefreshStatus compares the two.
void CMainFrame::RestartRunTimer() {
    started = false;
    m_timerStart = clock();
    m_lastStatus = 0;
}

void CMainFrame::PumpMessages() {
    if (hbMessagePump* pump = m_application.GetMessagePump()) {
        // The scope marks the events served here: a Play pressed among them is deferred by
        // StartSimulation instead of starting a run inside the pump.
        hbPumpScope scope;
        pump->Pump();
    }
}

// ---- Deferred work -------------------------------------------------------------------------

bool CMainFrame::MayStartNow() const {
    const CCalvexApplicationSampleDoc* document = Document();
    // No loop, frame or pump may be on the stack, and a document, if there is one, must be neither
    // loading nor inside a busy section such as ScopedStatusUpdater's.
    return m_loopDepth == 0 && FrameDepth() == 0 && PumpDepth() == 0 &&
           !(document && (document->loadingProcessDefinition || document->busyCounter > 0));
}

void CMainFrame::Defer(std::function<void()> work) {
    m_deferred.push_back(std::move(work));
    // Inside a loop the window is asked when the loop has returned (StartSimulation).
    if (m_loopDepth == 0)
        m_window.RequestDeferredRun();
}

// Returns false and leaves the queue as it is when nothing waits or no run may start yet. With A
// and B queued and A deferring C, this call runs A and B, and C waits.
bool CMainFrame::RunDeferred() {
    if (m_deferred.empty() || !MayStartNow())
        return false;
    // Only the work waiting now; work deferred meanwhile waits for the next idle time, so that
    // loop mode returns to the event loop between runs.
    std::deque<std::function<void()>> work;
    work.swap(m_deferred);
    while (!work.empty()) {
        // The item leaves the queue before its call, so work that throws is not repeated. If A
        // throws while B waits and A had deferred C, the queue becomes B, C and the old order
        // holds.
        std::function<void()> next = std::move(work.front());
        work.pop_front();
        try {
            next();
        } catch (...) {
            // The rest still runs next time; the error goes to the caller's guard.
            m_deferred.insert(m_deferred.begin(), work.begin(), work.end());
            if (!m_deferred.empty())
                m_window.RequestDeferredRun();
            throw;
        }
    }
    if (!m_deferred.empty())
        m_window.RequestDeferredRun();
    return true;
}

// True means the command has run. False means it is queued: clearing running makes RunMoves leave
// before its next move, and the command follows when the event loop is idle.
bool CMainFrame::DeferWhileRunning(std::function<void()> command) {
    if (m_loopDepth == 0) {
        command();
        return true;
    }
    running = false;
    Defer(std::move(command));
    return false;
}

// True only when the job was opened at once; false covers a cancelled choice, a refused stop and a
// queued open alike. Without a choose function, open gets an empty path.
bool CMainFrame::ReplaceJob(const std::function<misc::hbString()>& choose,
                            std::function<void(const misc::hbString&)> open) {
    const misc::hbString path = choose ? choose() : misc::hbString();
    if (choose && path.GetText().empty())
        return false;
    if (m_loopDepth == 0 && FrameDepth() == 0) {
        open(path);
        return true;
    }
    if (m_loopDepth == 0) {
        // Only a frame on the stack: its draw must not meet the new job's set-up. The idle
        // time asked for may come inside the frame (a box's own loop), so its end asks again.
        Defer([open = std::move(open), path] { open(path); });
        RunAfterFrames([this] {
            if (!m_deferred.empty() && m_loopDepth == 0)
                m_window.RequestDeferredRun();
        });
        return false;
    }
    // A loop can still be on the stack with running already false, after a stop was pressed for
    // instance. Then there is nothing to ask and the open is simply queued.
    if (running) {
        const hbPromptAnswer answer = m_application.GetPrompt().Show(
            {misc::hbString(L"The simulation is currently running, stop simulation and load application anyway?"), {},
             hbPromptButtons::YesNo, hbPromptIcon::None, false});
        if (answer != hbPromptAnswer::Yes)
            return false;
    }
    // With loop still set, RestartLoop could begin another run ahead of the queued open.
    loop = false;
    running = false;
    Defer([open = std::move(open), path] { open(path); });
    return false;
}

// ---- Start, loop, stop ---------------------------------------------------------------------

void CMainFrame::StartSimulation() {
    if (!MayStartNow()) {
        // A run never starts inside a pump, a load or another run: it starts afterwards,
        // when it is still wanted.
        Defer([this] {
            // The callers set running before they call. A second press of Play in the meantime
            // clears it, and this queued start then does nothing.
            if (running)
                StartSimulation();
        });
        return;
    }
    if (!started)
        BeginRun();
    SimulationLoop();
    // Loop mode: the next run starts here, once the last one has returned, so that the runs
    // follow one another at the same depth and each one pumps events from its first move on.
    while (RestartLoop())
        SimulationLoop();
    if (!m_deferred.empty())
        m_window.RequestDeferredRun();
    // OnClose refuses to close while a loop is on the stack, so the request is honoured here, at
    // depth 0 and as the last act.
    if (closeRequested) {
        PumpMessages();
        m_window.CloseWindow();
    }
}

// A resume after StopSimulation comes through here as well, because that cleared started: the
// elapsed time counts from the resume and the frame-rate record begins empty.
void CMainFrame::BeginRun() {
    m_timerStart = clock();
    m_lastStatus = 0;
    started = true;
    CCalvexApplicationSampleDoc* document = Document();
    if (document)
        document->frameRateRecorder.Clear();
    if (hbMotraxCalvex* engine = m_application.GetEngine()) {
        engine->SetVSync(false);
        // Preset to true, so that the user is warned unless the engine reports that V-Sync was
        // switched off.
        bool failed = true;
        engine->GetVSyncFailed(failed);
        if (failed)
            m_application.GetPrompt().ShowOk(misc::hbString(
                L"Warning: V-Sync could not be disabled. This could decrease the simulation performance."));
    }
}

// Uses up the request StopSimulation left at the end of a finished run. True means that a fresh
// run is set up and the caller has to enter SimulationLoop.
bool CMainFrame::RestartLoop() {
    if (!m_restartLoop)
        return false;
    m_restartLoop = false;
    // Do loop or Play pressed during the end of the last run (its box, its redraw) ends loop
    // mode; so does a close.
    PumpMessages();
    // Looked up after the pump, so that the checks below see the state the served events left
    // behind.
    CCalvexApplicationSampleDoc* document = Document();
    if (!loop || running || closeRequested || !document || !MayStartNow())
        return false;
    m_rewind.ResetEngine(*document);
    document->collisionReports.clear();
    collisionReports.clear();
    m_views.RedrawAll();
    fast = false;
    step = false;
    running = true;
    BeginRun();
    return true;
}

void CMainFrame::ShowLoopError(const misc::hbString& text) { m_application.GetPrompt().ShowOk(text); }

void CMainFrame::SimulationLoop() {
    if (!running)
        return;
    CCalvexApplicationSampleDoc* document = Document();
    if (!document)
        return;
    // The depth stays raised through StopSimulation and its end box, so commands chosen there are
    // deferred until this function has returned.
    LoopScope scope(m_loopDepth);
    misc::hbString error;
    try {
        if (document->playerMode) {
            PlayerLoop(*document);
            return;
        }
        RunMoves(*document);
        // Reached on completion, on a pause and after a single step. Where RunMoves has already
        // stopped the run, started is false and this second call returns at once.
        StopSimulation();
        return;
    } catch (const misc::hbException& exception) {
        error = exception.GetFullMessage();
    } catch (const std::exception& exception) {
        error = misc::hbString(misc::NarrowToWide(exception.what(), -1));
    } catch (...) {
        error = misc::hbString(kCatchAllText);
    }
    // A run that failed outside its moves would fail again: loop mode ends with it.
    loop = false;
    // The run is stopped before the error box opens, so events served by the box find running and
    // the other run flags cleared.
    StopSimulation();
    m_restartLoop = false;
    ShowLoopError(error);
}

void CMainFrame::RunMoves(CCalvexApplicationSampleDoc& document) {
    // A current move of -1 marks a job whose run has not been set up. This comes before start and
    // total are taken, as both depend on what the set-up leaves.
    if (document.currentMove == -1)
        m_rewind.InitSimulation(document);
    // One before the first move of this stretch, so that n below is 1 after the first move, also
    // when a paused run resumes in the middle of the job.
    const int32_t start = document.currentMove - 1;
    const int32_t total = static_cast<int32_t>(document.GetInterpreter().moves.size());
    // About a hundred refreshes over the remaining moves, but no further apart than
    // maxBufferedCuts. With 1000 moves left and a limit of 50 this is min(50, 10) = 10; with fewer
    // than 100 left the quotient is 0 and is raised to 1, as it serves as a divisor.
    const int32_t refreshEvery =
        std::max(1, std::min(document.maxBufferedCuts, (total - document.currentMove) / 100));

    document.frameStartTime = GetTimerSeconds();
    switch (updateMode) {
    case 1:
        document.frameTime = 1.0 / framesPerSecond;
        // At 25 frames per second the frame time is 0.04 and the step length 100 * 0.04 = 4.
        document.stepLength = document.stepRemaining = 100 * document.frameTime;
        break;
    case 2:
        document.frameTime = 0;
        document.stepLength = document.stepRemaining = stepLength;
        break;
    default:
        document.frameTime = 0;
        document.stepLength = 0;
        break;
    }
    std::fill(std::begin(document.frameTimeHistory), std::end(document.frameTimeHistory), document.frameTime);
    document.stepLengthIntegral = 0;

    double minStep = 0;
    if (hbMotraxCalvex* engine = m_application.GetEngine()) {
        const float values[] = {engine->GetToleranceA(), engine->GetToleranceC(), engine->GetToleranceF(),
                                engine->GetToleranceE(), engine->GetToleranceB(), engine->GetToleranceD()};
        // The coarsest tolerance is the lower limit for the step length in modes 1 and 2: with 0.5
        // here, a step of 0.2 becomes 0.5. Without an engine the limit is 0.
        minStep = *std::max_element(std::begin(values), std::end(values));
    }

    // running is tested before each move, so a handler that clears it in PumpMessages ends the run
    // between moves. total can stay fixed because ReplaceJob defers a new job while this loop is
    // on the stack.
    while (running && document.currentMove < total) {
        float result = 0;
        document.SimulateMove(result);

        switch (updateMode) {
        case 1: {
            const double d = 1.0 / framesPerSecond;
            // The update bar can change framesPerSecond while events are pumped; the new rate is
            // picked up after the current move.
            if (d != document.frameTime) {
                document.frameTime = d;
                document.stepLength = 100 * d;
            }
            document.stepLength = std::max(document.stepLength, minStep);
            // Mode 1 gives every following move a full step, whereas mode 2 leaves stepRemaining
            // as SimulateMove left it.
            document.stepRemaining = document.stepLength;
            break;
        }
        case 2:
            document.frameTime = 0;
            document.stepLength = std::max(static_cast<double>(stepLength), minStep);
            break;
        default:
            document.frameTime = 0;
            document.stepLength = 0;
            break;
        }

        const int32_t n = document.currentMove - start;
        // With an interval of 5 this holds after the 5th, 10th and 15th move of the stretch,
        // counted from where it started and not from the job's first move.
        if (n % std::max(1, updateInterval) == 0) {
            if (step) {
                // The move is done, so it is counted before the status is written and the run
                // stops. The return skips the increment at the loop's end, which would count it
                // twice.
                ++document.currentMove;
                RefreshPoint(document);
                StopSimulation();
                m_views.RedrawAll();
                PumpMessages();
                return;
            }
            if (running && !fast) {
                RefreshPoint(document);
                if (updateMode == 0)
                    m_views.RedrawAll();
            }
        }
        // Does not depend on fast, so collisions are also fetched regularly in a fast run, which
        // skips the refresh above.
        if (n % refreshEvery == 0) {
            RefreshPoint(document);
            if (document.drawCompleted)
                m_views.RedrawAll();
        }
        PumpMessages();
        // On false the walk has already counted the move and stopped the run, so nothing may
        // follow but the return.
        if (!WalkCollisionReports(document))
            return;
        ++document.currentMove;
    }
}

void CMainFrame::RefreshPoint(CCalvexApplicationSampleDoc& document) {
    // Has to live across both calls below: it receives the engine's progress, and its busy count
    // keeps a new run from starting meanwhile.
    ScopedStatusUpdater updater(m_application.GetEngine(), *this);
    document.FetchCrashReports();
    // The engine reports progress only while it flushes buffered moves: the run's own status
    // keeps the user told in between.
    RefreshStatus(document, false);
}

// Unless forced, writes at most once in 0.05 seconds, that is 20 times a second. The result tells
// SetPosition whether there is something new to paint.
bool CMainFrame::RefreshStatus(CCalvexApplicationSampleDoc& document, bool force) {
    const double now = GetTimerSeconds();
    if (!force && now - m_lastStatus < 0.05)
        return false;
    UpdateStatus(document);
    m_lastStatus = now;
    return true;
}

bool CMainFrame::WalkCollisionReports(CCalvexApplicationSampleDoc& document) {
    for (const hbkCrashRecord& record : document.collisionReports)
        collisionReports.push_back(CollisionReport::FromCrashRecord(record));
    document.collisionReports.clear();
    std::vector<CollisionReport> reports;
    // The walk works on a local list because the boxes below can serve events, and a handler that
    // changes the member list must not disturb the iteration.
    reports.swap(collisionReports);
    bool* const switches[] = {&document.reportRapidEdgeCollisions, &document.reportNonCuttingEdgeCollisions,
                              &document.reportArborCollisions, &document.reportHolderCollisions};
    for (CollisionReport& report : reports) {
        // Bit 0 to 3 match the order of the switches. Flags 0101 with the rapid switch off become
        // 0100 and are still shown; 0001 becomes 0 and is passed over.
        for (int bit = 0; bit < 4; ++bit)
            if (!*switches[bit])
                report.flags &= ~(1u << bit);
        if ((report.flags & 0xFu) == 0)
            continue;
        m_views.RedrawAll();
        const hbPromptAnswer answer = m_application.GetPrompt().Show(
            {CollisionReportText(report), {}, hbPromptButtons::YesNo, hbPromptIcon::None, false});
        if (answer != hbPromptAnswer::Yes) {
            // The move has been simulated, so a later resume goes on with the next one.
            ++document.currentMove;
            StopSimulation();
            return false;
        }
        // Yes silences the kinds just shown, at once: of two holder reports in the same walk the
        // second finds its switch off and is skipped.
        for (int bit = 0; bit < 4; ++bit)
            if (report.flags & (1u << bit))
                *switches[bit] = false;
    }
    return true;
}

void CMainFrame::StopSimulation() {
    CCalvexApplicationSampleDoc* document = Document();
    if (!document || !started)
        return;
    // The flags fall before any dialog below opens, so a nested call returns at the test above and
    // handlers see a stopped run.
    started = false;
    running = false;
    fast = false;
    step = false;
    if (document->frameRateRecorder.recording)
        WriteFrameRates();
    // A played record ends here, without the engine's stop and the end report.
    if (document->playerMode) {
        document->playerRunning = false;
        m_views.RedrawAll();
        return;
    }
    hbMotraxCalvex* engine = m_application.GetEngine();
    if (engine)
        engine->StopSimulation();
    if (document->currentMove < static_cast<int32_t>(document->GetInterpreter().moves.size())) {
        // Paused: the status shows where the run stands.
        RefreshStatus(*document, true);
        return;
    }
    // Only a run past its last move is finished in the engine; a paused one has returned above.
    // The last collision reports are fetched first.
    if (engine) {
        document->FetchCrashReports();
        engine->FinishSimulation();
    }
    // The end picture and the tool bar's state come before the end is reported.
    m_views.DrawNow();
    m_window.UpdateCommandStates();
    RefreshStatus(*document, true);
    std::ostringstream seconds;
    seconds << GetTimerSeconds();
    std::fprintf(stderr, "ZPS: Calculation finished after %s seconds.\n", seconds.str().c_str());
    if (document->showNotificationWindows && !closeRequested)
        m_application.GetPrompt().Show({misc::hbString(L"Reached Simulation End!"), misc::hbString(L"Simulation End"),
                                        hbPromptButtons::Ok, hbPromptIcon::Warning, true});
    // StartSimulation starts the next run once this one has returned.
    if (loop)
        m_restartLoop = true;
}

// Called for each stop while recording, pauses included. An empty path from the dialog leaves
// nothing written.
void CMainFrame::WriteFrameRates() {
    CCalvexApplicationSampleDoc* document = Document();
    if (!document)
        return;
    if (closeRequested) {
        // Nothing asks the user while the program closes.
        std::fputs("ZPS: the recorded frame rates were not written: the program is closing\n", stderr);
        return;
    }
    const misc::hbString path = m_window.AskFrameRateFile();
    if (path.GetText().empty())
        return;
    document->frameRateRecorder.WriteToFile(path);
}

// ---- The refresh point's progress handler --------------------------------------------------

CMainFrame::ScopedStatusUpdater::ScopedStatusUpdater(hbMotraxCalvex* engine, CMainFrame& frame)
    : engine(engine), frame(frame) {
    if (engine)
        engine->SetProgressHandler(this);
    // Makes MayStartNow false, so a run requested while the engine works is deferred.
    if (CCalvexApplicationSampleDoc* document = frame.Document())
        ++document->busyCounter;
}

CMainFrame::ScopedStatusUpdater::~ScopedStatusUpdater() {
    if (CCalvexApplicationSampleDoc* document = frame.Document())
        --document->busyCounter;
    // An exception leaving a destructor would end the program, so a failure here is only written
    // to standard error.
    try {
        if (engine)
            engine->SetProgressHandler(nullptr);
    } catch (...) {
        std::fputs("ZPS: removing the status updater from the engine failed\n", stderr);
    }
}

// The engine's progress call. It serves paints instead of calling PumpMessages, whose events could
// run commands in the middle of the engine's work, and hands the position back unchanged.
int32_t CMainFrame::ScopedStatusUpdater::SetPosition(int32_t position) {
    CCalvexApplicationSampleDoc* document = frame.Document();
    if (document && frame.RefreshStatus(*document, false))
        frame.DispatchPendingPaints();
    return position;
}
