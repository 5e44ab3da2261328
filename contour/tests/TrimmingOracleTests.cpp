// Brute-force checks of the trimming: random lines and arcs against random discs, bands and
// strips, judged by plain geometry without the cutter tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "contour/hb2dArcStripCutter.h"
#include "contour/hb2dCircleCutter.h"
#include "contour/hb2dCutterUtils.h"
#include "contour/hb2dRectangleCutter.h"
#include "contour/tests/CutterTestSupport.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/evaluation/hbPointFromParameter.h"

using namespace cutter_test;
using Utils = intersect::hb2dCutterUtils<double>;
using Contour = cadcam::hb2dContour<double>;

namespace {

// How far past a cutter's boundary a point may lie and still count as on it: a sampled point
// close to a piece's end lies close to the boundary that ends the piece.
constexpr double slack = 1e-9;

struct DiscShape {
    P centre;
    double radius;
};

struct BandShape {
    P start;
    P end;
    double halfWidth;
};

// The strip along the arc about centre of the given radius from start through sweep degrees
// (counterclockwise), half-width halfWidth; it reaches the centre when halfWidth >= radius.
struct StripShape {
    P centre;
    double radius;
    double start;
    double sweep;
    double halfWidth;
};

// Signed depth of the point inside the shape (positive inside, negative outside).
double Depth(const DiscShape& d, const P& p) { return d.radius - Distance(p, d.centre); }

double Depth(const BandShape& b, const P& p) {
    const P d = b.end - b.start;
    const double L = Length(d);
    const P v = p - b.start;
    const double along = Dot(d, v) / L;
    const double across = std::abs(Cross(d, v)) / L;
    return std::min({along, L - along, b.halfWidth - across});
}

double Depth(const StripShape& s, const P& p) {
    const double distance = Distance(p, s.centre);
    double angle = std::atan2(p.y - s.centre.y, p.x - s.centre.x) * 180 / M_PI;
    while (angle < s.start) {
        angle += 360;
    }
    // Degrees into the span from its nearer end (negative outside it), as a length.
    const double degrees = angle <= s.start + s.sweep ? std::min(angle - s.start, s.start + s.sweep - angle)
                                                      : -std::min(angle - s.start - s.sweep, s.start + 360 - angle);
    const double angular = std::sin(std::clamp(degrees, -90.0, 90.0) * M_PI / 180) * distance;
    const double radial = std::min(distance - std::max(s.radius - s.halfWidth, 0.0), s.radius + s.halfWidth - distance);
    return std::min(angular, radial);
}

struct Scene {
    std::vector<DiscShape> discs;
    std::vector<BandShape> bands;
    std::vector<StripShape> strips;
    Utils::Cutters cutters;

    double DeepestDepth(const P& p) const {
        double deepest = -1e300;
        for (const DiscShape& d : discs) {
            deepest = std::max(deepest, Depth(d, p));
        }
        for (const BandShape& b : bands) {
            deepest = std::max(deepest, Depth(b, p));
        }
        for (const StripShape& s : strips) {
            deepest = std::max(deepest, Depth(s, p));
        }
        return deepest;
    }
};

class RandomScenes {
public:
    explicit RandomScenes(unsigned seed) : random(seed) {}

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
    P Point(double lo, double hi) { return P(Uniform(lo, hi), Uniform(lo, hi)); }

    Scene MakeScene(bool withStrips) {
        Scene scene;
        const int discs = 2 + static_cast<int>(Uniform(0, 4));
        const int bands = 2 + static_cast<int>(Uniform(0, 4));
        for (int i = 0; i < discs; ++i) {
            scene.discs.push_back({Point(0, 10), Uniform(0.3, 2)});
            scene.cutters.emplace_back(new intersect::hb2dCircleCutter<double>(scene.discs.back().centre,
                                                                               scene.discs.back().radius));
        }
        for (int i = 0; i < bands; ++i) {
            const P start = Point(0, 10);
            scene.bands.push_back({start, start + Point(-5, 5), Uniform(0.2, 1.5)});
            const BandShape& b = scene.bands.back();
            scene.cutters.emplace_back(new intersect::hb2dRectangleCutter<double>(LineD(b.start, b.end), b.halfWidth));
        }
        const int strips = withStrips ? 1 + static_cast<int>(Uniform(0, 3)) : 0;
        for (int i = 0; i < strips; ++i) {
            scene.strips.push_back({Point(0, 10), Uniform(0.5, 4), Uniform(0, 359), Uniform(10, 300), Uniform(0.2, 1.5)});
            const StripShape& s = scene.strips.back();
            // Either direction of the arc makes the same strip.
            ArcD arc = Uniform(0, 1) < 0.5 ? ArcD(s.centre, s.radius, s.start, s.sweep)
                                           : ArcD(s.centre, s.radius, std::fmod(s.start + s.sweep, 360.0), -s.sweep);
            scene.cutters.emplace_back(new intersect::hb2dArcStripCutter<double>(arc, s.halfWidth));
        }
        return scene;
    }

