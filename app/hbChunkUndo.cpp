/*
 * Changes the engine first and pushes the matching undo action afterwards, so an exception from
 * the engine call leaves no action behind for a change that did not happen. SplitChunkAt and
 * SplitOffChunkById only choose an id and leave the work to SplitChunkWithUndo. The actions keep a
 * plain pointer to the engine, so it must outlive them on the undo stack.
 */
#include "app/hbChunkUndo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/api/hbMotraxCalvex.h"

bool UndoSetChunkIsHidden::Undo() {
    std::vector<int32_t> ids;
    m_engine->GetChunkIds(ids);
    if (std::find(ids.begin(), ids.end(), m_chunkId) == ids.end())
        return false;
    m_engine->GetChunkSet().SetChunkVisible(m_chunkId, true);
    return true;
}

misc::hbString UndoSetChunkIsHidden::GetDescription() {
    return misc::hbString(L"Set visibility for chunk " + std::to_wstring(m_chunkId) + L" to visible");
}

bool UndoSplitOffChunk::Undo() {
    if (!m_engine || !m_secondEngine)
        return false;
    m_engine->MergeChunks(m_secondEngine->engine);
    return true;
}

misc::hbString UndoSplitOffChunk::GetDescription() { return misc::hbString(L"MergeChunksAfterSplit"); }

void HideChunkWithUndo(hbMotraxCalvex& engine, AppData& data, int32_t chunkId) {
    engine.GetChunkSet().SetChunkVisible(chunkId, false);
    data.PushUndoAction(misc::hbAutoPointer<ZPSUndoAction>(new UndoSetChunkIsHidden(&engine, chunkId)));
}

void SplitChunkWithUndo(hbMotraxCalvex& engine, AppData& data, int32_t chunkId) {
    EngineLoaderPointer secondEngine = LoadSharedEngine(data.engineDllPath);
    engine.SplitOffChunk({chunkId}, secondEngine->engine);
    data.PushUndoAction(misc::hbAutoPointer<ZPSUndoAction>(new UndoSplitOffChunk(&engine, std::move(secondEngine))));
}

int32_t SplitChunkAt(hbMotraxCalvex& engine, AppData& data, int32_t x, int32_t y) {
    // Stays -1 when the pick writes nothing, which the test below refuses along with 0.
    int32_t chunkId = -1;
    engine.PickChunk(x, y, chunkId);
    if (chunkId >= 1)
        SplitChunkWithUndo(engine, data, chunkId);
    return chunkId;
}

int32_t SplitOffChunkById(hbMotraxCalvex& engine, AppData& data, bool smallest) {
    std::vector<int32_t> ids;
    if (!engine.GetChunkIds(ids) || ids.empty())
        return -1;
    // Relies on the engine listing its ids in ascending order; nothing is sorted here.
    const int32_t chunkId = smallest ? ids.front() : ids.back();
    SplitChunkWithUndo(engine, data, chunkId);
    return chunkId;
}
