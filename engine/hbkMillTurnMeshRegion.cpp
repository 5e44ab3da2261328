#include "engine/hbkMillTurnMeshRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/hbkEngineError.h"
#include "engine/hbkMillTurnStations.h"

namespace calvex {

namespace {

using namespace millturn;
using Triangle = std::array<hbkVec3, 3>;

// The coordinates of the half-plane's frame: a along the rotary axis, (u, v) across it.
struct AxisFrame {
    int a, u, v;
    explicit AxisFrame(int axis) : a(axis), u((axis + 1) % 3), v((axis + 2) % 3) {}
    hbkVec2 Across(const hbkVec3& p) const { return {p[u], p[v]}; }
};

double Norm(const hbkVec2& p) { return std::hypot(p.x, p.y); }

double Turn(const hbkVec2& o, const hbkVec2& a, const hbkVec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The distance of the origin from the segment p q.
double SegmentDistance(const hbkVec2& p, const hbkVec2& q) {
    const hbkVec2 e = q - p;
    const double length2 = e.x * e.x + e.y * e.y;
    const double t = length2 > 0 ? std::clamp(-(p.x * e.x + p.y * e.y) / length2, 0.0, 1.0) : 0.0;
    return Norm(p + t * e);
}

// The radii of the circles about the origin that meet the convex hull of points (not empty).
Radii HullRadii(std::vector<hbkVec2>& points) {
    double hi = 0;
    for (const hbkVec2& p : points)
        hi = std::max(hi, Norm(p));
    std::sort(points.begin(), points.end(), [](const hbkVec2& p, const hbkVec2& q) {
        return p.x < q.x || (p.x == q.x && p.y < q.y);
    });
    // Andrew's monotone chain, counter-clockwise, collinear points dropped
    std::vector<hbkVec2> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    if (hull.size() == 1)
        return {Norm(hull[0]), hi};
    bool inside = hull.size() >= 3;
    double lo = hi;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const hbkVec2 &p = hull[i], &q = hull[(i + 1) % hull.size()];
        inside = inside && Turn(p, q, {0, 0}) >= 0;
        lo = std::min(lo, SegmentDistance(p, q));
    }
    return {inside ? 0.0 : lo, hi};
}

// The points where the convex hull of corners meets the plane at a: the corners on it and the
// crossings of the segments between corners on either side. Empty when the plane misses it.
template <std::size_t N>
void HullSlice(const std::array<hbkVec3, N>& corners, const AxisFrame& frame, double a, std::vector<hbkVec2>& out) {
    out.clear();
    for (std::size_t i = 0; i < N; ++i) {
        const double di = corners[i][frame.a] - a;
        if (di == 0)
            out.push_back(frame.Across(corners[i]));
        for (std::size_t j = i + 1; j < N; ++j) {
            const double dj = corners[j][frame.a] - a;
            if ((di < 0 && dj > 0) || (di > 0 && dj < 0))
                out.push_back(frame.Across(corners[i] + (di / (di - dj)) * (corners[j] - corners[i])));
        }
    }
}

// The winding number of the closed mesh about x: the triangles' solid angles (Van Oosterom and
// Strackee) over 4 pi.
double Winding(const std::vector<Triangle>& triangles, const hbkVec3& x) {
    double sum = 0;
    for (const Triangle& t : triangles) {
        const hbkVec3 a = t[0] - x, b = t[1] - x, c = t[2] - x;
        const double la = Length(a), lb = Length(b), lc = Length(c);
        const double det = Dot(a, Cross(b, c));
        const double div = la * lb * lc + Dot(a, b) * lc + Dot(a, c) * lb + Dot(b, c) * la;
        sum += 2 * std::atan2(det, div);
    }
    return sum / (4 * std::numbers::pi);
}

// The axial intervals where the rotary axis lies inside the mesh.
std::vector<std::pair<double, double>> AxisInside(const std::vector<Triangle>& triangles, const AxisFrame& frame) {
    // where the axis may cross the surface: every triangle whose projection across the axis
    // holds the axis, with a little room so that a crossing through an edge is never missed
    std::vector<double> crossings;
    for (const Triangle& t : triangles) {
        const hbkVec2 p0 = frame.Across(t[0]), p1 = frame.Across(t[1]), p2 = frame.Across(t[2]);
        const double area = Turn(p0, p1, p2);
        const double scale = std::max({Norm(p0), Norm(p1), Norm(p2), 1.0});
        if (!(std::abs(area) > 1e-12 * scale * scale))
            continue;  // the axis runs along the triangle's plane: its neighbours bound the run
        const double l0 = Turn({0, 0}, p1, p2) / area, l1 = Turn(p0, {0, 0}, p2) / area, l2 = 1 - l0 - l1;
        if (std::min({l0, l1, l2}) >= -1e-9)
            crossings.push_back(l0 * t[0][frame.a] + l1 * t[1][frame.a] + l2 * t[2][frame.a]);
    }
    std::sort(crossings.begin(), crossings.end());
    std::vector<std::pair<double, double>> inside;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        const double from = crossings[i], to = crossings[i + 1];
        if (!(to - from > 1e-9))
            continue;
        hbkVec3 middle;
        middle[frame.a] = (from + to) / 2;
        if (std::abs(Winding(triangles, middle)) <= 0.5)
            continue;
        if (!inside.empty() && inside.back().second >= from - 1e-9)
            inside.back().second = to;
        else
            inside.emplace_back(from, to);
    }
    return inside;
}

} // namespace

