// Removal of linear moves from the tri-dexel stock (hbkTriDexelStock::RemoveLinearMoves).
//
// Per call: consecutive moves along one line are joined into one (hbkMoveJoin.h); every move
// is prepared once (tool frame, swept bounding box of each piece, the ray ranges it covers in
// each grid, the tool-frame ray set-up), the moves are binned into
// the tiles their boxes cover (in move order), and the touched tiles are processed in
// parallel, those with the most moves first. Within a tile each ray takes the moves in the
// tile's order (below); for each move whose box covers the ray and reaches the ray's material
// (rays emptied are passed over by the tile's bits of rays with material), the swept interval
// of every piece is computed in the tool frame of the move's start pose, the intervals are
// merged and subtracted. A move is passed over on a ray along the tool axis whose material (or
// a whole tile's) lies below the lowest the tool reaches at the ray's distance from its path,
// on a ray across the axis that runs below that floor (hbkToolFloor.h), and on a ray across the
// axis that has no material where the tool's reach at the ray's height can cut it. A tile takes its moves nearest first
// within windows of consecutive moves (deepest along the tool axis, nearest the ray across it;
// SetNearestFirstWindow): the material left is the same in any order to the stock's least
// length (a cut that would take less takes nothing, so of two cuts ending that close the first
// decides), and on a finished face the nearest move's cut leaves the others nothing, so that
// they are passed over by those bounds instead of widening the cut step by step.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "engine/hbkAxisFrame.h"
#include "engine/hbkEngineError.h"
#include "engine/hbkMoveJoin.h"
#include "engine/hbkNormalCode.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkRayRange.h"
#include "engine/hbkSweptBox.h"
#include "engine/hbkSweptSolidSpan.h"
#include "engine/hbkTileRewrites.h"
#include "engine/hbkToolFloor.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

// Moves handled per pass: bounds the memory of the bins. A chunk begins a window of nearest
// first whatever its size.
constexpr std::size_t kChunkMoves = 4096;
static_assert(kChunkMoves == hbkTriDexelStock::kLargestNearestFirstWindow);

struct GridSetup {
    hbkVec3 o00;         // tool-frame point of ray (0, 0) at depth depthRef
    hbkVec3 di, dj;      // tool-frame step to the next ray in i and in j
    hbkVec3 u;           // tool-frame ray direction
    double depthRef;     // depth of the move's start point along the grid's rays
    hbkRayRange range;      // union of the pieces' ranges
    float reachLo, reachHi; // range.depthLo / depthHi shrunk by the stock's minimum length
    // Rays across the tool axis with one ray index (i or j) stepping along the axis: a
    // cylinder piece cuts every ray of such a column alike as long as the ray stays within
    // the piece's height over the whole move (the cut then depends only on the ray's position
    // across the axis), so that cut is computed once per column. columnIndex is 1 when j
    // steps along the axis, 0 when i does, -1 when neither.
    bool columnsAlongAxis;
    int columnIndex;
    // the products of u and the move's tool-frame path that every ray's sweep reads
    hbkSweepTerms terms;
    // rays along the tool axis (u = +-z of the tool frame): +1 or -1, else 0; rays across it
    // (u.z = 0); the lowest tool-frame height the tool's reference point takes, min(0, d.z)
    // (hbkToolFloor.h)
    int axial;
    bool across;
    double pathLow;
};

// The interval one piece cuts from a ray, in depths, with what its normals are computed from.
struct PieceHit {
    double lo, hi;
    uint32_t pieceLo, pieceHi; // pieces owning the two ends (they differ after merging)
    hbkSweepEnd endLo, endHi;
    bool sharedLo, sharedHi;   // the end is a column's shared cut (its normal code is shared)
};

// Sorts by lo and merges overlapping hits; the outer ends keep their pieces.
void MergeHits(std::vector<PieceHit>& hits) {
    if (hits.size() < 2) {
        return;
    }
    // few hits (one per piece): insertion sort
    for (std::size_t r = 1; r < hits.size(); ++r) {
        for (std::size_t k = r; k > 0 && hits[k].lo < hits[k - 1].lo; --k) {
            std::swap(hits[k], hits[k - 1]);
        }
    }
    std::size_t w = 0;
    for (std::size_t r = 1; r < hits.size(); ++r) {
        if (hits[r].lo <= hits[w].hi) {
            if (hits[r].hi > hits[w].hi) {
                hits[w].hi = hits[r].hi;
                hits[w].pieceHi = hits[r].pieceHi;
                hits[w].endHi = hits[r].endHi;
                hits[w].sharedHi = hits[r].sharedHi;
            }
        } else {
            hits[++w] = hits[r];
        }
    }
    hits.resize(w + 1);
}

