#pragma once
// The regions of mill-turn moves in the half-plane of the rotary axis (a along the axis, rho
// the distance from it), built from a slice function: at each axial station a the radii
// [lo, hi] whose circles about the axis meet the swept solid. Stations are placed where the
// two curves bend away from their chords by more than an allowance (bisected from eight equal
// steps), and the region is the polygon over the hi curve forward and the lo curve back.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/hbkVec3.h"

namespace calvex::millturn {

constexpr int kFirstStations = 8;  // equal steps over the axial extent, then bisected
constexpr int kDeepestBisection = 24;

struct Radii {
    double lo, hi; // the least and greatest distance from the axis
};

struct Station {
    double t; // the station's axial position
    Radii radii;
};

// Stations between two stations where the radii bend from the straight line by more than the
// allowance, the later station last.
template <class Slice>
void Bisect(const Slice& slice, const Station& from, const Station& to, double allowance, int depth,
            std::vector<Station>& out) {
    const double mid = (from.t + to.t) / 2;
    const Station middle{mid, slice(mid)};
    const double bend = std::max(std::abs(middle.radii.lo - (from.radii.lo + to.radii.lo) / 2),
                                 std::abs(middle.radii.hi - (from.radii.hi + to.radii.hi) / 2));
    if (bend > allowance && depth < kDeepestBisection && to.t - from.t > 1e-9) {
        Bisect(slice, from, middle, allowance, depth + 1, out);
        Bisect(slice, middle, to, allowance, depth + 1, out);
        return;
    }
    out.push_back(middle);
    out.push_back(to);
}

template <class Slice> std::vector<Station> Stations(const Slice& slice, double tLo, double tHi, double allowance) {
    std::vector<Station> out{{tLo, slice(tLo)}};
    for (int k = 1; k <= kFirstStations; ++k) {
        const double t = k == kFirstStations ? tHi : tLo + (tHi - tLo) * k / kFirstStations;
        const Station from = out.back();
        Bisect(slice, from, {t, slice(t)}, allowance, 0, out);
    }
    return out;
}

inline std::vector<hbkVec2> Outline(const std::vector<Station>& stations) {
    std::vector<hbkVec2> outline;
    outline.reserve(2 * stations.size());
    const auto add = [&](double a, double rho) {
        const hbkVec2 p{a, rho};
        if (outline.empty() || std::abs(outline.back().x - a) > 1e-12 || std::abs(outline.back().y - rho) > 1e-12)
            outline.push_back(p);
    };
    for (const Station& s : stations)
        add(s.t, s.radii.hi);
    for (auto s = stations.rbegin(); s != stations.rend(); ++s)
        add(s->t, s->radii.lo);
    while (outline.size() > 1 && std::abs(outline.back().x - outline.front().x) <= 1e-12 &&
           std::abs(outline.back().y - outline.front().y) <= 1e-12)
        outline.pop_back();
    double area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const hbkVec2& p = outline[i];
        const hbkVec2& q = outline[(i + 1) % outline.size()];
        area += p.x * q.y - q.x * p.y;
    }
    if (outline.size() < 3 || !(std::abs(area) > 1e-18))
        return {};
    if (area < 0)
        std::reverse(outline.begin(), outline.end());
    return outline;
}

} // namespace calvex::millturn
