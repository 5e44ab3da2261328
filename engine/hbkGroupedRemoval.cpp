// Removal of grouped moves (hbkTriDexelStock::RemoveMoveGroups): the fixed-axis pieces of
// curved moves, each group cut as one move.
//
// Per call the moves are prepared once (tool frame, swept box of each of their tool pieces,
// the ray ranges these cover in each grid, the tool-frame ray set-up) and binned into the tiles
// their boxes cover, in order. Within a tile the binned moves are walked in order; consecutive
// moves of one group form a run, and each ray inside the run's box whose material the run can
// reach takes the swept interval of every move and piece of the run that covers it; the
// intervals are merged and subtracted once. So a ray is visited and cut once per curved move
// instead of once per fixed-axis piece. A bound move of the group (hbkMoveGroup.h) is swept
// with its pieces widened; where the ray's material inside its interval is already cut by the
// run's earlier intervals, the moves it bounds are skipped. Each ray takes the runs in order:
// any thread count gives the same bits.
//
// Here: the moves' checks, the chunks, their preparation and binning, and the tile walk. The
// ray's material summary is in hbkRayMaterial.h, the prepared moves in hbkGroupedMoves.h, the
// tests that spare sweeps in hbkGroupedSweepTests.h, the hits and the thread's work memory in
// hbkGroupedScratch.h, the stand-ins in hbkGroupedStandIns.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "engine/hbkAxisFrame.h"
#include "engine/hbkBoundStandIn.h"
#include "engine/hbkEngineError.h"
#include "engine/hbkGroupedMoves.h"
#include "engine/hbkGroupedScratch.h"
#include "engine/hbkGroupedStandIns.h"
#include "engine/hbkGroupedSweepTests.h"
#include "engine/hbkKeptTable.h"
#include "engine/hbkNormalCode.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkRayMaterial.h"
#include "engine/hbkRayRange.h"
#include "engine/hbkRaySpan.h"
#include "engine/hbkSweptBox.h"
#include "engine/hbkSweptInner.h"
#include "engine/hbkSweptSlabs.h"
#include "engine/hbkSweptSolidSpan.h"
#include "engine/hbkTileRewrites.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurningCylinderSpan.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

// Moves of one group cut as one run: a longer group is cut in runs of this many (which moves
// form a run decides the bits).
constexpr std::size_t kRunMoves = 4096;
// Moves handled per pass (whole runs): bounds the memory of the tables and bins (about 1.5 KB
// a move, some 12 MB kept with the stock); a flush of the library's buffer is two or three
// passes, so that its tiles are read and written and the pool waits for the last tile jobs a
// few times only (a pass of a whole flush was no faster and kept four times the memory).
constexpr std::size_t kChunkMoves = std::size_t{1} << 13;

constexpr double kReachPitches = 16777216.0; // 2^24, as for linear moves

void CheckMove(const hbkGroupedMove& gm, std::size_t index, std::size_t pieceCount,
               const hbkLargePageVector<hbkBoundAsPiece>& asPieces, const hbkVec3& boxMin, const hbkVec3& boxMax,
               double pitch) {
    const hbkLinearMove& m = gm.move;
    const double values[9] = {m.start.x, m.start.y, m.start.z, m.end.x, m.end.y, m.end.z, m.axis.x, m.axis.y, m.axis.z};
    for (double v : values) {
        if (!std::isfinite(v)) {
            ThrowEngineError("Grouped move " + std::to_string(index) + " has a coordinate that is not a finite number.");
        }
    }
    if (!(Length(m.axis) > 0)) {
        ThrowEngineError("Grouped move " + std::to_string(index) + " has a zero tool axis.");
    }
    if (gm.asPiece != kNoAsPiece && gm.asPiece >= asPieces.size()) {
        ThrowEngineError("Grouped move " + std::to_string(index) + " stands in by record " +
                         std::to_string(gm.asPiece) + " of " + std::to_string(asPieces.size()) + ".");
    }
    const int poses = gm.asPiece == kNoAsPiece ? 0 : asPieces[gm.asPiece].turning.count;
    if (poses < 0 || poses > kMaxTurningPoses) {
        ThrowEngineError("Grouped move " + std::to_string(index) + " carries " + std::to_string(poses) +
                         " poses of its run (at most " + std::to_string(kMaxTurningPoses) + ").");
    }
    if (gm.firstPiece > gm.endPiece || gm.endPiece > pieceCount) {
        ThrowEngineError("Grouped move " + std::to_string(index) + " sweeps the tool pieces " +
                         std::to_string(gm.firstPiece) + " to " + std::to_string(gm.endPiece) + " of " +
                         std::to_string(pieceCount) + ".");
    }
    const double reach = kReachPitches * pitch;
    for (const hbkVec3* p : {&m.start, &m.end}) {
        for (int a = 0; a < 3; ++a) {
            if ((*p)[a] < boxMin[a] - reach || (*p)[a] > boxMax[a] + reach) {
                ThrowEngineError("Grouped move " + std::to_string(index) + " has the coordinate " +
                                 NumberText((*p)[a]) + " mm on axis " + std::to_string(a) + ", farther than " +
                                 NumberText(reach) + " mm (2^24 ray spacings) from the stock.");
            }
        }
    }
}

} // namespace

