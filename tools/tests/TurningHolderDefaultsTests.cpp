/*
 * Pins the default dimensions of turning holders and the rules that validate them. A pair of
 * insert type and holder type selects a row of defaults and the units select its column;
 * SetDefaultParameters fills the record and ValidateParameters checks it. The tests compare sample
 * rows exactly, walk through the pairs to show that accepted ones have valid defaults, and then
 * damage valid records to reach the error codes. Error codes are read through CodeOf, where -1
 * stands for no exception.
 */
#include <gtest/gtest.h>

#include <array>

#include "tools/solids/hbTurningHolderDefaults.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::CodeOf;

namespace {

// The two types and the units must be set before SetDefaultParameters, which chooses the values by
// them. A refused pair raises from here, so callers wrap the whole call in CodeOf.
hbTurningHolderParameters Defaults(int32_t insertType, int32_t holderType, int32_t units) {
    hbTurningHolderParameters p;
    p.insertType = insertType;
    p.holderType = holderType;
    p.units = units;
    SetDefaultParameters(p);
    return p;
}

// The arrays are compared with ==, without tolerance, so the expected table must hold the very
// same literals as the defaults.
std::array<double, 9> Values(const hbTurningHolderParameters& p) { return {p.A, p.B, p.C, p.D, p.E, p.F, p.G, p.H, p.I}; }

struct DefaultCase {
    const char* name;
    int32_t insertType;
    int32_t holderType;
    // Values in the order A to I.
    std::array<double, 9> metric;
    // Lengths are the metric ones divided by 25.4 and rounded to two decimals, such as 30 to 1.18,
    // while angles keep their number. The same letter can be either, depending on the pair: D is
    // 1.18 for diamond0 but stays 30 for diamond8, where it is an angle.
    std::array<double, 9> inch;
};

// One holder type of each row of the defaults table, metric and inch.
const DefaultCase defaultCases[] = {
    {"triangle0", 0, 0, {100, 30, 26, 30, 10, 10, 0, 0, 0}, {3.94, 1.18, 1.02, 1.18, 0.39, 0.39, 0, 0, 0}},
    {"triangle1", 0, 1, {100, 30, 26, 30, 60, 0, 0, 0, 0}, {3.94, 1.18, 1.02, 1.18, 60, 0, 0, 0, 0}},
    {"triangle2", 0, 2, {100, 30, 26, 0, 0, 0, 0, 0, 0}, {3.94, 1.18, 1.02, 0, 0, 0, 0, 0, 0}},
    {"triangle3", 0, 3, {100, 30, 26, 30, 60, 30, 0, 0, 0}, {3.94, 1.18, 1.02, 1.18, 60, 30, 0, 0, 0}},
    {"triangle8", 0, 8, {100, 70, 26, 30, 10, 10, 10, 0, 0}, {3.94, 2.76, 1.02, 1.18, 0.39, 0.39, 0.39, 0, 0}},
    {"diamond0", 1, 0, {100, 30, 26, 30, 55, 35, 0, 0, 0}, {3.94, 1.18, 1.02, 1.18, 55, 35, 0, 0, 0}},
    {"square1", 3, 1, {100, 30, 26, 30, 20, 20, 35, 0, 0}, {3.94, 1.18, 1.02, 1.18, 0.79, 0.79, 35, 0, 0}},
    {"parallelogram2", 2, 2, {100, 30, 26, 30, 60, 30, 0, 0, 0}, {3.94, 1.18, 1.02, 1.18, 60, 30, 0, 0, 0}},
    {"diamond3", 1, 3, {100, 30, 26, 30, 20, 20, 30, 0, 0}, {3.94, 1.18, 1.02, 1.18, 0.79, 0.79, 30, 0, 0}},
    {"diamond9", 1, 9, {100, 30, 26, 30, 20, 20, 30, 0, 0}, {3.94, 1.18, 1.02, 1.18, 0.79, 0.79, 30, 0, 0}},
    {"diamond4", 1, 4, {100, 30, 30, 0, 0, 0, 0, 0, 0}, {3.94, 1.18, 1.18, 0, 0, 0, 0, 0, 0}},
    {"diamond5", 1, 5, {100, 30, 30, 60, 0, 0, 0, 0, 0}, {3.94, 1.18, 1.18, 60, 0, 0, 0, 0, 0}},
    {"diamond6", 1, 6, {100, 30, 26, 30, 50, 0, 0, 0, 0}, {3.94, 1.18, 1.02, 1.18, 50, 0, 0, 0, 0}},
    {"diamond8", 1, 8, {100, 30, 26, 30, 20, 20, 0, 0, 0}, {3.94, 1.18, 1.02, 30, 0.79, 0.79, 0, 0, 0}},
    {"diamond10", 1, 10, {100, 30, 26, 30, 20, 20, 0, 0, 0}, {3.94, 1.18, 1.02, 1.18, 0.79, 0.79, 0, 0, 0}},
    {"round0", 5, 0, {100, 30, 30, 8, 45, 0, 0, 0, 0}, {3.94, 1.18, 1.18, 0.31, 45, 0, 0, 0, 0}},
    {"octagonal1", 6, 1, {100, 30, 30, 8, 45, 26, 0, 0, 0}, {3.94, 1.18, 1.18, 0.31, 45, 1.02, 0, 0, 0}},
    {"hexagonal8", 7, 8, {100, 70, 26, 30, 20, 20, 3, 3, 20}, {3.94, 2.76, 1.02, 1.18, 0.79, 0.79, 0.12, 0.12, 20}},
    {"groove0", 8, 0, {100, 30, 26, 6, 45, 0, 0, 0, 0}, {3.94, 1.18, 1.02, 0.24, 45, 0, 0, 0, 0}},
    {"groove1", 8, 1, {100, 30, 26, 6, 45, 0, 0, 0, 0}, {3.94, 1.18, 1.02, 0.24, 45, 0, 0, 0, 0}},
    {"groove2", 8, 2, {100, 10, 20, 6, 0, 0, 0, 0, 0}, {3.94, 0.39, 0.79, 0.24, 0, 0, 0, 0, 0}},
};

} // namespace

