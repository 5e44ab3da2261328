#pragma once
// The rays of one grid that a box can reach: ray indices along the grid's two cross axes
// (inclusive; empty when i1 < i0 or j1 < j0) and depths along its axis. Removal and the
// collision checks visit only these rays.
#include <algorithm>
#include <cmath>

#include "engine/hbkDexelGrid.h"
#include "engine/hbkSweptBox.h"

namespace calvex {

struct hbkRayRange {
    int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
    double depthLo = 0, depthHi = 0;

    bool Contains(int i, int j) const { return i >= i0 && i <= i1 && j >= j0 && j <= j1; }
    bool Empty() const { return i1 < i0 || j1 < j0; }
};

// The ray indices along one cross axis of a grid whose coordinate lies in [lo, hi], grown by
// 1e-9 so that a ray on a bound counts: [first, last], empty when last < first.
inline void RayIndexRange(double lo, double hi, double origin, double p, int count, int& first, int& last) {
    const double margin = 1e-9;
    const double f = std::ceil((lo - margin - origin) / p - 0.5);
    const double l = std::floor((hi + margin - origin) / p - 0.5);
    first = static_cast<int>(std::clamp(f, 0.0, static_cast<double>(count)));
    last = static_cast<int>(std::clamp(l, -1.0, static_cast<double>(count - 1)));
}

// The rays within the box (grown by 1e-9 so that a ray on its face counts); empty when the
// box's depths miss the grid.
inline hbkRayRange RayRangeOf(const hbkBox3& b, const hbkDexelGrid& g) {
    const double margin = 1e-9;
    const int u = g.AxisU();
    const int v = g.AxisV();
    const int k = g.Axis();
    hbkRayRange r;
    RayIndexRange(b.lo[u], b.hi[u], g.Origin()[u], g.Pitch(), g.RaysU(), r.i0, r.i1);
    RayIndexRange(b.lo[v], b.hi[v], g.Origin()[v], g.Pitch(), g.RaysV(), r.j0, r.j1);
    r.depthLo = b.lo[k] - margin - g.Origin()[k];
    r.depthHi = b.hi[k] + margin - g.Origin()[k];
    if (r.depthHi < 0.0 || r.depthLo > g.Length()) {
        r.i1 = r.i0 - 1;
    }
    return r;
}

// The smallest range holding both.
inline hbkRayRange Union(const hbkRayRange& a, const hbkRayRange& b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    hbkRayRange r;
    r.i0 = std::min(a.i0, b.i0);
    r.i1 = std::max(a.i1, b.i1);
    r.j0 = std::min(a.j0, b.j0);
    r.j1 = std::max(a.j1, b.j1);
    r.depthLo = std::min(a.depthLo, b.depthLo);
    r.depthHi = std::max(a.depthHi, b.depthHi);
    return r;
}

} // namespace calvex
