// The batched right-ray counter against the plain count over a bounding-box tree of the same
// geometries: both counts of every point must be equal, on inputs built to hit the rules'
// edges (rows of teeth whose vertices share y values, horizontal lines, monotone arcs, points
// on and within the tolerance of geometries and vertices).
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "geometry/planar/hbArcExtremumSplit.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/planar/hbIsInside.h"
#include "geometry/planar/hbRightRayCounter.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using cadcam::hb2dGeometry;
using Shared = boost::shared_ptr<hb2dGeometry<double>>;

// Copies the geometry into an owner of its own, so the result outlives the local contours that
// Geometries() takes its arc parts from.
Shared ShareOf(const Pointer& member) { return cadcam::hbGeometryCopy::CopyToSharedPtr(*member); }

// A comb of teeth along y = 0 .. 2 (vertices on integer x, many sharing a y value), a
// horizontal base, random lines and random arcs split into monotone parts.
std::vector<Shared> Geometries(std::mt19937_64& random) {
    // C++ leaves the order in which function arguments are evaluated open, so the same seed may
    // give other coordinates with another compiler. The tests allow for that, as they compare two
    // counts of the same input and no fixed numbers.
    std::uniform_real_distribution<double> coordinate(-5, 25);
    std::uniform_real_distribution<double> angle(0, 360);
    std::uniform_real_distribution<double> radius(0.1, 6);
    std::vector<Shared> geometries;
    for (int i = 0; i < 20; ++i) {
        // Tooth 0 rises from (0, 0) to (1, 2) and tooth 1 falls from there to (2, 0), so
        // neighbours share a vertex and a ray at y = 0 or y = 2 meets many end points at once.
        geometries.push_back(ShareOf(Line(P(i, i % 2 == 0 ? 0.0 : 2.0), P(i + 1, i % 2 == 0 ? 2.0 : 0.0))));
    }
    geometries.push_back(ShareOf(Line(P(20, -3), P(0, -3))));
    for (int i = 0; i < 15; ++i) {
        geometries.push_back(ShareOf(Line(P(coordinate(random), coordinate(random)),
                                          P(coordinate(random), coordinate(random)))));
    }
    for (int i = 0; i < 10; ++i) {
        cadcam::hb2dContour<double> arc;
        // The sign of the sweep alternates, so both counterclockwise and clockwise arcs occur.
        // Each arc gets a contour of its own because the split works on contours, and its parts
        // are then monotone as the count requires.
        arc.AddGeometry(Arc(P(coordinate(random), coordinate(random)), radius(random), angle(random),
                            (i % 2 == 0 ? 1 : -1) * angle(random)));
        for (const auto& part : cadcam::SplitContourAtExtremumPoints(arc)) {
            geometries.push_back(ShareOf(part));
        }
    }
    return geometries;
}

// Random points, every end point and middle, and points moved off those by fractions and
// multiples of the tolerance along each axis.
std::vector<P> QueryPoints(std::mt19937_64& random, const std::vector<Shared>& geometries, double tolerance) {
    // Wider than the -5 to 25 used for the ends and centres, so some points lie beyond the lines
    // on either side.
    std::uniform_real_distribution<double> coordinate(-8, 28);
    std::vector<P> points;
    for (int i = 0; i < 300; ++i) {
        points.emplace_back(coordinate(random), coordinate(random));
    }
    for (int i = 0; i < 50; ++i) {
        // Rounding y puts points exactly at heights such as -3, 0 and 2, where the base and the
        // tooth vertices lie.
        points.emplace_back(coordinate(random), std::round(coordinate(random)));  // on the teeth's rows
    }
    // The absolute value keeps the step positive for a negative tolerance, and the added 1e-13
    // keeps the shifted points distinct from the originals when the tolerance is 0.
    const double t = std::abs(tolerance) + 1e-13;
    // The factors 0.999 and 1.001 bracket the limit: at a tolerance of 0.05 they move a point by
    // about 0.04995 and 0.05005, just within and just beyond it.
    const double shifts[] = {0, 0.5 * t, -0.5 * t, 0.999 * t, 1.001 * t, -1.001 * t, 2 * t, -2.5 * t};
    for (const Shared& geometry : geometries) {
        // For a line the middle lies on the geometry. For an arc it is the middle of the chord,
        // which lies off the curve.
        const P ends[] = {geometry->GetStartPoint(), geometry->GetEndPoint(),
                          P((geometry->GetStartPoint().x + geometry->GetEndPoint().x) / 2,
                            (geometry->GetStartPoint().y + geometry->GetEndPoint().y) / 2)};
        for (const P& end : ends) {
            // The zero shift adds the same point twice and neighbouring teeth share vertices, so
            // the batch also contains duplicates.
            for (const double dx : shifts) {
                points.emplace_back(end.x + dx, end.y);
                points.emplace_back(end.x, end.y + dx);
            }
        }
    }
    return points;
}

// Takes the tree as the reference. The counter receives the whole batch of points at construction
// and is then asked by index, so k must refer to the same vector in both calls.
void ExpectSameCounts(const std::vector<Shared>& geometries, const std::vector<P>& points, double tolerance,
                      const char* name) {
    cadcam::hbIsInside<double>::SharedTree tree(geometries);
    tree.Build();
    const cadcam::hbRightRayCounter counter(geometries, points, tolerance);
    for (std::size_t k = 0; k < points.size(); ++k) {
        uint64_t treeCrossings = 0;
        uint64_t treeNear = 0;
        cadcam::hbIsInside<double>::CountRightRayIntersectionInTree(points[k], tree, tolerance, treeCrossings,
                                                                     treeNear);
        uint64_t crossings = 0;
        uint64_t near = 0;
        counter.Count(k, crossings, near);
        // A failed ASSERT returns from this helper but not from the calling test, which goes on
        // with its next tolerance.
        ASSERT_EQ(crossings, treeCrossings) << name << ", tolerance " << tolerance << ", point " << k << " ("
                                            << points[k].x << ", " << points[k].y << ")";
        ASSERT_EQ(near, treeNear) << name << ", tolerance " << tolerance << ", point " << k << " (" << points[k].x
                                  << ", " << points[k].y << ")";
    }
}

