#include "engine/hbkCollisionCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/hbkAxisFrame.h"
#include "engine/hbkRayRange.h"
#include "engine/hbkSweptBox.h"
#include "engine/hbkSweptSolidSpan.h"
#include "engine/hbkTurningSweep.h"

namespace calvex {

namespace {

// Bands thinner than this are left out (they hold no volume).
constexpr double kThinnest = 1e-12;

void AddBand(std::vector<hbkToolPiece>& out, double c, double ch, double R, double h0, double h1) {
    if (h1 - h0 > kThinnest)
        out.push_back(hbkToolPiece::TorusBand(c, ch, R, h0, h1));
}

// The rim circles of radius rho at heights h0 and h1 whose outward face normals have the
// height components nz0 and nz1 (unit normals in the (radius, height) plane): the band of
// tube radius t about each rim, between the bottom (or top) of the tube and the face normal.
void AddRims(std::vector<hbkToolPiece>& out, double t, double rho0, double h0, double nz0, double rho1, double h1,
             double nz1) {
    if (std::isfinite(h0))
        AddBand(out, rho0, h0, t, h0 - t, h0 + t * nz0);
    if (std::isfinite(h1))
        AddBand(out, rho1, h1, t, h1 + t * nz1, h1 + t);
}

void Inflate(const hbkToolPiece& p, double t, std::vector<hbkToolPiece>& out) {
    if (p.kind == hbkToolPiece::Kind::torus || p.IsBall()) {
        // scaled about the centre circle: every point of the grown face lies t further out
        // along the face normal than a point of the piece
        const double grow = (p.R + t) / p.R;
        const double h0 = std::isfinite(p.h0) ? p.ch + (p.h0 - p.ch) * grow : p.h0;
        const double h1 = std::isfinite(p.h1) ? p.ch + (p.h1 - p.ch) * grow : p.h1;
        if (p.kind == hbkToolPiece::Kind::torus)
            out.push_back(hbkToolPiece::TorusBand(p.c, p.ch, p.R + t, h0, h1));
        else if (!std::isfinite(p.h0) && !std::isfinite(p.h1))
            out.push_back(hbkToolPiece::Ball(p.ch, p.R + t));
        else
            out.push_back(hbkToolPiece::SphereZone(p.ch, p.R + t, h0, h1));
        AddRims(out, t, p.rLow, p.h0, (p.h0 - p.ch) / p.R, p.rHigh, p.h1, (p.h1 - p.ch) / p.R);
        return;
    }
    // frustum r(z) = r0 + k (z - h0): its face moves by t along the normal (1, -k) / |(1, -k)|
    const double k = p.h1 > p.h0 ? (p.rHigh - p.rLow) / (p.h1 - p.h0) : 0.0;
    const double norm = std::sqrt(1.0 + k * k);
    const double nr = 1.0 / norm, nz = -k / norm;
    if (p.h1 > p.h0)
        out.push_back(hbkToolPiece::Frustum(p.h0 + t * nz, p.h1 + t * nz, p.rLow + t * nr, p.rHigh + t * nr));
    AddRims(out, t, p.rLow, p.h0, nz, p.rHigh, p.h1, nz);
}

// The box of the pieces swept along move.
hbkBox3 SweptBox(const std::vector<hbkToolPiece>& pieces, const hbkLinearMove& move) {
    const hbkVec3 axis = Normalized(move.axis);
    hbkBox3 box;
    for (const hbkToolPiece& piece : pieces)
        box.Add(PieceBox(piece, move, axis));
    return box;
}

// The ray indices along one cross axis whose coordinate lies within [lo, hi] (1e-9 more).
void IndexSpan(double lo, double hi, double origin, double p, int count, int& first, int& last) {
    const double margin = 1e-9;
    first = static_cast<int>(std::clamp(std::ceil((lo - margin - origin) / p - 0.5), 0.0, static_cast<double>(count)));
    last = static_cast<int>(std::clamp(std::floor((hi + margin - origin) / p - 0.5), -1.0, static_cast<double>(count - 1)));
}

// A span of a ray in depth, without its normals (a check needs none).
struct Depths {
    double lo, hi;
};

// A ray's depths to look at: the window [lo, hi] less the open hole (holeLo, holeHi), where the
// solid has nothing (none when holeHi <= holeLo).
struct RayWindow {
    double lo, hi;
    double holeLo = 0, holeHi = 0;
};

// Whether spans on the rays of grid g within range meet the material: keepTile(i0, i1, j0, j1)
// passes over a tile's rays i0 .. i1, j0 .. j1 at once when false; depths(i, j, window) narrows
// a ray's depths to look at (window starts as the range's; false: the ray is passed over), and
// a ray whose material lies within the window's hole or outside it is passed over too;
// spansOf(i, j, lo, hi, out) appends the solid's spans there; meet(tile number, segment, i, j,
// first depth, last depth) is called for each segment a span overlaps by more than minOverlap
// until it returns true.
template <class KeepTile, class Narrow, class SpansOf, class Meet>
bool MeetsGridRays(const hbkDexelGrid& g, const hbkRayRange& range, double minOverlap, KeepTile&& keepTile,
                   Narrow&& depths, SpansOf&& spansOf, Meet&& meet) {
    if (range.Empty())
        return false;
    uint32_t starts[kTileRays + 1];
    std::vector<Depths> spans;
    for (int tj = range.j0 / kTileSide; tj <= range.j1 / kTileSide; ++tj) {
        for (int ti = range.i0 / kTileSide; ti <= range.i1 / kTileSide; ++ti) {
            const int tileNumber = ti + g.TilesU() * tj;
            const hbkDexelTile& tile = g.Tile(tileNumber);
            if (tile.IsEmpty() || tile.MaxHi() <= range.depthLo || tile.MinLo() >= range.depthHi)
                continue;
            const int i0 = std::max(range.i0, ti * kTileSide), i1 = std::min(range.i1, ti * kTileSide + kTileSide - 1);
            const int j0 = std::max(range.j0, tj * kTileSide), j1 = std::min(range.j1, tj * kTileSide + kTileSide - 1);
            if (!keepTile(i0, i1, j0, j1))
                continue;
            tile.RayStarts(starts);
            for (int j = j0; j <= j1; ++j) {
                for (int i = i0; i <= i1; ++i) {
                    RayWindow w{range.depthLo, range.depthHi};
                    if (!depths(i, j, w))
                        continue;
                    const int rn = (i - ti * kTileSide) + kTileSide * (j - tj * kTileSide);
                    const uint32_t s0 = starts[rn], s1 = starts[rn + 1];
                    bool reaches = false;
                    for (uint32_t s = s0; s < s1 && !reaches; ++s)
                        reaches = tile.Hi(s) > w.lo && tile.Lo(s) < w.hi &&
                                  !(tile.Lo(s) > w.holeLo && tile.Hi(s) < w.holeHi);
                    if (!reaches)
                        continue;
                    spans.clear();
                    spansOf(i, j, std::max(w.lo, 0.0), std::min(w.hi, g.Length()), spans);
                    for (const Depths& span : spans)
                        for (uint32_t s = s0; s < s1; ++s)
                            if (std::min<double>(span.hi, tile.Hi(s)) - std::max<double>(span.lo, tile.Lo(s)) >
                                    minOverlap &&
                                meet(tileNumber, s, i, j, std::max<double>(span.lo, tile.Lo(s)),
                                     std::min<double>(span.hi, tile.Hi(s))))
                                return true;
                }
            }
        }
    }
    return false;
}

const auto kEveryTile = [](int, int, int, int) { return true; };
const auto kEveryRay = [](int, int, RayWindow&) { return true; };

// Whether the pieces swept along move (their box given) meet the material of grid g:
// meet(tile number, segment, ray i, ray j, overlap's first depth, last depth) is called for
// each segment they overlap by more than minOverlap until it returns true.
template <class Meet>
bool MeetsGrid(const hbkDexelGrid& g, const std::vector<hbkToolPiece>& pieces, const hbkLinearMove& move,
               const hbkBox3& box, double minOverlap, Meet&& meet) {
    const hbkVec3 axis = Normalized(move.axis);
    const int k = g.Axis();
    const hbkAxisFrame frame = hbkAxisFrame::FromAxis(axis);
    hbkVec3 ek;
    ek[k] = 1.0;
    hbkSweepRay sweep;
    sweep.u = frame.ToLocal(ek);
    sweep.d = frame.ToLocal(move.end - move.start);
    const double depthRef = move.start[k] - g.Origin()[k];
    const auto spansOf = [&](int i, int j, double, double, std::vector<Depths>& out) {
        hbkVec3 p = g.RayOrigin(i, j);
        p[k] = move.start[k];
        sweep.o = frame.ToLocal(p - move.start);
        for (const hbkToolPiece& piece : pieces) {
            hbkSweepHit hit;
            if (SweptPieceHit(piece, sweep, hit))
                out.push_back({depthRef + hit.lo.s, depthRef + hit.hi.s});
        }
    };
    return MeetsGridRays(g, RayRangeOf(box, g), minOverlap, kEveryTile, kEveryRay, spansOf, meet);
}

// MeetsGridRays over the rays the sweep may cut: a turning sweep's reach against the stock's
// bounds about its axis (rays along the axis in the annulus of the reach over its cells, rows
// across it within each cell's radius, each row's radii clipped once), any other sweep's box.
template <class Meet>
bool SweepMeets(const hbkTriDexelStock& stock, const hbkRaySweep& sweep, int onlyGrid, Meet&& meet) {
    const double minOverlap = stock.MinLength();
    const hbkTurningSweep* turning = sweep.AsTurning();
    if (!turning) {
        const hbkBox3 box = sweep.Box();
        std::vector<hbkRaySpan> full;
        for (int k = 0; k < 3; ++k) {
            if (onlyGrid >= 0 && k != onlyGrid)
                continue;
            const hbkDexelGrid& g = stock.Grid(k);
            const auto spansOf = [&](int i, int j, double lo, double hi, std::vector<Depths>& out) {
                full.clear();
                sweep.RaySpans(k, g.RayOrigin(i, j), lo, hi, full);
                for (const hbkRaySpan& span : full)
                    out.push_back({span.lo, span.hi});
            };
            if (MeetsGridRays(g, RayRangeOf(box, g), minOverlap, kEveryTile, kEveryRay, spansOf, meet))
                return true;
        }
        return false;
    }
    const hbkTurningBounds::Reach reach = stock.TurningReach(*turning);
    if (reach.empty)
        return false;
    const int a = reach.axis;
    std::vector<hbkTurningSweep::Interval> cut, along;
    std::vector<hbkTurningSweep::AcrossSpan> across;
    for (int k = 0; k < 3; ++k) {
        if (onlyGrid >= 0 && k != onlyGrid)
            continue;
        const hbkDexelGrid& g = stock.Grid(k);
        const int u = g.AxisU(), v = g.AxisV();
        const double p = g.Pitch();
        const hbkVec3& o = g.Origin();
        hbkRayRange range;
        if (k == a) {
            // along the axis: the rays at a distance from it within [rLo, rHi], over the cells
            IndexSpan(-reach.rHi, reach.rHi, o[u], p, g.RaysU(), range.i0, range.i1);
            IndexSpan(-reach.rHi, reach.rHi, o[v], p, g.RaysV(), range.j0, range.j1);
            range.depthLo = reach.cell0 * p - reach.margin;
            range.depthHi = (reach.cell1 + 1) * p + reach.margin;
            const double r0 = reach.rLo * reach.rLo, r1 = reach.rHi * reach.rHi;
            // a tile whose rays all lie inside the annulus's hole or beyond it is passed over
            const auto tileInAnnulus = [&](int i0, int i1, int j0, int j1) {
                const double x0 = o[u] + (i0 + 0.5) * p, x1 = o[u] + (i1 + 0.5) * p;
                const double y0 = o[v] + (j0 + 0.5) * p, y1 = o[v] + (j1 + 0.5) * p;
                const double nx = x0 > 0 ? x0 : x1 < 0 ? x1 : 0.0, ny = y0 > 0 ? y0 : y1 < 0 ? y1 : 0.0;
                const double fx = std::max(x0 * x0, x1 * x1), fy = std::max(y0 * y0, y1 * y1);
                return nx * nx + ny * ny <= r1 * (1 + 1e-12) && fx + fy >= r0 * (1 - 1e-12);
            };
            const auto inAnnulus = [&](int i, int j, RayWindow&) {
                const double x = o[u] + (i + 0.5) * p, y = o[v] + (j + 0.5) * p;
                const double c = x * x + y * y;
                return c >= r0 * (1 - 1e-12) && c <= r1 * (1 + 1e-12);
            };
            const auto spansOf = [&](int i, int j, double lo, double hi, std::vector<Depths>& out) {
                const hbkVec3 origin = g.RayOrigin(i, j);
                along.clear();
                turning->AlongSpansLazy(origin, hbkTurningSweep::AlongDistance(k, origin), lo, hi, cut, along);
                for (const hbkTurningSweep::Interval& span : along)
                    out.push_back({span.lo, span.hi});
            };
            if (MeetsGridRays(g, range, minOverlap, tileInAnnulus, inAnnulus, spansOf, meet))
                return true;
            continue;
        }
        // across the axis: per cell (the rays' index along the axis) the rays within its radius,
        // the region's radii in the row clipped once
        const bool axialU = u == a;
        const int lateral = axialU ? v : u;
        const double farthest = reach.boundMax + reach.margin;
        int c0 = 0, c1 = -1;
        IndexSpan(-farthest, farthest, o[lateral], p, axialU ? g.RaysV() : g.RaysU(), c0, c1);
        const int x0 = reach.cell0, x1 = std::min(reach.cell1, (axialU ? g.RaysU() : g.RaysV()) - 1);
        if (axialU)
            range.i0 = x0, range.i1 = x1, range.j0 = c0, range.j1 = c1;
        else
            range.i0 = c0, range.i1 = c1, range.j0 = x0, range.j1 = x1;
        range.depthLo = -farthest - o[k];
        range.depthHi = farthest - o[k];
        std::vector<std::vector<hbkTurningSweep::Interval>> rows(static_cast<std::size_t>(std::max(0, x1 - x0 + 1)));
        std::vector<bool> made(rows.size(), false);
        // a tile whose rays all lie farther from the axis than its cells' radii is passed over
        const auto tileWithinRadius = [&](int i0, int i1, int j0, int j1) {
            const int xa = axialU ? i0 : j0, xb = axialU ? i1 : j1, ca = axialU ? j0 : i0, cb = axialU ? j1 : i1;
            double radius = -1;
            for (int x = xa; x <= xb; ++x)
                radius = std::max(radius, reach.across[static_cast<std::size_t>(x - reach.cell0)]);
            const double at0 = o[lateral] + (ca + 0.5) * p, at1 = o[lateral] + (cb + 0.5) * p;
            const double nearest = at0 > 0 ? at0 : at1 < 0 ? -at1 : 0.0;
            return radius >= 0 && nearest <= radius + 1e-9;
        };
        // the depths within the cell's radius, less those within its inner radius (the solid has
        // nothing there: a ray's material that lies only there is passed over)
        const auto withinRadius = [&](int i, int j, RayWindow& w) {
            const int x = axialU ? i : j, c = axialU ? j : i;
            const std::size_t cell = static_cast<std::size_t>(x - reach.cell0);
            const double radius = reach.across[cell];
            const double at = o[lateral] + (c + 0.5) * p;
            if (!(radius >= 0) || std::abs(at) > radius + 1e-9)
                return false;
            const double out = std::sqrt(std::max(0.0, radius * radius - at * at)) + reach.margin;
            w.lo = -out - o[k];
            w.hi = out - o[k];
            const double inner = reach.inner[cell];
            if (inner * inner > at * at + reach.margin * reach.margin) {
                const double in = std::sqrt(inner * inner - at * at) - reach.margin;
                w.holeLo = -in - o[k];
                w.holeHi = in - o[k];
            }
            return true;
        };
        const auto spansOf = [&](int i, int j, double lo, double hi, std::vector<Depths>& out) {
            const int x = axialU ? i : j;
            const std::size_t row = static_cast<std::size_t>(x - x0);
            const hbkVec3 origin = g.RayOrigin(i, j);
            if (!made[row]) {
                turning->FoldedAt(origin[a], rows[row]);
                made[row] = true;
            }
            across.clear();
            turning->AcrossSpansLazy(rows[row], k, origin, lo, hi, across);
            for (const hbkTurningSweep::AcrossSpan& span : across)
                out.push_back({span.lo, span.hi});
        };
        if (MeetsGridRays(g, range, minOverlap, tileWithinRadius, withinRadius, spansOf, meet))
            return true;
    }
    return false;
}

} // namespace

std::vector<hbkToolPiece> InflatedPieces(const std::vector<hbkToolPiece>& pieces, double distance) {
    if (!(distance > 0))
        return pieces;
    std::vector<hbkToolPiece> out;
    for (const hbkToolPiece& piece : pieces)
        Inflate(piece, distance, out);
    return out;
}

bool SweptPiecesMeetMaterial(const hbkTriDexelStock& stock, const std::vector<hbkToolPiece>& pieces,
                             const hbkLinearMove* moves, std::size_t count) {
    if (pieces.empty())
        return false;
    // A grid whose rays the union of the moves' boxes misses (across or in depth) is missed by
    // every move: each move's rays and depths lie within the union's. A part far from the
    // stock (a holder above it) is thus settled by one box per move.
    hbkBox3 all;
    for (std::size_t m = 0; m < count; ++m)
        all.Add(SweptBox(pieces, moves[m]));
    bool reached[3];
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        reached[k] = !RayRangeOf(all, stock.Grid(k)).Empty();
        any = any || reached[k];
    }
    if (!any)
        return false;
    for (std::size_t m = 0; m < count; ++m) {
        const hbkBox3 box = SweptBox(pieces, moves[m]);
        for (int k = 0; k < 3; ++k)
            if (reached[k] && MeetsGrid(stock.Grid(k), pieces, moves[m], box, stock.MinLength(),
                                        [](int, uint32_t, int, int, double, double) { return true; }))
                return true;
    }
    return false;
}