    planar_test::Pointer MakeGeometry() {
        if (Uniform(0, 1) < 0.5) {
            return planar_test::Line(Point(-1, 11), Point(-1, 11));
        }
        const double sweep = Uniform(10, 300) * (Uniform(0, 1) < 0.5 ? -1 : 1);
        auto arc = planar_test::Arc(Point(0, 10), Uniform(0.5, 5), Uniform(0, 359), sweep);
        if (Uniform(0, 1) < 0.3) {
            arc->Reverse();
        }
        return arc;
    }

    std::mt19937& Engine() { return random; }

private:
    std::mt19937 random;
};

P PointAt(const cadcam::hb2dGeometry<double>& g, double t) {
    return cadcam::hbGeometryEvaluator::GetPointFromParameter(g, t);
}

List RemainingAfter(const cadcam::hb2dGeometry<double>& geometry, const Utils::Cutters& cutters) {
    Utils::CutterTree tree(cutters);
    tree.Build();
    Utils::TrimFunctor functor(geometry);
    tree.Traverse(1, functor);
    return functor.GetRemainingIntervals();
}

} // namespace

namespace {

void CheckTrimming(bool withStrips) {
    RandomScenes scenes(withStrips ? 77 : 20261214);
    int keptStretches = 0;
    int removedStretches = 0;
    for (int sceneIndex = 0; sceneIndex < 60; ++sceneIndex) {
        const Scene scene = scenes.MakeScene(withStrips);
        Utils::Cutters shuffled = scene.cutters;
        for (int g = 0; g < 20; ++g) {
            const planar_test::Pointer geometry = scenes.MakeGeometry();
            const std::string where = "scene " + std::to_string(sceneIndex) + " geometry " + std::to_string(g);
            const List remaining = RemainingAfter(*geometry, scene.cutters);
            ASSERT_EQ(cadcam::FindParameterIntervalsFault(remaining), "") << where;

            // Every kept stretch: sampled points are not inside any cutter.
            for (std::size_t i = 0; i < remaining.size(); i += 2) {
                ++keptStretches;
                for (const double f : {0.1, 0.3, 0.5, 0.7, 0.9}) {
                    const double t = remaining[i] + f * (remaining[i + 1] - remaining[i]);
                    EXPECT_LE(scene.DeepestDepth(PointAt(*geometry, t)), slack) << where << " t " << t;
                }
            }
            // Every removed stretch: its middle is inside some cutter.
            List bounds{0.0};
            bounds.insert(bounds.end(), remaining.begin(), remaining.end());
            bounds.push_back(1.0);
            for (std::size_t i = 0; i + 1 < bounds.size(); i += 2) {
                if (bounds[i + 1] > bounds[i]) {
                    ++removedStretches;
                    const double t = (bounds[i] + bounds[i + 1]) / 2;
                    EXPECT_GE(scene.DeepestDepth(PointAt(*geometry, t)), -slack) << where << " t " << t;
                }
            }

            // The order of the cutters changes nothing.
            std::shuffle(shuffled.begin(), shuffled.end(), scenes.Engine());
            EXPECT_EQ(RemainingAfter(*geometry, shuffled), remaining) << where;

            // The rebuilt pieces lie on the geometry (their ends too) and outside every cutter.
            Contour contour;
            contour.AddGeometry(geometry);
            Utils::CutterTree tree(scene.cutters);
            tree.Build();
            Utils::TrimContourWithCutters(contour, tree);
            for (const auto& piece : contour) {
                for (const double f : {0.0, 0.2, 0.5, 0.8, 1.0}) {
                    const P p = PointAt(*piece, f);
                    if (f > 0 && f < 1) {
                        EXPECT_LE(scene.DeepestDepth(p), slack) << where << " piece at " << f;
                    }
                    EXPECT_LE(cadcam::hbMinSquaredDistance::ToGeometry(p, *geometry), 1e-20) << where;
                }
            }
        }
    }
    // The scenes exercise both outcomes often.
    EXPECT_GT(keptStretches, 300);
    EXPECT_GT(removedStretches, 300);
}

} // namespace

TEST(TrimmingOracleTest, KeptStretchesLieOutsideAndRemovedOnesInsideDiscsAndBands) { CheckTrimming(false); }

TEST(TrimmingOracleTest, KeptStretchesLieOutsideAndRemovedOnesInsideStripsDiscsAndBands) { CheckTrimming(true); }
