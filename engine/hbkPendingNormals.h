#pragma once
// The pending normals of a turning removal (hbkSweepRemoval.cpp): an end a turning move cuts
// holds a pending code naming a record of the move and its region normal until the tile's moves
// are all cut, and only the ends still standing then get their normal codes (ResolvePending).
// The records of a ray's two ends while it is one segment lie in the ray's own slots (EndCode);
// a deferred middle cut across the axis writes its ends there (CutMiddle).
//
// Internal to hbkSweepRemoval.cpp, its only includer: the definitions keep the internal
// linkage they had there, so that the compiler inlines and lays out the tile loop as before.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/hbkAcrossMiddles.h"
#include "engine/hbkDexelSegment.h"
#include "engine/hbkDexelTile.h"
#include "engine/hbkNormalCode.h"
#include "engine/hbkTurningSweep.h"
#include "engine/hbkVec3.h"

namespace calvex {

namespace {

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

} // namespace

} // namespace calvex
