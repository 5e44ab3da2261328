/*
 * Feeds flat lists of start and end values to the two interval checks and expects the exact fault
 * text from one and the matching yes or no from the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "contour/hbParameterIntervals.h"

using cadcam::AreParameterIntervalsWellFormed;
using cadcam::FindParameterIntervalsFault;

namespace {

struct FaultCase {
    const char* name;
    std::vector<double> intervals;
    const char* fault;  // "" when well formed
};

// Ordered comparisons with NaN are false, so a check for value < 0 or value > 1 would let it
// through.
const double nan = std::numeric_limits<double>::quiet_NaN();

// The bounds have no slack, and pairs may not even touch: {0, 0.5, 0.5, 1} fails at pair 1,
// counted from 0. Fault texts give values to 17 significant digits, which is why 0.6 reads
// 0.59999999999999998.
const FaultCase faultCases[] = {
    {"empty", {}, ""},
    {"whole", {0, 1}, ""},
    {"several", {0, 0.25, 0.5, 0.75, 0.8, 1}, ""},
    {"odd count", {0, 0.5, 0.7}, "odd number of values (3)"},
    {"below zero", {-1e-17, 0.5}, "pair 0 (-1.0000000000000001e-17, 0.5): value outside [0, 1]"},
    {"above one", {0.5, 1.0000000000000002}, "pair 0 (0.5, 1.0000000000000002): value outside [0, 1]"},
    {"not a number", {0, nan}, "pair 0 (0, nan): value outside [0, 1]"},
    {"empty pair", {0.5, 0.5}, "pair 0 (0.5, 0.5): start is not below end"},
    {"reversed pair", {0.6, 0.5}, "pair 0 (0.59999999999999998, 0.5): start is not below end"},
    {"touching pairs", {0, 0.5, 0.5, 1}, "pair 1 (0.5, 1): does not begin after the previous pair's end"},
    {"overlapping pairs", {0, 0.5, 0.4, 1}, "pair 1 (0.40000000000000002, 1): does not begin after the previous pair's end"},
    {"descending pairs", {0.6, 0.7, 0.1, 0.2}, "pair 1 (0.10000000000000001, 0.20000000000000001): does not begin after the previous pair's end"},
};

} // namespace

TEST(ParameterIntervalsTest, CheckerNamesTheFirstFault) {
    for (const FaultCase& c : faultCases) {
        EXPECT_EQ(FindParameterIntervalsFault(c.intervals), c.fault) << c.name;
        EXPECT_EQ(AreParameterIntervalsWellFormed(c.intervals), std::string(c.fault).empty()) << c.name;
    }
}
