// Removal of swept solids that answer per ray (hbkTriDexelStock::RemoveSweeps, hbkRaySweep.h):
// turning and wire moves.
//
// The same scheme as the linear moves: every sweep's box gives the rays it covers in each
// grid, the sweeps are binned into the tiles those rays lie in (in order), and the touched
// tiles are processed in parallel, each ray taking its sweeps in their order, so any thread
// count gives the same bits. A ray asks a sweep only for the depths where it still holds
// material. A turning move's rays are narrowed to those where it can meet material
// (hbkTurningBounds.h): rays parallel to the axis within the annulus of its reach, rows across
// the axis within its cells, each row's radii clipped once. Along the axis, consecutive moves
// that each only lower the top of one segment of a ray are cut by the last of them alone
// (TopTrims), with the same bits. Across the axis, consecutive cuts that each take a ray's one
// segment down to a chord about the axis are cut by the last of them alone (hbkAcrossMiddles.h).
// A run of moves that continue one line along the axis is cut along it as one (hbkTurningRuns.h).
//
// Here: the planning, the moves' row tables, the binning and the tile loop. The rays each sweep
// asks are in hbkSweepRanges.h, the pending normals in hbkPendingNormals.h, the deferred top
// trims along the axis in hbkTopTrims.h.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/hbkAcrossMiddles.h"
#include "engine/hbkChangedRays.h"
#include "engine/hbkMemoryBudget.h"
#include "engine/hbkNormalCode.h"
#include "engine/hbkPendingNormals.h"
#include "engine/hbkRaySweep.h"
#include "engine/hbkSweepRanges.h"
#include "engine/hbkTileRewrites.h"
#include "engine/hbkTopTrims.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurningBounds.h"
#include "engine/hbkTurningRuns.h"
#include "engine/hbkTurningSweep.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

// Sweeps handled per pass: bounds the memory of the bins.
constexpr std::size_t kChunkSweeps = 4096;
// The moves' row tables kept by the stock between calls up to this size (the benchmark's
// turning job of 2,410 moves takes 25 MB); larger ones are freed when the call is over.
constexpr std::size_t kKeptTableBytes = std::size_t{64} << 20;

// Rays read or asked per thread of a call (some milliseconds of work): a call of a few moves
// (the stock observed after each) runs on fewer threads, since waking workers for less work
// costs more than it saves on a busy machine. Any thread count gives the same bits.
constexpr double kRaysPerThread = 65536;
// Rows of rays made per thread for the turning moves' tables (see RemoveSweeps), likewise.
constexpr double kRowsPerThread = 16384;
// Turning moves whose planning cells are made per thread (some 10 microseconds each), likewise.
constexpr std::size_t kMovesPerPlanThread = 64;
// Parts of each grid's rows of tiles binned as tasks of their own (the grid across the axis
// with the annulus's tiles took the longest alone).
constexpr int kBinParts = 8;

// Changed depths of a ray nearer each other than this many pitches are recorded as one: the
// surface's update reaches a few cells beyond each recorded change anyway.
constexpr double kChangeJoinPitches = 4;

// A thread's work memory for the tile jobs, kept from call to call.
struct alignas(64) Scratch {
    std::vector<hbkDexelSegment> in, out;
    std::vector<std::vector<hbkDexelSegment>> rays{kTileRays};
    std::vector<hbkRaySpan> spans;
    std::vector<hbkTurningSweep::Interval> cut, along;
    std::vector<hbkTurningSweep::AcrossSpan> across;
    hbkRayMemo memo;
    std::vector<PendingNormal> pending;
    PendingNormal ends[2 * kTileRays];
    hbkAcrossMiddles middles;
    TopTrims::Records trimRecords;
    // the tile's segments as read, and its changed rays found from them
    uint32_t counts[kTileRays];
    hbkChangedRays changedRays;
    std::vector<hbkRayChange> changes;
};

// This thread's Scratch. Out of line on purpose: in a loaded library the address of a
// thread_local comes from the dynamic linker, and the compiler, taking that as cheap, asks for
// it again at each use in the tile loop and the functions it calls rather than keeping it; a
// returned reference is kept like any pointer.
[[gnu::noinline]] Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

