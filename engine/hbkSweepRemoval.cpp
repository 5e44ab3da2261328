// Removal of swept solids that answer per ray (hbkTriDexelStock::RemoveSweeps, hbkRaySweep.h):
// turning and wire moves.
//
// The same scheme as the linear moves: every sweep's box gives the rays it covers in each
// grid, the sweeps are binned into the tiles those rays lie in (in order), and the touched
// tiles are processed in parallel, each ray taking its sweeps in their order, so any thread
// count gives the same bits. A ray asks a sweep only for the depths where it still holds
// material.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include "engine/hbkMemoryBudget.h"
#include "engine/hbkNormalCode.h"
#include "engine/hbkRaySweep.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

// Sweeps handled per pass: bounds the memory of the bins.
constexpr std::size_t kChunkSweeps = 4096;

struct SweepRange {
    int i0 = 0, i1 = -1, j0 = 0, j1 = -1; // inclusive
    double depthLo = 0, depthHi = 0;
    bool Empty() const { return i1 < i0 || j1 < j0; }
};

SweepRange RangeOf(const hbkBox3& b, const hbkDexelGrid& g) {
    const double margin = 1e-9;
    const int u = g.AxisU();
    const int v = g.AxisV();
    const int k = g.Axis();
    const double p = g.Pitch();
    SweepRange r;
    if (!(b.lo[0] <= b.hi[0] && b.lo[1] <= b.hi[1] && b.lo[2] <= b.hi[2])) {
        return r;
    }
    const double i0 = std::ceil((b.lo[u] - margin - g.Origin()[u]) / p - 0.5);
    const double i1 = std::floor((b.hi[u] + margin - g.Origin()[u]) / p - 0.5);
    const double j0 = std::ceil((b.lo[v] - margin - g.Origin()[v]) / p - 0.5);
    const double j1 = std::floor((b.hi[v] + margin - g.Origin()[v]) / p - 0.5);
    r.i0 = static_cast<int>(std::clamp(i0, 0.0, static_cast<double>(g.RaysU())));
    r.i1 = static_cast<int>(std::clamp(i1, -1.0, static_cast<double>(g.RaysU() - 1)));
    r.j0 = static_cast<int>(std::clamp(j0, 0.0, static_cast<double>(g.RaysV())));
    r.j1 = static_cast<int>(std::clamp(j1, -1.0, static_cast<double>(g.RaysV() - 1)));
    r.depthLo = std::max(0.0, b.lo[k] - margin - g.Origin()[k]);
    r.depthHi = std::min(g.Length(), b.hi[k] + margin - g.Origin()[k]);
    if (r.depthHi < r.depthLo) {
        r.i1 = r.i0 - 1;
    }
    return r;
}

} // namespace

