#pragma once
// calvex::hbkTriDexelStock: the stock of a cutting simulation as three orthogonal grids of
// rays (tri-dexel), and the removal of the volume that a tool sweeps.
//
// Mathematical contract (lengths in mm, volumes in mm^3):
//  - Grids, ray positions, depths and tiles: hbkDexelGrid.h. The grid box is fixed when the
//    stock is made: [boxMin, boxMin + n pitch] with n = ceil((boxMax - boxMin) / pitch) per
//    axis; material outside it is never represented.
//  - A ray's material is sorted disjoint intervals [lo, hi] of depth, stored as floats
//    (rounded to nearest from the double results, an error of at most half a float step:
//    4 nanometres at a depth of 100 mm). Pieces shorter than MinLength() are dropped and gaps
//    narrower than it are closed; MinLength() is 0.1 micrometre, or four float steps of the
//    longest ray when that is more.
//  - Each interval end carries the material's outward unit normal (24-bit octahedral code,
//    hbkNormalCode.h).
//  - Volume of grid k: pitch^2 times the summed interval lengths of its rays (each ray stands
//    for the pitch x pitch column about it). The stock's volume is the mean of the three
//    grids' volumes; on a box stock whose faces lie on cell boundaries all three are exact.
//  - Removal subtracts, per ray, the exact interval where the ray crosses the solid swept by
//    the tool (hbkSweptSolidSpan.h); only rays inside a move's bounding box are visited.
//  - Work runs in parallel over tiles (hbkWorkerPool.h, ThreadCount threads). Each tile is
//    handled by one thread, which applies the moves to each ray in their given order, so the result
//    (depths, normals and volumes) is the same for any thread count.
//  - Memory (hbkMemoryBudget.h): the constructor, Fill, Unite and Subtract first estimate what
//    the stock and the surface extracted from it will need (the segments of a sample of rays
//    cast from the solid, 14 bytes each plus a count byte per ray; kSurfaceBytesPerEnd per
//    segment end for the surface) and refuse with the numbered memory error, naming a pitch
//    that would fit, before allocating. Fill, Unite and Subtract build the new tiles aside and
//    put them in place only when all are made: on any exception the stock is as it was.
//  - An exception of a removal (bad input, memory exhausted) leaves every tile either as it
//    was or with all moves of the call applied; the exception says what failed. A failed
//    allocation is reported as the numbered memory error.
//  - Change tracking: every operation that may change material advances Stamp() by one; each
//    tile it rewrote carries that stamp (TileStamp). ForChangedTiles lists the tiles changed
//    after a given stamp, with the rays and depths that changed in them (hbkTileChange), from
//    a journal of rewritten tiles, or, when the journal no longer
//    reaches back that far (it is emptied by Fill, Unite and Subtract, which change every
//    tile, and when it grows past JournalLimit() entries), by comparing every tile's stamp
//    (then naming the whole tile). Readers of the journal register (AddJournalReader) and say
//    how far they have read (MarkJournalRead); entries every registered reader has read are
//    dropped, so the journal holds about the changes between two reads of its slowest
//    reader. An unregistered caller of ForChangedTiles still gets every change (as whole
//    tiles when the entries it needs were dropped). The milling removals also journal each
//    changed ray with its own depths (ForChangedRays), so that a reader can follow the rays a
//    move really changed instead of their box.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/hbkDexelGrid.h"
#include "engine/hbkLinearMove.h"
#include "engine/hbkMemoryBudget.h"
#include "engine/hbkMoveGroup.h"
#include "engine/hbkProgressRuns.h"
#include "engine/hbkRevolvedTool.h"
#include "engine/hbkScratchBytes.h"
#include "engine/hbkStockSolid.h"
#include "engine/hbkTurningBounds.h"

namespace calvex {

class hbkRaySweep;

// Where a tile changed: rays i0 .. i1, j0 .. j1 (inclusive) of grid axis, depths d0 .. d1.
struct hbkTileChange {
    int axis = 0, tile = 0;
    int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    double d0 = 0, d1 = 0;

