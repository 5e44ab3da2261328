#pragma once
// calvex::hbkStockSurface: the surface of a tri-dexel stock as triangle groups, one per block
// of the extraction lattice (hbkSurfaceBlock.h), kept up to date with the stock block by block.
//
// A group is its block's triangles with their flat regions merged (hbkSurfaceMerge.h): the
// uncut box is two triangles per face of a block, and the borders between groups match on both
// sides. A block extracted again whose extraction (with its halo) has the fingerprint of the
// last one (hbkBlockFingerprint.h) is not merged again: its group stands. Each block's share of
// the volume estimate (hbkGroupVolume.h) is computed from its unmerged triangles only when a
// volume is asked for (UpdateVolumes, GroupVolume) and only for the blocks whose extraction
// changed since their share was last computed, so that moves and frames that ask for no
// volume pay nothing for it.
//
// Change tracking: Update re-extracts the blocks that the stock's changes since the last
// Update can have reached (hbkTriDexelStock::ForChangedRays: each changed ray with its own
// depths where the removal named them, else the box of a tile's changed rays, widened by the
// cells a block's extraction with its halo depends on) and keeps each group's new triangles
// only when they differ. Each Update that changed a group advances Version(); ChangesSince(version)
// says which groups changed, appeared (had no triangles then, have some now) and vanished
// (the reverse) since then. Group ids are the block numbers: bx + blocksX (by + blocksY bz).
//
// Curved triangles settle later: a block merged again after a change keeps its curved triangles
// as extracted (its flat regions merged), and is simplified (hbkCurvedSimplification.h) once
// it has stayed unchanged through kSettleAfter Updates that found the stock changed, or at
// Settle. The first extraction of a block simplifies at once. A move that keeps cutting a block
// so pays for the simplification once, not at every update.
//
// The stock must outlive the surface and must not change while Update runs. Update works in
// parallel over blocks (the stock's thread count); its result is the same for any thread
// count, and after Settle it equals a fresh extraction of the whole stock.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/hbkGroupVolume.h"
#include "engine/hbkProgressRuns.h"
#include "engine/hbkRecordPool.h"
#include "engine/hbkSpareVectors.h"
#include "engine/hbkSurfaceBlock.h"
#include "engine/hbkSurfaceGroups.h"
#include "engine/hbkSurfaceMerge.h"

namespace calvex {

// Memory of a group's vectors given up, one set per extracting thread.
struct hbkGroupSpares {
    hbkSpareVectors<float> positions, normals;
    hbkSpareVectors<uint64_t> cells;
    hbkSpareVectors<uint32_t> indices;
    void Clear() {
        positions.Clear();
        normals.Clear();
        cells.Clear();
        indices.Clear();
    }
};

class hbkStockSurface final : public hbkSurfaceGroups {
public:
    // blockCells: cells per block and axis, 1 .. kMaxBlockCells (60). Every block is extracted at the first
    // Update. The default of 16 keeps the re-extraction after one move of a 6 mm tool at a
    // pitch of 0.1 mm around a millisecond; larger blocks mean fewer groups but more work per
    // move.
    explicit hbkStockSurface(const hbkTriDexelStock& stock, int blockCells = 16);
    ~hbkStockSurface() override;
    hbkStockSurface(const hbkStockSurface&) = delete;
    hbkStockSurface& operator=(const hbkStockSurface&) = delete;

    // Brings every group up to date with the stock; returns the number of blocks extracted.
    std::size_t Update();
    // Blocks the last Update (or UpdateObserved) extracted, and of those the ones whose
    // extraction differed from the last one and were merged again; besides those, the blocks
    // whose curved triangles it simplified (settled).
    struct UpdateCounts {
        std::size_t extracted = 0, merged = 0, settled = 0;
    };
    UpdateCounts LastUpdate() const { return m_lastUpdate; }
    // The same in runs of blocks between which progress is told the blocks extracted of those
    // to extract (hbkProgressRuns.h; not told when there are none); false when it stopped the
    // update: the blocks extracted so far keep their new triangles (and advance Version()),
    // the others stay marked for the next Update. runTime: about how long a run takes.
    bool UpdateObserved(const hbkProgressObserver& progress,
                        std::chrono::milliseconds runTime = hbkProgressRuns::kRunTime);
    // UpdateObserved, and every block whose curved triangles are not yet simplified is
    // simplified now: the groups are then those of a fresh extraction.
    bool Settle(const hbkProgressObserver& progress = nullptr);
    // Updates that found the stock changed, after which a block left unchanged is simplified.
    static constexpr uint64_t kSettleAfter = 64;
    // Blocks whose curved triangles wait to be simplified.
    std::size_t Unsettled() const { return m_unsettled.size(); }

