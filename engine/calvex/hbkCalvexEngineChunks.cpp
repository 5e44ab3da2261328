// Chunks: the separate parts of the workpiece (the core's FindChunks, engine/hbkChunks.h).
//
// The chunks are found when the program reads them (GetNumberOfChunks, GetChunkIds,
// GetChunkSet, SplitOffChunk), after the buffered moves are removed. Counts and ids need the
// z grid alone and come from the chunk tracker (engine/hbkChunkTracker.h), which labels again
// only the tiles the moves since its last update rewrote; volumes and splits label the x and
// y grids too (found whole, again only when the stock changed). With a chunk-detection
// handler set, the count is compared at the points where the program observes the stock
// (FlushMoves, which StopSimulation and FinishSimulation call, Draw and the chunk reads)
// with the count the handler was last told (for a new workpiece: its count at its first move), and the
// handler is told of a change with the counts before and now and how many chunks appeared
// (now - before when more) or vanished (before - now when fewer). Moves themselves never look
// for chunks, so a job without readers or handler pays nothing.
//
// SplitOffChunk moves the material of the chosen chunks into the other engine's workpiece (a
// stock of the same grid box and pitch holding exactly those segments, with their normals);
// MergeChunks unites the other engine's workpiece back into this one and leaves the other
// without stock. A split followed by its merge gives back the same segments, so the same
// volume. Hiding chunks in the drawing and picking them: hbkCalvexEngineChunkView.cpp.
#include <cmath>
#include <limits>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/api/hbkChunkDetectionHandler.h"

namespace calvex {

const hbkChunkMap* hbkCalvexEngine::Chunks(bool allGrids) {
    if (!m_workpiece) {
        m_chunks.reset();
        m_chunkTracker.Reset();
        return nullptr;
    }
    m_workpiece->Flush();
    if (!allGrids)
        return &m_chunkTracker.Update(m_workpiece->Core(), m_workpiece->Serial());
    if (!m_chunks || m_chunksSerial != m_workpiece->Serial() || m_chunks->stamp != m_workpiece->Core().Stamp()) {
        if (!m_chunks)
            m_chunks = std::make_unique<hbkChunkMap>();
        FindChunks(m_workpiece->Core(), true, *m_chunks);
        m_chunksSerial = m_workpiece->Serial();
    }
    return m_chunks.get();
}

void hbkCalvexEngine::NoteChunksOfNewWorkpiece() {
    if (m_chunkDetectionHandler.IsNull() || !m_workpiece || m_detectedSerial == m_workpiece->Serial())
        return;
    const hbkChunkMap* chunks = Chunks();
    m_detectedSerial = m_workpiece->Serial();
    m_detectedChunks = chunks ? chunks->count : 0;
}

void hbkCalvexEngine::DetectChunks() {
    if (m_chunkDetectionHandler.IsNull())
        return;
    const hbkChunkMap* chunks = Chunks();
    const int32_t now = chunks ? chunks->count : 0;
    if (m_workpiece && m_detectedSerial != m_workpiece->Serial()) {
        // first look at this workpiece after it was built and before any move: nothing changed
        m_detectedSerial = m_workpiece->Serial();
        m_detectedChunks = now;
        return;
    }
    if (now == m_detectedChunks)
        return;
    const int32_t before = m_detectedChunks;
    m_detectedChunks = now;  // told once, also when the handler throws
    m_chunkDetectionHandler->OnChunksDetected(this, before, now, now > before ? now - before : 0,
                                              before > now ? before - now : 0);
    m_chunkDetectionHandler->OnChunkCheckFinished();
}

int32_t hbkCalvexEngine::GetNumberOfChunks() {
    DetectChunks();
    const hbkChunkMap* chunks = Chunks();
    return chunks ? chunks->count : 0;
}

bool hbkCalvexEngine::GetChunkIds(std::vector<int32_t>& chunkIds) {
    DetectChunks();
    const hbkChunkMap* chunks = Chunks();
    chunkIds.clear();
    for (int32_t id = 1; chunks && id <= chunks->count; ++id)
        chunkIds.push_back(id);
    return true;
}

hbMotraxCalvex::ChunkSet& hbkCalvexEngine::GetChunkSet() {
    DetectChunks();
    return m_chunkSet;
}

float hbkCalvexEngine::ChunkSetView::GetChunkVolume(int32_t chunkId) {
    const hbkChunkMap* chunks = m_engine.Chunks(true);
    if (!chunks || chunkId < 1 || chunkId > chunks->count)
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(chunks->volumes[static_cast<std::size_t>(chunkId - 1)]);
}

void hbkCalvexEngine::ChunkSetView::SetChunkVisible(int32_t chunkId, bool visible) {
    m_engine.SetChunkHidden(chunkId, !visible);
}

void hbkCalvexEngine::SplitOffChunk(const std::vector<int32_t>& chunkIds, hbMotraxCalvex* other) {
    const char* operation = "hbMotraxCalvex::SplitOffChunk";
    CheckNotNull(other, operation, "the engine that receives the chunks");
    auto* target = dynamic_cast<hbkCalvexEngine*>(other);
    CheckValue(target != nullptr && target != this, operation,
               "the chunks must go to another engine object of this library");
    const hbkChunkMap* chunks = Chunks(true);
    CheckValue(chunks != nullptr, operation, "there is no stock to split");
    CheckValue(!chunkIds.empty(), operation, "the list of chunk ids is empty");
    std::vector<int> ids;
    for (int32_t id : chunkIds) {
        CheckValue(id >= 1 && id <= chunks->count, operation,
                   "there is no chunk " + std::to_string(id) + " (the stock has " + std::to_string(chunks->count) + ")");
        ids.push_back(id);
    }
    const hbkChunkSolid chosen(m_workpiece->Core(), chunks, ids);
    // the other stock first: on an error nothing has changed
    auto moved = std::make_unique<hbkCalvexStock>(chosen, m_workpiece->BoxMin(), m_workpiece->BoxMax(),
                                                  m_workpiece->Pitch(), MemoryLimit());
    m_workpiece->Subtract(chosen);
    target->m_workpiece = std::move(moved);
    target->m_stock = m_stock;
    target->m_precision = m_precision;
    target->AttachProgressHandler();
}

void hbkCalvexEngine::MergeChunks(hbMotraxCalvex* other) {
    const char* operation = "hbMotraxCalvex::MergeChunks";
    CheckNotNull(other, operation, "the engine that holds the chunks");
    auto* source = dynamic_cast<hbkCalvexEngine*>(other);
    CheckValue(source != nullptr && source != this, operation,
               "the chunks must come from another engine object of this library");
    if (!source->m_workpiece)
        return;  // it holds no chunks
    CheckValue(m_workpiece != nullptr, operation, "there is no stock to merge the chunks into");
    const auto same = [](const hbkVec3& a, const hbkVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    CheckValue(same(m_workpiece->BoxMin(), source->m_workpiece->BoxMin()) &&
                   same(m_workpiece->BoxMax(), source->m_workpiece->BoxMax()) &&
                   m_workpiece->Pitch() == source->m_workpiece->Pitch(),
               operation, "the other engine's stock lies on another grid than this one's");
    source->m_workpiece->Flush();
    m_workpiece->Unite(hbkChunkSolid(source->m_workpiece->Core(), nullptr, {}));
    source->m_workpiece.reset();
    source->m_stock = hbkStockRequest();
}

} // namespace calvex
