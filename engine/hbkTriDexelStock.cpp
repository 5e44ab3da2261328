/*
 * Holds a block of material as three grids of parallel rays, one grid per axis, and lets solids be
 * written into it, added to it or cut from it. Fill, Unite and Subtract all go through Apply,
 * which makes ray casters, estimates and checks memory, builds every new tile aside, then swaps
 * the tiles in. A change takes its number from BeginChange, and RecordTile or RecordAllTiles puts
 * it on the tiles. Readers learn of changes from a journal while it reaches back far enough, and
 * otherwise from those tile stamps, so a tile's stamp must be set even when no journal entry is
 * made.
 */
#include "engine/hbkTriDexelStock.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "engine/hbkEngineError.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkProgressRuns.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

hbkTriDexelStock::hbkTriDexelStock(const hbkVec3& boxMin, const hbkVec3& boxMax, double pitch) : m_pitch(pitch) {
    if (!std::isfinite(pitch) || !(pitch > 0)) {
        ThrowEngineError("The stock's ray spacing must be a positive number of millimetres, not " +
                         NumberText(pitch) + ".");
    }
    int counts[3];
    double longest = 0;
    for (int a = 0; a < 3; ++a) {
        if (!std::isfinite(boxMin[a]) || !std::isfinite(boxMax[a]) || !(boxMin[a] < boxMax[a])) {
            ThrowEngineError("The stock's grid box needs a minimum below its maximum on every axis; axis " +
                             std::to_string(a) + " has " + NumberText(boxMin[a]) + " to " +
                             NumberText(boxMax[a]) + ".");
        }
        // The small allowance keeps rounding noise from adding a ray: a quotient of 100.0000000001
        // gives 100 cells, not 101.
        const double cells = std::ceil((boxMax[a] - boxMin[a]) / pitch - 1e-9);
        // Tested while still a double, because casting a value beyond int's range is undefined.
        if (cells > 16777216.0) {
            ThrowEngineError("The stock's grid box is " + NumberText(cells) + " rays wide on axis " +
                             std::to_string(a) + "; at most 16777216 are possible.");
        }
        // A box thinner than the allowance above would come out as zero cells, so each axis gets
        // at least one.
        counts[a] = std::max(1, static_cast<int>(cells));
        longest = std::max(longest, counts[a] * pitch);
    }
    // Grid k has its rays spread over the two other axes. The product is taken in doubles, since
    // two counts within the limit above can still overflow an int when multiplied.
    for (int k = 0; k < 3; ++k) {
        const double rays = static_cast<double>(counts[(k + 1) % 3]) * counts[(k + 2) % 3];
        if (rays > 2147483648.0) {
            ThrowEngineError("The stock's grid along axis " + std::to_string(k) + " would hold " +
                             NumberText(rays) + " rays; at most 2^31 are possible. Use a larger ray spacing.");
        }
    }
    double records = 0; // the tile records and their stamps, allocated now
    // Partly filled tiles at a grid's edge take a whole record, hence the rounding up in each
    // direction.
    for (int k = 0; k < 3; ++k) {
        const double tiles = std::ceil(counts[(k + 1) % 3] / static_cast<double>(kTileSide)) *
                             std::ceil(counts[(k + 2) % 3] / static_cast<double>(kTileSide));
        records += tiles * static_cast<double>(sizeof(hbkDexelTile) + sizeof(uint64_t));
    }
    m_budget.Check("The stock's grids", records, 0, pitch);
    try {
        for (int k = 0; k < 3; ++k) {
            m_grids[k] = hbkDexelGrid(k, boxMin, counts, pitch);
            m_tileStamps[k].assign(static_cast<std::size_t>(m_grids[k].TileCount()), 0);
        }
    } catch (const std::bad_alloc&) {
        ThrowMemoryExhausted("making the stock's grids");
    }
    // The floor of 1e-4 mm holds for rays up to about 419 mm. Beyond that the float term takes
    // over: a 1000 mm ray gives 4 * 1000 / 2^24, about 2.4e-4 mm.
    m_minLength = static_cast<float>(std::max(1e-4, 4.0 * longest * std::ldexp(1.0, -24)));
    m_threads = hbkWorkerPool::HardwareThreads();
}

