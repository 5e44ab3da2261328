/*
 * Finds where a line first enters a stock's material, and which segment end lies nearest a point.
 * The line query walks each of the three grids on its own, column by column, then chooses among at
 * most three entries, preferring segment ends, which carry a stored surface normal, over column
 * sides, which do not. The point query searches widening rings of rays in all three grids and
 * keeps the closest end. Both report an end in the same form.
 */
#include "engine/hbkStockRayHit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/hbkColumnReader.h"
#include "engine/hbkNormalCode.h"

namespace calvex {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Depth and normal must come from the same end of the segment. A ray starting at z = -10 with a
// depth of 4 gives a point at z = -6.
hbkStockCrossing CrossingAt(const hbkDexelGrid& grid, int i, int j, int tile, uint32_t segment, bool high) {
    const hbkDexelTile& t = grid.Tile(tile);
    hbkStockCrossing c;
    c.grid = grid.Axis();
    c.i = i;
    c.j = j;
    c.tile = tile;
    c.segment = segment;
    c.high = high;
    c.depth = high ? t.Hi(segment) : t.Lo(segment);
    c.point = grid.RayOrigin(i, j);
    c.point[grid.Axis()] += c.depth;
    c.normal = DecodeNormal(high ? t.NormalHi(segment) : t.NormalLo(segment));
    return c;
}

hbkVec3 AxisVector(int axis, double sign) {
    hbkVec3 v;
    v[axis] = sign;
    return v;
}

// The first entry of the line into one grid's material.
struct GridEntry {
    bool found = false;
    bool atEnd = false;       // through a segment's end (crossing set), else a column's side
    double t = kInfinity;
    hbkVec3 sideNormal;       // the face passed by a side entry
    hbkStockCrossing crossing;
};

// [t0, t1] of the line inside the box [lo, hi] and the axis whose face it enters through;
// false when it misses.
bool ClipToBox(const hbkVec3& o, const hbkVec3& d, const hbkVec3& lo, const hbkVec3& hi, double& t0, double& t1,
               int& entryAxis) {
    // t0 and t1 come in as the range allowed so far and are only narrowed. The axis stays -1 when
    // the line already starts inside the box, as no face then raises t0.
    entryAxis = -1;
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0.0) {
            if (o[a] < lo[a] || o[a] > hi[a])
                return false;
            continue;
        }
        double ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
        if (ta > tb)
            std::swap(ta, tb);
        if (ta > t0) {
            t0 = ta;
            entryAxis = a;
        }
        t1 = std::min(t1, tb);
    }
    return t0 <= t1;
}

