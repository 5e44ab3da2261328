// The polygon offsetter's fast path (classification of the raw offset's pieces by winding)
// against the trimming with cutters, its reference: random closed polylines must give the same
// members, and the inputs whose answer rests on tolerances must be left to the trimming.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "contour/hb2dPolygonOffseter.h"
#include "contour/hbPolyLineSimplification.h"
#include "contour/hbPolygonOffsetByWinding.h"
#include "contour/tests/PolygonOffsetTestSupport.h"
#include "geometry/construction/hbPolyLineHelpers.h"

using namespace polygon_offset_test;
using Offseter = cadcam::hb2dPolygonOffseter<double, cadcam::hbOffsetGenerator<double>>;

namespace {

// The same members in the same order: the same kinds, end points within the tolerance, arcs
// with their points at a quarter, half and three quarters of the sweep within it. Arcs are
// compared as curves: a piece of an arc is rebuilt through three of its points, so the centre,
// radius and sweep of a piece of a degree move by parts in 1e9 with the last bits of its end
// points, in both paths, while the curve stays where it is.
::testing::AssertionResult SameMembers(const Contour& got, const Contour& expected, double tolerance) {
    if (got.GetMemberCount() != expected.GetMemberCount()) {
        return ::testing::AssertionFailure() << got.GetMemberCount() << " members instead of "
                                             << expected.GetMemberCount();
    }
    auto g = got.begin();
    auto e = expected.begin();
    for (std::size_t i = 0; g != got.end(); ++g, ++e, ++i) {
        if (!SameMember(**g, **e, tolerance)) {
            return ::testing::AssertionFailure() << "member " << i << ": " << Describe(**g) << " instead of "
                                                 << Describe(**e);
        }
    }
    return ::testing::AssertionSuccess();
}

// Families of closed polylines: smooth wavy outlines, stars whose notches are narrower than
// wide offsets, random outlines seen from their centre, and combs.
struct RandomCase {
    std::string name;
    std::vector<P> points;
    double x;
    bool smooth;
};

RandomCase MakeCase(int n, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int family = n % 4;
    const double R = 5 + 15 * unit(random);
    const double phase = 2 * std::numbers::pi * unit(random);
    std::vector<double> radii;
    std::string name;
    if (family == 0) {
        const int count = 12 + static_cast<int>(400 * unit(random));
        const double amplitude = 0.15 * R * unit(random);
        const int waves = 2 + static_cast<int>(8 * unit(random));
        for (int i = 0; i < count; ++i) {
            radii.push_back(R + amplitude * std::sin(waves * 2 * std::numbers::pi * i / count));
        }
        name = "wavy";
    } else if (family == 1) {
        const int tips = 5 + static_cast<int>(30 * unit(random));
        const double depth = R * (0.1 + 0.6 * unit(random));
        for (int i = 0; i < 2 * tips; ++i) {
            radii.push_back(i % 2 == 0 ? R : R - depth);
        }
        name = "star";
    } else if (family == 3) {
        name = "comb";
    } else {
        const int count = 5 + static_cast<int>(60 * unit(random));
        for (int i = 0; i < count; ++i) {
            radii.push_back(R * (0.3 + 0.7 * unit(random)));
        }
        name = "radial";
    }
    std::vector<P> points = family == 3 ? Comb(random, R) : Polar(radii, phase);
    if (n % 2 == 1) {
        std::reverse(points.begin(), points.end());
    }
    const double x = (n / 2) % 2 == 0 ? R * (0.0002 + 0.01 * unit(random)) : R * (0.02 + 0.5 * unit(random));
    std::ostringstream text;
    text << name << " " << n << (n % 2 == 1 ? " clockwise" : " counterclockwise") << " x " << x;
    return {text.str(), points, x, family == 0};
}

// The polyline cleaned as the offsetter cleans one polyline: points nearer than e to the point
// kept before them dropped, then simplified at e, e = 1e-8 times its box diagonal.
PolyLine Cleaned(const PolyLine& polyLine) {
    const double e = 1e-8 * polyLine.GetBoundingBox().GetDiagonal();
    PolyLine cleaned = cadcam::ThinPolyLine(polyLine, e);
    cadcam::SimplifyPolyLineInPlace(cleaned, e, false);
    return cleaned;
}

std::vector<P> Reversed(std::vector<P> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

TEST(PolygonOffsetByWindingTest, RandomClosedPolyLinesGiveTheMembersOfTheTrimming) {
    std::mt19937 random(20261218);
    int decided = 0;
    int smoothUndecided = 0;
    int smooth = 0;
    const int cases = 300;
    for (int n = 0; n < cases; ++n) {
        const RandomCase c = MakeCase(n, random);
        // Two moved segments that cross at an angle of a thousandth of a radian fix their
        // crossing only to the rounding of their coordinates divided by that sine, in both
        // paths (the trimming crosses the element with its cutter's side, built apart): up to
        // some 1e-11 of the size where such crossings end a kept piece.
        const double tolerance = 1e-11 * std::max(1.0, Scale({MakePolyLine(c.points)}));
        for (const bool positive : {true, false}) {
            const std::string name = c.name + (positive ? " right" : " left");
            const PolyLines input{MakePolyLine(c.points)};
            const Offseter offseter(true, positive);
            const Offseter::ContourPointer reference = offseter.OffsetPolyLinesByCutters(input, c.x);
            const Offseter::ContourPointer offset = offseter.OffsetPolyLines(input, c.x);
            EXPECT_TRUE(SameMembers(*offset, *reference, tolerance)) << name;

            // The fast path alone, on the polyline turned so that the offset lies on its right
            // and cleaned as the offsetter cleans it.
            const PolyLine oriented = MakePolyLine(positive ? c.points : Reversed(c.points));
            const std::optional<Contour> kept = cadcam::OffsetClosedPolyLineByWinding(Cleaned(oriented), c.x);
            if (kept) {
                ++decided;
                const Offseter::ContourPointer right = Offseter(true, true).OffsetPolyLinesByCutters({oriented}, c.x);
                EXPECT_TRUE(SameMembers(*kept, *right, tolerance)) << name;
            } else if (c.smooth) {
                // A wave's inflection can turn by almost nothing, so that two moved segments
                // cross within the tolerance of their ends: left to the trimming, rightly.
                ++smoothUndecided;
            }
            smooth += c.smooth ? 1 : 0;
        }
    }
    // Most outlines are decided; undecided ones must be rare, not the rule.
    EXPECT_GT(decided, cases) << "of " << 2 * cases << " offsets";
    EXPECT_LE(50 * smoothUndecided, smooth) << smoothUndecided << " of " << smooth << " smooth offsets undecided";
}

TEST(PolygonOffsetByWindingTest, InputsWhoseAnswerRestsOnTolerancesAreLeftToTheTrimming) {
    struct Case {
        std::string name;
        std::vector<P> points;
        double x;
        bool decided;
    };
    std::vector<Case> cases{
        {"square grown", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1, true},
        {"square shrunk", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, 1, true},
        {"square shrunk to nothing", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, 6, true},
        {"flat outline without a steep edge", {{0, 0}, {10, 1}, {20, 0}, {10, -1}, {0, 0}}, 0.5, true},
        {"notch narrower than the offset", {{0, 0}, {10, 0}, {10, 10}, {5.75, 10}, {5.4, 2}, {4.6, 2}, {4.25, 10}, {0, 10}, {0, 0}}, 1, true},
        {"open polyline", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, false},
        {"two segments out and back", {{0, 0}, {10, 0}, {0, 0}}, 1, false},
        {"figure eight", {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, 1, false},
        {"vertex on another edge", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}, {0, 0}}, 1, false},
        {"spike out and back", {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {10, 5}, {10, 10}, {0, 10}, {0, 0}}, 1, false},
        {"slot walls whose offsets coincide", {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 2}, {4, 2}, {4, 10}, {0, 10}, {0, 0}}, 1, false},
        {"corner arcs that touch", {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6.5, 6}, {3.5, 6}, {4, 10}, {0, 10}, {0, 0}}, 1, false},
    };
    // A symmetric wave of many vertices: its steepest line's ray passes an element's end, so
    // the winding number is anchored on another line.
    std::vector<P> wave;
    for (int i = 0; i < 10000; ++i) {
        const double t = 2 * std::numbers::pi * i / 10000;
        const double r = 10 + 1.5 * std::sin(7 * t);
        wave.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    wave.push_back(wave.front());
    cases.push_back({"wave of 10,000 vertices", wave, 0.5, true});
    for (const Case& c : cases) {
        const std::optional<Contour> kept = cadcam::OffsetClosedPolyLineByWinding(Cleaned(MakePolyLine(c.points)), c.x);
        EXPECT_EQ(kept.has_value(), c.decided) << c.name;
        const Offseter::ContourPointer reference = Offseter(true, true).OffsetPolyLinesByCutters({MakePolyLine(c.points)}, c.x);
        if (kept) {
            EXPECT_TRUE(SameMembers(*kept, *reference, 1e-12 * std::max(1.0, Scale({MakePolyLine(c.points)})))) << c.name;
        }
        // Through the offsetter, decided or not, the members are the trimming's.
        EXPECT_TRUE(SameMembers(*Offseter(true, true).OffsetPolyLines({MakePolyLine(c.points)}, c.x), *reference,
                                1e-12 * std::max(1.0, Scale({MakePolyLine(c.points)}))))
            << c.name;
    }
}