hbkRemovalResult hbkTriDexelStock::RemoveSweeps(const hbkRaySweep* const* sweeps, std::size_t count) {
    hbkRemovalResult total;
    for (std::size_t first = 0; first < count; first += kChunkSweeps) {
        const std::size_t n = std::min(kChunkSweeps, count - first);
        try {
            std::vector<SweepRange> ranges(n * 3);
            for (std::size_t m = 0; m < n; ++m) {
                const hbkBox3 box = sweeps[first + m]->Box();
                for (int k = 0; k < 3; ++k) {
                    ranges[m * 3 + k] = RangeOf(box, m_grids[k]);
                }
            }
            struct Work {
                int grid, tile;
                std::size_t begin, end;
            };
            std::vector<Work> work;
            std::vector<uint32_t> binned;
            for (int k = 0; k < 3; ++k) {
                const hbkDexelGrid& g = m_grids[k];
                std::vector<std::size_t> start(static_cast<std::size_t>(g.TileCount()) + 1, 0);
                auto forTiles = [&](const SweepRange& r, auto&& f) {
                    if (r.Empty()) {
                        return;
                    }
                    for (int tj = r.j0 / kTileSide; tj <= r.j1 / kTileSide; ++tj) {
                        for (int ti = r.i0 / kTileSide; ti <= r.i1 / kTileSide; ++ti) {
                            f(ti + g.TilesU() * tj);
                        }
                    }
                };
                for (std::size_t m = 0; m < n; ++m) {
                    forTiles(ranges[m * 3 + k], [&](int t) { ++start[t + 1]; });
                }
                for (std::size_t t = 1; t < start.size(); ++t) {
                    start[t] += start[t - 1];
                }
                const std::size_t base = binned.size();
                binned.resize(base + start.back());
                std::vector<std::size_t> fill(start.begin(), start.end() - 1);
                for (std::size_t m = 0; m < n; ++m) {
                    forTiles(ranges[m * 3 + k], [&](int t) { binned[base + fill[t]++] = static_cast<uint32_t>(m); });
                }
                for (int t = 0; t < g.TileCount(); ++t) {
                    if (start[t + 1] > start[t] && !g.Tile(t).IsEmpty()) {
                        work.push_back({k, t, base + start[t], base + start[t + 1]});
                    }
                }
            }

            struct alignas(64) Scratch {
                std::vector<hbkDexelSegment> in, out;
                std::vector<std::vector<hbkDexelSegment>> rays{kTileRays};
                std::vector<hbkRaySpan> spans;
            };
            std::vector<double> lengthBefore(work.size()), lengthAfter(work.size());
            std::vector<uint64_t> changedRays(work.size(), 0);
            std::vector<hbkTileChange> changes(work.size());
            const uint64_t stamp = BeginChange();
            auto recordChangedTiles = [&] {
                for (std::size_t w = 0; w < work.size(); ++w) {
                    if (changedRays[w] > 0) {
                        RecordTile(changes[w], stamp);
                    }
                }
            };
            try {
                ParallelFor(static_cast<int>(work.size()), m_threads, [&](int w, int) {
                    const Work& job = work[w];
                    hbkDexelGrid& g = m_grids[job.grid];
                    hbkDexelTile& tile = g.Tile(job.tile);
                    thread_local Scratch s;
                    lengthBefore[w] = lengthAfter[w] = tile.TotalLength();
                    uint32_t counts[kTileRays];
                    s.in.clear();
                    tile.Read(s.in, counts);
                    std::size_t offset = 0;
                    for (int rn = 0; rn < kTileRays; ++rn) {
                        s.rays[rn].assign(s.in.begin() + offset, s.in.begin() + offset + counts[rn]);
                        offset += counts[rn];
                    }
                    bool rayChanged[kTileRays] = {};
                    hbkTileChange tileChange{job.grid, job.tile, std::numeric_limits<int>::max(), -1,
                                             std::numeric_limits<int>::max(), -1,
                                             std::numeric_limits<double>::infinity(),
                                             -std::numeric_limits<double>::infinity()};
                    const int iBase = (job.tile % g.TilesU()) * kTileSide;
                    const int jBase = (job.tile / g.TilesU()) * kTileSide;
                    for (std::size_t b = job.begin; b < job.end; ++b) {
                        const uint32_t m = binned[b];
                        const SweepRange& r = ranges[m * 3 + job.grid];
                        if (!(r.depthHi > tile.MinLo() && r.depthLo < tile.MaxHi())) {
                            continue;
                        }
                        const hbkRaySweep& sweep = *sweeps[first + m];
                        const int i0 = std::max(r.i0, iBase), i1 = std::min(r.i1, iBase + kTileSide - 1);
                        const int j0 = std::max(r.j0, jBase), j1 = std::min(r.j1, jBase + kTileSide - 1);
                        for (int j = j0; j <= j1; ++j) {
                            for (int i = i0; i <= i1; ++i) {
                                const int rn = (i - iBase) + kTileSide * (j - jBase);
                                std::vector<hbkDexelSegment>& ray = s.rays[rn];
                                if (ray.empty()) {
                                    continue;
                                }
                                // only the depths where the ray holds material
                                const double lo = std::max(r.depthLo, static_cast<double>(ray.front().lo));
                                const double hi = std::min(r.depthHi, static_cast<double>(ray.back().hi));
                                if (!(hi - lo >= m_minLength)) {
                                    continue;
                                }
                                s.spans.clear();
                                sweep.RaySpans(job.grid, g.RayOrigin(i, j), lo, hi, s.spans);
                                for (const hbkRaySpan& span : s.spans) {
                                    if (SubtractInterval(
                                            ray, span.lo, span.hi, m_minLength,
                                            [&] { return EncodeNormal(-span.nlo); },
                                            [&] { return EncodeNormal(-span.nhi); })) {
                                        rayChanged[rn] = true;
                                        tileChange.i0 = std::min(tileChange.i0, i);
                                        tileChange.i1 = std::max(tileChange.i1, i);
                                        tileChange.j0 = std::min(tileChange.j0, j);
                                        tileChange.j1 = std::max(tileChange.j1, j);
                                        tileChange.d0 = std::min(tileChange.d0, span.lo);
                                        tileChange.d1 = std::max(tileChange.d1, span.hi);
                                    }
                                }
                            }
                        }
                    }
                    uint64_t changed = 0;
                    uint32_t outCounts[kTileRays];
                    s.out.clear();
                    for (int rn = 0; rn < kTileRays; ++rn) {
                        changed += rayChanged[rn] ? 1 : 0;
                        outCounts[rn] = static_cast<uint32_t>(s.rays[rn].size());
                        s.out.insert(s.out.end(), s.rays[rn].begin(), s.rays[rn].end());
                    }
                    if (changed > 0) {
                        changes[w] = tileChange;
                        tile.Write(s.out.data(), outCounts);
                        lengthAfter[w] = tile.TotalLength();
                        changedRays[w] = changed;
                    }
                });
            } catch (...) {
                recordChangedTiles();
                throw;
            }
            recordChangedTiles();
            double removed = 0;
            for (std::size_t w = 0; w < work.size(); ++w) {
                removed += lengthBefore[w] - lengthAfter[w];
                total.raysChanged += changedRays[w];
            }
            total.removedVolume += removed * m_pitch * m_pitch / 3.0;
        } catch (const std::bad_alloc&) {
            ThrowMemoryExhausted("removing the material of " + std::to_string(count) + " turning or wire moves");
        }
    }
    return total;
}

} // namespace calvex
