#pragma once
// calvex::AssembleSpans: the spans of a ray inside a solid, from the parameters where the ray
// may cross the solid's boundary.
//
// crossings holds candidate parameters s (in any order, duplicates and spurious ones
// allowed) with the outward normal the boundary has there. Between two neighbouring
// candidates the ray is either inside or outside; inside(s) decides at the middle of each
// such piece within [sMin, sMax]. Neighbouring inside pieces join; a span takes the normals of
// the candidates that bound it (a span bounded by sMin or sMax gets -direction or
// +direction). Pieces shorter than 1e-12 are not classified.
#include <algorithm>
#include <vector>

#include "engine/hbkRaySpan.h"

namespace calvex {

// A candidate crossing: its ray parameter and the boundary's outward normal there.
struct hbkSpanCrossing {
    double s;
    hbkVec3 normal;
};

template <class Inside>
void AssembleSpans(std::vector<hbkSpanCrossing>& crossings, double sMin, double sMax, const hbkVec3& direction,
                   Inside&& inside, std::vector<hbkRaySpan>& out) {
    std::sort(crossings.begin(), crossings.end(),
              [](const hbkSpanCrossing& a, const hbkSpanCrossing& b) { return a.s < b.s; });
    hbkSpanCrossing prev{sMin, -direction};
    bool open = false;
    hbkRaySpan span;
    auto step = [&](const hbkSpanCrossing& next) {
        if (next.s - prev.s > 1e-12) {
            const bool in = inside(0.5 * (prev.s + next.s));
            if (in && !open) {
                span.lo = prev.s;
                span.nlo = prev.normal;
                open = true;
            } else if (!in && open) {
                span.hi = prev.s;
                span.nhi = prev.normal;
                out.push_back(span);
                open = false;
            }
        }
        prev = next;
    };
    for (const hbkSpanCrossing& c : crossings) {
        if (c.s > sMin && c.s < sMax) {
            step(c);
        }
    }
    step({sMax, direction});
    if (open) {
        span.hi = sMax;
        span.nhi = direction;
        out.push_back(span);
    }
}

} // namespace calvex
