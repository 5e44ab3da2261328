// The contour offsetter's fast path (one simple contour of lines, pieces kept by winding)
// against the exact offsetter's steps, its reference: random contours must give the same loops
// with the same members, and the inputs outside its reach or resting on tolerances must be
// left to the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "contour/hb2dContourOffsetter.h"
#include "contour/hbContourOffsetByWinding.h"
#include "contour/tests/ContourOffsetOracles.h"
#include "contour/tests/PolygonOffsetTestSupport.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbPolyLineToContour.h"
#include "geometry/planar/hbScaleCalculator.h"

using namespace polygon_offset_test;
using cadcam::hb2dContourOffsetter;
using Contours = std::vector<Contour>;

namespace {

// The loop equals the expected one from some member on, member by member; otherwise the
// first member that differs where the first one matches (in why).
bool SameLoop(const Contour& got, const Contour& expected, double tolerance, std::string& why) {
    const std::size_t n = got.GetMemberCount();
    if (n != expected.GetMemberCount() || n == 0) {
        return n == expected.GetMemberCount();
    }
    const auto& g = got.GetMembers();
    const auto& e = expected.GetMembers();
    for (std::size_t shift = 0; shift < n; ++shift) {
        if (!SameMember(*g[0], *e[shift], tolerance)) {
            continue;
        }
        std::size_t k = 1;
        while (k < n && SameMember(*g[k], *e[(k + shift) % n], tolerance)) {
            ++k;
        }
        if (k == n) {
            return true;
        }
        why = "; member " + std::to_string(k) + " " + Describe(*g[k]) + " instead of " + Describe(*e[(k + shift) % n]);
    }
    return false;
}

// The same loops in any order, each the same members in the same cyclic order.
::testing::AssertionResult SameLoops(const Contours& got, const Contours& expected, double tolerance) {
    if (got.size() != expected.size()) {
        return ::testing::AssertionFailure() << got.size() << " loops instead of " << expected.size();
    }
    std::vector<bool> matched(expected.size(), false);
    for (std::size_t i = 0; i < got.size(); ++i) {
        bool found = false;
        std::string why;
        for (std::size_t j = 0; j < expected.size() && !found; ++j) {
            if (!matched[j] && SameLoop(got[i], expected[j], tolerance, why)) {
                matched[j] = true;
                found = true;
            }
        }
        if (!found) {
            std::ostringstream text;
            text << "loop " << i << " of " << got[i].GetMemberCount() << " members matches none of";
            for (const Contour& loop : expected) {
                text << " " << loop.GetMemberCount();
            }
            text << why;
            return ::testing::AssertionFailure() << text.str();
        }
    }
    return ::testing::AssertionSuccess();
}

// The exact offsetter's tol and tol15 of a call (hb2dContourOffsetter.h).
struct Tolerances {
    double graph;
    double joints;
};

Tolerances TolerancesOf(const Contours& contours, double d) {
    double m = 0;
    for (const Contour& contour : contours) {
        m = std::max(m, cadcam::hbScaleCalculator<double>::GetContourScale(contour));
    }
    const double t = (m + std::abs(d)) * std::numeric_limits<double>::epsilon();
    const double tol = 4 * std::sqrt((std::abs(d) + t) * t);
    return {tol, 15 * tol};
}

// The exact steps' loops within the tolerance. Where they differ, the exact steps' junction
// repair may have moved a joint by up to tol15: the connection rebuilds a short arc of a wide
// distance through three points, which fixes its centre only to the rounding over the square
// of its sweep, and a line meeting it tangentially then cuts its circle a second time, which
// the repair takes for a crossing. The offset must then still match the exact steps within
// tol15 and pass the oracles (closed, |d| from the input, the right material).
void ExpectExactLoops(const Contours& input, double d, const Contours& got, const Contours& exact, double tolerance,
                      const std::string& name) {
    const ::testing::AssertionResult same = SameLoops(got, exact, tolerance);
    if (same) {
        return;
    }
    const double joints = TolerancesOf(input, d).joints;
    EXPECT_TRUE(SameLoops(got, exact, tolerance + joints)) << name << ": " << same.message();
    offset_oracles::ExpectOffset(input, got, d, name);
}

std::optional<Contours> FastPath(const Contours& input, double d) {
    const Tolerances tolerances = TolerancesOf(input, d);
    return cadcam::OffsetSimpleContourByWinding(input, d, tolerances.graph, tolerances.joints);
}

double ScaleOf(const Contours& input) {
    double m = 1;
    for (const Contour& contour : input) {
        m = std::max(m, cadcam::hbScaleCalculator<double>::GetContourScale(contour));
    }
    return m;
}

Contour ContourOf(const std::vector<P>& points) { return cadcam::PolyLineToContour(MakePolyLine(points)); }

// A rounded outline: a polygon of random radii whose every other side bulges as an arc.
Contour RoundedOutline(std::mt19937& random, double R) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int count = 4 + 2 * static_cast<int>(4 * unit(random));
    std::vector<double> radii;
    for (int i = 0; i < count; ++i) {
        radii.push_back(R * (0.6 + 0.4 * unit(random)));
    }
    const std::vector<P> p = Polar(radii, 0);
    Contour contour;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            contour.AddGeometry(Contour::GeometryPointer(new cadcam::hb2dLine<double>(p[i], p[i + 1])));
        } else {
            // About a centre inside, on the chord's bisector: a counterclockwise bulge.
            const P chord = p[i + 1] - p[i];
            const P centre = 0.5 * (p[i] + p[i + 1]) - (0.5 + unit(random)) * P(chord.y, -chord.x);
            contour.AddGeometry(Contour::GeometryPointer(new cadcam::hb2dArc<double>(centre, p[i], p[i + 1], false)));
        }
    }
    return contour;
}

