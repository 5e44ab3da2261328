// The engine object's lifecycle, reset and callback registration.
#include "engine/calvex/hbkCalvexEngine.h"

#include <algorithm>

#include "engine/api/hbkChunkDetectionHandler.h"
#include "engine/api/hbkMoveFinishedHandler.h"
#include "engine/api/hbkRefineNotifier.h"
#include "engine/api/hbkResettable.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexLog.h"

namespace calvex {

namespace {

// Removes the first occurrence of item; true when there was one.
template <class T>
bool RemoveFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    // Erasing keeps the order of the rest, and move-finished handlers are called in that order.
    list.erase(it);
    return true;
}

} // namespace

hbkCalvexEngine::hbkCalvexEngine(int32_t debugFlag) : m_debugFlag(debugFlag) {
    // Until the program says otherwise: the flute cuts, every part is checked for collisions.
    m_toolBehaviour.Part(hbkToolPart::Flute).removesMaterial = 1;
    for (hbkToolPartBehaviour& part : m_toolBehaviour.parts)
        part.collisionCheck = 1;
}

hbkCalvexEngine::~hbkCalvexEngine() {
    // Detach whatever is still registered; Detach removes the object from the list itself.
    try {
        // Reads the list anew each turn, because Detach may change it. The RemoveFrom that follows
        // covers an object that did not take itself out; without it the loop would meet that
        // object for ever.
        while (!m_moveFinishedHandlers.empty()) {
            CalvexUtil::hbkMoveFinishedHandler* handler = m_moveFinishedHandlers.back();
            handler->Detach();
            RemoveFrom(m_moveFinishedHandlers, handler);
        }
        while (!m_resettables.empty()) {
            CalvexUtil::hbkResettable* resettable = m_resettables.back();
            resettable->Detach();
            RemoveFrom(m_resettables, resettable);
        }
    } catch (...) {
        // An exception leaving a destructor would end the process, so the failure is only logged.
        WriteEngineLog("an object registered with the engine failed to detach while the engine was freed");
    }
}

void hbkCalvexEngine::OnDocumentOpened() {}

// Drops the stock, the tools and the results of the moves, but keeps settings such as precision,
// colours, tolerances and targets. The resettables are told last, when the engine's own state is
// already cleared.
void hbkCalvexEngine::ResetSimulation() {
    m_stock = hbkStockRequest();
    m_workpiece.reset();
    m_toolPieces.reset();
    m_toolShape.reset();
    m_turningOrWireTool = {};
    m_crashRecords.clear();
    m_collisionMeshes.clear();
    m_toolOrientation.clear();
    m_moveTools.clear();
    m_moveNumber = 0;
    m_activeToolPose = hbkMovePose::Identity();
    m_chunkCollisions.clear();
    m_collisionMarks.Clear();
    m_moveLog.Clear();
    m_zoomWindowCorner.reset();
    // Each object may remove itself (or others) from inside Reset: walk a copy and skip the
    // objects no longer registered.
    const std::vector<CalvexUtil::hbkResettable*> resettables = m_resettables;
    // If the first object's Reset removes the second, the copy still lists the second but the
    // search fails and it is not called. An object added during the walk is not in the copy and is
    // not reset.
    for (CalvexUtil::hbkResettable* resettable : resettables)
        if (std::find(m_resettables.begin(), m_resettables.end(), resettable) != m_resettables.end())
            resettable->Reset();
}

void hbkCalvexEngine::AddResettable(CalvexUtil::hbkResettable* resettable) {
    CheckNotNull(resettable, "hbMotraxCalvex::AddResettable", "the resettable");
    // Registering an object twice keeps one entry, so Reset reaches it once and one removal is
    // enough.
    if (std::find(m_resettables.begin(), m_resettables.end(), resettable) == m_resettables.end())
        m_resettables.push_back(resettable);
}

void hbkCalvexEngine::RemoveResettable(CalvexUtil::hbkResettable* resettable) {
    // Does nothing for an object that is not registered, so removing it a second time is harmless.
    RemoveFrom(m_resettables, resettable);
}

void hbkCalvexEngine::AddMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) {
    CheckNotNull(handler, "hbMotraxCalvex::AddMoveFinishedHandler", "the handler");
    // A handler already listed keeps its place and is not called twice per move.
    if (std::find(m_moveFinishedHandlers.begin(), m_moveFinishedHandlers.end(), handler) ==
        m_moveFinishedHandlers.end())
        m_moveFinishedHandlers.push_back(handler);
}

void hbkCalvexEngine::RemoveMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) {
    RemoveFrom(m_moveFinishedHandlers, handler);
}

void hbkCalvexEngine::SetRefineNotifier(const misc::hbAutoPointer<CalvexUtil::RefineNotifier>& notifier) {
    m_refineNotifier = notifier;
}

void hbkCalvexEngine::SetChunkDetectionHandler(
    const misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>& handler) {
    m_chunkDetectionHandler = handler;
}

void hbkCalvexEngine::ClearChunkDetectionHandler() {
    // Goes back to a default-constructed pointer, the state before a handler was first set.
    m_chunkDetectionHandler = misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>();
}

} // namespace calvex
