#pragma once
// The rays a removal of swept solids (hbkSweepRemoval.cpp) asks in each grid: a sweep's range of
// ray indices and depths from its box (RangeOf) or, for a turning move, from its reach about the
// rotary axis (TurningRange); and the runs of rays parallel to the axis within the annulus of a
// turning move's reach, row by row (AnnulusRuns, AnnulusRow, RowRuns).
//
// Internal to hbkSweepRemoval.cpp, its only includer: the definitions keep the internal
// linkage they had there, so that the compiler inlines and lays out the tile loop as before.
#include <algorithm>
#include <cmath>

#include "engine/hbkDexelGrid.h"
#include "engine/hbkDexelTile.h"
#include "engine/hbkRayRange.h"
#include "engine/hbkSweptBox.h"
#include "engine/hbkTurningBounds.h"

namespace calvex {

namespace {

using SweepRange = hbkRayRange;

// The rays of the box's range with its depths kept within the grid; empty for an inverted box.
SweepRange RangeOf(const hbkBox3& b, const hbkDexelGrid& g) {
    if (!(b.lo[0] <= b.hi[0] && b.lo[1] <= b.hi[1] && b.lo[2] <= b.hi[2])) {
        return {};
    }
    SweepRange r = RayRangeOf(b, g);
    r.depthLo = std::max(0.0, r.depthLo);
    r.depthHi = std::min(g.Length(), r.depthHi);
    return r;
}

// The range of a turning sweep in grid g from its reach.
SweepRange TurningRange(const hbkTurningBounds::Reach& reach, const hbkDexelGrid& g) {
    SweepRange r;
    if (reach.empty || !(reach.rHi >= reach.rLo)) {
        return r;
    }
    const int k = reach.axis;
    const double p = g.Pitch();
    const int u = g.AxisU(), v = g.AxisV();
    const hbkVec3& o = g.Origin();
    if (g.Axis() == k) {
        RayIndexRange(-reach.rHi, reach.rHi, o[u], p, g.RaysU(), r.i0, r.i1);
        RayIndexRange(-reach.rHi, reach.rHi, o[v], p, g.RaysV(), r.j0, r.j1);
        r.depthLo = std::max(0.0, reach.cell0 * p - reach.margin);
        r.depthHi = std::min(g.Length(), (reach.cell1 + 1) * p + reach.margin);
    } else {
        // the axial index is the cell number
        int a0 = reach.cell0, a1 = reach.cell1, c0 = 0, c1 = -1;
        const int lateral = u == k ? v : u;
        RayIndexRange(-reach.rHi, reach.rHi, o[lateral], p, lateral == u ? g.RaysU() : g.RaysV(), c0, c1);
        if (u == k) {
            a1 = std::min(a1, g.RaysU() - 1);
            r.i0 = a0, r.i1 = a1, r.j0 = c0, r.j1 = c1;
        } else {
            a1 = std::min(a1, g.RaysV() - 1);
            r.i0 = c0, r.i1 = c1, r.j0 = a0, r.j1 = a1;
        }
        const double reachOut = reach.boundMax + reach.margin;
        r.depthLo = std::max(0.0, -reachOut - o[g.Axis()]);
        r.depthHi = std::min(g.Length(), reachOut - o[g.Axis()]);
    }
    if (r.depthHi < r.depthLo) {
        r.i1 = r.i0 - 1;
    }
    return r;
}

// For rays parallel to the rotary axis at |v| between vNear and vFar (v the other transverse
// axis): the runs of indices i along u, within [i0, i1], of the rays that may lie at a
// distance from the axis in [rLo, rHi] (pairs first, last; returns the number of runs).
int AnnulusRuns(double vNear, double vFar, double rLo, double rHi, double originU, double p, int i0, int i1,
                int (&runs)[4]) {
    const double v2 = vNear * vNear;
    if (v2 > rHi * rHi) {
        return 0;
    }
    const double outer = std::sqrt(rHi * rHi - v2);
    int o0 = 0, o1 = -1;
    RayIndexRange(-outer, outer, originU, p, i1 + 1, o0, o1);
    o0 = std::max(o0, i0);
    if (o1 < o0) {
        return 0;
    }
    if (rLo * rLo <= vFar * vFar) {
        runs[0] = o0, runs[1] = o1;
        return 1;
    }
    // rays strictly inside the inner circle are left out
    const double inner = std::sqrt(rLo * rLo - vFar * vFar);
    int n0 = 0, n1 = -1;
    const double margin = 1e-9;
    const double f = std::ceil((-inner + margin - originU) / p - 0.5);
    const double l = std::floor((inner - margin - originU) / p - 0.5);
    n0 = static_cast<int>(std::clamp(f, -1.0, static_cast<double>(i1 + 1)));
    n1 = static_cast<int>(std::clamp(l, -2.0, static_cast<double>(i1 + 1)));
    if (n1 < n0) {
        runs[0] = o0, runs[1] = o1;
        return 1;
    }
    int count = 0;
    if (n0 - 1 >= o0) {
        runs[count++] = o0;
        runs[count++] = std::min(o1, n0 - 1);
    }
    if (o1 >= n1 + 1) {
        runs[count++] = std::max(o0, n1 + 1);
        runs[count++] = o1;
    }
    return count / 2;
}

// The rays of one row parallel to the rotary axis that a turning move may cut: indices
// [o0, o1] along u without the hole [n0, n1] (none when n1 < n0), for the move's whole range;
// a tile takes its part (RowRuns). The same rays AnnulusRuns gives for the row and the tile.
struct AnnulusRow {
    int o0, o1, n0, n1;
};

// The row at |v| = v of rays within [i0, i1] (AnnulusRuns with vNear = vFar = v, the same
// arithmetic).
AnnulusRow RowOfAnnulus(double v, double rLo, double rHi, double originU, double p, int i0, int i1) {
    AnnulusRow row{0, -1, 0, -1};
    const double v2 = v * v;
    if (v2 > rHi * rHi) {
        return row;
    }
    const double outer = std::sqrt(rHi * rHi - v2);
    RayIndexRange(-outer, outer, originU, p, i1 + 1, row.o0, row.o1);
    row.o0 = std::max(row.o0, i0);
    if (row.o1 < row.o0 || rLo * rLo <= v2) {
        return row;
    }
    const double inner = std::sqrt(rLo * rLo - v2);
    const double margin = 1e-9;
    const double f = std::ceil((-inner + margin - originU) / p - 0.5);
    const double l = std::floor((inner - margin - originU) / p - 0.5);
    row.n0 = static_cast<int>(std::clamp(f, -1.0, static_cast<double>(i1 + 1)));
    row.n1 = static_cast<int>(std::clamp(l, -2.0, static_cast<double>(i1 + 1)));
    return row;
}

// The runs of the row's rays within [i0, i1] (pairs first, last; returns the number of runs).
int RowRuns(const AnnulusRow& row, int i0, int i1, int (&runs)[4]) {
    const int o0 = std::max(row.o0, i0), o1 = std::min(row.o1, i1);
    if (o1 < o0) {
        return 0;
    }
    if (row.n1 < row.n0) {
        runs[0] = o0, runs[1] = o1;
        return 1;
    }
    int count = 0;
    if (row.n0 - 1 >= o0) {
        runs[count++] = o0;
        runs[count++] = std::min(o1, row.n0 - 1);
    }
    if (o1 >= row.n1 + 1) {
        runs[count++] = std::max(o0, row.n1 + 1);
        runs[count++] = o1;
    }
    return count / 2;
}

} // namespace

} // namespace calvex
