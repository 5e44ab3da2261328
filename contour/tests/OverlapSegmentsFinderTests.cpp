// The overlap finder of the contour offsetter and its interval removal.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contour/hb2dOverlapSegmentsFinder.h"
#include "contour/tests/OffsetGraphTestSupport.h"

namespace {

using cadcam::hb2dOverlapSegmentsFinder;
using cadcam::hbParameterIntervals;
using namespace offset_graph_test;

// One row of the removal table. The interval lists are flat: consecutive values pair up as begin
// and end, so {0, 0.3, 0.4, 1} means 0 to 0.3 and 0.4 to 1.
struct RemoveCase {
    std::string name;
    hbParameterIntervals list;
    hbParameterIntervals removed;
    // Longest remnant that is still dropped. With 0.1, taking 0.05 to 0.97 out of {0, 1} leaves
    // pieces of 0.05 and 0.03, and both go; at 0 such short pieces stay.
    double x;
    hbParameterIntervals expected;
};

TEST(OverlapSegmentsFinder, RemoveIntervalTable) {
    // Removals may overlap one another: 0.1 to 0.2 and 0.15 to 0.5 act together as 0.1 to 0.5, so
    // with 0.9 to 1 also gone {0, 1} becomes {0, 0.1, 0.5, 0.9}. A pair whose end is not beyond
    // its begin removes nothing.
    const std::vector<RemoveCase> cases = {
        {"inner interval splits the whole", {0, 1}, {0.3, 0.4}, 0, {0, 0.3, 0.4, 1}},
        {"spanning a gap trims both neighbours", {0, 0.2, 0.5, 1}, {0.1, 0.6}, 0, {0, 0.1, 0.6, 1}},
        {"inside a gap changes nothing", {0, 0.2, 0.5, 1}, {0.3, 0.4}, 0, {0, 0.2, 0.5, 1}},
        {"the whole removed leaves nothing", {0, 1}, {0, 1}, 0, {}},
        {"a prefix", {0, 1}, {0, 0.25}, 0, {0.25, 1}},
        {"a suffix", {0, 1}, {0.75, 1}, 0, {0, 0.75}},
        {"the second interval split", {0, 0.2, 0.5, 1}, {0.6, 0.7}, 0, {0, 0.2, 0.5, 0.6, 0.7, 1}},
        {"empty and inverted removals skipped", {0, 1}, {0.5, 0.5, 0.7, 0.6}, 0, {0, 1}},
        {"several removals in order", {0, 1}, {0.1, 0.2, 0.15, 0.5, 0.9, 1}, 0, {0, 0.1, 0.5, 0.9}},
        {"remnants within x dropped", {0, 1}, {0.05, 0.97}, 0.1, {}},
        {"remnant beyond x kept", {0, 1}, {0.05, 0.5}, 0.1, {0.5, 1}},
        {"empty list stays empty", {}, {0.2, 0.4}, 0, {}},
    };
    for (const RemoveCase& c : cases) {
        // RemoveInterval edits its first argument in place, so it works on a copy of the constant
        // row.
        hbParameterIntervals list = c.list;
        hb2dOverlapSegmentsFinder::RemoveInterval(list, c.removed, c.x);
        // Exact comparison works because the bounds left over are values taken unchanged from the
        // list or the removals, not computed ones.
        EXPECT_EQ(list, c.expected) << c.name;
        EXPECT_TRUE(cadcam::AreParameterIntervalsWellFormed(list))
            << c.name << ": " << cadcam::FindParameterIntervalsFault(list);
    }
}

// One row of the overlap table. The expected lists stand in the order of the geometries and hold
// what is left of each, as parameters from 0 at its own start to 1 at its end; an empty list means
// that nothing is left.
struct FindCase {
    std::string name;
    std::vector<Shared> geometries;
    double tolerance;
    std::vector<hbParameterIntervals> expected;
};

// A failed ASSERT leaves just this helper, so the calling loop still goes on to the next row. The
// size checks must come before the indexing they protect.
void ExpectNear(const std::vector<hbParameterIntervals>& found, const std::vector<hbParameterIntervals>& expected,
                const std::string& name) {
    ASSERT_EQ(found.size(), expected.size()) << name;
    for (std::size_t i = 0; i < found.size(); ++i) {
        ASSERT_EQ(found[i].size(), expected[i].size()) << name << ": geometry " << i;
        for (std::size_t k = 0; k < found[i].size(); ++k) {
            // Bounds such as 1/3 come out of a calculation, so they are compared within 1e-12
            // instead of exactly.
            EXPECT_NEAR(found[i][k], expected[i][k], 1e-12) << name << ": geometry " << i << " value " << k;
        }
        EXPECT_TRUE(cadcam::AreParameterIntervalsWellFormed(found[i]))
            << name << ": geometry " << i << ": " << cadcam::FindParameterIntervalsFault(found[i]);
    }
}

TEST(OverlapSegmentsFinder, FindTable) {
    // Both partners lose the common stretch, in their own directions. The lines from 0 to 10 and
    // from 15 to 5 share 5 to 10, the second half of either, so both keep {0, 0.5}. The slanted
    // pairs lie about 7e-11 and 7e-9 apart, on either side of the tolerance of 1e-9.
    const std::vector<FindCase> cases = {
        {"no geometry", {}, 1e-9, {}},
        {"one geometry gives no list at all", {SLine({0, 0}, {1, 0})}, 1e-9, {}},
        {"two equal lines lose everything", {SLine({0, 0}, {1, 0}), SLine({0, 0}, {1, 0})}, 1e-9, {{}, {}}},
        {"opposite equal lines lose everything", {SLine({0, 0}, {1, 0}), SLine({1, 0}, {0, 0})}, 1e-9, {{}, {}}},
        {"lines sharing only an end keep all", {SLine({0, 0}, {1, 0}), SLine({1, 0}, {2, 0})}, 1e-9,
         {{0, 1}, {0, 1}}},
        {"a line inside another", {SLine({0, 0}, {10, 0}), SLine({2, 0}, {4, 0})}, 1e-9, {{0, 0.2, 0.4, 1}, {}}},
        {"partly overlapping lines", {SLine({0, 0}, {10, 0}), SLine({15, 0}, {5, 0})}, 1e-9, {{0, 0.5}, {0, 0.5}}},
        // Slanted, so that the boxes meet: pairs are compared only where their boxes do.
        {"parallel lines nearer than the tolerance", {SLine({0, 0}, {10, 10}), SLine({0, 1e-10}, {10, 10 + 1e-10})},
         1e-9, {{}, {}}},
        {"parallel lines farther than the tolerance", {SLine({0, 0}, {10, 10}), SLine({0, 1e-8}, {10, 10 + 1e-8})},
         1e-9, {{0, 1}, {0, 1}}},
        {"an arc and its chord keep all", {SArc({0, 0}, 1, 0, 90), SLine({1, 0}, {0, 1})}, 1e-9, {{0, 1}, {0, 1}}},
        {"arcs on one circle lose the common part", {SArc({0, 0}, 1, 0, 90), SArc({0, 0}, 1, 45, 90)}, 1e-9,
         {{0, 0.5}, {0.5, 1}}},
        {"a reversed arc over another", {SArc({0, 0}, 1, 0, 90), SReversedArc({0, 0}, 1, 30, 30)}, 1e-9,
         {{0, 1.0 / 3, 2.0 / 3, 1}, {}}},
        {"crossing lines keep all", {SLine({0, 0}, {2, 2}), SLine({0, 2}, {2, 0})}, 1e-9, {{0, 1}, {0, 1}}},
        {"a third line overlapping two", {SLine({0, 0}, {4, 0}), SLine({6, 0}, {10, 0}), SLine({2, 0}, {8, 0})},
         1e-9, {{0, 0.5}, {0.5, 1}, {1.0 / 3, 2.0 / 3}}},
    };
    for (const FindCase& c : cases) {
        ExpectNear(hb2dOverlapSegmentsFinder::Find(c.geometries, c.tolerance), c.expected, c.name);
    }
}

TEST(OverlapSegmentsFinder, InputIsNotChanged) {
    // The vector is constant but the geometries behind its pointers are not, so Find could still
    // alter them. Swapped ends would show in the start points; the reversed arc starts at its
    // geometric end, (0, 10).
    const std::vector<Shared> geometries{SLine({0, 0}, {10, 0}), SReversedArc({0, 0}, 10, 0, 90)};
    hb2dOverlapSegmentsFinder::Find(geometries, 1e-9);
    EXPECT_EQ(geometries[0]->GetStartPoint(), P(0, 0));
    EXPECT_EQ(geometries[1]->GetStartPoint(), P(0, 10));
}

TEST(OverlapSegmentsFinder, EmptyGeometryPointerRaises) {
    const std::vector<Shared> geometries{SLine({0, 0}, {10, 0}), Shared()};
    // If nothing were raised, ErrorOf would return noError and the message would differ. The error
    // code is left unchecked.
    EXPECT_EQ(ErrorOf([&] { hb2dOverlapSegmentsFinder::Find(geometries, 1e-9); }).second,
              L"Accessing HB_NULL pointer");
}

} // namespace

