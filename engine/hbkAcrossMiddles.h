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

    // The visit of ray rn, at distance c from the axis, by move m through row: true when it is
    // deferred or cuts nothing; false when it must be cut in turn (after the ray's deferred cut).
    bool Pass(int rn, double c, uint32_t m, const Row& row) {
        const double l = m_made[rn];
        if (l < 0) {
            return false;
        }
        if (l <= row.nothingAt) {
            return true;
        }
        if (!(l >= row.lLo && l <= row.lHi && c * c <= row.c2Max && std::abs(c) < row.interval->lo)) {
            return false;
        }
        m_made[rn] = row.interval->lo;
        if (!m_listed[rn]) {
            m_listed[rn] = true;
            m_list[m_deferredCount++] = rn;
        }
        m_deferred[rn] = {row.interval, m};
        return true;
    }

    // The cut deferred on ray rn, taken (interval nullptr when none).
    struct Deferred {
        const hbkTurningSweep::Interval* interval;
        uint32_t move;
    };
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
    }

private:
    void Clear() {
        for (int k = 0; k < m_deferredCount; ++k) {
            m_listed[m_list[k]] = false;
            m_deferred[m_list[k]].interval = nullptr;
        }
        m_deferredCount = 0;
    }

    bool m_active = false;
    int m_lateral = 0;
    int m_deferredCount = 0;
    double m_made[kTileRays];       // the inner radius of the middle cut that left the ray's segment, or -1
    Deferred m_deferred[kTileRays]{}; // the last deferred cut per ray
    bool m_listed[kTileRays]{};       // in m_list
    int m_list[kTileRays];           // the rays that took a deferred cut since the last TakeAll
};

} // namespace calvex