void hbkTriDexelStock::SetThreadCount(int threads) {
    m_threads = std::clamp(threads, 1, hbkWorkerPool::HardwareThreads());
}

// The initial volume is taken only after Apply has succeeded, so a stopped fill keeps the earlier
// one. Unite and Subtract leave it alone.
bool hbkTriDexelStock::Fill(const hbkStockSolid& solid, const hbkProgressObserver& progress) {
    if (!Apply(solid, Combine::assign, progress))
        return false;
    m_initialVolume = CurrentVolume();
    return true;
}

bool hbkTriDexelStock::Unite(const hbkStockSolid& solid, const hbkProgressObserver& progress) {
    return Apply(solid, Combine::unite, progress);
}

bool hbkTriDexelStock::Subtract(const hbkStockSolid& solid, const hbkProgressObserver& progress) {
    return Apply(solid, Combine::subtract, progress);
}

// Entries are dropped before the stamp advances. The other way round, a stock without readers
// would move m_journalFrom up to the new stamp, and RecordTile would then skip the new change's
// entries.
uint64_t hbkTriDexelStock::BeginChange() {
    DropReadEntries();
    return ++m_stamp;
}

// A freed slot is used again before the list grows. Slots are never erased, so the numbers held by
// other readers stay valid.
int hbkTriDexelStock::AddJournalReader() const {
    for (std::size_t r = 0; r < m_journalReaders.size(); ++r) {
        if (m_journalReaders[r] == kNoReader) {
            m_journalReaders[r] = m_stamp;
            return static_cast<int>(r);
        }
    }
    m_journalReaders.push_back(m_stamp);
    return static_cast<int>(m_journalReaders.size() - 1);
}

void hbkTriDexelStock::RemoveJournalReader(int reader) const {
    // kNoReader is the largest stamp, so a freed slot never holds back the minimum taken in
    // DropReadEntries. A number outside the list makes at() throw.
    m_journalReaders.at(static_cast<std::size_t>(reader)) = kNoReader;
}

void hbkTriDexelStock::MarkJournalRead(int reader) const {
    // The number must belong to a registered reader: marking a freed slot would put a stamp back
    // into it, which would hold entries for a reader that is gone.
    m_journalReaders.at(static_cast<std::size_t>(reader)) = m_stamp;
}

std::size_t hbkTriDexelStock::JournalLimit() const {
    const std::size_t tiles = m_tileStamps[0].size() + m_tileStamps[1].size() + m_tileStamps[2].size();
    // The floor of 65536 entries applies up to 8192 tiles over the three grids; above that the
    // limit grows with the tiles.
    return std::max<std::size_t>(std::size_t{1} << 16, 8 * tiles);
}

// Entries go only when the slowest reader has read them, and only in bulk. With 3000 entries the
// threshold is 1500: if 1200 are read they stay, and m_journalFrom stays too, so the journal still
// answers for them.
void hbkTriDexelStock::DropReadEntries() {
    uint64_t read = m_stamp; // without readers nobody needs an entry
    for (const uint64_t r : m_journalReaders) {
        read = std::min(read, r);
    }
    if (read <= m_journalFrom) {
        return;
    }
    // The binary search relies on entries being appended in stamp order.
    const auto end = std::partition_point(m_journal.begin(), m_journal.end(),
                                          [read](const JournalEntry& j) { return j.stamp <= read; });
    const std::size_t drop = static_cast<std::size_t>(end - m_journal.begin());
    // in bulk, so that erasing the front costs about as much as the entries did
    if (drop == m_journal.size() || drop >= std::max<std::size_t>(1024, m_journal.size() / 2)) {
        // the rays of the entries dropped lie before those of the first one kept
        const uint64_t keptRays = end == m_journal.end() ? m_journalRaysFrom + m_journalRays.size() : end->firstRay;
        // Entries number their rays from the first one ever recorded, so the entries kept need no
        // rewriting. If 500 rays go from the front and m_journalRaysFrom rises from 0 to 500, an
        // entry with firstRay 700 finds its rays at index 200. The erase needs the old
        // m_journalRaysFrom, so it comes before the update.
        m_journalRays.erase(m_journalRays.begin(),
                            m_journalRays.begin() + static_cast<std::ptrdiff_t>(keptRays - m_journalRaysFrom));
        m_journalRaysFrom = keptRays;
        m_journal.erase(m_journal.begin(), end);
        m_journalFrom = read;
    }
}