constexpr uint32_t kNoCode = 0xFFFFFFFFu;

// A cylinder piece's cut shared by a column of rays (see GridSetup::columnsAlongAxis).
struct ColumnCut {
    enum State : uint8_t { unknown, found, missed };
    State state = unknown;
    hbkSweepHit hit;
    uint32_t codeLo = kNoCode, codeHi = kNoCode;
};

struct PreparedMove {
    hbkAxisFrame frame;
    hbkVec3 dLocal;
    GridSetup grid[3];
    std::size_t firstPiece; // into the piece ranges: pieces.size() entries of 3 grids each
};

// Whether material of the ray lies inside (a, b), the move's depth range shrunk by the
// minimum length: a move whose box only touches the material cannot cut it (a cut narrower
// than that removes nothing).
bool ReachesMaterial(const std::vector<hbkDexelSegment>& ray, float a, float b) {
    const hbkDexelSegment* s = ray.data();
    const hbkDexelSegment* end = s + ray.size();
    for (; s != end; ++s) {
        if (s->hi > a) {
            return s->lo < b;
        }
    }
    return false;
}

// Whether a ray (or a tile's rays) along the tool axis, rho or farther from the move's path,
// whose material lies within depths lo .. hi, has all of it beyond the lowest reach of the
// tool there (hbkToolFloor.h), so that the move cannot cut it. oz: the rays' tool-frame height
// at depth depthRef.
bool BeyondFloor(const GridSetup& gs, const hbkToolFloor& floor, double oz, double rho, double lo, double hi) {
    const double low = gs.pathLow + floor(rho);
    if (gs.axial > 0) {
        return hi <= gs.depthRef + low - oz;
    }
    return lo >= gs.depthRef + oz - low;
}

// The least distance a ray across the tool axis (u.z = 0, unit u) through o passes the axis at
// over the move (the axis through t d, 0 <= t <= 1; tool frame).
double LeastAxisDistance(const hbkVec3& u, const hbkVec3& o, const hbkVec3& d) {
    const double c0 = u.x * o.y - u.y * o.x;
    const double c1 = c0 - (u.x * d.y - u.y * d.x);
    return (c0 > 0) != (c1 > 0) || c0 == 0 || c1 == 0 ? 0.0 : std::min(std::abs(c0), std::abs(c1));
}

// Whether a ray across the tool axis (u.z = 0, unit u) lies wholly below the tool's floor:
// at pose t it passes |u x (o - t d)| from the axis at the tool-frame height o.z - t d.z, so
// the tool cuts it only where that height reaches the floor at that distance or farther.
bool BelowFloorAcross(const GridSetup& gs, const hbkToolFloor& floor, const hbkVec3& o, const hbkVec3& d) {
    return o.z - gs.pathLow < floor(LeastAxisDistance(gs.u, o, d));
}

// The farthest from the tool axis any point of the pieces at tool-frame height h or below
// lies; -1 when none lies that low.
double ReachAtOrBelow(const std::vector<hbkToolPiece>& pieces, double h) {
    double reach = -1;
    for (const hbkToolPiece& piece : pieces) {
        if (piece.h0 > h)
            continue;
        double r = piece.rMax;
        if (piece.IsBall()) {
            // x^2 + y^2 + (z - c)^2 <= R^2 with q1 = -2 c, q0 = c^2 - R^2: below the centre the
            // ball's section widens with the height
            const double c = -0.5 * piece.q1;
            const double R2 = c * c - piece.q0;
            if (h < c)
                r = std::min(r, std::sqrt(std::max(0.0, R2 - (h - c) * (h - c))));
        }
        reach = std::max(reach, r);
    }
    return reach;
}

// For a ray across the tool axis through o (depth 0 there), passing the axis c close at the
// least (LeastAxisDistance): the depths lo .. hi outside which
// the move cuts nothing of it, false when it cuts nothing at all. A point the move cuts lies
// within the pieces' reach at the ray's highest height over the move (o.z - pathLow) from the
// axis at some pose, so within that reach of the axis's foot on the ray, which runs from a0
// to a1.
bool AcrossCutBounds(const GridSetup& gs, const std::vector<hbkToolPiece>& pieces, const hbkVec3& o,
                     const hbkVec3& d, double c, double& lo, double& hi) {
    const double reach = ReachAtOrBelow(pieces, o.z - gs.pathLow);
    if (reach < 0)
        return false;
    const double r = reach * (1 + 1e-12) + 1e-12;  // the sweeps' rounding
    if (c >= r)
        return false;
    const double half = std::sqrt(r * r - c * c);
    const double a0 = -(gs.u.x * o.x + gs.u.y * o.y), a1 = a0 + gs.u.x * d.x + gs.u.y * d.y;
    lo = std::min(a0, a1) - half;
    hi = std::max(a0, a1) + half;
    return true;
}

