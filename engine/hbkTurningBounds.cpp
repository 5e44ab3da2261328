#include "engine/hbkTurningBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/hbkTurningSweep.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

void hbkTurningBounds::Reset() {
    for (std::vector<double>& b : m_bound) {
        b.clear();
    }
}

void hbkTurningBounds::Start(int k, const hbkDexelGrid (&grids)[3], double margin) {
    // per cell, the farthest from the axis that a ray's material lies, over the rays of all
    // three grids whose material reaches into the cell: a ray along the axis lies at its own
    // distance over its depth range; a ray across it at its lateral distance c, its material as
    // far as the farther of its first and last ends (sqrt(c^2 + end^2)), in the cells its
    // position along the axis reaches. Ray by ray rather than by the tiles' boxes: a tile's box
    // corner lies up to a tile's width beyond the material (a bar of radius 25 at 0.05 mm got
    // 26.0), which put a holder turning clear of the bar within every cell's bound.
    const hbkDexelGrid& g = grids[k];
    const double p = g.Pitch();
    const int n = std::max(1, static_cast<int>(std::lround(g.Length() / p)));
    const double o = g.Origin()[k];
    const auto cellOf = [&](double a) {
        return static_cast<int>(std::clamp(std::floor((a - o) / p), 0.0, n - 1.0));
    };
    // the tiles of the three grids in parts on the engine's workers, each thread taking the
    // largest of what its parts give into its own bounds; the largest over the threads is the
    // same in any order (some 50 ms on one thread for the 10 million rays of a bar of radius 40
    // x 120 at 0.05 mm, once per stock)
    constexpr int kParts = 64;
    const int threads = hbkWorkerPool::HardwareThreads();
    std::vector<std::vector<double>> ownBounds(static_cast<std::size_t>(threads),
                                               std::vector<double>(static_cast<std::size_t>(n), 0.0));
    ParallelFor(3 * kParts, threads, [&](int part, int thread) {
        const hbkDexelGrid& gd = grids[part / kParts];
        std::vector<double>& bound = ownBounds[static_cast<std::size_t>(thread)];
        uint32_t starts[kTileRays + 1];
        const int u = gd.AxisU(), v = gd.AxisV(), d = gd.Axis();
        const double pu = gd.Pitch();
        const int t0 = static_cast<int>(static_cast<long long>(gd.TileCount()) * (part % kParts) / kParts);
        const int t1 = static_cast<int>(static_cast<long long>(gd.TileCount()) * (part % kParts + 1) / kParts);
        for (int t = t0; t < t1; ++t) {
            const hbkDexelTile& tile = gd.Tile(t);
            if (tile.IsEmpty()) {
                continue;
            }
            tile.RayStarts(starts);
            const int ti = t % gd.TilesU(), tj = t / gd.TilesU();
            const int ni = std::min(kTileSide, gd.RaysU() - ti * kTileSide);
            const int nj = std::min(kTileSide, gd.RaysV() - tj * kTileSide);
            if (d == k) {
                // along the axis: the farthest ray holding material, over the tile's depths
                double far2 = 0;
                for (int rj = 0; rj < nj; ++rj) {
                    const double y = gd.Origin()[v] + (tj * kTileSide + rj + 0.5) * pu;
                    for (int ri = 0; ri < ni; ++ri) {
                        const int rn = ri + kTileSide * rj;
                        if (starts[rn + 1] == starts[rn]) {
                            continue;
                        }
                        const double x = gd.Origin()[u] + (ti * kTileSide + ri + 0.5) * pu;
                        far2 = std::max(far2, x * x + y * y);
                    }
                }
                const double far = std::sqrt(far2);
                const int c0 = cellOf(gd.Origin()[d] + tile.MinLo() - margin);
                const int c1 = cellOf(gd.Origin()[d] + tile.MaxHi() + margin);
                for (int c = c0; c <= c1; ++c) {
                    bound[static_cast<std::size_t>(c)] = std::max(bound[static_cast<std::size_t>(c)], far);
                }
                continue;
            }
            // across the axis: one of u, v runs along it, the other is the lateral axis; per
            // position along the axis the farthest square over the tile's rays there, then one
            // root
            const bool axialU = u == k;
            double far2[kTileSide] = {};
            bool any[kTileSide] = {};
            for (int rj = 0; rj < nj; ++rj) {
                const double y = gd.Origin()[v] + (tj * kTileSide + rj + 0.5) * pu;
                for (int ri = 0; ri < ni; ++ri) {
                    const int rn = ri + kTileSide * rj;
                    const uint32_t s0 = starts[rn], s1 = starts[rn + 1];
                    if (s1 == s0) {
                        continue;
                    }
                    const double x = gd.Origin()[u] + (ti * kTileSide + ri + 0.5) * pu;
                    const double c = axialU ? y : x;
                    const double lo = gd.Origin()[d] + tile.Lo(s0), hi = gd.Origin()[d] + tile.Hi(s1 - 1);
                    const int line = axialU ? ri : rj;
                    far2[line] = std::max(far2[line], c * c + std::max(lo * lo, hi * hi));
                    any[line] = true;
                }
            }
            const int lines = axialU ? ni : nj;
            for (int line = 0; line < lines; ++line) {
                if (!any[line]) {
                    continue;
                }
                const double a = gd.Origin()[k] + ((axialU ? ti : tj) * kTileSide + line + 0.5) * pu;
                const double far = std::sqrt(far2[line]);
                for (int cell = cellOf(a - margin), last = cellOf(a + margin); cell <= last; ++cell) {
                    bound[static_cast<std::size_t>(cell)] = std::max(bound[static_cast<std::size_t>(cell)], far);
                }
            }
        }
    });
    std::vector<double>& bound = m_bound[k];
    bound.assign(static_cast<std::size_t>(n), 0.0);
    for (const std::vector<double>& own : ownBounds) {
        for (std::size_t c = 0; c < bound.size(); ++c) {
            bound[c] = std::max(bound[c], own[c]);
        }
    }
    for (double& b : bound) {
        b += margin;
    }
}

