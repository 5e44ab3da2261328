#pragma once
// calvex::PointTriangleDistanceSquared: the squared distance from a point to a triangle (its
// nearest point on the face, an edge or a corner). A degenerate triangle is measured as its
// edges.
#include <algorithm>

#include "engine/hbkVec3.h"

namespace calvex {

inline double PointSegmentDistanceSquared(const hbkVec3& p, const hbkVec3& a, const hbkVec3& b) {
    const hbkVec3 ab = b - a, ap = p - a;
    const double length = Dot(ab, ab);
    const double t = length > 0 ? std::clamp(Dot(ap, ab) / length, 0.0, 1.0) : 0.0;
    const hbkVec3 d = ap - t * ab;
    return Dot(d, d);
}

inline double PointTriangleDistanceSquared(const hbkVec3& p, const hbkVec3& a, const hbkVec3& b, const hbkVec3& c) {
    const hbkVec3 n = Cross(b - a, c - a);
    const double nn = Dot(n, n);
    if (nn > 0) {
        // inside the face's prism: the distance to its plane
        const bool inside = Dot(Cross(b - a, p - a), n) >= 0 && Dot(Cross(c - b, p - b), n) >= 0 &&
                            Dot(Cross(a - c, p - c), n) >= 0;
        if (inside) {
            const double h = Dot(p - a, n);
            return h * h / nn;
        }
    }
    return std::min({PointSegmentDistanceSquared(p, a, b), PointSegmentDistanceSquared(p, b, c),
                     PointSegmentDistanceSquared(p, c, a)});
}

} // namespace calvex
