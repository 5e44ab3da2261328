/*
 * Checks GetIntersections on pairs of lines, arcs and contours against records worked out
 * beforehand. A record holds the parameter on the first geometry, the parameter on the second and
 * the point; parameters run from 0 to 1 along each geometry. ExpectRecords compares the lists in
 * order, so the order of the results is part of what these tests fix, including points reported
 * twice. Separate tests cover exchanged arguments, joints of contours, refused inputs and line
 * crossings where rounding matters, with the refinement step also called directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/intersection/hbGetIntersections.h"
#include "geometry/intersection/hbIntersectLineLine.h"
#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

using Record = hbIsIntersect::IntersectionPoint<double>;
using Records = std::vector<Record>;

// Height at which two unit circles with centres 1 apart cross: sin 60 degrees.
const double s3 = std::sqrt(3.0) / 2;
const Error notImplemented{0, L"Not implemented"};

// Records compared in order, parameters and coordinates within 1e-12.
void ExpectRecords(const Records& actual, const Records& expected, const std::string& name) {
    // Ends this helper when the counts differ, so the loop does not index past the shorter list;
    // the calling test carries on with its next case.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].firstParameter, expected[i].firstParameter, 1e-12) << name << " record " << i;
        EXPECT_NEAR(actual[i].secondParameter, expected[i].secondParameter, 1e-12) << name << " record " << i;
        EXPECT_NEAR(actual[i].point.x, expected[i].point.x, 1e-12) << name << " record " << i;
        EXPECT_NEAR(actual[i].point.y, expected[i].point.y, 1e-12) << name << " record " << i;
    }
}

// The sweep starts at angle 0, so the parameter is the angle divided by 360: the rightmost point
// has 0 and the leftmost 0.5.
Pointer Circle(P centre, double radius) { return Arc(centre, radius, 0, 360); }

Pointer Contour(const hb2dContour<double>& contour) { return Pointer(new hb2dContour<double>(contour)); }

} // namespace

TEST(GetIntersectionsTest, LinesAndArcsAgainstHandComputedRecords) {
    // 1 + 2^-52: a line that misses the unit circle by one unit in the last place.
    const double aboveOne = std::nextafter(1.0, 2.0);
    struct Case {
        const char* name;
        Pointer first;
        Pointer second;
        Records expected;
    };
    // A line's parameter is the fraction of its length, an arc's the fraction of its sweep. The
    // line from (-2,0) to (2,0) meets the unit circle at (1,0) after 3 of its 4 units, hence 0.75,
    // and at (-1,0) after 1, hence 0.25. For the crossing circles, (0.5, -s3) lies at 300 degrees
    // on the first, 300/360 = 5/6, and at 240 degrees on the second, 240/360 = 2/3.
    const Case cases[] = {
        // Line against line.
        {"lines crossing", Line({0, 0}, {2, 2}), Line({0, 2}, {2, 0}), {{0.5, 0.5, {1, 1}}}},
        {"line touching another's middle with its start", Line({0, 0}, {2, 0}), Line({1, 0}, {1, 1}),
         {{0.5, 0, {1, 0}}}},
        {"lines meeting end to start", Line({0, 0}, {1, 0}), Line({1, 0}, {1, 1}), {{1, 0, {1, 0}}}},
        {"lines parallel on different carriers", Line({0, 0}, {2, 2}), Line({1, 0}, {3, 2}), {}},
        {"lines on one carrier with a gap", Line({0, 0}, {1, 0}), Line({2, 0}, {3, 0}), {}},
        {"lines missing by 1e-13 (exact test)", Line({0, 0}, {1, 0}), Line({0.5, 1e-13}, {0.5, 1}), {}},
        {"identical lines", Line({0, 0}, {1, 0}), Line({0, 0}, {1, 0}),
         {{0, 0, {0, 0}}, {1, 1, {1, 0}}, {0, 0, {0, 0}}, {1, 1, {1, 0}}}},
        {"collinear lines touching end to start", Line({0, 0}, {1, 0}), Line({1, 0}, {2, 0}),
         {{1, 0, {1, 0}}, {1, 0, {1, 0}}}},
        // The second line's points come first: the routine runs with the second line first.
        {"collinear lines overlapping", Line({0, 0}, {2, 0}), Line({1, 0}, {3, 0}),
         {{0.5, 0, {1, 0}}, {1, 0.5, {2, 0}}}},
        {"nearly parallel lines", Line({0, 0}, {10, 0}), Line({0, -1e-9}, {10, 1e-9}), {{0.5, 0.5, {5, 0}}}},
        {"short line across a long one", Line({0, 0}, {1000, 0}), Line({300, -1e-3}, {300, 1e-3}),
         {{0.3, 0.5, {300, 0}}}},
        // Line against arc.
        {"line through a circle", Line({-2, 0}, {2, 0}), Circle({0, 0}, 1), {{0.75, 0, {1, 0}}, {0.25, 0.5, {-1, 0}}}},
        {"line touching a half circle: the double root twice", Line({-1, 1}, {1, 1}), Arc({0, 0}, 1, 0, 180),
         {{0.5, 0.5, {0, 1}}, {0.5, 0.5, {0, 1}}}},
        {"line ending inside a circle", Line({0, 0}, {0, 3}), Circle({0, 0}, 2), {{2.0 / 3, 0.25, {0, 2}}}},
        {"line missing a circle", Line({-2, 2}, {2, 2}), Circle({0, 0}, 1), {}},
        {"line crossing the circle outside the arc", Line({-2, -0.5}, {2, -0.5}), Arc({0, 0}, 1, 0, 180), {}},
        {"line one ulp off a touch: the foot of the centre, once", Line({-1, aboveOne}, {1, aboveOne}),
         Arc({0, 0}, 1, 0, 180), {{0.5, 0.5, {0, aboveOne}}}},
        {"arc against a line: parameters exchanged", Arc({0, 0}, 1, 0, 180), Line({-1, 1}, {1, 1}),
         {{0.5, 0.5, {0, 1}}, {0.5, 0.5, {0, 1}}}},
        // Arc against arc.
        {"crossing circles", Circle({0, 0}, 1), Circle({1, 0}, 1),
         {{5.0 / 6, 2.0 / 3, {0.5, -s3}}, {1.0 / 6, 1.0 / 3, {0.5, s3}}}},
        {"touching circles: the point twice", Circle({0, 0}, 1), Circle({2, 0}, 1),
         {{0, 0.5, {1, 0}}, {0, 0.5, {1, 0}}}},
        {"circles 1e-13 apart, within the tolerance", Circle({0, 0}, 1), Circle({2 + 1e-13, 0}, 1),
         {{0, 0.5, {1, 0}}, {0, 0.5, {1, 0}}}},
        {"circles 2 - 1e-13 apart, within 1e-12 of tangency: one point, twice", Circle({0, 0}, 1),
         Circle({2 - 1e-13, 0}, 1), {{0, 0.5, {1, 0}}, {0, 0.5, {1, 0}}}},
        {"arcs touching at their ends", Arc({0, 0}, 1, 0, 90), Arc({0, 2}, 1, 270, 90),
         {{1, 0, {0, 1}}, {1, 0, {0, 1}}}},
        {"circles apart", Circle({0, 0}, 1), Circle({3, 0}, 1), {}},
        {"circle inside another", Circle({0, 0}, 3), Circle({0.5, 0}, 1), {}},
        {"identical arcs (on one circle)", Arc({0, 0}, 1, 0, 90), Arc({0, 0}, 1, 0, 90), {}},
        {"overlapping arcs on one circle", Arc({0, 0}, 1, 0, 90), Arc({0, 0}, 1, 45, 90), {}},
        {"concentric arcs", Arc({0, 0}, 1, 0, 90), Arc({0, 0}, 2, 0, 90), {}},
        {"circles crossing outside an arc's sweep", Arc({0, 0}, 1, 90, 180), Circle({1, 0}, 1), {}},
    };
    for (const Case& c : cases) {
        ExpectRecords(GetIntersections(*c.first, *c.second), c.expected, c.name);
    }
}

TEST(GetIntersectionsTest, SwappingALineOrArcWithAContourExchangesTheParameters) {
    // Three sides of a square without its lower edge, so a geometry can meet several members and
    // the order of the records matters too.
    const Pointer contour = Contour(Chain({{0, -1}, {0, 1}, {2, 1}, {2, -1}}));
    for (const Pointer& g : {Line({-1, 0}, {3, 0}), Circle({1, 1}, 0.5), Arc({0, 0}, 1, 270, 180)}) {
        Records forward = GetIntersections(*g, *contour);
        const Records backward = GetIntersections(*contour, *g);
        // Swaps the two parameters in place, which is why forward is not const. The order of the
        // records must already agree in both directions.
        ExchangeParameters(forward);
        ExpectRecords(backward, forward, "swapped");
    }
}

TEST(GetIntersectionsTest, ContoursRecordJointsOnce) {
    // Two members of length 1 each. Contour parameters follow the length over all members, so the
    // joint (1,0) lies at 1/2 and the middle of the first member at 0.5/2 = 0.25.
    const Pointer open = Contour(Chain({{0, 0}, {1, 0}, {1, 1}}));
    // The perimeter is 8, so (2,2) lies at 4/8 = 0.5. The vertex (0,0) is both start and end and
    // is therefore reported at 0 and at 1.
    const Pointer closed = Contour(Chain({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}));
    struct Case {
        const char* name;
        Pointer first;
        Pointer second;
        Records expected;
    };
    // A joint belongs to two members but gives one record. In the last case the second contour has
    // lengths 2 and about 1.58. Its falling member reaches x = 1 after a third of its run, at y =
    // 1 - 0.5/3 = 5/6. On the first contour that is (1 + 5/6)/2 = 11/12.
    const Case cases[] = {
        {"line through the joint of an open contour", Line({0, -1}, {2, 1}), open, {{0.5, 0.5, {1, 0}}}},
        {"line crossing a member's middle", Line({0.5, -1}, {0.5, 1}), open, {{0.5, 0.25, {0.5, 0}}}},
        {"diagonal through the closing vertex: parameters 0 and 1", Line({-1, -1}, {3, 3}), closed,
         {{0.25, 0, {0, 0}}, {0.75, 0.5, {2, 2}}, {0.25, 1, {0, 0}}}},
        {"line through the start of an open contour", Line({-1, 0}, {0, 0}), open, {{1, 0, {0, 0}}}},
        {"arc through a joint", Arc({1, 0}, 0.5, 90, 180), open, {{0.5, 0.25, {0.5, 0}}, {0, 0.75, {1, 0.5}}}},
        {"contour against contour: by the second's members", open, Contour(Chain({{0.5, -1}, {0.5, 1}, {2, 0.5}})),
         {{0.25, 0.5 * Length(P(0, 2)) / (2 + Length(P(1.5, -0.5))), {0.5, 0}},
          {11.0 / 12, (2 + Length(P(0.5, -1.0 / 6))) / (2 + Length(P(1.5, -0.5))), {1, 5.0 / 6}}}},
    };
    for (const Case& c : cases) {
        ExpectRecords(GetIntersections(*c.first, *c.second), c.expected, c.name);
    }
}

TEST(GetIntersectionsTest, UnsupportedKindsAndEmptyContoursRaise) {
    const Pointer line = Line({0, 0}, {1, 1});
    const Pointer polyLine(new hb2dPolyLine<double>({{0, 1}, {1, 0}}));
    const Pointer point = Point({0.5, 0.5});
    const Pointer closed(new hb2dClosedContour<double>(Chain({{0, 0}, {1, 0}, {0, 1}, {0, 0}})));
    // Both of its lines are supported kinds in themselves or would be; the point added as a
    // further member is enough to make the whole contour refused.
    hb2dContour<double> withPoint = Chain({{0, 1}, {1, 0}});
    withPoint.AddGeometry(Point({1, 0}));
    const Pointer empty = Contour(hb2dContour<double>());
    // Both argument orders are tried, since the refusal must not depend on which side the
    // unsupported kind stands.
    for (const Pointer& other : {polyLine, point, closed, Contour(withPoint)}) {
        EXPECT_EQ(ErrorOf([&] { GetIntersections(*line, *other); }), notImplemented);
        EXPECT_EQ(ErrorOf([&] { GetIntersections(*other, *line); }), notImplemented);
    }
    // An empty contour is refused with a code and text of its own, distinct from the error for
    // unsupported kinds.
    const Error emptyContour{2190, L"Empty contour can't be checked for closeness"};
    EXPECT_EQ(ErrorOf([&] { GetIntersections(*line, *empty); }), emptyContour);
    EXPECT_EQ(ErrorOf([&] { GetIntersections(*empty, *line); }), emptyContour);
}

TEST(GetIntersectionsTest, ZeroLengthLineOnAnotherLineRaisesFromTheProjection) {
    // The degenerate line lies in the middle of the other one. It has no direction to project
    // onto, so the call raises instead of returning a touching point.
    EXPECT_EQ(ErrorOf([] { GetIntersections(*Line({0.5, 0}, {0.5, 0}), *Line({0, 0}, {1, 0})); }),
              Error(0, L"cadcam::hbGeometryEvaluator::GetProjectionPointParameter: Impossible to evaluate zero-length "
                       L"geometry."));
}

TEST(RefineSegmentsIntersectionTest, WindowsAroundDisagreeingEstimates) {
    // Comparable segments whose estimates lie 1e-3 apart are both cut to windows; the record
    // lies on both segments.
    const P S1(0, 0), E1(10, 1e-7), S2(3, -1), E2(3, 1);
    // The estimates (2.99, 0) and (3, 0.001) come with the parameters 0.299 and 0.5005. The true
    // crossing is at x = 3, where the first segment has risen to 3e-8. That is 0.3 of the first
    // segment and (1 + 3e-8)/2 = 0.5 + 1.5e-8 of the second.
    const Record r = RefineSegmentsIntersection(S1, E1, S2, E2, P(2.99, 0), P(3, 0.001), 0.299, 0.5005);
    EXPECT_NEAR(r.point.x, 3, 1e-12);
    EXPECT_NEAR(r.point.y, 3e-8, 1e-12);
    EXPECT_NEAR(r.firstParameter, 0.3, 1e-12);
    EXPECT_NEAR(r.secondParameter, 0.5 + 1.5e-8, 1e-12);
}

TEST(GetIntersectionsTest, DelicateLineCrossingsAgainstExactValues) {
    // Expected values computed in exact rational arithmetic from the double inputs. The record
    // must hold the parameters within 1e-12 and the point within 1e-15 of the extent.
    struct Case {
        const char* name;
        P s1, e1, s2, e2;
        double t1, t2;
        P point;
        // Size of the coordinates involved; it scales the tolerance of the point. An extent of 1e6
        // allows 1e-9, an extent of 10 allows 1e-14.
        double extent;
    };
    // The small-angle case can be followed by hand: the first line is y = 1e-8 x and the second y
    // = 1e-7 (x - 4). They meet at x = 4/0.9 = 4.444, which is 0.4444 of the first line and
    // 1.4444/4 = 0.3611 of the second.
    const Case cases[] = {
        {"crossing far from the origin", {0.1, 0.3}, {1e6 + 0.7, 1e6 - 0.2}, {3.3, 1e6}, {1e6 - 0.9, 0.4},
         0.5000004750005937, 0.49999967499951375, {500000.8750008787, 500000.52500035625}, 1e6},
        {"tiny segment across a long one", {0, 0}, {1e4, 0}, {5e3 + 1e-10, -1e-9}, {5e3 + 3e-10, 1e-9},
         0.50000000000002, 0.5, {5000.0000000002, 0}, 1e4},
        {"nearly parallel, crossing at a small angle", {0, 0}, {10, 1e-7}, {3, -1e-7}, {7, 3e-7},
         0.4444444444444444, 0.3611111111111111, {4.444444444444445, 4.444444444444444e-08}, 10},
        // The two first estimates lie apart; one of them lies on the other segment.
        {"estimates apart, one on the other segment", {1e8 + 0.1, 0.3}, {3e8 + 0.7, 2e8 - 0.2}, {1e8 + 3.3, 2e8},
         {3e8 - 0.9, 0.4}, 0.5000000023750001, 0.4999999983749999, {200000000.875, 100000000.52500002}, 3e8},
        {"short steep segment across a long flat one", {0, 0}, {1e6, 1e-3}, {1e3, -1}, {1e3 + 1e-3, 1},
         0.0010000005000005, 0.50000050000025, {1000.0005000005, 1.0000005000005e-06}, 1e6},
        // Neither estimate lies on the other segment: computed again in windows.
        {"refined in windows", {0.1, 0.2}, {1e5 + 0.3, 1e5 * 0.7}, {1e5 * 0.3, 0.9}, {1.3, 1e5 * 0.5},
         0.21127132312497063, 0.2957703311556272, {21127.274566761687, 14789.150364483317}, 1e5},
        {"refined in windows, far from the origin", {123456.789, 987654.321}, {-98765.4321, 12345.6789},
         {-50000.1, 900000.7}, {100000.3, 100000.9}, 0.4687613272528265, 0.46191680616913644,
         {19287.605692092933, 530467.347448052}, 1e6},
    };
    for (const Case& c : cases) {
        // The second line runs first inside GetIntersections; both orders must agree.
        for (const bool swapped : {false, true}) {
            const hb2dLine<double> a(c.s1, c.e1);
            const hb2dLine<double> b(c.s2, c.e2);
            // Swapping exchanges the two parameters but must leave the point as it is, so t1 and
            // t2 change places in the checks below.
            const Records records = swapped ? GetIntersections(b, a) : GetIntersections(a, b);
            const std::string name = std::string(c.name) + (swapped ? " (swapped)" : "");
            // Must hold before records[0] is read.
            ASSERT_EQ(records.size(), 1u) << name;
            EXPECT_NEAR(records[0].firstParameter, swapped ? c.t2 : c.t1, 1e-12) << name;
            EXPECT_NEAR(records[0].secondParameter, swapped ? c.t1 : c.t2, 1e-12) << name;
            EXPECT_NEAR(records[0].point.x, c.point.x, 1e-15 * c.extent) << name;
            EXPECT_NEAR(records[0].point.y, c.point.y, 1e-15 * c.extent) << name;
        }
    }
}
