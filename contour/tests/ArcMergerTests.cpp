#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contour/hb2dArcMerger.h"
#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/hbMathKernels.h"
#include "contour/tests/ContourCleanupTestSupport.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;
using cleanup_test::AsArc;

namespace {

using Arcs = std::vector<Pointer>;

// One arc of a chain: the circle (centre, radius) from angle `start` over `sweep` degrees.
struct ArcSpec {
    P centre;
    double radius;
    double start;
    double sweep;
};

// The arcs of the specs turned by `turn` degrees about the origin. Consecutive arcs whose ends
// meet on paper share the very same point object values, so joints (and a closing loop) are
// exact, as they are in the contours the merger receives.
Arcs MakeArcs(const std::vector<ArcSpec>& specs, double turn) {
    const auto rotate = [turn](const P& p) {
        return P(CosDeg(turn) * p.x - SinDeg(turn) * p.y, SinDeg(turn) * p.x + CosDeg(turn) * p.y);
    };
    const auto pointAt = [&](const ArcSpec& s, double angle) {
        return rotate(s.centre + s.radius * P(CosDeg(angle), SinDeg(angle)));
    };
    std::vector<P> joints;
    for (const ArcSpec& s : specs) {
        if (joints.empty()) {
            joints.push_back(pointAt(s, s.start));
        }
        const P end = pointAt(s, s.start + s.sweep);
        const bool meetsFirst = SquaredDistance(end, joints.front()) < 1e-20;
        joints.push_back(meetsFirst ? joints.front() : end);
    }
    Arcs arcs;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const ArcSpec& s = specs[i];
        const P start = i == 0 || SquaredDistance(joints[i], pointAt(s, s.start)) < 1e-20 ? joints[i]
                                                                                         : pointAt(s, s.start);
        const double angle = std::fmod(s.start + turn + 720, 360);
        arcs.push_back(Pointer(new hb2dArc<double>(rotate(s.centre), s.radius, angle, s.sweep, start, joints[i + 1])));
    }
    return arcs;
}

// The arcs run the other way: reversed objects in reverse order.
Arcs Reversed(const Arcs& arcs) {
    Arcs reversed;
    for (auto arc = arcs.rbegin(); arc != arcs.rend(); ++arc) {
        auto* copy = new hb2dArc<double>(static_cast<const hb2dArc<double>&>(**arc));
        copy->Reverse();
        reversed.push_back(Pointer(copy));
    }
    return reversed;
}

const P origin{0, 0};
constexpr double t = 1e-6;

} // namespace

TEST(ArcMergerTest, MergesArcsOfOneCircleUnderRotationAndReversal) {
    struct Case {
        std::string name;
        std::vector<ArcSpec> arcs;
        double mergedSweep;  // 0: nothing merges
    };
    const std::vector<Case> cases = {
        {"quarter + quarter: a half arc", {{origin, 1, 0, 90}, {origin, 1, 90, 90}}, 180},
        {"two halves close a loop: 360", {{origin, 1, 0, 180}, {origin, 1, 180, 180}}, 360},
        {"three quarters: 270", {{origin, 1, 0, 90}, {origin, 1, 90, 90}, {origin, 1, 180, 90}}, 270},
        {"quarter + three quarters close a loop: 360", {{origin, 1, 30, 90}, {origin, 1, 120, 270}}, 360},
        {"clockwise quarters off the origin", {{{3, -2}, 2.5, 90, -90}, {{3, -2}, 2.5, 0, -90}}, -180},
        {"small sweeps of a large circle", {{{-50, 20}, 100, 10, 2}, {{-50, 20}, 100, 12, 3}}, 5},
        {"opposite turns never merge", {{origin, 1, 0, 90}, {{0, 2}, 1, 270, -90}}, 0},
        {"concentric radii 1 and 1 + 10 t", {{origin, 1, 0, 90}, {origin, 1 + 10 * t, 90, 90}}, 0},
    };
    for (const Case& c : cases) {
        for (const double turn : {0.0, 37.0, 200.0}) {
            for (const bool reverse : {false, true}) {
                const std::string name = c.name + ", turned " + std::to_string(turn) + (reverse ? ", reversed" : "");
                const Arcs input = reverse ? Reversed(MakeArcs(c.arcs, turn)) : MakeArcs(c.arcs, turn);
                Arcs arcs = input;
                hb2dArcMerger::MergeArcs(arcs, t);
                if (c.mergedSweep == 0) {
                    ASSERT_EQ(arcs.size(), input.size()) << name;
                    for (std::size_t i = 0; i < arcs.size(); ++i) {
                        EXPECT_EQ(arcs[i].get(), input[i].get()) << name << ": members stay shared";
                    }
                    continue;
                }
                ASSERT_EQ(arcs.size(), 1u) << name;
                const hb2dArc<double>& merged = AsArc(arcs[0]);
                EXPECT_NEAR(merged.GetSweepAngle(), reverse ? -c.mergedSweep : c.mergedSweep, 1e-9) << name;
                EXPECT_EQ(merged.GetStartPoint(), input.front()->GetStartPoint()) << name;
                EXPECT_EQ(merged.GetEndPoint(), input.back()->GetEndPoint()) << name;
                const hb2dArc<double>& first = AsArc(input.front());
                EXPECT_NEAR(merged.GetRadius(), first.GetRadius(), 1e-9) << name;
                EXPECT_NEAR(Distance(merged.GetCentre(), first.GetCentre()), 0, 1e-9) << name;
            }
        }
    }
}

