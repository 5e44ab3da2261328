#pragma once
// Helpers shared by the stock tests: expected material along every ray of a stock compared
// with what the stock holds, and the tools and 2D chords the analytic cases are built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/hbkNormalCode.h"
#include "engine/hbkRevolvedTool.h"
#include "engine/hbkTriDexelStock.h"

namespace calvex::test {

using Interval = std::pair<double, double>; // world coordinates along the ray's axis
using Intervals = std::vector<Interval>;

// Expected material of the ray along +e_axis through point (the other two coordinates
// matter), in world coordinates.
using RayExpectation = std::function<Intervals(int axis, const hbkVec3& point)>;

struct ConvexMinimumPoint {
    double at, value;
};

// The minimum of a convex f over [a, b] by golden-section search: at most `steps` steps, or
// until the bracket is narrower than `width`; the better of the last two inner points.
inline ConvexMinimumPoint ConvexMinimum(const std::function<double(double)>& f, double a, double b, int steps,
                                        double width) {
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = f(x1), f2 = f(x2);
    for (int n = 0; n < steps && b - a > width; ++n) {
        if (f1 <= f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = f(x2);
        }
    }
    return f1 <= f2 ? ConvexMinimumPoint{x1, f1} : ConvexMinimumPoint{x2, f2};
}

// Drops pieces shorter than minLength and closes gaps narrower than it.
inline Intervals Tidy(Intervals v, double minLength) {
    std::sort(v.begin(), v.end());
    Intervals out;
    for (const Interval& i : v) {
        if (!out.empty() && i.first - out.back().second < minLength) {
            out.back().second = std::max(out.back().second, i.second);
        } else {
            out.push_back(i);
        }
    }
    out.erase(std::remove_if(out.begin(), out.end(), [&](const Interval& i) { return i.second - i.first < minLength; }),
              out.end());
    return out;
}

// a minus b (both sorted and disjoint).
inline Intervals Minus(const Intervals& a, const Intervals& b) {
    Intervals out;
    for (Interval cur : a) {
        for (const Interval& c : b) {
            if (c.second <= cur.first || c.first >= cur.second) {
                continue;
            }
            if (c.first > cur.first) {
                out.push_back({cur.first, c.first});
            }
            cur.first = std::max(cur.first, c.second);
            if (cur.first >= cur.second) {
                break;
            }
        }
        if (cur.second > cur.first) {
            out.push_back(cur);
        }
    }
    return out;
}

inline Intervals Union(Intervals a, const Intervals& b) {
    a.insert(a.end(), b.begin(), b.end());
    return Tidy(a, 0.0);
}

// Every ray of every grid against the expectation: the same number of intervals, each end
// within tolerance (mm). Intervals shorter than twice the tolerance are left out on both sides.
inline void ExpectRaysMatch(const hbkTriDexelStock& stock, const RayExpectation& expected, double tolerance,
                            const std::string& name) {
    std::vector<hbkDexelSegment> segs;
    int failures = 0;
    for (int k = 0; k < 3 && failures < 5; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        for (int j = 0; j < g.RaysV() && failures < 5; ++j) {
            for (int i = 0; i < g.RaysU() && failures < 5; ++i) {
                const hbkVec3 p = g.RayOrigin(i, j);
                const Intervals want = Tidy(expected(k, p), 2 * tolerance);
                g.RaySegments(i, j, segs);
                Intervals have;
                for (const hbkDexelSegment& s : segs) {
                    have.push_back({g.Origin()[k] + s.lo, g.Origin()[k] + s.hi});
                }
                have = Tidy(have, 2 * tolerance);
                bool ok = want.size() == have.size();
                for (std::size_t n = 0; ok && n < want.size(); ++n) {
                    ok = std::fabs(want[n].first - have[n].first) <= tolerance &&
                         std::fabs(want[n].second - have[n].second) <= tolerance;
                }
                if (!ok) {
                    ++failures;
                    std::string text;
                    for (const Interval& w : want) {
                        text += " [" + std::to_string(w.first) + ", " + std::to_string(w.second) + "]";
                    }
                    text += " expected, stock holds";
                    for (const Interval& h : have) {
                        text += " [" + std::to_string(h.first) + ", " + std::to_string(h.second) + "]";
                    }
                    ADD_FAILURE() << name << ": ray (" << i << ", " << j << ") of grid " << k << " at (" << p.x << ", "
                                  << p.y << ", " << p.z << "):" << text;
                }
            }
        }
    }
}

// Every ray of a and b (made on one grid) holds the same segments, ends within depthTolerance
// (mm), and the same normal codes when compareNormals.
inline void ExpectSameStock(const hbkTriDexelStock& a, const hbkTriDexelStock& b, double depthTolerance, bool compareNormals,
                     const std::string& what) {
    std::vector<hbkDexelSegment> sa, sb;
    int failures = 0;
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& ga = a.Grid(k);
        const hbkDexelGrid& gb = b.Grid(k);
        for (int j = 0; j < ga.RaysV() && failures < 5; ++j) {
            for (int i = 0; i < ga.RaysU() && failures < 5; ++i) {
                ga.RaySegments(i, j, sa);
                gb.RaySegments(i, j, sb);
                bool same = sa.size() == sb.size();
                for (std::size_t n = 0; same && n < sa.size(); ++n) {
                    same = std::fabs(sa[n].lo - sb[n].lo) <= depthTolerance &&
                           std::fabs(sa[n].hi - sb[n].hi) <= depthTolerance;
                    if (compareNormals) {
                        same = same && sa[n].nlo == sb[n].nlo && sa[n].nhi == sb[n].nhi;
                    }
                }
                if (!same) {
                    ++failures;
                    // to the float's last digit, with the normal codes when they are compared
                    auto segments = [&](const std::vector<hbkDexelSegment>& v) {
                        std::ostringstream text;
                        text.precision(9);
                        for (const hbkDexelSegment& g : v) {
                            text << " [" << g.lo << ", " << g.hi << "]";
                            if (compareNormals) {
                                text << " n " << g.nlo << " " << g.nhi;
                            }
                        }
                        return text.str();
                    };
                    const std::string text = segments(sa) + " against" + segments(sb);
                    ADD_FAILURE() << what << ": ray (" << i << ", " << j << ") of grid " << k << " differs:" << text;
                }
            }
        }
    }
}

