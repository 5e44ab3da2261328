// The span of a turning cylinder on a ray found from a few of its poses: where it is taken it
// lies within the tolerance of the union of 4,000 fixed poses along the move and never beyond
// it, for flutes turning across and along their travel and along an arc; with too few poses
// for the turn it is refused rather than taken off by more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "CurvedMoveTestSupport.h"
#include "engine/hbkArcMove.h"
#include "engine/hbkOrientedMove.h"
#include "engine/hbkTurningCylinderSpan.h"

using namespace calvex;
using namespace calvex::test;

namespace {

constexpr double kRadius = 3, kSide = 15; // the flute: its side from the pivot up to kSide

// The ray o + s u in the flute at one fixed pose: false when it misses.
bool FixedSpan(const hbkVec3& pivot, const hbkVec3& axis, const hbkVec3& o, const hbkVec3& u, double& lo,
               double& hi) {
    const hbkVec3 w = o - pivot;
    const double ua = Dot(u, axis), wa = Dot(w, axis);
    lo = -std::numeric_limits<double>::infinity();
    hi = -lo;
    // between the end planes
    if (std::fabs(ua) > 1e-12) {
        const double s0 = (0 - wa) / ua, s1 = (kSide - wa) / ua;
        lo = std::min(s0, s1);
        hi = std::max(s0, s1);
    } else if (wa < 0 || wa > kSide) {
        return false;
    }
    // within the radius
    const double A = 1 - ua * ua, B = Dot(w, u) - wa * ua, C = Dot(w, w) - wa * wa - kRadius * kRadius;
    if (A > 1e-12) {
        const double disc = B * B - A * C;
        if (disc <= 0) {
            return false;
        }
        lo = std::max(lo, (-B - std::sqrt(disc)) / A);
        hi = std::min(hi, (-B + std::sqrt(disc)) / A);
    } else if (C > 0) {
        return false;
    }
    return lo < hi;
}

struct Case {
    const char* name;
    std::function<hbkToolPose(double)> poseAt;
    hbkPathBounds bounds;
    int poses;        // 0: as the cut chooses
    bool someTaken;   // whether spans must be taken on some rays
};

TEST(TurningCylinderSpan, TakenSpansLieWithinTheToleranceOfFourThousandFixedPoses) {
    const hbkOrientedMove across{{{-0.3, 0, 0}, TiltAboutY(-0.02)}, {{0.3, 0.05, 0}, TiltAboutY(0.015)}};
    const hbkOrientedMove sideways{{{-0.3, 0, 0}, AxisAngle({1, 0, 0}, -0.02)}, {{0.3, 0, 0.1}, AxisAngle({1, 0, 0}, 0.015)}};
    const hbkOrientedMove far{{{-1, 0, 0}, TiltAboutY(-0.3)}, {{1, 0, 0}, TiltAboutY(0.3)}};
    const hbkArcMove arc = hbkArcMove::Arc({{5, 0, 0}, TiltAboutY(0.01)},
                                           {{5 * std::cos(0.12), 5 * std::sin(0.12), 0.1}, AxisAngle(Normalized({1, 1, 0}), 0.03)},
                                           {0, 0, 0}, {0, 0, 1});
    const std::vector<Case> cases = {
        {"turning across the travel", [&](double t) { return across.At(t); }, across.Bounds(), 0, true},
        {"turning along the travel", [&](double t) { return sideways.At(t); }, sideways.Bounds(), 0, true},
        {"along an arc, turning", [&](double t) { return arc.At(t); }, arc.Bounds(), 0, true},
        {"two poses over a turn of 0.6 radians", [&](double t) { return far.At(t); }, far.Bounds(), 2, false},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hbkPieceCut cut;
        cut.pivot = 0;
        cut.turn = c.bounds.turn;
        cut.travel = Length(c.poseAt(1).position - c.poseAt(0).position) + c.bounds.sweep * c.bounds.radius;
        cut.curve = c.bounds.radius * c.bounds.sweep * c.bounds.sweep;
        hbkTurningPoses run = TurningPoses(c.poseAt, cut, 0, 1);
        if (c.poses > 0) {
            run.count = c.poses;
            for (int k = 0; k < run.count; ++k) {
                const hbkToolPose p = c.poseAt(k / (run.count - 1.0));
                run.pivot[k] = p.position;
                run.axis[k] = Normalized(ToolAxis(p.orientation));
            }
        }
        std::vector<hbkToolPose> poses;
        for (int k = 0; k < 4000; ++k) {
            poses.push_back(c.poseAt(k / 3999.0));
        }
        const hbkVec3 centre = c.poseAt(0.5).position;
        int taken = 0, hitting = 0;
        double worst = 0;
        for (int n = 0; n < 3000; ++n) {
            // rays through the flute's lower part, along the grid's axes and tilted
            const hbkVec3 through = centre + hbkVec3{4 * unit(random), 4 * unit(random), 6 + 6 * unit(random)};
            hbkVec3 u = n % 4 == 0 ? hbkVec3{0, 0, 1} : n % 4 == 1 ? hbkVec3{1, 0, 0} : n % 4 == 2 ? hbkVec3{0, 1, 0}
                                                                                       : Normalized({unit(random), unit(random), unit(random)});
            const hbkVec3 o = through - 20 * u;
            double refLo = std::numeric_limits<double>::infinity(), refHi = -refLo;
            for (const hbkToolPose& p : poses) {
                double lo, hi;
                if (FixedSpan(p.position, Normalized(ToolAxis(p.orientation)), o, u, lo, hi)) {
                    refLo = std::min(refLo, lo);
                    refHi = std::max(refHi, hi);
                }
            }
            // the ray's stretch where the run's flute can be: its box, widened by the radius
            double sLo = -std::numeric_limits<double>::infinity(), sHi = -sLo;
            for (int a = 0; a < 3; ++a) {
                double boxLo = std::numeric_limits<double>::infinity(), boxHi = -boxLo;
                for (const hbkToolPose& p : {c.poseAt(0), c.poseAt(0.5), c.poseAt(1)}) {
                    const hbkVec3 top = p.position + kSide * Normalized(ToolAxis(p.orientation));
                    boxLo = std::min({boxLo, p.position[a], top[a]}) - kRadius - 0.5;
                    boxHi = std::max({boxHi, p.position[a], top[a]}) + kRadius + 0.5;
                }
                if (u[a] != 0) {
                    const double s0 = (boxLo - o[a]) / u[a], s1 = (boxHi - o[a]) / u[a];
                    sLo = std::max(sLo, std::min(s0, s1));
                    sHi = std::min(sHi, std::max(s0, s1));
                }
            }
            hbkTurningEnd lo, hi;
            const bool hits = refLo < refHi;
            hitting += hits ? 1 : 0;
            if (!TurningCylinderSpan(run, kRadius, 0, kSide, o, u, sLo, sHi, kTolerance, lo, hi)) {
                continue;
            }
            ++taken;
            ASSERT_TRUE(hits);
            // within the tolerance across the surface (the difference along the ray times the
            // normal's component along it), and (up to the reference's own spacing) never
            // beyond the swept solid
            const double acrossLo = std::fabs(Dot(Normalized(lo.normal), u));
            const double acrossHi = std::fabs(Dot(Normalized(hi.normal), u));
            EXPECT_LE(std::fabs(lo.s - refLo) * acrossLo, kTolerance);
            EXPECT_LE(std::fabs(hi.s - refHi) * acrossHi, kTolerance);
            EXPECT_GE(lo.s, refLo - 1e-6);
            EXPECT_LE(hi.s, refHi + 1e-6);
            worst = std::max({worst, std::fabs(lo.s - refLo) * acrossLo, std::fabs(hi.s - refHi) * acrossHi});
            // the normals point out of the flute at the ends, across the ray's direction of travel
            EXPECT_LT(Dot(lo.normal, u), 0);
            EXPECT_GT(Dot(hi.normal, u), 0);
        }
        std::printf("%s: %d poses, spans taken on %d of %d rays that meet the flute, largest difference across the surface %.2f um\n",
                    c.name, run.count, taken, hitting, worst * 1e3);
        if (c.someTaken) {
            EXPECT_GT(taken, hitting / 4);
        }
    }
}

TEST(TurningCylinderSpan, TheWideningGrowsWithTheSpacingSquaredAndCountsThePoses) {
    hbkTurningPoses run;
    run.speed = 0.5;
    run.turnRate = 0.03;
    run.pivotAccel = 0.001;
    run.axisAccel = 0.001;
    double e[3];
    for (int k = 0; k < 3; ++k) {
        run.count = 2 + 2 * k; // spacing 1, 1/3, 1/5
        e[k] = TurningSampleError(run, 3, 15, 12);
    }
    EXPECT_GT(e[0], e[1]);
    EXPECT_GT(e[1], e[2]);
    // second order: a third of the spacing leaves about a ninth
    EXPECT_NEAR(e[1] / e[0], 1.0 / 9, 0.05);
    const int n = TurningPoseCount(run, 3, 15, 12, 0.003);
    ASSERT_GT(n, 3);
    run.count = n;
    EXPECT_LE(TurningSampleError(run, 3, 15, 12), 0.003);
    run.count = n - 1;
    EXPECT_GT(TurningSampleError(run, 3, 15, 12), 0.003);
    // a run turning half a radian between samples is not bounded
    run.count = 2;
    run.turnRate = 2;
    EXPECT_TRUE(std::isinf(TurningSampleError(run, 3, 15, 12)));
}

} // namespace