std::size_t hbkTriDexelStock::JournalRayLimit() const {
    const std::size_t tiles = m_tileStamps[0].size() + m_tileStamps[1].size() + m_tileStamps[2].size();
    // The floor of 2^20 rays applies up to 16384 tiles over the three grids.
    return std::max<std::size_t>(std::size_t{1} << 20, 64 * tiles);
}

void hbkTriDexelStock::ClearJournal(uint64_t from) {
    m_journal.clear();
    // The count must be added before the rays are cleared, so that ray numbers keep rising across
    // a clear.
    m_journalRaysFrom += m_journalRays.size();
    m_journalRays.clear();
    m_journalFrom = from;
}

// Tiles are numbered row by row: with 10 tiles along U, tile 23 is column 3 of row 2. The last ray
// indices are inclusive and cut back at the grid's edge, where a tile may reach past the last ray.
hbkTileChange hbkTriDexelStock::WholeTile(int axis, int tileNumber) const {
    const hbkDexelGrid& g = m_grids[axis];
    hbkTileChange c;
    c.axis = axis;
    c.tile = tileNumber;
    c.i0 = (tileNumber % g.TilesU()) * kTileSide;
    c.j0 = (tileNumber / g.TilesU()) * kTileSide;
    c.i1 = std::min(c.i0 + kTileSide, g.RaysU()) - 1;
    c.j1 = std::min(c.j0 + kTileSide, g.RaysV()) - 1;
    c.d0 = 0;
    c.d1 = g.Length();
    return c;
}

void hbkTriDexelStock::RecordTile(const hbkTileChange& change, uint64_t stamp, const hbkRayChange* rays,
                                  std::size_t count) {
    // Stamped before any early return, because readers fall back on the stamps whenever the
    // journal does not cover a change.
    m_tileStamps[change.axis][change.tile] = stamp;
    if (!m_journaled) {
        // the journal no longer reaches back: readers compare the tiles' stamps
        if (m_journalFrom < stamp) {
            // Happens at most once per change: afterwards m_journalFrom equals the stamp and the
            // change's other tiles skip it.
            ClearJournal(stamp);
        }
        return;
    }
    if (m_journal.size() >= JournalLimit()) {
        // too long to be worth keeping: later readers compare the tiles' stamps
        ClearJournal(stamp);
        m_journal.shrink_to_fit();
        m_journalRays.shrink_to_fit();
        return;
    }
    // False for the remaining tiles of a change during which the journal was emptied; these are
    // only stamped.
    if (m_journalFrom < stamp) {
        JournalEntry entry{stamp, change, m_journalRaysFrom + m_journalRays.size(), 0};
        if (m_journal.size() == m_journal.capacity()) { // room first: a failure records nothing
            m_journal.reserve(std::max<std::size_t>(64, 2 * m_journal.size()));
        }
        // the rays only while the journal holds few enough; else the box stands for them
        if (count > 0 && m_journalRays.size() + count <= JournalRayLimit()) {
            if (m_journalRays.size() + count > m_journalRays.capacity()) {
                // At least doubling the capacity keeps the copying low when many tiles each add a
                // few rays.
                m_journalRays.reserve(std::max(m_journalRays.size() + count, 2 * m_journalRays.capacity()));
            }
            m_journalRays.insert(m_journalRays.end(), rays, rays + count);
            entry.rayCount = static_cast<uint32_t>(count);
        }
        // Room was reserved above, so this cannot fail and leave rays in the list without an entry
        // that owns them.
        m_journal.push_back(entry);
    }
}

// Makes no entry per tile. With the journal emptied at this stamp, a reader at an earlier one
// compares stamps and finds every tile changed.
void hbkTriDexelStock::RecordAllTiles(uint64_t stamp) {
    for (int k = 0; k < 3; ++k) {
        std::fill(m_tileStamps[k].begin(), m_tileStamps[k].end(), stamp);
    }
    ClearJournal(stamp);
}

