/*
 * Checks how a set of closed polygons is sorted into nested groups. FindContainingPolygons gives
 * for each polygon the index of its direct container, or its own index if it has none; depths and
 * groups follow from that table. GroupOuterAndInnerPolygons returns the groups and fills a
 * matching list of levels, where level 0 is the outer border. The boolean argument switches the
 * intersection checks on or off, and the last test covers what they reject.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/planar/hbContourSetNesting.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using cadcam::hbPolygonSet;
using PolyLine = cadcam::hb2dPolyLine<double>;
using Levels = std::vector<std::vector<uint64_t>>;

// Runs counterclockwise from lo. The ring starts and ends at lo, so the reversed one starts there
// too, which lets Firsts identify a square by its first point in either direction.
PolyLine Square(P lo, P hi, bool clockwise = false) {
    PolyLine p({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}, lo});
    if (clockwise) {
        p.Reverse();
    }
    return p;
}

const PolyLine outer = Square({0, 0}, {10, 10});
const PolyLine hole = Square({2, 2}, {8, 8}, true);
const PolyLine island = Square({4, 4}, {6, 6});
const PolyLine apart = Square({20, 0}, {25, 5});

// Groups compared by their members' first points and sizes.
std::vector<std::vector<P>> Firsts(const std::vector<hbPolygonSet>& groups) {
    std::vector<std::vector<P>> firsts;
    for (const hbPolygonSet& group : groups) {
        // Adds a list for the group before its members, so the number of groups is compared as
        // well.
        firsts.emplace_back();
        for (const PolyLine& p : group) {
            firsts.back().push_back(p.GetPoints().front());
        }
    }
    return firsts;
}

TEST(ContourSetNesting, ContainersAndDepths) {
    // Given out of order: island, outer, hole, apart.
    const hbPolygonSet set{island, outer, hole, apart};
    // The island lies in the hole and in the outer square, but only the nearest container, 2, is
    // named. Entries 1 and 3 name themselves and are roots. The island's depth is the number of
    // steps to its root: 0 to 2 to 1 gives 2.
    EXPECT_EQ(cadcam::FindContainingPolygons(set, true), (std::vector<uint64_t>{2, 1, 1, 3}));
    EXPECT_EQ(cadcam::ComputeNestingDepths(set, true), (std::vector<uint64_t>{2, 0, 1, 0}));
    const auto areas = cadcam::GetPolygonAreas(set);
    ASSERT_EQ(areas.size(), 4u);
    EXPECT_EQ(areas[0].area, 4);
    // The 6 by 6 hole runs clockwise, yet its area is positive: the sign of the orientation is
    // dropped.
    EXPECT_EQ(areas[2].area, 36);
    EXPECT_EQ(areas[2].index, 2u);
}

// Equal squares would each contain the other and form a cycle without a root; letting only the
// lower index nest breaks the tie.
TEST(ContourSetNesting, EqualPolygonsNestByIndex) {
    // Of two equal squares the first lies in the second, not the other way round.
    EXPECT_EQ(cadcam::FindContainingPolygons({outer, outer}, false), (std::vector<uint64_t>{1, 1}));
    // A square touching the outer one from inside along an edge is still inside it.
    EXPECT_EQ(cadcam::FindContainingPolygons({outer, Square({0, 0}, {3, 3})}, true), (std::vector<uint64_t>{0, 0}));
}

TEST(ContourSetNesting, Groups) {
    struct Case {
        const char* name;
        hbPolygonSet set;
        // The number of depths a group spans. With 2, a polygon at depth 2 opens a new group as
        // its outer border; with 0, a whole tree stays in one group.
        uint64_t period;
        std::vector<std::vector<P>> firsts;
        Levels levels;
    };
    const P o{0, 0};
    const P h{2, 2};
    const P i{4, 4};
    const P a{20, 0};
    // In the last case the group roots are apart (1), island (2) and outer (3), and the groups
    // come in that order. Within a group the members keep their input order, so the hole at index
    // 0 comes before its outer square and the levels read 1, 0.
    const std::vector<Case> cases = {
        {"no polygons", {}, 2, {}, {{7}}},
        {"two disjoint squares", {outer, apart}, 2, {{o}, {a}}, {{0}, {0}}},
        {"outer, hole, island, period 2", {outer, hole, island}, 2, {{o, h}, {i}}, {{0, 1}, {0}}},
        {"outer, hole, island, period 0", {outer, hole, island}, 0, {{o, h, i}}, {{0, 1, 2}}},
        {"groups numbered by their roots' indices", {hole, apart, island, outer}, 2, {{a}, {i}, {h, o}}, {{0}, {0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        // The preset 7 must be replaced by each case but the first: an empty set leaves the
        // caller's levels untouched.
        Levels levels{{7}};
        const auto groups = cadcam::GroupOuterAndInnerPolygons(c.set, c.period, levels, true);
        EXPECT_EQ(Firsts(groups), c.firsts) << c.name;
        EXPECT_EQ(levels, c.levels) << c.name;
    }
}

TEST(ContourSetNesting, OuterAndInnerOfAGroup) {
    const hbPolygonSet set{hole, outer};
    EXPECT_EQ(Firsts({cadcam::GetOuterPolygons(set, {1, 0})}), (std::vector<std::vector<P>>{{{0, 0}}}));
    EXPECT_EQ(Firsts({cadcam::GetInnerPolygons(set, {1, 0})}), (std::vector<std::vector<P>>{{{2, 2}}}));
    // Without levels the nesting decides.
    EXPECT_EQ(Firsts({cadcam::GetOuterPolygons(set, {})}), (std::vector<std::vector<P>>{{{0, 0}}}));
    EXPECT_EQ(Firsts({cadcam::GetInnerPolygons(set, {})}), (std::vector<std::vector<P>>{{{2, 2}}}));
    // Levels are either left out or given one for each polygon.
    EXPECT_EQ(ErrorOf([&] { cadcam::GetOuterPolygons(set, {0}); }),
              (Error{0, L"cadcam::GetOuterPolygons: 1 levels given for 2 polygons."}));
}

TEST(ContourSetNesting, Rejections) {
    // Its corner (8, 8) lies inside the outer square and (12, 12) outside, so the borders cross.
    const PolyLine crossingOuter = Square({8, 8}, {12, 12});
    const PolyLine figureEight({{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}});
    // Shares the region from (5, 5) to (6, 6) with the square (1, 1) to (6, 6), while both lie
    // inside the outer one.
    const PolyLine overlappingHole = Square({5, 5}, {9, 9});
    struct Case {
        const char* name;
        hbPolygonSet set;
        bool checks;
        Error error;
    };
    // The open polygon is rejected even with the checks off, because the areas needed for nesting
    // require closed polygons. Siblings that share just an edge pass.
    const std::vector<Case> cases = {
        {"nested set passes", {outer, hole, island}, true, noError},
        {"crossing the outer border", {outer, hole, island, crossingOuter}, true,
         {0, L"Contours must not have intersection."}},
        {"figure eight", {figureEight, outer}, true, {0, L"Input polygon must not have selfintersections."}},
        {"figure eight, unchecked", {figureEight, outer}, false, noError},
        {"crossing siblings", {outer, Square({1, 1}, {6, 6}), overlappingHole}, true,
         {0, L"Contours must not have intersection."}},
        {"touching siblings pass", {outer, Square({1, 1}, {5, 5}), Square({5, 1}, {9, 5})}, true, noError},
        {"open polygon", {outer, PolyLine({{1, 1}, {2, 1}, {2, 2}})}, false, {2192, L"Can't calculate area of unclosed polyline"}},
    };
    for (const Case& c : cases) {
        Levels levels;
        const Error error = ErrorOf([&] { cadcam::GroupOuterAndInnerPolygons(c.set, 2, levels, c.checks); });
        EXPECT_EQ(error.first, c.error.first) << c.name;
        // Several errors share code 0, so there the text has to tell them apart.
        if (c.error.first == 0) {
            EXPECT_EQ(error.second, c.error.second) << c.name;
        }
    }
    EXPECT_EQ(ErrorOf([&] { cadcam::CheckContourPair(PolyLine({{0, 0}, {1, 0}, {1, 1}}), hole); }),
              (Error{0, L"Outer contour must be closed."}));
    EXPECT_EQ(ErrorOf([&] { cadcam::CheckContourPair(outer, PolyLine({{1, 1}, {2, 1}, {2, 2}})); }),
              (Error{0, L"Inner contour must be closed."}));
    // An empty outer polyline is accepted without asking whether it is closed.
    EXPECT_EQ(ErrorOf([&] { cadcam::CheckContourPair(PolyLine(), hole); }), noError);

    // The sibling check on its own: children of one container must not overlap; polygons
    // without a container are not compared.
    const hbPolygonSet siblings{outer, Square({1, 1}, {6, 6}), overlappingHole};
    // The table makes polygons 1 and 2 children of 0, so they are compared and their overlap is
    // found. In the table 0, 1, 2 each polygon is a root and nothing is compared.
    EXPECT_EQ(ErrorOf([&] { cadcam::CheckSiblingsCommonArea(siblings, {0, 0, 0}); }),
              (Error{0, L"Contours must not have common area."}));
    EXPECT_EQ(ErrorOf([&] { cadcam::CheckSiblingsCommonArea(siblings, {0, 1, 2}); }), noError);
    EXPECT_EQ(ErrorOf([&] { cadcam::CheckSiblingsCommonArea({outer, Square({1, 1}, {5, 5}), Square({5, 1}, {9, 5})}, {0, 0, 0}); }),
              noError);
}

} // namespace
