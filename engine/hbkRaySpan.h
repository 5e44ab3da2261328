#pragma once
// calvex::hbkRaySpan and the per-ray set operations of the stock.
//
// An hbkRaySpan is a closed depth interval [lo, hi] (mm, double) of one ray that some solid
// occupies, with the solid's outward unit normals (world frame) at its two ends. The
// operations combine a ray's material segments (float depths, hbkDexelSegment) with sorted,
// disjoint spans. Results are rounded to float, pieces shorter than minLength are dropped and
// pieces closer than minLength are merged. New ends take their normal from the span: its own
// normal when material is added, the reversed one when material is cut away.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/hbkDexelSegment.h"
#include "engine/hbkVec3.h"

namespace calvex {

struct hbkRaySpan {
    double lo = 0, hi = 0;
    hbkVec3 nlo, nhi;
};

// Removes span from segments (in place); a span narrower than minLength removes nothing.
// Returns true when the segments changed.
bool SubtractSpan(std::vector<hbkDexelSegment>& segments, const hbkRaySpan& span, float minLength);

// The same for [lo, hi] with the normal codes of the new ends computed on demand:
// codeAtLo() for material that now ends at lo, codeAtHi() for material that now starts at hi.
template <class CodeAtLo, class CodeAtHi>
bool SubtractInterval(std::vector<hbkDexelSegment>& segments, double lo, double hi, float minLength,
                      CodeAtLo&& codeAtLo, CodeAtHi&& codeAtHi);

// Adds span to segments (in place). Returns true when the segments changed.
bool UniteSpan(std::vector<hbkDexelSegment>& segments, const hbkRaySpan& span, float minLength);

// Replaces segments by the union of spans clipped to [0, length]; ends cut by the grid box get
// the box face's normal (-e_axis at depth 0, +e_axis at length).
void AssignSpans(std::vector<hbkDexelSegment>& segments, const std::vector<hbkRaySpan>& spans, int axis,
                 double length, float minLength);

// Sorts spans by lo and merges overlapping or touching ones (the outer ends keep their
// normals).
void NormaliseSpans(std::vector<hbkRaySpan>& spans);

template <class CodeAtLo, class CodeAtHi>
bool SubtractInterval(std::vector<hbkDexelSegment>& segments, double lo, double hi, float minLength,
                      CodeAtLo&& codeAtLo, CodeAtHi&& codeAtHi) {
    const float a = static_cast<float>(lo);
    const float b = static_cast<float>(hi);
    // a cut narrower than minLength (a grazing touch) would only open a gap that must stay closed
    if (!(b - a >= minLength)) {
        return false;
    }
    hbkDexelSegment* s = segments.data();
    const std::size_t n = segments.size();
    std::size_t f = 0; // first segment that ends above a
    while (f < n && !(s[f].hi > a)) {
        ++f;
    }
    if (f == n || !(s[f].lo < b)) {
        return false;
    }
    if (s[f].hi > b) { // the cut lies within one segment
        const bool left = s[f].lo < a && a - s[f].lo >= minLength;
        const bool right = s[f].hi - b >= minLength;
        if (left && right) {
            hbkDexelSegment upper = s[f];
            upper.lo = b;
            upper.nlo = codeAtHi();
            s[f].hi = a;
            s[f].nhi = codeAtLo();
            segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(f + 1), upper);
        } else if (left) {
            s[f].hi = a;
            s[f].nhi = codeAtLo();
        } else if (right) {
            s[f].lo = b;
            s[f].nlo = codeAtHi();
        } else {
            segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(f));
        }
        return true;
    }
    // the cut removes the top of segment f and reaches on
    std::size_t eraseFrom = f;
    if (s[f].lo < a && a - s[f].lo >= minLength) {
        s[f].hi = a;
        s[f].nhi = codeAtLo();
        eraseFrom = f + 1;
    }
    std::size_t k = f + 1; // segments wholly inside the cut end before k
    while (k < n && !(s[k].hi > b)) {
        ++k;
    }
    std::size_t eraseTo = k;
    if (k < n && s[k].lo < b) { // the cut removes the bottom of segment k
        if (s[k].hi - b >= minLength) {
            s[k].lo = b;
            s[k].nlo = codeAtHi();
        } else {
            eraseTo = k + 1;
        }
    }
    if (eraseTo > eraseFrom) {
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(eraseFrom),
                       segments.begin() + static_cast<std::ptrdiff_t>(eraseTo));
    }
    return true;
}

} // namespace calvex
