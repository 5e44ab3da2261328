#pragma once
// calvex::hbkMeasuredTriangle and PointTriangleDistanceSquared: the squared distance from a
// point to a triangle (its nearest point on the face, an edge or a corner). A degenerate
// triangle is measured as its edges. hbkMeasuredTriangle works out the triangle's edges and
// normal once, for measuring many points against it; both give the same bits.
#include <algorithm>

#include "engine/hbkVec3.h"

namespace calvex {

class hbkMeasuredTriangle {
public:
    hbkMeasuredTriangle() = default;
    hbkMeasuredTriangle(const hbkVec3& a, const hbkVec3& b, const hbkVec3& c)
        : m_a(a), m_b(b), m_c(c), m_ab(b - a), m_bc(c - b), m_ca(a - c), m_n(Cross(b - a, c - a)),
          m_nn(Dot(m_n, m_n)), m_abLength(Dot(m_ab, m_ab)), m_bcLength(Dot(m_bc, m_bc)),
          m_caLength(Dot(m_ca, m_ca)) {}

    double DistanceSquared(const hbkVec3& p) const {
        if (m_nn > 0) {
            // inside the face's prism: the distance to its plane
            const bool inside = Dot(Cross(m_ab, p - m_a), m_n) >= 0 && Dot(Cross(m_bc, p - m_b), m_n) >= 0 &&
                                Dot(Cross(m_ca, p - m_c), m_n) >= 0;
            if (inside) {
                const double h = Dot(p - m_a, m_n);
                return h * h / m_nn;
            }
        }
        return std::min({EdgeDistanceSquared(p, m_a, m_ab, m_abLength), EdgeDistanceSquared(p, m_b, m_bc, m_bcLength),
                         EdgeDistanceSquared(p, m_c, m_ca, m_caLength)});
    }

private:
    // The squared distance from p to the segment from `from` along `along` (of squared length `length`).
    static double EdgeDistanceSquared(const hbkVec3& p, const hbkVec3& from, const hbkVec3& along, double length) {
        const hbkVec3 ap = p - from;
        const double t = length > 0 ? std::clamp(Dot(ap, along) / length, 0.0, 1.0) : 0.0;
        const hbkVec3 d = ap - t * along;
        return Dot(d, d);
    }

    hbkVec3 m_a, m_b, m_c, m_ab, m_bc, m_ca, m_n;
    double m_nn = 0, m_abLength = 0, m_bcLength = 0, m_caLength = 0;
};

inline double PointTriangleDistanceSquared(const hbkVec3& p, const hbkVec3& a, const hbkVec3& b, const hbkVec3& c) {
    return hbkMeasuredTriangle(a, b, c).DistanceSquared(p);
}

} // namespace calvex
