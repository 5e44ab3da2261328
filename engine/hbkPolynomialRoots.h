#pragma once
// calvex::PolynomialRoots: the real roots of a polynomial of degree at most 8 inside a closed
// interval [a, b].
//
// p(x) = c[0] + c[1] x + ... + c[degree] x^degree. The roots are isolated by the roots of the
// derivative (found the same way, recursively): between two neighbouring critical points p is
// monotone, so a sign change there holds exactly one root, which is refined by Newton steps
// kept inside a shrinking bracket to full double precision. A root of even multiplicity is
// reported once when p vanishes exactly at a critical point; a near-touch without a sign
// change is not a root. Leading coefficients that are exactly 0 lower the degree.
// Returns the number of roots written to roots[] (at most degree), ascending.
// Cost: O(degree^2) bracketed refinements.
namespace calvex {

int PolynomialRoots(const double* c, int degree, double a, double b, double* roots);

double EvaluatePolynomial(const double* c, int degree, double x);

} // namespace calvex
