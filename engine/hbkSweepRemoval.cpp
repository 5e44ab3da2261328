// Removal of swept solids that answer per ray (hbkTriDexelStock::RemoveSweeps, hbkRaySweep.h):
// turning and wire moves.
//
// The same scheme as the linear moves: every sweep's box gives the rays it covers in each
// grid, the sweeps are binned into the tiles those rays lie in (in order), and the touched
// tiles are processed in parallel, each ray taking its sweeps in their order, so any thread
// count gives the same bits. A ray asks a sweep only for the depths where it still holds
// material. A turning move's rays are narrowed to those where it can meet material
// (hbkTurningBounds.h): rays parallel to the axis within the annulus of its reach, rows across
// the axis within its cells, each row's radii clipped once. Along the axis, consecutive moves
// that each only lower the top of one segment of a ray are cut by the last of them alone
// (TopTrims), with the same bits. Across the axis, consecutive cuts that each take a ray's one
// segment down to a chord about the axis are cut by the last of them alone (hbkAcrossMiddles.h).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/hbkAcrossMiddles.h"
#include "engine/hbkMemoryBudget.h"
#include "engine/hbkNormalCode.h"
#include "engine/hbkRaySweep.h"
#include "engine/hbkTileRewrites.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurningBounds.h"
#include "engine/hbkTurningSweep.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

// Sweeps handled per pass: bounds the memory of the bins.
constexpr std::size_t kChunkSweeps = 4096;
// The moves' row tables kept by the stock between calls up to this size (the benchmark's
// turning job of 2,410 moves takes 25 MB); larger ones are freed when the call is over.
constexpr std::size_t kKeptTableBytes = std::size_t{64} << 20;

// Rays read or asked per thread of a call (some milliseconds of work): a call of a few moves
// (the stock observed after each) runs on fewer threads, since waking workers for less work
// costs more than it saves on a busy machine. Any thread count gives the same bits.
constexpr double kRaysPerThread = 65536;
// Rows of rays made per thread for the turning moves' tables (see RemoveSweeps), likewise.
constexpr double kRowsPerThread = 16384;
// Turning moves whose planning cells are made per thread (some 10 microseconds each), likewise.
constexpr std::size_t kMovesPerPlanThread = 64;
// Parts of each grid's rows of tiles binned as tasks of their own (the grid across the axis
// with the annulus's tiles took the longest alone).
constexpr int kBinParts = 8;

struct SweepRange {
    int i0 = 0, i1 = -1, j0 = 0, j1 = -1; // inclusive
    double depthLo = 0, depthHi = 0;
    bool Empty() const { return i1 < i0 || j1 < j0; }
};

SweepRange RangeOf(const hbkBox3& b, const hbkDexelGrid& g) {
    const double margin = 1e-9;
    const int u = g.AxisU();
    const int v = g.AxisV();
    const int k = g.Axis();
    const double p = g.Pitch();
    SweepRange r;
    if (!(b.lo[0] <= b.hi[0] && b.lo[1] <= b.hi[1] && b.lo[2] <= b.hi[2])) {
        return r;
    }
    const double i0 = std::ceil((b.lo[u] - margin - g.Origin()[u]) / p - 0.5);
    const double i1 = std::floor((b.hi[u] + margin - g.Origin()[u]) / p - 0.5);
    const double j0 = std::ceil((b.lo[v] - margin - g.Origin()[v]) / p - 0.5);
    const double j1 = std::floor((b.hi[v] + margin - g.Origin()[v]) / p - 0.5);
    r.i0 = static_cast<int>(std::clamp(i0, 0.0, static_cast<double>(g.RaysU())));
    r.i1 = static_cast<int>(std::clamp(i1, -1.0, static_cast<double>(g.RaysU() - 1)));
    r.j0 = static_cast<int>(std::clamp(j0, 0.0, static_cast<double>(g.RaysV())));
    r.j1 = static_cast<int>(std::clamp(j1, -1.0, static_cast<double>(g.RaysV() - 1)));
    r.depthLo = std::max(0.0, b.lo[k] - margin - g.Origin()[k]);
    r.depthHi = std::min(g.Length(), b.hi[k] + margin - g.Origin()[k]);
    if (r.depthHi < r.depthLo) {
        r.i1 = r.i0 - 1;
    }
    return r;
}

