#pragma once
// The analytic removal cases shared by the stock and the surface tests: a box stock, one tool
// and its moves per case, the exact material each ray loses (world coordinates) and the exact
// removed volume.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "StockTestSupport.h"

namespace calvex::test {

inline constexpr double kRayTolerance = 1e-3; // mm: 1 micrometre

inline const hbkVec3 kStockMin{0, 0, -20};
inline const hbkVec3 kStockMax{40, 30, 0};
inline constexpr double kPitch = 0.5;       // every ray is checked at this spacing
inline constexpr double kVolumePitch = 0.1; // the volume of a sampled solid converges with the spacing:
                                     // at 0.1 mm these cases are within 0.2 % of the exact volume

inline Intervals StockInterval(int axis) { return {{kStockMin[axis], kStockMax[axis]}}; }

// A revolved tool whose radius never shrinks upwards: r(h) on [0, length] and the lowest
// height whose radius reaches rho.
struct RadiusProfile {
    std::function<double(double)> radius;
    std::function<double(double)> lowestHeight; // NaN when no height reaches rho
    double length;
};

inline double Simpson(const std::function<double(double)>& f, double a, double b, int n = 20000) {
    if (!(b > a)) {
        return 0;
    }
    const double h = (b - a) / n;
    double sum = f(a) + f(b);
    for (int i = 1; i < n; ++i) {
        sum += f(a + i * h) * (i % 2 ? 4 : 2);
    }
    return sum * h / 3;
}

// What a straight move at constant height z (tip from a to b) cuts along a ray.
inline Intervals HorizontalCut(const RadiusProfile& t, hbkVec2 a, hbkVec2 b, double z, int axis, const hbkVec3& p) {
    if (axis == 2) {
        const hbkVec2 q{p.x, p.y};
        const hbkVec2 ab = b - a;
        const double len2 = Dot(ab, ab);
        const double f = len2 > 0 ? std::clamp(Dot(q - a, ab) / len2, 0.0, 1.0) : 0.0;
        const double rho = Length(q - (a + f * ab));
        const double h = t.lowestHeight(rho);
        if (std::isnan(h)) {
            return {};
        }
        return {{z + h, z + t.length}};
    }
    const double h = p.z - z;
    if (h < 0 || h > t.length) {
        return {};
    }
    const double r = t.radius(h);
    double s0, s1;
    const hbkVec2 point = axis == 0 ? hbkVec2{0, p.y} : hbkVec2{p.x, 0};
    const hbkVec2 dir = axis == 0 ? hbkVec2{1, 0} : hbkVec2{0, 1};
    if (!StadiumChord(point, dir, a, b, r, s0, s1)) {
        return {};
    }
    return {{s0, s1}};
}

inline RadiusProfile FlatProfile(double R, double L) {
    return {[R](double) { return R; }, [R](double rho) { return rho <= R ? 0.0 : std::nan(""); }, L};
}

inline RadiusProfile BallProfile(double R, double L) {
    return {[R](double h) { return h >= R ? R : std::sqrt(R * R - (R - h) * (R - h)); },
            [R](double rho) { return rho <= R ? R - std::sqrt(R * R - rho * rho) : std::nan(""); }, L};
}

inline RadiusProfile BullNoseProfile(double R, double c, double L) {
    return {[R, c](double h) { return h >= c ? R : R - c + std::sqrt(c * c - (c - h) * (c - h)); },
            [R, c](double rho) {
                if (rho <= R - c) {
                    return 0.0;
                }
                if (rho > R) {
                    return std::nan("");
                }
                const double g = rho - (R - c);
                return c - std::sqrt(c * c - g * g);
            },
            L};
}

inline RadiusProfile ConeProfile(double R, double L) { // r = h up to R
    return {[R](double h) { return std::min(h, R); }, [R](double rho) { return rho <= R ? rho : std::nan(""); }, L};
}

// The material a convex tool sweeps along a straight move, found without the engine's
// algebra: the tool is {f <= 0} for a convex f of the tool-frame point (axis +z), so
// G(q) = min over t in [0, 1] of f(q - start - t (end - start)) is convex in q, and the
// interval of a ray is where G <= 0 (golden-section minimum, then bisection on each side).
inline Intervals SweptConvexCut(const std::function<double(const hbkVec3&)>& f, const hbkVec3& start, const hbkVec3& end,
                         double reach, int axis, const hbkVec3& p) {
    // a ray farther than reach from the move's segment cannot meet the tool
    hbkVec3 lo = start, hi = start;
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(start[a], end[a]) - reach;
        hi[a] = std::max(start[a], end[a]) + reach;
        if (a != axis && (p[a] < lo[a] || p[a] > hi[a])) {
            return {};
        }
    }
    auto G = [&](double s) {
        hbkVec3 q = p;
        q[axis] = s;
        return ConvexMinimum([&](double t) { return f(q - start - t * (end - start)); }, 0, 1, 90, 1e-13).value;
    };
    // the minimum of G along the ray, kept with its place
    const ConvexMinimumPoint minimum = ConvexMinimum(G, lo[axis], hi[axis], 90, 1e-12);
    const double inside = minimum.at;
    if (minimum.value >= 0) {
        return {};
    }
    auto edge = [&](double in, double out) {
        for (int n = 0; n < 100 && std::fabs(out - in) > 1e-12; ++n) {
            const double mid = (in + out) / 2;
            (G(mid) <= 0 ? in : out) = mid;
        }
        return (in + out) / 2;
    };
    return {{edge(inside, lo[axis]), edge(inside, hi[axis])}};
}

