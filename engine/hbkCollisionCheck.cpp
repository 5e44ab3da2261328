#include "engine/hbkCollisionCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/hbkAxisFrame.h"
#include "engine/hbkRayRange.h"
#include "engine/hbkSweptBox.h"
#include "engine/hbkSweptSolidSpan.h"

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

// Whether the pieces swept along move (their box given) meet the material of grid g:
// meet(tile number, segment, ray i, ray j, overlap's first depth, last depth) is called for
// each segment they overlap by more than minOverlap until it returns true.
template <class Meet>
bool MeetsGrid(const hbkDexelGrid& g, const std::vector<hbkToolPiece>& pieces, const hbkLinearMove& move,
               const hbkBox3& box, double minOverlap, Meet&& meet) {
    const hbkVec3 axis = Normalized(move.axis);
    const hbkRayRange range = RayRangeOf(box, g);
    if (range.Empty())
        return false;
    const int k = g.Axis();
    const hbkAxisFrame frame = hbkAxisFrame::FromAxis(axis);
    hbkVec3 ek;
    ek[k] = 1.0;
    hbkSweepRay sweep;
    sweep.u = frame.ToLocal(ek);
    sweep.d = frame.ToLocal(move.end - move.start);
    const double depthRef = move.start[k] - g.Origin()[k];
    uint32_t starts[kTileRays + 1];
    for (int tj = range.j0 / kTileSide; tj <= range.j1 / kTileSide; ++tj) {
        for (int ti = range.i0 / kTileSide; ti <= range.i1 / kTileSide; ++ti) {
            const int tileNumber = ti + g.TilesU() * tj;
            const hbkDexelTile& tile = g.Tile(tileNumber);
            if (tile.IsEmpty() || tile.MaxHi() <= range.depthLo || tile.MinLo() >= range.depthHi)
                continue;
            tile.RayStarts(starts);
            const int i0 = std::max(range.i0, ti * kTileSide), i1 = std::min(range.i1, ti * kTileSide + kTileSide - 1);
            const int j0 = std::max(range.j0, tj * kTileSide), j1 = std::min(range.j1, tj * kTileSide + kTileSide - 1);
            for (int j = j0; j <= j1; ++j) {
                for (int i = i0; i <= i1; ++i) {
                    const int rn = (i - ti * kTileSide) + kTileSide * (j - tj * kTileSide);
                    const uint32_t s0 = starts[rn], s1 = starts[rn + 1];
                    // material within the box's depths at all?
                    bool reaches = false;
                    for (uint32_t s = s0; s < s1 && !reaches; ++s)
                        reaches = tile.Hi(s) > range.depthLo && tile.Lo(s) < range.depthHi;
                    if (!reaches)
                        continue;
                    hbkVec3 p = g.RayOrigin(i, j);
                    p[k] = move.start[k];
                    sweep.o = frame.ToLocal(p - move.start);
                    for (const hbkToolPiece& piece : pieces) {
                        hbkSweepHit hit;
                        if (!SweptPieceHit(piece, sweep, hit))
                            continue;
                        const double lo = depthRef + hit.lo.s, hi = depthRef + hit.hi.s;
                        for (uint32_t s = s0; s < s1; ++s)
                            if (std::min<double>(hi, tile.Hi(s)) - std::max<double>(lo, tile.Lo(s)) > minOverlap &&
                                meet(tileNumber, s, i, j, std::max<double>(lo, tile.Lo(s)),
                                     std::min<double>(hi, tile.Hi(s))))
                                return true;
                    }
                }
            }
        }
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

} // namespace calvex