// A chunk's tables. The per-move and per-piece ones hold only the current chunk's entries (made
// anew for every move in every chunk); the bins' starts and the work lists are vectors that only grow.
struct hbkTriDexelStock::GroupTables {
    hbkKeptTable<PreparedMove> prepared;
    hbkKeptTable<MoveStart> starts;
    hbkKeptTable<hbkRayRange> ranges;
    hbkKeptTable<Reach> reaches;
    hbkKeptTable<hbkToolPiece> wide; // the bounds' widened pieces
    hbkKeptTable<hbkPieceSlabs> slabs;
    hbkKeptTable<TurningRun> turning; // the bounds' poses in their frames
    hbkKeptTable<MoveInGrid> inGrid;  // move m in grid k: inGrid[k * count + m]
    // per band of tile rows of a grid (kBinBands a grid, grid by grid)
    std::vector<std::size_t> binStart[3 * kBinBands];
    hbkKeptTable<uint32_t> binned; // the bands' bins one after another
    std::vector<Work> bandWork[3 * kBinBands];
    std::vector<Work> work;
    std::vector<uint32_t> order; // the work's numbers, largest job first
};

void hbkTriDexelStock::GroupTablesDeleter::operator()(GroupTables* tables) const { delete tables; }

hbkRemovalResult hbkTriDexelStock::RemoveMoveGroups(const std::vector<hbkToolPiece>& pieces,
                                                    const hbkMoveGroups& groups) {
    hbkVec3 boxMax;
    const hbkVec3& boxMin = m_grids[2].Origin();
    for (int a = 0; a < 3; ++a) {
        boxMax[a] = boxMin[a] + m_grids[a].Length();
    }
    for (std::size_t m = 0; m < groups.moves.size(); ++m) {
        CheckMove(groups.moves[m], m, pieces.size(), groups.asPieces, boxMin, boxMax, m_pitch);
    }
    hbkRemovalResult total;
    if (pieces.empty() || groups.moves.empty()) {
        return total;
    }
    try {
        // chunks of whole groups up to kChunkMoves moves; a longer group in runs of kRunMoves,
        // a chunk of whole runs
        std::vector<uint32_t> label(groups.moves.size());
        uint32_t run = 0;
        std::size_t chunkStart = 0;
        auto removeUpTo = [&](std::size_t end) {
            if (end > chunkStart) {
                const hbkRemovalResult r =
                    RemoveGroupChunk(pieces, groups.moves.data() + chunkStart, groups.asPieces.data(),
                                     label.data() + chunkStart, end - chunkStart);
                total.removedVolume += r.removedVolume;
                total.raysChanged += r.raysChanged;
            }
            chunkStart = end;
        };
        for (std::size_t g = 0; g < groups.Count(); ++g) {
            const std::size_t begin = groups.Begin(g), end = groups.ends[g];
            if (end - chunkStart > kChunkMoves) {
                removeUpTo(begin);
            }
            for (std::size_t first = begin; first < end; first += kRunMoves) {
                const std::size_t last = std::min(end, first + kRunMoves);
                if (last - chunkStart > kChunkMoves) {
                    removeUpTo(first);
                }
                for (std::size_t m = first; m < last; ++m) {
                    label[m] = run;
                }
                ++run;
            }
        }
        removeUpTo(groups.moves.size());
    } catch (const std::bad_alloc&) {
        ThrowMemoryExhausted("removing the material of " + std::to_string(groups.Count()) + " curved moves");
    }
    return total;
}