hbkRemovalResult hbkTriDexelStock::RemoveSweeps(const hbkRaySweep* const* given, std::size_t givenCount) {
    hbkRemovalResult total;
    // runs of moves along the axis cut as one along it (hbkTurningRuns.h)
    const hbkTurningRuns runs(given, givenCount, m_minLength);
    const hbkRaySweep* const* const sweeps = runs.Sweeps();
    const std::size_t count = runs.Count();
    struct TrimTables {
        hbkScratchBytes& tables;
        ~TrimTables() { tables.Trim(kKeptTableBytes); }
    } trimTables{m_sweepTables};
    for (std::size_t first = 0; first < count; first += kChunkSweeps) {
        const std::size_t n = std::min(kChunkSweeps, count - first);
        try {
            std::vector<SweepRange> ranges(n * 3);
            // turning sweeps: their reach, planned in order against the bounds about the axis
            std::vector<const hbkTurningSweep*> turning(n, nullptr);
            std::vector<hbkTurningBounds::Reach> reaches(n);
            std::size_t turningCount = 0;
            for (std::size_t m = 0; m < n; ++m) {
                turning[m] = sweeps[first + m]->AsTurning();
                turningCount += turning[m] ? 1 : 0;
            }
            // what the planning needs of each move alone (its slab per cell along the axis) made
            // on several threads; only the reach against the bounds and their lowering go move
            // by move
            std::vector<hbkTurningBounds::Cells> cells(n);
            const int cellThreads = static_cast<int>(std::min<std::size_t>(
                static_cast<std::size_t>(m_threads), 1 + turningCount / kMovesPerPlanThread));
            ParallelFor(static_cast<int>(n), cellThreads, [&](int m, int) {
                if (turning[m]) {
                    hbkTurningBounds::Prepare(*turning[m], m_grids, m_minLength, cells[m]);
                }
            });
            for (std::size_t m = 0; m < n; ++m) {
                if (turning[m]) {
                    const hbkTurningRuns::Grids grids = runs.GridsOf(first + m);
                    if (grids == hbkTurningRuns::Grids::alongOnly) {
                        m_turningBounds.PlanKept(*turning[m], m_grids, m_minLength, cells[m], reaches[m]);
                    } else {
                        m_turningBounds.Plan(*turning[m], m_grids, m_minLength, cells[m], reaches[m]);
                    }
                    for (int k = 0; k < 3; ++k) {
                        const bool along = k == reaches[m].axis;
                        if (grids == hbkTurningRuns::Grids::all ||
                            along == (grids == hbkTurningRuns::Grids::alongOnly)) {
                            ranges[m * 3 + k] = TurningRange(reaches[m], m_grids[k]);
                        }
                    }
                    continue;
                }
                const hbkBox3 box = sweeps[first + m]->Box();
                for (int k = 0; k < 3; ++k) {
                    ranges[m * 3 + k] = RangeOf(box, m_grids[k]);
                }
            }
            // turning moves: the rays of each row they may cut, made once per move instead of
            // once per tile: along the axis the annulus's rows, across it each cell's run of
            // rays within the cell's radius and the region clipped at the cell's centre, for
            // the move's whole range. Each move's rows lie in slots counted first and are made
            // by the move alone, so the moves make theirs in parallel (a serial share of the
            // call's time otherwise), the same values in any order.
            std::vector<std::size_t> rowStart(n * 3, 0);
            std::size_t alongCount = 0, acrossCount = 0;
            for (std::size_t m = 0; m < n; ++m) {
                for (int k = 0; k < 3 && turning[m]; ++k) {
                    const SweepRange& r = ranges[m * 3 + k];
                    if (r.Empty()) {
                        continue;
                    }
                    if (reaches[m].axis == k) {
                        rowStart[m * 3 + k] = alongCount;
                        alongCount += static_cast<std::size_t>(r.j1 - r.j0 + 1);
                    } else {
                        const bool axialU = m_grids[k].AxisU() == reaches[m].axis;
                        rowStart[m * 3 + k] = acrossCount;
                        acrossCount += static_cast<std::size_t>(axialU ? r.i1 - r.i0 + 1 : r.j1 - r.j0 + 1);
                    }
                }
            }
            struct AcrossRow {
                int c0, c1;                 // the rays within the cell's radius
                std::size_t cut, cutEnd;    // the region at the cell's centre (FoldedAt), in the move's cuts
            };
            // in the stock's storage kept between calls (a call of the same size writes over the
            // pages the last one faulted in), left unwritten until the moves fill them
            static_assert(alignof(AnnulusRow) <= alignof(AcrossRow) && sizeof(AcrossRow) % alignof(AnnulusRow) == 0);
            static_assert(std::is_trivially_copyable_v<AnnulusRow> && std::is_trivially_copyable_v<AcrossRow>);
            AcrossRow* const rowsAcross = static_cast<AcrossRow*>(
                m_sweepTables.Take(acrossCount * sizeof(AcrossRow) + alongCount * sizeof(AnnulusRow)));
            AnnulusRow* const rowsAlong = reinterpret_cast<AnnulusRow*>(rowsAcross + acrossCount);
            std::vector<std::vector<hbkTurningSweep::Interval>> acrossCuts(n);
            // threads for the tables and the binning: a call of few moves makes them alone
            const int tableThreads = static_cast<int>(
                std::min<double>(m_threads, 1 + std::floor(static_cast<double>(alongCount + acrossCount) / kRowsPerThread)));
            auto makeRows = [&](std::size_t m) {
                if (!turning[m]) {
                    return;
                }
                const hbkTurningBounds::Reach& reach = reaches[m];
                std::vector<hbkTurningSweep::Interval> folded;
                for (int k = 0; k < 3; ++k) {
                    const SweepRange& r = ranges[m * 3 + k];
                    const hbkDexelGrid& g = m_grids[k];
                    const double p = g.Pitch();
                    const hbkVec3& o = g.Origin();
                    if (r.Empty()) {
                        continue;
                    }
                    if (reach.axis == k) {
                        AnnulusRow* row = &rowsAlong[rowStart[m * 3 + k]];
                        for (int j = r.j0; j <= r.j1; ++j) {
                            const double v = std::abs(o[g.AxisV()] + (j + 0.5) * p);
                            *row++ = RowOfAnnulus(v, reach.rLo, reach.rHi, o[g.AxisU()], p, r.i0, r.i1);
                        }
                        continue;
                    }
                    const bool axialU = g.AxisU() == reach.axis;
                    const int lateral = axialU ? g.AxisV() : g.AxisU();
                    const int x0 = axialU ? r.i0 : r.j0, x1 = axialU ? r.i1 : r.j1;
                    const int l1 = axialU ? r.j1 : r.i1;
                    std::vector<hbkTurningSweep::Interval>& cuts = acrossCuts[m];
                    AcrossRow* cell = &rowsAcross[rowStart[m * 3 + k]];
                    for (int x = x0; x <= x1; ++x) {
                        const double across = reach.across[static_cast<std::size_t>(x - reach.cell0)];
                        AcrossRow row{0, -1, 0, 0};
                        if (across >= 0) {
                            RayIndexRange(-across, across, o[lateral], p, l1 + 1, row.c0, row.c1);
                        }
                        row.cut = row.cutEnd = cuts.size();
                        if (row.c1 >= row.c0) {
                            // the row's coordinate along the axis is the same for every ray of it
                            const hbkVec3 rowOrigin = axialU ? g.RayOrigin(x, row.c0) : g.RayOrigin(row.c0, x);
                            turning[m]->FoldedAt(rowOrigin[reach.axis], folded);
                            cuts.insert(cuts.end(), folded.begin(), folded.end());
                            row.cutEnd = cuts.size();
                        }
                        *cell++ = row;
                    }
                }
            };
            struct Work {
                int grid, tile;
                const uint32_t *begin, *end; // the tile's moves, in order
            };
            // the sweeps binned per tile, grid by grid and each grid in parts of its rows of
            // tiles (the parts in parallel, with the tables: a serial share of a call of many
            // moves otherwise), and the work's size: every tile's rays read and written, the rays
            // of each box asked (whole numbers, the same sum in any order). The bins are left
            // unwritten until the binning writes each entry once (no zeroing pass first).
            std::unique_ptr<uint32_t[]> binnedOf[3 * kBinParts];
            std::vector<Work> workOf[3 * kBinParts];
            double raysOf[3 * kBinParts] = {};
            auto binGrid = [&](int part) {
                const int k = part / kBinParts;
                const hbkDexelGrid& g = m_grids[k];
                // the part's rows of tiles, and its tiles t0 .. t1 - 1
                const int row0 = g.TilesV() * (part % kBinParts) / kBinParts;
                const int row1 = g.TilesV() * (part % kBinParts + 1) / kBinParts;
                const int t0 = row0 * g.TilesU(), t1 = row1 * g.TilesU();
                std::unique_ptr<uint32_t[]>& binned = binnedOf[part];
                std::vector<Work>& work = workOf[part];
                std::vector<std::size_t> start(static_cast<std::size_t>(t1 - t0) + 1, 0);
                auto forTiles = [&](std::size_t m, auto&& f) {
                    const SweepRange& r = ranges[m * 3 + k];
                    if (r.Empty()) {
                        return;
                    }
                    if (turning[m] && reaches[m].axis == k) {
                        // the tiles that meet the annulus of the rays parallel to the axis
                        const hbkTurningBounds::Reach& reach = reaches[m];
                        const double p = g.Pitch();
                        const double ov = g.Origin()[g.AxisV()];
                        for (int tj = std::max(r.j0 / kTileSide, row0); tj <= std::min(r.j1 / kTileSide, row1 - 1); ++tj) {
                            const double v0 = ov + (std::max(r.j0, tj * kTileSide) + 0.5) * p;
                            const double v1 = ov + (std::min(r.j1, tj * kTileSide + kTileSide - 1) + 0.5) * p;
                            const double vNear = v0 <= 0 && v1 >= 0 ? 0.0 : std::min(std::abs(v0), std::abs(v1));
                            const double vFar = std::max(std::abs(v0), std::abs(v1));
                            int runs[4];
                            const int count = AnnulusRuns(vNear, vFar, reach.rLo, reach.rHi, g.Origin()[g.AxisU()], p,
                                                          r.i0, r.i1, runs);
                            int lastTile = -1;
                            for (int q = 0; q < count; ++q) {
                                for (int ti = std::max(runs[2 * q] / kTileSide, lastTile + 1);
                                     ti <= runs[2 * q + 1] / kTileSide; ++ti) {
                                    f(ti + g.TilesU() * tj - t0);
                                    lastTile = ti;
                                }
                            }
                        }
                        return;
                    }
                    for (int tj = std::max(r.j0 / kTileSide, row0); tj <= std::min(r.j1 / kTileSide, row1 - 1); ++tj) {
                        for (int ti = r.i0 / kTileSide; ti <= r.i1 / kTileSide; ++ti) {
                            f(ti + g.TilesU() * tj - t0);
                        }
                    }
                };
                for (std::size_t m = 0; m < n; ++m) {
                    forTiles(m, [&](int t) { ++start[t + 1]; });
                }
                for (std::size_t t = 1; t < start.size(); ++t) {
                    start[t] += start[t - 1];
                }
                binned.reset(new uint32_t[start.back()]);
                std::vector<std::size_t> fill(start.begin(), start.end() - 1);
                for (std::size_t m = 0; m < n; ++m) {
                    forTiles(m, [&](int t) { binned[fill[t]++] = static_cast<uint32_t>(m); });
                }
                for (int t = 0; t < t1 - t0; ++t) {
                    if (start[t + 1] > start[t] && !g.Tile(t0 + t).IsEmpty()) {
                        work.push_back({k, t0 + t, binned.get() + start[t], binned.get() + start[t + 1]});
                    }
                }
                double& rays = raysOf[part];
                for (const Work& job : work) {
                    const int iBase = (job.tile % g.TilesU()) * kTileSide;
                    const int jBase = (job.tile / g.TilesU()) * kTileSide;
                    rays += kTileRays;
                    for (const uint32_t* b = job.begin; b < job.end; ++b) {
                        const SweepRange& r = ranges[*b * 3 + k];
                        rays += static_cast<double>(std::max(0, std::min(r.i1, iBase + kTileSide - 1) - std::max(r.i0, iBase) + 1)) *
                                std::max(0, std::min(r.j1, jBase + kTileSide - 1) - std::max(r.j0, jBase) + 1);
                    }
                }
            };
            // the grids' binning first (the longest tasks), then the moves' tables: one parallel
            // call, the threads woken once
            ParallelFor(static_cast<int>(n) + 3 * kBinParts, tableThreads, [&](int task, int) {
                if (task < 3 * kBinParts) {
                    binGrid(task);
                } else {
                    makeRows(static_cast<std::size_t>(task - 3 * kBinParts));
                }
            });
            // the parts joined in order: the grids in turn, each grid's tiles in order
            std::size_t workCount = 0;
            double rays = 0;
            for (int part = 0; part < 3 * kBinParts; ++part) {
                workCount += workOf[part].size();
                rays += raysOf[part];
            }
            std::vector<Work> work;
            work.reserve(workCount);
            for (const std::vector<Work>& w : workOf) {
                work.insert(work.end(), w.begin(), w.end());
            }

            const int threads = static_cast<int>(std::min<double>(m_threads, 1 + std::floor(rays / kRaysPerThread)));
            hbkTileRewrites rewrites(work.size(), threads);
            const uint64_t stamp = BeginChange();
            auto recordChangedTiles = [&] {
                // the journal sized once for the call's tiles (within its limits, beyond which
                // RecordTile empties it or keeps boxes alone), when it is kept
                if (m_journaled) {
                    m_journal.reserve(std::min(m_journal.size() + rewrites.ChangedTiles(), JournalLimit()));
                    m_journalRays.reserve(
                        std::min(m_journalRays.size() + rewrites.RayEntries(), JournalRayLimit()));
                }
                rewrites.ForChangedTiles([&](const hbkTileChange& change, const hbkRayChange* rays, std::size_t count) {
                    RecordTile(change, stamp, rays, count);
                });
            };
            try {
                ParallelFor(static_cast<int>(work.size()), threads, [&](int w, int thread) {
                    const Work& job = work[w];
                    hbkDexelGrid& g = m_grids[job.grid];
                    hbkDexelTile& tile = g.Tile(job.tile);
                    Scratch& s = ThreadScratch();
                    rewrites.Begin(w, tile);
                    ReadTileRays(tile, s.in, s.rays, s.counts);
                    bool rayChanged[kTileRays] = {};
                    hbkTileChange tileChange{job.grid, job.tile, std::numeric_limits<int>::max(), -1,
                                             std::numeric_limits<int>::max(), -1,
                                             std::numeric_limits<double>::infinity(),
                                             -std::numeric_limits<double>::infinity()};
                    const int iBase = (job.tile % g.TilesU()) * kTileSide;
                    const int jBase = (job.tile / g.TilesU()) * kTileSide;
                    // the tile's ray origins and distances from the axis of the rays along it,
                    // made once
                    hbkVec3 origins[kTileRays];
                    double along[kTileRays];
                    RowDistances rowDistances;
                    bool alongMade = false;
                    // g.RayOrigin's values, made in place: its result copied from the stack would
                    // be read back across the stores of its coordinates (a stall per ray)
                    const int axisU = g.AxisU(), axisV = g.AxisV();
                    for (int rn = 0; rn < kTileRays; ++rn) {
                        hbkVec3& origin = origins[rn];
                        origin = g.Origin();
                        origin[axisU] += (iBase + rn % kTileSide + 0.5) * g.Pitch();
                        origin[axisV] += (jBase + rn / kTileSide + 0.5) * g.Pitch();
                    }
                    s.pending.clear();
                    bool anyEnds = false;
                    // rays across the axis left by a cut of their middle, and such cuts deferred
                    s.middles.Begin();
                    auto makeMiddles = [&] {
                        s.middles.TakeAll([&](int rn, const hbkAcrossMiddles::Deferred& d) {
                            CutMiddle(s.rays[rn].front(), rn, origins[rn], job.grid, s.middles.Lateral(), d, s.ends);
                            anyEnds = true;
                        });
                        s.middles.Forget();
                    };
                    // cuts that only lower a segment's top, one after the other, made by the
                    // last of them alone (see TopTrims)
                    TopTrims trims(s.rays, g.Length(), m_minLength, s.pending, tileChange, rayChanged, iBase, jBase,
                                   s.trimRecords);
                    const auto entry = [&](int rn, uint32_t m, double askLo, float top) {
                        hbkTurningSweep::Interval span;
                        if (!turning[m]->AlongSpanLazy(origins[rn], along[rn], askLo, top, s.cut, span)) {
                            throw std::logic_error("A deferred turning cut has lost its span.");
                        }
                        return span;
                    };
                    // The moves' row tables and cut intervals were made by other threads, a
                    // move's rows for its whole range: a tile reads a few lines of each, rarely
                    // in the cache. They are fetched ahead: the rows of the move three ahead, and
                    // the first interval of each row across the axis of the move one ahead (its
                    // rows fetched two moves before). Inlined: a call of its own would be taken
                    // for one without effects and left out.
                    auto fetchLines = [](const void* first, std::size_t bytes) __attribute__((always_inline)) {
                        const auto end = reinterpret_cast<std::uintptr_t>(first) + bytes;
                        for (auto p = reinterpret_cast<std::uintptr_t>(first) & ~std::uintptr_t{63}; p < end; p += 64) {
                            __builtin_prefetch(reinterpret_cast<const void*>(p));
                        }
                    };
                    auto fetchAhead = [&](const uint32_t* b) __attribute__((always_inline)) {
                        if (b + 3 < job.end && turning[b[3]]) {
                            const uint32_t m = b[3];
                            const SweepRange& r = ranges[m * 3 + job.grid];
                            const std::size_t at = rowStart[m * 3 + job.grid];
                            if (reaches[m].axis == job.grid) {
                                const int j0 = std::max(r.j0, jBase), j1 = std::min(r.j1, jBase + kTileSide - 1);
                                if (j0 <= j1) {
                                    fetchLines(&rowsAlong[at + static_cast<std::size_t>(j0 - r.j0)],
                                               static_cast<std::size_t>(j1 - j0 + 1) * sizeof(AnnulusRow));
                                }
                            } else {
                                const bool axialU = g.AxisU() == reaches[m].axis;
                                const int cell0 = axialU ? r.i0 : r.j0, base = axialU ? iBase : jBase;
                                const int x0 = std::max(cell0, base), x1 = std::min(axialU ? r.i1 : r.j1, base + kTileSide - 1);
                                if (x0 <= x1) {
                                    fetchLines(&rowsAcross[at + static_cast<std::size_t>(x0 - cell0)],
                                               static_cast<std::size_t>(x1 - x0 + 1) * sizeof(AcrossRow));
                                }
                            }
                        }
                        if (b + 1 < job.end && turning[b[1]] && reaches[b[1]].axis != job.grid) {
                            const uint32_t m = b[1];
                            const SweepRange& r = ranges[m * 3 + job.grid];
                            const AcrossRow* const cells = &rowsAcross[rowStart[m * 3 + job.grid]];
                            const hbkTurningSweep::Interval* const cuts = acrossCuts[m].data();
                            const bool axialU = g.AxisU() == reaches[m].axis;
                            const int cell0 = axialU ? r.i0 : r.j0, base = axialU ? iBase : jBase;
                            const int x0 = std::max(cell0, base), x1 = std::min(axialU ? r.i1 : r.j1, base + kTileSide - 1);
                            for (int x = x0; x <= x1; ++x) {
                                const AcrossRow& cell = cells[x - cell0];
                                if (cell.cutEnd > cell.cut) {
                                    __builtin_prefetch(&cuts[cell.cut]);
                                }
                            }
                        }
                    };
                    for (const uint32_t* b = job.begin; b < job.end; ++b) {
                        fetchAhead(b);
                        if (s.pending.size() > kMostPending) {
                            ResolvePending(s.pending, s.ends, anyEnds, turning.data(), job.grid, origins, along, s.rays);
                        }
                        const uint32_t m = *b;
                        const SweepRange& r = ranges[m * 3 + job.grid];
                        if (!(r.depthHi > tile.MinLo() && r.depthLo < tile.MaxHi())) {
                            continue;
                        }
                        const hbkRaySweep& sweep = *sweeps[first + m];
                        if (!(turning[m] && reaches[m].axis == job.grid)) {
                            trims.ApplyAll(entry);
                        }
                        if (!(turning[m] && reaches[m].axis != job.grid) && s.middles.Active()) {
                            makeMiddles();
                        }
                        const int i0 = std::max(r.i0, iBase), i1 = std::min(r.i1, iBase + kTileSide - 1);
                        const int j0 = std::max(r.j0, jBase), j1 = std::min(r.j1, jBase + kTileSide - 1);
                        // cuts ray (i, j) by the spans spansOf(origin, lo, hi, spans) gives, the
                        // normal code at an end codeOf(rn, span, upper) made only when kept;
                        // changed(rn, i, j, lo, hi) records a span [lo, hi] that changed the ray
                        auto cutRay = [&](int i, int j, auto&& spansOf, auto& spans, auto&& codeOf, auto&& changed) __attribute__((always_inline)) {
                            const int rn = (i - iBase) + kTileSide * (j - jBase);
                            std::vector<hbkDexelSegment>& ray = s.rays[rn];
                            if (ray.empty()) {
                                return;
                            }
                            // only the depths where the ray holds material
                            const double lo = std::max(r.depthLo, static_cast<double>(ray.front().lo));
                            const double hi = std::min(r.depthHi, static_cast<double>(ray.back().hi));
                            if (!(hi - lo >= m_minLength)) {
                                return;
                            }
                            spans.clear();
                            const hbkVec3& origin = origins[rn];
                            spansOf(origin, lo, hi, spans);
                            for (const auto& span : spans) {
                                if (SubtractInterval(
                                        ray, span.lo, span.hi, m_minLength,
                                        [&] { return codeOf(rn, span, false); },
                                        [&] { return codeOf(rn, span, true); })) {
                                    changed(rn, i, j, span.lo, span.hi);
                                }
                            }
                        };
                        // a changed ray joined to the tile's record at once
                        auto recordRay = [&](int rn, int i, int j, double lo, double hi) __attribute__((always_inline)) {
                            rayChanged[rn] = true;
                            tileChange.Join(i, i, j, j, lo, hi);
                        };
                        auto raySpans = [&](const hbkVec3& origin, double lo, double hi, std::vector<hbkRaySpan>& out) {
                            sweep.RaySpansWithMemo(job.grid, origin, lo, hi, out, s.memo);
                        };
                        auto spanCode = [](int, const hbkRaySpan& span, bool upper) {
                            return EncodeNormal(-(upper ? span.nhi : span.nlo));
                        };
                        const hbkTurningSweep* turn = turning[m];
                        if (!turn) {
                            const int rows = sweep.RowAxis(job.grid);
                            if (rows < 0) {
                                for (int j = j0; j <= j1; ++j) {
                                    for (int i = i0; i <= i1; ++i) {
                                        cutRay(i, j, raySpans, s.spans, spanCode, recordRay);
                                    }
                                }
                                continue;
                            }
                            // row by row, only the rays within the solid's section
                            const bool rowsAlongV = rows == g.AxisV();
                            const int lateral = rowsAlongV ? g.AxisU() : g.AxisV();
                            const int x0 = rowsAlongV ? j0 : i0, x1 = rowsAlongV ? j1 : i1;
                            const int l0 = rowsAlongV ? i0 : j0, l1 = rowsAlongV ? i1 : j1;
                            for (int x = x0; x <= x1; ++x) {
                                double lo = 0, hi = 0;
                                sweep.RowReach(job.grid, g.Origin()[rows] + (x + 0.5) * g.Pitch(), lo, hi);
                                int c0 = 0, c1 = -1;
                                RayIndexRange(lo, hi, g.Origin()[lateral], g.Pitch(), l1 + 1, c0, c1);
                                for (int c = std::max(c0, l0); c <= c1; ++c) {
                                    if (rowsAlongV) {
                                        cutRay(c, x, raySpans, s.spans, spanCode, recordRay);
                                    } else {
                                        cutRay(x, c, raySpans, s.spans, spanCode, recordRay);
                                    }
                                }
                            }
                            continue;
                        }
                        const hbkTurningBounds::Reach& reach = reaches[m];
                        const hbkVec3& o = g.Origin();
                        if (reach.axis == job.grid) {
                            // rays parallel to the axis: the annulus of the reach, row by row
                            if (!alongMade) {
                                for (int rn = 0; rn < kTileRays; ++rn) {
                                    along[rn] = hbkTurningSweep::AlongDistance(job.grid, origins[rn]);
                                }
                                rowDistances.Make(along);
                                alongMade = true;
                            }
                            int rayNumber = 0;
                            auto alongSpans = [&](const hbkVec3& origin, double lo, double hi,
                                                  std::vector<hbkTurningSweep::Interval>& out) {
                                turn->AlongSpansLazy(origin, along[rayNumber], lo, hi, s.cut, out);
                            };
                            auto alongCode = [&](int, const hbkTurningSweep::Interval& span, bool upper) {
                                return Pend(s.pending, upper ? span.nhi : span.nlo, 0.0, m, false);
                            };
                            // the extent of the rays cut in turn, gathered over the rays (visited
                            // in increasing order) and joined to the tile's record after them: the
                            // least and greatest ray give the rows, their columns' bits the columns.
                            // The record's upper depth is joined at once: a deferral reads it.
                            int changedFirst = kTileRays, changedLast = -1;
                            uint32_t changedColumns = 0;
                            double changedD0 = std::numeric_limits<double>::infinity();
                            auto alongChanged = [&](int rn, int, int, double lo, double hi) __attribute__((always_inline)) {
                                rayChanged[rn] = true;
                                changedFirst = std::min(changedFirst, rn);
                                changedLast = rn;
                                changedColumns |= uint32_t{1} << (rn % kTileSide);
                                changedD0 = std::min(changedD0, lo);
                                tileChange.d1 = std::max(tileChange.d1, hi);
                            };
                            // the rays it visits, run by run, and their range of distances from
                            // the axis
                            RayMask visited;
                            bool anyVisited = false;
                            double cLo = std::numeric_limits<double>::infinity(), cHi = -cLo;
                            const std::size_t rows = rowStart[m * 3 + job.grid];
                            for (int j = j0; j <= j1; ++j) {
                                int runs[4];
                                const int count =
                                    RowRuns(rowsAlong[rows + static_cast<std::size_t>(j - r.j0)], i0, i1, runs);
                                // the row's runs gathered as the row's bits, added once
                                uint64_t rowBits = 0;
                                for (int q = 0; q < count; ++q) {
                                    const int runFirst = runs[2 * q] - iBase, runLast = runs[2 * q + 1] - iBase;
                                    rowBits |= RayMask::RunBits(runFirst, runLast);
                                    rowDistances.Join(along, j - jBase, runFirst, runLast, cLo, cHi);
                                }
                                visited.AddRow(j - jBase, rowBits);
                                anyVisited = anyVisited || count > 0;
                            }
                            // filled by AlongBounds where it is used (not cleared: some 300 bytes
                            // per tile and move)
                            hbkTurningSweep::AlongBound bound;
                            const bool bounded = anyVisited && turn->AlongBounds(cLo, cHi, bound);
                            if (bounded) {
                                // in depth along the rays (their origins lie at the grid's origin
                                // on the axis)
                                bound.Shift(o[job.grid]);
                                trims.Hold(m, bound, cLo, cHi, r.depthLo, r.depthHi, visited);
                            } else {
                                trims.Release();
                            }
                            // the rays not deferred again with their group, in increasing order;
                            // a ray without material is passed over (no deferred cut waits on it)
                            const RayMask rest = bounded ? visited.Without(trims.Taken()) : visited;
                            for (int word = 0; word < RayMask::kWords; ++word) {
                                for (uint64_t bits = rest.w[word]; bits != 0; bits &= bits - 1) {
                                    const int rn = 64 * word + std::countr_zero(bits);
                                    if (s.rays[rn].empty()) {
                                        continue;
                                    }
                                    if (bounded) {
                                        double entryLo = 0, entryHi = 0, exitLo = 0;
                                        bound.Bounds(along[rn], entryLo, entryHi, exitLo);
                                        if (trims.Defer(rn, m, along[rn], r.depthLo, r.depthHi, entryLo, entryHi,
                                                        exitLo)) {
                                            continue;
                                        }
                                    }
                                    trims.Apply(rn, entry);
                                    rayNumber = rn;
                                    cutRay(iBase + rn % kTileSide, jBase + rn / kTileSide, alongSpans, s.along,
                                           alongCode, alongChanged);
                                }
                            }
                            if (changedLast >= 0) {
                                tileChange.i0 = std::min(tileChange.i0, iBase + std::countr_zero(changedColumns));
                                tileChange.i1 =
                                    std::max(tileChange.i1, iBase + static_cast<int>(std::bit_width(changedColumns)) - 1);
                                tileChange.j0 = std::min(tileChange.j0, jBase + changedFirst / kTileSide);
                                tileChange.j1 = std::max(tileChange.j1, jBase + changedLast / kTileSide);
                                tileChange.d0 = std::min(tileChange.d0, changedD0);
                            }
                            continue;
                        }
                        // rays across the axis: per cell along it, the region clipped once, the
                        // rays within the cell's radius
                        const bool axialU = g.AxisU() == reach.axis;
                        const int lateral = axialU ? g.AxisV() : g.AxisU();
                        const int x0 = axialU ? i0 : j0, x1 = axialU ? i1 : j1;
                        const int l0 = axialU ? j0 : i0, l1 = axialU ? j1 : i1;
                        const std::size_t cells = rowStart[m * 3 + job.grid];
                        const int cell0 = axialU ? r.i0 : r.j0;
                        if (!s.middles.Holds(lateral)) {
                            makeMiddles();
                        }
                        s.middles.Use(lateral);
                        for (int x = x0; x <= x1; ++x) {
                            const AcrossRow& cell = rowsAcross[cells + static_cast<std::size_t>(x - cell0)];
                            const int c0 = std::max(cell.c0, l0), c1 = std::min(cell.c1, l1);
                            if (c1 < c0 || cell.cutEnd == cell.cut) {
                                continue;
                            }
                            const std::vector<hbkTurningSweep::Interval>& cuts = acrossCuts[m];
                            const double ok = o[job.grid];
                            const bool single = cell.cutEnd - cell.cut == 1;
                            const hbkAcrossMiddles::Row middleRow{single ? &cuts[cell.cut] : nullptr, r.depthLo,
                                                                  r.depthHi, ok, m_minLength};
                            // the row's run of rays left alike, settled at once when it can be:
                            // a row settled whole needs nothing more
                            const int cBase = axialU ? jBase : iBase;
                            const hbkAcrossMiddles::RowRays rowRays =
                                axialU ? hbkAcrossMiddles::RowRays{x - iBase, x - iBase, kTileSide}
                                       : hbkAcrossMiddles::RowRays{x - jBase, kTileSide * (x - jBase), 1};
                            int skipFirst = std::numeric_limits<int>::max(), skipLast = 0;
                            if (s.middles.PassRun(rowRays, c0 - cBase, c1 - cBase, origins, lateral, m, middleRow)) {
                                skipFirst = s.middles.RunFirst(rowRays.row) + cBase;
                                skipLast = s.middles.RunLast(rowRays.row) + cBase;
                                if (skipFirst == c0 && skipLast == c1) {
                                    continue;
                                }
                            }
                            s.cut.assign(cuts.begin() + static_cast<std::ptrdiff_t>(cell.cut),
                                         cuts.begin() + static_cast<std::ptrdiff_t>(cell.cutEnd));
                            // a ray whose material lies nearer the axis than the region
                            // there has nothing to cut
                            const double inner2 = s.cut.front().lo * s.cut.front().lo * (1 - 1e-9);
                            auto acrossSpans = [&](const hbkVec3& origin, double lo, double hi,
                                                   std::vector<hbkTurningSweep::AcrossSpan>& out) {
                                const double c = origin[lateral];
                                const double far2 = std::max((lo + ok) * (lo + ok), (hi + ok) * (hi + ok));
                                if (far2 + c * c < inner2) {
                                    return;
                                }
                                turn->AcrossSpansLazy(s.cut, job.grid, origin, lo, hi, out);
                            };
                            auto acrossCode = [&](int, const hbkTurningSweep::AcrossSpan& span, bool upper) {
                                return upper ? Pend(s.pending, span.nhi, span.shi, m, true)
                                             : Pend(s.pending, span.nlo, span.slo, m, true);
                            };
                            // A ray whose one segment the row's one interval cuts on both sides
                            // of the axis, leaving its middle: the spans AcrossSpansLazy gives
                            // and the two cuts SubtractInterval makes, done directly (the same
                            // values and codes); false, with nothing done, for any other case.
                            // What it reads of the row is held in locals (the flag stores would
                            // otherwise reload it per ray), and the extent of the rays it changes
                            // is gathered over the row and joined to the tile's record after it.
                            const hbkTurningSweep::Interval iv = s.cut.front();
                            const double depthLo = r.depthLo, depthHi = r.depthHi;
                            const float minLength = m_minLength;
                            int changedLo = std::numeric_limits<int>::max(), changedHi = -1;
                            double changedD0 = std::numeric_limits<double>::infinity(), changedD1 = -changedD0;
                            int made = 0; // rays cut directly in the row
                            auto cutMiddle = [&](int rn, int c) __attribute__((always_inline)) {
                                std::vector<hbkDexelSegment>& ray = s.rays[rn];
                                if (ray.size() != 1 || !single) {
                                    return false;
                                }
                                hbkDexelSegment& seg = ray.front();
                                const double lo = std::max(depthLo, static_cast<double>(seg.lo));
                                const double hi = std::min(depthHi, static_cast<double>(seg.hi));
                                if (!(hi - lo >= minLength) || lo != seg.lo || hi != seg.hi) {
                                    return false;
                                }
                                const hbkVec3& origin = origins[rn];
                                const double cl = origin[lateral];
                                const double far2 = std::max((lo + ok) * (lo + ok), (hi + ok) * (hi + ok));
                                if (far2 + cl * cl < inner2) {
                                    return true; // no spans: nothing cut
                                }
                                const double q = origin[job.grid];
                                const double ca = std::abs(cl);
                                if (!(iv.lo > ca)) {
                                    return false;
                                }
                                const double outer = std::sqrt(iv.hi * iv.hi - ca * ca);
                                const double inner = std::sqrt(iv.lo * iv.lo - ca * ca);
                                // the spans [-q - outer, -q - inner] and [-q + inner, -q + outer],
                                // the first reaching past the segment's lower end, the second
                                // past its upper end
                                const double end1 = -q - inner, start2 = -q + inner;
                                if (!(-q - outer <= lo && end1 < hi && start2 > lo && -q + outer >= hi)) {
                                    return false;
                                }
                                const float a1 = seg.lo, b1 = static_cast<float>(end1);
                                const float a2 = static_cast<float>(start2), b2 = seg.hi;
                                // each cut at least the minimum length, the first within the
                                // segment leaving its upper part, the second reaching on past the
                                // top and leaving the middle
                                if (!(b1 - a1 >= minLength && b2 - b1 >= minLength && b2 - a2 >= minLength &&
                                      a2 - b1 >= minLength && b1 < b2 && a2 < b2)) {
                                    return false;
                                }
                                seg.lo = b1;
                                seg.nlo = EndCode(rn, false);
                                SetPending(s.ends[2 * rn], iv.nlo, end1, m, true);
                                seg.hi = a2;
                                seg.nhi = EndCode(rn, true);
                                SetPending(s.ends[2 * rn + 1], iv.nlo, start2, m, true);
                                rayChanged[rn] = true;
                                s.middles.Made(rn, iv.lo);
                                ++made;
                                changedLo = std::min(changedLo, c);
                                changedHi = std::max(changedHi, c);
                                changedD0 = std::min(changedD0, std::min(lo, start2));
                                changedD1 = std::max(changedD1, std::max(end1, hi));
                                return true;
                            };
                            int visited = 0, deferred = 0;
                            for (int c = c0; c <= c1; ++c) {
                                if (c == skipFirst) {
                                    c = skipLast;
                                    continue;
                                }
                                ++visited;
                                const int rn = axialU ? (x - iBase) + kTileSide * (c - jBase)
                                                      : (c - iBase) + kTileSide * (x - jBase);
                                if (const int pass = s.middles.Pass(rn, origins[rn][lateral], m, middleRow)) {
                                    deferred += pass >> 1;
                                    continue;
                                }
                                if (s.middles.HasDeferred(rn)) {
                                    CutMiddle(s.rays[rn].front(), rn, origins[rn], job.grid, lateral, s.middles.Take(rn),
                                              s.ends);
                                    anyEnds = true;
                                }
                                if (!cutMiddle(rn, c)) {
                                    s.middles.Unknown(rn);
                                    if (axialU) {
                                        cutRay(x, c, acrossSpans, s.across, acrossCode, recordRay);
                                    } else {
                                        cutRay(c, x, acrossSpans, s.across, acrossCode, recordRay);
                                    }
                                }
                            }
                            s.middles.Settle(rowRays, c0 - cBase, c1 - cBase, visited, deferred, made, m, middleRow);
                            if (changedHi >= changedLo) {
                                anyEnds = true;
                                const int i0c = axialU ? x : changedLo, i1c = axialU ? x : changedHi;
                                const int j0c = axialU ? changedLo : x, j1c = axialU ? changedHi : x;
                                tileChange.Join(i0c, i1c, j0c, j1c, changedD0, changedD1);
                            }
                        }
                    }
                    makeMiddles();
                    trims.ApplyAll(entry);
                    ResolvePending(s.pending, s.ends, anyEnds, turning.data(), job.grid, origins, along, s.rays);
                    // the rays changed, each over the depths it changed (cuts of both sides of
                    // the axis apart): the tile's record alone spans the bar between them; a
                    // stock that keeps no journal records whole tiles, and needs none of them
                    s.changes.clear();
                    if (m_journaled) {
                        s.changedRays.Find(s.in.data(), s.counts, s.rays, rayChanged, kChangeJoinPitches * m_pitch,
                                           s.changes);
                    }
                    rewrites.Finish(w, tile, s.rays, rayChanged, tileChange, s.out, nullptr,
                                    m_journaled ? &s.changes : nullptr, thread);
                });
            } catch (...) {
                // some tiles may hold the moves, others not: the bounds no longer hold
                m_turningBounds.Reset();
                recordChangedTiles();
                throw;
            }
            recordChangedTiles();
            double removed = 0;
            for (std::size_t w = 0; w < work.size(); ++w) {
                removed += rewrites.RemovedLength(w);
                total.raysChanged += rewrites.ChangedRays(w);
            }
            total.removedVolume += removed * m_pitch * m_pitch / 3.0;
        } catch (const std::bad_alloc&) {
            m_turningBounds.Reset();
            ThrowMemoryExhausted("removing the material of " + std::to_string(count) + " turning or wire moves");
        }
    }
    return total;
}

} // namespace calvex
