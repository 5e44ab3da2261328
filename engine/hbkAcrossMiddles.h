#pragma once
// calvex::hbkAcrossMiddles: the rays of a tile across a turning axis whose one segment is what a
// cut of the middle left (hbkSweepRemoval.cpp), and the middle cuts deferred on them.
//
// A turning move cuts a ray across the axis, whose one segment reaches past both ends of the
// move's radius interval [L, H] at the ray's row, on both sides of the axis: the segment becomes
// [-q - I, -q + I] (as float), I = sqrt(L^2 - c^2), for the ray's distance c from the axis and
// the axis at depth -q. Consecutive moves of a pass or a profile cut the same rows again and
// again, each a little deeper, and what stays is the last one's cut alone: its ends, its
// pending normals. A visit is therefore deferred when it is proved, from the L of the cut that
// left the segment (made or deferred), to be such a cut in turn: the ray is within the move's
// inner radius, its middle stays at least the minimum length, the segment lies within the
// depths asked and within the move's outer radius, and the move cuts at least the minimum
// length off each end (L - L' of it at least, the least at the axis). The rounding of the
// float ends is covered by a slack of 1e-6 of the depths' magnitude. A visit whose inner radius
// lies beyond the segment's farthest point cuts nothing and is passed over. Only the last
// deferred cut is made, exactly as that move makes it, before the ray is visited otherwise and
// when the tile's moves are done. The tile's change record needs nothing from the deferred
// cuts: the first cut of the ray's chain was made and recorded, and every later one changes
// depths within its span.
//
// A row's rays (those of one axial index) that a move left alike (the same L, the same
// deferred cut or none) are held as the row's run, one record for them all: the next move's
// visit of the row settles the run at once when every ray of it would pass on its own (the
// conditions on L are the same for all, those on c hold at the run's ends, as |c| is greatest
// there), and gives the run's rays their own records otherwise.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/hbkDexelTile.h"
#include "engine/hbkTurningSweep.h"

namespace calvex {

class hbkAcrossMiddles {
public:
    // What a row of a move gives every visit, made once per row: the conditions on the L of the
    // cut that left a ray's segment, and on the ray's distance c from the axis.
    struct Row {
        const hbkTurningSweep::Interval* interval; // the row's one interval; nullptr when it has several
        double nothingAt; // L at most this: the region lies beyond the segment, nothing cut
        double lLo, lHi;  // L within these (and c^2 at most c2Max): the cut is deferred
        double c2Max;

        // The row's intervals (interval, nullptr when several), the depths asked, the axis at
        // depth -q, the minimum length.
        Row(const hbkTurningSweep::Interval* iv, double depthLo, double depthHi, double q, float minLength)
            : interval(iv) {
            if (!iv) {
                nothingAt = -1;
                lLo = 1;
                lHi = c2Max = 0;
                return;
            }
            const double eps = 1e-6 * (std::abs(q) + iv->hi + 1);
            nothingAt = (iv->lo - 2 * eps) / (1 + 1e-6);
            lLo = iv->lo + minLength + eps;
            lHi = std::min({iv->hi - eps, -q - eps - depthLo, depthHi + q - eps});
            const double half = 0.5 * (minLength + eps);
            c2Max = iv->lo * iv->lo - half * half;
        }
    };

    // A new tile: no ray is known, nothing deferred.
    void Begin() {
        Clear();
        m_active = false;
    }

    // The rays across axis `lateral`'s partner: a tile's state holds for one lateral axis only;
    // false when the state held for another (its deferred cuts must be made first, Forget after).
    bool Holds(int lateral) const { return !m_active || m_lateral == lateral; }
    void Use(int lateral) {
        if (!m_active) {
            for (double& l : m_made) {
                l = -1;
            }
            m_active = true;
            m_lateral = lateral;
        }
    }
    bool Active() const { return m_active; }
    int Lateral() const { return m_lateral; }

    // Ray rn's segment was just cut in its middle with inner radius l.
    void Made(int rn, double l) { m_made[rn] = l; }
    // Ray rn was changed otherwise.
    void Unknown(int rn) { m_made[rn] = -1; }
    // Every ray changed otherwise (after the deferred cuts are made).
    void Forget() {
        Clear();
        m_active = false;
    }

    // The visit of ray rn, at distance c from the axis, by move m through row: 2 when it is
    // deferred, 1 when it cuts nothing; 0 when it must be cut in turn (after the ray's deferred
    // cut).
    int Pass(int rn, double c, uint32_t m, const Row& row) {
        const double l = m_made[rn];
        if (l < 0) {
            return 0;
        }
        if (l <= row.nothingAt) {
            return 1;
        }
        if (!(l >= row.lLo && l <= row.lHi && c * c <= row.c2Max && std::abs(c) < row.interval->lo)) {
            return 0;
        }
        m_made[rn] = row.interval->lo;
        if (!m_listed[rn]) {
            m_listed[rn] = true;
            m_list[m_deferredCount++] = rn;
        }
        m_deferred[rn] = {row.interval, m};
        return 2;
    }

    // The cut deferred on ray rn, taken (interval nullptr when none).
    struct Deferred {
        const hbkTurningSweep::Interval* interval;
        uint32_t move;
    };

