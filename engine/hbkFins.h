#pragma once
// calvex::DropFins: the material a milling cut leaves thinner than a tenth of the pitch along a
// ray is not kept.
//
// Two cuts that touch (a slot beside a slot, a ring's rounded end against the next ring's
// side) leave between them a sheet of material as thin as their sampled boundaries differ:
// micrometres on the rays across it, nothing on the rays of the other two grids, which run
// between cells. Kept, the rays across it make the surface draw it as a wall one cell high:
// a fin. A piece thinner than a tenth of the pitch (the library's default cutting tolerance),
// within which the cut itself is known, is therefore dropped with the cut that left it, on
// whichever side of the cut it lies (against an earlier cut or against a face of the stock:
// the stock does not record which ends were cut). The stock keeps every piece at least that
// long.
#include <algorithm>
#include <vector>

#include "engine/hbkDexelSegment.h"

namespace calvex {

// The least thickness a milling cut leaves along a ray (mm), for a stock of pitch and minimum
// length minLength (hbkTriDexelStock.h).
inline float FinLength(double pitch, float minLength) {
    return std::max(minLength, static_cast<float>(pitch / 10));
}

// After segments had [lo, hi] cut away (the depths as the cut rounded them to float): drops
// the piece that ends at lo and the one that begins at hi when shorter than finLength.
// Returns whether it dropped one.
inline bool DropFins(std::vector<hbkDexelSegment>& segments, double lo, double hi, float finLength) {
    const float a = static_cast<float>(lo);
    const float b = static_cast<float>(hi);
    bool dropped = false;
    auto s = std::find_if(segments.begin(), segments.end(), [a](const hbkDexelSegment& x) { return x.hi >= a; });
    if (s != segments.end() && s->hi == a) {
        if (s->hi - s->lo < finLength) {
            s = segments.erase(s);
            dropped = true;
        } else {
            ++s;
        }
    }
    if (s != segments.end() && s->lo == b && s->hi - s->lo < finLength) {
        segments.erase(s);
        dropped = true;
    }
    return dropped;
}

} // namespace calvex
