#pragma once
// The turning jobs of the benchmarks and digests, built in code (lengths in mm). A job is the
// tool's point along its path in the plane of the rotary axis z: x its distance from the axis, z
// its place along it (the poses (x, 0, z), the tool along +z); the insert and holder outlines are
// (u, v) in the tool frame's x-z plane (u away from the axis, v along it).
//
// Roughing: a bar of radius 40 about z from z = 0 to 120, an 80-degree diamond insert (sides
// 12.9 mm, its 80-degree corner at the tool's point, the corner's edges 5 and 85 degrees from
// +u), a holder from 6 mm beyond the point; ten roughing passes 2 mm deep (radius 38 down to 20),
// each fed along z from 122 to 10 in 1 mm moves and retracted by rapid moves, then a finishing
// profile r(z) = 18 + 0.8 sin(z / 5) from z = 121 to 10 in 1,200 moves (2,353 moves in all).
#include <cmath>
#include <vector>

namespace calvex::bench {

struct TurningJobPoint {
    double x, z;
    bool rapid; // the move that ends here is a rapid move
};

struct TurningOutline {
    std::vector<double> u, v;
};

inline TurningOutline RoughingInsert() {
    const double side = 12.9, a = 5 * M_PI / 180, b = 85 * M_PI / 180;
    const double ux = side * std::cos(a), uz = side * std::sin(a), vx = side * std::cos(b), vz = side * std::sin(b);
    return {{0, ux, ux + vx, vx}, {0, uz, uz + vz, vz}};
}

inline TurningOutline RoughingHolder() { return {{6, 45, 45, 6}, {10, 10, 45, 45}}; }

constexpr double kRoughingRadius = 40, kRoughingLength = 120;

inline std::vector<TurningJobPoint> RoughingPath() {
    std::vector<TurningJobPoint> path{{50, 125, true}};
    for (int pass = 1; pass <= 10; ++pass) {
        const double r = kRoughingRadius - 2 * pass;
        path.push_back({r, 122, true});
        for (int z = 121; z >= 10; --z)
            path.push_back({r, double(z), false});
        path.push_back({r + 1.5, 11, true});
        path.push_back({r + 1.5, 122, true});
    }
    const int finish = 1200;
    path.push_back({18 + 0.8 * std::sin(121.0 / 5), 121, true});
    for (int k = 1; k <= finish; ++k) {
        const double z = 121 - 111.0 * k / finish;
        path.push_back({18 + 0.8 * std::sin(z / 5), z, false});
    }
    // out of the cut: up first, clear of the steps the passes leave on the shoulder at z = 10
    path.push_back({19, 10.5, true});
    path.push_back({50, 10.5, true});
    return path;
}

} // namespace calvex::bench