namespace {

// The estimate's sample: about kSampleRays rays per grid, every step-th ray from step / 2 on
// in both directions, spread evenly.
constexpr double kSampleRays = 4096;

// On a grid of 1000 x 1000 rays the step is ceil(sqrt(1000000 / 4096)) = 16. Sampling starts at
// ray 8 and takes 62 rays each way, the last being ray 984, so 3844 rays are cast.
struct RaySample {
    int step, countU, countV;
    explicit RaySample(const hbkDexelGrid& g) {
        const double all = static_cast<double>(g.RaysU()) * g.RaysV();
        step = std::max(1, static_cast<int>(std::ceil(std::sqrt(all / kSampleRays))));
        countU = g.RaysU() > step / 2 ? (g.RaysU() - step / 2 + step - 1) / step : 0;
        countV = g.RaysV() > step / 2 ? (g.RaysV() - step / 2 + step - 1) / step : 0;
    }
    std::size_t Count() const { return static_cast<std::size_t>(countU) * static_cast<std::size_t>(countV); }
};

} // namespace

// Apply counts these rays in its progress total, so the number must match what EstimateBytes
// casts; both take it from RaySample.
std::size_t hbkTriDexelStock::EstimateSampleRays() const {
    return RaySample(m_grids[0]).Count() + RaySample(m_grids[1]).Count() + RaySample(m_grids[2]).Count();
}

bool hbkTriDexelStock::EstimateBytes(const hbkRayCaster* const casters[3], Combine how, hbkProgressRuns& runs,
                                     double& bytes) const {
    // the sampled rays stand for all of them; they are cast in order, row by row, in runs
    // between which the observer is told (a mesh's rays can take long)
    std::vector<hbkRaySpan> spans;
    double segments = 0, rays = 0;
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = m_grids[k];
        const double all = static_cast<double>(g.RaysU()) * g.RaysV();
        const RaySample sample(g);
        double sampled = 0, found = 0, covered = 0;
        const bool whole = runs.Run(sample.Count(), [&](std::size_t first, std::size_t count) {
            for (std::size_t n = first; n < first + count; ++n) {
                // The running number n is split into column and row of the sample, then spread out
                // by the step.
                const int i = sample.step / 2 + static_cast<int>(n % static_cast<std::size_t>(sample.countU)) * sample.step;
                const int j = sample.step / 2 + static_cast<int>(n / static_cast<std::size_t>(sample.countU)) * sample.step;
                spans.clear();
                casters[k]->Cast(i, j, spans);
                NormaliseSpans(spans);
                int inside = 0;
                for (const hbkRaySpan& span : spans) {
                    // A span counts only if part of it lies within the ray's length; one that
                    // merely touches an end does not.
                    inside += span.hi > 0 && span.lo < g.Length() ? 1 : 0;
                }
                sampled += 1;
                found += inside;
                covered += inside > 0 ? 1 : 0;
            }
        });
        if (!whole) {
            return false;
        }
        const double scale = all / sampled;
        // uniting or subtracting keeps the old segments (a subtraction may split each span's ray once more)
        segments += found * scale + (how == Combine::assign ? 0.0 : static_cast<double>(g.SegmentCount()));
        // One byte per ray: when assigning, only for the share of rays that met the solid,
        // otherwise for every ray, since old material may lie anywhere.
        rays += how == Combine::assign ? covered * scale : all;
    }
    // A segment has two ends, so it costs 14 + 2 * 80 = 174 bytes, most of it for the surface. A
    // million segments on a million rays come to 175 MB.
    bytes = segments * 14.0 + rays + 2.0 * segments * kSurfaceBytesPerEnd;
    return true;
}