std::vector<std::vector<hbkVec2>> MillTurnMeshRegions(const std::vector<Triangle>& triangles, const hbkVec3& move,
                                                      int axis, double tolerance) {
    if (axis < 0 || axis > 2)
        ThrowEngineError("The rotary axis " + std::to_string(axis) + " of a mill-turn move is not 0, 1 or 2.");
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        ThrowEngineError("The tolerance of a mill-turn move's regions is not a positive number.");
    bool finite = std::isfinite(move.x + move.y + move.z);
    for (const Triangle& t : triangles)
        for (const hbkVec3& p : t)
            finite = finite && std::isfinite(p.x + p.y + p.z);
    if (!finite)
        ThrowEngineError("A mill-turn move of a tool mesh has a corner or displacement that is not finite.");
    const AxisFrame frame(axis);
    const double allowance = tolerance / 4;
    std::vector<std::vector<hbkVec2>> regions;
    std::vector<hbkVec2> slice;
    for (const Triangle& t : triangles) {
        const std::array<hbkVec3, 6> prism{t[0], t[1], t[2], t[0] + move, t[1] + move, t[2] + move};
        double lo = prism[0][axis], hi = lo;
        for (const hbkVec3& p : prism) {
            lo = std::min(lo, p[axis]);
            hi = std::max(hi, p[axis]);
        }
        if (!(hi > lo))
            continue;  // square to the axis: its circles hold no area of the half-plane
        const auto radii = [&](double a) {
            HullSlice(prism, frame, std::clamp(a, lo, hi), slice);
            return slice.empty() ? Radii{0, 0} : HullRadii(slice);
        };
        if (std::vector<hbkVec2> outline = Outline(Stations(radii, lo, hi, allowance)); !outline.empty())
            regions.push_back(std::move(outline));
    }
    // circles inside the body at its start that meet none of its triangles: from the axis out
    // to the nearest triangle where the axis runs inside the body
    for (const auto& [from, to] : AxisInside(triangles, frame)) {
        const auto radii = [&](double a) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const Triangle& t : triangles) {
                HullSlice(t, frame, a, slice);
                if (!slice.empty())
                    nearest = std::min(nearest, HullRadii(slice).lo);
            }
            return Radii{0, std::isfinite(nearest) ? nearest : 0.0};
        };
        if (std::vector<hbkVec2> outline = Outline(Stations(radii, from, to, allowance)); !outline.empty())
            regions.push_back(std::move(outline));
    }
    return regions;
}

} // namespace calvex