    // The rays of a row of the tile: rn = base + stride * k for its lateral index k (0 to
    // kTileSide - 1), the same mapping for every row of the lateral axis held.
    struct RowRays {
        int row;         // the row's axial index within the tile
        int base, stride;
    };

    // The visit of a row's rays first..last (lateral indices within the tile; c of ray rn is
    // origins[rn][lateral]) by move m through row: true when the row's run lies within them and
    // every ray of it passes (deferred, or cutting nothing) as one; its rays are then done,
    // RunFirst()..RunLast(). Otherwise the run's rays, when it meets first..last, are given
    // their own records (each then takes Pass), false.
    template <class Origins>
    bool PassRun(const RowRays& rays, int first, int last, const Origins& origins, int lateral, uint32_t m,
                 const Row& row) {
        Run& run = m_runs[rays.row];
        if (run.last < run.first || run.last < first || run.first > last) {
            return false;
        }
        if (run.first >= first && run.last <= last) {
            if (run.l <= row.nothingAt) {
                return true;
            }
            const double ca = origins[rays.base + rays.stride * run.first][lateral];
            const double cb = origins[rays.base + rays.stride * run.last][lateral];
            if (run.l >= row.lLo && run.l <= row.lHi && ca * ca <= row.c2Max && cb * cb <= row.c2Max &&
                std::abs(ca) < row.interval->lo && std::abs(cb) < row.interval->lo) {
                run.l = row.interval->lo;
                run.d = {row.interval, m};
                return true;
            }
        }
        Spill(run, rays);
        return false;
    }
    int RunFirst(int row) const { return m_runs[row].first; }
    int RunLast(int row) const { return m_runs[row].last; }

    // After a row's rays first..last were visited by move m through row: `deferred` of the rays
    // taken one by one were deferred and `made` cut in their middle directly, of `visited`. When
    // all of them were (and the run, if any, was deferred by m as one), the rays first..last
    // become the row's run.
    void Settle(const RowRays& rays, int first, int last, int visited, int deferred, int made, uint32_t m,
                const Row& row) {
        Run& run = m_runs[rays.row];
        const bool hasRun = run.last >= run.first;
        // a run passed over, or one left alone (it lies within first..last when deferred by m)
        if (!row.interval || (hasRun && !(run.d.interval == row.interval && run.d.move == m))) {
            return;
        }
        if (deferred == visited) {
            for (int k = first; k <= last; ++k) {
                m_deferred[rays.base + rays.stride * k].interval = nullptr;
            }
            run = {first, last, row.interval->lo, {row.interval, m}};
        } else if (!hasRun && made == visited) {
            run = {first, last, row.interval->lo, {nullptr, 0}};
        }
        m_runRays[rays.row] = rays;
    }
    Deferred Take(int rn) {
        const Deferred d = m_deferred[rn];
        m_deferred[rn].interval = nullptr;
        return d;
    }
    bool HasDeferred(int rn) const { return m_deferred[rn].interval != nullptr; }

    // Every deferred cut, taken: cut(rn, deferred) for each.
    template <class Cut>
    void TakeAll(Cut&& cut) {
        for (int k = 0; k < m_deferredCount; ++k) {
            const int rn = m_list[k];
            m_listed[rn] = false;
            if (m_deferred[rn].interval) {
                cut(rn, Take(rn));
            }
        }
        m_deferredCount = 0;
        for (int row = 0; row < kTileSide; ++row) {
            Run& run = m_runs[row];
            if (run.last >= run.first && run.d.interval) {
                const RowRays& rays = m_runRays[row];
                for (int k = run.first; k <= run.last; ++k) {
                    cut(rays.base + rays.stride * k, run.d);
                }
                run.d.interval = nullptr;
            }
        }
    }

private:
    // A run of a row's rays first..last alike: inner radius l, deferred cut d (interval
    // nullptr when none). Their own records are not kept meanwhile.
    struct Run {
        int first = 0, last = -1;
        double l = -1;
        Deferred d{nullptr, 0};
    };

    // The run's rays given their own records, the run dropped.
    void Spill(Run& run, const RowRays& rays) {
        for (int k = run.first; k <= run.last; ++k) {
            const int rn = rays.base + rays.stride * k;
            m_made[rn] = run.l;
            if (run.d.interval) {
                if (!m_listed[rn]) {
                    m_listed[rn] = true;
                    m_list[m_deferredCount++] = rn;
                }
                m_deferred[rn] = run.d;
            }
        }
        run.last = run.first - 1;
    }

    void Clear() {
        for (int k = 0; k < m_deferredCount; ++k) {
            m_listed[m_list[k]] = false;
            m_deferred[m_list[k]].interval = nullptr;
        }
        m_deferredCount = 0;
        for (Run& run : m_runs) {
            run.last = run.first - 1;
        }
    }

    bool m_active = false;
    int m_lateral = 0;
    int m_deferredCount = 0;
    double m_made[kTileRays];       // the inner radius of the middle cut that left the ray's segment, or -1
    Deferred m_deferred[kTileRays]{}; // the last deferred cut per ray
    bool m_listed[kTileRays]{};       // in m_list
    int m_list[kTileRays];           // the rays that took a deferred cut since the last TakeAll
    Run m_runs[kTileSide];           // per row of the lateral axis held
    RowRays m_runRays[kTileSide];    // the rays of the row of each run
};

} // namespace calvex
