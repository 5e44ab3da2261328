/*
 * Exercises the intersection routines for segments, arcs, polylines and points. One group appends
 * parameters to the caller's vector, each a fraction from 0 to 1 along the first geometry, with
 * polylines searched segment by segment. The other group answers whether two shapes meet, or where
 * the first meeting pair of segments starts, and is held to exact results with no tolerance.
 * Unsupported geometry pairs and single-point input to FindIntersection must raise errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/intersection/hbPolyLineIntersection.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace cadcam::hbIsIntersect;
using namespace planar_test;

namespace {

using Points = std::vector<P>;
using Parameters = std::vector<double>;

hb2dPolyLine<double> PolyLine(const Points& points) { return hb2dPolyLine<double>(points); }

const Error notImplemented{0, L"Not implemented"};

void ExpectParameters(const Parameters& actual, const Parameters& expected, const char* name) {
    // Stops the helper before the loop can read past the end of a shorter result. It returns from
    // this helper only; the calling test goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << name << " parameter " << i;
    }
}

} // namespace

TEST(SegmentPolyLineTest, ParametersOnTheSegment) {
    struct Case {
        const char* name;
        P a, b;
        Points polyLine;
        bool found;
        Parameters expected;
    };
    // A contact at an inner vertex is found from both adjoining segments, hence 0.5 twice. An
    // overlap yields one value, the middle of the shared part: x from 1 to 2 on a segment of
    // length 4 gives 1.5 / 4 = 0.375. The nearly parallel pairs differ only in the sign of one
    // end, which decides between no hit and a crossing at the middle.
    const Case cases[] = {
        {"one crossing", {0, 0}, {2, 0}, {{1, -1}, {1, 1}, {3, 1}}, true, {0.5}},
        {"touching at an inner vertex: once per segment", {0, 0}, {4, 0}, {{1, 1}, {2, 0}, {3, 1}}, true, {0.5, 0.5}},
        {"touching at the last vertex", {0, 0}, {4, 0}, {{1, 1}, {3, 0}}, true, {0.75}},
        {"collinear overlap: clamped middle", {0, 0}, {4, 0}, {{1, 0}, {2, 0}}, true, {0.375}},
        {"nearly parallel above", {0, 0}, {10, 0}, {{0, 1e-15}, {10, 1e-16}}, false, {}},
        {"nearly parallel crossing", {0, 0}, {10, 0}, {{0, 1e-15}, {10, -1e-15}}, true, {0.5}},
        {"one vertex: no segment", {0, 0}, {4, 0}, {{1, 0}}, false, {}},
        {"no vertices", {0, 0}, {4, 0}, {}, false, {}},
    };
    for (const Case& c : cases) {
        // The -7 already in the vector must still be first afterwards, which proves that results
        // are appended and that a miss leaves the vector alone.
        Parameters parameters{-7};
        EXPECT_EQ(IsIntersectSegmentPolyLine(c.a, c.b, PolyLine(c.polyLine), parameters), c.found) << c.name;
        Parameters expected{-7};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        ExpectParameters(parameters, expected, c.name);
        // The overload taking a line object must agree with the one taking two end points.
        Parameters fromLine;
        EXPECT_EQ(IsIntersectSegmentPolyLine(hb2dLine<double>(c.a, c.b), PolyLine(c.polyLine), fromLine), c.found)
            << c.name;
        ExpectParameters(fromLine, c.expected, c.name);
    }
}

TEST(GeometryPolyLineTest, ParametersOnTheGeometrySegmentBySegment) {
    const hb2dPolyLine<double> zigzag = PolyLine({{0, -1}, {1, 1}, {2, -1}, {3, 1}});
    Parameters parameters;
    // The zigzag meets y = 0 at x = 0.5, 1.5 and 2.5; divided by the line's length 4 these are the
    // expected parameters.
    EXPECT_TRUE(IsIntersectPolyLines(hb2dLine<double>({0, 0}, {4, 0}), zigzag, parameters));
    ExpectParameters(parameters, {0.125, 0.375, 0.625}, "line across a zigzag");

    parameters.clear();
    // The only vertex lies on the line, but a polyline of one vertex has no segment to test.
    EXPECT_FALSE(IsIntersectPolyLines(hb2dLine<double>({0, 0}, {4, 0}), PolyLine({{1, 0}}), parameters));
    EXPECT_TRUE(parameters.empty());

    // A polyline is not accepted as the first geometry, even though the second argument is one.
    EXPECT_EQ(ErrorOf([&] {
                  Parameters p;
                  IsIntersectPolyLines(hb2dPolyLine<double>({{0, 0}, {1, 1}}), zigzag, p);
              }),
              notImplemented);
}

TEST(GeometryPolyLineTest, ArcsAlsoProbeEachSegmentsStartVertex) {
    // Runs from (1, 0) over the top to (-1, 0), so parameter 0.5 is the point (0, 1).
    const hb2dArc<double> upperHalf({0, 0}, 1, 0, 180);
    struct Case {
        const char* name;
        Points polyLine;
        bool found;
        Parameters expected;
    };
    // The second case reverses the first: the near point now ends the last segment, no segment
    // starts there, and nothing is found. For the line at height 0.5 the hits lie at 30 and 150
    // degrees of 180, giving 1/6 and 5/6.
    const Case cases[] = {
        // The first vertex lies 1e-13 outside the circle and its segment leads away: the
        // segment's own routine misses it, the vertex probe finds it.
        {"first vertex of an open polyline", {{0, 1 + 1e-13}, {0, 2}, {1, 3}}, true, {0.5}},
        {"last vertex is never probed", {{1, 3}, {0, 2}, {0, 1 + 1e-13}}, false, {}},
        {"crossing a segment", {{-2, 0.5}, {2, 0.5}}, true, {1.0 / 6, 5.0 / 6}},
        {"crossing at an inner vertex: found from both segments", {{0, 0}, {0, 1}, {1, 2}}, true, {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        Parameters parameters;
        EXPECT_EQ(IsIntersectArcPolyLine(upperHalf, PolyLine(c.polyLine), parameters), c.found) << c.name;
        ExpectParameters(parameters, c.expected, c.name);
        Parameters throughGeneric;
        // The general entry point must reach the same arc routine result, vertex probe included.
        EXPECT_EQ(IsIntersectPolyLines(upperHalf, PolyLine(c.polyLine), throughGeneric), c.found) << c.name;
        ExpectParameters(throughGeneric, c.expected, c.name);
    }
}

TEST(GeometryPolyLineTest, GeometryPairsAppendTheFirstParameters) {
    Parameters parameters{9};
    // The line touches the arc at its top, and that one contact is appended as two equal
    // parameters behind the 9.
    EXPECT_TRUE(IsIntersect(hb2dArc<double>({0, 0}, 1, 0, 180), hb2dLine<double>({-1, 1}, {1, 1}), parameters));
    ExpectParameters(parameters, {9, 0.5, 0.5}, "arc touching a line");
    EXPECT_FALSE(IsIntersect(hb2dLine<double>({0, 0}, {1, 0}), hb2dLine<double>({0, 1}, {1, 1}), parameters));
    // The miss on the parallel lines must leave the three earlier entries untouched.
    EXPECT_EQ(parameters.size(), 3u);
    parameters.clear();
    EXPECT_TRUE(IsIntersectLines(hb2dLine<double>({-2, 0}, {2, 0}), hb2dArc<double>({0, 0}, 1, 0, 360), parameters));
    // The hits are at x = 1 and x = -1, so (1 + 2) / 4 = 0.75 and (-1 + 2) / 4 = 0.25. The order
    // does not follow the line, so callers needing sorted parameters must sort them.
    ExpectParameters(parameters, {0.75, 0.25}, "line through a circle");
    EXPECT_EQ(ErrorOf([&] { IsIntersect(hb2dPoint<double>(P(0, 0)), hb2dLine<double>({0, 0}, {1, 0}), parameters); }),
              notImplemented);
}

TEST(TwoPolyLinesTest, CommonPointsOfPolyLines) {
    struct Case {
        const char* name;
        Points first;
        Points second;
        bool meet;
    };
    // A polyline of one vertex acts as a point here, and it must lie exactly on the other: 1e-300
    // off is a miss. In the case of overlapping boxes, (1, 1)-(3, 3) lies within the box of the
    // first polyline but reaches neither y = 0 nor x = 4, so a box test alone would answer
    // wrongly.
    const Case cases[] = {
        {"crossing diagonals", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true},
        {"parallel", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, false},
        {"one vertex on the other", {{1, 0}}, {{0, 0}, {2, 0}}, true},
        {"one vertex 1e-300 off the other (exact)", {{1, 1e-300}}, {{0, 0}, {2, 0}}, false},
        {"other one vertex on the first", {{0, 0}, {2, 0}}, {{2, 0}}, true},
        {"touching end to end", {{0, 0}, {2, 0}, {2, 2}}, {{2, 2}, {3, 3}}, true},
        {"touching a vertex with a vertex from outside", {{0, 0}, {1, 1}, {2, 0}}, {{0, 2}, {1, 1}, {2, 2}}, true},
        {"collinear overlap", {{0, 0}, {3, 0}}, {{1, 0}, {2, 0}, {2, 5}}, true},
        {"nearly parallel, 1e-16 apart at one end", {{0, 0}, {10, 0}}, {{0, 1e-15}, {10, 1e-16}}, false},
        {"nearly parallel, crossing", {{0, 0}, {10, 0}}, {{0, 1e-15}, {10, -1e-16}}, true},
        {"boxes overlap, segments do not", {{0, 0}, {4, 0}, {4, 4}}, {{1, 1}, {3, 3}}, false},
        {"an empty polyline meets nothing", {}, {{0, 0}, {1, 0}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsIntersectTwoPolyLines(PolyLine(c.first), PolyLine(c.second)), c.meet) << c.name;
        // Meeting is symmetric, so swapping the arguments must not change the answer, also when
        // one of them is a single vertex or empty.
        EXPECT_EQ(IsIntersectTwoPolyLines(PolyLine(c.second), PolyLine(c.first)), c.meet) << c.name << " (swapped)";
    }
}

TEST(TwoPolyLinesTest, FindIntersectionReportsTheFirstPairInFirstMajorOrder) {
    const hb2dPolyLine<double> first = PolyLine({{0, 0}, {4, 0}, {4, 4}});
    // Segment 0 of the second crosses segment 1 of the first; segment 1 of the second crosses
    // segment 0 of the first, which is searched first.
    const hb2dPolyLine<double> second = PolyLine({{5, 3}, {3, 3}, {3, -1}});
    VertexIterator i1;
    VertexIterator i2;
    // Must hold before the iterators are used, since only a found pair gives them a position to
    // compare.
    ASSERT_TRUE(FindIntersection(first, second, i1, i2));
    // Each iterator stands on the start vertex of its segment, so its distance from the beginning
    // is the segment number.
    EXPECT_EQ(i1 - first.GetPoints().begin(), 0);
    EXPECT_EQ(i2 - second.GetPoints().begin(), 1);
    // Swapped, the second polyline leads the search: its segment 0 at y = 3 crosses x = 4, which
    // is segment 1 of the other. The pair found therefore depends on the argument order.
    ASSERT_TRUE(FindIntersection(second, first, i1, i2));
    EXPECT_EQ(i1 - second.GetPoints().begin(), 0);
    EXPECT_EQ(i2 - first.GetPoints().begin(), 1);
}

// The point (1, 0) lies on the other polyline, yet the call raises an error in both argument
// orders, whereas IsIntersectTwoPolyLines answers true for such input. Callers have to rule out
// single points first.
TEST(TwoPolyLinesTest, FindIntersectionRefusesSinglePointPolyLines) {
    const Error singlePoint{
        0, L"cadcam::hbIsIntersect::FindIntersection: FindIntersection can't proceed with single-point polylines."};
    VertexIterator i1;
    VertexIterator i2;
    EXPECT_EQ(ErrorOf([&] { FindIntersection(PolyLine({{1, 0}}), PolyLine({{0, 0}, {2, 0}}), i1, i2); }), singlePoint);
    EXPECT_EQ(ErrorOf([&] { FindIntersection(PolyLine({{0, 0}, {2, 0}}), PolyLine({{1, 0}}), i1, i2); }), singlePoint);
}

TEST(PointOnPolyLineTest, ExactTest) {
    const hb2dPolyLine<double> path = PolyLine({{0, 0}, {3, 3}, {3, 0}});
    EXPECT_TRUE(IsPointOnPolyLine({1, 1}, path));
    EXPECT_TRUE(IsPointOnPolyLine({3, 3}, path));
    EXPECT_TRUE(IsPointOnPolyLine({3, 1.5}, path));
    // On the line through the first segment but beyond its end at (3, 3).
    EXPECT_FALSE(IsPointOnPolyLine({4, 4}, path));
    EXPECT_FALSE(IsPointOnPolyLine({1, 1 + 1e-15}, path));
    EXPECT_TRUE(IsPointOnPolyLine({2, 5}, PolyLine({{2, 5}})));
    // A single vertex is compared exactly: the next representable number above 5 already misses.
    EXPECT_FALSE(IsPointOnPolyLine({2, 5}, PolyLine({{2, std::nextafter(5.0, 6.0)}})));
    EXPECT_FALSE(IsPointOnPolyLine({0, 0}, PolyLine({})));
}

TEST(SegmentPairTest, ExactTestOfTwoLines) {
    // The segments of one self-touching polyline (0,0), (4,0), (4,2), (2,2), (2,0): the last
    // segment ends on the first one's middle.
    using L = hb2dLine<double>;
    struct Case {
        const char* name;
        L first;
        L second;
        bool meet;
    };
    // The missed self-touch ends at the smallest positive double above y = 0, so even the tiniest
    // gap counts. The parallel pair shares the box from x = 1 to 2, where only an orientation test
    // can tell the segments apart.
    const Case cases[] = {
        {"self-touch: last segment ends on the first", L({0, 0}, {4, 0}), L({2, 2}, {2, 0}), true},
        {"self-touch missed by one unit in the last place", L({0, 0}, {4, 0}), L({2, 2}, {2, std::nextafter(0.0, 1.0)}),
         false},
        {"crossing", L({0, 0}, {2, 2}), L({0, 2}, {2, 0}), true},
        {"collinear, touching end to start", L({0, 0}, {1, 0}), L({1, 0}, {2, 0}), true},
        {"collinear with a gap", L({0, 0}, {1, 0}), L({2, 0}, {3, 0}), false},
        {"parallel, boxes overlapping", L({0, 0}, {2, 2}), L({1, 0}, {3, 2}), false},
        {"nearly parallel, crossing", L({0, 0}, {10, 0}), L({0, 1e-15}, {10, -1e-15}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsIntersectSegments(c.first, c.second), c.meet) << c.name;
        EXPECT_EQ(IsIntersectSegments(c.second, c.first), c.meet) << c.name << " (swapped)";
    }
}
