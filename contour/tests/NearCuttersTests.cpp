// The walk of the cutter tree that leaves out subtrees far from the trimmed geometry
// (hbNearCutters), against the tree's own traversal: the cutters it leaves out must keep all
// of the geometry, and the remaining intervals must be the same bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "contour/hb2dCircleCutter.h"
#include "contour/hb2dCutterFactory.h"
#include "contour/hb2dCutterUtils.h"
#include "contour/hb2dRectangleCutter.h"
#include "contour/hbNearCutters.h"
#include "contour/tests/CutterTestSupport.h"

using namespace cutter_test;
using Utils = intersect::hb2dCutterUtils<double>;
using Contour = cadcam::hb2dContour<double>;
using intersect::hbNearCutters;

namespace {

// Records the cutters it is handed, in order, and trims like TrimFunctor.
class Recorder : public Utils::CutterTree::hbBoundingBoxTreeTraverserFunctor {
public:
    explicit Recorder(const cadcam::hb2dGeometry<double>& geometry) : trim(geometry) {}
    void Process(const Utils::CutterPointer& cutter) override {
        handed.push_back(cutter.get());
        trim.Process(cutter);
    }
    cadcam::hb2dBoundingBox<double> GetQueryBox() const override { return trim.GetQueryBox(); }
    bool IsDone() const override { return trim.IsDone(); }

    Utils::TrimFunctor trim;
    std::vector<const intersect::hb2dCutter<double>*> handed;
};

// A closed wavy outline about the origin (shifted by `shift` along x) of `count` corners, every
// `arcEvery`-th side an arc bulging outwards (0: lines only), and the cutters of the polygon
// offsetter on it: one per member (bands, strips), then discs at the vertices.
struct Scene {
    Contour outline;
    Utils::Cutters cutters;
};

Scene MakeScene(Random& random, int count, double shift, int arcEvery, double x) {
    const std::vector<P> points = WavyOutline(random, count, shift);
    Scene scene;
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        if (arcEvery > 0 && i % arcEvery == 0) {
            // The arc through both corners whose centre lies a little inside the chord.
            const P m = 0.5 * (points[i] + points[i + 1]);
            const P d = points[i + 1] - points[i];
            const P inward(-d.y, d.x);
            const P centre = m + random.Uniform(0.6, 3) * inward;
            scene.outline.AddGeometry(
                planar_test::Pointer(new cadcam::hb2dArc<double>(centre, points[i], points[i + 1], true)));
        } else {
            scene.outline.AddGeometry(planar_test::Line(points[i], points[i + 1]));
        }
    }
    scene.cutters = Utils::CreateGeometryCutters(scene.outline, x);
    const Utils::Cutters discs = Utils::CreateVertexCutters({scene.outline}, x);
    scene.cutters.insert(scene.cutters.end(), discs.begin(), discs.end());
    return scene;
}

// What is trimmed: the offsets of every line on both sides, arcs about the corners on the
// boundary of their discs, and lines and arcs across the outline.
std::vector<planar_test::Pointer> Trimmed(Random& random, const Contour& outline, double x) {
    std::vector<planar_test::Pointer> trimmed;
    for (const auto& member : outline) {
        const P a = member->GetStartPoint();
        const P b = member->GetEndPoint();
        const P d = b - a;
        const P n = P(d.y, -d.x) / Length(d);
        for (const double side : {x, -x}) {
            trimmed.push_back(planar_test::Line(a + side * n, b + side * n));
        }
        const double start = std::atan2(n.y, n.x) * 180 / std::numbers::pi;
        trimmed.push_back(planar_test::Arc(b, x, start < 0 ? start + 360 : start, random.Uniform(-90, 90)));
        const P c = a + random.Uniform(-3, 3) * n;
        trimmed.push_back(planar_test::Line(c, c + random.Uniform(0.01, 4) * P(n.y, -n.x)));
        trimmed.push_back(planar_test::Arc(c, random.Uniform(0.01, 3), random.Uniform(0, 360), random.Uniform(-200, 200)));
    }
    return trimmed;
}