    // Widened to hold rays ri0 .. ri1, rj0 .. rj1 changed over depths rd0 .. rd1.
    [[gnu::always_inline]] void Join(int ri0, int ri1, int rj0, int rj1, double rd0, double rd1) {
        i0 = std::min(i0, ri0);
        i1 = std::max(i1, ri1);
        j0 = std::min(j0, rj0);
        j1 = std::max(j1, rj1);
        d0 = std::min(d0, rd0);
        d1 = std::max(d1, rd1);
    }
};

// Where one ray of a tile changed: ray `ray` of the tile (i % kTileSide + kTileSide (j % kTileSide)),
// over depths d0 .. d1 (the change's depths rounded outward to floats). An entry may stand for a
// rectangle of rays that changed over the same depths: `wide` rays along the row from `ray` on
// (increasing i) and `high` rows (increasing j), within the tile.
struct hbkRayChange {
    uint16_t ray = 0;
    uint8_t wide = 1, high = 1;
    float d0 = 0, d1 = 0;
};
static_assert(sizeof(hbkRayChange) == 12, "a rectangle's extent takes no more memory than one ray");

class hbkTriDexelStock {
public:
    // A stock without material over the grid box [boxMin, boxMax] with ray spacing pitch.
    // Throws misc::hbException for a non-positive pitch, an empty or non-finite box, or more
    // than 2^31 rays in one grid.
    hbkTriDexelStock(const hbkVec3& boxMin, const hbkVec3& boxMax, double pitch);

    // Threads used by the parallel operations (default: the machine's processors): threads
    // clamped to 1 .. the machine's processors (hbkWorkerPool::HardwareThreads).
    void SetThreadCount(int threads);
    int ThreadCount() const { return m_threads; }

    // A flag that ends the parallel work of this stock early (nullptr: none, the default):
    // once it is raised, the linear removal passes over the tiles not yet begun and the
    // surface extraction (hbkStockSurface.h) the blocks not yet begun, so that a stock thrown
    // away when stopped (a refined region's) stops within one tile's or one block's work. A
    // removal that stopped so lacks the cuts of the tiles it passed over. The flag must
    // outlive the stock's use of it.
    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }
    bool StopRaised() const { return m_stop != nullptr && m_stop->load(std::memory_order_relaxed); }

    // Whether the changes are journaled (the default). Off, a change only stamps the tiles it
    // rewrote, so that a reader of ForChangedTiles or ForChangedRays gets the whole tiles: for
    // a stock whose surface is made after its changes (a refined region's), whose journal
    // nobody reads and whose records cost fresh memory at every change.
    void SetJournaled(bool journaled) { m_journaled = journaled; }
    // A tile takes the moves of a linear removal nearest first (deepest along the tool axis,
    // nearest the ray across it) within consecutive windows of this many moves of a call, as
    // joined (JoinCollinearMoves, counted from the call's first), the windows in order: on a
    // finished face the nearest move's cut leaves the others of its window nothing, so that
    // they are passed over. Of two cuts ending within the stock's least length the first
    // decides, so the bits depend on the windows: moves removed over several calls leave the
    // bits of one call when each call begins where a window of the one call begins (1: every
    // move is a window, the moves' order; a flush removed in runs between progress reports
    // ends its runs there). A power of two up to kLargestNearestFirstWindow, which makes a
    // call's windows the chunks it is removed in; default kNearestFirstWindow. Throws
    // misc::hbException for another value.
    static constexpr std::size_t kNearestFirstWindow = 64;
    static constexpr std::size_t kLargestNearestFirstWindow = 4096;
    void SetNearestFirstWindow(std::size_t moves);
    std::size_t NearestFirstWindow() const { return std::size_t{1} << m_nearestFirstShift; }

    const hbkDexelGrid& Grid(int axis) const { return m_grids[axis]; }
    double Pitch() const { return m_pitch; }
    // The smallest tool radius the stock represents (mm): the pitch. A tool at least this
    // thick cuts two or more rays of every grid across its path wherever it runs, so its
    // slot's width is sampled within a pitch; a thinner tool only samples the rays it
    // happens to meet (below pitch / sqrt(2) it can pass between rays and cut nothing, or
    // remove whole columns many times its own volume). Callers warn about thinner tools.
    double SmallestToolRadius() const { return m_pitch; }
    float MinLength() const { return m_minLength; }

    // Fill: the stock becomes the solid (inside the grid box); the initial volume is set to its
    // volume. Unite, Subtract: the solid is added to or taken from the stock. Cost of each:
    // one cast per ray.
    // With a progress observer the tiles are made in runs between which it is told the tiles
    // made of all three grids (hbkProgressRuns.h); false when it stopped the work: the stock
    // is then as it was.
    bool Fill(const hbkStockSolid& solid, const hbkProgressObserver& progress = nullptr);
    bool Unite(const hbkStockSolid& solid, const hbkProgressObserver& progress = nullptr);
    bool Subtract(const hbkStockSolid& solid, const hbkProgressObserver& progress = nullptr);
    // A stock read back from a file: every tile of the three grids is replaced by tiles[k]
    // (Grid(k).TileCount() of them, as the saved stock had) and the initial volume is set.
    // Every tile counts as changed. Throws misc::hbException when a grid's tile count differs;
    // the stock is then unchanged.
    void RestoreTiles(std::vector<hbkDexelTile> (&tiles)[3], double initialVolume);

