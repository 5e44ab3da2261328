#pragma once
// calvex::SolveQuadratic: the real roots of a x^2 + 2 b x + c = 0 (note the 2 b).
//
// Returns the number of roots written to roots[] in ascending order (0, 1 or 2; a double
// root counts twice), or -1 when a = b = c = 0 (every x is a root). a = 0 gives the single
// root of the linear equation. Non-zero a uses the cancellation-free pair q / a, c / q, so a
// tiny a gives one huge root and one accurate root. A negative discriminant gives none.
#include <cmath>
#include <utility>

namespace calvex {

// The pair's two roots written in ascending order; returns 2.
[[gnu::always_inline]] inline int StoreAscending(double r0, double r1, double roots[2]) {
    if (r0 > r1) {
        std::swap(r0, r1);
    }
    roots[0] = r0;
    roots[1] = r1;
    return 2;
}

inline int SolveQuadratic(double a, double b, double c, double roots[2]) {
    if (a == 0.0) {
        if (b == 0.0) {
            return c == 0.0 ? -1 : 0;
        }
        roots[0] = -c / (2.0 * b);
        return 1;
    }
    const double disc = b * b - a * c;
    if (disc < 0.0) {
        return 0;
    }
    const double q = -(b + std::copysign(std::sqrt(disc), b));
    if (q == 0.0) { // b = 0 and c = 0
        roots[0] = roots[1] = 0.0;
        return 2;
    }
    return StoreAscending(q / a, c / q, roots);
}

// calvex::SolveUnitLead: SolveQuadratic's roots of x^2 + 2 b x + c = 0 (a = 1), the same bits:
// there a c is c and q / a is q, a multiplication and a division less. Two roots (a double root
// twice) or none.
[[gnu::always_inline]] inline int SolveUnitLead(double b, double c, double roots[2]) {
    const double disc = b * b - c;
    if (disc < 0.0) {
        return 0;
    }
    const double q = -(b + std::copysign(std::sqrt(disc), b));
    if (q == 0.0) {
        roots[0] = roots[1] = 0.0;
        return 2;
    }
    return StoreAscending(q, c / q, roots);
}

} // namespace calvex