// Steps through the columns in order of rising t, so the first column that yields an entry holds
// this grid's earliest one. Within a column the segments are compared by t.
GridEntry WalkGrid(const hbkDexelGrid& grid, const hbkVec3& o, const hbkVec3& d, double tMax) {
    GridEntry entry;
    const int k = grid.Axis(), u = grid.AxisU(), v = grid.AxisV();
    const double p = grid.Pitch();
    const hbkVec3& origin = grid.Origin();
    hbkVec3 boxHi = origin;
    boxHi[u] += grid.RaysU() * p;
    boxHi[v] += grid.RaysV() * p;
    boxHi[k] += grid.Length();
    double t0 = 0, t1 = tMax;
    int entryAxis = -1;
    if (grid.RaysU() <= 0 || grid.RaysV() <= 0 || !ClipToBox(o, d, origin, boxHi, t0, t1, entryAxis))
        return entry;

    // the column the line starts in, and where it leaves it across u and across v
    const hbkVec3 start = o + t0 * d;
    // A start on the far face gives index RaysU, and rounding can give -1; the clamp brings both
    // back to a border column.
    int i = std::clamp(static_cast<int>(std::floor((start[u] - origin[u]) / p)), 0, grid.RaysU() - 1);
    int j = std::clamp(static_cast<int>(std::floor((start[v] - origin[v]) / p)), 0, grid.RaysV() - 1);
    const auto nextCrossing = [&](int axis, int index) {
        if (d[axis] > 0)
            return (origin[axis] + (index + 1) * p - o[axis]) / d[axis];
        if (d[axis] < 0)
            return (origin[axis] + index * p - o[axis]) / d[axis];
        return kInfinity;
    };
    double nextU = nextCrossing(u, i), nextV = nextCrossing(v, j);
    const int stepU = d[u] > 0 ? 1 : -1, stepV = d[v] > 0 ? 1 : -1;
    // A line that starts inside the box passes no face, so a side entry in its first column gets
    // the normal facing back along the line.
    hbkVec3 faceNormal = entryAxis >= 0 ? AxisVector(entryAxis, d[entryAxis] > 0 ? -1.0 : 1.0) : Normalized(-1.0 * d);

    hbkColumnReader reader(grid);
    double ta = t0;
    while (true) {
        const double tb = std::min({nextU, nextV, t1});
        int tile = 0;
        uint32_t first = 0, last = 0;
        if (reader.Segments(i, j, tile, first, last)) {
            const hbkDexelTile& dexels = grid.Tile(tile);
            const double sa = o[k] + ta * d[k] - origin[k], sb = o[k] + tb * d[k] - origin[k];
            for (uint32_t s = first; s < last; ++s) {
                const double lo = dexels.Lo(s), hi = dexels.Hi(s);
                // The line is already inside the segment as it enters the column, so it came
                // through the side. The bounds are strict: a line exactly at an end goes on to the
                // end test. No end can beat this entry, since an end's t is clamped to ta or
                // later.
                if (lo < sa && sa < hi && ta < entry.t) {
                    entry = GridEntry{true, false, ta, faceNormal, {}};
                    continue;
                }
                // Going down the axis, the line enters through the upper end: with d[k] = -1, sa =
                // 7 and sb = 4, a segment from 2 to 5 is entered at depth 5, where t = ta + 2.
                const bool high = d[k] < 0;
                const double end = high ? hi : lo;
                if (d[k] == 0.0 || end < std::min(sa, sb) || end > std::max(sa, sb))
                    continue;
                // Rounding could otherwise put the crossing slightly outside the column's stretch
                // of the line.
                const double t = std::clamp((end + origin[k] - o[k]) / d[k], ta, tb);
                if (t < entry.t) {
                    entry.found = true;
                    entry.atEnd = true;
                    entry.t = t;
                    entry.crossing = CrossingAt(grid, i, j, tile, s, high);
                }
            }
            if (entry.found)
                return entry;
        }
        if (tb >= t1)
            return entry;
        ta = tb;
        // A line through a corner goes across u first and then across v, with a stretch of zero
        // length in the column between.
        if (nextU <= nextV) {
            i += stepU;
            nextU += p / std::abs(d[u]);
            faceNormal = AxisVector(u, -stepU);
            if (i < 0 || i >= grid.RaysU())
                return entry;
        } else {
            j += stepV;
            nextV += p / std::abs(d[v]);
            faceNormal = AxisVector(v, -stepV);
            if (j < 0 || j >= grid.RaysV())
                return entry;
        }
    }
}

} // namespace

bool FirstStockHit(const hbkTriDexelStock& stock, const hbkVec3& origin, const hbkVec3& direction, double tMax,
                   hbkStockRayHit& hit) {
    const double length = Length(direction);
    // The negated comparisons also turn away NaN, for which length > 0 and tMax >= 0 are both
    // false.
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(Length(origin)) || !(tMax >= 0))
        return false;
    GridEntry entries[3];
    for (int k = 0; k < 3; ++k)
        entries[k] = WalkGrid(stock.Grid(k), origin, direction, tMax);

    // one pitch along the line, in its parameter
    const double pitchT = stock.Pitch() / length;
    double earliestEnd = kInfinity, earliestSide = kInfinity;
    for (const GridEntry& e : entries) {
        if (!e.found)
            continue;
        double& earliest = e.atEnd ? earliestEnd : earliestSide;
        earliest = std::min(earliest, e.t);
    }
    // a side entry stands only where no grid entered through a crossing near it: far behind
    // it, every crossing is another surface the line meets after this one
    if (earliestEnd == kInfinity || earliestSide < earliestEnd - 8 * pitchT) {
        if (earliestSide == kInfinity)
            return false;
        for (const GridEntry& e : entries)
            if (e.found && !e.atEnd && e.t == earliestSide) {
                hit = hbkStockRayHit{};
                hit.t = e.t;
                hit.position = origin + e.t * direction;
                hit.normal = e.sideNormal;
                return true;
            }
    }
    // of the crossings entered within a pitch of the first, the one its grid sees most squarely
    const GridEntry* best = nullptr;
    // earliestEnd is finite here, so at least the entry that set it qualifies and best is not null
    // after the loop.
    for (const GridEntry& e : entries) {
        if (!e.found || !e.atEnd || e.t > earliestEnd + pitchT)
            continue;
        if (!best || std::abs(e.crossing.normal[e.crossing.grid]) > std::abs(best->crossing.normal[best->crossing.grid]))
            best = &e;
    }
    hit = hbkStockRayHit{};
    hit.t = best->t;
    const hbkStockCrossing& c = best->crossing;
    const double facing = Dot(c.normal, direction);
    if (facing < 0) {
        // The crossing lies on its own ray, beside the line, so t moves to where the line meets
        // the tangent plane: with normal +z, the crossing at z = 5, origin z = 10 and direction z
        // = -2, t = -5 / -2 = 2.5. A plane met too far off or outside the range leaves the entry's
        // t.
        const double t = Dot(c.normal, c.point - origin) / facing;
        if (std::abs(t - best->t) <= pitchT && t >= 0 && t <= tMax)
            hit.t = t;
    }
    hit.position = origin + hit.t * direction;
    hit.normal = c.normal;
    hit.onCrossing = true;
    hit.crossing = c;
    return true;
}