struct AnalyticCase {
    std::string name;
    hbkProfile profile;
    std::vector<hbkLinearMove> moves;
    std::function<Intervals(int, const hbkVec3&)> cut; // world intervals removed along a ray
    double removedVolume;                               // exact, mm^3
};

inline double HorizontalVolume(const RadiusProfile& t, double pathLength, double cornerTerm, double depth) {
    return Simpson([&](double h) { const double r = t.radius(h); return 2 * r * pathLength + cornerTerm * r * r; }, 0,
                   depth);
}

inline std::vector<AnalyticCase> Cases() {
    std::vector<AnalyticCase> cases;
    {
        const RadiusProfile t = FlatProfile(3, 25);
        cases.push_back({"flat-bottomed slot", FlatEndMill(3, 25), {{{5, 15, -4}, {35, 15, -4}}},
                         [t](int k, const hbkVec3& p) { return HorizontalCut(t, {5, 15}, {35, 15}, -4, k, p); },
                         (2 * 3 * 30 + std::numbers::pi * 9) * 4});
    }
    {
        const RadiusProfile t = BallProfile(3, 25);
        const double A = 9 * std::acos(1.0 / 3) - std::sqrt(8.0); // circular segment 1 below the centre
        const double cap = std::numbers::pi * 4 * (9 - 2) / 3;    // ball cap of height 2
        cases.push_back({"ball-end groove", BallEndMill(3, 25), {{{5, 15, -2}, {35, 15, -2}}},
                         [t](int k, const hbkVec3& p) { return HorizontalCut(t, {5, 15}, {35, 15}, -2, k, p); },
                         30 * A + cap});
    }
    {
        const RadiusProfile t = BullNoseProfile(4, 1, 25);
        cases.push_back(
            {"bull-nose pocket corner",
             BullNoseMill(4, 1, 25),
             {{{10, 10, -3}, {30, 10, -3}}, {{30, 10, -3}, {30, 25, -3}}},
             [t](int k, const hbkVec3& p) {
                 return Union(HorizontalCut(t, {10, 10}, {30, 10}, -3, k, p),
                              HorizontalCut(t, {30, 10}, {30, 25}, -3, k, p));
             },
             Simpson([&](double h) {
                 const double r = t.radius(h);
                 return 2 * r * 35 + (1.25 * std::numbers::pi - 1) * r * r;
             }, 0, 3)});
    }
    {
        // drill of radius 4 with a 118 degree point, plunged from above the stock
        const double R = 4, tip = R / std::tan(59.0 * std::numbers::pi / 180);
        const hbkProfile drill{hbkProfileElement::Line({0, 0}, {R, tip}), hbkProfileElement::Line({R, tip}, {R, 30}),
                               hbkProfileElement::Line({R, 30}, {0, 30})};
        cases.push_back({"drilled hole (plunge only)", drill, {{{15, 12, 5}, {15, 12, -12}}},
                         [R, tip](int k, const hbkVec3& p) -> Intervals {
                             if (k == 2) {
                                 const double rho = std::hypot(p.x - 15, p.y - 12);
                                 if (rho > R) {
                                     return {};
                                 }
                                 return {{-12 + rho * tip / R, 5 + 30}};
                             }
                             const double h = p.z + 12; // largest height of the tool at this level
                             if (h < 0) {
                                 return {};
                             }
                             const double r = std::min(R, h * R / tip);
                             const double off = k == 0 ? p.y - 12 : p.x - 15;
                             if (std::fabs(off) > r) {
                                 return {};
                             }
                             const double w = std::sqrt(r * r - off * off);
                             const double c = k == 0 ? 15 : 12;
                             return {{c - w, c + w}};
                         },
                         std::numbers::pi * R * R * (12 - tip) + std::numbers::pi * R * R * tip / 3});
    }
    {
        // 90 degree chamfer mill (r = h) along a move oblique to the grid
        const RadiusProfile t = ConeProfile(5, 25);
        const hbkProfile chamfer{hbkProfileElement::Line({0, 0}, {5, 5}), hbkProfileElement::Line({5, 5}, {5, 25}),
                                 hbkProfileElement::Line({5, 25}, {0, 25})};
        const hbkVec2 a{8, 7}, b{31, 22};
        cases.push_back({"cone chamfer along a move oblique to the grid", chamfer, {{{a.x, a.y, -3}, {b.x, b.y, -3}}},
                         [t, a, b](int k, const hbkVec3& p) { return HorizontalCut(t, a, b, -3, k, p); },
                         HorizontalVolume(t, Length(b - a), std::numbers::pi, 3)});
    }
    {
        // the cone of a chamfer mill (its cutting part; the shank above does not cut) ramping
        // down along a move slanted in x, y and z, wholly under the top of the stock: the removed
        // volume is the cone plus the move's length times the cone's shadow across the move
        const double R = 5, H = 5;
        const hbkProfile cone{hbkProfileElement::Line({0, 0}, {R, H}), hbkProfileElement::Line({R, H}, {0, H})};
        const hbkVec3 a{8, 7, -7}, b{31, 22, -11};
        auto f = [R, H](const hbkVec3& q) {
            return std::max({std::hypot(q.x, q.y) - q.z * R / H, -q.z, q.z - H});
        };
        const hbkVec3 v = b - a;
        const double vz = std::fabs(v.z) / Length(v);
        // shadow: the base disc seen as an ellipse (semi-axes R, R vz) with the apex outside
        // it; scaled by 1 / vz across, a disc and a point D away
        const double D = H * std::sqrt(1 - vz * vz) / vz;
        const double shadow =
            vz * (D > R ? R * std::sqrt(D * D - R * R) + R * R * (std::numbers::pi - std::acos(R / D))
                        : std::numbers::pi * R * R);
        cases.push_back({"cone chamfer ramping along a slanted move", cone, {{a, b}},
                         [=](int k, const hbkVec3& p) { return SweptConvexCut(f, a, b, R + H, k, p); },
                         std::numbers::pi * R * R * H / 3 + Length(v) * shadow});
    }
    {
        // flat end mill tilted by 30 degrees about y, moving along y (3+2)
        const double R = 3, L = 25, s = 0.5, c = std::sqrt(3.0) / 2;
        const hbkVec3 axis{s, 0, c};
        auto cut = [=](int k, const hbkVec3& p) -> Intervals {
            if (k == 1) {
                const double h = (p.x - 15) * s + (p.z + 3) * c;
                const double xp = (p.x - 15) * c - (p.z + 3) * s;
                if (h < 0 || h > L || std::fabs(xp) > R) {
                    return {};
                }
                const double w = std::sqrt(R * R - xp * xp);
                return {{5 - w, 25 + w}};
            }
            const double dy = std::max({0.0, 5 - p.y, p.y - 25});
            if (dy > R) {
                return {};
            }
            const double hw = std::sqrt(R * R - dy * dy);
            // along the ray (x for k = 0, z for k = 2): h and x' are linear in the coordinate
            double lo = -1e300, hi = 1e300;
            auto clip = [&](double v0, double v1, double vmin, double vmax) {
                double q0 = (vmin - v0) / v1, q1 = (vmax - v0) / v1;
                if (q0 > q1) {
                    std::swap(q0, q1);
                }
                lo = std::max(lo, q0);
                hi = std::min(hi, q1);
            };
            if (k == 0) { // coordinate x, z fixed
                clip(-15 * s + (p.z + 3) * c, s, 0, L);
                clip(-15 * c - (p.z + 3) * s, c, -hw, hw);
            } else { // coordinate z, x fixed
                clip((p.x - 15) * s + 3 * c, c, 0, L);
                clip((p.x - 15) * c - 3 * s, -s, -hw, hw);
            }
            if (!(hi > lo)) {
                return {};
            }
            return {{lo, hi}};
        };
        // volume: tool below z = 0 plus the move length times its shadow across the move
        auto segment = [R](double d) {
            if (d <= -R) {
                return std::numbers::pi * R * R;
            }
            if (d >= R) {
                return 0.0;
            }
            return R * R * std::acos(d / R) - d * std::sqrt(R * R - d * d);
        };
        const double toolBelow = Simpson([&](double h) { return segment((-3 + h * c) / s); }, 0, L);
        // shadow: the rectangle h in [0, L], x' in [-R, R] of the xz plane, clipped to z <= 0
        std::vector<hbkVec2> poly;
        for (const auto& [h, xp] : std::vector<std::pair<double, double>>{{0, -R}, {0, R}, {L, R}, {L, -R}}) {
            poly.push_back({15 + h * s + xp * c, -3 + h * c - xp * s});
        }
        std::vector<hbkVec2> clipped;
        for (std::size_t n = 0; n < poly.size(); ++n) {
            const hbkVec2 p = poly[n], q = poly[(n + 1) % poly.size()];
            if (p.y <= 0) {
                clipped.push_back(p);
            }
            if ((p.y < 0) != (q.y < 0)) {
                const double f = p.y / (p.y - q.y);
                clipped.push_back(p + f * (q - p));
            }
        }
        double area = 0;
        for (std::size_t n = 0; n < clipped.size(); ++n) {
            area += Cross(clipped[n], clipped[(n + 1) % clipped.size()]);
        }
        area = std::fabs(area) / 2;
        cases.push_back({"tilted 3+2 slot", FlatEndMill(R, L), {{{15, 5, -3}, {15, 25, -3}, axis}}, cut,
                         toolBelow + 20 * area});
    }
    return cases;
}

} // namespace calvex::test