void SweptPiecesMeetChunks(const hbkTriDexelStock& stock, const hbkChunkMap& chunks,
                           const std::vector<hbkToolPiece>& pieces, const hbkLinearMove* moves, std::size_t count,
                           std::vector<int32_t>& ids) {
    if (pieces.empty() || !chunks.HasZLabels())
        return;
    for (std::size_t m = 0; m < count; ++m)
        MeetsGrid(stock.Grid(2), pieces, moves[m], SweptBox(pieces, moves[m]), stock.MinLength(), [&](int tile, uint32_t segment, int, int, double, double) {
            const int32_t id = static_cast<int32_t>(chunks.Label(2, tile, segment));
            if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
            return false;
        });
}

void SweptPiecesMarkMaterial(const hbkTriDexelStock& stock, const std::vector<hbkToolPiece>& pieces,
                             const hbkLinearMove* moves, std::size_t count,
                             const std::function<void(int i, int j, double lo, double hi)>& mark) {
    if (pieces.empty())
        return;
    for (std::size_t m = 0; m < count; ++m)
        MeetsGrid(stock.Grid(2), pieces, moves[m], SweptBox(pieces, moves[m]), stock.MinLength(),
                  [&](int, uint32_t, int i, int j, double lo, double hi) {
                      mark(i, j, lo, hi);
                      return false;
                  });
}

bool RaySweepsMeetMaterial(const hbkTriDexelStock& stock, const hbkRaySweep* const* sweeps, std::size_t count) {
    for (std::size_t m = 0; m < count; ++m)
        if (SweepMeets(stock, *sweeps[m], -1, [](int, uint32_t, int, int, double, double) { return true; }))
            return true;
    return false;
}

void RaySweepsMarkMaterial(const hbkTriDexelStock& stock, const hbkRaySweep* const* sweeps, std::size_t count,
                           const std::function<void(int i, int j, double lo, double hi)>& mark) {
    for (std::size_t m = 0; m < count; ++m)
        SweepMeets(stock, *sweeps[m], 2, [&](int, uint32_t, int i, int j, double lo, double hi) {
            mark(i, j, lo, hi);
            return false;
        });
}

} // namespace calvex