struct RandomCase {
    std::string name;
    Contours input;
    double d;
};

RandomCase MakeCase(int n, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int family = n % 5;
    const double R = 5 + 15 * unit(random);
    const double phase = 2 * std::numbers::pi * unit(random);
    std::vector<double> radii;
    std::string name;
    std::vector<P> points;
    if (family == 0) {
        const int count = 12 + static_cast<int>(400 * unit(random));
        const double amplitude = 0.15 * R * unit(random);
        const int waves = 2 + static_cast<int>(8 * unit(random));
        for (int i = 0; i < count; ++i) {
            radii.push_back(R + amplitude * std::sin(waves * 2 * std::numbers::pi * i / count));
        }
        name = "wavy";
        points = Polar(radii, phase);
    } else if (family == 1) {
        const int tips = 5 + static_cast<int>(30 * unit(random));
        const double depth = R * (0.1 + 0.6 * unit(random));
        for (int i = 0; i < 2 * tips; ++i) {
            radii.push_back(i % 2 == 0 ? R : R - depth);
        }
        name = "star";
        points = Polar(radii, phase);
    } else if (family == 2) {
        const int count = 5 + static_cast<int>(60 * unit(random));
        for (int i = 0; i < count; ++i) {
            radii.push_back(R * (0.3 + 0.7 * unit(random)));
        }
        name = "radial";
        points = Polar(radii, phase);
    } else if (family == 3) {
        name = "comb";
        points = Comb(random, R);
    } else {
        name = "rounded";
    }
    if (n % 2 == 1) {
        std::reverse(points.begin(), points.end());
    }
    Contours input{family == 4 ? RoundedOutline(random, R) : ContourOf(points)};
    if (family == 4 && n % 2 == 1) {
        input[0].Reverse();
    }
    const double size = R * ((n / 2) % 2 == 0 ? 0.0002 + 0.01 * unit(random) : 0.02 + 0.5 * unit(random));
    const double d = (n / 4) % 2 == 0 ? size : -size;
    std::ostringstream text;
    text << name << " " << n << (n % 2 == 1 ? " clockwise" : " counterclockwise") << " d " << d;
    return {text.str(), input, d};
}

// The smallest sine of the angle between consecutive lines of the contours (1 without lines).
double SmallestTurnSine(const Contours& input) {
    double smallest = 1;
    for (const Contour& contour : input) {
        const auto& members = contour.GetMembers();
        for (std::size_t k = 0; k < members.size(); ++k) {
            const auto& a = *members[k];
            const auto& b = *members[(k + 1) % members.size()];
            if (AsArc(a) != nullptr || AsArc(b) != nullptr) {
                continue;
            }
            const P u = a.GetEndPoint() - a.GetStartPoint();
            const P v = b.GetEndPoint() - b.GetStartPoint();
            const double sine = std::abs(Cross(u, v)) / (Length(u) * Length(v));
            if (sine > 0) {
                smallest = std::min(smallest, sine);
            }
        }
    }
    return smallest;
}

std::vector<P> Wave(int vertices) {
    std::vector<P> wave;
    for (int i = 0; i < vertices; ++i) {
        const double t = 2 * std::numbers::pi * i / vertices;
        const double r = 10 + 1.5 * std::sin(7 * t);
        wave.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    wave.push_back(wave.front());
    return wave;
}

} // namespace

TEST(ContourOffsetByWinding, RandomContoursGiveTheLoopsOfTheExactSteps) {
    std::mt19937 random(20261218);
    for (int n = 0; n < 300; ++n) {
        const RandomCase c = MakeCase(n, random);
        SCOPED_TRACE(c.name);
        // As for the polygon offsetter's fast path: two moved segments crossing at a small
        // angle fix their crossing only to the rounding of their coordinates divided by its
        // sine, in both paths, up to some 1e-11 of the size where such a crossing ends a piece.
        const double tolerance = 1e-11 * ScaleOf(c.input);
        const Contours exact = hb2dContourOffsetter::OffsetExact(c.input, c.d);
        const std::optional<Contours> fast = FastPath(c.input, c.d);
        if (fast) {
            ExpectExactLoops(c.input, c.d, *fast, exact, tolerance, c.name);
        }
        if (c.name.starts_with("rounded")) {
            EXPECT_FALSE(fast.has_value()) << c.name << ": arcs in the input are the exact steps' to offset";
        }
        ExpectExactLoops(c.input, c.d, hb2dContourOffsetter::Offset(c.input, c.d), exact, tolerance, c.name);
    }
}