// The polygon offsetter's situation and more: lines and arcs near and across the bands, strips
// and discs of wavy outlines, at offsets narrow and wide against the sides.
TEST(NearCuttersTest, LeavesOutOnlyCuttersThatKeepEverythingAndTrimsAsTheTraversal) {
    Random random(101);
    int leftOut = 0;
    for (int index = 0; index < 30; ++index) {
        const int count = 20 + static_cast<int>(random.Uniform(0, 300));
        const double shift = index % 3 == 0 ? 1e5 : 0;
        const double x = index % 2 == 0 ? random.Uniform(0.002, 0.05) : random.Uniform(0.3, 2);
        const int arcEvery = index % 4;
        Scene scene = MakeScene(random, count, shift, arcEvery, x);
        Utils::CutterTree tree(scene.cutters);
        tree.Build();
        // The bound tested on every scene, not only where it pays.
        const hbNearCutters near(tree, hbNearCutters::Bound::always);
        for (const planar_test::Pointer& geometry : Trimmed(random, scene.outline, x)) {
            const std::string where = "scene " + std::to_string(index) + " geometry from (" +
                                      std::to_string(geometry->GetStartPoint().x) + ", " +
                                      std::to_string(geometry->GetStartPoint().y) + ")";
            Recorder traversal(*geometry);
            tree.Traverse(1, traversal);
            Recorder walk(*geometry);
            ASSERT_NE(walk.trim.GetProbe(), nullptr) << where;
            near.Hand(tree, *walk.trim.GetProbe(), walk);
            EXPECT_EQ(walk.trim.GetRemainingIntervals(), traversal.trim.GetRemainingIntervals()) << where;
            // The walk's cutters are some of the traversal's, in the same order; each one left
            // out keeps all of the geometry.
            std::size_t next = 0;
            for (const intersect::hb2dCutter<double>* cutter : traversal.handed) {
                if (next < walk.handed.size() && walk.handed[next] == cutter) {
                    ++next;
                    continue;
                }
                auto* visited = const_cast<intersect::hb2dCutter<double>*>(cutter);
                EXPECT_EQ(KeptBy(*visited, *geometry), (List{0.0, 1.0})) << where;
                ++leftOut;
            }
            EXPECT_EQ(next, walk.handed.size()) << where << ": a cutter the traversal does not hand";
        }
    }
    // The wide offsets leave many cutters out, so the check above is not empty.
    EXPECT_GT(leftOut, 1000);
}

// Every point a disc or a band takes for inside lies within the reach of its source box, up to
// the walk's slack (which covers the rounding of the points at large coordinates).
TEST(NearCuttersTest, CuttersLieWithinTheReachOfTheirSources) {
    Random random(7);
    for (int index = 0; index < 200; ++index) {
        const double scale = index % 2 == 0 ? 1 : 1e6;
        const P a(scale * random.Uniform(-1, 1), scale * random.Uniform(-1, 1));
        const P b = a + P(random.Uniform(-3, 3), random.Uniform(-3, 3));
        const double x = random.Uniform(0.001, 2);
        intersect::hb2dCircleCutter<double> disc(a, x);
        intersect::hb2dRectangleCutter<double> band(LineD(a, b), x);
        for (intersect::hb2dCutter<double>* cutter : {static_cast<intersect::hb2dCutter<double>*>(&disc),
                                                      static_cast<intersect::hb2dCutter<double>*>(&band)}) {
            const intersect::hbCutterSource source = cutter->GetSource();
            EXPECT_GE(source.reach, x);
            const cadcam::hb2dBoundingBox<double>& box = cutter->GetBoundingBox();
            auto* inflated = static_cast<intersect::hb2dGeometryInflatedCutter<double>*>(cutter);
            for (int k = 0; k < 200; ++k) {
                const P p(random.Uniform(box.min.x, box.max.x), random.Uniform(box.min.y, box.max.y));
                if (!inflated->IsPointInside(p)) {
                    continue;
                }
                const double dx = std::max({0.0, source.box.min.x - p.x, p.x - source.box.max.x});
                const double dy = std::max({0.0, source.box.min.y - p.y, p.y - source.box.max.y});
                const double gap = std::sqrt(dx * dx + dy * dy);
                const double magnitude = std::max({std::abs(p.x), std::abs(p.y), std::abs(a.x), std::abs(a.y)});
                // The disc's source is its centre, the band's the line's box: a point of the
                // band lies within x of the line, so within x of its box.
                EXPECT_LE(gap, source.reach + intersect::clearlyApartSlack * (1 + source.reach + magnitude))
                    << "case " << index;
            }
        }
    }
}

// A strip has no source of its own: its box, reach 0.
TEST(NearCuttersTest, AStripLiesWithinItsBox) {
    const cadcam::hb2dArc<double> arc(P(1, 2), 3, 10, 120);
    intersect::hb2dCutterFactory<double> factory;
    const Utils::CutterPointer strip = factory.CreateCutter(arc, 0.5);
    const intersect::hbCutterSource source = strip->GetSource();
    EXPECT_EQ(source.reach, 0.0);
    EXPECT_TRUE(source.box == strip->GetBoundingBox());
}

TEST(NearCuttersTest, AnotherTreeIsRefused) {
    Utils::CutterTree small({Utils::CutterPointer(new intersect::hb2dCircleCutter<double>(P(0, 0), 1))});
    small.Build();
    Utils::CutterTree larger({Utils::CutterPointer(new intersect::hb2dCircleCutter<double>(P(0, 0), 1)),
                              Utils::CutterPointer(new intersect::hb2dCircleCutter<double>(P(3, 0), 1))});
    larger.Build();
    const hbNearCutters near(small);
    const planar_test::Pointer line = planar_test::Line(P(-2, 0), P(2, 0));
    Utils::TrimFunctor functor(*line);
    ASSERT_NE(functor.GetProbe(), nullptr);
    EXPECT_EQ(planar_test::ErrorOf([&] { near.Hand(larger, *functor.GetProbe(), functor); }),
              planar_test::Error(0, L"intersect::hbNearCutters::Hand: the tree is not the one the walk was built from"));
    near.Hand(small, *functor.GetProbe(), functor);
    EXPECT_TRUE(ListsNear(functor.GetRemainingIntervals(), List{0.0, 0.25, 0.75, 1.0}, 1e-12));
}

} // namespace
