/*
 * Builds the pieces of a revolved tool, turning radii and heights into the coefficients that
 * membership tests use plus radii for bounding. Ball goes through SphereZone with an infinite
 * slab, so both share one set of sphere coefficients.
 */
#include "engine/hbkToolPiece.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calvex {

hbkToolPiece hbkToolPiece::Frustum(double h0, double h1, double r0, double r1) {
    hbkToolPiece p;
    p.kind = Kind::quadric;
    p.h0 = h0;
    p.h1 = h1;
    // Equal or reversed heights give slope 0, avoiding a division by zero. For heights 0 to 4 and
    // radii 1 to 3, k = 0.5 and m = 1, so q2 = -0.25, q1 = -1, q0 = -1.
    const double k = h1 > h0 ? (r1 - r0) / (h1 - h0) : 0.0;
    const double m = r0 - k * h0;
    p.q2 = -k * k;
    p.q1 = -2.0 * k * m;
    p.q0 = -m * m;
    p.rMax = std::max(r0, r1);
    p.rLow = r0;
    p.rHigh = r1;
    return p;
}

hbkToolPiece hbkToolPiece::Ball(double centreHeight, double radius) {
    hbkToolPiece p = SphereZone(centreHeight, radius, -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::infinity());
    p.rLow = p.rHigh = 0.0;
    return p;
}

hbkToolPiece hbkToolPiece::SphereZone(double centreHeight, double radius, double h0, double h1) {
    hbkToolPiece p;
    p.kind = Kind::quadric;
    p.h0 = h0;
    p.h1 = h1;
    p.q2 = 1.0;
    p.q1 = -2.0 * centreHeight;
    p.q0 = centreHeight * centreHeight - radius * radius;
    p.c = 0.0;
    p.ch = centreHeight;
    p.R = radius;
    auto radiusAt = [&](double h) {
        const double e = h - centreHeight;
        // Clamped so that a height at or beyond a pole gives 0, not NaN.
        return std::sqrt(std::max(0.0, radius * radius - e * e));
    };
    p.rLow = std::isfinite(h0) ? radiusAt(h0) : 0.0;
    p.rHigh = std::isfinite(h1) ? radiusAt(h1) : 0.0;
    // Without the equator in the slab, the widest section is at an end: radius 5 about height 5,
    // cut to 0..2, gives 4.
    p.rMax = (h0 <= centreHeight && centreHeight <= h1) ? radius : std::max(p.rLow, p.rHigh);
    return p;
}

hbkToolPiece hbkToolPiece::TorusBand(double c, double ch, double R, double h0, double h1) {
    hbkToolPiece p;
    p.kind = Kind::torus;
    p.h0 = h0;
    p.h1 = h1;
    p.c = c;
    p.ch = ch;
    p.R = R;
    auto radiusAt = [&](double h) {
        const double e = h - ch;
        return c + std::sqrt(std::max(0.0, R * R - e * e));
    };
    p.rLow = radiusAt(h0);
    p.rHigh = radiusAt(h1);
    p.rMax = (h0 <= ch && ch <= h1) ? c + R : std::max(p.rLow, p.rHigh);
    return p;
}

} // namespace calvex