    uint64_t Version() const override { return m_version; }
    Changes ChangesSince(uint64_t version) const override;

    int BlockCells() const { return m_blockCells; }
    int GroupCount() const override { return static_cast<int>(m_states.size()); }
    // Blocks along axis (0 x, 1 y, 2 z).
    int BlocksAlong(int axis) const override { return m_blocksPerAxis[axis]; }
    // The group of block id (empty for a block that holds no surface).
    const hbkSurfaceGroup& Group(int32_t id) const override;
    std::vector<int32_t> GroupsWithTriangles() const override;
    // Computes the volume share of every block whose extraction changed since its share was
    // last computed, in parallel, in runs between which progress is told the blocks done of
    // those to do (hbkProgressRuns.h: (0, 0) when there are none); false when progress stopped
    // it (the blocks done keep their share). The surface must be up to date with its stock
    // (Update, without blocks left marked): the shares are made from the stock's rays.
    bool UpdateVolumes(const hbkProgressObserver& progress);
    // The group's share of the volume estimate (0 for a block without surface), mm^3, computed
    // first when it is stale (as UpdateVolumes).
    double GroupVolume(int32_t id);
    // Blocks whose volume share is stale.
    std::size_t StaleVolumes() const { return m_staleVolumes.size(); }
    // The group's triangles as extracted, before its flat regions were merged (two a cell), for
    // colourings that paint vertices (a merged face has vertices at its corners only). Made
    // anew from the stock, which must be the one the surface was last brought up to date with.
    void ExtractUnmerged(int32_t id, hbkExtractionScratch& scratch, hbkSurfaceGroup& out) const;
    // Handing the unmerged triangles over: while on, an Update that extracts at most
    // kKeptBlocks blocks keeps each one's unmerged triangles (its own part of the extraction it
    // makes anyway), until the next Update that extracts any; so a colouring brought up to date
    // after a move's Update reads the blocks the move changed instead of extracting them again.
    // Off drops what is kept.
    static constexpr std::size_t kKeptBlocks = 1024;
    void KeepUnmerged(bool keep);
    // The group's unmerged triangles (as ExtractUnmerged makes them): those the last Update
    // kept when it kept the group's, else extracted into out.
    const hbkSurfaceGroup& Unmerged(int32_t id, hbkExtractionScratch& scratch, hbkSurfaceGroup& out) const;
    // The group's unmerged triangles when the last Update kept them, else null.
    const hbkSurfaceGroup* KeptUnmerged(int32_t id) const;
    // Flat regions that kept their triangles since the surface was made because their borders
    // could not be triangulated anew (a check for tests: none are expected).
    std::size_t UnmergedRegions() const;
    std::size_t TriangleCount() const override;
    // Painted: the unmerged group (Unmerged).
    const hbkSurfaceGroup& Painted(int32_t id, hbkExtractionScratch& scratch, hbkSurfaceGroup& out) const override {
        return Unmerged(id, scratch, out);
    }
    // Bytes held: the block records, the groups' memory (at most 1.125 times their data, so a
    // long job keeps what a fresh extraction of its stock would, within that), the workers'
    // last groups.
    std::size_t MemoryBytes() const;

private:
    // The record of a block that holds surface: made when its extraction with its halo first
    // has triangles, given back once that extraction and its group are empty again (most
    // blocks of a stock's box never hold any). A block without one has no triangles, a volume
    // share of 0, the fingerprint of an empty extraction, curved triangles settled, and its
    // last change at its last toggle (m_toggles), if any.
    struct Block {
        hbkSurfaceGroup group;
        double volume = 0;                   // its share of the volume estimate, when not stale
        uint64_t fingerprint = 0;            // of its last extraction with its halo
        uint64_t changedAt = 0;              // version of the last change of its triangles
        uint64_t unsettledAt = 0;            // m_changedUpdates when it was merged so
        uint32_t cost = 0;                   // microseconds its last extraction (and merge) took
        bool volumeStale = false;            // listed in m_staleVolumes
        bool unsettled = false;              // its curved triangles wait to be simplified
    };
    // What every block of the box holds: its record's index in m_records (or none) and marks.
    struct BlockState {
        uint32_t record = hbkRecordPool<Block>::kNone;
        bool dirty = true;                   // listed in m_dirty
        bool extracted = false;              // it has been extracted and merged once
    };
    // The block's record, or null.
    Block* RecordOf(std::size_t id) {
        return m_states[id].record == hbkRecordPool<Block>::kNone ? nullptr : &m_records[m_states[id].record];
    }
    const Block* RecordOf(std::size_t id) const {
        return m_states[id].record == hbkRecordPool<Block>::kNone ? nullptr : &m_records[m_states[id].record];
    }
    // Its record, made now (reset, with an empty extraction's fingerprint) when it has none;
    // may be called for different blocks from several threads at once.
    Block& MakeRecord(std::size_t id);
    // Gives the block's record back when it holds nothing a record-less block would not.
    void ReleaseIfEmpty(std::size_t id) noexcept;
    std::vector<int32_t> m_dirty; // the blocks marked dirty, each once
    std::vector<int32_t> m_unsettled; // the blocks with unsettledAt set, each once
    uint64_t m_changedUpdates = 0;    // Updates that found the stock changed
    // the unmerged triangles the last extracting Update kept (KeepUnmerged), by ascending id
    bool m_keepUnmerged = false;
    std::vector<int32_t> m_keptIds;
    std::vector<hbkSurfaceGroup> m_kept;
    std::vector<int32_t> m_staleVolumes; // the blocks whose volume share is stale, each once
    UpdateCounts m_lastUpdate;
    // Per thread: extraction memory and the group extracted last, kept between Updates.
    struct Worker {
        hbkExtractionScratch scratch;
        hbkSurfaceGroup raw; // the block with its halo, unmerged
        hbkBlockHalo halo;
        hbkMergeScratch merge;
        hbkGroupVolumeScratch volume;
        hbkSurfaceGroup group;
        hbkGroupSpares spares; // memory groups gave up during an Update, for others to take
    };
    std::vector<std::unique_ptr<Worker>> m_workers;
    // Marks the blocks whose result depends on lattice cells [lo, hi] (inclusive, clamped).
    void MarkCells(const int lo[3], const int hi[3]);
    // The lattice cells [lo, hi) of a block.
    void BlockCellsOf(int32_t id, int lo[3], int hi[3]) const;
    // Update's work; whole is false when progress stopped it. Returns the blocks extracted.
    // settleAll: every unsettled block is simplified, not only those due.
    std::size_t UpdateInRuns(const hbkProgressObserver& progress, bool& whole, bool settleAll,
                             std::chrono::milliseconds runTime = hbkProgressRuns::kRunTime);
    // The volume share of a block from its extraction (without the halo: its own triangles and
    // their vertices are the same), on a worker's memory.
    double ComputeVolume(int32_t id, Worker& w) const;
    // One worker per thread of the stock.
    void MakeWorkers();
    // Runs work(item, thread) for items [0, count) in runs (told to runs' observer) on the
    // stock's threads, then settle, also when work throws (a failed allocation is reported as
    // the memory error, while `doing`); false when the observer stopped it.
    bool InRuns(hbkProgressRuns& runs, std::size_t count, const std::function<void(int, int)>& work,
                const std::function<void()>& settle, const char* doing);
    void CheckUpToDate(const char* what) const;