TEST(RightRayCounter, SameCountsAsTheTreeOnRandomInput) {
    std::mt19937_64 random(42);
    for (int round = 0; round < 20; ++round) {
        const std::vector<Shared> geometries = Geometries(random);
        // The largest tolerance, 0.7, is wider than the 0.45 or so between a tooth and the point
        // midway to the next one at y = 1, so one point can be near several geometries at once.
        for (const double tolerance : {0.0, 1e-12, 1e-6, 0.05, 0.7}) {
            ExpectSameCounts(geometries, QueryPoints(random, geometries, tolerance), tolerance, "random input");
        }
    }
}

TEST(RightRayCounter, SameCountsFarFromTheOrigin) {
    // Shifted to (1e6, -1e6): the margin between far and near grows with the coordinates.
    std::mt19937_64 random(7);
    for (int round = 0; round < 5; ++round) {
        std::vector<Shared> geometries;
        for (const Shared& geometry : Geometries(random)) {
            const P s = geometry->GetStartPoint();
            const P e = geometry->GetEndPoint();
            // Each geometry, arcs included, is replaced by the straight line between its ends.
            // Near 1e6 neighbouring doubles are about 1.2e-10 apart, so a tolerance of 1e-9 spans
            // only a few of them and rounding matters.
            geometries.push_back(ShareOf(Line(P(s.x + 1e6, s.y - 1e6), P(e.x + 1e6, e.y - 1e6))));
        }
        for (const double tolerance : {1e-9, 1e-3}) {
            ExpectSameCounts(geometries, QueryPoints(random, geometries, tolerance), tolerance, "shifted input");
        }
    }
}

TEST(RightRayCounter, ReversalsAfterConstructionChangeNothing) {
    std::mt19937_64 random(3);
    const std::vector<Shared> geometries = Geometries(random);
    const std::vector<P> points = QueryPoints(random, geometries, 1e-6);
    // The order matters here: the counter is built before the reversals and the tree after them.
    // Both refer to the same geometry objects, so a counter that read start and end points again
    // in Count() could give other results than the tree.
    const cadcam::hbRightRayCounter counter(geometries, points, 1e-6);
    for (std::size_t i = 0; i < geometries.size(); i += 2) {
        geometries[i]->Reverse();
    }
    cadcam::hbIsInside<double>::SharedTree tree(geometries);
    tree.Build();
    for (std::size_t k = 0; k < points.size(); ++k) {
        uint64_t treeCrossings = 0;
        uint64_t treeNear = 0;
        cadcam::hbIsInside<double>::CountRightRayIntersectionInTree(points[k], tree, 1e-6, treeCrossings, treeNear);
        uint64_t crossings = 0;
        uint64_t near = 0;
        counter.Count(k, crossings, near);
        ASSERT_EQ(crossings, treeCrossings) << "point " << k;
        ASSERT_EQ(near, treeNear) << "point " << k;
    }
}

TEST(RightRayCounter, UnusualToleranceAndPointsAreCountedOneByOne) {
    std::mt19937_64 random(11);
    const std::vector<Shared> geometries = Geometries(random);
    std::vector<P> points = QueryPoints(random, geometries, 0.01);
    // NaN compares false with everything, so such a point has no place in a sorted order, and the
    // infinite ones lie beyond every geometry. The counter must still agree with the tree on all
    // of them.
    points.emplace_back(std::nan(""), 1.0);
    points.emplace_back(1.0, std::nan(""));
    points.emplace_back(-INFINITY, 1.0);
    points.emplace_back(INFINITY, 1.0);
    ExpectSameCounts(geometries, points, 0.01, "non-finite points");
    // The points were shifted by steps of about 0.01, so they straddle the limit for this
    // tolerance's magnitude too.
    ExpectSameCounts(geometries, points, -0.01, "negative tolerance");
}

TEST(RightRayCounter, Errors) {
    // A default shared pointer is null, and the constructor has to reject it even though the first
    // geometry is valid.
    const std::vector<Shared> withEmpty{ShareOf(Line(P(0, 0), P(1, 1))), Shared()};
    EXPECT_EQ(ErrorOf([&] { cadcam::hbRightRayCounter(withEmpty, {P(0, 0)}, 0.1); }).second,
              L"Accessing HB_NULL pointer");
    const std::vector<Shared> diagonal{ShareOf(Line(P(0, 0), P(1, 1)))};
    // The ray from (0, 0.5) meets the diagonal at (0.5, 0.5). The point is about 0.35 from the
    // line, well over the tolerance of 0.1, so this is a crossing and not a near hit.
    const cadcam::hbRightRayCounter counter(diagonal, {P(0, 0.5)}, 0.1);
    uint64_t crossings = 0;
    uint64_t near = 0;
    counter.Count(0, crossings, near);
    EXPECT_EQ(crossings, 1u);
    EXPECT_EQ(near, 0u);
    // With one point in the batch, index 1 is the first one out of range.
    EXPECT_EQ(ErrorOf([&] { counter.Count(1, crossings, near); }),
              Error(0, L"cadcam::hbRightRayCounter::Count: point index out of range."));
}

} // namespace
