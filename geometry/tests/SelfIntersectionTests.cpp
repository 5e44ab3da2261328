/*
 * Decides whether polylines cross or touch themselves or each other, and demands the same answer
 * from the general entry point, the pairwise check and the sweep. Generators build shapes with a
 * chosen number of segments, and each shape is repeated turned, mirrored, shifted or reversed,
 * none of which may change the result. Neighbouring segments may share their common vertex, but
 * retracing a neighbour or touching any other segment counts as an intersection. Random polygons
 * are finally compared with a brute-force reference over pairs of segments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/planar/hb2dSelfIntersectionChecker.h"
#include "geometry/predicates/hbSegmentIntersectionTests.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using Checker = cadcam::hb2dSelfIntersectionChecker;
using PolyLine = cadcam::hb2dPolyLine<double>;
using Set = std::vector<PolyLine>;

// n + 1 points on the circle about centre, from angle `from` to `to` (radians).
std::vector<P> ArcPoints(P centre, double radius, double from, double to, int n) {
    std::vector<P> points;
    for (int i = 0; i <= n; ++i) {
        // The multiplication comes before the division and is done in double, so i / n is not cut
        // to an integer. A full turn still ends a rounding error away from its start, so callers
        // that need a closed shape must join the ends themselves.
        const double a = from + (to - from) * i / n;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

// The two vectors must be different objects, as inserting a vector's own range into itself is not
// allowed.
void Append(std::vector<P>& points, const std::vector<P>& more) { points.insert(points.end(), more.begin(), more.end()); }

constexpr double pi = std::numbers::pi;

// Shapes of exactly n segments (n >= 12), so that one shape is decided once pair by pair and
// once by the sweep.
Set ConvexPolygon(int n) {
    std::vector<P> points = ArcPoints({0, 0}, 10, 0, 2 * pi, n);
    // The computed end differs from the start by the rounding of sin(2 pi). Without this copy the
    // polygon would be open, with two ends almost touching.
    points.back() = points.front();
    return {PolyLine(points)};
}

Set StraightRun(int n) {
    std::vector<P> points;
    for (int i = 0; i <= n; ++i) {
        // Neighbours lie on one line and share an end point but do not overlap, so the run must
        // not be reported.
        points.push_back({double(i), 0});
    }
    return {PolyLine(points)};
}

// Two loops that meet at the origin, where four segments meet.
Set FigureEightThroughVertex(int n) {
    // An odd n gives the extra segment to the right loop: 55 becomes 27 and 28.
    const int left = n / 2;
    std::vector<P> points = ArcPoints({-5, 0}, 5, 0, 2 * pi, left);
    const std::vector<P> right = ArcPoints({5, 0}, 5, pi, 3 * pi, n - left);
    // The right loop's first point is skipped, because the left loop already ends there and a
    // repeated point would add a segment of length zero.
    points.insert(points.end(), right.begin() + 1, right.end());
    for (P& p : points) {
        // Rounding leaves the three visits to the origin slightly apart. Setting them to exactly
        // (0, 0) makes the loops meet in one vertex.
        if (std::abs(p.x) < 1e-9 && std::abs(p.y) < 1e-9) {
            p = {0, 0};
        }
    }
    return {PolyLine(points)};
}

// A closed figure eight whose loops cross away from its vertices.
Set CrossingFigureEight(int n) {
    std::vector<P> points;
    for (int i = 0; i < n; ++i) {
        // The curve passes the origin at t = 0 and t = pi. The offset of 0.3 keeps every vertex
        // away from both values, for even and odd n, so the loops cross inside segments.
        const double t = 2 * pi * (i + 0.3) / n;
        points.push_back({10 * std::sin(t), 5 * std::sin(2 * t)});
    }
    points.push_back(points.front());
    return {PolyLine(points)};
}

// An open three-quarter circle whose last point returns to one of its inner vertices.
Set EndOnInnerVertex(int n) {
    // The arc supplies n points for n - 1 segments, and the copied vertex adds the last segment.
    // Copying makes the contact exact.
    std::vector<P> points = ArcPoints({0, 0}, 10, 0, 1.5 * pi, n - 1);
    points.push_back(points[3]);
    return {PolyLine(points)};
}

// From (0, 0) along the x axis to (10, 0), around, and back to (5, 0) on the first segment.
Set EndOnFirstSegment(int n, double gap) {
    std::vector<P> points{{0, 0}};
    // The radius is 5 * sqrt(2), so the circle about (5, 5) passes through both (10, 0) and (0,
    // 0). The arc starts at the former and stops 0.2 radians short of the latter, which keeps it
    // from touching the polyline's start.
    Append(points, ArcPoints({5, 5}, 7.0710678118654755, -pi / 4, 1.25 * pi - 0.2, n - 2));
    // The computed point is only close to (10, 0). Setting it exactly keeps the first segment on y
    // = 0, so a gap of 0 really touches it and a gap of 1e-3 does not.
    points[1] = {10, 0};
    points.push_back({5, gap});
    return {PolyLine(points)};
}

// A chord at height h from (-15, h) to (15, h), down to (15, -3), then n - 3 segments of the
// arc of radius 10 about the origin from -10 to 190 degrees: crossing the chord when h = 5.
Set ArcAndChord(int n, double h) {
    // These three points give two segments, the link to the arc gives a third and the arc the
    // other n - 3. At h = 5 the chord cuts the circle near x = 8.66 on both sides, while h = 12
    // passes above its top at 10.
    std::vector<P> points{{-15, h}, {15, h}, {15, -3}};
    Append(points, ArcPoints({0, 0}, 10, -pi / 18, pi + pi / 18, n - 3));
    return {PolyLine(points)};
}

// Three quarters of a circle in n - 1 segments, then its last segment retraced.
Set RetracedSegment(int n) {
    std::vector<P> points = ArcPoints({0, 0}, 10, 0, 1.5 * pi, n - 1);
    // Going back to the second to last point lays the new segment exactly over the one before it,
    // an overlap of neighbours that a check skipping adjacent pairs would miss.
    points.push_back(points[points.size() - 2]);
    return {PolyLine(points)};
}

// Two polylines: a polygon of n - 2 segments and a 2-segment polyline through or beside it.
Set PolygonAndStroke(int n, double x) {
    std::vector<P> polygon = ArcPoints({0, 0}, 10, 0, 2 * pi, n - 2);
    polygon.back() = polygon.front();
    // At x = 3 the stroke enters the polygon and leaves it again. At x = 12 it stays between 12
    // and 13, clear of the radius of 10.
    return {PolyLine(polygon), PolyLine({{x, -20}, {x, 0}, {x + 1, 20}})};
}

// The same shape moved or reversed; none of these may change the answer.
struct Transform {
    const char* name;
    std::function<P(P)> apply;
    bool reverse;
};
// The quarter turn makes horizontal segments vertical, and the mirror swaps left and right, so a
// sweep meets the same shape in another order. Both just swap or negate coordinates and add no
// rounding error.
const std::vector<Transform> transforms = {
    {"as given", [](P p) { return p; }, false},
    {"reversed", [](P p) { return p; }, true},
    {"turned a quarter", [](P p) { return P(-p.y, p.x); }, false},
    {"mirrored and reversed", [](P p) { return P(-p.x, p.y); }, true},
    {"translated", [](P p) { return P(p.x + 8, p.y - 16); }, false},
};

Set Transformed(const Set& set, const Transform& transform) {
    Set result;
    for (const PolyLine& polyLine : set) {
        PolyLine moved;
        for (const P& p : polyLine.GetPoints()) {
            moved.AddPoint(transform.apply(p));
        }
        if (transform.reverse) {
            moved.Reverse();
        }
        result.push_back(moved);
    }
    return result;
}

std::size_t Segments(const Set& set) {
    std::size_t count = 0;
    for (const PolyLine& p : set) {
        // Each polyline needs at least one point: the size is unsigned, so 0 - 1 would wrap to a
        // huge number.
        count += p.GetPoints().size() - 1;
    }
    return count;
}

struct ShapeCase {
    const char* name;
    std::function<Set(int)> make;
    bool intersecting;
};

// Several intersecting shapes have a near twin that must come out clear, made by the same
// generator with another gap, height or position, so a check that always gives one answer fails.
const std::vector<ShapeCase> shapes = {
    {"convex polygon", ConvexPolygon, false},
    {"straight run of collinear segments", StraightRun, false},
    {"figure eight through one vertex", FigureEightThroughVertex, true},
    {"crossing figure eight", CrossingFigureEight, true},
    {"end touching an inner vertex", EndOnInnerVertex, true},
    {"end on the inside of the first segment", [](int n) { return EndOnFirstSegment(n, 0); }, true},
    {"end just above the first segment", [](int n) { return EndOnFirstSegment(n, 1e-3); }, false},
    {"arc crossing a line", [](int n) { return ArcAndChord(n, 5); }, true},
    {"arc below a line", [](int n) { return ArcAndChord(n, 12); }, false},
    {"last segment retraced", RetracedSegment, true},
    {"stroke crossing a polygon", [](int n) { return PolygonAndStroke(n, 3); }, true},
    {"stroke beside a polygon", [](int n) { return PolygonAndStroke(n, 12); }, false},
};

TEST(SelfIntersection, ShapesOnBothSidesOfTheSweepSwitch) {
    for (const ShapeCase& shape : shapes) {
        for (int n : {54, 55, 56}) {
            const Set set = shape.make(n);
            // Guards the generators: a shape with one segment too many or too few could land on
            // the wrong side of the switch and leave one method untested.
            ASSERT_EQ(Segments(set), std::size_t(n)) << shape.name;
            for (const Transform& t : transforms) {
                const Set moved = Transformed(set, t);
                const std::string where = std::string(shape.name) + ", " + std::to_string(n) + " segments, " + t.name;
                EXPECT_EQ(Checker::HasIntersections(moved), shape.intersecting) << where;
                EXPECT_EQ(Checker::PairwiseCheck(moved), shape.intersecting) << where;
                EXPECT_EQ(Checker::SweepLineCheck(moved), shape.intersecting) << where;
                // IsSelfIntersecting() takes a single polyline, so the shapes made of a polygon
                // and a stroke are left out here.
                if (moved.size() == 1) {
                    EXPECT_EQ(Checker::IsSelfIntersecting(moved[0]), shape.intersecting) << where;
                }
            }
        }
    }
}

TEST(SelfIntersection, SmallPolylines) {
    struct Case {
        const char* name;
        PolyLine polyLine;
        bool intersecting;
    };
    // Sharing a vertex does not excuse neighbours that overlap: going from (3, 0) back to (1, 0)
    // covers part of the first segment and counts, while three collinear points going forward do
    // not. An end resting on the inside of another segment, as (2, 0) does on the line from (0, 0)
    // to (4, 0), counts as well.
    const std::vector<Case> cases = {
        {"closed square", PolyLine({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), false},
        {"bow tie", PolyLine({{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}), true},
        {"there and back", PolyLine({{0, 0}, {2, 1}, {0, 0}}), true},
        {"three collinear points", PolyLine({{0, 0}, {1, 1}, {3, 3}}), false},
        {"folding back onto itself", PolyLine({{0, 0}, {3, 0}, {1, 0}}), true},
        {"T-contact", PolyLine({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 0}}), true},
        {"vertical segments meeting", PolyLine({{0, 0}, {0, 2}, {1, 3}, {0, 1}}), true},
        {"open zig-zag", PolyLine({{0, 0}, {1, 1}, {2, 0}, {3, 1}}), false},
    };
    for (const Case& c : cases) {
        for (const Transform& t : transforms) {
            const Set moved = Transformed({c.polyLine}, t);
            EXPECT_EQ(Checker::IsSelfIntersecting(moved[0]), c.intersecting) << c.name << ", " << t.name;
            EXPECT_EQ(Checker::SweepLineCheck(moved), c.intersecting) << c.name << ", " << t.name;
        }
    }
}

TEST(SelfIntersection, CrossingFoundWhenTheSegmentBetweenEnds) {
    // The middle stroke separates the two diagonals in the sweep from their start until it ends at x = 3;
    // they cross at (5, 5).
    const Set set{PolyLine({{0, 0}, {10, 10}}), PolyLine({{0, 10}, {10, 0}}), PolyLine({{-1, 5}, {3, 5}})};
    for (const Transform& t : transforms) {
        EXPECT_TRUE(Checker::SweepLineCheck(Transformed(set, t))) << t.name;
        EXPECT_TRUE(Checker::PairwiseCheck(Transformed(set, t))) << t.name;
    }
    // Here the outer lines also become neighbours at x = 3, but they end at heights 4 and 6 and
    // stay apart, so becoming neighbours alone must not be reported.
    const Set apart{PolyLine({{0, 0}, {10, 4}}), PolyLine({{0, 10}, {10, 6}}), PolyLine({{-1, 5}, {3, 5}})};
    for (const Transform& t : transforms) {
        EXPECT_FALSE(Checker::SweepLineCheck(Transformed(apart, t))) << t.name;
    }
}

TEST(SelfIntersection, FewPointsAndBadLengths) {
    const std::wstring lead =
        L"cadcam::ValidateGeometriesLengths: hb2dSelfIntersectionChecker: Unsupported contour or polyline. ";
    // With a single segment or none there is nothing to compare, so the answer is false and the
    // lengths are not rejected, even at 0 or 1e300.
    EXPECT_FALSE(Checker::IsSelfIntersecting(PolyLine({{0, 0}, {0, 0}})));
    EXPECT_FALSE(Checker::IsSelfIntersecting(PolyLine({{0, 0}, {1e300, 0}})));
    EXPECT_FALSE(Checker::IsSelfIntersecting(PolyLine()));
    // With two segments the lengths are checked, and one of length zero beside one of length 1 is
    // refused with an error instead of an answer.
    EXPECT_EQ(ErrorOf([] { Checker::IsSelfIntersecting(PolyLine({{0, 0}, {1, 0}, {1, 0}})); }),
              (Error{0, lead + L"There are too big and too small geometries together."}));
    // Neither polyline has more than one segment, but the set holds two, so the length check
    // applies.
    EXPECT_EQ(ErrorOf([] { Checker::HasIntersections({PolyLine({{0, 0}, {1, 0}}), PolyLine({{5, 0}, {5, 2e12}})}); }),
              (Error{0, lead + L"There are too big and too small geometries together."}));
}

TEST(SelfIntersection, SegmentsIntersectIgnoresMeetingAtEnds) {
    using L = cadcam::hb2dLine<double>;
    EXPECT_FALSE(Checker::SegmentsIntersect(L({0, 0}, {1, 0}), L({1, 0}, {1, 1})));
    EXPECT_FALSE(Checker::SegmentsIntersect(L({0, 0}, {1, 0}), L({1, 0}, {2, 0})));
    EXPECT_TRUE(Checker::SegmentsIntersect(L({0, 0}, {2, 0}), L({1, -1}, {1, 1})));
    // Meeting is excused only where both segments have an end. Here the end (1, 0) lies inside the
    // other one, so it counts.
    EXPECT_TRUE(Checker::SegmentsIntersect(L({0, 0}, {2, 0}), L({1, 0}, {1, 1})));
    // Both ends are shared, yet the segments cover each other, and the overlap counts.
    EXPECT_TRUE(Checker::SegmentsIntersect(L({0, 0}, {2, 0}), L({2, 0}, {0, 0})));
    // A segment without length is not reported, even when it lies inside the other one.
    EXPECT_FALSE(Checker::SegmentsIntersect(L({0, 0}, {0, 0}), L({-1, 0}, {1, 0})));
    // An end within 1e-12 of the extent inside the other segment still counts as meeting at
    // the end.
    EXPECT_FALSE(Checker::SegmentsIntersect(L({0, 0}, {1, 0}), L({1 - 1e-14, 0}, {1, 1})));
}

// Any two non-adjacent segments meet, decided exactly.
bool ReferenceSelfIntersecting(const std::vector<P>& points) {
    // The point list must not be empty, as the size is unsigned.
    const std::size_t m = points.size() - 1;
    const bool closed = points.front() == points.back();
    for (std::size_t j = 0; j < m; ++j) {
        // Starting at j + 2 leaves out direct neighbours, which share a vertex. An overlap between
        // neighbours therefore goes unnoticed here, so the input should not fold back onto itself.
        for (std::size_t k = j + 2; k < m; ++k) {
            // In a closed polyline the first and last segments are neighbours too. For a square
            // with m = 4 this leaves the pairs (0, 2) and (1, 3).
            if (closed && j == 0 && k == m - 1) {
                continue;
            }
            if (cadcam::hbIsIntersect::IsIntersectSegments(points[j], points[j + 1], points[k], points[k + 1])) {
                return true;
            }
        }
    }
    return false;
}

TEST(SelfIntersection, RandomPolygonsAgreeWithTheExactReference) {
    // Star-shaped polygons (simple), some with two vertices exchanged (mostly crossing).
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int counts[2] = {0, 0};
    for (int trial = 0; trial < 400; ++trial) {
        // The sizes run from 5 to 94, so both small and large inputs occur, on either side of the
        // 54 to 56 segments used above.
        const int n = 5 + trial % 90;
        std::vector<double> angles;
        for (int i = 0; i < n; ++i) {
            angles.push_back(2 * pi * unit(random));
        }
        // With the angles in ascending order the outline goes round the origin once, which is what
        // keeps it free of crossings whatever the radii are.
        std::sort(angles.begin(), angles.end());
        std::vector<P> points;
        for (double a : angles) {
            const double r = 20 + 80 * unit(random);
            points.push_back({r * std::cos(a), r * std::sin(a)});
        }
        if (trial % 2 == 1) {
            // The random factor is below 1, so both indices stay below n. They can be equal, and
            // then the polygon stays unchanged.
            std::swap(points[std::size_t(unit(random) * n)], points[std::size_t(unit(random) * n)]);
        }
        // Every third polygon stays open. The others are closed with an exact copy of the first
        // point, which the reference relies on to recognise them.
        if (trial % 3 != 0) {
            points.push_back(points.front());
        }
        const bool expected = ReferenceSelfIntersecting(points);
        // The bool serves as the index: 0 counts the clear polygons and 1 the intersecting ones.
        ++counts[expected];
        const Set set{PolyLine(points)};
        EXPECT_EQ(Checker::HasIntersections(set), expected) << "trial " << trial;
        EXPECT_EQ(Checker::PairwiseCheck(set), expected) << "trial " << trial;
        EXPECT_EQ(Checker::SweepLineCheck(set), expected) << "trial " << trial;
    }
    // Both answers must occur more than 100 times in the 400 trials. Otherwise a checker stuck on
    // one answer could pass almost unnoticed.
    EXPECT_GT(counts[0], 100);
    EXPECT_GT(counts[1], 100);
}

} // namespace