hbkRemovalResult hbkTriDexelStock::RemoveGroupChunk(const std::vector<hbkToolPiece>& pieces,
                                                    const hbkGroupedMove* moves, const hbkBoundAsPiece* asPieces,
                                                    const uint32_t* group, std::size_t count) {
    const uint32_t pieceCount = static_cast<uint32_t>(pieces.size());
    if (!m_groupTables) {
        m_groupTables.reset(new GroupTables);
    }
    GroupTables& tables = *m_groupTables;
    // Where each move's entries begin in the tables, counted first, so that the moves are
    // prepared on the pool's threads, each move writing only its own entries (the same values
    // in the same places as prepared in turn).
    const hbkKeptTable<MoveStart>::View starts = tables.starts.Take(count);
    std::size_t wideCount = 0, pieceCount3 = 0, slabCount = 0, turningCount = 0;
    for (std::size_t m = 0; m < count; ++m) {
        const uint32_t n = moves[m].endPiece - moves[m].firstPiece;
        const bool bound = moves[m].boundMargin > 0;
        const hbkBoundAsPiece* ap = moves[m].asPiece == kNoAsPiece ? nullptr : &asPieces[moves[m].asPiece];
        const bool asPiece = bound && ap && ap->tolerance > 0 && n == 1 && pieces[moves[m].firstPiece].IsCylinder();
        ::new (static_cast<void*>(&starts[m]))
            MoveStart{wideCount, slabCount, pieceCount3, asPiece && ap->turning.count >= 2 ? turningCount++ : kNoTurning};
        wideCount += bound ? n : 0;
        slabCount += n;
        pieceCount3 += std::size_t{3} * n;
    }
    const hbkKeptTable<PreparedMove>::View prepared = tables.prepared.Take(count);
    const hbkKeptTable<hbkToolPiece>::View wide = tables.wide.Take(wideCount);
    const hbkKeptTable<hbkPieceSlabs>::View slabs = tables.slabs.Take(slabCount);
    const hbkKeptTable<hbkRayRange>::View ranges = tables.ranges.Take(pieceCount3);
    const hbkKeptTable<Reach>::View reaches = tables.reaches.Take(pieceCount3);
    const hbkKeptTable<TurningRun>::View turning = tables.turning.Take(turningCount);
    const hbkKeptTable<MoveInGrid>::View inGrid = tables.inGrid.Take(3 * count);
    constexpr std::size_t kPrepareBlock = 64;
    auto prepare = [&](std::size_t m) {
        const hbkLinearMove& mv = moves[m].move;
        // every field as a fresh (value-initialised) move's, then set
        PreparedMove& pm = *::new (static_cast<void*>(&prepared[m])) PreparedMove();
        const MoveStart& start = starts[m];
        pm.bound = moves[m].boundMargin > 0;
        pm.firstWide = start.firstWide;
        pm.firstSlab = start.firstSlab;
        pm.firstRange = start.firstRange;
        pm.ap = moves[m].asPiece == kNoAsPiece ? nullptr : &asPieces[moves[m].asPiece];
        pm.asPiece = pm.bound && pm.ap && pm.ap->tolerance > 0 && moves[m].endPiece - moves[m].firstPiece == 1 &&
                     pieces[moves[m].firstPiece].IsCylinder();
        pm.turning = start.turning;
        if (pm.bound) {
            for (uint32_t p = moves[m].firstPiece; p < moves[m].endPiece; ++p) {
                ::new (static_cast<void*>(&wide[pm.firstWide + p - moves[m].firstPiece]))
                    hbkToolPiece(Widened(pieces[p], moves[m].boundMargin));
            }
        }
        const hbkVec3 axis = Normalized(mv.axis);
        pm.frame = hbkAxisFrame::FromAxis(axis);
        pm.dLocal = pm.frame.ToLocal(mv.end - mv.start);
        if (pm.asPiece) {
            const hbkBoundAsPiece& ap = *pm.ap;
            pm.turnFrom = pm.frame.ToLocal(Normalized(ap.axisFrom) - axis);
            pm.turnTo = pm.frame.ToLocal(Normalized(ap.axisTo) - axis);
            // a path of length L between two points lies within sqrt(L^2 - c^2) / 2 of the
            // chord c between them; the axis's path over each half of the run is no longer than
            // the rotation over it
            pm.stray = std::max(std::sqrt(std::max(0.0, ap.turnFirst * ap.turnFirst - Dot(pm.turnFrom, pm.turnFrom))),
                                std::sqrt(std::max(0.0, ap.turnSecond * ap.turnSecond - Dot(pm.turnTo, pm.turnTo)))) /
                       2;
            if (pm.turning != kNoTurning) {
                hbkTurningPoses& local = (::new (static_cast<void*>(&turning[pm.turning])) TurningRun())->poses;
                local = ap.turning;
                for (int k = 0; k < local.count; ++k) {
                    local.pivot[k] = pm.frame.ToLocal(ap.turning.pivot[k] - mv.start);
                    local.axis[k] = pm.frame.ToLocal(ap.turning.axis[k]);
                }
            }
        }
        pm.slabFrame = SlabFrameOf(pm.dLocal);
        for (uint32_t p = moves[m].firstPiece; p < moves[m].endPiece; ++p) {
            ::new (static_cast<void*>(&slabs[pm.firstSlab + p - moves[m].firstPiece])) hbkPieceSlabs(SweptPieceSlabs(
                pm.bound ? wide[pm.firstWide + p - moves[m].firstPiece] : pieces[p], pm.dLocal, pm.slabFrame));
        }
        for (int k = 0; k < 3; ++k) {
            pm.grid[k].range = hbkRayRange{};
        }
        for (uint32_t p = moves[m].firstPiece; p < moves[m].endPiece; ++p) {
            const hbkBox3 box = PieceBox(pm.bound ? wide[pm.firstWide + p - moves[m].firstPiece] : pieces[p], mv, axis);
            for (int k = 0; k < 3; ++k) {
                const hbkRayRange r = RayRangeOf(box, m_grids[k]);
                const std::size_t at = pm.firstRange + std::size_t{3} * (p - moves[m].firstPiece) + k;
                ::new (static_cast<void*>(&ranges[at])) hbkRayRange(r);
                // a bound's widened piece reaches any material in its range (BoundCovered); a
                // piece that cuts, material it can cut a minimum length of
                ::new (static_cast<void*>(&reaches[at]))
                    Reach(pm.bound ? Reach{FloatBelow(r.depthLo), FloatAbove(r.depthHi)}
                                   : Reach{static_cast<float>(r.depthLo + m_minLength),
                                           static_cast<float>(r.depthHi - m_minLength)});
                pm.grid[k].range = Union(pm.grid[k].range, r);
            }
        }
        for (int k = 0; k < 3; ++k) {
            const hbkDexelGrid& g = m_grids[k];
            GridSetup& gs = pm.grid[k];
            hbkVec3 eu, ev, ek;
            eu[g.AxisU()] = 1.0;
            ev[g.AxisV()] = 1.0;
            ek[k] = 1.0;
            gs.depthRef = mv.start[k] - g.Origin()[k];
            hbkVec3 p00 = g.RayOrigin(0, 0);
            p00[k] = mv.start[k];
            gs.o00 = pm.frame.ToLocal(p00 - mv.start);
            gs.di = pm.frame.ToLocal(g.Pitch() * eu);
            gs.dj = pm.frame.ToLocal(g.Pitch() * ev);
            gs.u = pm.frame.ToLocal(ek);
            gs.slopes = SlabSlopesOf(pm.slabFrame, gs.u);
            gs.terms = SweepTermsOf(gs.u, pm.dLocal);
            gs.tilted = gs.u.z != 0.0 && (gs.u.x != 0.0 || gs.u.y != 0.0);
            const bool across = gs.u.z == 0.0;
            gs.columnIndex = !across                                 ? -1
                             : (gs.dj.x == 0.0 && gs.dj.y == 0.0) ? 1
                             : (gs.di.x == 0.0 && gs.di.y == 0.0) ? 0
                                                                  : -1;
        }
        if (pm.turning != kNoTurning) {
            TurningRun& run = turning[pm.turning];
            run.widening = TurningWideningOf(run.poses, pieces[moves[m].firstPiece].rMax);
            for (int k = 0; k < 3; ++k) {
                run.grid[k] = TurningDirectionOf(run.poses, pm.grid[k].u);
            }
        }
        const bool toolTilted = pm.grid[0].tilted || pm.grid[1].tilted || pm.grid[2].tilted;
        for (int k = 0; k < 3; ++k) {
            GridSetup& gs = pm.grid[k];
            gs.boundTests = toolTilted;
            ::new (static_cast<void*>(&inGrid[static_cast<std::size_t>(k) * count + m])) MoveInGrid{gs.range,
                                                               gs.columnIndex,
                                                               moves[m].firstPiece,
                                                               moves[m].endPiece,
                                                               moves[m].boundSpan,
                                                               pm.bound,
                                                               pm.asPiece,
                                                               pm.turning != kNoTurning};
        }
    };
    ParallelFor(static_cast<int>((count + kPrepareBlock - 1) / kPrepareBlock), m_threads, [&](int block, int) {
        const std::size_t blockEnd = std::min(count, (static_cast<std::size_t>(block) + 1) * kPrepareBlock);
        for (std::size_t m = static_cast<std::size_t>(block) * kPrepareBlock; m < blockEnd; ++m) {
            prepare(m);
        }
    });

    // bin the moves into the tiles of each grid (counting sort keeps move order), each band of
    // a grid's tile rows on a thread: the bands count their tiles' moves, take their places in
    // one table of all bins (kept, so that later chunks fault no pages in for it), then fill
    // them; the work is listed grid by grid and tile by tile
    struct BinBand {
        int grid, tj0, tj1; // the band's tile rows [tj0, tj1) of the grid
    };
    auto bandOf = [&](int band) {
        const int k = band / kBinBands;
        const int64_t rows = m_grids[k].TilesV();
        return BinBand{k, static_cast<int>(rows * (band % kBinBands) / kBinBands),
                       static_cast<int>(rows * (band % kBinBands + 1) / kBinBands)};
    };
    // f(m, t) for each move m in turn and each tile t of the band (numbered from the band's
    // first) that the move's range reaches
    auto forBandMoves = [&](const BinBand& band, auto&& f) {
        const hbkDexelGrid& g = m_grids[band.grid];
        const MoveInGrid* walk = inGrid.data() + static_cast<std::size_t>(band.grid) * count;
        for (std::size_t m = 0; m < count; ++m) {
            const hbkRayRange& r = walk[m].range;
            if (r.Empty()) {
                continue;
            }
            const int rowLo = std::max(r.j0 / kTileSide, band.tj0);
            const int rowHi = std::min(r.j1 / kTileSide, band.tj1 - 1);
            for (int tj = rowLo; tj <= rowHi; ++tj) {
                for (int ti = r.i0 / kTileSide; ti <= r.i1 / kTileSide; ++ti) {
                    f(m, ti + g.TilesU() * (tj - band.tj0));
                }
            }
        }
    };
    ParallelFor(3 * kBinBands, m_threads, [&](int band, int) {
        const BinBand b = bandOf(band);
        // the band's tile t at start[t] of its bins
        std::vector<std::size_t>& start = tables.binStart[band];
        start.assign(static_cast<std::size_t>(m_grids[b.grid].TilesU()) * static_cast<std::size_t>(b.tj1 - b.tj0) + 1,
                     0);
        forBandMoves(b, [&](std::size_t, int t) { ++start[t + 1]; });
        for (std::size_t t = 1; t < start.size(); ++t) {
            start[t] += start[t - 1];
        }
    });
    std::size_t bandFirst[3 * kBinBands + 1] = {0};
    for (int band = 0; band < 3 * kBinBands; ++band) {
        bandFirst[band + 1] = bandFirst[band] + tables.binStart[band].back();
    }
    const hbkKeptTable<uint32_t>::View binned = tables.binned.Take(bandFirst[3 * kBinBands]);
    ParallelFor(3 * kBinBands, m_threads, [&](int band, int) {
        const BinBand b = bandOf(band);
        const hbkDexelGrid& g = m_grids[b.grid];
        std::vector<std::size_t>& start = tables.binStart[band];
        uint32_t* bins = binned.data() + bandFirst[band];
        // start[t] runs on to tile t's end as its moves are filled in
        forBandMoves(b, [&](std::size_t m, int t) { bins[start[t]++] = static_cast<uint32_t>(m); });
        std::vector<Work>& bandWork = tables.bandWork[band];
        bandWork.clear();
        const int firstTile = g.TilesU() * b.tj0;
        std::size_t begin = 0;
        for (std::size_t t = 0; t + 1 < start.size(); ++t) {
            const std::size_t end = start[t];
            const int tile = firstTile + static_cast<int>(t);
            if (end > begin && !g.Tile(tile).IsEmpty()) {
                bandWork.push_back({b.grid, tile, bins + begin, bins + end});
            }
            begin = end;
        }
    });
    std::vector<Work>& work = tables.work;
    work.clear();
    for (const std::vector<Work>& w : tables.bandWork) {
        work.insert(work.end(), w.begin(), w.end());
    }

    // the largest jobs (most binned moves) started first, so that no long one starts last and
    // keeps the pool waiting; each job keeps its number in work (the order of its records)
    std::vector<uint32_t>& order = tables.order;
    order.resize(work.size());
    for (std::size_t w = 0; w < work.size(); ++w) {
        order[w] = static_cast<uint32_t>(w);
    }
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return work[a].end - work[a].begin > work[b].end - work[b].begin;
    });

    hbkTileRewrites rewrites(work.size());
    const uint64_t stamp = BeginChange();
    auto recordChangedTiles = [&] {
        rewrites.ForChangedTiles([&](const hbkTileChange& change, const hbkRayChange* rays, std::size_t count) {
            RecordTile(change, stamp, rays, count);
        });
    };
    try {
        ParallelFor(static_cast<int>(work.size()), m_threads, [&](int started, int) {
            const int w = static_cast<int>(order[static_cast<std::size_t>(started)]);
            const Work& job = work[w];
            hbkDexelGrid& g = m_grids[job.grid];
            hbkDexelTile& tile = g.Tile(job.tile);
            Scratch& s = ThreadScratch();
            rewrites.Begin(w, tile);
            // moves that can reach the tile's material at all
            s.moves.clear();
            const MoveInGrid* walk = inGrid.data() + static_cast<std::size_t>(job.grid) * count;
            for (const uint32_t* b = job.begin; b < job.end; ++b) {
                const hbkRayRange& r = walk[*b].range;
                if (r.depthHi > tile.MinLo() && r.depthLo < tile.MaxHi()) {
                    s.moves.push_back(*b);
                    // what the runs' set-up reads of the prepared move, fetched while the
                    // tile's rays are read
                    const PreparedMove& pm = prepared[*b];
                    __builtin_prefetch(&pm.dLocal);
                    __builtin_prefetch(&pm.grid[job.grid].u);
                    __builtin_prefetch(&pm.firstRange);
                }
            }
            if (s.moves.empty()) {
                return;
            }
            ReadTileRays(tile, s.in, s.rays);
            for (int rn = 0; rn < kTileRays; ++rn) {
                Summarise(s.rays[rn], s.material[rn]);
            }
            bool rayChanged[kTileRays] = {};
            hbkRayDepths rayDepths; // each changed ray's depths, for the readers of the stock's changes
            hbkTileChange tileChange{job.grid, job.tile, std::numeric_limits<int>::max(), -1,
                                     std::numeric_limits<int>::max(), -1, std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity()};
            const int iBase = (job.tile % g.TilesU()) * kTileSide;
            const int jBase = (job.tile / g.TilesU()) * kTileSide;
            // runs of consecutive moves of one group
            for (std::size_t first = 0; first < s.moves.size();) {
                std::size_t last = first + 1;
                while (last < s.moves.size() && group[s.moves[last]] == group[s.moves[first]]) {
                    ++last;
                }
                const uint32_t* run = s.moves.data() + first;
                const std::size_t runLength = last - first;
                first = last;
                // the rays and columns of the moves that cut (a bound holds the moves after it)
                hbkRayRange range;
                int columnIndex = -2;
                for (std::size_t r = 0; r < runLength; ++r) {
                    const MoveInGrid& gs = walk[run[r]];
                    if (gs.bound) {
                        continue;
                    }
                    range = Union(range, gs.range);
                    if (columnIndex == -2) {
                        columnIndex = gs.columnIndex;
                    } else if (gs.columnIndex != columnIndex) {
                        columnIndex = -1;
                    }
                }
                if (range.Empty()) {
                    continue;
                }
                const float reachLo = static_cast<float>(range.depthLo + m_minLength);
                const float reachHi = static_cast<float>(range.depthHi - m_minLength);
                const int i0 = std::max(range.i0, iBase);
                const int i1 = std::min(range.i1, iBase + kTileSide - 1);
                const int j0 = std::max(range.j0, jBase);
                const int j1 = std::min(range.j1, jBase + kTileSide - 1);
                // slot of (move r of the run, piece p): r * pieceCount + p
                const std::size_t slots = runLength * pieceCount;
                if (s.column.size() < slots) {
                    s.column.resize(slots);
                }
                s.runMoves.resize(runLength);
                std::size_t runPieceCount = 0;
                for (std::size_t r = 0; r < runLength; ++r) {
                    runPieceCount += walk[run[r]].endPiece - walk[run[r]].firstPiece;
                }
                s.runPieces.resize(runPieceCount);
                std::size_t at = 0;
                for (std::size_t r = 0; r < runLength; ++r) {
                    const MoveInGrid& mg = walk[run[r]];
                    Scratch::RunMove& rm = s.runMoves[r];
                    rm.i0 = mg.range.i0;
                    rm.i1 = mg.range.i1;
                    rm.j0 = mg.range.j0;
                    rm.j1 = mg.range.j1;
                    rm.firstPiece = mg.firstPiece;
                    rm.endPiece = mg.endPiece;
                    rm.bound = mg.bound;
                    rm.asPiece = mg.asPiece;
                    rm.turning = mg.turning;
                    rm.columns = columnIndex >= 0 && mg.columnIndex == columnIndex;
                    rm.last = run[r] + mg.boundSpan;
                    rm.boundEnd = kNoCode;
                    rm.pieces = s.runPieces.data() + at;
                    rm.pm = nullptr; // the rest on the first ray that visits it (setUp)
                    at += mg.endPiece - mg.firstPiece;
                }
                // The rest of run move r's record, made on the first ray that visits it: most
                // moves of a run lie under a bound that covers or stands for them on every ray
                // of the tile, and their prepared records (scattered over the chunk's tables)
                // are then never read. Not inlined: the ray walk asks it once per move at most.
                auto setUp = [&](Scratch::RunMove& rm, std::size_t r) __attribute__((noinline)) {
                    const PreparedMove& pm = prepared[run[r]];
                    const GridSetup& gs = pm.grid[job.grid];
                    rm.pm = &pm;
                    rm.gs = &gs;
                    rm.slabs = slabs.data() + pm.firstSlab;
                    rm.sweep.u = gs.u;
                    rm.sweep.d = pm.dLocal;
                    if (rm.bound && gs.boundTests) {
                        rm.inner = InnerDivisorsOf(gs.u);
                    }
                    rm.boundSlabs = rm.bound && rm.endPiece - rm.firstPiece == 1 &&
                                    (gs.boundTests || SlabsWorthTesting(wide[pm.firstWide], gs)) &&
                                    rm.slabs[0].bounded;
                    for (uint32_t q = 0; q < rm.endPiece - rm.firstPiece; ++q) {
                        const hbkRayRange& pr = ranges[pm.firstRange + std::size_t{3} * q + job.grid];
                        rm.pieces[q] = {pr.i0, pr.i1, pr.j0, pr.j1, reaches[pm.firstRange + std::size_t{3} * q + job.grid]};
                    }
                };
                // columns along the tool axis innermost
                const bool jInner = columnIndex != 0;
                const int a0 = jInner ? i0 : j0, a1 = jInner ? i1 : j1;
                const int b0 = jInner ? j0 : i0, b1 = jInner ? j1 : i1;
                const int rnStep = jInner ? kTileSide : 1;
                auto rayOf = [&](const GridSetup& gs, const PreparedMove& pm, int i, int j) {
                    hbkSweepRay sweep;
                    sweep.o = gs.o00 + static_cast<double>(i) * gs.di + static_cast<double>(j) * gs.dj;
                    sweep.u = gs.u;
                    sweep.d = pm.dLocal;
                    return sweep;
                };
                // Whether the moves after bound pm can cut nothing on this ray that the hits found
                // so far do not cut: the ray's material inside the bound's interval (the hull of
                // its widened pieces' intervals that reach material, which holds every interval
                // of those moves) lies inside one found interval long enough to cut.
                // Reads the run's copies of the bound's pieces' rays, reaches and slabs and its
                // ray's direction and translation (rm), not the chunk's tables.
                // What it finds of the ray's point and stretch inside the slabs goes to br, for the
                // stand-ins. Inlined into the ray walk: a bound's ray asks it on every visit.
                auto BoundCovered = [&](Scratch::RunMove& rm, int i, int j, const std::vector<hbkDexelSegment>& ray,
                                        const RayMaterial& material, const HitList& found, BoundRay& br)
                                        __attribute__((always_inline)) {
                    const PreparedMove& pm = *rm.pm;
                    const GridSetup& gs = *rm.gs;
                    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
                    // Whether the material inside [lo, hi] lies in one found interval long enough
                    // to cut. Only the hull's growth can turn it false: a segment's material outside
                    // every such interval stays outside as the hull widens, so the first false
                    // settles the answer before the remaining pieces are swept.
                    auto inside = [&] {
                        for (const hbkDexelSegment& seg : ray) {
                            if (!(seg.hi > lo && seg.lo < hi)) {
                                continue;
                            }
                            const double a = std::max(static_cast<double>(seg.lo), lo);
                            const double b = std::min(static_cast<double>(seg.hi), hi);
                            bool in = false;
                            for (const Hit& f : found) {
                                if (f.lo <= a && f.hi >= b && f.hi - f.lo >= m_minLength) {
                                    in = true;
                                    break;
                                }
                            }
                            if (!in) {
                                return false;
                            }
                        }
                        return true;
                    };
                    // one widened piece whose sweep meets only air bounds nothing on the ray (with
                    // more, the hull of their intervals might still hold material)
                    const uint32_t n = rm.endPiece - rm.firstPiece;
                    const bool single = n == 1;
                    // the ray's point, made for the first piece that reaches material
                    hbkSweepRay& sweep = rm.sweep;
                    for (uint32_t q = 0; q < n; ++q) {
                        // a widened piece whose box misses the ray's material bounds nothing there
                        // (a single piece's rays are the bound's, which the caller tested)
                        const Scratch::RunPiece& rp = rm.pieces[q];
                        if ((!single && !rp.Contains(i, j)) || !ReachesMaterial(material, ray, rp.reach.lo, rp.reach.hi)) {
                            continue;
                        }
                        if (!br.placed) {
                            sweep.o = gs.o00 + static_cast<double>(i) * gs.di + static_cast<double>(j) * gs.dj;
                            br.placed = true;
                        }
                        const hbkToolPiece& piece = wide[pm.firstWide + q];
                        // as SlabsReachMaterial, keeping the stretch (a single piece's slabs
                        // are the bound's; which bounds try them is set with the run move)
                        if (rm.boundSlabs) {
                            if (!SlabStretch(rm.slabs[0], pm.slabFrame, gs.slopes, sweep.o, br.sLo, br.sHi)) {
                                continue;
                            }
                            br.stretch = true;
                            if (!ReachesMaterial(material, ray, static_cast<float>(gs.depthRef + br.sLo - kSlabMargin),
                                                 static_cast<float>(gs.depthRef + br.sHi + kSlabMargin))) {
                                continue;
                            }
                        }
                        // material inside a stretch that the swept piece surely holds and outside
                        // every found hit settles the answer without the sweep: the hull would
                        // take that stretch in, and with it material that no found hit holds
                        double iLo = 0, iHi = 0;
                        if (gs.boundTests && SweptInnerStretch(piece, sweep, rm.inner, iLo, iHi) &&
                            UncoveredMaterial(ray, gs.depthRef + iLo, gs.depthRef + iHi, found, m_minLength)) {
                            return false;
                        }
                        hbkSweepHit h;
                        if (SweptPieceHit(piece, sweep, gs.terms, h)) {
                            const double hLo = gs.depthRef + h.lo.s;
                            const double hHi = gs.depthRef + h.hi.s;
                            if (hLo < lo || hHi > hi) {
                                lo = std::min(lo, hLo);
                                hi = std::max(hi, hHi);
                                if (!inside()) {
                                    return false;
                                }
                            }
                        }
                    }
                    return true;
                };
                for (int a = a0; a <= a1; ++a) {
                    ++s.row;
                    int rn = jInner ? (a - iBase) + kTileSide * (b0 - jBase) : (b0 - iBase) + kTileSide * (a - jBase);
                    for (int b = b0;; ++b, rn += rnStep) {
                        // the rays whose material the run cannot reach are passed over in a
                        // loop of their own, small enough to keep its values in registers
                        while (b <= b1 && !ReachesMaterial(s.material[rn], s.rays[rn], reachLo, reachHi)) {
                            ++b;
                            rn += rnStep;
                        }
                        if (b > b1) {
                            break;
                        }
                        std::vector<hbkDexelSegment>& ray = s.rays[rn];
                        RayMaterial& material = s.material[rn];
                        const int i = jInner ? a : b;
                        const int j = jInner ? b : a;
                        s.hits.clear();
                        // the moves up to this one lie under a bound that found material to cut
                        // on the ray: their slabs would hold it too, so they are not tested
                        bool open = false;
                        std::size_t openUntil = 0;
                        for (std::size_t r = 0; r < runLength; ++r) {
                            Scratch::RunMove& rm = s.runMoves[r];
                            if (rm.pm == nullptr) [[unlikely]] {
                                setUp(rm, r);
                            }
                            const PreparedMove& pm = *rm.pm;
                            const GridSetup& gs = *rm.gs;
                            if (rm.bound) {
                                const std::size_t last = rm.last;
                                BoundRay br;
                                if (!rm.Contains(i, j) || BoundCovered(rm, i, j, ray, material, s.hits, br) ||
                                    (rm.asPiece &&
                                     StandIn(pm, gs, i, j, rm.sweep, br, pieces[rm.firstPiece], *rm.slabs,
                                             static_cast<uint32_t>(r * pieceCount + rm.firstPiece), s)) ||
                                    (rm.turning &&
                                     TurningStandIn(pm, turning[pm.turning], gs, i, j, rm.sweep, br,
                                                    pieces[rm.firstPiece], pm.ap->pivot, pm.ap->tolerance, *rm.slabs,
                                                    ray,
                                                    static_cast<uint32_t>(r * pieceCount + rm.firstPiece), s))) {
                                    // the moves it bounds cut nothing new on this ray, or its own
                                    // piece or its poses' span cuts within the tolerance of what
                                    // they cut
                                    uint32_t& end = rm.boundEnd;
                                    if (end == kNoCode) {
                                        std::size_t e = r;
                                        while (e + 1 < runLength && run[e + 1] <= last) {
                                            ++e;
                                        }
                                        end = static_cast<uint32_t>(e);
                                    }
                                    r = end;
                                } else if (!open || last > openUntil) {
                                    open = true;
                                    openUntil = last;
                                }
                                continue;
                            }
                            if (!rm.Contains(i, j)) {
                                continue;
                            }
                            hbkSweepRay& sweep = rm.sweep;
                            sweep.o = gs.o00 + static_cast<double>(i) * gs.di + static_cast<double>(j) * gs.dj;
                            const bool columns = rm.columns;
                            for (uint32_t p = rm.firstPiece; p < rm.endPiece; ++p) {
                                const std::size_t q = p - rm.firstPiece;
                                const Scratch::RunPiece& rp = rm.pieces[q];
                                if (!rp.Contains(i, j) || !ReachesMaterial(material, ray, rp.reach.lo, rp.reach.hi)) {
                                    continue;
                                }
                                const hbkToolPiece& piece = pieces[p];
                                // a sweep that could only meet air is skipped (not a column's
                                // shared cut: the first of its rays to need it makes it; not
                                // where a bound above found material)
                                if (!(columns && piece.IsCylinder()) && !(open && run[r] <= openUntil) &&
                                    SlabsWorthTesting(piece, gs) &&
                                    !SlabsReachMaterial(rm.slabs[q], pm.slabFrame,
                                                        gs.slopes, sweep.o, gs.depthRef, material, ray)) {
                                    continue;
                                }
                                const uint32_t slot = static_cast<uint32_t>(r * pieceCount + p);
                                ColumnCut& col = s.column[slot];
                                const double zLow = std::min(sweep.o.z, sweep.o.z - sweep.d.z);
                                const double zHigh = std::max(sweep.o.z, sweep.o.z - sweep.d.z);
                                if (columns && piece.IsCylinder() && zHigh >= piece.h0 - 1e-9 &&
                                    zLow <= piece.h1 + 1e-9 &&
                                    (zLow == zHigh || (zLow >= piece.h0 && zHigh <= piece.h1))) {
                                    if (zLow == zHigh && (zLow < piece.h0 - 1e-9 || zLow > piece.h1 + 1e-9)) {
                                        continue;
                                    }
                                    if (col.row != s.row) {
                                        col.row = s.row;
                                        col.state = SweptPieceHit(piece, sweep, gs.terms, col.hit) ? ColumnCut::found
                                                                                         : ColumnCut::missed;
                                        col.shared = true;
                                        col.span = false;
                                        col.codeLo = col.codeHi = kNoCode;
                                    }
                                    if (col.state == ColumnCut::found) {
                                        s.hits.push_back({gs.depthRef + col.hit.lo.s, gs.depthRef + col.hit.hi.s, slot,
                                                          slot, col.hit.lo, col.hit.hi});
                                    }
                                    continue;
                                }
                                hbkSweepHit h;
                                if (SweptPieceHit(piece, sweep, gs.terms, h)) {
                                    col.shared = false;
                                    s.hits.push_back({gs.depthRef + h.lo.s, gs.depthRef + h.hi.s, slot, slot, h.lo, h.hi});
                                }
                            }
                        }
                        MergeHits(s.hits);
                        for (const Hit& hit : s.hits) {
                            // the material's new ends face into the cut: the swept solid's normals
                            // reversed; a column's shared cut shares its codes
                            auto code = [&](uint32_t slot, const hbkSweepEnd& end, bool low) {
                                ColumnCut& col = s.column[slot];
                                uint32_t& cached = low ? col.codeLo : col.codeHi;
                                if (col.shared && cached != kNoCode) {
                                    return cached;
                                }
                                const std::size_t r = slot / pieceCount;
                                const uint32_t p = slot % pieceCount;
                                const PreparedMove& pm = prepared[run[r]];
                                const hbkVec3 normal =
                                    col.shared && col.span
                                        ? (low ? col.normalLo : col.normalHi)
                                        : SweptPieceNormalDirection(pieces[p], rayOf(pm.grid[job.grid], pm, i, j), end);
                                const uint32_t c = EncodeNormal(-pm.frame.ToWorld(normal));
                                if (col.shared) {
                                    cached = c;
                                }
                                return c;
                            };
                            double changedLo = hit.lo, changedHi = hit.hi;
                            for (const hbkDexelSegment& seg : ray) {
                                if (seg.hi >= hit.lo) {
                                    changedLo = std::max(changedLo, static_cast<double>(seg.lo));
                                    break;
                                }
                            }
                            for (auto seg = ray.rbegin(); seg != ray.rend(); ++seg) {
                                if (seg->lo <= hit.hi) {
                                    changedHi = std::min(changedHi, static_cast<double>(seg->hi));
                                    break;
                                }
                            }
                            if (SubtractInterval(
                                    ray, hit.lo, hit.hi, m_minLength, [&] { return code(hit.slotLo, hit.endLo, true); },
                                    [&] { return code(hit.slotHi, hit.endHi, false); })) {
                                rayDepths.Join(rn, !rayChanged[rn], changedLo, changedHi);
                                rayChanged[rn] = true;
                                Summarise(ray, material);
                                tileChange.Join(i, i, j, j, changedLo, changedHi);
                            }
                        }
                    }
                }
            }
            rewrites.Finish(w, tile, s.rays, rayChanged, tileChange, s.out, &rayDepths);
        });
    } catch (...) {
        recordChangedTiles();
        throw;
    }
    recordChangedTiles();

    hbkRemovalResult result;
    double removedLength[3] = {0, 0, 0};
    for (std::size_t w = 0; w < work.size(); ++w) {
        removedLength[work[w].grid] += rewrites.RemovedLength(w);
        result.raysChanged += rewrites.ChangedRays(w);
    }
    result.removedVolume = (removedLength[0] + removedLength[1] + removedLength[2]) * m_pitch * m_pitch / 3.0;
    return result;
}

} // namespace calvex
