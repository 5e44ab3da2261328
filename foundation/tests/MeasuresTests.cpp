/*
 * Checks unit conversion between metric and inch, the error codes for unknown units, and the
 * folding of angles into one period. A small measurable type records the factors it is given, so
 * the tests see both the converted value and the factor behind it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/hbMeasures.h"

using namespace measures;

namespace {
// ChangeUnits reaches the derived type through Scale, which must apply the factor to its own
// value; the list keeps the factors for the checks.
struct Length : hbMeasurable {
    explicit Length(unsigned units, double value) : hbMeasurable(units), value(value) {}
    void Scale(hbUnitSystem, const double& factor) override {
        factors.push_back(factor);
        value *= factor;
    }
    double value;
    std::vector<double> factors;
};

// Returns -1 when nothing is thrown, so a missing error shows up as a wrong code.
int32_t CodeOf(auto&& action) {
    try {
        action();
    } catch (const hbmeasuresException& e) {
        return e.GetCode();
    }
    return -1;
}
} // namespace

TEST(Measures, ChangeUnitsConvertsAndRelabels) {
    Length l(metric, 254.0);
    // Changing to the unit already in use must not call Scale at all.
    l.ChangeUnits(metric, false);
    EXPECT_TRUE(l.factors.empty());
    l.ChangeUnits(inch, false);
    EXPECT_EQ(l.factors.back(), 0.03937007874015748);
    EXPECT_EQ(l.GetUnitSystem(), inch);
    l.ChangeUnits(metric, false);
    EXPECT_EQ(l.factors.back(), 25.4);
    EXPECT_NEAR(l.value, 254.0, 1e-12);
    // With true the number is not converted: Scale still runs, but with factor 1.0, so 254 stays
    // 254.
    l.ChangeUnits(inch, true);
    EXPECT_EQ(l.factors.back(), 1.0);
    EXPECT_NEAR(l.value, 254.0, 1e-12);
}

TEST(Measures, UnitErrors) {
    EXPECT_EQ(CodeOf([] { Length l(3, 1.0); }), 2141);
    Length l(metric, 1.0);
    EXPECT_EQ(CodeOf([&] { l.ChangeUnits(0, false); }), 2141);
    // The refused change must leave the old unit in place.
    EXPECT_EQ(l.GetUnitSystem(), metric);
    EXPECT_EQ(CodeOf([] { GetScaleFactor(1, 7); }), 2146);
    EXPECT_EQ(hbmeasuresException(2141).GetMessage().GetText(), L"Unknown Units");
    EXPECT_EQ(hbmeasuresException(2146).GetMessage().GetText(), L"Undefined ScaleFactor");
    EXPECT_EQ(hbmeasuresException(5).GetMessage().GetText(), L"Unknown error.");
    misc::hbAutoPointer<misc::hbException> clone;
    hbmeasuresException(2141).CloneInto(clone);
    // The clone is held through its base type, yet Raise must throw the derived type.
    EXPECT_THROW(clone->Raise(), hbmeasuresException);
}

TEST(Measures, NormalizeAngleAtThePeriodBoundary) {
    struct Case {
        // The period itself folds to 0. Adding 360 to -1e-20 rounds to exactly 360, so that result
        // has to be folded once more.
        double in, out;
    } cases[] = {{360, 0}, {-90, 270}, {720.5, 0.5}, {0, 0}, {-360, 0}, {359.5, 359.5}, {-1e-20, 0}};
    for (const Case& c : cases) {
        // The function changes its argument and also returns the result, so a copy is passed and
        // both are compared.
        double d = c.in;
        EXPECT_EQ(NormalizeAngleDegrees(d), c.out) << c.in;
        EXPECT_EQ(d, c.out);
    }
    float tiny = -1e-6f;  // -1e-6 + 360 rounds to 360 in float
    EXPECT_EQ(NormalizeAngleDegrees(tiny), 0.0f);
    float f = 45.0f;
    EXPECT_EQ(NormalizeAngleDegrees(f), 45.0f);
    // A period of zero leaves the value as it is.
    EXPECT_EQ(NormalizeToPeriod(12.5, 0.0), 12.5);
    EXPECT_TRUE(std::isnan(NormalizeToPeriod(std::nan(""), 360.0)));
    // A negative period moves the result to zero or below: 30 - 360 gives -330, and -360 folds to
    // 0.
    EXPECT_EQ(NormalizeToPeriod(30.0, -360.0), -330.0);
    EXPECT_EQ(NormalizeToPeriod(-360.0, -360.0), 0.0);
}

TEST(Measures, AngleTypes) {
    hbAngleRadian<double> r(hbAngleDegree<double>(180.0));
    EXPECT_EQ(r.GetValue(), M_PI);
}