bool hbkTriDexelStock::Apply(const hbkStockSolid& solid, Combine how, const hbkProgressObserver& progress) {
    // in runs of the casters' work (a mesh's triangles), of sampled rays, then of tiles,
    // between which the observer is told (one run of each part without one)
    std::size_t casterWork = 0;
    // The casters' work is summed first because the progress total must be known before any of it
    // starts.
    for (int k = 0; k < 3; ++k) {
        casterWork += solid.CasterWork(m_grids[k]);
    }
    hbkProgressRuns runs(progress, casterWork + EstimateSampleRays() +
                                       static_cast<std::size_t>(m_grids[0].TileCount()) +
                                       static_cast<std::size_t>(m_grids[1].TileCount()) +
                                       static_cast<std::size_t>(m_grids[2].TileCount()));
    if (!runs.Start()) {
        return false;
    }
    std::unique_ptr<hbkRayCaster> casters[3];
    for (int k = 0; k < 3; ++k) {
        casters[k] = solid.MakeCasterInRuns(m_grids[k], runs);
        if (!casters[k]) {
            return false; // stopped: the stock stays as it was
        }
    }
    runs.RestartRunLength();
    const hbkRayCaster* const view[3] = {casters[0].get(), casters[1].get(), casters[2].get()};
    double estimate = 0;
    if (!EstimateBytes(view, how, runs, estimate)) {
        return false; // stopped: the stock stays as it was
    }
    // Placed before the new tiles are allocated, so a refusal leaves the stock as it was.
    m_budget.Check("The stock and its surface", estimate, MemoryBytes(), m_pitch);
    runs.RestartRunLength();

    // One per thread, kept from tile to tile so that the vectors reuse their memory. The alignment
    // puts each thread's set on its own cache lines, so that threads do not slow each other down
    // by writing to neighbouring ones.
    struct alignas(64) Scratch {
        std::vector<hbkDexelSegment> in, out, ray;
        std::vector<hbkRaySpan> spans;
    };
    // the new tiles are built aside: the stock changes only when every tile is made
    std::vector<hbkDexelTile> fresh[3];
    try {
        std::vector<Scratch> scratch(m_threads);
        for (int k = 0; k < 3; ++k) {
            const hbkDexelGrid& grid = m_grids[k];
            const hbkRayCaster& caster = *casters[k];
            fresh[k].resize(static_cast<std::size_t>(grid.TileCount()));
            const auto makeTile = [&](int tileNumber, int thread) {
                Scratch& s = scratch[thread];
                const hbkDexelTile& tile = grid.Tile(tileNumber);
                const int ti = tileNumber % grid.TilesU();
                const int tj = tileNumber / grid.TilesU();
                uint32_t counts[kTileRays];
                s.in.clear();
                // Gives the segments of all the tile's rays in one list, with a count per ray; the
                // loop below cuts the list up again by a running offset.
                tile.Read(s.in, counts);
                s.out.clear();
                uint32_t outCounts[kTileRays];
                std::size_t offset = 0;
                for (int r = 0; r < kTileRays; ++r) {
                    const int i = ti * kTileSide + r % kTileSide;
                    const int j = tj * kTileSide + r / kTileSide;
                    s.ray.assign(s.in.begin() + offset, s.in.begin() + offset + counts[r]);
                    offset += counts[r];
                    // A tile at the grid's edge has ray places beyond the last ray. They are not
                    // cast and pass through as they were, so that outCounts is still filled for
                    // every place.
                    if (i < grid.RaysU() && j < grid.RaysV()) {
                        s.spans.clear();
                        caster.Cast(i, j, s.spans);
                        NormaliseSpans(s.spans);
                        if (how == Combine::assign) {
                            AssignSpans(s.ray, s.spans, k, grid.Length(), m_minLength);
                        } else {
                            for (const hbkRaySpan& span : s.spans) {
                                if (how == Combine::unite) {
                                    // An end cut off at the grid box becomes a flat face there, so
                                    // it takes the box's outward normal. On a 50 mm ray, a span
                                    // from -5 to 20 becomes 0 to 20 with its low normal pointing
                                    // to minus k, while the high end keeps its own.
                                    hbkRaySpan clipped = span;
                                    clipped.lo = std::max(0.0, span.lo);
                                    clipped.hi = std::min(grid.Length(), span.hi);
                                    if (clipped.lo != span.lo) {
                                        clipped.nlo = hbkVec3{};
                                        clipped.nlo[k] = -1.0;
                                    }
                                    if (clipped.hi != span.hi) {
                                        clipped.nhi = hbkVec3{};
                                        clipped.nhi[k] = 1.0;
                                    }
                                    // A span wholly outside the ray turns inside out when clipped
                                    // (-5 to -2 becomes 0 to -2) and is passed over.
                                    if (clipped.hi > clipped.lo) {
                                        UniteSpan(s.ray, clipped, m_minLength);
                                    }
                                } else {
                                    // Needs no clipping, as the ray holds no material beyond its
                                    // ends that could be cut.
                                    SubtractSpan(s.ray, span, m_minLength);
                                }
                            }
                        }
                    }
                    outCounts[r] = static_cast<uint32_t>(s.ray.size());
                    s.out.insert(s.out.end(), s.ray.begin(), s.ray.end());
                }
                // Each tile number is handled once and writes only its own element, so the threads
                // need no lock.
                fresh[k][static_cast<std::size_t>(tileNumber)].Write(s.out.data(), outCounts);
            };
            const bool whole = runs.Run(static_cast<std::size_t>(grid.TileCount()), [&](std::size_t first, std::size_t count) {
                // The parallel loop counts from 0 within a run, so the run's first tile number is
                // added back.
                ParallelFor(static_cast<int>(count), m_threads,
                            [&](int n, int thread) { makeTile(static_cast<int>(first) + n, thread); });
            });
            if (!whole) {
                return false; // stopped: the stock stays as it was
            }
        }
    } catch (const std::bad_alloc&) {
        ThrowMemoryExhausted("building the stock's material");
    }
    // Reached only when the tiles of all three grids are complete, so the grids never describe
    // different material.
    for (int k = 0; k < 3; ++k) {
        m_grids[k].SwapTiles(fresh[k]);
    }
    m_turningBounds.Reset(); // the material may have grown
    // The stamp is taken only here, so a stopped or failed call does not count as a change.
    RecordAllTiles(BeginChange());
    return true;
}

