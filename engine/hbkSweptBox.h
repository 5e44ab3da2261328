#pragma once
// World-axis bounding boxes of tool pieces swept along a linear move (mm). The box of a piece
// holds every pose of the piece between the move's start and end; it is exact for the
// piece's end discs and balls and therefore tight for moves along a world axis.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/hbkLinearMove.h"
#include "engine/hbkToolPiece.h"
#include "engine/hbkVec3.h"

namespace calvex {

struct hbkBox3 {
    hbkVec3 lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
               std::numeric_limits<double>::infinity()};
    hbkVec3 hi{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
               -std::numeric_limits<double>::infinity()};

    // Grows the box to hold the box of half-sizes extent about p.
    void Add(const hbkVec3& p, const hbkVec3& extent) {
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a] - extent[a]);
            hi[a] = std::max(hi[a], p[a] + extent[a]);
        }
    }
    void Add(const hbkBox3& b) {
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], b.lo[a]);
            hi[a] = std::max(hi[a], b.hi[a]);
        }
    }
};

// World box extent of a disc of radius r about the unit axis a: r sqrt(1 - a_m^2) per axis m.
inline hbkVec3 DiscExtent(const hbkVec3& a, double r) {
    return {r * std::sqrt(std::max(0.0, 1.0 - a.x * a.x)), r * std::sqrt(std::max(0.0, 1.0 - a.y * a.y)),
            r * std::sqrt(std::max(0.0, 1.0 - a.z * a.z))};
}

// The swept box of one piece along the move, the tool axis being the unit vector axis.
inline hbkBox3 PieceBox(const hbkToolPiece& p, const hbkLinearMove& m, const hbkVec3& axis) {
    hbkBox3 b;
    for (const hbkVec3& at : {m.start, m.end}) {
        if (!std::isfinite(p.h0)) { // ball
            b.Add(at + p.ch * axis, {p.R, p.R, p.R});
            continue;
        }
        const bool curved = p.kind == hbkToolPiece::Kind::torus || p.q2 == 1.0;
        const double r0 = curved ? p.rMax : p.rLow;
        const double r1 = curved ? p.rMax : p.rHigh;
        b.Add(at + p.h0 * axis, DiscExtent(axis, r0));
        b.Add(at + p.h1 * axis, DiscExtent(axis, r1));
    }
    return b;
}

} // namespace calvex
