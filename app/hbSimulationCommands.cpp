// The simulation commands of the main frame, their enabling, the update bar and the close
// request (see app/hbSimulationLoop.h).
#include <cmath>
#include <cstdio>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbFrameDepth.h"
#include "app/hbSimulationLoop.h"
#include "foundation/hbNumberText.h"
#include "foundation/hbTextConversion.h"

bool CMainFrame::MovesRemain() const {
    const CCalvexApplicationSampleDoc* document = Document();
    if (!document)
        return false;
    const auto& moves = const_cast<CCalvexApplicationSampleDoc*>(document)->GetInterpreter().moves;
    return !moves.empty() && document->currentMove < static_cast<int32_t>(moves.size());
}

void CMainFrame::OnPlay() {
    fast = false;
    step = false;
    running = !running;
    if (running) {
        StartSimulation();
        return;
    }
    loop = false;
    if (CCalvexApplicationSampleDoc* document = Document(); document && document->playerMode)
        document->playerRunning = false;
}

void CMainFrame::OnFast() {
    step = false;
    fast = !fast;
    const bool wasRunning = running;
    running = !running;
    if (wasRunning)
        StopSimulation();
    else
        StartSimulation();
}

void CMainFrame::OnStepForward() {
    fast = false;
    step = !step;
    const bool wasRunning = running;
    running = !running;
    if (wasRunning)
        StopSimulation();
    else
        StartSimulation();
}

void CMainFrame::OnDoLoop() {
    fast = false;
    step = false;
    loop = !loop;
    running = !running;
    if (running) {
        StartSimulation();
        return;
    }
    loop = false;
    if (CCalvexApplicationSampleDoc* document = Document(); document && document->playerMode)
        document->playerRunning = false;
}

void CMainFrame::ResetSimulation() {
    // Rewinding the job under a running move would corrupt the run: it waits for the loop.
    DeferWhileRunning([this] {
        CCalvexApplicationSampleDoc* document = Document();
        if (!document)
            return;
        StopSimulation();
        m_rewind.ResetEngine(*document);
        // A record starts again from its beginning.
        if (document->playerMode)
            document->OpenPlayer(document->playerFile);
        // Collisions fetched at the end of the last run belong to it, not to the next.
        document->collisionReports.clear();
        collisionReports.clear();
        // The rewound picture, the tool bar and the status agree at once.
        m_views.DrawNow();
        m_window.UpdateCommandStates();
        RefreshStatus(*document, true);
    });
}

void CMainFrame::OnRecordFrameRates() {
    CCalvexApplicationSampleDoc* document = Document();
    if (!document)
        return;
    FrameRateRecorder& recorder = document->frameRateRecorder;
    recorder.recording = !recorder.recording;
    if (recorder.recording)
        recorder.Clear();
    document->showFrameRates = recorder.recording;
}

misc::hbString CMainFrame::OnUpdateEveryStep() {
    if (updateMode < 0 || updateMode > 2)
        return misc::hbString();
    updateInterval = 1;
    return misc::hbString(L"1");
}

misc::hbString CMainFrame::OnUpdateTenTimes() {
    CCalvexApplicationSampleDoc* document = Document();
    if (!document || updateMode < 0 || updateMode > 2)
        return misc::hbString();
    const std::size_t moves = document->GetInterpreter().moves.size();
    if (moves <= 9)
        return misc::hbString();
    updateInterval = static_cast<int>(static_cast<float>(moves) / 10.0f);
    return misc::ToString(static_cast<int32_t>(updateInterval));
}

misc::hbString CMainFrame::OnUpdateModeSelected(int mode) {
    updateMode = mode;
    return SyncUpdateBar(true);
}

misc::hbString CMainFrame::SyncUpdateBar(bool toEdit, const misc::hbString& editText) {
    if (toEdit) {
        switch (updateMode) {
        case 0: return misc::ToString(static_cast<int32_t>(updateInterval));
        case 1: return misc::ToString(framesPerSecond, 0);
        case 2: return misc::ToString(stepLength, 0);
        default: return misc::hbString();
        }
    }
    // Text that does not read as a number never raises: it keeps the value (or gives 1).
    if (updateMode == 1 || updateMode == 2) {
        float& target = updateMode == 1 ? framesPerSecond : stepLength;
        float value = 0;
        try {
            misc::FromString(editText, value);
        } catch (const misc::hbException&) {
            return misc::hbString();
        }
        value = std::fabs(value);
        if (value != 0)
            target = value;
    } else if (updateMode == 0) {
        int32_t value = 1;
        try {
            misc::FromString(editText, value);
        } catch (const misc::hbException&) {
            value = 1;
        }
        updateInterval = value < 1 ? 1 : value;
    }
    return misc::hbString();
}

CMainFrame::Enabling CMainFrame::PlayEnabling() const {
    CCalvexApplicationSampleDoc* document = Document();
    if (!document)
        return {};
    hbMotraxCalvex* engine = m_application.GetEngine();
    const bool enabled = MovesRemain() || (engine && engine->CanSimulate() && !document->playerStreamEnded);
    return {true, enabled, !enabled};
}

CMainFrame::Enabling CMainFrame::FastEnabling() const {
    if (!Document())
        return {};
    hbMotraxCalvex* engine = m_application.GetEngine();
    const bool enabled = (MovesRemain() || (engine && engine->CanSimulate())) && !running;
    return {true, enabled, false};
}

CMainFrame::Enabling CMainFrame::LoopEnabling() const {
    if (!Document())
        return {};
    return {true, MovesRemain(), loop};
}

CMainFrame::Enabling CMainFrame::EngineEnabling() const {
    if (!Document())
        return {};
    return {true, m_application.GetEngine() != nullptr, false};
}

CMainFrame::Enabling CMainFrame::RecordFrameRatesEnabling() const {
    CCalvexApplicationSampleDoc* document = Document();
    if (!document)
        return {};
    return {true, m_application.GetEngine() != nullptr, document->frameRateRecorder.recording};
}

bool CMainFrame::OnClose() {
    closeRequested = true;
    // While a loop is on the stack the window must outlive it: the loop closes it on return.
    if (running || m_loopDepth > 0) {
        if (running)
            m_window.ShowStatusText(
                misc::hbString(L"Closing: the simulation stops after the current move, then the window closes."));
        loop = false;
        running = false;
        return false;
    }
    // A frame's stock pass serves events: the close would free the engine, the document's
    // handlers and the view's context under the frame. The frame's end posts it, once.
    if (FrameDepth() > 0) {
        if (!m_closeHeld) {
            m_closeHeld = true;
            RunAfterFrames([this] {
                m_closeHeld = false;
                m_window.PostClose();
            });
        }
        return false;
    }
    const CCalvexApplicationSampleDoc* document = Document();
    return !document || !document->loadingProcessDefinition;
}
