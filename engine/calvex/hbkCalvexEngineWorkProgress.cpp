// Progress of long work other than flushes of moves: building a stock, combining a mesh with
// it or subtracting one (operation 2, create workpiece mesh), and the surface update of Draw
// and UpdateDisplay (operation 6, redraw). The core does this work in runs of a few tens of
// milliseconds (hbkProgressRuns.h) and tells the handler between them, on the calling thread;
// an abort (or an exception from the handler) stops the work after its run:
// - building a stock: the previous workpiece stays (the exception passes on);
// - CombineWithMesh, SubtractMesh: the stock stays as it was after the buffered moves;
// - Draw: nothing is pushed (Draw returns false) and UpdateDisplay draws what its last frame
//   drew; the blocks extracted so far are kept and the next update extracts the others.
#include <algorithm>
#include <climits>

#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "engine/calvex/hbkCalvexEngine.h"

namespace calvex {

hbkProgressObserver hbkCalvexEngine::ProgressFor(int32_t operation) {
    hbMotraxCalvexProgressHandler* handler = m_progressHandler;
    if (!handler)
        return nullptr;
    return [handler, operation, range = std::size_t(0), told = false](std::size_t done, std::size_t total) mutable {
        if (!told)
            handler->SetOperation(operation);
        if (!told || total != range)
            handler->SetRange(int32_t(std::min<std::size_t>(total, INT32_MAX)));
        told = true;
        range = total;
        handler->SetPosition(int32_t(std::min<std::size_t>(done, INT32_MAX)));
        return !handler->IsAborted();
    };
}

bool hbkCalvexEngine::UpdateSurfaceForDraw() {
    return m_workpiece->UpdateDrawn(ProgressFor(hbMotraxCalvexProgressHandler::Redraw), DrawReadsExtractedGroups());
}

} // namespace calvex
