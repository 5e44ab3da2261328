#pragma once
// Chunk operations of the view that can be taken back with 'u' (AppData::UndoLastAction), and
// the undo actions they push. A chunk is a connected part of the simulated stock; the engine
// numbers chunks from 1.
//
// Splitting a chunk off moves it out of the engine's stock into a second engine object, made
// from the engine library whose path AppData holds. That second engine is held by the split's
// undo action alone: it stays loaded while the action is on the undo stack and is freed (the
// engine through the library's FreeCalvex, then the library reference) when the action goes,
// undone or cleared.
#include <cstdint>
#include <utility>

#include "app/hbAppData.h"
#include "app/hbEngineLoader.h"

class hbMotraxCalvex;

// Takes back a hidden chunk: shows it again when the engine still lists its id; a chunk that
// has gone (the stock was reset) is left alone and Undo is false.
class UndoSetChunkIsHidden : public ZPSUndoAction {
public:
    UndoSetChunkIsHidden(hbMotraxCalvex* engine, int32_t chunkId) : m_engine(engine), m_chunkId(chunkId) {}
    bool Undo() override;
    // "Set visibility for chunk <id> to visible".
    misc::hbString GetDescription() override;

private:
    hbMotraxCalvex* m_engine;  // not owned
    int32_t m_chunkId;
};

// Takes back a split: the engine merges the chunks of the second engine back into its stock.
class UndoSplitOffChunk : public ZPSUndoAction {
public:
    UndoSplitOffChunk(hbMotraxCalvex* engine, EngineLoaderPointer secondEngine)
        : m_engine(engine), m_secondEngine(std::move(secondEngine)) {}
    bool Undo() override;
    // "MergeChunksAfterSplit".
    misc::hbString GetDescription() override;

private:
    hbMotraxCalvex* m_engine;  // not owned
    EngineLoaderPointer m_secondEngine;
};

// Hides chunk chunkId (the engine's chunk set) and pushes its UndoSetChunkIsHidden.
void HideChunkWithUndo(hbMotraxCalvex& engine, AppData& data, int32_t chunkId);

// Splits chunk chunkId off into a new second engine and pushes its UndoSplitOffChunk. When the
// second engine cannot be made, LoadEngine's error goes on and nothing has changed.
void SplitChunkWithUndo(hbMotraxCalvex& engine, AppData& data, int32_t chunkId);

// Picks the chunk under the window point (x, y) with hbMotraxCalvex::PickChunk and splits it
// off when its id is at least 1. Returns the id (-1, or whatever the engine wrote, when no
// chunk was hit).
int32_t SplitChunkAt(hbMotraxCalvex& engine, AppData& data, int32_t x, int32_t y);

// Splits off the chunk with the smallest (or the largest) id of the engine's chunk list and
// returns the id; -1, with nothing split, when the engine reports no chunk (a false answer or
// an empty list).
int32_t SplitOffChunkById(hbMotraxCalvex& engine, AppData& data, bool smallest);
