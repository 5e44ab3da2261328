/*
 * Solves a*x^2 + b*x + c = 0 for ordinary and degenerate coefficients and checks the reported kind
 * of result together with the roots. An equation is written as its three coefficients, the stored
 * discriminant, the absolute error and the relative error. The two errors give a bound within
 * which a discriminant counts as zero, so that nearly equal roots are reported as one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/predicates/hbQuadraticEquation.h"

using cadcam::hbQuadraticEquation;

namespace {

struct QuadraticCase {
    const char* name;
    hbQuadraticEquation equation;
    hbQuadraticEquation::Result result;
    double x1;
    double x2;
};

// Differs from each root in the table, so finding it afterwards proves that Solve wrote no root.
const double untouched = -777;

} // namespace

class QuadraticEquationTest : public testing::TestWithParam<QuadraticCase> {};

TEST_P(QuadraticEquationTest, ResultAndRoots) {
    const QuadraticCase& c = GetParam();
    // Solve stores the discriminant in the equation, so it works on a copy of the constant test
    // parameter.
    hbQuadraticEquation equation = c.equation;
    double x1 = untouched;
    double x2 = untouched;
    EXPECT_EQ(equation.Solve(x1, x2), c.result);
    EXPECT_DOUBLE_EQ(x1, c.x1);
    EXPECT_DOUBLE_EQ(x2, c.x2);
}

// A single root is written to both outputs; of two, the one larger in magnitude comes first, as in
// -3, -2. For 1e8 and 1e-8, subtracting nearly equal numbers would ruin the small root, whereas
// the product of the roots, c/a = 1, gives it accurately as 1/1e8.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuadraticEquationTest,
    testing::Values(
        QuadraticCase{"TwoOppositeRoots", {1, 0, -1, -1.0, 0, 0}, hbQuadraticEquation::TwoRoots, 1, -1},
        QuadraticCase{"NoRealRootWithoutLinearTerm", {1, 0, 1, -1.0, 0, 0}, hbQuadraticEquation::NoRealRoot, untouched,
                      untouched},
        QuadraticCase{"ExactDoubleRoot", {1, -2, 1, -1.0, 0, 0}, hbQuadraticEquation::OneRoot, 1, 1},
        QuadraticCase{"Linear", {0, 2, -4, -1.0, 0, 0}, hbQuadraticEquation::OneRoot, 2, 2},
        QuadraticCase{"AnyValue", {0, 0, 0, -1.0, 0, 0}, hbQuadraticEquation::AnyValue, untouched, untouched},
        QuadraticCase{"NoSolution", {0, 0, 5, -1.0, 0, 0}, hbQuadraticEquation::NoSolution, untouched, untouched},
        QuadraticCase{"ZeroConstantTerm", {1, -3, 0, -1.0, 0, 0}, hbQuadraticEquation::TwoRoots, 3, 0},
        QuadraticCase{"DoubleRootAtZero", {2, 0, 0, -1.0, 0, 0}, hbQuadraticEquation::OneRoot, 0, 0},
        QuadraticCase{"GeneralTwoRoots", {2, -10, 12, -1.0, 0, 0}, hbQuadraticEquation::TwoRoots, 3, 2},
        QuadraticCase{"NegativeLinearTerm", {1, 5, 6, -1.0, 0, 0}, hbQuadraticEquation::TwoRoots, -3, -2},
        QuadraticCase{"NegativeDiscriminant", {1, 1, 1, -1.0, 0, 0}, hbQuadraticEquation::NoRealRoot, untouched,
                      untouched},
        // b^2 - 4ac = 1e-10 lies inside the error bound (4 + 4)(1e-20 + 2e-10) of a
        // relative error 1e-10: one root.
        QuadraticCase{"SmallDiscriminantWithinRelativeError", {1, -2, 1 - 2.5e-11, -1.0, 0, 1e-10},
                      hbQuadraticEquation::OneRoot, 1, 1},
        QuadraticCase{"SmallNegativeDiscriminantWithinAbsoluteError", {1, -2, 1 + 1e-12, -1.0, 1e-12, 0},
                      hbQuadraticEquation::OneRoot, 1, 1},
        QuadraticCase{"CancellationFreeSmallRoot", {1, -1e8, 1, -1.0, 0, 0}, hbQuadraticEquation::TwoRoots, 1e8,
                      1e-8}),
    [](const testing::TestParamInfo<QuadraticCase>& info) { return info.param.name; });

// The general equation stores 9 - 8 = 1. With a = 0 no discriminant is needed, so the initial -1
// stays.
TEST(QuadraticEquationTest, DiscriminantIsStoredOnlyWhenComputed) {
    double x1 = 0;
    double x2 = 0;
    hbQuadraticEquation general{1, -3, 2, -1.0, 0, 0};
    general.Solve(x1, x2);
    EXPECT_EQ(general.discriminant, 1.0);
    hbQuadraticEquation linear{0, 2, -4, -1.0, 0, 0};
    linear.Solve(x1, x2);
    EXPECT_EQ(linear.discriminant, -1.0);
}

// The arguments are b^2 = 4 and 4ac = 12. Without errors the bound is 0, so only an exact zero
// counts as a double root.
TEST(QuadraticEquationTest, ErrorBoundTakesTheLargerOfBothBounds) {
    hbQuadraticEquation equation{1, -2, 3, -1.0, 0, 0};
    EXPECT_EQ(equation.GetDiscriminantErrorBound(4, 12), 0.0);
    equation.absoluteError = 0.5;
    // (2*2 + 4*1 + 4*3) * 0.5 + 5 * 0.25
    EXPECT_DOUBLE_EQ(equation.GetDiscriminantErrorBound(4, 12), 11.25);
    equation.relativeError = 0.5;
    // (12 + 4) * (0.25 + 1) = 20 exceeds the absolute bound.
    EXPECT_DOUBLE_EQ(equation.GetDiscriminantErrorBound(4, 12), 20);
    equation.absoluteError = 0;
    // With the absolute error gone, the relative bound stands alone. It uses magnitudes, so -12
    // gives the same 20 as 12.
    EXPECT_DOUBLE_EQ(equation.GetDiscriminantErrorBound(4, -12), 20);
}
