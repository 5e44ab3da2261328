/*
 * Checks the two operations on lists of parameter intervals. A list is flat: ascending numbers
 * read in pairs, each a start and an end. AddInterval unites a list with one interval and
 * IntersectIntervals reduces it to what a second list also keeps; both change their first
 * argument. The tables supply the edge cases, and every result from them must also pass
 * FindParameterIntervalsFault, whose empty string means no fault.
 */
#include <gtest/gtest.h>

#include <vector>

#include "contour/hbCutterIntervals.h"
#include "contour/hbParameterIntervals.h"

using cadcam::FindParameterIntervalsFault;
using intersect::AddInterval;
using intersect::IntersectIntervals;

namespace {

using List = std::vector<double>;

struct AddCase {
    const char* name;
    List list;
    double a;
    double b;
    // The widest gap that is closed. Adding 0.301 to 0.599 between pairs ending at 0.3 and
    // starting at 0.6 leaves gaps of 0.001, so 0.01 merges all into {0, 1}.
    double tolerance;
    List expected;
};

const AddCase addCases[] = {
    {"empty interval (a == b)", {0.2, 0.4}, 0.5, 0.5, 0, {0.2, 0.4}},
    {"reversed interval (a > b)", {0.2, 0.4}, 0.9, 0.1, 0, {0.2, 0.4}},
    {"into an empty list", {}, 0.2, 0.4, 0, {0.2, 0.4}},
    {"before all", {0.5, 0.6}, 0.1, 0.2, 0, {0.1, 0.2, 0.5, 0.6}},
    {"after all", {0.1, 0.2}, 0.5, 0.6, 0, {0.1, 0.2, 0.5, 0.6}},
    {"between two", {0.2, 0.3, 0.6, 0.7}, 0.4, 0.5, 0, {0.2, 0.3, 0.4, 0.5, 0.6, 0.7}},
    {"touching on the left", {0, 0.3}, 0.3, 0.5, 0, {0, 0.5}},
    {"touching on the right", {0.5, 0.7}, 0.2, 0.5, 0, {0.2, 0.7}},
    {"closing a gap", {0, 0.3, 0.5, 1}, 0.3, 0.5, 0, {0, 1}},
    {"covering two", {0.2, 0.3, 0.4, 0.5}, 0.1, 0.6, 0, {0.1, 0.6}},
    {"inside one", {0, 1}, 0.3, 0.4, 0, {0, 1}},
    {"same start", {0.2, 0.4}, 0.2, 0.3, 0, {0.2, 0.4}},
    {"overlapping two ends", {0.1, 0.3, 0.5, 0.7, 0.8, 0.9}, 0.2, 0.6, 0, {0.1, 0.7, 0.8, 0.9}},
    {"near, tolerance 0", {0, 0.3}, 0.301, 0.5, 0, {0, 0.3, 0.301, 0.5}},
    {"near, within tolerance", {0, 0.3, 0.6, 1}, 0.301, 0.599, 0.01, {0, 1}},
};

struct IntersectCase {
    const char* name;
    List L;
    List K;
    // Here a minimum length, called x in the case names: a common piece of 0.5 to 0.505 is dropped
    // at 0.01, one of 0.5 to 0.52 stays.
    double tolerance;
    List expected;
};

const IntersectCase intersectCases[] = {
    {"empty K empties L", {0, 1}, {}, 0, {}},
    {"empty L stays empty", {}, {0, 1}, 0, {}},
    {"whole K keeps L", {0, 0.2, 0.5, 1}, {0, 1}, 0, {0, 0.2, 0.5, 1}},
    {"several pairs", {0, 0.4, 0.6, 1}, {0.2, 0.7, 0.8, 0.9}, 0, {0.2, 0.4, 0.6, 0.7, 0.8, 0.9}},
    {"K pair between L pairs", {0, 0.2, 0.8, 1}, {0.3, 0.7}, 0, {}},
    {"meeting in one point only", {0, 0.5}, {0.5, 1}, 0, {}},
    {"K pair no longer than x", {0, 1}, {0.2, 0.205, 0.5, 0.9}, 0.01, {0.5, 0.9}},
    {"piece no longer than x", {0, 0.505, 0.7, 1}, {0.5, 1}, 0.01, {0.7, 1}},
    {"piece longer than x", {0, 0.52}, {0.5, 1}, 0.01, {0.5, 0.52}},
};

} // namespace

TEST(AddIntervalTest, MergesTouchingAndOverlappingPairs) {
    for (const AddCase& c : addCases) {
        List list = c.list;
        AddInterval(list, c.a, c.b, c.tolerance);
        EXPECT_EQ(list, c.expected) << c.name;
        EXPECT_EQ(FindParameterIntervalsFault(list), "") << c.name;
    }
}

TEST(IntersectIntervalsTest, KeepsWhatBothListsKeep) {
    for (const IntersectCase& c : intersectCases) {
        List L = c.L;
        IntersectIntervals(L, c.K, c.tolerance);
        EXPECT_EQ(L, c.expected) << c.name;
        EXPECT_EQ(FindParameterIntervalsFault(L), "") << c.name;
    }
}

// Starts from the whole range {0, 1} and applies the same three lists forwards and backwards.
// Exact comparison works because the bounds of the pieces are taken from the lists: 0.4 to 0.6,
// common to a and b, is split by c into 0.4 to 0.5 and 0.55 to 0.6.
TEST(IntersectIntervalsTest, OrderOfRestrictionsDoesNotMatter) {
    const List a{0.1, 0.35, 0.4, 0.9};
    const List b{0, 0.2, 0.3, 0.6, 0.65, 1};
    const List c{0.15, 0.5, 0.55, 0.95};
    List abc{0, 1};
    IntersectIntervals(abc, a, 0);
    IntersectIntervals(abc, b, 0);
    IntersectIntervals(abc, c, 0);
    List cba{0, 1};
    IntersectIntervals(cba, c, 0);
    IntersectIntervals(cba, b, 0);
    IntersectIntervals(cba, a, 0);
    EXPECT_EQ(abc, cba);
    EXPECT_EQ(abc, (List{0.15, 0.2, 0.3, 0.35, 0.4, 0.5, 0.55, 0.6, 0.65, 0.9}));
}