// The normal stored at the end of the ray's material nearest to depth (world coordinate).
inline hbkVec3 NormalNear(const hbkTriDexelStock& stock, int axis, const hbkVec3& point, double at) {
    const hbkDexelGrid& g = stock.Grid(axis);
    const int i = static_cast<int>(std::floor((point[g.AxisU()] - g.Origin()[g.AxisU()]) / g.Pitch()));
    const int j = static_cast<int>(std::floor((point[g.AxisV()] - g.Origin()[g.AxisV()]) / g.Pitch()));
    std::vector<hbkDexelSegment> segs;
    g.RaySegments(i, j, segs);
    double best = 1e300;
    uint32_t code = 0;
    for (const hbkDexelSegment& s : segs) {
        for (int e = 0; e < 2; ++e) {
            const double z = g.Origin()[axis] + (e == 0 ? s.lo : s.hi);
            if (std::fabs(z - at) < best) {
                best = std::fabs(z - at);
                code = e == 0 ? s.nlo : s.nhi;
            }
        }
    }
    return DecodeNormal(code);
}

inline double AngleDegrees(const hbkVec3& a, const hbkVec3& b) {
    return std::acos(std::clamp(Dot(Normalized(a), Normalized(b)), -1.0, 1.0)) * 180.0 / M_PI;
}

// Chord of the line point + s dir (dir a 2D unit vector) through the stadium of radius r about
// segment [a, b]: the set of s with distance to the segment at most r.
inline bool StadiumChord(hbkVec2 point, hbkVec2 dir, hbkVec2 a, hbkVec2 b, double r, double& s0, double& s1) {
    bool any = false;
    s0 = 1e300;
    s1 = -1e300;
    auto add = [&](double s) {
        any = true;
        s0 = std::min(s0, s);
        s1 = std::max(s1, s);
    };
    for (const hbkVec2& c : {a, b}) { // end discs
        const hbkVec2 q = point - c;
        const double bq = Dot(q, dir);
        const double disc = bq * bq - (Dot(q, q) - r * r);
        if (disc >= 0) {
            add(-bq - std::sqrt(disc));
            add(-bq + std::sqrt(disc));
        }
    }
    const hbkVec2 ab = b - a;
    const double len = Length(ab);
    if (len > 0) { // the band between the discs: |cross| <= r and 0 <= projection <= len
        const hbkVec2 e = (1.0 / len) * ab;
        const double c0 = Cross(e, point - a), c1 = Cross(e, dir);
        const double p0 = Dot(e, point - a), p1 = Dot(e, dir);
        double lo = -1e300, hi = 1e300;
        auto clip = [&](double v0, double v1, double vmin, double vmax) {
            if (v1 == 0) {
                if (v0 < vmin || v0 > vmax) {
                    lo = 1e300;
                }
                return;
            }
            double x0 = (vmin - v0) / v1, x1 = (vmax - v0) / v1;
            if (x0 > x1) {
                std::swap(x0, x1);
            }
            lo = std::max(lo, x0);
            hi = std::min(hi, x1);
        };
        clip(c0, c1, -r, r);
        clip(p0, p1, 0.0, len);
        if (lo <= hi) {
            add(lo);
            add(hi);
        }
    }
    return any && s1 > s0;
}

// Half-profiles of the tools used by the tests (radius, height), mm.
inline hbkProfile FlatEndMill(double radius, double length) {
    return {hbkProfileElement::Line({0, 0}, {radius, 0}), hbkProfileElement::Line({radius, 0}, {radius, length}),
            hbkProfileElement::Line({radius, length}, {0, length})};
}

inline hbkProfile BallEndMill(double radius, double length) {
    return {hbkProfileElement::Arc({0, 0}, {radius, radius}, {0, radius}, true),
            hbkProfileElement::Line({radius, radius}, {radius, length}),
            hbkProfileElement::Line({radius, length}, {0, length})};
}

inline hbkProfile BullNoseMill(double radius, double corner, double length) {
    return {hbkProfileElement::Line({0, 0}, {radius - corner, 0}),
            hbkProfileElement::Arc({radius - corner, 0}, {radius, corner}, {radius - corner, corner}, true),
            hbkProfileElement::Line({radius, corner}, {radius, length}),
            hbkProfileElement::Line({radius, length}, {0, length})};
}

inline hbkRevolvedTool CuttingTool(const hbkProfile& profile) {
    hbkRevolvedTool tool;
    tool.SetPart(hbkRevolvedTool::cuttingPart, profile, true);
    return tool;
}

} // namespace calvex::test