// The ray indices along one grid axis whose coordinate lies in [lo, hi] (margin included).
void IndexRange(double lo, double hi, double origin, double p, int count, int& first, int& last) {
    const double margin = 1e-9;
    const double f = std::ceil((lo - margin - origin) / p - 0.5);
    const double l = std::floor((hi + margin - origin) / p - 0.5);
    first = static_cast<int>(std::clamp(f, 0.0, static_cast<double>(count)));
    last = static_cast<int>(std::clamp(l, -1.0, static_cast<double>(count - 1)));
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
        IndexRange(-reach.rHi, reach.rHi, o[u], p, g.RaysU(), r.i0, r.i1);
        IndexRange(-reach.rHi, reach.rHi, o[v], p, g.RaysV(), r.j0, r.j1);
        r.depthLo = std::max(0.0, reach.cell0 * p - reach.margin);
        r.depthHi = std::min(g.Length(), (reach.cell1 + 1) * p + reach.margin);
    } else {
        // the axial index is the cell number
        int a0 = reach.cell0, a1 = reach.cell1, c0 = 0, c1 = -1;
        const int lateral = u == k ? v : u;
        IndexRange(-reach.rHi, reach.rHi, o[lateral], p, lateral == u ? g.RaysU() : g.RaysV(), c0, c1);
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
    IndexRange(-outer, outer, originU, p, i1 + 1, o0, o1);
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
    IndexRange(-outer, outer, originU, p, i1 + 1, row.o0, row.o1);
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

// A turning move's normal at a new end, made once the tile's moves are all cut: most ends
// are cut again by later moves, and only the normals that stay are made. Until then the end
// holds kPendingCode with the record's index; normal codes use bits 0..23 only.
struct PendingNormal {
    hbkVec2 n;      // the region's normal (a, r)
    double s;       // rays across the axis: the depth of the span's end before clipping
    uint32_t sweep; // the move's number in the call's chunk
    bool across;    // across the axis, or parallel to it
};

constexpr uint32_t kPendingCode = 0x80000000u;
// Pending ends are made once this many are held: the records stay in the processor's cache.
constexpr std::size_t kMostPending = std::size_t{1} << 14;

// Writes a pending end's record field by field. A record made whole on the stack and copied
// is read back in 16-byte pieces across the smaller stores of its fields, which the processor
// cannot forward: a stall of some cycles per record.
[[gnu::always_inline]] inline void SetPending(PendingNormal& to, const hbkVec2& n, double s, uint32_t sweep,
                                              bool across) {
    to.n = n;
    to.s = s;
    to.sweep = sweep;
    to.across = across;
}

uint32_t Pend(std::vector<PendingNormal>& pending, const hbkVec2& n, double s, uint32_t sweep, bool across) {
    SetPending(pending.emplace_back(), n, s, sweep, across);
    return kPendingCode | static_cast<uint32_t>(pending.size() - 1);
}

// A ray's lower (upper) end whose record lies in the tile's slot 2 rn (2 rn + 1) instead of
// the growing records, for ends cut again and again: the slot is the end's while the ray is
// one segment, the only time it is written.
constexpr uint32_t kEndCode = 0x40000000u;
uint32_t EndCode(int rn, bool upper) { return kPendingCode | kEndCode | static_cast<uint32_t>(2 * rn + (upper ? 1 : 0)); }

// Pend for an end whose code was old: a pending code is held by one end only, so the record
// of an end cut again is taken over instead of growing the records. Inlined: made for every
// deferred cut.
[[gnu::always_inline]] inline uint32_t PendOver(std::vector<PendingNormal>& pending, uint32_t old, const hbkVec2& n,
                                                double s, uint32_t sweep, bool across) {
    if ((old & kPendingCode) && !(old & kEndCode)) {
        SetPending(pending[old & ~kPendingCode], n, s, sweep, across);
        return old;
    }
    return Pend(pending, n, s, sweep, across);
}

// The middle cut of ray rn across the axis deferred by hbkAcrossMiddles, made as the move made
// it in turn (the direct cut in RemoveSweeps' tile loop): the segment's ends at the move's inner
// radius, their records in the ray's slots. Out of line: the tile loop is large already.
__attribute__((noinline)) void CutMiddle(hbkDexelSegment& seg, int rn, const hbkVec3& origin, int grid, int lateral,
                                         const hbkAcrossMiddles::Deferred& d, PendingNormal* ends) {
    const hbkTurningSweep::Interval& iv = *d.interval;
    const double q = origin[grid];
    const double ca = std::abs(origin[lateral]);
    const double inner = std::sqrt(iv.lo * iv.lo - ca * ca);
    const double end1 = -q - inner, start2 = -q + inner;
    seg.lo = static_cast<float>(end1);
    seg.nlo = EndCode(rn, false);
    SetPending(ends[2 * rn], iv.nlo, end1, d.move, true);
    seg.hi = static_cast<float>(start2);
    seg.nhi = EndCode(rn, true);
    SetPending(ends[2 * rn + 1], iv.nlo, start2, d.move, true);
}

// The codes of the pending ends of the tile's rays (a code stays in the ray it was made for),
// made as the moves would have made them.
// ends: the records of ray ends (EndCode), used when anyEnds.
void ResolvePending(std::vector<PendingNormal>& pending, const PendingNormal* ends, bool& anyEnds,
                    const hbkTurningSweep* const* sweeps, int grid, const hbkVec3* origins, const double* along,
                    std::vector<std::vector<hbkDexelSegment>>& rays) {
    if (pending.empty() && !anyEnds) {
        return;
    }
    for (int rn = 0; rn < kTileRays; ++rn) {
        auto resolve = [&](uint32_t& code) {
            if (!(code & kPendingCode)) {
                return;
            }
            const PendingNormal& p =
                code & kEndCode ? ends[code & ~(kPendingCode | kEndCode)] : pending[code & ~kPendingCode];
            const hbkTurningSweep& sweep = *sweeps[p.sweep];
            code = EncodeNormal(-(p.across ? sweep.AcrossNormal(grid, origins[rn], p.n, p.s)
                                           : sweep.AlongNormal(origins[rn], along[rn], p.n)));
        };
        for (hbkDexelSegment& seg : rays[static_cast<std::size_t>(rn)]) {
            resolve(seg.nlo);
            resolve(seg.nhi);
        }
    }
    pending.clear();
    anyEnds = false;
}

// A set of a tile's rays, bit rn for ray rn: a row of kTileSide rays takes kTileSide bits, so a
// run of rays in a row is a range of bits. A move's visited rays and the groups of deferred
// rays are such sets, taken over run by run rather than ray by ray.
struct RayMask {
    static_assert(kTileRays % 64 == 0 && 64 % kTileSide == 0, "a row's bits lie in one word");
    static constexpr int kWords = kTileRays / 64;
    uint64_t w[kWords] = {};

    // the bits of the rays first..last (indices along u within the tile) of a row, as AddRow
    // takes them
    static uint64_t RunBits(int first, int last) { return ((uint64_t{2} << (last - first)) - 1) << first; }
    // adds the rays of the tile's row whose bits (RunBits) are set
    void AddRow(int row, uint64_t bits) {
        const int bit = kTileSide * row;
        w[bit / 64] |= bits << (bit % 64);
    }
    void Add(int rn) { w[rn / 64] |= uint64_t{1} << (rn % 64); }
    RayMask And(const RayMask& o) const {
        RayMask r;
        for (int k = 0; k < kWords; ++k) {
            r.w[k] = w[k] & o.w[k];
        }
        return r;
    }
    RayMask Without(const RayMask& o) const {
        RayMask r;
        for (int k = 0; k < kWords; ++k) {
            r.w[k] = w[k] & ~o.w[k];
        }
        return r;
    }
    // f(rn) for every ray of the set, in increasing order
    template <class F>
    void ForEach(F&& f) const {
        for (int k = 0; k < kWords; ++k) {
            for (uint64_t bits = w[k]; bits != 0; bits &= bits - 1) {
                f(64 * k + std::countr_zero(bits));
            }
        }
    }
};

// The distances from the axis of a tile's rays along it (as made), row by row: where a row's
// distances do not rise up to its nearest ray and do not fall after it (checked, whatever the
// rounding of the distances), the least and greatest distances of a run of the row are found
// at its ends and that ray; other rows are read ray by ray.
class RowDistances {
public:
    void Make(const double* along) {
        for (int row = 0; row < kTileSide; ++row) {
            const double* d = along + kTileSide * row;
            int nearest = 0;
            for (int i = 1; i < kTileSide; ++i) {
                if (d[i] < d[nearest]) {
                    nearest = i;
                }
            }
            bool valley = true;
            for (int i = 0; i + 1 < kTileSide; ++i) {
                valley = valley && (i < nearest ? d[i] >= d[i + 1] : d[i] <= d[i + 1]);
            }
            m_nearest[row] = valley ? nearest : -1;
        }
    }
    // joins the distances of the rays first..last of the row to [lo, hi]: the same values as
    // taken ray by ray
    void Join(const double* along, int row, int first, int last, double& lo, double& hi) const {
        const double* d = along + kTileSide * row;
        const int nearest = m_nearest[row];
        if (nearest < 0) {
            for (int i = first; i <= last; ++i) {
                lo = std::min(lo, d[i]);
                hi = std::max(hi, d[i]);
            }
            return;
        }
        const double least = nearest > first && nearest < last ? d[nearest] : std::min(d[first], d[last]);
        lo = std::min(lo, least);
        hi = std::max(hi, std::max(d[first], d[last]));
    }

private:
    int m_nearest[kTileSide]; // the row's nearest ray, or -1 when its distances are read one by one
};

// Moves that each lower the top of one segment of a ray along the axis, one after the other
// (the moves of a turning pass, of a finishing profile), leave that top where the last of them
// puts it: each cut takes the segment's top down to the move's entry into the ray (as float)
// with that move's normal, whatever the top was before. Such a visit is deferred when bounds
// of the move's entry and exit at the ray (hbkTurningSweep::AlongBounds) prove what the cut in
// turn (SubtractInterval) would do for any top within the range the deferred moves before it
// leave: the entry lies within the depths asked, above the segment's lower end and below its
// top by the minimum length, float rounding included; the span's upper end (the exit, the
// depths asked, the ray's top) lies at or above the segment's top and at or below the next
// segment's lower end. The segment is then shortened, not dropped, and no other is met. The
// ray holds a range for the segment's top in place of the top until the last deferred move's
// cut is made, before the ray is visited otherwise and when the tile's moves are done,
// exactly as that move would have made it (its entry does not depend on the top). The
// tile's change record gets what each cut would have given it: the ray, the deepest entry
// (the last one's: the entries go down) and the span's upper end, known at the first cut of a
// top segment and otherwise taken exactly or shown not to raise the record. The same bits
// as every cut in turn. The rays whose top segment one move deferred are checked for the next
// move at once (Hold), and so are those whose lower segment it deferred (a finishing profile
// leaves segments above the one it cuts): the checks made for the whole group prove that each
// of its rays passes Defer's, and such a ray's range is the group move's bounds at the ray,
// made when it leaves the group. The group of the latest move is a set of rays (RayMask) taken
// over by the next move as a whole, its rays' own records written only when they leave it.
class TopTrims {
public:
    // rays: the tile's rays; length: their length (the depths a deferral relies on lie within
    // [0, length + 1]); pending: the tile's pending normals; change and rayChanged: the tile's
    // change record and changed rays
    // records: the rays' records and the bounds held, kept by the thread from tile to tile
    struct Records;
    TopTrims(std::vector<std::vector<hbkDexelSegment>>& rays, double length, float minLength,
             std::vector<PendingNormal>& pending, hbkTileChange& change, bool* rayChanged, int iBase, int jBase,
             Records& records)
        : m_rays(rays), m_minLength(minLength), m_room((1 + 4 * std::abs(length)) * 0x1p-20),
          m_least(static_cast<double>(minLength) + m_room), m_pending(pending), m_change(change),
          m_rayChanged(rayChanged), m_iBase(iBase), m_jBase(jBase), m_deferred(records.deferred),
          m_held(records.held) {
        m_held.clear();
    }
    // A tile's moves end with every deferred cut made (ApplyAll), which leaves every record
    // unused, as the next tile needs them: no clearing per tile. A tile left by an exception
    // clears them.
    ~TopTrims() {
        if (m_count != 0) {
            std::fill(m_deferred, m_deferred + kTileRays, Deferred{});
        }
    }
    TopTrims(const TopTrims&) = delete;
    TopTrims& operator=(const TopTrims&) = delete;

    // Defers the cut of ray rn (which holds material) by move m, asked over [depthLo, depthHi],
    // whose entry lies in [entryLo, entryHi] and exit at or above exitLo (depths), when it is
    // such a cut; also true when the cut is shown to meet no material.
    // c: the ray's distance from the axis; the bounds are the ones Hold took last.
    // The commonest case, the first deferral of a ray's top segment, is made inline; any other
    // goes to DeferAny, which makes the same checks for every case.
    [[gnu::always_inline]] bool Defer(int rn, uint32_t m, double c, double depthLo, double depthHi, double entryLo,
                                      double entryHi, double exitLo) {
        Deferred& d = m_deferred[rn];
        if (d.m == kNone) {
            const std::vector<hbkDexelSegment>& ray = m_rays[static_cast<std::size_t>(rn)];
            const hbkDexelSegment& top = ray.back();
            const double topHi = top.hi, segmentLo = top.lo, room = m_room, least = m_least;
            // DeferAny's checks for this case, in its order: the entry within the segment,
            // not within the minimum length of its top, the depths asked reaching the top and
            // the exit above it
            if (segmentLo < entryLo && !(entryLo >= topHi) &&
                !(entryLo > topHi - static_cast<double>(m_minLength) + room) && topHi - entryHi >= least) {
                const double askLo = std::max(depthLo, static_cast<double>(ray.front().lo));
                if (depthHi >= topHi && topHi - askLo >= least && exitLo >= topHi && entryLo >= askLo &&
                    topHi - entryHi >= least && entryLo - segmentLo >= least) {
                    d.top = top.hi;
                    d.f = ray.size() - 1;
                    d.last = true;
                    d.frontLo = ray.front().lo;
                    d.segmentLo = segmentLo;
                    ++m_count;
                    d.group = 2 * m_current + 1;
                    m_live[1].Add(rn);
                    Join(m_held[static_cast<std::size_t>(m_current)].top, c, segmentLo);
                    d.m = m;
                    d.askLo = askLo;
                    d.topLo = entryLo - room;
                    d.topHi = entryHi + room;
                    m_changed.Add(rn);
                    m_change.d1 = std::max(m_change.d1, topHi);
                    return true;
                }
            }
        }
        return DeferAny(rn, m, c, depthLo, depthHi, entryLo, entryHi, exitLo);
    }

    // Defer for every case, out of line.
    [[gnu::noinline]] bool DeferAny(int rn, uint32_t m, double c, double depthLo, double depthHi, double entryLo,
                                    double entryHi, double exitLo) {
        std::vector<hbkDexelSegment>& ray = m_rays[static_cast<std::size_t>(rn)];
        Deferred& d = m_deferred[rn];
        const bool deferred = d.m != kNone;
        const double room = m_room, least = m_least;
        if (deferred && d.grouped) {
            // the range its group's move left, as that move's visit would have kept it
            Ungroup(d);
            double lo = 0, hi = 0, exit = 0;
            m_held[static_cast<std::size_t>(d.group >> 1)].bound.Bounds(c, lo, hi, exit);
            d.topLo = lo - room;
            d.topHi = hi + room;
        }
        std::size_t f = d.f;
        if (!deferred) {
            // the segment the entry lies in, clear of its ends
            f = ray.size();
            for (std::size_t k = ray.size(); k-- > 0;) {
                if (ray[k].lo < entryLo) {
                    f = k;
                    break;
                }
            }
            if (f == ray.size()) {
                return false;
            }
        }
        const bool last = f + 1 == ray.size();
        const double topLo = deferred ? d.topLo : ray[f].hi, topHi = deferred ? d.topHi : ray[f].hi;
        // entering at or above the segment's top, with the span's upper end (at most the
        // depths asked and the ray's top) at or below the next segment: no material to cut;
        // the top segment's end entered less than the minimum length below it: a cut too
        // short, which removes nothing
        if ((entryLo >= topHi &&
             (last || std::min(depthHi, static_cast<double>(ray.back().hi)) <= static_cast<double>(ray[f + 1].lo))) ||
            (last && entryLo > topHi - static_cast<double>(m_minLength) + room)) {
            return true;
        }
        if (!deferred && !(topHi - entryHi >= least)) {
            return false;
        }
        const double askLo = std::max(depthLo, static_cast<double>(ray.front().lo));
        // the upper depth asked: min(depthHi, the ray's top)
        double hi = 0;
        double upper = 0; // the span's upper end when known, else NaN
        if (last) {
            // the top is the segment's: asked up to it when depthHi reaches it
            if (!(depthHi >= topHi && topLo - askLo >= least && exitLo >= topHi)) {
                return false;
            }
            upper = deferred ? std::numeric_limits<double>::quiet_NaN() : topHi;
        } else {
            hi = std::min(depthHi, static_cast<double>(ray.back().hi));
            if (!(hi - askLo >= m_minLength) || !(hi >= topHi && exitLo >= topHi) ||
                !(hi <= static_cast<double>(ray[f + 1].lo))) {
                return false;
            }
            if (exitLo >= hi) {
                upper = hi;
            } else if (!(hi <= m_change.d1)) {
                return false; // its upper end (the exit) might raise the record
            } else {
                upper = std::numeric_limits<double>::quiet_NaN();
            }
        }
        if (!(entryLo >= askLo && topLo - entryHi >= least && entryLo - static_cast<double>(ray[f].lo) >= least)) {
            return false;
        }
        if (!deferred) {
            d.top = ray[f].hi;
            d.f = f;
            d.last = last;
            d.frontLo = ray.front().lo;
            d.segmentLo = ray[f].lo;
            ++m_count;
        }
        d.group = 2 * m_current + (last ? 1 : 0);
        m_live[last ? 1 : 0].Add(rn);
        if (last) {
            Join(m_held[static_cast<std::size_t>(m_current)].top, c, d.segmentLo);
        } else {
            Join(m_held[static_cast<std::size_t>(m_current)].lower, c, d.segmentLo);
            Held& h = m_held[static_cast<std::size_t>(m_current)];
            h.nextLoMin = std::min(h.nextLoMin, static_cast<double>(ray[f + 1].lo));
        }
        d.m = m;
        d.askLo = askLo;
        d.topLo = entryLo - room;
        d.topHi = entryHi + room;
        if (!deferred) {
            m_changed.Add(rn);
        }
        if (upper == upper) {
            m_change.d1 = std::max(m_change.d1, upper);
        }
        return true;
    }

    // Takes the bounds of move m's entry and exit at the tile's rays it visits (in depth along
    // them) for the deferrals that follow, and decides whether the rays whose top segment the
    // move before deferred, and those whose lower segment it deferred, visited (the set visited,
    // at distances within [cLo, cHi] from the axis) and asked over [depthLo, depthHi], are
    // deferred again as groups (Taken: their visits are done). Made once per tile and move, out
    // of line: the ray loop's code stays as the compiler laid it out.
    [[gnu::noinline]] void Hold(uint32_t m, const hbkTurningSweep::AlongBound& bound, double cLo, double cHi,
                                double depthLo, double depthHi, const RayMask& visited) {
        m_from = m_current;
        if (m_count == 0) {
            // no ray refers to the bounds held (nor is any in a group)
            m_held.clear();
            m_from = -1;
        }
        m_held.push_back({bound, Group{}, Group{}, std::numeric_limits<double>::infinity(), m, depthLo});
        m_current = static_cast<int>(m_held.size()) - 1;
        m_taken = RayMask{};
        if (m_from < 0 || m_from >= m_current) {
            return;
        }
        const Held& was = m_held[static_cast<std::size_t>(m_from)];
        Held& now = m_held[static_cast<std::size_t>(m_current)];
        // the rays Regroup takes lie within the distances both moves' bounds cover and their
        // segments' lower ends within the group's: joined at once
        const bool top = GroupHolds(was.top, cLo, cHi, depthLo, depthHi);
        if (top) {
            now.top = {std::max(was.top.cMin, cLo), std::min(was.top.cMax, cHi), was.top.segmentLoMax};
        }
        // a lower segment's span reaches up to depthHi, which must lie at or below the next
        // segment; the record already reaching depthHi, the span's upper end leaves it as it is
        const bool lower = depthHi <= was.nextLoMin && depthHi <= m_change.d1 &&
                           GroupHolds(was.lower, cLo, cHi, depthLo, depthHi);
        if (lower) {
            now.lower = {std::max(was.lower.cMin, cLo), std::min(was.lower.cMax, cHi), was.lower.segmentLoMax};
            now.nextLoMin = was.nextLoMin;
        }
        // the visited rays of a group taken stay in it, now the new move's; the others keep
        // the move before as theirs
        const bool take[2] = {lower, top};
        for (int k = 0; k < 2; ++k) {
            const RayMask kept = take[k] ? m_live[k].And(visited) : RayMask{};
            Settle(m_live[k].Without(kept), k, m_from);
            m_live[k] = kept;
            for (int q = 0; q < RayMask::kWords; ++q) {
                m_taken.w[q] |= kept.w[q];
            }
        }
    }

    // The visited rays Hold deferred again as groups: their visits are done.
    const RayMask& Taken() const { return m_taken; }

    // No bounds held for the visits that follow.
    void Release() {
        SettleLive();
        m_current = -1;
        m_taken = RayMask{};
    }

    // Makes ray rn's deferred cut. entry(rn, m, askLo, top): the span move m cuts from ray rn
    // asked over [askLo, top].
    template <class Entry>
    void Apply(int rn, const Entry& entry) {
        Deferred& d = m_deferred[rn];
        if (d.m == kNone) {
            return;
        }
        if (d.grouped) {
            Ungroup(d);
        }
        const uint32_t m = d.m;
        d.m = kNone;
        d.group = -1;
        d.grouped = false;
        --m_count;
        const hbkTurningSweep::Interval span = entry(rn, m, d.askLo, d.top);
        hbkDexelSegment& seg = m_rays[static_cast<std::size_t>(rn)][d.f];
        seg.hi = static_cast<float>(span.lo);
        seg.nhi = PendOver(m_pending, seg.nhi, span.nlo, 0.0, m, false);
        m_change.d0 = std::min(m_change.d0, span.lo);
    }

    template <class Entry>
    void ApplyAll(const Entry& entry) {
        RecordChanged();
        SettleLive();
        for (int rn = 0; rn < kTileRays && m_count > 0; ++rn) {
            Apply(rn, entry);
        }
    }

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    struct Deferred {
        double topLo = 0, topHi = 0; // the range of the segment's top the deferred moves leave
        double askLo = 0;            // the lower depth the last of them asks
        double frontLo = 0;          // the ray's lower end
        double segmentLo = 0;        // the segment's lower end
        std::size_t f = 0;           // the segment
        float top = 0;               // its top before the first of them
        uint32_t m = kNone;          // the last of them
        int group = -1;              // 2 x the bounds of the last of them, + 1 for the top segment; -1: none
        bool last = false;           // the segment is the ray's top one
        bool grouped = false;        // deferred as one of a group: the range, the move and askLo are the group's
    };

    // the distances from the axis and the greatest segment's lower end of rays a move deferred
    struct Group {
        double cMin = std::numeric_limits<double>::infinity();
        double cMax = -std::numeric_limits<double>::infinity();
        double segmentLoMax = -std::numeric_limits<double>::infinity();
    };
    // the bounds of a move's visit, the groups of rays whose top segment (top) or a lower
    // segment (lower) it deferred, the least lower end of the segments above the lower ones,
    // and the move with the lower depth it asks
    struct Held {
        hbkTurningSweep::AlongBound bound;
        Group top, lower;
        double nextLoMin;
        uint32_t move;  // the move
        double depthLo; // the lower depth it asks
    };

public:
    // the per-ray records and the bounds held, kept by the thread: a tile's bounds grow no
    // new storage once an earlier tile made it
    struct Records {
        Deferred deferred[kTileRays];
        std::vector<Held> held;
    };

private:

    // The move and the lower depth asked of a ray deferred as one of a group: its group's.
    void Ungroup(Deferred& d) const {
        const Held& h = m_held[static_cast<std::size_t>(d.group >> 1)];
        d.m = h.move;
        d.askLo = std::max(h.depthLo, d.frontLo);
        d.grouped = false;
    }

    // The rays of the set, of the top segments' groups (kind 1) or the lower ones' (0), whose
    // group is now held h: their records say so. A ray that joined a group by its own visit
    // of another move was since deferred as one of a group.
    void Settle(const RayMask& rays, int kind, int h) {
        rays.ForEach([&](int rn) {
            Deferred& d = m_deferred[rn];
            d.grouped = (d.group >> 1) != h;
            d.group = 2 * h + kind;
        });
    }

    // The rays first deferred since the last call are marked changed, and the tile's change
    // record takes their extent: the least and greatest ray and the columns they hold, the same
    // record as taken ray by ray.
    void RecordChanged() {
        uint64_t any = 0;
        for (int q = 0; q < RayMask::kWords; ++q) {
            any |= m_changed.w[q];
        }
        if (any == 0) {
            return;
        }
        int first = -1, last = -1;
        for (int q = 0; q < RayMask::kWords; ++q) {
            const uint64_t bits = m_changed.w[q];
            if (bits != 0) {
                first = first < 0 ? 64 * q + std::countr_zero(bits) : first;
                last = 64 * q + 63 - std::countl_zero(bits);
            }
        }
        m_changed.ForEach([&](int rn) { m_rayChanged[rn] = true; });
        // a word holds whole rows: its rows' bits or'ed give the columns
        for (int shift = 32; shift >= kTileSide; shift /= 2) {
            any |= any >> shift;
        }
        const uint64_t columns = any & ((uint64_t{1} << kTileSide) - 1);
        m_change.i0 = std::min(m_change.i0, m_iBase + std::countr_zero(columns));
        m_change.i1 = std::max(m_change.i1, m_iBase + static_cast<int>(std::bit_width(columns)) - 1);
        m_change.j0 = std::min(m_change.j0, m_jBase + first / kTileSide);
        m_change.j1 = std::max(m_change.j1, m_jBase + last / kTileSide);
        m_changed = RayMask{};
    }

    // The rays of the latest move's groups get their records; none is left in a group.
    void SettleLive() {
        for (int k = 0; k < 2; ++k) {
            Settle(m_live[k], k, m_current);
            m_live[k] = RayMask{};
        }
    }

    static void Join(Group& group, double c, double segmentLo) {
        group.cMin = std::min(group.cMin, c);
        group.cMax = std::max(group.cMax, c);
        group.segmentLoMax = std::max(group.segmentLoMax, segmentLo);
    }

    // The checks of Defer for the rays of a group the move before deferred, made once for all
    // of them: the range it left and the new move's entry and exit are the chords of the two
    // bounds, straight between the knots of both, so each difference is least (and greatest) at
    // those knots and the ends of the distances; the ray's lower end and its segment's lower end
    // are taken at the greatest over the group. With room for the rounding of the chords
    // evaluated per ray, every ray of the group passes Defer's checks the same way. The checks
    // made for a top segment hold for a lower one whose next segment lies at or above depthHi.
    bool GroupHolds(const Group& group, double cLo, double cHi, double depthLo, double depthHi) const {
        const hbkTurningSweep::AlongBound& p = m_held[static_cast<std::size_t>(m_from)].bound;
        const hbkTurningSweep::AlongBound& n = m_held[static_cast<std::size_t>(m_current)].bound;
        const double a = std::max(group.cMin, cLo), b = std::min(group.cMax, cHi);
        if (!(a <= b) || !p.straight || !n.straight || p.knots < 1 || n.knots < 1) {
            return false;
        }
        const double segmentLo = group.segmentLoMax, askLo = std::max(depthLo, segmentLo);
        const double magnitude = std::max({p.Magnitude(), n.Magnitude(), std::abs(depthLo), std::abs(depthHi),
                                           std::abs(segmentLo), m_least});
        const double slack = 1e-12 * (1 + 4 * magnitude);
        double pMin = std::numeric_limits<double>::infinity(), pMax = -pMin, nMin = pMin, exitOverP = pMin,
               pOverN = pMin;
        // the chords at a, at the knots of both bounds within (a, b) and at b, in increasing
        // distance: each bound's chord search goes on from the knot it found last
        int kp = 0, kn = 0;
        auto at = [&](double c) {
            const double pe = Chord(p, p.lo, c, kp);
            double ne = 0, nx = 0;
            Chords(n, c, kn, ne, nx);
            pMin = std::min(pMin, pe);
            pMax = std::max(pMax, pe);
            nMin = std::min(nMin, ne);
            exitOverP = std::min(exitOverP, nx - pe);
            pOverN = std::min(pOverN, pe - ne);
        };
        at(a);
        int ip = 0, in = 0;
        while (ip < p.knots && !(p.c[ip] > a)) {
            ++ip;
        }
        while (in < n.knots && !(n.c[in] > a)) {
            ++in;
        }
        for (;;) {
            const double cp = ip < p.knots ? p.c[ip] : b, cn = in < n.knots ? n.c[in] : b;
            const double c = std::min(cp, cn);
            if (!(c < b)) {
                break;
            }
            at(c);
            ip += cp == c ? 1 : 0;
            in += cn == c ? 1 : 0;
        }
        at(b);
        if (!std::isfinite(pMin + pMax + nMin + exitOverP + pOverN + slack)) {
            return false;
        }
        const double room = m_room, least = m_least;
        // Defer's checks for the top segment, each with the slack: the depths asked reach the
        // top; the top above the lower depth asked; the exit above the top; the entry above
        // the lower depth asked and the segment's lower end, and below the top
        return depthHi - (pMax + p.e + room) >= slack && pMin - p.e - room - askLo - least >= slack &&
               exitOverP - n.e - p.e - room >= slack && nMin - n.e - askLo >= slack &&
               nMin - n.e - segmentLo - least >= slack && pOverN - p.e - room - n.e - least >= slack;
    }

    // The chord of values v of bound at distance c within its knots; k: a knot at or before
    // the chord's first, where its search starts (the knots are in increasing distance, so
    // from distances in increasing order each search finds the knot it would from the first).
    static double Chord(const hbkTurningSweep::AlongBound& bound, const double* v, double c, int& k) {
        while (k + 2 < bound.knots && c > bound.c[k + 1]) {
            ++k;
        }
        if (k + 1 >= bound.knots) {
            return v[k];
        }
        const double t = std::clamp((c - bound.c[k]) / (bound.c[k + 1] - bound.c[k]), 0.0, 1.0);
        return v[k] + (v[k + 1] - v[k]) * t;
    }
    // the chords of bound's entries (lo) and exits (hi) at c, as Chord gives them
    static void Chords(const hbkTurningSweep::AlongBound& bound, double c, int& k, double& lo, double& hi) {
        while (k + 2 < bound.knots && c > bound.c[k + 1]) {
            ++k;
        }
        if (k + 1 >= bound.knots) {
            lo = bound.lo[k];
            hi = bound.hi[k];
            return;
        }
        const double t = std::clamp((c - bound.c[k]) / (bound.c[k + 1] - bound.c[k]), 0.0, 1.0);
        lo = bound.lo[k] + (bound.lo[k + 1] - bound.lo[k]) * t;
        hi = bound.hi[k] + (bound.hi[k + 1] - bound.hi[k]) * t;
    }

    std::vector<std::vector<hbkDexelSegment>>& m_rays;
    float m_minLength;
    // room for the rounding to float of depths within [0, length + 1], and the minimum length
    // with it
    double m_room, m_least;
    std::vector<PendingNormal>& m_pending;
    hbkTileChange& m_change;
    bool* m_rayChanged;
    int m_iBase, m_jBase;
    Deferred* m_deferred; // per ray
    int m_count = 0;
    std::vector<Held>& m_held;
    int m_from = -1, m_current = -1; // the bounds held before the current ones, and the current
    // the rays whose group is the latest move's (the current bounds'), of lower segments [0] and
    // of top ones [1]: their records (Deferred::group, grouped) name the move that deferred
    // them by its own visit until they leave the set (Settle)
    RayMask m_live[2];
    // the visited rays the current bounds took as groups
    RayMask m_taken;
    // the rays first deferred whose change the tile's record has yet to take (RecordChanged)
    RayMask m_changed;
};

// A thread's work memory for the tile jobs, kept from call to call.
struct alignas(64) Scratch {
    std::vector<hbkDexelSegment> in, out;
    std::vector<std::vector<hbkDexelSegment>> rays{kTileRays};
    std::vector<hbkRaySpan> spans;
    std::vector<hbkTurningSweep::Interval> cut, along;
    std::vector<hbkTurningSweep::AcrossSpan> across;
    hbkRayMemo memo;
    std::vector<PendingNormal> pending;
    PendingNormal ends[2 * kTileRays];
    hbkAcrossMiddles middles;
    TopTrims::Records trimRecords;
};

// This thread's Scratch. Out of line on purpose: in a loaded library the address of a
// thread_local comes from the dynamic linker, and the compiler, taking that as cheap, asks for
// it again at each use in the tile loop and the functions it calls rather than keeping it; a
// returned reference is kept like any pointer.
[[gnu::noinline]] Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

hbkRemovalResult hbkTriDexelStock::RemoveSweeps(const hbkRaySweep* const* sweeps, std::size_t count) {
    hbkRemovalResult total;
    struct TrimTables {
        hbkScratchBytes& tables;
        ~TrimTables() { tables.Trim(kKeptTableBytes); }
    } trimTables{m_sweepTables};
    for (std::size_t first = 0; first < count; first += kChunkSweeps) {
        const std::size_t n = std::min(kChunkSweeps, count - first);
        try {
            std::vector<SweepRange> ranges(n * 3);
            // turning sweeps: their reach, planned in order against the bounds about the axis
            std::vector<const hbkTurningSweep*> turning(n, nullptr);
            std::vector<hbkTurningBounds::Reach> reaches(n);
            std::size_t turningCount = 0;
            for (std::size_t m = 0; m < n; ++m) {
                turning[m] = sweeps[first + m]->AsTurning();
                turningCount += turning[m] ? 1 : 0;
            }
            // what the planning needs of each move alone (its slab per cell along the axis) made
            // on several threads; only the reach against the bounds and their lowering go move
            // by move
            std::vector<hbkTurningBounds::Cells> cells(n);
            const int cellThreads = static_cast<int>(std::min<std::size_t>(
                static_cast<std::size_t>(m_threads), 1 + turningCount / kMovesPerPlanThread));
            ParallelFor(static_cast<int>(n), cellThreads, [&](int m, int) {
                if (turning[m]) {
                    hbkTurningBounds::Prepare(*turning[m], m_grids, m_minLength, cells[m]);
                }
            });
            for (std::size_t m = 0; m < n; ++m) {
                if (turning[m]) {
                    m_turningBounds.Plan(*turning[m], m_grids, m_minLength, cells[m], reaches[m]);
                    for (int k = 0; k < 3; ++k) {
                        ranges[m * 3 + k] = TurningRange(reaches[m], m_grids[k]);
                    }
                    continue;
                }
                const hbkBox3 box = sweeps[first + m]->Box();
                for (int k = 0; k < 3; ++k) {
                    ranges[m * 3 + k] = RangeOf(box, m_grids[k]);
                }
            }
            // turning moves: the rays of each row they may cut, made once per move instead of
            // once per tile: along the axis the annulus's rows, across it each cell's run of
            // rays within the cell's radius and the region clipped at the cell's centre, for
            // the move's whole range. Each move's rows lie in slots counted first and are made
            // by the move alone, so the moves make theirs in parallel (a serial share of the
            // call's time otherwise), the same values in any order.
            std::vector<std::size_t> rowStart(n * 3, 0);
            std::size_t alongCount = 0, acrossCount = 0;
            for (std::size_t m = 0; m < n; ++m) {
                for (int k = 0; k < 3 && turning[m]; ++k) {
                    const SweepRange& r = ranges[m * 3 + k];
                    if (r.Empty()) {
                        continue;
                    }
                    if (reaches[m].axis == k) {
                        rowStart[m * 3 + k] = alongCount;
                        alongCount += static_cast<std::size_t>(r.j1 - r.j0 + 1);
                    } else {
                        const bool axialU = m_grids[k].AxisU() == reaches[m].axis;
                        rowStart[m * 3 + k] = acrossCount;
                        acrossCount += static_cast<std::size_t>(axialU ? r.i1 - r.i0 + 1 : r.j1 - r.j0 + 1);
                    }
                }
            }
            struct AcrossRow {
                int c0, c1;                 // the rays within the cell's radius
                std::size_t cut, cutEnd;    // the region at the cell's centre (FoldedAt), in the move's cuts
            };
            // in the stock's storage kept between calls (a call of the same size writes over the
            // pages the last one faulted in), left unwritten until the moves fill them
            static_assert(alignof(AnnulusRow) <= alignof(AcrossRow) && sizeof(AcrossRow) % alignof(AnnulusRow) == 0);
            static_assert(std::is_trivially_copyable_v<AnnulusRow> && std::is_trivially_copyable_v<AcrossRow>);
            AcrossRow* const rowsAcross = static_cast<AcrossRow*>(
                m_sweepTables.Take(acrossCount * sizeof(AcrossRow) + alongCount * sizeof(AnnulusRow)));
            AnnulusRow* const rowsAlong = reinterpret_cast<AnnulusRow*>(rowsAcross + acrossCount);
            std::vector<std::vector<hbkTurningSweep::Interval>> acrossCuts(n);
            // threads for the tables and the binning: a call of few moves makes them alone
            const int tableThreads = static_cast<int>(
                std::min<double>(m_threads, 1 + std::floor(static_cast<double>(alongCount + acrossCount) / kRowsPerThread)));
            auto makeRows = [&](std::size_t m) {
                if (!turning[m]) {
                    return;
                }
                const hbkTurningBounds::Reach& reach = reaches[m];
                std::vector<hbkTurningSweep::Interval> folded;
                for (int k = 0; k < 3; ++k) {
                    const SweepRange& r = ranges[m * 3 + k];
                    const hbkDexelGrid& g = m_grids[k];
                    const double p = g.Pitch();
                    const hbkVec3& o = g.Origin();
                    if (r.Empty()) {
                        continue;
                    }
                    if (reach.axis == k) {
                        AnnulusRow* row = &rowsAlong[rowStart[m * 3 + k]];
                        for (int j = r.j0; j <= r.j1; ++j) {
                            const double v = std::abs(o[g.AxisV()] + (j + 0.5) * p);
                            *row++ = RowOfAnnulus(v, reach.rLo, reach.rHi, o[g.AxisU()], p, r.i0, r.i1);
                        }
                        continue;
                    }
                    const bool axialU = g.AxisU() == reach.axis;
                    const int lateral = axialU ? g.AxisV() : g.AxisU();
                    const int x0 = axialU ? r.i0 : r.j0, x1 = axialU ? r.i1 : r.j1;
                    const int l1 = axialU ? r.j1 : r.i1;
                    std::vector<hbkTurningSweep::Interval>& cuts = acrossCuts[m];
                    AcrossRow* cell = &rowsAcross[rowStart[m * 3 + k]];
                    for (int x = x0; x <= x1; ++x) {
                        const double across = reach.across[static_cast<std::size_t>(x - reach.cell0)];
                        AcrossRow row{0, -1, 0, 0};
                        if (across >= 0) {
                            IndexRange(-across, across, o[lateral], p, l1 + 1, row.c0, row.c1);
                        }
                        row.cut = row.cutEnd = cuts.size();
                        if (row.c1 >= row.c0) {
                            // the row's coordinate along the axis is the same for every ray of it
                            const hbkVec3 rowOrigin = axialU ? g.RayOrigin(x, row.c0) : g.RayOrigin(row.c0, x);
                            turning[m]->FoldedAt(rowOrigin[reach.axis], folded);
                            cuts.insert(cuts.end(), folded.begin(), folded.end());
                            row.cutEnd = cuts.size();
                        }
                        *cell++ = row;
                    }
                }
            };
            struct Work {
                int grid, tile;
                const uint32_t *begin, *end; // the tile's moves, in order
            };
            // the sweeps binned per tile, grid by grid and each grid in parts of its rows of
            // tiles (the parts in parallel, with the tables: a serial share of a call of many
            // moves otherwise), and the work's size: every tile's rays read and written, the rays
            // of each box asked (whole numbers, the same sum in any order). The bins are left
            // unwritten until the binning writes each entry once (no zeroing pass first).
            std::unique_ptr<uint32_t[]> binnedOf[3 * kBinParts];
            std::vector<Work> workOf[3 * kBinParts];
            double raysOf[3 * kBinParts] = {};
            auto binGrid = [&](int part) {
                const int k = part / kBinParts;
                const hbkDexelGrid& g = m_grids[k];
                // the part's rows of tiles, and its tiles t0 .. t1 - 1
                const int row0 = g.TilesV() * (part % kBinParts) / kBinParts;
                const int row1 = g.TilesV() * (part % kBinParts + 1) / kBinParts;
                const int t0 = row0 * g.TilesU(), t1 = row1 * g.TilesU();
                std::unique_ptr<uint32_t[]>& binned = binnedOf[part];
                std::vector<Work>& work = workOf[part];
                std::vector<std::size_t> start(static_cast<std::size_t>(t1 - t0) + 1, 0);
                auto forTiles = [&](std::size_t m, auto&& f) {
                    const SweepRange& r = ranges[m * 3 + k];
                    if (r.Empty()) {
                        return;
                    }
                    if (turning[m] && reaches[m].axis == k) {
                        // the tiles that meet the annulus of the rays parallel to the axis
                        const hbkTurningBounds::Reach& reach = reaches[m];
                        const double p = g.Pitch();
                        const double ov = g.Origin()[g.AxisV()];
                        for (int tj = std::max(r.j0 / kTileSide, row0); tj <= std::min(r.j1 / kTileSide, row1 - 1); ++tj) {
                            const double v0 = ov + (std::max(r.j0, tj * kTileSide) + 0.5) * p;
                            const double v1 = ov + (std::min(r.j1, tj * kTileSide + kTileSide - 1) + 0.5) * p;
                            const double vNear = v0 <= 0 && v1 >= 0 ? 0.0 : std::min(std::abs(v0), std::abs(v1));
                            const double vFar = std::max(std::abs(v0), std::abs(v1));
                            int runs[4];
                            const int count = AnnulusRuns(vNear, vFar, reach.rLo, reach.rHi, g.Origin()[g.AxisU()], p,
                                                          r.i0, r.i1, runs);
                            int lastTile = -1;
                            for (int q = 0; q < count; ++q) {
                                for (int ti = std::max(runs[2 * q] / kTileSide, lastTile + 1);
                                     ti <= runs[2 * q + 1] / kTileSide; ++ti) {
                                    f(ti + g.TilesU() * tj - t0);
                                    lastTile = ti;
                                }
                            }
                        }
                        return;
                    }
                    for (int tj = std::max(r.j0 / kTileSide, row0); tj <= std::min(r.j1 / kTileSide, row1 - 1); ++tj) {
                        for (int ti = r.i0 / kTileSide; ti <= r.i1 / kTileSide; ++ti) {
                            f(ti + g.TilesU() * tj - t0);
                        }
                    }
                };
                for (std::size_t m = 0; m < n; ++m) {
                    forTiles(m, [&](int t) { ++start[t + 1]; });
                }
                for (std::size_t t = 1; t < start.size(); ++t) {
                    start[t] += start[t - 1];
                }
                binned.reset(new uint32_t[start.back()]);
                std::vector<std::size_t> fill(start.begin(), start.end() - 1);
                for (std::size_t m = 0; m < n; ++m) {
                    forTiles(m, [&](int t) { binned[fill[t]++] = static_cast<uint32_t>(m); });
                }
                for (int t = 0; t < t1 - t0; ++t) {
                    if (start[t + 1] > start[t] && !g.Tile(t0 + t).IsEmpty()) {
                        work.push_back({k, t0 + t, binned.get() + start[t], binned.get() + start[t + 1]});
                    }
                }
                double& rays = raysOf[part];
                for (const Work& job : work) {
                    const int iBase = (job.tile % g.TilesU()) * kTileSide;
                    const int jBase = (job.tile / g.TilesU()) * kTileSide;
                    rays += kTileRays;
                    for (const uint32_t* b = job.begin; b < job.end; ++b) {
                        const SweepRange& r = ranges[*b * 3 + k];
                        rays += static_cast<double>(std::max(0, std::min(r.i1, iBase + kTileSide - 1) - std::max(r.i0, iBase) + 1)) *
                                std::max(0, std::min(r.j1, jBase + kTileSide - 1) - std::max(r.j0, jBase) + 1);
                    }
                }
            };
            // the grids' binning first (the longest tasks), then the moves' tables: one parallel
            // call, the threads woken once
            ParallelFor(static_cast<int>(n) + 3 * kBinParts, tableThreads, [&](int task, int) {
                if (task < 3 * kBinParts) {
                    binGrid(task);
                } else {
                    makeRows(static_cast<std::size_t>(task - 3 * kBinParts));
                }
            });
            // the parts joined in order: the grids in turn, each grid's tiles in order
            std::size_t workCount = 0;
            double rays = 0;
            for (int part = 0; part < 3 * kBinParts; ++part) {
                workCount += workOf[part].size();
                rays += raysOf[part];
            }
            std::vector<Work> work;
            work.reserve(workCount);
            for (const std::vector<Work>& w : workOf) {
                work.insert(work.end(), w.begin(), w.end());
            }

            const int threads = static_cast<int>(std::min<double>(m_threads, 1 + std::floor(rays / kRaysPerThread)));
            hbkTileRewrites rewrites(work.size());
            const uint64_t stamp = BeginChange();
            auto recordChangedTiles = [&] { rewrites.ForChangedTiles([&](const hbkTileChange& change) { RecordTile(change, stamp); }); };
            try {
                ParallelFor(static_cast<int>(work.size()), threads, [&](int w, int) {
                    const Work& job = work[w];
                    hbkDexelGrid& g = m_grids[job.grid];
                    hbkDexelTile& tile = g.Tile(job.tile);
                    Scratch& s = ThreadScratch();
                    rewrites.Begin(w, tile);
                    ReadTileRays(tile, s.in, s.rays);
                    bool rayChanged[kTileRays] = {};
                    hbkTileChange tileChange{job.grid, job.tile, std::numeric_limits<int>::max(), -1,
                                             std::numeric_limits<int>::max(), -1,
                                             std::numeric_limits<double>::infinity(),
                                             -std::numeric_limits<double>::infinity()};
                    const int iBase = (job.tile % g.TilesU()) * kTileSide;
                    const int jBase = (job.tile / g.TilesU()) * kTileSide;
                    // the tile's ray origins and distances from the axis of the rays along it,
                    // made once
                    hbkVec3 origins[kTileRays];
                    double along[kTileRays];
                    RowDistances rowDistances;
                    bool alongMade = false;
                    // g.RayOrigin's values, made in place: its result copied from the stack would
                    // be read back across the stores of its coordinates (a stall per ray)
                    const int axisU = g.AxisU(), axisV = g.AxisV();
                    for (int rn = 0; rn < kTileRays; ++rn) {
                        hbkVec3& origin = origins[rn];
                        origin = g.Origin();
                        origin[axisU] += (iBase + rn % kTileSide + 0.5) * g.Pitch();
                        origin[axisV] += (jBase + rn / kTileSide + 0.5) * g.Pitch();
                    }
                    s.pending.clear();
                    bool anyEnds = false;
                    // rays across the axis left by a cut of their middle, and such cuts deferred
                    s.middles.Begin();
                    auto makeMiddles = [&] {
                        s.middles.TakeAll([&](int rn, const hbkAcrossMiddles::Deferred& d) {
                            CutMiddle(s.rays[rn].front(), rn, origins[rn], job.grid, s.middles.Lateral(), d, s.ends);
                            anyEnds = true;
                        });
                        s.middles.Forget();
                    };
                    // cuts that only lower a segment's top, one after the other, made by the
                    // last of them alone (see TopTrims)
                    TopTrims trims(s.rays, g.Length(), m_minLength, s.pending, tileChange, rayChanged, iBase, jBase,
                                   s.trimRecords);
                    const auto entry = [&](int rn, uint32_t m, double askLo, float top) {
                        hbkTurningSweep::Interval span;
                        if (!turning[m]->AlongSpanLazy(origins[rn], along[rn], askLo, top, s.cut, span)) {
                            throw std::logic_error("A deferred turning cut has lost its span.");
                        }
                        return span;
                    };
                    // The moves' row tables and cut intervals were made by other threads, a
                    // move's rows for its whole range: a tile reads a few lines of each, rarely
                    // in the cache. They are fetched ahead: the rows of the move three ahead, and
                    // the first interval of each row across the axis of the move one ahead (its
                    // rows fetched two moves before). Inlined: a call of its own would be taken
                    // for one without effects and left out.
                    auto fetchLines = [](const void* first, std::size_t bytes) __attribute__((always_inline)) {
                        const auto end = reinterpret_cast<std::uintptr_t>(first) + bytes;
                        for (auto p = reinterpret_cast<std::uintptr_t>(first) & ~std::uintptr_t{63}; p < end; p += 64) {
                            __builtin_prefetch(reinterpret_cast<const void*>(p));
                        }
                    };
                    auto fetchAhead = [&](const uint32_t* b) __attribute__((always_inline)) {
                        if (b + 3 < job.end && turning[b[3]]) {
                            const uint32_t m = b[3];
                            const SweepRange& r = ranges[m * 3 + job.grid];
                            const std::size_t at = rowStart[m * 3 + job.grid];
                            if (reaches[m].axis == job.grid) {
                                const int j0 = std::max(r.j0, jBase), j1 = std::min(r.j1, jBase + kTileSide - 1);
                                if (j0 <= j1) {
                                    fetchLines(&rowsAlong[at + static_cast<std::size_t>(j0 - r.j0)],
                                               static_cast<std::size_t>(j1 - j0 + 1) * sizeof(AnnulusRow));
                                }
                            } else {
                                const bool axialU = g.AxisU() == reaches[m].axis;
                                const int cell0 = axialU ? r.i0 : r.j0, base = axialU ? iBase : jBase;
                                const int x0 = std::max(cell0, base), x1 = std::min(axialU ? r.i1 : r.j1, base + kTileSide - 1);
                                if (x0 <= x1) {
                                    fetchLines(&rowsAcross[at + static_cast<std::size_t>(x0 - cell0)],
                                               static_cast<std::size_t>(x1 - x0 + 1) * sizeof(AcrossRow));
                                }
                            }
                        }
                        if (b + 1 < job.end && turning[b[1]] && reaches[b[1]].axis != job.grid) {
                            const uint32_t m = b[1];
                            const SweepRange& r = ranges[m * 3 + job.grid];
                            const AcrossRow* const cells = &rowsAcross[rowStart[m * 3 + job.grid]];
                            const hbkTurningSweep::Interval* const cuts = acrossCuts[m].data();
                            const bool axialU = g.AxisU() == reaches[m].axis;
                            const int cell0 = axialU ? r.i0 : r.j0, base = axialU ? iBase : jBase;
                            const int x0 = std::max(cell0, base), x1 = std::min(axialU ? r.i1 : r.j1, base + kTileSide - 1);
                            for (int x = x0; x <= x1; ++x) {
                                const AcrossRow& cell = cells[x - cell0];
                                if (cell.cutEnd > cell.cut) {
                                    __builtin_prefetch(&cuts[cell.cut]);
                                }
                            }
                        }
                    };
                    for (const uint32_t* b = job.begin; b < job.end; ++b) {
                        fetchAhead(b);
                        if (s.pending.size() > kMostPending) {
                            ResolvePending(s.pending, s.ends, anyEnds, turning.data(), job.grid, origins, along, s.rays);
                        }
                        const uint32_t m = *b;
                        const SweepRange& r = ranges[m * 3 + job.grid];
                        if (!(r.depthHi > tile.MinLo() && r.depthLo < tile.MaxHi())) {
                            continue;
                        }
                        const hbkRaySweep& sweep = *sweeps[first + m];
                        if (!(turning[m] && reaches[m].axis == job.grid)) {
                            trims.ApplyAll(entry);
                        }
                        if (!(turning[m] && reaches[m].axis != job.grid) && s.middles.Active()) {
                            makeMiddles();
                        }
                        const int i0 = std::max(r.i0, iBase), i1 = std::min(r.i1, iBase + kTileSide - 1);
                        const int j0 = std::max(r.j0, jBase), j1 = std::min(r.j1, jBase + kTileSide - 1);
                        // cuts ray (i, j) by the spans spansOf(origin, lo, hi, spans) gives, the
                        // normal code at an end codeOf(rn, span, upper) made only when kept;
                        // changed(rn, i, j, lo, hi) records a span [lo, hi] that changed the ray
                        auto cutRay = [&](int i, int j, auto&& spansOf, auto& spans, auto&& codeOf, auto&& changed) __attribute__((always_inline)) {
                            const int rn = (i - iBase) + kTileSide * (j - jBase);
                            std::vector<hbkDexelSegment>& ray = s.rays[rn];
                            if (ray.empty()) {
                                return;
                            }
                            // only the depths where the ray holds material
                            const double lo = std::max(r.depthLo, static_cast<double>(ray.front().lo));
                            const double hi = std::min(r.depthHi, static_cast<double>(ray.back().hi));
                            if (!(hi - lo >= m_minLength)) {
                                return;
                            }
                            spans.clear();
                            const hbkVec3& origin = origins[rn];
                            spansOf(origin, lo, hi, spans);
                            for (const auto& span : spans) {
                                if (SubtractInterval(
                                        ray, span.lo, span.hi, m_minLength,
                                        [&] { return codeOf(rn, span, false); },
                                        [&] { return codeOf(rn, span, true); })) {
                                    changed(rn, i, j, span.lo, span.hi);
                                }
                            }
                        };
                        // a changed ray joined to the tile's record at once
                        auto recordRay = [&](int rn, int i, int j, double lo, double hi) __attribute__((always_inline)) {
                            rayChanged[rn] = true;
                            tileChange.Join(i, i, j, j, lo, hi);
                        };
                        auto raySpans = [&](const hbkVec3& origin, double lo, double hi, std::vector<hbkRaySpan>& out) {
                            sweep.RaySpansWithMemo(job.grid, origin, lo, hi, out, s.memo);
                        };
                        auto spanCode = [](int, const hbkRaySpan& span, bool upper) {
                            return EncodeNormal(-(upper ? span.nhi : span.nlo));
                        };
                        const hbkTurningSweep* turn = turning[m];
                        if (!turn) {
                            const int rows = sweep.RowAxis(job.grid);
                            if (rows < 0) {
                                for (int j = j0; j <= j1; ++j) {
                                    for (int i = i0; i <= i1; ++i) {
                                        cutRay(i, j, raySpans, s.spans, spanCode, recordRay);
                                    }
                                }
                                continue;
                            }
                            // row by row, only the rays within the solid's section
                            const bool rowsAlongV = rows == g.AxisV();
                            const int lateral = rowsAlongV ? g.AxisU() : g.AxisV();
                            const int x0 = rowsAlongV ? j0 : i0, x1 = rowsAlongV ? j1 : i1;
                            const int l0 = rowsAlongV ? i0 : j0, l1 = rowsAlongV ? i1 : j1;
                            for (int x = x0; x <= x1; ++x) {
                                double lo = 0, hi = 0;
                                sweep.RowReach(job.grid, g.Origin()[rows] + (x + 0.5) * g.Pitch(), lo, hi);
                                int c0 = 0, c1 = -1;
                                IndexRange(lo, hi, g.Origin()[lateral], g.Pitch(), l1 + 1, c0, c1);
                                for (int c = std::max(c0, l0); c <= c1; ++c) {
                                    if (rowsAlongV) {
                                        cutRay(c, x, raySpans, s.spans, spanCode, recordRay);
                                    } else {
                                        cutRay(x, c, raySpans, s.spans, spanCode, recordRay);
                                    }
                                }
                            }
                            continue;
                        }
                        const hbkTurningBounds::Reach& reach = reaches[m];
                        const hbkVec3& o = g.Origin();
                        if (reach.axis == job.grid) {
                            // rays parallel to the axis: the annulus of the reach, row by row
                            if (!alongMade) {
                                for (int rn = 0; rn < kTileRays; ++rn) {
                                    along[rn] = hbkTurningSweep::AlongDistance(job.grid, origins[rn]);
                                }
                                rowDistances.Make(along);
                                alongMade = true;
                            }
                            int rayNumber = 0;
                            auto alongSpans = [&](const hbkVec3& origin, double lo, double hi,
                                                  std::vector<hbkTurningSweep::Interval>& out) {
                                turn->AlongSpansLazy(origin, along[rayNumber], lo, hi, s.cut, out);
                            };
                            auto alongCode = [&](int, const hbkTurningSweep::Interval& span, bool upper) {
                                return Pend(s.pending, upper ? span.nhi : span.nlo, 0.0, m, false);
                            };
                            // the extent of the rays cut in turn, gathered over the rays (visited
                            // in increasing order) and joined to the tile's record after them: the
                            // least and greatest ray give the rows, their columns' bits the columns.
                            // The record's upper depth is joined at once: a deferral reads it.
                            int changedFirst = kTileRays, changedLast = -1;
                            uint32_t changedColumns = 0;
                            double changedD0 = std::numeric_limits<double>::infinity();
                            auto alongChanged = [&](int rn, int, int, double lo, double hi) __attribute__((always_inline)) {
                                rayChanged[rn] = true;
                                changedFirst = std::min(changedFirst, rn);
                                changedLast = rn;
                                changedColumns |= uint32_t{1} << (rn % kTileSide);
                                changedD0 = std::min(changedD0, lo);
                                tileChange.d1 = std::max(tileChange.d1, hi);
                            };
                            // the rays it visits, run by run, and their range of distances from
                            // the axis
                            RayMask visited;
                            bool anyVisited = false;
                            double cLo = std::numeric_limits<double>::infinity(), cHi = -cLo;
                            const std::size_t rows = rowStart[m * 3 + job.grid];
                            for (int j = j0; j <= j1; ++j) {
                                int runs[4];
                                const int count =
                                    RowRuns(rowsAlong[rows + static_cast<std::size_t>(j - r.j0)], i0, i1, runs);
                                // the row's runs gathered as the row's bits, added once
                                uint64_t rowBits = 0;
                                for (int q = 0; q < count; ++q) {
                                    const int runFirst = runs[2 * q] - iBase, runLast = runs[2 * q + 1] - iBase;
                                    rowBits |= RayMask::RunBits(runFirst, runLast);
                                    rowDistances.Join(along, j - jBase, runFirst, runLast, cLo, cHi);
                                }
                                visited.AddRow(j - jBase, rowBits);
                                anyVisited = anyVisited || count > 0;
                            }
                            // filled by AlongBounds where it is used (not cleared: some 300 bytes
                            // per tile and move)
                            hbkTurningSweep::AlongBound bound;
                            const bool bounded = anyVisited && turn->AlongBounds(cLo, cHi, bound);
                            if (bounded) {
                                // in depth along the rays (their origins lie at the grid's origin
                                // on the axis)
                                bound.Shift(o[job.grid]);
                                trims.Hold(m, bound, cLo, cHi, r.depthLo, r.depthHi, visited);
                            } else {
                                trims.Release();
                            }
                            // the rays not deferred again with their group, in increasing order;
                            // a ray without material is passed over (no deferred cut waits on it)
                            const RayMask rest = bounded ? visited.Without(trims.Taken()) : visited;
                            for (int word = 0; word < RayMask::kWords; ++word) {
                                for (uint64_t bits = rest.w[word]; bits != 0; bits &= bits - 1) {
                                    const int rn = 64 * word + std::countr_zero(bits);
                                    if (s.rays[rn].empty()) {
                                        continue;
                                    }
                                    if (bounded) {
                                        double entryLo = 0, entryHi = 0, exitLo = 0;
                                        bound.Bounds(along[rn], entryLo, entryHi, exitLo);
                                        if (trims.Defer(rn, m, along[rn], r.depthLo, r.depthHi, entryLo, entryHi,
                                                        exitLo)) {
                                            continue;
                                        }
                                    }
                                    trims.Apply(rn, entry);
                                    rayNumber = rn;
                                    cutRay(iBase + rn % kTileSide, jBase + rn / kTileSide, alongSpans, s.along,
                                           alongCode, alongChanged);
                                }
                            }
                            if (changedLast >= 0) {
                                tileChange.i0 = std::min(tileChange.i0, iBase + std::countr_zero(changedColumns));
                                tileChange.i1 =
                                    std::max(tileChange.i1, iBase + static_cast<int>(std::bit_width(changedColumns)) - 1);
                                tileChange.j0 = std::min(tileChange.j0, jBase + changedFirst / kTileSide);
                                tileChange.j1 = std::max(tileChange.j1, jBase + changedLast / kTileSide);
                                tileChange.d0 = std::min(tileChange.d0, changedD0);
                            }
                            continue;
                        }
                        // rays across the axis: per cell along it, the region clipped once, the
                        // rays within the cell's radius
                        const bool axialU = g.AxisU() == reach.axis;
                        const int lateral = axialU ? g.AxisV() : g.AxisU();
                        const int x0 = axialU ? i0 : j0, x1 = axialU ? i1 : j1;
                        const int l0 = axialU ? j0 : i0, l1 = axialU ? j1 : i1;
                        const std::size_t cells = rowStart[m * 3 + job.grid];
                        const int cell0 = axialU ? r.i0 : r.j0;
                        if (!s.middles.Holds(lateral)) {
                            makeMiddles();
                        }
                        s.middles.Use(lateral);
                        for (int x = x0; x <= x1; ++x) {
                            const AcrossRow& cell = rowsAcross[cells + static_cast<std::size_t>(x - cell0)];
                            const int c0 = std::max(cell.c0, l0), c1 = std::min(cell.c1, l1);
                            if (c1 < c0 || cell.cutEnd == cell.cut) {
                                continue;
                            }
                            const std::vector<hbkTurningSweep::Interval>& cuts = acrossCuts[m];
                            const double ok = o[job.grid];
                            const bool single = cell.cutEnd - cell.cut == 1;
                            const hbkAcrossMiddles::Row middleRow{single ? &cuts[cell.cut] : nullptr, r.depthLo,
                                                                  r.depthHi, ok, m_minLength};
                            // the row's run of rays left alike, settled at once when it can be:
                            // a row settled whole needs nothing more
                            const int cBase = axialU ? jBase : iBase;
                            const hbkAcrossMiddles::RowRays rowRays =
                                axialU ? hbkAcrossMiddles::RowRays{x - iBase, x - iBase, kTileSide}
                                       : hbkAcrossMiddles::RowRays{x - jBase, kTileSide * (x - jBase), 1};
                            int skipFirst = std::numeric_limits<int>::max(), skipLast = 0;
                            if (s.middles.PassRun(rowRays, c0 - cBase, c1 - cBase, origins, lateral, m, middleRow)) {
                                skipFirst = s.middles.RunFirst(rowRays.row) + cBase;
                                skipLast = s.middles.RunLast(rowRays.row) + cBase;
                                if (skipFirst == c0 && skipLast == c1) {
                                    continue;
                                }
                            }
                            s.cut.assign(cuts.begin() + static_cast<std::ptrdiff_t>(cell.cut),
                                         cuts.begin() + static_cast<std::ptrdiff_t>(cell.cutEnd));
                            // a ray whose material lies nearer the axis than the region
                            // there has nothing to cut
                            const double inner2 = s.cut.front().lo * s.cut.front().lo * (1 - 1e-9);
                            auto acrossSpans = [&](const hbkVec3& origin, double lo, double hi,
                                                   std::vector<hbkTurningSweep::AcrossSpan>& out) {
                                const double c = origin[lateral];
                                const double far2 = std::max((lo + ok) * (lo + ok), (hi + ok) * (hi + ok));
                                if (far2 + c * c < inner2) {
                                    return;
                                }
                                turn->AcrossSpansLazy(s.cut, job.grid, origin, lo, hi, out);
                            };
                            auto acrossCode = [&](int, const hbkTurningSweep::AcrossSpan& span, bool upper) {
                                return upper ? Pend(s.pending, span.nhi, span.shi, m, true)
                                             : Pend(s.pending, span.nlo, span.slo, m, true);
                            };
                            // A ray whose one segment the row's one interval cuts on both sides
                            // of the axis, leaving its middle: the spans AcrossSpansLazy gives
                            // and the two cuts SubtractInterval makes, done directly (the same
                            // values and codes); false, with nothing done, for any other case.
                            // What it reads of the row is held in locals (the flag stores would
                            // otherwise reload it per ray), and the extent of the rays it changes
                            // is gathered over the row and joined to the tile's record after it.
                            const hbkTurningSweep::Interval iv = s.cut.front();
                            const double depthLo = r.depthLo, depthHi = r.depthHi;
                            const float minLength = m_minLength;
                            int changedLo = std::numeric_limits<int>::max(), changedHi = -1;
                            double changedD0 = std::numeric_limits<double>::infinity(), changedD1 = -changedD0;
                            int made = 0; // rays cut directly in the row
                            auto cutMiddle = [&](int rn, int c) __attribute__((always_inline)) {
                                std::vector<hbkDexelSegment>& ray = s.rays[rn];
                                if (ray.size() != 1 || !single) {
                                    return false;
                                }
                                hbkDexelSegment& seg = ray.front();
                                const double lo = std::max(depthLo, static_cast<double>(seg.lo));
                                const double hi = std::min(depthHi, static_cast<double>(seg.hi));
                                if (!(hi - lo >= minLength) || lo != seg.lo || hi != seg.hi) {
                                    return false;
                                }
                                const hbkVec3& origin = origins[rn];
                                const double cl = origin[lateral];
                                const double far2 = std::max((lo + ok) * (lo + ok), (hi + ok) * (hi + ok));
                                if (far2 + cl * cl < inner2) {
                                    return true; // no spans: nothing cut
                                }
                                const double q = origin[job.grid];
                                const double ca = std::abs(cl);
                                if (!(iv.lo > ca)) {
                                    return false;
                                }
                                const double outer = std::sqrt(iv.hi * iv.hi - ca * ca);
                                const double inner = std::sqrt(iv.lo * iv.lo - ca * ca);
                                // the spans [-q - outer, -q - inner] and [-q + inner, -q + outer],
                                // the first reaching past the segment's lower end, the second
                                // past its upper end
                                const double end1 = -q - inner, start2 = -q + inner;
                                if (!(-q - outer <= lo && end1 < hi && start2 > lo && -q + outer >= hi)) {
                                    return false;
                                }
                                const float a1 = seg.lo, b1 = static_cast<float>(end1);
                                const float a2 = static_cast<float>(start2), b2 = seg.hi;
                                // each cut at least the minimum length, the first within the
                                // segment leaving its upper part, the second reaching on past the
                                // top and leaving the middle
                                if (!(b1 - a1 >= minLength && b2 - b1 >= minLength && b2 - a2 >= minLength &&
                                      a2 - b1 >= minLength && b1 < b2 && a2 < b2)) {
                                    return false;
                                }
                                seg.lo = b1;
                                seg.nlo = EndCode(rn, false);
                                SetPending(s.ends[2 * rn], iv.nlo, end1, m, true);
                                seg.hi = a2;
                                seg.nhi = EndCode(rn, true);
                                SetPending(s.ends[2 * rn + 1], iv.nlo, start2, m, true);
                                rayChanged[rn] = true;
                                s.middles.Made(rn, iv.lo);
                                ++made;
                                changedLo = std::min(changedLo, c);
                                changedHi = std::max(changedHi, c);
                                changedD0 = std::min(changedD0, std::min(lo, start2));
                                changedD1 = std::max(changedD1, std::max(end1, hi));
                                return true;
                            };
                            int visited = 0, deferred = 0;
                            for (int c = c0; c <= c1; ++c) {
                                if (c == skipFirst) {
                                    c = skipLast;
                                    continue;
                                }
                                ++visited;
                                const int rn = axialU ? (x - iBase) + kTileSide * (c - jBase)
                                                      : (c - iBase) + kTileSide * (x - jBase);
                                if (const int pass = s.middles.Pass(rn, origins[rn][lateral], m, middleRow)) {
                                    deferred += pass >> 1;
                                    continue;
                                }
                                if (s.middles.HasDeferred(rn)) {
                                    CutMiddle(s.rays[rn].front(), rn, origins[rn], job.grid, lateral, s.middles.Take(rn),
                                              s.ends);
                                    anyEnds = true;
                                }
                                if (!cutMiddle(rn, c)) {
                                    s.middles.Unknown(rn);
                                    if (axialU) {
                                        cutRay(x, c, acrossSpans, s.across, acrossCode, recordRay);
                                    } else {
                                        cutRay(c, x, acrossSpans, s.across, acrossCode, recordRay);
                                    }
                                }
                            }
                            s.middles.Settle(rowRays, c0 - cBase, c1 - cBase, visited, deferred, made, m, middleRow);
                            if (changedHi >= changedLo) {
                                anyEnds = true;
                                const int i0c = axialU ? x : changedLo, i1c = axialU ? x : changedHi;
                                const int j0c = axialU ? changedLo : x, j1c = axialU ? changedHi : x;
                                tileChange.Join(i0c, i1c, j0c, j1c, changedD0, changedD1);
                            }
                        }
                    }
                    makeMiddles();
                    trims.ApplyAll(entry);
                    ResolvePending(s.pending, s.ends, anyEnds, turning.data(), job.grid, origins, along, s.rays);
                    rewrites.Finish(w, tile, s.rays, rayChanged, tileChange, s.out);
                });
            } catch (...) {
                // some tiles may hold the moves, others not: the bounds no longer hold
                m_turningBounds.Reset();
                recordChangedTiles();
                throw;
            }
            recordChangedTiles();
            double removed = 0;
            for (std::size_t w = 0; w < work.size(); ++w) {
                removed += rewrites.RemovedLength(w);
                total.raysChanged += rewrites.ChangedRays(w);
            }
            total.removedVolume += removed * m_pitch * m_pitch / 3.0;
        } catch (const std::bad_alloc&) {
            m_turningBounds.Reset();
            ThrowMemoryExhausted("removing the material of " + std::to_string(count) + " turning or wire moves");
        }
    }
    return total;
}

} // namespace calvex
