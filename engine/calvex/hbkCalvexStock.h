#pragma once
// calvex::hbkCalvexStock: the engine's workpiece, a tri-dexel stock with its surface, and the
// linear moves handed over but not yet removed.
//
// Moves are buffered and removed in one batch when anything observes the stock (its volume,
// its surface, Flush); removing a batch gives the same bits as removing each move at once
// (the core takes the moves of a batch per ray in their order). A move is checked when it is
// added, so a batch never fails for its input: the tool's pieces must be given, positions
// finite, the axis not zero, and every coordinate within 2^24 pitches of the grid box (the
// core's own limit, checked here so that earlier moves of a batch are never refused with it).
//
// The grid box is the stock solid's box: removal only takes material away, so nothing ever
// lies outside it.
//
// A bar or tube about a world axis through the origin keeps its section beside the rays
// (KeepSection, hbkTurnedSection.h) while every move turns about that axis, and the drawn
// surface (UpdateDrawn) is the section revolved (hbkSectionSurface.h) instead of the one
// extracted from the rays. The rays are then a cache of the section's stock, cut only when
// something reads them: a flush hands the buffered moves to the section and keeps them for the
// rays (behind them), and the one way to the rays (Core, and every reader here: the surface,
// the volumes, a solid added or taken) first removes every move kept behind, in as few removal
// calls as the buffer's limit allows, under the flush observer like any flush. The rays end
// with the same bits as when each flush removed its moves. The first other change (a milling,
// wire, mill-turn or mesh-tool move, a turning move about another axis, a solid added or taken,
// a flush or catch-up stopped or failed) ends the section for good; the moves kept behind are
// then removed before any later one, and the surface comes from the rays again. While the
// drawing takes the revolved section the rays' changes are not journaled
// (hbkTriDexelStock::SetJournaled): the extracted surface takes the whole tiles changed when it
// is next brought up to date.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/hbkLinearMove.h"
#include "engine/hbkProgressRuns.h"
#include "engine/hbkRaySweep.h"
#include "engine/hbkSectionClearance.h"
#include "engine/hbkSectionSurface.h"
#include "engine/hbkStockSolid.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceVolume.h"
#include "engine/hbkToolPiece.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurnedSection.h"

namespace calvex {

class hbkCalvexStock {
public:
    // The stock filled with solid over the grid box [boxMin, boxMax] at pitch (mm), its
    // memory (stock and surface) within memoryLimit bytes. Raises the core's errors (bad box
    // or pitch, the numbered memory error 9999 when the stock would not fit) before it exists.
    // With a progress observer the building is told in per mille of the work (the material
    // up to 400, its surface up to 800, its volume up to 1000; hbkProgressRuns.h); when it
    // stops the building the constructor throws Stopped.
    struct Stopped {};
    hbkCalvexStock(const hbkStockSolid& solid, const hbkVec3& boxMin, const hbkVec3& boxMax, double pitch,
                   std::size_t memoryLimit = hbkMemoryBudget::kNoLimit, const hbkProgressObserver& progress = nullptr);

    // A stock read back from a file: the grid box [boxMin, boxMax] at pitch, whose material
    // restore puts in place (hbkTriDexelStock::RestoreTiles); initialVolume is the volume the
    // stock had when it was built. Its surface is extracted at its first update.
    using Restorer = std::function<void(hbkTriDexelStock&)>;
    hbkCalvexStock(const hbkVec3& boxMin, const hbkVec3& boxMax, double pitch, std::size_t memoryLimit,
                   const Restorer& restore, double initialVolume);

    const hbkVec3& BoxMin() const { return m_boxMin; }
    const hbkVec3& BoxMax() const { return m_boxMax; }
    double Pitch() const { return m_stock.Pitch(); }
    double SmallestToolRadius() const { return m_stock.SmallestToolRadius(); }
    // A number no other stock of this process has (renderers holding another stock's groups
    // are told by it).
    uint64_t Serial() const { return m_serial; }