namespace {

// Lines along a few carriers overlap in many ways; for lines the answer of a pair does not
// depend on which of the two comes first, so the lists must follow the geometries through any
// reordering of the input (the tree's layout must not matter either).
TEST(OverlapSegmentsFinder, ListsFollowTheGeometriesThroughReordering) {
    std::vector<Shared> geometries;
    for (int k = 0; k < 60; ++k) {
        // Starts run from 0 to 9.8 in steps of 0.2 and lengths in x from 1 to 4. For k = 1, a is
        // 37 / 5 = 7.4 and b is 7.4 + 1 + 3 = 11.4.
        const double a = (k * 37 % 50) / 5.0;
        const double b = a + 1 + (k * 13 % 7) / 2.0;
        // Three parallel carriers, almost 1 apart, so overlaps arise just between lines with the
        // same k % 3. Their slope of 1/10 gives the boxes some height.
        const double y = (k % 3) * 1.0;
        const P from{a, y + a / 10};
        const P to{b, y + b / 10};
        // Odd lines run backwards, so overlapping pairs meet in equal and in opposite directions.
        geometries.push_back(k % 2 == 0 ? SLine(from, to) : SLine(to, from));
    }
    const auto lists = hb2dOverlapSegmentsFinder::Find(geometries, 1e-9);
    std::vector<Shared> reordered(geometries.rbegin(), geometries.rend());
    const auto reorderedLists = hb2dOverlapSegmentsFinder::Find(reordered, 1e-9);
    ASSERT_EQ(lists.size(), geometries.size());
    ASSERT_EQ(reorderedLists.size(), geometries.size());
    // Guards against an empty success: if hardly any line lost a stretch, the comparison below
    // would prove little.
    const auto shortened = std::count_if(lists.begin(), lists.end(),
                                         [](const hbParameterIntervals& l) { return l != hbParameterIntervals{0, 1}; });
    EXPECT_GT(shortened, 30);
    for (std::size_t i = 0; i < geometries.size(); ++i) {
        const auto& mine = lists[i];
        // Geometry i stands at position 59 - i in the reversed input. Parameters belong to the
        // geometry, whose direction is unchanged, so the values need no conversion.
        const auto& theirs = reorderedLists[geometries.size() - 1 - i];
        ASSERT_EQ(mine.size(), theirs.size()) << "geometry " << i;
        for (std::size_t k = 0; k < mine.size(); ++k) {
            EXPECT_NEAR(mine[k], theirs[k], 1e-12) << "geometry " << i;
        }
        EXPECT_TRUE(cadcam::AreParameterIntervalsWellFormed(mine)) << cadcam::FindParameterIntervalsFault(mine);
    }
}

} // namespace
