/*
 * Solves a quadratic by peeling off the cases with a zero coefficient and using the discriminant
 * only when all three are non-zero. The earlier cases return before the error bound is consulted,
 * so the error fields affect only the general case.
 */
#include "geometry/predicates/hbQuadraticEquation.h"

#include <cmath>

namespace cadcam {

hbQuadraticEquation::Result hbQuadraticEquation::Solve(double& x1, double& x2) {
    if (a == 0) {
        if (b == 0) {
            return c == 0 ? AnyValue : NoSolution;
        }
        x1 = x2 = -(c / b);
        return OneRoot;
    }
    if (b == 0) {
        if (c == 0) {
            x1 = x2 = 0;
            return OneRoot;
        }
        const double v = -(c / a);
        if (v < 0) {
            return NoRealRoot;
        }
        x1 = std::sqrt(v);
        x2 = -std::sqrt(v);
        return TwoRoots;
    }
    if (c == 0) {
        x1 = -(b / a);
        x2 = 0;
        return TwoRoots;
    }
    discriminant = b * b - (a * 4) * c;
    const double bound = GetDiscriminantErrorBound(b * b, a * 4 * c);
    // The comparison includes equality, so an exactly zero discriminant is caught even when the
    // bound is 0.
    if (bound >= std::abs(discriminant)) {
        x1 = x2 = -(b / (a * 2));
        return OneRoot;
    }
    if (discriminant < 0) {
        return NoRealRoot;
    }
    double s = std::sqrt(discriminant);
    // Giving s the sign of b makes b + s an addition of like signs, so q is not lost to
    // cancellation. For x^2 - 5x + 6, s = -1 and q = 3, giving roots 3 and 6 / 3 = 2.
    if (b < 0) {
        s = -s;
    }
    const double q = (b + s) * -0.5;
    x1 = q / a;
    x2 = c / q;
    return x1 == x2 ? OneRoot : TwoRoots;
}

double hbQuadraticEquation::GetDiscriminantErrorBound(double bb, double fourAC) const {
    double absoluteBound = 0;
    if (absoluteError != 0) {
        const double e = absoluteError;
        // Shifting each coefficient by e changes b b by up to 2|b|e + e^2 and 4ac by up to 4(|a| +
        // |c|)e + 4e^2.
        absoluteBound = (2 * std::abs(b) + 4 * std::abs(a) + 4 * std::abs(c)) * e + 5 * e * e;
    }
    double relativeBound = 0;
    if (relativeError != 0) {
        const double r = relativeError;
        // A product of two factors, each off by the relative error r, is off by (1 + r)^2 - 1 =
        // r^2 + 2r.
        relativeBound = (std::abs(fourAC) + bb) * (r * r + 2 * r);
    }
    return absoluteBound > relativeBound ? absoluteBound : relativeBound;
}

} // namespace cadcam
