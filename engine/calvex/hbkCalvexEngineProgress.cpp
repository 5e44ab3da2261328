// Progress and the end of moves: the progress handler told about every flush of buffered moves
// (operation 9, "simulate moves"), with its abort honoured between runs of a few tens of
// milliseconds of removal; StopSimulation and FinishSimulation bring the stock up to date;
// the move-finished handlers told after each move.
//
// Every callback runs on the thread of the engine call that causes it. A flush that is
// aborted, or whose handler throws, stops after the run it is in: the stock is that of the
// moves removed so far, the moves still buffered are dropped (the caller ended the job), and
// an exception passes on.
#include <algorithm>
#include <climits>

#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "engine/api/hbkMoveFinishedHandler.h"
#include "engine/calvex/hbkCalvexEngine.h"

namespace calvex {

void hbkCalvexEngine::SetProgressHandler(hbMotraxCalvexProgressHandler* handler) {
    m_progressHandler = handler;
    AttachProgressHandler();
}

void hbkCalvexEngine::AttachProgressHandler() {
    if (!m_workpiece)
        return;
    if (m_progressHandler)
        m_workpiece->SetFlushObserver(
            [this](std::size_t done, std::size_t total) { return ReportFlushProgress(done, total); });
    else
        m_workpiece->SetFlushObserver(nullptr);
}

bool hbkCalvexEngine::ReportFlushProgress(std::size_t done, std::size_t total) {
    hbMotraxCalvexProgressHandler* handler = m_progressHandler;
    if (!handler)
        return true;
    if (done == 0) {
        handler->SetOperation(hbMotraxCalvexProgressHandler::SimulateMoves);
        handler->SetRange(int32_t(std::min<std::size_t>(total, INT32_MAX)));
    }
    handler->SetPosition(int32_t(std::min<std::size_t>(done, INT32_MAX)));
    return !handler->IsAborted();
}

// A pause shows the stock of every move handed over so far.
void hbkCalvexEngine::StopSimulation() { FlushMoves(); }

// The end of a run: every buffered move is removed.
void hbkCalvexEngine::FinishSimulation() { FlushMoves(); }

void hbkCalvexEngine::NotifyMoveFinished() {
    if (m_moveFinishedHandlers.empty())
        return; // the usual case: no copy of the list for every move
    // A handler may remove itself (or others) from inside OnMoveFinished: walk a copy and skip
    // the handlers no longer registered.
    const std::vector<CalvexUtil::hbkMoveFinishedHandler*> handlers = m_moveFinishedHandlers;
    for (CalvexUtil::hbkMoveFinishedHandler* handler : handlers)
        if (std::find(m_moveFinishedHandlers.begin(), m_moveFinishedHandlers.end(), handler) !=
            m_moveFinishedHandlers.end())
            handler->OnMoveFinished();
}

} // namespace calvex
