/*
 * Finds the real roots of a low-degree polynomial in [a, b] by recursion on the derivative. Each
 * level drops zero leading coefficients, takes the derivative's roots together with a and b as
 * knots, and follows the sign of p from knot to knot. A sign change goes to the bracketed Newton
 * refinement, a zero at a knot is taken as it stands, and the recursion ends at degree 1, solved
 * directly.
 */
#include "engine/hbkPolynomialRoots.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace calvex {

namespace {

constexpr int kMaxDegree = 8;

// The single root of a monotone p in [lo, hi] where p(lo) and p(hi) differ in sign.
double RefineRoot(const double* c, const double* dc, int degree, double lo, double hi, double plo) {
    double x = 0.5 * (lo + hi);
    for (int iteration = 0; iteration < 100; ++iteration) {
        const double px = EvaluatePolynomial(c, degree, x);
        if (px == 0.0) {
            return x;
        }
        // plo carries the sign at lo, so the part whose ends still differ in sign is kept and the
        // root stays bracketed.
        if ((px < 0) == (plo < 0)) {
            lo = x;
            plo = px;
        } else {
            hi = x;
        }
        const double dpx = EvaluatePolynomial(dc, degree - 1, x);
        double next = dpx != 0.0 ? x - px / dpx : 0.5 * (lo + hi);
        // Negated so that a NaN step, like one that leaves the bracket, falls back to bisection.
        if (!(next > lo && next < hi)) {
            next = 0.5 * (lo + hi);
        }
        if (next == x || hi - lo <= 4.0 * std::numeric_limits<double>::epsilon() * std::fabs(x)) {
            return next;
        }
        x = next;
    }
    return x;
}

} // namespace

double EvaluatePolynomial(const double* c, int degree, double x) {
    double v = c[degree];
    for (int i = degree - 1; i >= 0; --i) {
        v = v * x + c[i];
    }
    return v;
}

int PolynomialRoots(const double* c, int degree, double a, double b, double* roots) {
    if (degree > kMaxDegree) {
        throw std::invalid_argument("PolynomialRoots: degree above 8");
    }
    while (degree > 0 && c[degree] == 0.0) {
        --degree;
    }
    if (degree <= 0 || !(a <= b)) {
        return 0;
    }
    if (degree == 1) {
        const double x = -c[0] / c[1];
        if (x >= a && x <= b) {
            roots[0] = x;
            return 1;
        }
        return 0;
    }
    double dc[kMaxDegree];
    for (int i = 1; i <= degree; ++i) {
        dc[i - 1] = i * c[i];
    }
    double critical[kMaxDegree];
    const int nc = PolynomialRoots(dc, degree - 1, a, b, critical);
    double knots[kMaxDegree + 2];
    int nk = 0;
    knots[nk++] = a;
    for (int i = 0; i < nc; ++i) {
        if (critical[i] > knots[nk - 1]) {
            knots[nk++] = critical[i];
        }
    }
    if (b > knots[nk - 1]) {
        knots[nk++] = b;
    }
    int n = 0;
    double pPrev = EvaluatePolynomial(c, degree, knots[0]);
    if (pPrev == 0.0) {
        roots[n++] = knots[0];
    }
    // A zero at a knot leaves pPrev at 0, which keeps the next interval from reporting the same
    // root again: (x - 1)^2 on [0, 3] has knots 0, 1, 3 with values 1, 0, 4 and gives the single
    // root 1.
    for (int k = 1; k < nk; ++k) {
        const double pk = EvaluatePolynomial(c, degree, knots[k]);
        if (pk == 0.0) {
            if (n < degree) {
                roots[n++] = knots[k];
            }
        } else if (pPrev != 0.0 && ((pPrev < 0) != (pk < 0))) {
            if (n < degree) {
                roots[n++] = RefineRoot(c, dc, degree, knots[k - 1], knots[k], pPrev);
            }
        }
        pPrev = pk;
    }
    return n;
}

} // namespace calvex