bool hbkTurningBounds::SpannedCells(const hbkTurningSweep& sweep, const hbkDexelGrid& g, double margin, int& i0,
                                    int& i1) {
    const int k = sweep.RotaryAxis();
    const double p = g.Pitch();
    const int n = std::max(1, static_cast<int>(std::lround(g.Length() / p)));
    const double o = g.Origin()[k];
    const hbkBox3 box = sweep.Box();
    const double first = std::floor((box.lo[k] - margin - o) / p);
    const double last = std::floor((box.hi[k] + margin - o) / p);
    if (!(last >= 0 && first <= n - 1)) {
        return false;
    }
    i0 = static_cast<int>(std::max(first, 0.0));
    i1 = static_cast<int>(std::min(last, static_cast<double>(n - 1)));
    return true;
}

void hbkTurningBounds::Prepare(const hbkTurningSweep& sweep, const hbkDexelGrid (&grids)[3], double minLength,
                               Cells& cells) {
    const hbkDexelGrid& g = grids[sweep.RotaryAxis()];
    const double p = g.Pitch();
    const double o = g.Origin()[sweep.RotaryAxis()];
    const double margin = 4.0 * minLength;
    cells.i0 = 0;
    cells.i1 = -1;
    cells.slabs.clear();
    if (!SpannedCells(sweep, g, margin, cells.i0, cells.i1)) {
        return;
    }
    cells.slabs.reserve(static_cast<std::size_t>(cells.i1 - cells.i0 + 1));
    for (int i = cells.i0; i <= cells.i1; ++i) {
        const double a0 = o + i * p - margin, a1 = o + (i + 1) * p + margin;
        cells.slabs.push_back(sweep.SlabOf(a0, a1));
    }
}

void hbkTurningBounds::Plan(const hbkTurningSweep& sweep, const hbkDexelGrid (&grids)[3], double minLength,
                            const Cells& cells, Reach& reach) {
    ReachFrom(sweep, grids, minLength, cells, true, reach);
}