// Which rays of a tile hold material, by row and by column (see the tile loop).
struct MaterialBits {
    static_assert(kTileSide <= 16, "a row's bits fit in 16");
    uint16_t rows[kTileSide] = {}, columns[kTileSide] = {};
    void Set(int rn) {
        rows[rn / kTileSide] |= uint16_t(1u << (rn % kTileSide));
        columns[rn % kTileSide] |= uint16_t(1u << (rn / kTileSide));
    }
    void Clear(int rn) {
        rows[rn / kTileSide] &= uint16_t(~(1u << (rn % kTileSide)));
        columns[rn % kTileSide] &= uint16_t(~(1u << (rn / kTileSide)));
    }
};

// The ends of each ray's material in a tile (the first segment's lo and the last one's hi;
// +infinity and -infinity for a ray without any), by row and by column, so that a move passes
// over the rays of a line whose material cannot lie within its depth range together: a ray
// with material inside (a, b) has its first lo below b and its last hi above a. Where a face
// is finished, the move that finished it has emptied the depth ranges of the moves that reach
// it again, and most of their visits end here.
struct MaterialEnds {
    // [0][j][i] by row, [1][i][j] by column, for the ray i + kTileSide j
    float lo[2][kTileSide][kTileSide], hi[2][kTileSide][kTileSide];
    void Set(int rn, const std::vector<hbkDexelSegment>& ray) {
        const int i = rn % kTileSide, j = rn / kTileSide;
        const float l = ray.empty() ? std::numeric_limits<float>::infinity() : ray.front().lo;
        const float h = ray.empty() ? -std::numeric_limits<float>::infinity() : ray.back().hi;
        lo[0][j][i] = lo[1][i][j] = l;
        hi[0][j][i] = hi[1][i][j] = h;
    }
    // Bit k: ray k of the row (or column) may hold material inside (a, b).
    uint32_t Reaching(bool byColumn, int line, float a, float b) const {
        const float* l = lo[byColumn ? 1 : 0][line];
        const float* h = hi[byColumn ? 1 : 0][line];
        uint32_t mask = 0;
        for (int k = 0; k < kTileSide; ++k) {
            mask |= uint32_t(h[k] > a && l[k] < b) << k;
        }
        return mask;
    }
};

// Whether the rays of a tile's column a along the tool axis (u = +-z of the tool frame; the
// rays bBase + k of the bits of line, ray i = a, j = bBase + k) all lie beyond the tool's floor
// (BeyondFloor), so that the move cannot cut any of them: the line's least distance from the
// path, its material's outer ends and its extreme heights stand for each ray's. The distance is
// the line's middle's less half its length (and a rounding margin); the floor grows with the
// distance, so that a ray the line test passes over its own test passes over as well.
bool AxialLineBeyondFloor(const GridSetup& gs, const hbkToolFloor& floor, const hbkVec3& d, const MaterialEnds& ends,
                          int a, int aBase, int bBase, uint32_t line) {
    const int k0 = std::countr_zero(line), k1 = 31 - std::countl_zero(line);
    const float* lo = ends.lo[1][a - aBase];
    const float* hi = ends.hi[1][a - aBase];
    float lowest = std::numeric_limits<float>::infinity(), highest = -std::numeric_limits<float>::infinity();
    for (uint32_t left = line; left != 0; left &= left - 1) {
        const int k = std::countr_zero(left);
        lowest = std::min(lowest, lo[k]);
        highest = std::max(highest, hi[k]);
    }
    // the rays' heights as each ray's own test computes them: they run linearly along the line
    const hbkVec3 first = gs.o00 + static_cast<double>(a) * gs.di + static_cast<double>(bBase + k0) * gs.dj;
    const hbkVec3 last = gs.o00 + static_cast<double>(a) * gs.di + static_cast<double>(bBase + k1) * gs.dj;
    const hbkVec3 middle = 0.5 * (first + last);
    const double half = 0.5 * static_cast<double>(k1 - k0) * std::hypot(gs.dj.x, gs.dj.y);
    const double rho = std::max(0.0, LateralDistance(middle, d) - half * (1 + 1e-9) - 1e-9);
    const double low = gs.pathLow + floor(rho);
    if (gs.axial > 0) {
        return highest <= gs.depthRef + low - std::max(first.z, last.z);
    }
    return lowest >= gs.depthRef + std::min(first.z, last.z) - low;
}

// Each removing thread's work memory. It outlives the call, so that removing one move at a
// time does not allocate it again for every move.
struct alignas(64) Scratch {
    std::vector<hbkDexelSegment> in, out;
    std::vector<std::vector<hbkDexelSegment>> rays{kTileRays};
    std::vector<PieceHit> hits;
    std::vector<uint32_t> moves;
    std::vector<std::pair<double, uint32_t>> order;
    std::vector<ColumnCut> column;
};

