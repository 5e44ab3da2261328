#include "engine/hbkTurningBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/hbkTurningSweep.h"

namespace calvex {

void hbkTurningBounds::Reset() {
    for (std::vector<double>& b : m_bound) {
        b.clear();
    }
}

void hbkTurningBounds::Start(int k, const hbkDexelGrid (&grids)[3], double margin) {
    // per cell, the farthest from the axis that a tile's material may lie, over the tiles of
    // all three grids whose material reaches into the cell (the tiles' ray positions and depth
    // ranges)
    const hbkDexelGrid& g = grids[k];
    const double p = g.Pitch();
    const int n = std::max(1, static_cast<int>(std::lround(g.Length() / p)));
    const double o = g.Origin()[k];
    std::vector<double>& bound = m_bound[k];
    bound.assign(static_cast<std::size_t>(n), 0.0);
    for (const hbkDexelGrid& gd : grids) {
        const int u = gd.AxisU(), v = gd.AxisV(), d = gd.Axis();
        for (int t = 0; t < gd.TileCount(); ++t) {
            const hbkDexelTile& tile = gd.Tile(t);
            if (tile.IsEmpty()) {
                continue;
            }
            const int ti = t % gd.TilesU(), tj = t / gd.TilesU();
            double lo[3], hi[3];
            lo[u] = gd.Origin()[u] + (ti * kTileSide + 0.5) * p;
            hi[u] = gd.Origin()[u] + (std::min(ti * kTileSide + kTileSide, gd.RaysU()) - 0.5) * p;
            lo[v] = gd.Origin()[v] + (tj * kTileSide + 0.5) * p;
            hi[v] = gd.Origin()[v] + (std::min(tj * kTileSide + kTileSide, gd.RaysV()) - 0.5) * p;
            lo[d] = gd.Origin()[d] + tile.MinLo();
            hi[d] = gd.Origin()[d] + tile.MaxHi();
            double far2 = 0;
            for (int e : {(k + 1) % 3, (k + 2) % 3}) {
                far2 += std::max(lo[e] * lo[e], hi[e] * hi[e]);
            }
            const double far = std::sqrt(far2);
            const int c0 = static_cast<int>(std::clamp(std::floor((lo[k] - margin - o) / p), 0.0, n - 1.0));
            const int c1 = static_cast<int>(std::clamp(std::floor((hi[k] + margin - o) / p), 0.0, n - 1.0));
            for (int c = c0; c <= c1; ++c) {
                bound[static_cast<std::size_t>(c)] = std::max(bound[static_cast<std::size_t>(c)], far);
            }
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
    for (int i = i0; i <= i1; ++i) {
        const std::size_t c = static_cast<std::size_t>(i - i0);
        const hbkTurningSweep::Slab slab = cells.slabs[c];
        double& b = bound[static_cast<std::size_t>(i)];
        if (slab.rLo > slab.rHi || slab.rLo - margin > b) {
            continue;
        }
        const double across = std::min(b, slab.rHi + margin);
        reach.across[c] = across;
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
    }
}

} // namespace calvex