bool NearestCrossing(const hbkTriDexelStock& stock, const hbkVec3& point, double limit, hbkStockCrossing& crossing) {
    if (!std::isfinite(Length(point)) || !(limit >= 0))
        return false;
    const double p = stock.Pitch();
    double best = kInfinity;  // squared distance
    int largest = 0;
    for (int k = 0; k < 3; ++k)
        largest = std::max({largest, stock.Grid(k).RaysU(), stock.Grid(k).RaysV()});
    // The minimum is taken as a double, so that an infinite limit falls back to the largest grid
    // before the cast.
    const int rings = static_cast<int>(std::min<double>(largest, std::ceil(limit / p) + 1));
    hbkColumnReader readers[3] = {hbkColumnReader(stock.Grid(0)), hbkColumnReader(stock.Grid(1)),
                                  hbkColumnReader(stock.Grid(2))};
    int centre[3][2];
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        centre[k][0] = static_cast<int>(std::floor((point[g.AxisU()] - g.Origin()[g.AxisU()]) / p));
        centre[k][1] = static_cast<int>(std::floor((point[g.AxisV()] - g.Origin()[g.AxisV()]) / p));
    }
    // The three grids advance together, so one distance bound covers the rings still to come in
    // all of them and can end the whole search.
    for (int r = 0; r <= rings; ++r) {
        // every ray of ring r lies at least (r - 1/2) pitches from the point across its axis
        const double nearest = std::max(0.0, (r - 0.5) * p);
        if (nearest * nearest > best || nearest > limit)
            break;
        for (int k = 0; k < 3; ++k) {
            const hbkDexelGrid& g = stock.Grid(k);
            const int u = g.AxisU(), v = g.AxisV(), axis = g.Axis();
            const double depth = point[axis] - g.Origin()[axis];
            for (int di = -r; di <= r; ++di)
                for (int dj = -r; dj <= r; ++dj) {
                    if (std::max(std::abs(di), std::abs(dj)) != r)
                        continue;
                    const int i = centre[k][0] + di, j = centre[k][1] + dj;
                    if (i < 0 || j < 0 || i >= g.RaysU() || j >= g.RaysV())
                        continue;
                    int tile = 0;
                    uint32_t first = 0, last = 0;
                    if (!readers[k].Segments(i, j, tile, first, last))
                        continue;
                    const hbkVec3 ray = g.RayOrigin(i, j);
                    const double across = (ray[u] - point[u]) * (ray[u] - point[u]) +
                                          (ray[v] - point[v]) * (ray[v] - point[v]);
                    // The distance across is part of the total, so no end of this ray could be
                    // nearer.
                    if (across > best)
                        continue;
                    const hbkDexelTile& dexels = g.Tile(tile);
                    for (uint32_t s = first; s < last; ++s)
                        for (const bool high : {false, true}) {
                            const double along = (high ? dexels.Hi(s) : dexels.Lo(s)) - depth;
                            const double distance = across + along * along;
                            // On equal distances the end found first stays. When nothing lies
                            // within limit, crossing is left as it was.
                            if (distance < best && distance <= limit * limit) {
                                best = distance;
                                crossing = CrossingAt(g, i, j, tile, s, high);
                            }
                        }
                }
        }
    }
    return best < kInfinity;
}

} // namespace calvex
