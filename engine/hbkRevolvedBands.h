#pragma once
// calvex::hbkRevolvedBands: the bands a section's loop edges revolve into, shared by the whole
// revolution (RevolveSection, hbkRevolvedSurface.h) and the one kept by block
// (hbkSectionSurface.h), so that both make the same triangles, vertices and normals bit for bit.
//
// A band is one loop edge (a, r) -> (a', r') turned about the axis through n segments (ring k at
// angle 2 pi k / n); its triangles at ring k join rings k and k + 1 (two per ring, one where an
// end lies on the axis). Its vertex (k, e) is end e at ring k mod n, with the end's normal: the
// edge's own, or where the loop turns by less than kSmoothDegrees the mean of its two edges'.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/hbkRotationalSection.h"
#include "engine/hbkVec3.h"

namespace calvex {

inline constexpr int kLeastSegments = 8;
inline constexpr double kSmoothDegrees = 20;

// The world frame of the half-plane: the axis, the direction at angle 0 and the one at pi / 2,
// with the cosines and sines of the n + 1 rings (ring n is ring 0).
struct hbkRevolutionFrame {
    hbkVec3 axis, e1, e2;
    int segments = kLeastSegments;
    std::vector<double> cosines, sines;

    hbkRevolutionFrame(int a, int n) : segments(n) {
        axis[a] = 1;
        e1[(a + 2) % 3] = 1;
        e2 = Cross(axis, e1);
        cosines.resize(static_cast<std::size_t>(n) + 1);
        sines.resize(static_cast<std::size_t>(n) + 1);
        for (int k = 0; k <= n; ++k) {
            const double angle = 2 * std::numbers::pi * (k % n) / n;
            cosines[static_cast<std::size_t>(k)] = std::cos(angle);
            sines[static_cast<std::size_t>(k)] = std::sin(angle);
        }
    }
    hbkVec3 Point(const hbkVec2& p, int k) const {
        const double c = cosines[static_cast<std::size_t>(k)], s = sines[static_cast<std::size_t>(k)];
        return p.x * axis + (p.y * c) * e1 + (p.y * s) * e2;
    }
    hbkVec3 Direction(const hbkVec2& n, double c, double s) const {
        return n.x * axis + (n.y * c) * e1 + (n.y * s) * e2;
    }
};

// One edge's band. Kind: 0 quadrilaterals (two triangles a ring), 1 a fan from end 0 on the
// axis, 2 a fan to end 1 on the axis.
struct hbkRevolvedBand {
    hbkVec2 ends[2];
    hbkVec2 endNormals[2];
    hbkVec2 normal;
    int kind = 0;
    bool flipA = false, flipB = false; // the triangles turned to run counter-clockwise from outside
    // what identifies its triangles: its ends and the normals at them
    bool operator==(const hbkRevolvedBand& o) const {
        return ends[0].x == o.ends[0].x && ends[0].y == o.ends[0].y && ends[1].x == o.ends[1].x &&
               ends[1].y == o.ends[1].y && endNormals[0].x == o.endNormals[0].x &&
               endNormals[0].y == o.endNormals[0].y && endNormals[1].x == o.endNormals[1].x &&
               endNormals[1].y == o.endNormals[1].y && normal.x == o.normal.x && normal.y == o.normal.y;
    }
    double ALo() const { return std::min(ends[0].x, ends[1].x); }
    double AHi() const { return std::max(ends[0].x, ends[1].x); }
    double RLo() const { return std::min(ends[0].y, ends[1].y); }
    double RHi() const { return std::max(ends[0].y, ends[1].y); }
};

// The order of bands by their ends and normals (lexicographic: ends, end normals, normal); two
// bands neither before the other are equal (==).
inline bool BandBefore(const hbkRevolvedBand& a, const hbkRevolvedBand& b) {
    // the first value nearly always decides
    if (a.ends[0].x != b.ends[0].x) {
        return a.ends[0].x < b.ends[0].x;
    }
    const double x[9] = {a.ends[0].y,       a.ends[1].x,       a.ends[1].y,       a.endNormals[0].x, a.endNormals[0].y,
                         a.endNormals[1].x, a.endNormals[1].y, a.normal.x,        a.normal.y};
    const double y[9] = {b.ends[0].y,       b.ends[1].x,       b.ends[1].y,       b.endNormals[0].x, b.endNormals[0].y,
                         b.endNormals[1].x, b.endNormals[1].y, b.normal.x,        b.normal.y};
    for (int k = 0; k < 9; ++k) {
        if (x[k] != y[k]) {
            return x[k] < y[k];
        }
    }
    return false;
}

// The bands of loops (an edge along the axis or of no length has none), sorted by BandBefore:
// the order does not depend on where a loop starts.
std::vector<hbkRevolvedBand> RevolvedBands(const std::vector<hbkLoop2>& loops, const hbkRevolutionFrame& frame);

// Visits band's triangles at ring k (0 <= k < n) as visit(flip, k0, e0, k1, e1, k2, e2): vertex
// (ring, end) of its corners; flip: the corners run counter-clockwise from outside as 0, 2, 1.
template <class Visit>
void ForBandTriangles(const hbkRevolvedBand& band, int k, Visit&& visit) {
    if (band.kind == 1) {
        visit(band.flipA, k, 0, k, 1, k + 1, 1);
    } else if (band.kind == 2) {
        visit(band.flipA, k, 0, k + 1, 0, k, 1);
    } else {
        visit(band.flipA, k, 0, k, 1, k + 1, 1);
        visit(band.flipB, k, 0, k + 1, 1, k + 1, 0);
    }
}

// The ring of vertex (k, e): a point on the axis is one vertex for every ring.
inline int BandRing(const hbkRevolvedBand& band, int k, int e, int n) { return band.ends[e].y == 0 ? 0 : k % n; }

// The centroid of a triangle of the band (the point that names its block).
inline hbkVec3 BandCentroid(const hbkRevolvedBand& band, const hbkRevolutionFrame& frame, int k0, int e0, int k1,
                            int e1, int k2, int e2) {
    return (1.0 / 3) * (frame.Point(band.ends[e0], k0) + frame.Point(band.ends[e1], k1) +
                        frame.Point(band.ends[e2], k2));
}

} // namespace calvex
