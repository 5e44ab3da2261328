#pragma once
// The rays along a turning axis whose top segment consecutive moves only lower, cut by the last
// of them alone (TopTrims, for hbkSweepRemoval.cpp's tile loop), and the sets of a tile's rays
// those moves visit and defer (RayMask) with their distances from the axis (RowDistances).
//
// Internal to hbkSweepRemoval.cpp, its only includer: the definitions keep the internal
// linkage they had there, so that the compiler inlines and lays out the tile loop as before.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/hbkDexelSegment.h"
#include "engine/hbkDexelTile.h"
#include "engine/hbkRaySpan.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurningSweep.h"
#include "engine/hbkPendingNormals.h"

namespace calvex {

namespace {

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

} // namespace

} // namespace calvex