    // Removes what the material-removing parts of tool sweep along the moves, in order.
    // Throws misc::hbException for a move with a non-finite position, a zero axis or a
    // coordinate farther than 2^24 pitches from the grid box (before anything is changed).
    // Cost: proportional to the rays under each move's bounding box.
    hbkRemovalResult RemoveLinearMoves(const hbkRevolvedTool& tool, const hbkLinearMove* moves, std::size_t count);
    // The same with the tool given as pieces (tool frame, hbkToolPiece.h).
    hbkRemovalResult RemoveLinearMoves(const std::vector<hbkToolPiece>& pieces, const hbkLinearMove* moves,
                                       std::size_t count);

    // Removes the groups in order, each as one move (hbkMoveGroup.h): per ray the union of the
    // intervals swept by its moves' pieces is cut once. The same checks as RemoveLinearMoves,
    // and a move's piece range must lie within pieces. A group of more than a few thousand
    // moves is removed as consecutive runs of them (the same material, cut in steps).
    hbkRemovalResult RemoveMoveGroups(const std::vector<hbkToolPiece>& pieces, const hbkMoveGroups& groups);
    // Removes the solids of the sweeps (hbkRaySweep.h), in order: each ray takes them in their
    // given order (hbkSweepRemoval.cpp). The sweeps must outlive the call.
    hbkRemovalResult RemoveSweeps(const hbkRaySweep* const* sweeps, std::size_t count);

    // The reach of a turning sweep's solid against the bounds of the material about its rotary
    // axis (hbkTurningBounds::ReachOf), for a check that removes nothing: empty where it meets
    // no material. Starts the bounds from the tiles when no turning removal has yet (they are a
    // cache of the material's extent, not a change of the stock).
    hbkTurningBounds::Reach TurningReach(const hbkTurningSweep& sweep) const;

    double InitialVolume() const { return m_initialVolume; }
    double CurrentVolume() const;
    double GridVolume(int axis) const;

    uint64_t SegmentCount() const;
    std::size_t MemoryBytes() const; // the three grids with their tiles

    // The memory the stock and its surface may take (hbkMemoryBudget.h; default: what the
    // machine has free at each check).
    void SetMemoryLimit(std::size_t bytes) { m_budget.SetLimit(bytes); }
    const hbkMemoryBudget& MemoryBudget() const { return m_budget; }
    // Estimated bytes of a stock's surface per segment end (hbkStockSurface.h): about one
    // cell vertex (32 bytes) and two triangles (24 bytes) per end, with the groups' spare
    // quarter and the block records (77 to 78 measured on box and cut stocks).
    static constexpr double kSurfaceBytesPerEnd = 80.0;

    uint64_t Stamp() const { return m_stamp; }
    uint64_t TileStamp(int axis, int tileNumber) const { return m_tileStamps[axis][tileNumber]; }
    // Calls f(const hbkTileChange&) for every tile rewritten after stamp since; a tile may be
    // named more than once.
    template <class F>
    void ForChangedTiles(uint64_t since, F&& f) const;
    // The same with the rays: calls f(const hbkTileChange&, const hbkRayChange* rays, count)
    // for every tile rewritten after stamp since, rays naming each ray that changed (inside the
    // tile's box) when the change recorded them (count > 0), else count 0: the box stands for
    // the change. Rays are recorded by the milling removals while the journal holds fewer than
    // JournalRayLimit() of them.
    template <class F>
    void ForChangedRays(uint64_t since, F&& f) const;

    // Journal readers (const: reading the stock's changes does not change the stock). A new
    // reader has read every change up to Stamp(); returns its number.
    int AddJournalReader() const;
    void RemoveJournalReader(int reader) const;
    // The reader has read every change up to Stamp().
    void MarkJournalRead(int reader) const;
    // Entries beyond which the journal is emptied even when a reader has not read them (a
    // reader that reads rarely then gets whole tiles): eight per tile, at least 2^16.
    std::size_t JournalLimit() const;
    std::size_t JournalEntries() const { return m_journal.size(); }
    // Changed rays the journal holds at most (beyond them entries keep their box only): 64 per
    // tile, at least 2^20.
    std::size_t JournalRayLimit() const;
    std::size_t JournalRays() const { return m_journalRays.size(); }

private:
    enum class Combine { assign, unite, subtract };
    bool Apply(const hbkStockSolid& solid, Combine how, const hbkProgressObserver& progress);
    // Bytes the stock and its surface would hold after Apply with these casters, from a sample
    // of rays (EstimateSampleRays of them) cast in runs of `runs`; false when its observer
    // stopped the work.
    bool EstimateBytes(const hbkRayCaster* const casters[3], Combine how, hbkProgressRuns& runs, double& bytes) const;
    std::size_t EstimateSampleRays() const;
    hbkRemovalResult RemoveChunk(const std::vector<hbkToolPiece>& pieces, const hbkLinearMove* moves,
                                 std::size_t count);