    using Pieces = std::shared_ptr<const std::vector<hbkToolPiece>>;
    // Adds a move of the given removing pieces (tool frame) to the batch; operation names the
    // caller in errors (misc::hbException of the engine's numbered errors).
    void AddMove(const Pieces& pieces, const hbkLinearMove& move, const char* operation);
    // Adds the moves in order, all or none: every move is checked before the first is added.
    void AddMoves(const Pieces& pieces, const std::vector<hbkLinearMove>& moves, const char* operation);
    // Adds one curved move as a group of fixed-axis pieces that the stock removes as one move
    // (hbkMoveGroup.h), checked as AddMoves; a move's piece range must lie within pieces.
    void AddMoveGroup(const Pieces& pieces, const hbkMoveGroup& group, const char* operation);
    // Adds one turning or wire move, given as the solids it sweeps (hbkRaySweep.h), to the
    // batch; it is removed in order with the other moves, all of its sweeps or none. turning:
    // the move is a turning tool's on the turning stock, every sweep an hbkTurningSweep of its
    // insert, which the section takes too when they turn about its axis; any other move ends
    // the section.
    using Sweeps = std::vector<std::shared_ptr<const hbkRaySweep>>;
    void AddSweepMove(Sweeps sweeps, bool turning = false);

    // The stock is the solid of revolution of the rectangle a in [a0, a1], r in [rInner,
    // rOuter] about world axis `axis` (0 x, 1 y, 2 z) through the origin: it keeps that section
    // from now on (called before any move; raises the section's refusal for a bad one).
    struct TurnedStock {
        int axis = 2;
        double a0 = 0, a1 = 0, rInner = 0, rOuter = 0;
    };
    void KeepSection(const TurnedStock& stock);
    // Whether the stock keeps its section (every move so far turned about its axis).
    bool HoldsSection() const { return m_section != nullptr; }
    // The section as cut by the moves handed over (buffered ones too), or null.
    const hbkTurnedSection* Section();
    // Whether the section proves that no ray's material meets the turning sweeps by more than
    // the stock's minimum length (RaySweepsMeetMaterial, hbkCollisionCheck.h): every sweep turns
    // about the section's axis and the region it sweeps, folded onto the half-plane, stays
    // farther than a margin from the section (hbkSectionClearance.h). withBuffered: the
    // section without the moves handed over but not yet taken (the material before them, a
    // superset); else they are taken first (the section may end then: false). False too
    // without a section. Reads no ray.
    //
    // The margin, kSectionMargin or eight minimum lengths when that is more, covers what lies
    // between the section and the rays' material: the rays' float depths (half a float step,
    // 4 nanometres at 100 mm), cuts and gaps shorter than the minimum length the rays leave or
    // close (0.1 micrometre, or four float steps of the longest ray), the section's rounding
    // where regions cross (within 1e-5 mm of the rays, tested).
    static constexpr double kSectionMargin = 1e-3;
    bool SectionClears(const Sweeps& sweeps, bool withBuffered);
    // Hands the buffered moves over: while the section holds, to the section and the moves kept
    // behind for the rays, else removed from the rays (after the moves kept behind).
    void Flush();
    // Told during every flush, on the flushing thread, how many of the buffered moves are
    // removed (first with 0, then after each run of moves that took a few tens of milliseconds);
    // returns false to stop the flush: the moves not removed by then are dropped, those before
    // them stay removed whole (the stock is that of the first `done` moves). An exception from
    // it stops the flush the same way and passes on. Without an observer a flush removes every
    // batch in one call.
    using FlushObserver = std::function<bool(std::size_t done, std::size_t total)>;
    void SetFlushObserver(FlushObserver observer) { m_flushObserver = std::move(observer); }
    bool HasPendingMoves() const { return !m_pending.empty(); }
    // Moves handed over by a flush that the rays do not hold yet (removed by the next reader).
    std::size_t MovesBehind() const { return m_behindMoves; }

    // The solid added to or taken from the stock after the buffered moves (flushed first); only
    // what lies inside the grid box counts. On an error, or when progress stops it (false), the
    // stock stays as it was after the flush.
    bool Unite(const hbkStockSolid& solid, const hbkProgressObserver& progress = nullptr);
    bool Subtract(const hbkStockSolid& solid, const hbkProgressObserver& progress = nullptr);