TEST(TurningHolderDefaults, TableInMetricAndInch) {
    for (const auto& c : defaultCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Values(Defaults(c.insertType, c.holderType, 1)), c.metric);
        EXPECT_EQ(Values(Defaults(c.insertType, c.holderType, 2)), c.inch);
    }
}

TEST(TurningHolderDefaults, EveryAcceptedCombinationHasValidDefaults) {
    int accepted = 0;
    for (int32_t insertType = 0; insertType <= 8; ++insertType) {
        // The range reaches one step beyond the accepted holder types at both ends, so -1 and 11
        // are tried as well. Insert types stop at 8, because an unknown one raises 2264 instead of
        // being reported as invalid.
        for (int32_t holderType = -1; holderType <= 11; ++holderType) {
            SCOPED_TRACE(testing::Message() << "insert " << insertType << " holder " << holderType);
            if (!IsValidInsertAndType(insertType, holderType)) {
                // The refusal by SetDefaultParameters must agree with the answer of
                // IsValidInsertAndType for the same pair.
                EXPECT_EQ(CodeOf([&] { Defaults(insertType, holderType, 1); }), 2267);
                continue;
            }
            ++accepted;
            for (int32_t units : {1, 2})
                EXPECT_EQ(CodeOf([&] { ValidateParameters(Defaults(insertType, holderType, units)); }), -1);
        }
    }
    // 5 triangle + 3 x 10 four-sided + 4 x 3 many-sided + 3 groove combinations.
    EXPECT_EQ(accepted, 5 + 30 + 12 + 3);
}

// Code 2267 means that the insert type is known but does not take this holder type; 2264 means
// that the insert type itself is unknown.
TEST(TurningHolderDefaults, CombinationErrors) {
    EXPECT_EQ(CodeOf([] { CheckInsertAndType(1, 7); }), 2267);
    EXPECT_EQ(CodeOf([] { CheckInsertAndType(4, 2); }), 2267);
    EXPECT_EQ(CodeOf([] { CheckInsertAndType(8, -1); }), 2267);
    EXPECT_EQ(CodeOf([] { CheckInsertAndType(9, 0); }), 2264);
    // For an unknown insert type the query raises instead of returning false, so callers cannot
    // rely on it for arbitrary numbers.
    EXPECT_EQ(CodeOf([] { IsValidInsertAndType(9, 0); }), 2264);
    EXPECT_EQ(CodeOf([] { IsValidInsertAndType(-1, 0); }), 2264);
    EXPECT_EQ(CodeOf([] { Defaults(9, 0, 1); }), 2264);
    // The record is left as it was when the combination is refused.
    hbTurningHolderParameters p;
    p.insertType = 1;
    p.holderType = 7;
    // A marker value, to show that the pair is checked before any default is written to A.
    p.A = 5;
    EXPECT_EQ(CodeOf([&] { SetDefaultParameters(p); }), 2267);
    EXPECT_EQ(p.A, 5);
}

