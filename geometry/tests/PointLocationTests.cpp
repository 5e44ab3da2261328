/*
 * Checks point-in-polygon location against hand-picked cases, error cases and random polygons. The
 * table cases run under five transforms, so the answer may not depend on direction or position.
 * The random test puts the same query to the polygon routine, the ray count over a list of lines
 * and the ray count over a tree, and holds all three to a separately computed reference.
 */
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "geometry/planar/hbIsInside.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using cadcam::hb2dPolyLine;
using Inside = cadcam::hbIsInside<double>;
using PolyLine = hb2dPolyLine<double>;

// The numbers matter beyond naming: counts is indexed by them, and the parity of the crossings, 0
// or 1, is compared directly with outside and inside.
constexpr int32_t outside = 0;
constexpr int32_t inside = 1;
constexpr int32_t boundary = 2;

const PolyLine unitSquare({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});

// The polygon and the point moved alike, which must not change the answer.
struct Transform {
    const char* name;
    std::function<P(P)> apply;
    // Reverses the vertex order after the points are mapped. A reflection already flips the
    // turning direction, so a reflection with reversal restores the original direction, while
    // either one alone changes it.
    bool reverse;
};
// The boundary cases with tolerance 0 use halves and small integers, which stay exact when 8 is
// added or 16 subtracted, so translation cannot push those points off their edge.
const std::vector<Transform> transforms = {
    {"as given", [](P p) { return p; }, false},
    {"reversed", [](P p) { return p; }, true},
    {"translated", [](P p) { return P(p.x + 8, p.y - 16); }, false},
    {"mirrored", [](P p) { return P(-p.x, p.y); }, false},
    {"upside down and reversed", [](P p) { return P(p.x, -p.y); }, true},
};

// Closed input stays closed: equal first and last points map to equal points, and reversal only
// swaps them.
PolyLine Transformed(const PolyLine& polygon, const Transform& transform) {
    PolyLine result;
    for (const P& p : polygon.GetPoints()) {
        result.AddPoint(transform.apply(p));
    }
    if (transform.reverse) {
        result.Reverse();
    }
    return result;
}

struct LocationCase {
    const char* name;
    PolyLine polygon;
    P point;
    double tolerance;
    int32_t location;
};

// A triangle whose right vertex (2, 1) and a W whose vertices at heights 1 and 2 lie on the
// rays of the points below.
const PolyLine triangle({{0, 0}, {2, 1}, {0, 2}, {0, 0}});
// From (-1, 1) a ray to the right crosses x = 0 and x = 4 and only touches the valleys (1, 1) and
// (3, 1), so the point is outside. From (3.5, 1) it meets x = 4 alone; mirroring moves that point
// to -3.5 and puts both valleys on its ray.
const PolyLine w({{0, 0}, {4, 0}, {4, 2}, {3, 1}, {2, 2}, {1, 1}, {0, 2}, {0, 0}});

TEST(PointLocation, PolygonCases) {
    const std::vector<LocationCase> cases = {
        {"square centre", unitSquare, {0.5, 0.5}, 0, inside},
        {"right of the square", unitSquare, {2, 0.5}, 0, outside},
        {"on the right edge", unitSquare, {1, 0.5}, 0, boundary},
        {"on the top edge", unitSquare, {0.5, 1}, 0, boundary},
        {"on the bottom edge", unitSquare, {0.5, 0}, 0, boundary},
        {"on a vertex", unitSquare, {1, 1}, 0, boundary},
        {"on the first vertex", unitSquare, {0, 0}, 0, boundary},
        {"ray along the bottom edge", unitSquare, {-1, 0}, 0, outside},
        {"ray along the top edge", unitSquare, {-1, 1}, 0, outside},
        {"just off the edge, within the tolerance", unitSquare, {1.0000001, 0.5}, 1e-6, boundary},
        {"just off the edge, beyond the tolerance", unitSquare, {1.00001, 0.5}, 1e-6, outside},
        {"just inside the edge, within the tolerance", unitSquare, {0.9999999, 0.5}, 1e-6, boundary},
        {"near a vertex, within the tolerance", unitSquare, {1.0000001, 1.0000001}, 1e-6, boundary},
        {"ray through the triangle's vertex, outside", triangle, {-1, 1}, 0, outside},
        {"ray through the triangle's vertex, inside", triangle, {1, 1}, 0, inside},
        {"on the triangle's vertex", triangle, {2, 1}, 0, boundary},
        {"ray touching three peaks", w, {-1, 2}, 0, outside},
        {"ray through two valleys, outside", w, {-1, 1}, 0, outside},
        {"ray through two valleys, inside", w, {3.5, 1}, 0, inside},
        {"below a slope", w, {1.5, 1.2}, 0, inside},
        {"in a notch", w, {3, 1.5}, 0, outside},
        {"on a valley vertex", w, {3, 1}, 0, boundary},
        {"one point, within the tolerance", PolyLine({{1, 1}}), {1.1, 1}, 0.2, boundary},
        {"one point, beyond the tolerance", PolyLine({{1, 1}}), {1.3, 1}, 0.2, outside},
        {"one point, tolerance 0", PolyLine({{1, 1}}), {1, 1}, 0, boundary},
    };
    for (const LocationCase& c : cases) {
        for (const Transform& t : transforms) {
            EXPECT_EQ(Inside::GetPointLocation(t.apply(c.point), Transformed(c.polygon, t), c.tolerance), c.location)
                << c.name << ", " << t.name;
        }
    }
}

