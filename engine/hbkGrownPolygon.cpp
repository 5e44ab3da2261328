#include "engine/hbkGrownPolygon.h"

#include <algorithm>
#include <cmath>

namespace calvex {

namespace {

// The largest angle between two tangent lines of a grown corner.
constexpr double kMostStep = M_PI / 8;

} // namespace

std::vector<hbkVec2> GrownConvexPolygon(const std::vector<hbkVec2>& polygon, double t) {
    std::vector<hbkVec2> v;
    for (const hbkVec2& p : polygon)
        if (v.empty() || !(p.x == v.back().x && p.y == v.back().y))
            v.push_back(p);
    while (v.size() > 1 && v.front().x == v.back().x && v.front().y == v.back().y)
        v.pop_back();
    double area = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const hbkVec2& a = v[i];
        const hbkVec2& b = v[(i + 1) % v.size()];
        area += a.x * b.y - a.y * b.x;
    }
    if (area < 0)
        std::reverse(v.begin(), v.end());
    if (!(t > 0) || v.size() < 3)
        return v;
    const std::size_t n = v.size();
    auto normal = [&](std::size_t i) {
        // outward unit normal of edge i -> i + 1 of a counter-clockwise polygon
        const hbkVec2 d = v[(i + 1) % n] - v[i];
        const double length = std::hypot(d.x, d.y);
        return hbkVec2{d.y / length, -d.x / length};
    };
    std::vector<hbkVec2> grown;
    for (std::size_t i = 0; i < n; ++i) {
        const hbkVec2 in = normal((i + n - 1) % n), out = normal(i);
        const double from = std::atan2(in.y, in.x);
        // from the edge before to the edge after: at least 0 on a convex polygon (a straight
        // vertex may round to a little below)
        const double turn = std::max(0.0, std::atan2(Cross(in, out), Dot(in, out)));
        const int steps = std::max(1, static_cast<int>(std::ceil(turn / kMostStep)));
        const double step = turn / steps;
        const double reach = t / std::cos(step / 2);
        for (int k = 0; k < steps; ++k) {
            const double angle = from + (k + 0.5) * step;
            grown.push_back({v[i].x + reach * std::cos(angle), v[i].y + reach * std::sin(angle)});
        }
    }
    return grown;
}

} // namespace calvex