TEST(ArcMergerTest, SamplesOffTheCircleByMoreThanTheToleranceKeepArcsApart) {
    // The second arc runs from (0, 1) to (-1, 0) through a middle pushed outwards by d: its
    // samples leave the unit circle by about d.
    for (const auto& [d, merges] : std::vector<std::pair<double, bool>>{{t / 100, true}, {10 * t, false}}) {
        const P middle = (1 + d) * P(-std::sqrt(0.5), std::sqrt(0.5));
        Arcs arcs = {Arc(origin, 1, 0, 90), Pointer(CreateArcThroughThreePoints(P(0, 1), middle, P(-1, 0)))};
        hb2dArcMerger::MergeArcs(arcs, t);
        EXPECT_EQ(arcs.size(), merges ? 1u : 2u) << d;
    }
}

TEST(ArcMergerTest, OnlyConsecutiveArcsMerge) {
    const Pointer line = Line({0, 1}, {0, 1});
    Arcs arcs = {Arc(origin, 1, 0, 90), line, Arc(origin, 1, 90, 90), Arc(origin, 1, 180, 90)};
    hb2dArcMerger::MergeArcs(arcs, t);
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_EQ(arcs[1].get(), line.get());
    EXPECT_NEAR(AsArc(arcs[2]).GetSweepAngle(), 180, 1e-9);

    // A leading point is kept as it is; a later member other than a line or an arc is refused
    // and the vector stays as it was.
    Arcs withPoint = {Point({1, 0}), Arc(origin, 1, 0, 90)};
    hb2dArcMerger::MergeArcs(withPoint, t);
    EXPECT_EQ(withPoint.size(), 2u);
    Arcs withPolyLine = {Arc(origin, 1, 0, 90), Arc(origin, 1, 90, 90),
                         Pointer(new hb2dPolyLine<double>({{-1, 0}, {-2, 0}}))};
    const Arcs before = withPolyLine;
    EXPECT_EQ(ErrorOf([&] { hb2dArcMerger::MergeArcs(withPolyLine, t); }), (Error{0, L"Not implemented"}));
    ASSERT_EQ(withPolyLine.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(withPolyLine[i].get(), before[i].get());
    }

    Arcs empty;
    hb2dArcMerger::MergeArcs(empty, t);
    EXPECT_TRUE(empty.empty());
}

TEST(ArcMergerTest, FarthestPointAndAverageCircumcentre) {
    EXPECT_EQ(hb2dArcMerger::GetFartherPoint({0, 0}, {{1, 0}, {0, 2}, {-2, 0}, {0, 1}}), P(-2, 0));
    EXPECT_EQ(ErrorOf([] { hb2dArcMerger::GetFartherPoint({0, 0}, {}); }),
              (Error{0, L"cadcam::hb2dArcMerger::GetFartherPoint: Points container must not be empty."}));

    // Collinear triples (the point on the line through a and b, or equal to one of them) are
    // left out of the mean.
    const auto centre = hb2dArcMerger::AverageCircumcentre({{0, 1}, {3, 0}, {-1, 0}, {0, -1}}, {1, 0}, {-1, 0});
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 0, 1e-15);
    EXPECT_NEAR(centre->y, 0, 1e-15);
    EXPECT_FALSE(hb2dArcMerger::AverageCircumcentre({{2, 0}, {1, 0}}, {1, 0}, {-1, 0}).has_value());
}