// The first polyline ends at (1, 1) instead of (0, 0) and is refused as open. For the empty one
// only the error code is compared, not the text.
TEST(PointLocation, PolygonErrors) {
    EXPECT_EQ(ErrorOf([] { Inside::GetPointLocation({0, 0}, PolyLine({{0, 0}, {1, 0}, {1, 1}}), 0); }),
              (Error{0, L"cadcam::hbIsInside<double>::GetPointLocation: Open polylines not supported"}));
    EXPECT_EQ(ErrorOf([] { Inside::GetPointLocation({0, 0}, PolyLine(), 0); }).first, 2190);
}

// Exact with small integer coordinates.
double Orientation(P a, P b, P c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The location by the half-open crossing rule, decided exactly for integer coordinates.
int32_t ReferenceLocation(const std::vector<P>& polygon, P p) {
    bool odd = false;
    for (std::size_t i = 1; i < polygon.size(); ++i) {
        const P a = polygon[i - 1];
        const P b = polygon[i];
        // Zero orientation only puts p on the infinite line; the range tests limit it to the edge.
        // They also handle a zero-length edge, whose orientation is zero for every p, by accepting
        // only p equal to a.
        if (Orientation(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
            std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y)) {
            return boundary;
        }
        // An end at the height of p counts as not above, so a vertex on the ray is not counted
        // twice by mistake and horizontal edges drop out. For the triangle and p = (-1, 1), edge
        // (0, 0)-(2, 1) is skipped while (2, 1)-(0, 2) and (0, 2)-(0, 0) count: two crossings,
        // outside.
        if ((a.y > p.y) != (b.y > p.y)) {
            // The edge crosses the ray's line; right of p when the orientation says so.
            const double side = Orientation(a, b, p);
            // An upward edge is right of p when p is on its left, a downward edge when p is on its
            // right. Zero cannot occur here, because a point on the edge has already returned as
            // boundary.
            if ((b.y > a.y) ? side > 0 : side < 0) {
                odd = !odd;
            }
        }
    }
    return odd ? inside : outside;
}

std::vector<boost::shared_ptr<cadcam::hb2dGeometry<double>>> SharedLines(const std::vector<P>& points) {
    std::vector<boost::shared_ptr<cadcam::hb2dGeometry<double>>> lines;
    for (std::size_t i = 1; i < points.size(); ++i) {
        lines.emplace_back(new cadcam::hb2dLine<double>(points[i - 1], points[i]));
    }
    return lines;
}

TEST(PointLocation, RandomPolygonsAgainstExactReference) {
    // Integer vertices and points on a half grid: many rays pass through vertices and run
    // along edges, many points lie on edges and vertices.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> vertex(0, 10);
    std::uniform_int_distribution<int> halfStep(-2, 22);
    int counts[3] = {0, 0, 0};
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<P> points;
        // Gives 3 to 10 vertices. The random polygons may cross themselves or repeat vertices;
        // inside then means an odd number of crossings.
        const int n = 3 + trial % 8;
        for (int i = 0; i < n; ++i) {
            points.push_back({double(vertex(random)), double(vertex(random))});
        }
        // Repeats the first vertex, since GetPointLocation refuses an open polyline.
        points.push_back(points.front());
        const PolyLine polygon(points);
        const auto lines = SharedLines(points);
        Inside::SharedTree tree(lines);
        tree.Build();
        for (int q = 0; q < 40; ++q) {
            // Half steps from -2 to 22 give coordinates from -1 to 11, one unit beyond the vertex
            // range on each side.
            const P p(halfStep(random) / 2.0, halfStep(random) / 2.0);
            const int32_t expected = ReferenceLocation(points, p);
            ++counts[expected];
            // A small tolerance makes points on slanted edges count as on them despite rounding.
            EXPECT_EQ(Inside::GetPointLocation(p, polygon, 1e-9), expected) << "trial " << trial << " point " << p.x << ", " << p.y;
            EXPECT_EQ(Inside::GetPointLocationByRayCount(p, lines, 1e-9), expected)
                << "trial " << trial << " point " << p.x << ", " << p.y;
            uint64_t crossings = 0;
            uint64_t onBoundary = 0;
            Inside::CountRightRayIntersectionInTree(p, tree, 1e-9, crossings, onBoundary);
            // A boundary hit overrides the parity; otherwise the lowest bit of the crossing count
            // is the location.
            EXPECT_EQ(onBoundary > 0 ? boundary : int32_t(crossings & 1), expected)
                << "trial " << trial << " point " << p.x << ", " << p.y;
        }
    }
    // Guards the test itself: of the 12000 queries enough must fall into each class, or agreement
    // would prove little.
    EXPECT_GT(counts[inside], 500);
    EXPECT_GT(counts[outside], 500);
    EXPECT_GT(counts[boundary], 200);
}

} // namespace