    // moves[m] belongs to the group numbered group[m]; a group's moves are consecutive
    // (asPieces: the list the moves' asPiece numbers index)
    hbkRemovalResult RemoveGroupChunk(const std::vector<hbkToolPiece>& pieces, const hbkGroupedMove* moves,
                                      const hbkBoundAsPiece* asPieces, const uint32_t* group, std::size_t count);

    struct JournalEntry {
        uint64_t stamp;
        hbkTileChange change;
        uint64_t firstRay = 0;  // its rays: m_journalRays[firstRay - m_journalRaysFrom] on
        uint32_t rayCount = 0;  // 0: the box only
    };
    // Starts a change: the next stamp.
    uint64_t BeginChange();
    // Records that a tile was rewritten by the change with this stamp (with its changed rays
    // when count > 0).
    void RecordTile(const hbkTileChange& change, uint64_t stamp, const hbkRayChange* rays = nullptr,
                    std::size_t count = 0);
    // The whole of a tile as a change.
    hbkTileChange WholeTile(int axis, int tileNumber) const;
    // Records that every tile was rewritten by the change with this stamp.
    void RecordAllTiles(uint64_t stamp);

    hbkMemoryBudget m_budget;
    hbkDexelGrid m_grids[3];
    std::vector<uint64_t> m_tileStamps[3];
    std::vector<JournalEntry> m_journal;
    std::vector<hbkRayChange> m_journalRays; // the entries' rays, in entry order
    uint64_t m_journalRaysFrom = 0;          // the number of m_journalRays[0] among all recorded
    // The first journal entry with a stamp above since (the entries are in stamp order).
    std::vector<JournalEntry>::const_iterator FirstEntryAfter(uint64_t since) const {
        return std::partition_point(m_journal.begin(), m_journal.end(),
                                    [since](const JournalEntry& j) { return j.stamp <= since; });
    }
    // Empties the journal; it then holds every change with a stamp above `from`.
    void ClearJournal(uint64_t from);
    uint64_t m_journalFrom = 0; // the journal holds every change with a stamp above this
    // Drops the entries every registered reader has read, when they are many.
    void DropReadEntries();
    static constexpr uint64_t kNoReader = UINT64_MAX;
    mutable std::vector<uint64_t> m_journalReaders; // per reader the stamp it has read up to
    uint64_t m_stamp = 0;
    double m_pitch = 1.0;
    float m_minLength = 1e-4f;
    int m_threads = 1;
    const std::atomic<bool>* m_stop = nullptr;
    bool m_journaled = true;
    int m_nearestFirstShift = std::countr_zero(kNearestFirstWindow); // log2 of the window
    double m_initialVolume = 0.0;
    // Bounds of the material about the rotary axes, narrowing turning moves (RemoveSweeps) and
    // the checks of turning sweeps (TurningReach)
    mutable hbkTurningBounds m_turningBounds;
    // The turning moves' row tables of RemoveSweeps, kept between calls (up to kKeptTableBytes)
    hbkScratchBytes m_sweepTables;
    // The tables of RemoveGroupChunk (hbkGroupedRemoval.cpp), kept between its chunks and calls
    struct GroupTables;
    struct GroupTablesDeleter {
        void operator()(GroupTables* tables) const;
    };
    std::unique_ptr<GroupTables, GroupTablesDeleter> m_groupTables;
};

template <class F>
void hbkTriDexelStock::ForChangedRays(uint64_t since, F&& f) const {
    if (since >= m_journalFrom) {
        for (auto e = FirstEntryAfter(since); e != m_journal.end(); ++e) {
            f(e->change, m_journalRays.data() + (e->firstRay - m_journalRaysFrom), std::size_t{e->rayCount});
        }
        return;
    }
    ForChangedTiles(since, [&](const hbkTileChange& c) {
        f(c, static_cast<const hbkRayChange*>(nullptr), std::size_t{0});
    });
}

template <class F>
void hbkTriDexelStock::ForChangedTiles(uint64_t since, F&& f) const {
    if (since >= m_journalFrom) {
        for (auto e = FirstEntryAfter(since); e != m_journal.end(); ++e) {
            f(e->change);
        }
        return;
    }
    for (int k = 0; k < 3; ++k) {
        for (std::size_t t = 0; t < m_tileStamps[k].size(); ++t) {
            if (m_tileStamps[k][t] > since) {
                f(WholeTile(k, static_cast<int>(t)));
            }
        }
    }
}

} // namespace calvex
