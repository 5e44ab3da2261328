/*
 * Adds and removes depth intervals on one ray's sorted material segments. AssignSpans rebuilds a
 * ray by clipping each span to the grid and feeding it to UniteSpan, which relies on the segments
 * being sorted and disjoint and leaves them so.
 */
#include "engine/hbkRaySpan.h"

#include <algorithm>

#include "engine/hbkNormalCode.h"

namespace calvex {

bool SubtractSpan(std::vector<hbkDexelSegment>& segments, const hbkRaySpan& span, float minLength) {
    // Material left beside a cut faces into the removed solid, hence the reversed normals; the
    // lambdas encode them only for ends that are really made.
    return SubtractInterval(
        segments, span.lo, span.hi, minLength, [&] { return EncodeNormal(-span.nlo); },
        [&] { return EncodeNormal(-span.nhi); });
}

bool UniteSpan(std::vector<hbkDexelSegment>& segments, const hbkRaySpan& span, float minLength) {
    float a = static_cast<float>(span.lo);
    float b = static_cast<float>(span.hi);
    if (!(b > a)) {
        return false;
    }
    uint32_t na = EncodeNormal(span.nlo);
    uint32_t nb = EncodeNormal(span.nhi);
    // segments that touch [a - minLength, b + minLength] merge with the span
    auto first = std::lower_bound(segments.begin(), segments.end(), a,
                                  [minLength](const hbkDexelSegment& s, float v) { return s.hi + minLength < v; });
    auto last = first;
    while (last != segments.end() && last->lo - minLength <= b) {
        ++last;
    }
    // With minLength 0.01, adding [1.005, 2.5] to [0, 1] and [2, 3] gives one segment [0, 3],
    // whose outer ends keep their old normals.
    if (first != last) {
        if (first->lo <= a) {
            a = first->lo;
            na = first->nlo;
        }
        const hbkDexelSegment& tail = *(last - 1);
        if (tail.hi >= b) {
            b = tail.hi;
            nb = tail.nhi;
        }
        if (last - first == 1 && first->lo == a && first->hi == b) {
            return false; // already inside
        }
    } else if (b - a < minLength) {
        // Only a short span that touches nothing is dropped; one near a segment has extended it
        // above.
        return false;
    }
    const hbkDexelSegment merged{a, b, na, nb};
    // Kept as an index because erase invalidates the iterators.
    const auto at = first - segments.begin();
    segments.erase(first, last);
    segments.insert(segments.begin() + at, merged);
    return true;
}

void AssignSpans(std::vector<hbkDexelSegment>& segments, const std::vector<hbkRaySpan>& spans, int axis,
                 double length, float minLength) {
    segments.clear();
    for (const hbkRaySpan& s : spans) {
        hbkRaySpan clipped = s;
        if (clipped.lo < 0.0) {
            clipped.lo = 0.0;
            clipped.nlo = hbkVec3{};
            clipped.nlo[axis] = -1.0; // cut by the grid box's lower face
        }
        if (clipped.hi > length) {
            clipped.hi = length;
            clipped.nhi = hbkVec3{};
            clipped.nhi[axis] = 1.0;
        }
        // A span wholly off the grid comes out reversed, [-3, -1] as [0, -1], and is skipped here.
        if (clipped.hi > clipped.lo) {
            UniteSpan(segments, clipped, minLength);
        }
    }
}

void NormaliseSpans(std::vector<hbkRaySpan>& spans) {
    if (spans.size() < 2) {
        return;
    }
    std::sort(spans.begin(), spans.end(), [](const hbkRaySpan& x, const hbkRaySpan& y) { return x.lo < y.lo; });
    // w is the last merged span, compacted in place: [0, 2], [1, 5], [7, 8] become [0, 5], [7, 8].
    std::size_t w = 0;
    for (std::size_t r = 1; r < spans.size(); ++r) {
        if (spans[r].lo <= spans[w].hi) {
            if (spans[r].hi > spans[w].hi) {
                spans[w].hi = spans[r].hi;
                spans[w].nhi = spans[r].nhi;
            }
        } else {
            spans[++w] = spans[r];
        }
    }
    spans.resize(w + 1);
}

} // namespace calvex