    // The core stock with every flushed move removed (the moves kept behind removed first;
    // buffered moves not yet applied): the library's one way to the rays.
    const hbkTriDexelStock& Core() {
        CatchUp();
        return m_stock;
    }

    // Volumes are estimated from the extracted surface (hbkSurfaceVolume.h: within 1e-4 of
    // the removed volumes of the analytic cases at 0.1 mm, where the grids' mean is off by up
    // to 7e-4); the initial one is the filled stock's, taken when the stock is made.
    double InitialVolume() const { return m_initialVolume; }
    // Flushes first and brings the surface up to date.
    double CurrentVolume();
    // The surface brought up to date with every move (flushes first).
    const hbkStockSurface& Surface();
    // Flushes, then brings the surface up to date in runs told to progress
    // (hbkStockSurface::UpdateObserved); false when progress stopped it. When the two calls
    // before this one found the stock as it is now, the surface settles instead
    // (hbkStockSurface::Settle): a drawing asked for again after a Draw without a move gets the
    // fresh extraction's triangles. (One frame may update twice, a floor shadow's pass and the
    // stock's: the curved triangles of the last move do not settle within it.)
    bool UpdateSurface(const hbkProgressObserver& progress);
    // The surface as last brought up to date (moves buffered since are not removed).
    const hbkStockSurface& LastSurface() const { return *m_surface; }
    // Brings the drawn surface up to date with every move: while the stock keeps its section
    // and extracted is false, the section revolved (the extracted surface is left as it was),
    // else the extracted surface (UpdateSurface). False when progress stopped it.
    bool UpdateDrawn(const hbkProgressObserver& progress, bool extracted);
    // The surface the last UpdateDrawn brought up to date (the extracted one before any, or
    // when the section has ended since), and a number no other surface drawn has (the
    // stock's Serial for the extracted one).
    const hbkSurfaceGroups& Drawn() const;
    uint64_t DrawnSerial() const;
    // The revolved surface, or null when the stock keeps no section.
    const hbkSectionSurface* SectionSurface() const { return m_sectionSurface.get(); }
    // Whether the surface's updates hand their unmerged triangles over to a colouring
    // (hbkStockSurface::KeepUnmerged).
    void KeepUnmerged(bool keep) { m_surface->KeepUnmerged(keep); }
    // The volume (mm^3, the grids' mean) the moves removed from this stock so far, buffered
    // moves not counted: what one move took is the difference across it, flushed.
    double RemovedByMoves() {
        CatchUp();
        return m_removedByMoves;
    }
    // Why the stock is not its initial solid cut by linear moves and groups alone (a sweep
    // move, a solid added or taken, read from a file), or null when it is: a finer copy of a
    // region can then be made from the solid and those moves.
    const char* NotReplayable() const { return m_notReplayable; }

private:
    // A run of buffered moves of one set of pieces.
    void CheckMove(const Pieces& pieces, const hbkLinearMove& move, const char* operation) const;
    void PushMove(const Pieces& pieces, const hbkLinearMove& move);

