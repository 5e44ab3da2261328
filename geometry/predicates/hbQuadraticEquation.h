#pragma once
// cadcam::hbQuadraticEquation: a x^2 + b x + c = 0 with an optional error bound on the
// coefficients.
//
// A plain record: callers fill a, b, c and the errors, then call Solve. absoluteError is an
// absolute error of the coefficients, relativeError a relative one (0 for none). Solve treats
// a discriminant no larger in magnitude than its error bound as zero (a double root); with
// both errors 0 only an exactly zero discriminant is. Comparisons of coefficients with 0 are
// exact. Distinct roots come from the cancellation-free form q = -(b + sign(b) sqrt(D)) / 2,
// x1 = q / a, x2 = c / q.
namespace cadcam {

struct hbQuadraticEquation {
    enum Result : int {
        TwoRoots = 0,   // x1 and x2 written, distinct as computed
        NoRealRoot = 1, // nothing written
        OneRoot = 2,    // x1 = x2 written
        AnyValue = 3,   // a = b = c = 0: every x solves it; nothing written
        NoSolution = 4, // a = b = 0, c != 0; nothing written
    };

    double a = 0;
    double b = 0;
    double c = 0;
    // b b - 4 a c, written by Solve when it computes it (a, b and c all non-zero).
    double discriminant = -1.0;
    double absoluteError = 0;
    double relativeError = 0;

    Result Solve(double& x1, double& x2);

    // The larger of the bound from the absolute error e,
    // (2|b| + 4|a| + 4|c|) e + 5 e^2, and the bound from the relative error r,
    // (|fourAC| + bb) (r^2 + 2 r); each is 0 when its error is 0. bb = b b, fourAC = 4 a c.
    double GetDiscriminantErrorBound(double bb, double fourAC) const;
};

} // namespace cadcam