TEST(ContourOffsetByWinding, InputsOutsideItsReachOrOnTolerancesGoToTheExactSteps) {
    struct Case {
        std::string name;
        Contours input;
        double d;
        bool fast;
    };
    const Contour square = ContourOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    const Contour clockwiseSquare = ContourOf({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
    const Contour hole = ContourOf({{3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}});
    // Two squares joined by a neck 1 wide: shrunk by more than half of it, two loops.
    const Contour dumbbell = ContourOf({{0, 0}, {4, 0}, {4, 1.5}, {6, 1.5}, {6, 0}, {10, 0}, {10, 4}, {6, 4},
                                        {6, 2.5}, {4, 2.5}, {4, 4}, {0, 4}, {0, 0}});
    Contour rounded;
    rounded.AddGeometry(Contour::GeometryPointer(new cadcam::hb2dLine<double>(P(0, 0), P(10, 0))));
    rounded.AddGeometry(Contour::GeometryPointer(new cadcam::hb2dArc<double>(P(10, 5), P(10, 0), P(10, 10), false)));
    rounded.AddGeometry(Contour::GeometryPointer(new cadcam::hb2dLine<double>(P(10, 10), P(0, 10))));
    rounded.AddGeometry(Contour::GeometryPointer(new cadcam::hb2dLine<double>(P(0, 10), P(0, 0))));
    const Contour open = cadcam::PolyLineToContour(MakePolyLine({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));

    const std::vector<Case> cases{
        {"square grown", {square}, 1, true},
        {"square shrunk", {square}, -1, true},
        {"clockwise square grown", {clockwiseSquare}, 1, true},
        {"clockwise square shrunk", {clockwiseSquare}, -1, true},
        {"square shrunk to nothing", {square}, -6, true},
        {"square beside empty contours", {Contour(), square, Contour()}, 0.5, true},
        {"notch narrower than the offset", {ContourOf({{0, 0}, {10, 0}, {10, 10}, {5.75, 10}, {5.4, 2}, {4.6, 2}, {4.25, 10}, {0, 10}, {0, 0}})}, 1, true},
        {"dumbbell shrunk into two loops", {dumbbell}, -0.75, true},
        {"flat outline without a steep edge", {ContourOf({{0, 0}, {10, 1}, {20, 0}, {10, -1}, {0, 0}})}, 0.5, true},
        {"wave of 10,000 vertices grown", {ContourOf(Wave(10000))}, 0.5, true},
        {"wave of 10,000 vertices shrunk", {ContourOf(Wave(10000))}, -0.5, true},
        // Inflections that turn by almost nothing: the moved segments cross within 1e-9 of
        // their ends, corner arcs shorter than tol are dropped and their neighbours joined.
        {"wave of 10,000 vertices grown a little", {ContourOf(Wave(10000))}, 0.003, true},
        {"wave of 10,000 vertices shrunk a little", {ContourOf(Wave(10000))}, -0.003, true},
        {"an arc in the contour", {rounded}, 1, false},
        {"square with a hole", {square, hole}, 1, false},
        {"square given twice", {square, square}, 1, false},
        {"open contour", {open}, 1, false},
        {"figure eight", {ContourOf({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}})}, 1, false},
        {"vertex on another edge", {ContourOf({{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}, {0, 0}})}, 1, false},
        {"spike out and back", {ContourOf({{0, 0}, {10, 0}, {10, 5}, {15, 5}, {10, 5}, {10, 10}, {0, 10}, {0, 0}})}, 1, false},
        {"two segments out and back", {ContourOf({{0, 0}, {10, 0}, {0, 0}})}, 1, false},
        {"slot walls whose offsets coincide", {ContourOf({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 2}, {4, 2}, {4, 10}, {0, 10}, {0, 0}})}, -1, false},
        {"corner arcs that touch", {ContourOf({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6.5, 6}, {3.5, 6}, {4, 10}, {0, 10}, {0, 0}})}, 1, false},
        {"an edge shorter than the graph tolerance", {ContourOf({{0, 0}, {10, 0}, {10, 10}, {1e-9, 10}, {0, 10}, {0, 0}})}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Contours> fast = FastPath(c.input, c.d);
        EXPECT_EQ(fast.has_value(), c.fast) << c.name;
        if (c.name == "open contour") {
            continue;  // refused by the offsetter's input check before either path
        }
        // The reason of the random comparison's 1e-11, taken to the turns of the contour: two
        // moved segments crossing at the sine s fix their crossing to the rounding of their
        // coordinates over s, in both paths. The wave's inflections turn by sines down to 5e-7.
        const double tolerance = std::max(1e-11, 4 * std::numeric_limits<double>::epsilon() / SmallestTurnSine(c.input)) *
                                 ScaleOf(c.input);
        const Contours exact = hb2dContourOffsetter::OffsetExact(c.input, c.d);
        if (fast) {
            EXPECT_TRUE(SameLoops(*fast, exact, tolerance)) << c.name;
        }
        EXPECT_TRUE(SameLoops(hb2dContourOffsetter::Offset(c.input, c.d), exact, tolerance)) << c.name;
    }
}