// This thread's work memory. Out of line on purpose: in a loaded library the address of a
// thread_local comes from the dynamic linker, and the compiler, taking that as cheap, asks
// for it again inside the ray loop rather than keeping it (some 150 million calls in the
// first 3,000 moves of the surface job); a returned reference is kept like any pointer.
[[gnu::noinline]] Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// Farthest a move's coordinate may lie from the grid box, in pitches: a float depth there
// has a step of a pitch, and the double sweep solutions of moves longer than about 1e7 mm
// lose the accuracy of the float depths they are stored in (cut volumes go wrong silently).
constexpr double kReachPitches = 16777216.0; // 2^24

void CheckMove(const hbkLinearMove& m, std::size_t index, const hbkVec3& boxMin, const hbkVec3& boxMax, double pitch) {
    const double values[9] = {m.start.x, m.start.y, m.start.z, m.end.x, m.end.y, m.end.z, m.axis.x, m.axis.y, m.axis.z};
    for (double v : values) {
        if (!std::isfinite(v)) {
            ThrowEngineError("Move " + std::to_string(index) + " has a coordinate that is not a finite number.");
        }
    }
    if (!(Length(m.axis) > 0)) {
        ThrowEngineError("Move " + std::to_string(index) + " has a zero tool axis.");
    }
    const double reach = kReachPitches * pitch;
    for (const hbkVec3* p : {&m.start, &m.end}) {
        for (int a = 0; a < 3; ++a) {
            if ((*p)[a] < boxMin[a] - reach || (*p)[a] > boxMax[a] + reach) {
                ThrowEngineError("Move " + std::to_string(index) + " has the coordinate " + NumberText((*p)[a]) +
                                 " mm on axis " + std::to_string(a) + ", farther than " + NumberText(reach) +
                                 " mm (2^24 ray spacings) from the stock, where its cut can no longer be followed.");
            }
        }
    }
}

} // namespace

hbkRemovalResult hbkTriDexelStock::RemoveLinearMoves(const hbkRevolvedTool& tool, const hbkLinearMove* moves,
                                                     std::size_t count) {
    return RemoveLinearMoves(tool.RemovingPieces(), moves, count);
}

void hbkTriDexelStock::SetNearestFirstWindow(std::size_t moves) {
    if (!std::has_single_bit(moves) || moves > kLargestNearestFirstWindow) {
        ThrowEngineError("A window of nearest first of " + std::to_string(moves) +
                         " moves is not a power of two up to " + std::to_string(kLargestNearestFirstWindow) + ".");
    }
    m_nearestFirstShift = std::countr_zero(moves);
}

hbkRemovalResult hbkTriDexelStock::RemoveLinearMoves(const std::vector<hbkToolPiece>& pieces,
                                                     const hbkLinearMove* moves, std::size_t count) {
    hbkVec3 boxMax;
    const hbkVec3& boxMin = m_grids[2].Origin();
    for (int a = 0; a < 3; ++a) {
        boxMax[a] = boxMin[a] + m_grids[a].Length();
    }
    for (std::size_t m = 0; m < count; ++m) {
        CheckMove(moves[m], m, boxMin, boxMax, m_pitch);
    }
    hbkRemovalResult total;
    if (pieces.empty()) {
        return total;
    }
    try {
        const std::vector<hbkLinearMove> joined = JoinCollinearMoves(pieces, moves, count);
        for (std::size_t first = 0; first < joined.size(); first += kChunkMoves) {
            const hbkRemovalResult r =
                RemoveChunk(pieces, joined.data() + first, std::min(kChunkMoves, joined.size() - first));
            total.removedVolume += r.removedVolume;
            total.raysChanged += r.raysChanged;
        }
    } catch (const std::bad_alloc&) {
        ThrowMemoryExhausted("removing the material of " + std::to_string(count) + " moves");
    }
    return total;
}