    // Which blocks changed at which version, in version order, so that ChangesSince of a
    // recent version (a Draw after a move) visits the blocks that changed rather than every
    // block. It holds every change after m_changeLogFrom, a block that gained or lost all its
    // triangles as Toggled(block); it is emptied when it grows past ChangeLogLimit() (its
    // toggles go to m_toggles), and ChangesSince of older versions then compares every block.
    std::vector<std::pair<uint64_t, int32_t>> m_changeLog;
    static int32_t Toggled(int32_t block) { return -1 - block; }
    uint64_t m_changeLogFrom = 0;
    std::size_t ChangeLogLimit() const;

    const hbkTriDexelStock& m_stock;
    hbkGroupVolume m_volumeTerms;
    int m_blockCells;
    int m_cells[3];
    int m_blocksPerAxis[3];
    std::vector<BlockState> m_states; // per block of the box
    hbkRecordPool<Block> m_records;   // for the blocks that hold surface
    uint64_t m_emptyFingerprint = 0;  // of an extraction without triangles
    // Every time a group gained or lost all its triangles up to m_changeLogFrom: (version,
    // block), in version order; later ones are in m_changeLog. Whether a group had triangles
    // at a version follows from whether it has some now and how often it toggled since.
    std::vector<std::pair<uint64_t, int32_t>> m_toggles;
    // The blocks that toggled after version, ascending, each as often as it did.
    std::vector<int32_t> ToggledSince(uint64_t version) const;
    uint64_t m_stockStamp = 0; // the stock's stamp at the last Update
    int m_journalReader = -1;  // this surface as a reader of the stock's change journal
    uint64_t m_version = 0;
};

} // namespace calvex
