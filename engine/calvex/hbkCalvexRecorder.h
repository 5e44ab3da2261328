#pragma once
// calvex::hbkCalvexRecorder: the recording layer in front of the engine object. The library
// hands the program this object; every call goes on to the engine (hbkCalvexEngine) behind it.
//
// Recording (StartRecording .. StopRecording): every call from the program is written to a
// record file (".csb", the engine files' container, hbkCalvexFileContainer.h, kind record) as
// one section "CALL" holding the operation's name and its inputs (hbkCalvexRecordedCalls.h),
// written before the call is made and handed to the system at once, so that a record of a run
// that ends in a crash holds the call that crashed (in "<file>.part-<process id>"; the file is
// renamed to its name when the recording stops or the engine is freed). The record starts with
// the engine's whole simulation as it was when the recording started (its sections, as in a
// ".bin" file), so that a record started in the middle of a job replays from where it started.
// Calls whose inputs are not values are written as the engine's state after them instead:
// LoadSimulation, LoadWorkpiece and MergeChunks by the simulation's sections following the call,
// SetMoveTool by the active tool the engine made of it (hbkCalvexEngine::EncodeActiveTool).
// Callbacks (renderers, handlers, notifiers, resettables) are written by name: they are the
// program's objects.
//
// Where records go: "<data folder>/hbCalvex/records/record-<UTC date and time>-<process
// id>-<n>.csb", the data folder being $XDG_DATA_HOME when that is an absolute path, else
// $HOME/.local/share, else the system's temporary folder. The name holds nothing the program
// or a file hands in.
//
// Playing (OpenRecordPlayer, PlayNextRecord): the record is read whole and checked like every
// engine file; its starting simulation is loaded at once. Each PlayNextRecord replays one call
// into the engine and returns its text, "Name(inputs)" ("Draw()" for a Draw); "" once the record
// has ended. A replay writes no file: saving calls are shown but not made again, and an STL
// export is made without its path. A damaged record raises 20005 naming the byte; a replayed
// call raises what the call raises.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/api/hbMotraxCalvex.h"
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexFileContainer.h"
#include "engine/calvex/hbkCalvexRecordedCalls.h"

namespace calvex {

class hbkCalvexRecorder final : public hbMotraxCalvex {
public:
    explicit hbkCalvexRecorder(std::unique_ptr<hbkCalvexEngine> engine);
    ~hbkCalvexRecorder() override;
    hbkCalvexRecorder(const hbkCalvexRecorder&) = delete;
    hbkCalvexRecorder& operator=(const hbkCalvexRecorder&) = delete;

    hbkCalvexEngine& Engine() { return *m_engine; }
    // The folder records are written to (see above).
    static std::string RecordFolder();

#define HBK_DECLARE_RECORDED(R, Name, Params, Args) R Name Params override;
    HBK_RECORDED_CALLS(HBK_DECLARE_RECORDED)
#undef HBK_DECLARE_RECORDED

    void LoadSimulation(const misc::hbString& path) override;
    void LoadWorkpiece(const misc::hbString& path) override;
    void SaveSimulation(const misc::hbString& path) override;
    void SaveSimulationExtra(const misc::hbString& path) override;
    hbkMeshPointer SaveStockMeshSTL(const misc::hbString& path, float tolerance) override;
    void GetTargetBoundingBox(float* lower, float* upper) override;
    ColorScale& GetColorScale(int32_t kind) override;
    void SetCollisionColoring(const bool* flags) override;
    void SetMoveTool(const std::vector<hbkMoveTool>& tools) override;
    bool Draw(CalvexUtil::hbkAbstractRendererBase* renderer) override;
    void UpdateDisplay() override;
    void SetProgressHandler(hbMotraxCalvexProgressHandler* handler) override;
    ChunkSet& GetChunkSet() override;
    void SplitOffChunk(const std::vector<int32_t>& chunkIds, hbMotraxCalvex* other) override;
    void MergeChunks(hbMotraxCalvex* other) override;
    void SetChunkDetectionHandler(const misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>& handler) override;
    void SetRefineNotifier(const misc::hbAutoPointer<CalvexUtil::RefineNotifier>& notifier) override;
    void AddResettable(CalvexUtil::hbkResettable* resettable) override;
    void RemoveResettable(CalvexUtil::hbkResettable* resettable) override;
    void AddMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) override;
    void RemoveMoveFinishedHandler(CalvexUtil::hbkMoveFinishedHandler* handler) override;

    bool IsRecording() override;
    void StartRecording() override;
    void StopRecording() override;
    void OpenRecordPlayer(const misc::hbString& path) override;
    misc::hbString PlayNextRecord() override;

    // Writes one call's section while recording: its name, then what write adds.
    template <class Write>
    void Record(const char* name, const Write& write);
    // The engine object behind another engine of this library (for SplitOffChunk, MergeChunks).
    static hbMotraxCalvex* Behind(hbMotraxCalvex* other);

private:
    class ScaleProxy;
    class ChunkSetProxy;

    std::unique_ptr<hbkCalvexEngine> m_engine;
    std::unique_ptr<hbkFileWriter> m_record;  // while recording
    std::unique_ptr<hbkFileReader> m_player;  // an open record
    std::map<int32_t, std::unique_ptr<ScaleProxy>> m_scales;
    std::unique_ptr<ChunkSetProxy> m_chunkSet;
};

} // namespace calvex