    // Groups of curved moves of one or more sets of pieces in the order they were added, listed
    // as one removal call takes them: each set's pieces once, one set after another, and each
    // move's piece numbers shifted to its set's place, so that a flush removes them as they
    // are, copying nothing.
    struct GroupList {
        std::vector<hbkToolPiece> pieces;
        std::vector<std::pair<Pieces, uint32_t>> sets; // each set (held) and its first piece
        hbkMoveGroups groups;
        // where each run of groups of one set begins, in moves, and whether the set has
        // pieces: with a flush observer the runs are removed in turn
        std::vector<std::pair<std::size_t, bool>> runs;
        void Clear() {
            pieces.clear();
            sets.clear();
            groups.Clear();
            runs.clear();
        }
    };
    struct Batch {
        Pieces pieces; // linear moves' pieces; for groups those of the last group added
        std::vector<hbkLinearMove> moves;
        // a batch of curved-move groups instead (never beside linear moves)
        GroupList grouped;
        bool keptList = false; // grouped is the engine's kept list (m_keptGroups)
        // a batch of turning and wire moves instead (pieces null): their sweeps, and where
        // each move's sweeps end
        Sweeps sweeps;
        std::vector<std::size_t> sweepMoveEnds;
        bool IsGroups() const { return grouped.groups.Count() > 0; }
    };
    // A batch holds one kind of move: linear moves, groups or sweeps (the kind changing starts
    // a new batch). Its moves, counting each move of a group.
    static std::size_t MoveCount(const Batch& batch);
    // Appends a group of moves of the set (piece numbers in the set, asPiece numbers in the
    // asPieceCount records at asPieces) to the last batch of groups, or to a new one when the
    // last batch holds another kind.
    void PushGroup(const Pieces& pieces, const hbkGroupedMove* group, std::size_t count,
                   const hbkBoundAsPiece* asPieces, std::size_t asPieceCount);
    // Removes the batch's moves [first, first + count), or for groups its groups from first
    // on until count moves are reached (whole groups, within the run of one set that first
    // lies in); returns the moves removed.
    std::size_t RemoveBatch(const Batch& batch, std::size_t first, std::size_t count);
    // False when the observer stopped it.
    bool FlushInRuns(const std::vector<Batch>& pending, std::size_t total);
    // Removes the batches from the rays (total moves), told to the flush observer; a removal
    // stopped or failed ends the section (the error passes on).
    void RemoveFlushed(std::vector<Batch>& batches, std::size_t total);
    // Appends the buffered batches (turning sweeps only, as the section holds) to the moves kept
    // behind; removes them all when they exceed the buffer's limit.
    void KeepBehind();
    // Removes the moves kept behind from the rays.
    void CatchUp();
    // The section's buffered moves taken from it (the turned regions of a run united first);
    // the section ends when it cannot take them.
    void CutSection();
    void EndSection() noexcept;
    // Takes the kept list back from the flushed batches, emptied but with its memory.
    void KeepGroupList(std::vector<Batch>& flushed) noexcept;

    uint64_t m_serial;
    double m_removedByMoves = 0;
    hbkVec3 m_boxMin, m_boxMax;
    hbkTriDexelStock m_stock;
    std::unique_ptr<hbkStockSurface> m_surface;
    std::unique_ptr<hbkSurfaceVolume> m_volume;
    uint64_t m_surfaceUpdatedAt = 0; // the stock's stamp at the last UpdateSurface
    int m_unchangedSurfaceUpdates = 0; // UpdateSurface calls in a row that found it so (up to 2)
    double m_initialVolume = 0;
    std::vector<Batch> m_pending;
    std::size_t m_pendingMoves = 0;
    // flushed moves the rays do not hold yet, oldest first (batches of sweeps)
    std::vector<Batch> m_behind;
    std::size_t m_behindMoves = 0;
    // The list of groups that the first batch of groups after a flush takes, its memory kept
    // between flushes (made for the buffer's limit once): no growth by reallocation while moves
    // are buffered, and no fresh pages to fault in after every flush.
    GroupList m_keptGroups;
    bool m_keptGroupsTaken = false;
    hbkMoveGroups m_run; // a run of groups removed under a flush observer (its memory kept)
    FlushObserver m_flushObserver;
    const char* m_notReplayable = nullptr;
    // the section, the turning moves handed over but not yet taken from it, its surface
    std::unique_ptr<hbkTurnedSection> m_section;
    std::vector<hbkTurnedSection::Move> m_sectionMoves;
    std::unique_ptr<hbkSectionSurface> m_sectionSurface;
    // the section's edges for SectionClears, made when first asked after the section changed
    std::unique_ptr<hbkSectionClearance> m_clearance;
    uint64_t m_sectionSerial = 0;
    bool m_drawnRevolved = false; // the last UpdateDrawn brought the revolved surface up to date
};

} // namespace calvex