hbkRemovalResult hbkTriDexelStock::RemoveChunk(const std::vector<hbkToolPiece>& pieces, const hbkLinearMove* moves,
                                               std::size_t count) {
    const std::size_t pieceCount = pieces.size();
    std::vector<PreparedMove> prepared(count);
    std::vector<hbkRayRange> pieceRanges(count * pieceCount * 3);
    for (std::size_t m = 0; m < count; ++m) {
        const hbkLinearMove& mv = moves[m];
        PreparedMove& pm = prepared[m];
        const hbkVec3 axis = Normalized(mv.axis);
        pm.frame = hbkAxisFrame::FromAxis(axis);
        pm.dLocal = pm.frame.ToLocal(mv.end - mv.start);
        pm.firstPiece = m * pieceCount * 3;
        for (int k = 0; k < 3; ++k) {
            pm.grid[k].range = hbkRayRange{};
        }
        for (std::size_t p = 0; p < pieceCount; ++p) {
            const hbkBox3 box = PieceBox(pieces[p], mv, axis);
            for (int k = 0; k < 3; ++k) {
                const hbkRayRange r = RayRangeOf(box, m_grids[k]);
                pieceRanges[pm.firstPiece + p * 3 + k] = r;
                pm.grid[k].range = Union(pm.grid[k].range, r);
            }
        }
        for (int k = 0; k < 3; ++k) {
            const hbkDexelGrid& g = m_grids[k];
            GridSetup& gs = pm.grid[k];
            hbkVec3 eu, ev, ek;
            eu[g.AxisU()] = 1.0;
            ev[g.AxisV()] = 1.0;
            ek[k] = 1.0;
            gs.depthRef = mv.start[k] - g.Origin()[k];
            hbkVec3 p00 = g.RayOrigin(0, 0);
            p00[k] = mv.start[k];
            gs.o00 = pm.frame.ToLocal(p00 - mv.start);
            gs.di = pm.frame.ToLocal(g.Pitch() * eu);
            gs.dj = pm.frame.ToLocal(g.Pitch() * ev);
            gs.u = pm.frame.ToLocal(ek);
            gs.reachLo = static_cast<float>(gs.range.depthLo + m_minLength);
            gs.reachHi = static_cast<float>(gs.range.depthHi - m_minLength);
            const bool across = gs.u.z == 0.0;
            gs.columnIndex = !across ? -1 : (gs.dj.x == 0.0 && gs.dj.y == 0.0) ? 1 : (gs.di.x == 0.0 && gs.di.y == 0.0) ? 0 : -1;
            gs.columnsAlongAxis = gs.columnIndex >= 0;
            gs.terms = SweepTermsOf(gs.u, pm.dLocal);
            gs.axial = gs.u.x == 0.0 && gs.u.y == 0.0 ? (gs.u.z > 0 ? 1 : -1) : 0;
            gs.across = gs.u.z == 0.0;
            gs.pathLow = std::min(0.0, pm.dLocal.z);
        }
    }

    // bin the moves into the tiles of each grid (counting sort keeps move order)
    struct Work {
        int grid, tile;
        std::size_t begin, end; // into binned
    };
    std::vector<Work> work;
    std::vector<uint32_t> binned;
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = m_grids[k];
        std::vector<std::size_t> start(static_cast<std::size_t>(g.TileCount()) + 1, 0);
        auto forTiles = [&](const hbkRayRange& r, auto&& f) {
            if (r.Empty()) {
                return;
            }
            for (int tj = r.j0 / kTileSide; tj <= r.j1 / kTileSide; ++tj) {
                for (int ti = r.i0 / kTileSide; ti <= r.i1 / kTileSide; ++ti) {
                    f(ti + g.TilesU() * tj);
                }
            }
        };
        for (std::size_t m = 0; m < count; ++m) {
            forTiles(prepared[m].grid[k].range, [&](int t) { ++start[t + 1]; });
        }
        for (std::size_t t = 1; t < start.size(); ++t) {
            start[t] += start[t - 1];
        }
        const std::size_t base = binned.size();
        binned.resize(base + start.back());
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        for (std::size_t m = 0; m < count; ++m) {
            forTiles(prepared[m].grid[k].range, [&](int t) { binned[base + fill[t]++] = static_cast<uint32_t>(m); });
        }
        for (int t = 0; t < g.TileCount(); ++t) {
            if (start[t + 1] > start[t] && !g.Tile(t).IsEmpty()) {
                work.push_back({k, t, base + start[t], base + start[t + 1]});
            }
        }
    }

    hbkTileRewrites rewrites(work.size());
    const hbkToolFloor floor(pieces);
    // the tiles with the most moves handed out first, so that the threads end together instead
    // of waiting for a long tile taken last (each tile's work stands alone: the order does not
    // change what it leaves)
    std::vector<uint32_t> byMoves(work.size());
    for (std::size_t w = 0; w < work.size(); ++w) {
        byMoves[w] = static_cast<uint32_t>(w);
    }
    std::stable_sort(byMoves.begin(), byMoves.end(), [&](uint32_t a, uint32_t b) {
        return work[a].end - work[a].begin > work[b].end - work[b].begin;
    });

    // the tiles rewritten are recorded for change tracking, also when a tile failed
    const uint64_t stamp = BeginChange();
    auto recordChangedTiles = [&] {
        rewrites.ForChangedTiles([&](const hbkTileChange& change, const hbkRayChange* rays, std::size_t count) {
            RecordTile(change, stamp, rays, count);
        });
    };
    try {
    ParallelFor(static_cast<int>(work.size()), m_threads, [&](int n, int) {
        const int w = static_cast<int>(byMoves[static_cast<std::size_t>(n)]);
        const Work& job = work[w];
        hbkDexelGrid& g = m_grids[job.grid];
        hbkDexelTile& tile = g.Tile(job.tile);
        Scratch& s = ThreadScratch();
        if (s.column.size() < pieces.size()) {
            s.column.resize(pieces.size());
        }
        rewrites.Begin(w, tile);
        if (StopRaised()) {
            return; // the stock is thrown away (SetStopFlag)
        }
        // moves that can reach the tile's material at all
        s.moves.clear();
        const int iBase = (job.tile % g.TilesU()) * kTileSide;
        const int jBase = (job.tile / g.TilesU()) * kTileSide;
        for (std::size_t b = job.begin; b < job.end; ++b) {
            const PreparedMove& pm = prepared[binned[b]];
            const GridSetup& gs = pm.grid[job.grid];
            const hbkRayRange& r = gs.range;
            if (!(r.depthHi > tile.MinLo() && r.depthLo < tile.MaxHi())) {
                continue;
            }
            if (gs.axial != 0) {
                // the tile's rays lie within half its diagonal of its middle
                constexpr double half = 0.5 * (kTileSide - 1);
                const hbkVec3 middle = gs.o00 + (iBase + half) * gs.di + (jBase + half) * gs.dj;
                const double reach = half * (std::hypot(gs.di.x, gs.di.y) + std::hypot(gs.dj.x, gs.dj.y));
                const double rho = std::max(0.0, LateralDistance(middle, pm.dLocal) - reach);
                if (BeyondFloor(gs, floor, middle.z, rho, tile.MinLo(), tile.MaxHi())) {
                    continue;
                }
            }
            s.moves.push_back(binned[b]);
        }
        if (s.moves.empty()) {
            return;
        }
        if (m_nearestFirstShift > 0) {
            // as seen from the tile's middle ray, window by window (stable: moves alike keep
            // their order)
            s.order.clear();
            for (const uint32_t m : s.moves) {
                const PreparedMove& pm = prepared[m];
                const GridSetup& gs = pm.grid[job.grid];
                constexpr double half = 0.5 * (kTileSide - 1);
                const hbkVec3 middle = gs.o00 + (iBase + half) * gs.di + (jBase + half) * gs.dj;
                const double key = gs.axial != 0 ? gs.pathLow + floor(LateralDistance(middle, pm.dLocal))
                                   : gs.across   ? LeastAxisDistance(gs.u, middle, pm.dLocal)
                                                 : 0.0;
                s.order.push_back({key, m});
            }
            const int shift = m_nearestFirstShift;
            std::stable_sort(s.order.begin(), s.order.end(), [shift](const auto& a, const auto& b) {
                const uint32_t wa = a.second >> shift, wb = b.second >> shift;
                return wa != wb ? wa < wb : a.first < b.first;
            });
            for (std::size_t n = 0; n < s.order.size(); ++n) {
                s.moves[n] = s.order[n].second;
            }
        }
        ReadTileRays(tile, s.in, s.rays);
        bool rayChanged[kTileRays] = {};
        hbkRayDepths rayDepths; // each changed ray's depths, for the readers of the stock's changes
        // the rays that hold material, by row and by column of the tile (bit i of rows[j] and
        // bit j of columns[i] for the ray i + kTileSide j): a move visits only those (rays
        // across the tool axis above a finished face are emptied)
        MaterialBits bits;
        MaterialEnds ends;
        for (int rn = 0; rn < kTileRays; ++rn) {
            if (!s.rays[rn].empty()) {
                bits.Set(rn);
            }
            ends.Set(rn, s.rays[rn]);
        }
        // kept on this thread's stack while the tile is worked on: the entries of neighbouring
        // tiles share cache lines, and other threads write them
        hbkTileChange tileChange{job.grid, job.tile, std::numeric_limits<int>::max(), -1,
                                 std::numeric_limits<int>::max(), -1, std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
        // move by move, each over the rays of the tile inside its box: every ray takes the
        // moves in their given order
        for (uint32_t m : s.moves) {
            const PreparedMove& pm = prepared[m];
            const GridSetup& gs = pm.grid[job.grid];
            const int i0 = std::max(gs.range.i0, iBase);
            const int i1 = std::min(gs.range.i1, iBase + kTileSide - 1);
            const int j0 = std::max(gs.range.j0, jBase);
            const int j1 = std::min(gs.range.j1, jBase + kTileSide - 1);
            // columns along the tool axis innermost (see GridSetup::columnsAlongAxis)
            const bool jInner = gs.columnIndex != 0;
            const int a0 = jInner ? i0 : j0, a1 = jInner ? i1 : j1;
            const int b0 = jInner ? j0 : i0, b1 = jInner ? j1 : i1;
            const int aBase = jInner ? iBase : jBase, bBase = jInner ? jBase : iBase;
            const uint32_t inRange = (2u << (b1 - bBase)) - (1u << (b0 - bBase));
            for (int a = a0; a <= a1; ++a) {
                uint32_t line = inRange & (jInner ? bits.columns[a - aBase] : bits.rows[a - aBase]);
                if (line == 0) {
                    continue;
                }
                line &= ends.Reaching(jInner, a - aBase, gs.reachLo, gs.reachHi);
                if (line == 0) {
                    continue;
                }
                if (gs.axial != 0 && AxialLineBeyondFloor(gs, floor, pm.dLocal, ends, a, aBase, bBase, line)) {
                    continue;
                }
                // rays across the axis in a column along it pass the axis alike (see
                // GridSetup::columnsAlongAxis): their least distance from it and the tool's
                // floor there, once per column
                double lineAxisDistance = 0, lineFloor = 0;
                if (gs.columnsAlongAxis) {
                    // its highest ray, computed as that ray's own tests compute it: the tool
                    // reaches at least as far at every lower one, so that the column's rays
                    // without material within that ray's cut bounds cannot be cut
                    const int b = bBase + (31 - std::countl_zero(line)), bLow = bBase + std::countr_zero(line);
                    const auto at = [&](int bb) {
                        const int i = jInner ? a : bb, j = jInner ? bb : a;
                        return gs.o00 + static_cast<double>(i) * gs.di + static_cast<double>(j) * gs.dj;
                    };
                    hbkVec3 top = at(b);
                    if (const hbkVec3 other = at(bLow); other.z > top.z) {
                        top = other;
                    }
                    lineAxisDistance = LeastAxisDistance(gs.u, top, pm.dLocal);
                    lineFloor = floor(lineAxisDistance);
                    double cutLo = 0, cutHi = 0;
                    if (!AcrossCutBounds(gs, pieces, top, pm.dLocal, lineAxisDistance, cutLo, cutHi)) {
                        continue;
                    }
                    line &= ends.Reaching(jInner, a - aBase, static_cast<float>(gs.depthRef + cutLo + m_minLength),
                                          static_cast<float>(gs.depthRef + cutHi - m_minLength));
                    if (line == 0) {
                        continue;
                    }
                }
                for (std::size_t p = 0; p < pieces.size(); ++p) {
                    s.column[p].state = ColumnCut::unknown;
                }
                for (uint32_t left = line; left != 0; left &= left - 1) {
                    const int b = bBase + std::countr_zero(left);
                    const int rn = jInner ? (a - iBase) + kTileSide * (b - jBase) : (b - iBase) + kTileSide * (a - jBase);
                    std::vector<hbkDexelSegment>& ray = s.rays[rn];
                    if (!ReachesMaterial(ray, gs.reachLo, gs.reachHi)) {
                        continue;
                    }
                    const int i = jInner ? a : b;
                    const int j = jInner ? b : a;
                    hbkSweepRay sweep;
                    sweep.o = gs.o00 + static_cast<double>(i) * gs.di + static_cast<double>(j) * gs.dj;
                    if (gs.axial != 0 ? BeyondFloor(gs, floor, sweep.o.z, LateralDistance(sweep.o, pm.dLocal),
                                                    ray.front().lo, ray.back().hi)
                        : gs.columnsAlongAxis ? sweep.o.z - gs.pathLow < lineFloor
                                              : gs.across && BelowFloorAcross(gs, floor, sweep.o, pm.dLocal)) {
                        continue;
                    }
                    if (gs.across) {
                        double cutLo = 0, cutHi = 0;
                        const double axisDistance =
                            gs.columnsAlongAxis ? lineAxisDistance : LeastAxisDistance(gs.u, sweep.o, pm.dLocal);
                        if (!AcrossCutBounds(gs, pieces, sweep.o, pm.dLocal, axisDistance, cutLo, cutHi) ||
                            !ReachesMaterial(ray, static_cast<float>(gs.depthRef + cutLo + m_minLength),
                                             static_cast<float>(gs.depthRef + cutHi - m_minLength))) {
                            continue;
                        }
                    }
                    sweep.u = gs.u;
                    sweep.d = pm.dLocal;
                    s.hits.clear();
                    for (std::size_t p = 0; p < pieces.size(); ++p) {
                        if (pieces.size() > 1) {
                            // the piece's own box must cover the ray and reach its material
                            const hbkRayRange& pr = pieceRanges[pm.firstPiece + p * 3 + job.grid];
                            if (!pr.Contains(i, j) || !ReachesMaterial(ray, static_cast<float>(pr.depthLo + m_minLength),
                                                                       static_cast<float>(pr.depthHi - m_minLength))) {
                                continue;
                            }
                        }
                        const hbkToolPiece& piece = pieces[p];
                        ColumnCut& col = s.column[p];
                        // the ray's height in the tool frame runs from o.z to o.z - d.z
                        const double zLow = std::min(sweep.o.z, sweep.o.z - sweep.d.z);
                        const double zHigh = std::max(sweep.o.z, sweep.o.z - sweep.d.z);
                        if (gs.columnsAlongAxis && piece.IsCylinder() && zHigh >= piece.h0 - 1e-9 &&
                            zLow <= piece.h1 + 1e-9 && (zLow == zHigh || (zLow >= piece.h0 && zHigh <= piece.h1))) {
                            if (zLow == zHigh && (zLow < piece.h0 - 1e-9 || zLow > piece.h1 + 1e-9)) {
                                continue;
                            }
                            if (col.state == ColumnCut::unknown) {
                                col.state = SweptPieceHit(piece, sweep, gs.terms, col.hit) ? ColumnCut::found
                                                                                           : ColumnCut::missed;
                                col.codeLo = col.codeHi = kNoCode;
                            }
                            if (col.state == ColumnCut::found) {
                                s.hits.push_back({gs.depthRef + col.hit.lo.s, gs.depthRef + col.hit.hi.s,
                                                  static_cast<uint32_t>(p), static_cast<uint32_t>(p), col.hit.lo,
                                                  col.hit.hi, true, true});
                            }
                            continue;
                        }
                        hbkSweepHit h;
                        if (SweptPieceHit(piece, sweep, gs.terms, h)) {
                            s.hits.push_back({gs.depthRef + h.lo.s, gs.depthRef + h.hi.s, static_cast<uint32_t>(p),
                                              static_cast<uint32_t>(p), h.lo, h.hi, false, false});
                        }
                    }
                    MergeHits(s.hits);
                    bool changed = false;
                    for (const PieceHit& ph : s.hits) {
                        // the material's new ends face into the cut: the swept solid's normals
                        // reversed; a column's shared cut shares its codes
                        auto code = [&](uint32_t piece, const hbkSweepEnd& end, bool low, bool shared) {
                            ColumnCut& col = s.column[piece];
                            uint32_t& slot = low ? col.codeLo : col.codeHi;
                            if (shared && slot != kNoCode) {
                                return slot;
                            }
                            const uint32_t c =
                                EncodeNormal(-pm.frame.ToWorld(SweptPieceNormalDirection(pieces[piece], sweep, end)));
                            if (shared) {
                                slot = c;
                            }
                            return c;
                        };
                        // the material the cut can change: [lo, hi] within the ray's material
                        double changedLo = ph.lo, changedHi = ph.hi;
                        for (const hbkDexelSegment& seg : ray) {
                            if (seg.hi >= ph.lo) {
                                changedLo = std::max(changedLo, static_cast<double>(seg.lo));
                                break;
                            }
                        }
                        for (auto seg = ray.rbegin(); seg != ray.rend(); ++seg) {
                            if (seg->lo <= ph.hi) {
                                changedHi = std::min(changedHi, static_cast<double>(seg->hi));
                                break;
                            }
                        }
                        if (SubtractInterval(
                                ray, ph.lo, ph.hi, m_minLength, [&] { return code(ph.pieceLo, ph.endLo, true, ph.sharedLo); },
                                [&] { return code(ph.pieceHi, ph.endHi, false, ph.sharedHi); })) {
                            rayDepths.Join(rn, !rayChanged[rn], changedLo, changedHi);
                            rayChanged[rn] = changed = true;
                            tileChange.Join(i, i, j, j, changedLo, changedHi);
                        }
                    }
                    if (ray.empty()) {
                        bits.Clear(rn);
                    }
                    if (changed) {
                        ends.Set(rn, ray);
                    }
                }
            }
        }
        rewrites.Finish(w, tile, s.rays, rayChanged, tileChange, s.out, &rayDepths);
    });
    } catch (...) {
        recordChangedTiles();
        throw;
    }
    recordChangedTiles();

    hbkRemovalResult result;
    double removedLength[3] = {0, 0, 0};
    for (std::size_t w = 0; w < work.size(); ++w) {
        removedLength[work[w].grid] += rewrites.RemovedLength(w);
        result.raysChanged += rewrites.ChangedRays(w);
    }
    result.removedVolume = (removedLength[0] + removedLength[1] + removedLength[2]) * m_pitch * m_pitch / 3.0;
    return result;
}

} // namespace calvex
