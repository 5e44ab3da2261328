/*
 * Compares the segments of a tile's marked rays before and after a removal and reports where they
 * differ. Differences reduces one ray to a few ordered depth intervals. Find stores these for the
 * whole tile first, then merges rays with identical intervals into rectangles, using the taken
 * bits so that no interval is reported twice. Because the merging looks at neighbours to the right
 * and below, it cannot start until all rays have been compared.
 */
#include "engine/hbkChangedRays.h"

#include <algorithm>
#include <utility>

namespace calvex {

namespace {

// A depth range along a ray; lo == hi marks a single end that differs.
struct Interval {
    float lo, hi;
};

// Appends the parts of x's material that y lacks (both sorted, disjoint).
void Without(const hbkDexelSegment* x, std::size_t countX, const hbkDexelSegment* y, std::size_t countY,
             std::vector<Interval>& out) {
    std::size_t k = 0;
    for (std::size_t n = 0; n < countX; ++n) {
        float at = x[n].lo;
        // Segments of y that end before this one begins also end before all later ones, so k never
        // goes back.
        while (k < countY && y[k].hi <= at) {
            ++k;
        }
        // y's segments from k on that begin before x[n] ends cover parts of it
        std::size_t m = k;
        // m runs ahead separately because one segment of y may reach into several of x. For x =
        // [0, 10] and y = [2, 4], [6, 12] this yields [0, 2] and [4, 6], and at = 12 leaves no
        // rest.
        for (; m < countY && y[m].lo < x[n].hi; ++m) {
            if (y[m].lo > at) {
                out.push_back({at, y[m].lo});
            }
            at = std::max(at, y[m].hi);
        }
        if (at < x[n].hi) {
            out.push_back({at, x[n].hi});
        }
    }
}

// Appends the depths of x's ends that y lacks (the same depth, side and normal code).
void EndsWithout(const hbkDexelSegment* x, std::size_t countX, const hbkDexelSegment* y, std::size_t countY,
                 std::vector<Interval>& out) {
    for (std::size_t n = 0; n < countX; ++n) {
        bool lo = false, hi = false;
        for (std::size_t m = 0; m < countY; ++m) {
            // Depths are compared exactly, and a lower end is matched with lower ends alone. This
            // catches a normal that changed at an unchanged depth, which Without cannot see.
            lo = lo || (y[m].lo == x[n].lo && y[m].nlo == x[n].nlo);
            hi = hi || (y[m].hi == x[n].hi && y[m].nhi == x[n].nhi);
        }
        if (!lo) {
            out.push_back({x[n].lo, x[n].lo});
        }
        if (!hi) {
            out.push_back({x[n].hi, x[n].hi});
        }
    }
}

} // namespace

int hbkChangedRays::Differences(const hbkDexelSegment* a, std::size_t countA, const hbkDexelSegment* b,
                                std::size_t countB, double joinGap, float (&lo)[kMostPerRay],
                                float (&hi)[kMostPerRay]) {
    if (countA == countB && std::equal(a, a + countA, b, [](const hbkDexelSegment& x, const hbkDexelSegment& y) {
            return x.lo == y.lo && x.hi == y.hi && x.nlo == y.nlo && x.nhi == y.nhi;
        })) {
        return 0;
    }
    if (countA == 1 && countB == 1 && std::max(a->lo, b->lo) < std::min(a->hi, b->hi)) {
        // the usual case (a cut from one end or from both): the ends that moved, each with what
        // the material lost between its two depths
        int count = 0;
        // Going from [0, 10] to [3, 10] gives the interval [0, 3]; a changed normal alone gives
        // one of zero length.
        if (a->lo != b->lo || a->nlo != b->nlo) {
            lo[0] = std::min(a->lo, b->lo);
            hi[0] = std::max(a->lo, b->lo);
            count = 1;
        }
        if (a->hi != b->hi || a->nhi != b->nhi) {
            const float l = std::min(a->hi, b->hi), h = std::max(a->hi, b->hi);
            // The overlap required above puts l beyond hi[0], so the two intervals are already in
            // order and h is the larger end.
            if (count > 0 && static_cast<double>(l) - hi[0] < joinGap) {
                hi[0] = h;
            } else {
                lo[count] = l;
                hi[count] = h;
                ++count;
            }
        }
        return count;
    }
    // Kept per thread so that its memory is reused from ray to ray.
    thread_local std::vector<Interval> parts;
    parts.clear();
    Without(a, countA, b, countB, parts);
    Without(b, countB, a, countA, parts);
    EndsWithout(a, countA, b, countB, parts);
    EndsWithout(b, countB, a, countA, parts);
    std::sort(parts.begin(), parts.end(), [](const Interval& x, const Interval& y) { return x.lo < y.lo; });
    int count = 0;
    for (const Interval& p : parts) {
        // Once all places are used, the gap no longer matters and the last interval absorbs the
        // rest.
        if (count > 0 && (static_cast<double>(p.lo) - hi[count - 1] < joinGap || count == kMostPerRay)) {
            // The parts are sorted by lo alone, so an earlier one may reach further than this one.
            hi[count - 1] = std::max(hi[count - 1], p.hi);
            continue;
        }
        lo[count] = p.lo;
        hi[count] = p.hi;
        ++count;
    }
    return count;
}

void hbkChangedRays::Find(const hbkDexelSegment* before, const uint32_t* countsBefore,
                          const std::vector<std::vector<hbkDexelSegment>>& after, const bool* marked, double joinGap,
                          std::vector<hbkRayChange>& out) {
    const hbkDexelSegment* at = before;
    for (int rn = 0; rn < kTileRays; ++rn) {
        // An unmarked ray keeps a count of 0 and so never matches as a neighbour.
        m_count[rn] = 0;
        m_taken[rn] = 0;
        if (marked[rn]) {
            const std::vector<hbkDexelSegment>& now = after[static_cast<std::size_t>(rn)];
            m_count[rn] = static_cast<uint8_t>(
                Differences(at, countsBefore[rn], now.data(), now.size(), joinGap, m_lo[rn], m_hi[rn]));
        }
        // Advances for unmarked rays too, since before holds the segments of the whole tile.
        at += countsBefore[rn];
    }
    // the interval q of ray rn's neighbour that equals (lo, hi) and is not yet taken, else -1
    const auto same = [&](int rn, float lo, float hi) {
        for (int q = 0; q < m_count[rn]; ++q) {
            // Exact equality lets one lo and hi stand for the whole rectangle without widening any
            // ray's interval.
            if (!(m_taken[rn] >> q & 1) && m_lo[rn][q] == lo && m_hi[rn][q] == hi) {
                return q;
            }
        }
        return -1;
    };
    for (int rn = 0; rn < kTileRays; ++rn) {
        for (int q = 0; q < m_count[rn]; ++q) {
            if (m_taken[rn] >> q & 1) {
                continue;
            }
            const float lo = m_lo[rn][q], hi = m_hi[rn][q];
            m_taken[rn] |= static_cast<uint8_t>(1u << q);
            // along the row first, then whole rows of that width below
            const int i = rn % kTileSide, j = rn / kTileSide;
            int wide = 1;
            while (i + wide < kTileSide) {
                const int r = same(rn + wide, lo, hi);
                if (r < 0) {
                    break;
                }
                m_taken[rn + wide] |= static_cast<uint8_t>(1u << r);
                ++wide;
            }
            int high = 1;
            for (; j + high < kTileSide; ++high) {
                const int row = rn + kTileSide * high;
                int found[kTileSide];
                bool whole = true;
                for (int c = 0; c < wide && whole; ++c) {
                    // The matches are remembered and marked once the whole row has passed; a row
                    // that matches in part stays free for later entries. If three rays share an
                    // interval but just the first two below them do, the result is a 3 by 1 and a
                    // 2 by 1 entry.
                    found[c] = same(row + c, lo, hi);
                    whole = found[c] >= 0;
                }
                if (!whole) {
                    break;
                }
                for (int c = 0; c < wide; ++c) {
                    m_taken[row + c] |= static_cast<uint8_t>(1u << found[c]);
                }
            }
            out.push_back({static_cast<uint16_t>(rn), static_cast<uint8_t>(wide), static_cast<uint8_t>(high), lo, hi});
        }
    }
}

} // namespace calvex
