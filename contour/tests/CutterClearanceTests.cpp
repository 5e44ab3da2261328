// The test before a visit (IsClearlyApart) against the visit itself: a cutter that calls a
// line or an arc clearly apart must keep all of it, and the trimming that skips such cutters
// must leave the same intervals as visiting every cutter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "contour/hb2dCircleCutter.h"
#include "contour/hb2dCutterUtils.h"
#include "contour/hb2dRectangleCutter.h"
#include "contour/hbCutterIntervals.h"
#include "contour/tests/CutterTestSupport.h"

using namespace cutter_test;
using Utils = intersect::hb2dCutterUtils<double>;
using Contour = cadcam::hb2dContour<double>;

namespace {

// Gaps between the geometry and the cutter's boundary, in units of 1 + the scene's magnitude:
// negative ones enter the cutter.
const double gaps[] = {-1e-3, -1e-10, 0, 1e-13, 1e-11, 1e-9, 1e-8, 1e-7, 1e-4, 1e-1};

// An arc about centre of radius R whose sweep holds the point in direction u from the centre.
planar_test::Pointer ArcThrough(Random& random, const P& centre, double R, const P& u) {
    const double sweep = random.Uniform(5, 300) * (random.Uniform(0, 1) < 0.5 ? -1 : 1);
    const double through = std::atan2(u.y, u.x) * 180 / std::numbers::pi;
    const double start = std::fmod(through - random.Uniform(0.01, 0.99) * sweep + 720, 360.0);
    return planar_test::Arc(centre, R, start, sweep);
}

// A line or an arc passing `gap` outside the circle about c of radius r, through the point
// c + (r + gap) n: a line across the normal, or an arc of a circle outside it or around it.
planar_test::Pointer NearCircle(Random& random, const P& c, double r, const P& n, double gap) {
    const P t(-n.y, n.x);
    const double kind = random.Uniform(0, 3);
    if (kind < 1) {
        const P foot = c + (r + gap) * n;
        return planar_test::Line(foot + random.Uniform(-2, 0) * t, foot + random.Uniform(0.01, 2) * t);
    }
    const double R = random.Uniform(0.01, 5);
    if (kind < 2 || R <= r + gap) {
        // Outside: the arc's circle touches the circle from outside.
        return ArcThrough(random, c + (r + gap + R) * n, R, -1 * n);
    }
    // Around: the arc's circle holds the circle.
    return ArcThrough(random, c - (R - r - gap) * n, R, n);
}

TEST(CutterClearanceTest, ACutterClearlyApartFromAGeometryKeepsAllOfIt) {
    Random random(20261217);
    int apart = 0;
    int cases = 0;
    for (const double shift : {0.0, 1e3, 1e6}) {
        for (int scene = 0; scene < 300; ++scene) {
            const P origin(shift + random.Uniform(-5, 5), -shift + random.Uniform(-5, 5));
            const double x = random.Uniform(0.01, 3);
            const P n = random.Direction();
            const P t(-n.y, n.x);
            // A disc about origin, and a band along a segment through origin in direction t.
            intersect::hb2dCircleCutter<double> disc(origin, x);
            const double before = random.Uniform(0.1, 3);
            const double after = random.Uniform(0.1, 3);
            const P start = origin - before * t;
            const P end = origin + after * t;
            // Negative gaps enter the cutters by at most half the offset and half the segment.
            const double gap =
                std::max(gaps[scene % std::size(gaps)] * (1 + shift), -std::min(x, before + after) / 2);
            intersect::hb2dRectangleCutter<double> band(LineD(start, end), x);
            std::vector<std::pair<intersect::hb2dCutter<double>*, planar_test::Pointer>> pairs;
            pairs.emplace_back(&disc, NearCircle(random, origin, x, n, gap));
            // Beside the band: a line along its side, an arc touching its side.
            const P side = origin + (x + gap) * n;
            pairs.emplace_back(&band,
                               planar_test::Line(side - random.Uniform(0, 4) * t, side + random.Uniform(0.01, 4) * t));
            const double R = random.Uniform(0.01, 5);
            pairs.emplace_back(&band, ArcThrough(random, side + R * n, R, -1 * n));
            // Beyond the band's end: a line across the end's extension, an arc touching it.
            const P beyond = end + gap * t;
            pairs.emplace_back(&band, planar_test::Line(beyond + random.Uniform(-2 * x, 0) * n,
                                                        beyond + random.Uniform(0.01, 2 * x) * n));
            pairs.emplace_back(&band, ArcThrough(random, beyond + R * t, R, -1 * t));
            for (auto& [cutter, geometry] : pairs) {
                intersect::hbCutterProbe probe;
                ASSERT_TRUE(Utils::MakeProbe(*geometry, probe));
                const bool clearlyApart = cutter->IsClearlyApart(probe);
                const std::string where = "shift " + std::to_string(shift) + " scene " + std::to_string(scene) +
                                          " gap " + std::to_string(gap);
                if (gap < 0) {
                    EXPECT_FALSE(clearlyApart) << where;
                }
                if (clearlyApart) {
                    ++apart;
                    EXPECT_EQ(KeptBy(*cutter, *geometry), (List{0.0, 1.0})) << where;
                }
                ++cases;
            }
        }
    }
    // Most geometries at the wider gaps are found apart, so the check above is not empty.
    EXPECT_GT(apart, cases / 5);
}

TEST(CutterClearanceTest, OnlyLinesAndArcsOfPositiveLengthGetAProbe) {
    intersect::hbCutterProbe probe;
    EXPECT_FALSE(Utils::MakeProbe(*planar_test::Point(P(1, 2)), probe));
    EXPECT_FALSE(Utils::MakeProbe(*planar_test::Line(P(1, 2), P(1, 2)), probe));
    ASSERT_TRUE(Utils::MakeProbe(*planar_test::Line(P(1, 2), P(-3, 4)), probe));
    EXPECT_TRUE(probe.isLine);
    EXPECT_EQ(probe.start, P(1, 2));
    EXPECT_EQ(probe.end, P(-3, 4));
    EXPECT_EQ(probe.magnitude, 4);
    ASSERT_TRUE(Utils::MakeProbe(*planar_test::Arc(P(10, 0), 2, 0, 90), probe));
    EXPECT_FALSE(probe.isLine);
    EXPECT_EQ(probe.magnitude, 12);
}

// The polygon offsetter's situation: the offsets of a polyline's segments and arcs about its
// vertices (each on the boundary of its own cutters) trimmed with the band and disc cutters of
// the polyline, through the tree (which skips the cutters clearly apart) and by visiting every
// cutter in order.
TEST(CutterClearanceTest, TrimmingSkipsOnlyCuttersThatWouldKeepEverything) {
    Random random(1217);
    for (int scene = 0; scene < 40; ++scene) {
        const int count = 20 + static_cast<int>(random.Uniform(0, 180));
        const double shift = scene % 3 == 0 ? 1e5 : 0;
        const std::vector<P> points = WavyOutline(random, count, shift);
        const Contour polygon = planar_test::Chain(points);
        const double x = random.Uniform(0.002, 1.5);
        Utils::Cutters cutters = Utils::CreateGeometryCutters(polygon, x);
        const Utils::Cutters discs = Utils::CreateVertexCutters({polygon}, x);
        cutters.insert(cutters.end(), discs.begin(), discs.end());
        Utils::CutterTree tree(cutters);
        tree.Build();
        std::vector<planar_test::Pointer> trimmed;
        for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
            const P d = points[i + 1] - points[i];
            const P n = P(d.y, -d.x) / Length(d);
            for (const double side : {x, -x}) {
                trimmed.push_back(planar_test::Line(points[i] + side * n, points[i + 1] + side * n));
            }
            const double start = std::atan2(n.y, n.x) * 180 / std::numbers::pi;
            trimmed.push_back(planar_test::Arc(points[i + 1], x, start < 0 ? start + 360 : start, random.Uniform(-90, 90)));
        }
        for (std::size_t g = 0; g < trimmed.size(); ++g) {
            Utils::TrimFunctor functor(*trimmed[g]);
            tree.Traverse(1, functor);
            // Every cutter whose box meets the geometry's, as the tree hands them.
            List everyCutter{0.0, 1.0};
            const cadcam::hb2dBoundingBox<double>& box = trimmed[g]->GetBoundingBox();
            for (const Utils::CutterPointer& cutter : cutters) {
                if (cutter->GetBoundingBox().IsOverlapping(box, 0.0)) {
                    trimmed[g]->Accept(*cutter);
                    intersect::IntersectIntervals(everyCutter, cutter->GetKeptIntervals(), 0.0);
                }
            }
            EXPECT_EQ(functor.GetRemainingIntervals(), everyCutter) << "scene " << scene << " geometry " << g;
        }
    }
}

} // namespace