void hbkTurningBounds::PlanKept(const hbkTurningSweep& sweep, const hbkDexelGrid (&grids)[3], double minLength,
                                const Cells& cells, Reach& reach) {
    ReachFrom(sweep, grids, minLength, cells, false, reach);
}

void hbkTurningBounds::ReachOf(const hbkTurningSweep& sweep, const hbkDexelGrid (&grids)[3], double minLength,
                               Reach& reach) {
    const int k = sweep.RotaryAxis();
    const double margin = 4.0 * minLength;
    if (m_bound[k].empty()) {
        Start(k, grids, margin);
    }
    reach = Reach{};
    int i0 = 0, i1 = -1;
    if (!SpannedCells(sweep, grids[k], margin, i0, i1)) {
        return;
    }
    // the region's nearest point to the axis against the largest bound of its cells first
    double most = 0;
    for (int i = i0; i <= i1; ++i) {
        most = std::max(most, m_bound[k][static_cast<std::size_t>(i)]);
    }
    const hbkBox3 box = sweep.Box();
    const hbkTurningSweep::Slab whole = sweep.SlabOf(box.lo[k] - margin, box.hi[k] + margin);
    if (whole.rLo > whole.rHi || whole.rLo - margin > most) {
        return;
    }
    Cells cells;
    Prepare(sweep, grids, minLength, cells);
    ReachFrom(sweep, grids, minLength, cells, false, reach);
}

void hbkTurningBounds::ReachFrom(const hbkTurningSweep& sweep, const hbkDexelGrid (&grids)[3], double minLength,
                                 const Cells& cells, bool lower, Reach& reach) {
    const int k = sweep.RotaryAxis();
    const hbkDexelGrid& g = grids[k];
    const double p = g.Pitch();
    const double o = g.Origin()[k];
    const double margin = 4.0 * minLength;
    std::vector<double>& bound = m_bound[k];
    if (bound.empty()) {
        Start(k, grids, margin);
    }
    reach = Reach{};
    reach.axis = k;
    reach.margin = margin;
    if (cells.i1 < cells.i0) {
        return;
    }
    const int i0 = cells.i0, i1 = cells.i1;
    reach.rLo = std::numeric_limits<double>::infinity();
    reach.rHi = -reach.rLo;
    reach.across.assign(static_cast<std::size_t>(i1 - i0 + 1), -1.0);
    reach.inner.assign(static_cast<std::size_t>(i1 - i0 + 1), 0.0);
    for (int i = i0; i <= i1; ++i) {
        const std::size_t c = static_cast<std::size_t>(i - i0);
        const hbkTurningSweep::Slab slab = cells.slabs[c];
        double& b = bound[static_cast<std::size_t>(i)];
        if (slab.rLo > slab.rHi || slab.rLo - margin > b) {
            continue;
        }
        const double across = std::min(b, slab.rHi + margin);
        reach.across[c] = across;
        reach.inner[c] = std::max(0.0, slab.rLo - margin);
        reach.rLo = std::min(reach.rLo, std::max(0.0, slab.rLo - margin));
        reach.rHi = std::max(reach.rHi, across);
        reach.boundMax = std::max(reach.boundMax, b);
        if (reach.empty) {
            reach.cell0 = i;
            reach.empty = false;
        }
        reach.cell1 = i;
        if (lower) {
            const double a0 = o + i * p - margin, a1 = o + (i + 1) * p + margin;
            b = sweep.Cleared(a0, a1, b, margin);
        }
    }
    if (!reach.empty) {
        reach.across.erase(reach.across.begin() + (reach.cell1 - i0 + 1), reach.across.end());
        reach.across.erase(reach.across.begin(), reach.across.begin() + (reach.cell0 - i0));
        reach.inner.erase(reach.inner.begin() + (reach.cell1 - i0 + 1), reach.inner.end());
        reach.inner.erase(reach.inner.begin(), reach.inner.begin() + (reach.cell0 - i0));
    }
}

} // namespace calvex