// All three tile counts are checked before the first swap, so an error cannot leave some grids
// replaced and others not. The caller's vectors are handed over to the swap and should not be
// relied on afterwards.
void hbkTriDexelStock::RestoreTiles(std::vector<hbkDexelTile> (&tiles)[3], double initialVolume) {
    for (int k = 0; k < 3; ++k) {
        if (tiles[k].size() != static_cast<std::size_t>(m_grids[k].TileCount())) {
            ThrowEngineError("The stock's grid along axis " + std::to_string(k) + " has " +
                             std::to_string(m_grids[k].TileCount()) + " tiles, not " + std::to_string(tiles[k].size()) +
                             ".");
        }
    }
    for (int k = 0; k < 3; ++k) {
        m_grids[k].SwapTiles(tiles[k]);
    }
    // Taken from the caller, since a stock that was already cut no longer shows its initial
    // volume.
    m_initialVolume = initialVolume;
    m_turningBounds.Reset();
    RecordAllTiles(BeginChange());
}

// For 100 x 100 rays filled over 20 mm at a pitch of 0.5, the total length is 200000 mm, and times
// 0.25 that gives 50000 mm^3, the volume of a 50 x 50 x 20 block.
double hbkTriDexelStock::GridVolume(int axis) const {
    return m_grids[axis].TotalLength() * m_pitch * m_pitch;
}

// The grids describe the same material three times over, hence the mean and not the sum.
double hbkTriDexelStock::CurrentVolume() const {
    return (GridVolume(0) + GridVolume(1) + GridVolume(2)) / 3.0;
}

// The same material is counted in each grid, so this measures storage and not the number of
// separate bodies.
uint64_t hbkTriDexelStock::SegmentCount() const {
    return m_grids[0].SegmentCount() + m_grids[1].SegmentCount() + m_grids[2].SegmentCount();
}

// The journal and the tile stamps are not included.
std::size_t hbkTriDexelStock::MemoryBytes() const {
    return m_grids[0].MemoryBytes() + m_grids[1].MemoryBytes() + m_grids[2].MemoryBytes();
}

// The bounds are a mutable cache, which is why a const method can use them. Apply and RestoreTiles
// reset them when they replace the material, so that bounds from the old tiles are not used for
// the new ones.
hbkTurningBounds::Reach hbkTriDexelStock::TurningReach(const hbkTurningSweep& sweep) const {
    hbkTurningBounds::Reach reach;
    m_turningBounds.ReachOf(sweep, m_grids, m_minLength, reach);
    return reach;
}

} // namespace calvex
