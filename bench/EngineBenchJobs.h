#pragma once
// The engine benchmark jobs, built in code (lengths in mm, pitch 0.1 mm):
// B1 pocket: stock 100 x 100 x 30 mm (top at z = 0), flat end mill of diameter 6, zig-zag over
//    x, y in [10, 90] in 1 mm moves, step-over 3 mm, 5 levels 2 mm apart.
// B2 surface: the same stock, ball-end mill of diameter 6, a zig-zag raster of 201 x 201
//    points 0.5 mm apart with the tip at z = -10 + 4 sin(x / 8) cos(y / 8).
// The pocket sample (samples/pocket-linear.nc): stock 100 x 60 x 30 mm (bottom at z = 0), flat
//    end mill of diameter 10, its 39 cutting moves: three levels of two rings.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/hbkLinearMove.h"
#include "engine/hbkRevolvedTool.h"

namespace calvex::bench {

constexpr double kPitch = 0.1;
inline const hbkVec3 kStockMin{0, 0, -30};
inline const hbkVec3 kStockMax{100, 100, 0};

// The cutting tool of the job: radius 3 (or R), length 40, ball end or flat.
inline hbkRevolvedTool Tool(bool ball, double R = 3) {
    const double L = 40;
    hbkProfile profile;
    if (ball) {
        profile = {hbkProfileElement::Arc({0, 0}, {R, R}, {0, R}, true), hbkProfileElement::Line({R, R}, {R, L}),
                   hbkProfileElement::Line({R, L}, {0, L})};
    } else {
        profile = {hbkProfileElement::Line({0, 0}, {R, 0}), hbkProfileElement::Line({R, 0}, {R, L}),
                   hbkProfileElement::Line({R, L}, {0, L})};
    }
    hbkRevolvedTool tool;
    tool.SetPart(hbkRevolvedTool::cuttingPart, profile, true);
    return tool;
}

// Appends moves from the last point to p, in pieces of at most step mm.
inline void LineTo(std::vector<hbkLinearMove>& moves, hbkVec3& at, const hbkVec3& p, double step) {
    const double len = Length(p - at);
    const int n = std::max(1, static_cast<int>(std::ceil(len / step - 1e-9)));
    for (int i = 1; i <= n; ++i) {
        const hbkVec3 next = at + (static_cast<double>(i) / n) * (p - at);
        moves.push_back({i == 1 ? at : moves.back().end, next});
    }
    at = p;
}

inline const hbkVec3 kSampleStockMin{0, 0, 0};
inline const hbkVec3 kSampleStockMax{100, 60, 30};
constexpr double kSampleToolRadius = 5;

// The pocket sample's cutting moves, from its first cut above the stock.
inline std::vector<hbkLinearMove> PocketSampleMoves() {
    std::vector<hbkLinearMove> moves;
    hbkVec3 at{50, 30, 31};
    auto to = [&](double x, double y, double z) {
        moves.push_back({at, {x, y, z}});
        at = {x, y, z};
    };
    for (const double z : {27.0, 24.0, 21.0}) {
        to(at.x, at.y, z);
        to(35, 27, z), to(65, 27, z), to(65, 33, z), to(35, 33, z), to(35, 27, z);
        to(25, 20, z), to(75, 20, z), to(75, 40, z), to(25, 40, z), to(25, 20, z), to(50, 30, z);
    }
    return moves;
}

inline std::vector<hbkLinearMove> PocketMoves() {
    std::vector<hbkLinearMove> moves;
    std::vector<double> rows;
    for (double y = 10; y <= 90 + 1e-9; y += 3) {
        rows.push_back(y);
    }
    hbkVec3 at{10, 10, 0};
    for (int level = 1; level <= 5; ++level) {
        const double z = -2.0 * level;
        LineTo(moves, at, {at.x, at.y, z}, 1.0); // plunge
        const bool forward = level % 2 == 1;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const double y = forward ? rows[r] : rows[rows.size() - 1 - r];
            if (r > 0) {
                LineTo(moves, at, {at.x, y, z}, 1.0); // step over
            }
            LineTo(moves, at, {at.x < 50 ? 90.0 : 10.0, y, z}, 1.0);
        }
    }
    return moves;
}

inline std::vector<hbkLinearMove> SurfaceMoves() {
    auto height = [](double x, double y) { return -10 + 4 * std::sin(x / 8) * std::cos(y / 8); };
    std::vector<hbkLinearMove> moves;
    hbkVec3 at{0, 0, height(0, 0)};
    for (int j = 0; j <= 200; ++j) {
        const double y = 0.5 * j;
        for (int n = 0; n <= 200; ++n) {
            const int i = j % 2 == 0 ? n : 200 - n;
            const hbkVec3 p{0.5 * i, y, height(0.5 * i, y)};
            if (n == 0 && j == 0) {
                continue;
            }
            moves.push_back({at, p});
            at = p;
        }
    }
    return moves;
}

} // namespace calvex::bench