namespace {

struct RuleCase {
    const char* name;
    int32_t insertType;
    int32_t holderType;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(hbTurningHolderParameters&);
    int32_t code;
};

// Each rule form and error code, reached by breaking one default set.
const RuleCase ruleCases[] = {
    {"positiveA", 0, 0, [](hbTurningHolderParameters& p) { p.A = 1e-12; }, 2268},
    {"zeroH", 0, 0, [](hbTurningHolderParameters& p) { p.H = 2e-12; }, 2040},
    {"AaboveB", 0, 0, [](hbTurningHolderParameters& p) { p.B = 100; }, 2271},
    {"DaboveC", 0, 0, [](hbTurningHolderParameters& p) { p.D = 26; }, 2046},
    {"CaboveF", 0, 0, [](hbTurningHolderParameters& p) { p.F = 26; }, 2044},
    {"BaboveE", 0, 0, [](hbTurningHolderParameters& p) { p.E = 30; }, 2274},
    {"angle90E", 0, 1, [](hbTurningHolderParameters& p) { p.E = 0; }, 2269},
    {"angle90EAboveLimit", 0, 1, [](hbTurningHolderParameters& p) { p.E = 90.00000001; }, 2269},
    {"angle360F", 0, 3, [](hbTurningHolderParameters& p) { p.F = -0.001; }, 2270},
    {"EbelowAminusB", 0, 8, [](hbTurningHolderParameters& p) { p.E = 29; p.B = 70; p.A = 99; }, 2047},
    {"GbelowAminusB", 0, 8, [](hbTurningHolderParameters& p) { p.G = 30; }, 2048},
    {"angle360G", 1, 1, [](hbTurningHolderParameters& p) { p.G = 361; }, 2056},
    {"angle90D", 1, 5, [](hbTurningHolderParameters& p) { p.D = 91; }, 2275},
    {"angle360D", 1, 8, [](hbTurningHolderParameters& p) { p.D = 400; }, 2055},
    {"CaboveDHalves", 4, 0, [](hbTurningHolderParameters& p) { p.D = 30; }, 2272},
    {"FbetweenDandC", 4, 1, [](hbTurningHolderParameters& p) { p.F = 8; }, 2049},
    {"angle90I", 4, 8, [](hbTurningHolderParameters& p) { p.I = 0; }, 2054},
    {"grooveAaboveD", 8, 2, [](hbTurningHolderParameters& p) { p.D = 100; }, 2273},
    {"grooveZeroF", 8, 0, [](hbTurningHolderParameters& p) { p.F = 1; }, 2040},
    {"typeChecked", 1, 0, [](hbTurningHolderParameters& p) { p.holderType = 7; }, 2267},
};

} // namespace

TEST(TurningHolderDefaults, EachRuleRaisesItsCode) {
    for (const auto& c : ruleCases) {
        SCOPED_TRACE(c.name);
        // Starting from a valid metric set makes the changed field the cause of the error. Many
        // changes hit the exact limit: B = 100 equals A and is refused, so A must be strictly
        // greater. With A = 99 and B = 70, E = 29 equals the difference and is refused too.
        hbTurningHolderParameters p = Defaults(c.insertType, c.holderType, 1);
        c.change(p);
        // The holder type is checked again here, so a record whose type was changed after filling
        // raises 2267. A = 1e-12 counts as not positive, and H = 2e-12 already counts as not zero.
        EXPECT_EQ(CodeOf([&] { ValidateParameters(p); }), c.code);
    }
}

TEST(TurningHolderDefaults, AngleLimitsAndRuleOrder) {
    hbTurningHolderParameters p = Defaults(0, 1, 1);
    // Angle limits have a small tolerance: 1e-12 above 90 passes, while 1e-8 above is refused in
    // the rule table.
    p.E = 90.000000000001;
    EXPECT_EQ(CodeOf([&] { ValidateParameters(p); }), -1);
    p = Defaults(0, 3, 1);
    p.F = 360.000000000001;
    EXPECT_EQ(CodeOf([&] { ValidateParameters(p); }), -1);
    // The lower limit is tolerant as well: -1e-12 passes, but -0.001 raises 2270.
    p.F = -1e-12;
    EXPECT_EQ(CodeOf([&] { ValidateParameters(p); }), -1);
    // The first failing rule wins: pos[A] comes before gt[A, B].
    p = Defaults(0, 0, 1);
    // A = 0 also breaks A > B, since B is 30, which alone would raise 2271.
    p.A = 0;
    EXPECT_EQ(CodeOf([&] { ValidateParameters(p); }), 2268);
}
