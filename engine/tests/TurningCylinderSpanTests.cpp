// The span of a turning cylinder on a ray found from a few of its poses: where it is taken it
// lies within the tolerance of the union of 4,000 fixed poses along the move and never beyond
// it, for flutes turning across and along their travel and along an arc, and for a ball-end
// tool on rays through the flute's joint with the ball; with too few poses for the turn it is
// refused rather than taken off by more; on rays at the edge of the swept tool, where some poses
// miss the ray, from the poses that meet it; empty only where no fixed pose meets the ray.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "CurvedMoveTestSupport.h"
#include "SweptSolidTestSupport.h"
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

// The moves the spans are tried on: each travels and turns about the pivot in its own way.
struct Moves {
    hbkOrientedMove across{{{-0.3, 0, 0}, TiltAboutY(-0.02)}, {{0.3, 0.05, 0}, TiltAboutY(0.015)}};
    hbkOrientedMove sideways{{{-0.3, 0, 0}, AxisAngle({1, 0, 0}, -0.02)}, {{0.3, 0, 0.1}, AxisAngle({1, 0, 0}, 0.015)}};
    hbkOrientedMove inPlace{{{0, 0, 0}, AxisAngle(Normalized({1, 1, 0}), -0.025)},
                            {{0, 0, 0}, AxisAngle(Normalized({1, 1, 0}), 0.025)}};
    hbkOrientedMove tilted{{{-0.25, -0.1, 0.05}, AxisAngle(Normalized({0.2, 1, 0}), 0.44)},
                           {{0.25, 0.1, -0.05}, AxisAngle(Normalized({0.2, 1, 0}), 0.47)}};
    hbkOrientedMove descending{{{0, 0, 0.3}, TiltAboutY(-0.01)}, {{0.1, 0.05, -0.3}, TiltAboutY(0.02)}};
    hbkOrientedMove far{{{-1, 0, 0}, TiltAboutY(-0.3)}, {{1, 0, 0}, TiltAboutY(0.3)}};
    hbkArcMove arc = hbkArcMove::Arc({{5, 0, 0}, TiltAboutY(0.01)},
                                     {{5 * std::cos(0.12), 5 * std::sin(0.12), 0.1}, AxisAngle(Normalized({1, 1, 0}), 0.03)},
                                     {0, 0, 0}, {0, 0, 1});
};

// The cut of a whole move about its pivot, with the ball's radius (0: the flute alone).
hbkPieceCut CutOf(const std::function<hbkToolPose(double)>& poseAt, const hbkPathBounds& bounds, double ballRadius) {
    hbkPieceCut cut;
    cut.pivot = 0;
    cut.turn = bounds.turn;
    cut.travel = Length(poseAt(1).position - poseAt(0).position) + bounds.sweep * bounds.radius;
    cut.curve = bounds.radius * bounds.sweep * bounds.sweep;
    cut.ballRadius = ballRadius;
    return cut;
}

// The run's poses replaced by count poses spread evenly over the move.
void SpreadPoses(hbkTurningPoses& run, const std::function<hbkToolPose(double)>& poseAt, int count) {
    run.count = count;
    for (int k = 0; k < count; ++k) {
        const hbkToolPose p = poseAt(k / (count - 1.0));
        run.pivot[k] = p.position;
        run.axis[k] = Normalized(ToolAxis(p.orientation));
    }
}

// The n-th ray's direction: along each of the grid's axes in turn, every fourth one tilted.
hbkVec3 RayDirection(int n, std::mt19937& random, std::uniform_real_distribution<double>& unit) {
    return n % 4 == 0   ? hbkVec3{0, 0, 1}
           : n % 4 == 1 ? hbkVec3{1, 0, 0}
           : n % 4 == 2 ? hbkVec3{0, 1, 0}
                        : Normalized({unit(random), unit(random), unit(random)});
}

// A span's ends inside the reference hull [refLo, refHi] by at most the tolerance across the
// surface (the difference along the ray times the normal's component along it), their normals
// pointing out of the tool across the ray; the larger of the two differences across the surface.
double CheckEndsWithin(const hbkTurningEnd& lo, const hbkTurningEnd& hi, double refLo, double refHi, const hbkVec3& u) {
    const double acrossLo = std::fabs(Dot(Normalized(lo.normal), u));
    const double acrossHi = std::fabs(Dot(Normalized(hi.normal), u));
    EXPECT_LE((lo.s - refLo) * acrossLo, kTolerance);
    EXPECT_LE((refHi - hi.s) * acrossHi, kTolerance);
    EXPECT_LT(Dot(lo.normal, u), 0);
    EXPECT_GT(Dot(hi.normal, u), 0);
    return std::max((lo.s - refLo) * acrossLo, (refHi - hi.s) * acrossHi);
}

struct Case {
    const char* name;
    std::function<hbkToolPose(double)> poseAt;
    hbkPathBounds bounds;
    int poses;        // 0: as the cut chooses
    bool someTaken;   // whether spans must be taken on some rays
};

TEST(TurningCylinderSpan, TakenSpansLieWithinTheToleranceOfFourThousandFixedPoses) {
    const Moves moves;
    const auto& [across, sideways, inPlace, tilted, descending, far, arc] = moves;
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
        hbkTurningPoses run = TurningPoses(c.poseAt, CutOf(c.poseAt, c.bounds, 0), 0, 1);
        if (c.poses > 0) {
            SpreadPoses(run, c.poseAt, c.poses);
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
            const hbkVec3 u = RayDirection(n, random, unit);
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
            const hbkTurningSpan answer = TurningCylinderSpan(run, kRadius, 0, kSide, o, u, sLo, sHi, kTolerance, lo, hi);
            if (answer == hbkTurningSpan::empty) {
                EXPECT_FALSE(hits); // the run's flute cuts nothing on the ray
            }
            if (answer != hbkTurningSpan::taken) {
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

// The ray in the ball-end tool at one fixed pose: the flute above with the ball of its radius
// about the pivot (one convex solid, so the union of the two intervals is one interval).
bool FixedBallEndSpan(const hbkVec3& pivot, const hbkVec3& axis, const hbkVec3& o, const hbkVec3& u, double& lo,
                      double& hi) {
    const bool flute = FixedSpan(pivot, axis, o, u, lo, hi);
    const hbkVec3 w = o - pivot;
    const double b = Dot(w, u), disc = b * b - (Dot(w, w) - kRadius * kRadius);
    if (!(disc > 0)) {
        return flute;
    }
    const double ballLo = -b - std::sqrt(disc), ballHi = -b + std::sqrt(disc);
    lo = flute ? std::min(lo, ballLo) : ballLo;
    hi = flute ? std::max(hi, ballHi) : ballHi;
    return true;
}

struct JointCase {
    const char* name;
    std::function<hbkToolPose(double)> poseAt;
    hbkPathBounds bounds;
};

// A ball-end tool's span on rays through the flute's joint with the ball: where taken it never
// reaches beyond the union of 4,000 fixed poses of ball and flute and stays within the tolerance
// of it across the surface, on moves that travel and turn in different ways about the ball's
// centre; the ball settles rays the flute alone leaves to the pieces, and only when it has the
// flute's radius.
TEST(TurningCylinderSpan, BallEndSpansThroughTheJointLieWithinTheToleranceOfFourThousandFixedPoses) {
    const Moves moves;
    const auto& [across, sideways, inPlace, tilted, descending, far, arc] = moves;
    const std::vector<JointCase> cases = {
        {"turning across the travel", [&](double t) { return across.At(t); }, across.Bounds()},
        {"turning along the travel", [&](double t) { return sideways.At(t); }, sideways.Bounds()},
        {"turning in place about the ball's centre", [&](double t) { return inPlace.At(t); }, inPlace.Bounds()},
        {"tilted by a quarter of a right angle", [&](double t) { return tilted.At(t); }, tilted.Bounds()},
        {"plunging along the axis", [&](double t) { return descending.At(t); }, descending.Bounds()},
        {"along an arc, turning", [&](double t) { return arc.At(t); }, arc.Bounds()},
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (const JointCase& c : cases) {
        SCOPED_TRACE(c.name);
        const hbkTurningPoses run = TurningPoses(c.poseAt, CutOf(c.poseAt, c.bounds, kRadius), 0, 1);
        ASSERT_EQ(run.ball, kRadius);
        hbkTurningPoses fluteOnly = run, smallBall = run;
        fluteOnly.ball = 0;
        smallBall.ball = kRadius - 0.01;
        std::vector<hbkVec3> pivots, axes;
        for (int k = 0; k < 4000; ++k) {
            const hbkToolPose p = c.poseAt(k / 3999.0);
            pivots.push_back(p.position);
            axes.push_back(Normalized(ToolAxis(p.orientation)));
        }
        const hbkToolPose middle = c.poseAt(0.5);
        const hbkVec3 centre = middle.position, axis = Normalized(ToolAxis(middle.orientation));
        int taken = 0, onBall = 0, fluteTaken = 0, hitting = 0;
        double worst = 0;
        for (int n = 0; n < 3000; ++n) {
            // rays through points within the ball's radius of the joint, along the grid's axes
            // and tilted
            const hbkVec3 through = centre + hbkVec3{3.5 * unit(random), 3.5 * unit(random), 3.5 * unit(random)};
            const hbkVec3 u = RayDirection(n, random, unit);
            const hbkVec3 o = through - 30 * u;
            double refLo = std::numeric_limits<double>::infinity(), refHi = -refLo;
            for (std::size_t k = 0; k < pivots.size(); ++k) {
                double lo, hi;
                if (FixedBallEndSpan(pivots[k], axes[k], o, u, lo, hi)) {
                    refLo = std::min(refLo, lo);
                    refHi = std::max(refHi, hi);
                }
            }
            const bool hits = refLo < refHi;
            hitting += hits ? 1 : 0;
            // the whole ray as its stretch: the widening then holds for the farthest of its points
            const double sLo = 0, sHi = 60;
            hbkTurningEnd lo, hi, fluteLo, fluteHi, smallLo, smallHi;
            const bool flute = TurningCylinderSpan(fluteOnly, kRadius, 0, kSide, o, u, sLo, sHi, kTolerance, fluteLo,
                                                   fluteHi) == hbkTurningSpan::taken;
            fluteTaken += flute ? 1 : 0;
            // a ball narrower than the flute leaves a step at the joint: its rays are settled as
            // without a ball
            const bool small = TurningCylinderSpan(smallBall, kRadius, 0, kSide, o, u, sLo, sHi, kTolerance, smallLo,
                                                   smallHi) == hbkTurningSpan::taken;
            EXPECT_EQ(small, flute);
            if (TurningCylinderSpan(run, kRadius, 0, kSide, o, u, sLo, sHi, kTolerance, lo, hi) != hbkTurningSpan::taken) {
                // where the flute alone gives a span, the ball leaves it as it is
                EXPECT_FALSE(flute);
                continue;
            }
            ++taken;
            ASSERT_TRUE(hits);
            if (flute) {
                EXPECT_EQ(lo.s, fluteLo.s);
                EXPECT_EQ(hi.s, fluteHi.s);
            }
            if (flute && small) {
                EXPECT_EQ(smallLo.s, fluteLo.s);
                EXPECT_EQ(smallHi.s, fluteHi.s);
            }
            const bool ballEnd = Dot(o + lo.s * u - centre, axis) < 0 || Dot(o + hi.s * u - centre, axis) < 0;
            onBall += ballEnd && !flute ? 1 : 0;
            // never beyond the swept solid (up to the reference's own spacing), and within the
            // tolerance of it across the surface
            EXPECT_GE(lo.s, refLo - 1e-6);
            EXPECT_LE(hi.s, refHi + 1e-6);
            worst = std::max(worst, CheckEndsWithin(lo, hi, refLo, refHi, u));
        }
        std::printf("%s: %d poses, spans taken on %d of %d rays that meet the tool (%d with the flute alone, %d more ending "
                    "on the ball), largest difference across the surface %.2f um\n",
                    c.name, run.count, taken, hitting, fluteTaken, onBall, worst * 1e3);
        EXPECT_GT(onBall, 0);
        EXPECT_GT(taken, fluteTaken);
    }
}

// The ray in the run's tool at one fixed pose: ball and flute, or the flute alone.
bool FixedToolSpan(bool ball, const hbkVec3& pivot, const hbkVec3& axis, const hbkVec3& o, const hbkVec3& u,
                   double& lo, double& hi) {
    return ball ? FixedBallEndSpan(pivot, axis, o, u, lo, hi) : FixedSpan(pivot, axis, o, u, lo, hi);
}

// The reference poses of a run: its own and 4,000 fixed poses spread over the move (pivots and
// unit axes).
void ReferencePoses(const hbkTurningPoses& run, const std::function<hbkToolPose(double)>& poseAt,
                    std::vector<hbkVec3>& pivots, std::vector<hbkVec3>& axes) {
    pivots.assign(run.pivot, run.pivot + run.count);
    axes.assign(run.axis, run.axis + run.count);
    for (int k = 0; k < 4000; ++k) {
        const hbkToolPose p = poseAt(k / 3999.0);
        pivots.push_back(p.position);
        axes.push_back(Normalized(ToolAxis(p.orientation)));
    }
}

// The ray's intervals in the tool at each of the fixed poses, sorted.
std::vector<std::pair<double, double>> FixedPoseParts(bool ball, const std::vector<hbkVec3>& pivots,
                                                      const std::vector<hbkVec3>& axes, const hbkVec3& o,
                                                      const hbkVec3& u) {
    std::vector<std::pair<double, double>> parts;
    for (std::size_t k = 0; k < pivots.size(); ++k) {
        double partLo, partHi;
        if (FixedToolSpan(ball, pivots[k], axes[k], o, u, partLo, partHi)) {
            parts.emplace_back(partLo, partHi);
        }
    }
    std::sort(parts.begin(), parts.end());
    return parts;
}

// Whether [lo, hi] lies in one piece of the union of the sorted, non-empty parts (up to rounding).
bool InOnePiece(const std::vector<std::pair<double, double>>& parts, double lo, double hi) {
    double pieceLo = parts[0].first, pieceHi = parts[0].second;
    bool inside = false;
    for (std::size_t k = 1; k <= parts.size(); ++k) {
        if (k < parts.size() && parts[k].first <= pieceHi + 1e-9) {
            pieceHi = std::max(pieceHi, parts[k].second);
            continue;
        }
        inside = inside || (lo >= pieceLo - 1e-9 && hi <= pieceHi + 1e-9);
        if (k < parts.size()) {
            pieceLo = parts[k].first;
            pieceHi = parts[k].second;
        }
    }
    return inside;
}

struct EdgeCase {
    const char* name;
    std::function<hbkToolPose(double)> poseAt;
    hbkPathBounds bounds;
    bool ball; // the ball-end tool, else the flute alone
};

// Spans on rays at the edge of the swept tool, where some of the run's poses miss the ray: where
// taken they lie inside the union of 4,000 fixed poses (and the run's own), as one interval of
// it, and within the tolerance of its hull across the surface, on moves that travel and turn in
// different ways; some of them are taken on every move.
TEST(TurningCylinderSpan, SpansWhereSomePosesMissTheRayLieWithinTheToleranceOfFourThousandFixedPoses) {
    const Moves moves;
    const auto& [across, sideways, inPlace, tilted, descending, far, arc] = moves;
    const std::vector<EdgeCase> cases = {
        {"ball end, turning across the travel", [&](double t) { return across.At(t); }, across.Bounds(), true},
        {"ball end, turning along the travel", [&](double t) { return sideways.At(t); }, sideways.Bounds(), true},
        {"ball end, turning in place", [&](double t) { return inPlace.At(t); }, inPlace.Bounds(), true},
        {"ball end, tilted", [&](double t) { return tilted.At(t); }, tilted.Bounds(), true},
        {"ball end, plunging", [&](double t) { return descending.At(t); }, descending.Bounds(), true},
        {"ball end, along an arc", [&](double t) { return arc.At(t); }, arc.Bounds(), true},
        {"flute, turning across the travel", [&](double t) { return across.At(t); }, across.Bounds(), false},
        {"flute, tilted", [&](double t) { return tilted.At(t); }, tilted.Bounds(), false},
        {"flute, along an arc", [&](double t) { return arc.At(t); }, arc.Bounds(), false},
    };
    std::mt19937 random(13);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const hbkTurningPoses run = TurningPoses(c.poseAt, CutOf(c.poseAt, c.bounds, c.ball ? kRadius : 0), 0, 1);
        // the reference: 4,000 fixed poses and the run's own
        std::vector<hbkVec3> pivots, axes;
        ReferencePoses(run, c.poseAt, pivots, axes);
        int edgeRays = 0, taken = 0;
        double worst = 0;
        for (int n = 0; n < 40000 && edgeRays < 3000; ++n) {
            // a ray through a point near the tool's surface at some pose (on the ball or the flute)
            const hbkToolPose p = c.poseAt(0.5 + 0.5 * unit(random));
            const hbkVec3 axis = Normalized(ToolAxis(p.orientation));
            const hbkVec3 d = Normalized({unit(random), unit(random), unit(random)});
            const double r = kRadius + 0.2 * unit(random);
            const hbkVec3 side = Normalized(d - Dot(d, axis) * axis);
            const hbkVec3 through = c.ball && n % 2 == 0 ? p.position + r * Normalized(d - (std::fabs(Dot(d, axis)) + 0.1) * axis)
                                                         : p.position + (kSide * 0.5 * (1 + unit(random))) * axis + r * side;
            const hbkVec3 u = RayDirection(n, random, unit);
            const hbkVec3 o = through - 30 * u;
            // only rays that some of the run's poses meet and some miss
            int meeting = 0;
            for (int k = 0; k < run.count; ++k) {
                double lo, hi;
                meeting += FixedToolSpan(c.ball, run.pivot[k], run.axis[k], o, u, lo, hi) ? 1 : 0;
            }
            if (meeting == 0 || meeting == run.count) {
                continue;
            }
            ++edgeRays;
            hbkTurningEnd lo, hi;
            if (TurningCylinderSpan(run, kRadius, 0, kSide, o, u, 0, 60, kTolerance, lo, hi) != hbkTurningSpan::taken) {
                continue;
            }
            ++taken;
            const std::vector<std::pair<double, double>> parts = FixedPoseParts(c.ball, pivots, axes, o, u);
            ASSERT_FALSE(parts.empty());
            // the span lies in one piece of the poses' union (up to rounding)
            EXPECT_TRUE(InOnePiece(parts, lo.s, hi.s)) << lo.s << " " << hi.s;
            // within the tolerance across the surface of the whole union's hull
            double refLo = parts[0].first, refHi = parts[0].second;
            for (const auto& part : parts) {
                refHi = std::max(refHi, part.second);
            }
            worst = std::max(worst, CheckEndsWithin(lo, hi, refLo, refHi, u));
        }
        std::printf("%s: %d poses, spans taken on %d of %d rays that some poses miss, largest difference across the "
                    "surface %.2f um\n",
                    c.name, run.count, taken, edgeRays, worst * 1e3);
        EXPECT_GT(edgeRays, 300);
        EXPECT_GT(taken, 0);
    }
}

// Rays through the flute's upper end face, each with a stretch that ends at one of a table of
// distances from where the ray crosses the face at a pose between the sampled ones (short of
// the face, inside the tool; past it). Where taken, the span lies in one piece of the union of
// 4,000 fixed poses (and the run's own), never past the swept solid's face, and within the
// tolerance across the surface of that union's hull inside the stretch; spans that end at the
// stretch's end are taken on every move.
TEST(TurningCylinderSpan, SpansThroughTheUpperEndFaceEndAtTheStretchOnlyInsideTheSweptTool) {
    const Moves moves;
    const auto& [across, sideways, inPlace, tilted, descending, far, arc] = moves;
    const std::vector<EdgeCase> cases = {
        {"ball end, turning across the travel", [&](double t) { return across.At(t); }, across.Bounds(), true},
        {"ball end, turning in place", [&](double t) { return inPlace.At(t); }, inPlace.Bounds(), true},
        {"ball end, tilted", [&](double t) { return tilted.At(t); }, tilted.Bounds(), true},
        {"ball end, plunging", [&](double t) { return descending.At(t); }, descending.Bounds(), true},
        {"ball end, along an arc", [&](double t) { return arc.At(t); }, arc.Bounds(), true},
        {"flute, turning along the travel", [&](double t) { return sideways.At(t); }, sideways.Bounds(), false},
        {"flute, tilted", [&](double t) { return tilted.At(t); }, tilted.Bounds(), false},
    };
    // where the stretch ends, from the face's crossing at the pose (mm; above 0 past the face)
    const double stretchEnds[] = {-2, -0.3, -0.05, -0.005, 0.005, 0.05, 0.3};
    std::mt19937 random(19);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const hbkTurningPoses run = TurningPoses(c.poseAt, CutOf(c.poseAt, c.bounds, c.ball ? kRadius : 0), 0, 1);
        std::vector<hbkVec3> pivots, axes;
        ReferencePoses(run, c.poseAt, pivots, axes);
        int taken = 0, atStretch = 0;
        double worst = 0;
        for (int n = 0; n < 4000; ++n) {
            // a ray through a point inside the flute's upper part at a pose, leaving it through
            // the upper end face (upwards, or downwards from the ray's start)
            const hbkToolPose p = c.poseAt(0.5 + 0.5 * unit(random));
            const hbkVec3 axis = Normalized(ToolAxis(p.orientation));
            const hbkVec3 d = Normalized({unit(random), unit(random), unit(random)});
            const hbkVec3 side = Normalized(d - Dot(d, axis) * axis);
            const double height = kSide - 1.5 * (1 + unit(random)) / 2;
            const hbkVec3 through = p.position + height * axis + 0.9 * kRadius * std::fabs(unit(random)) * side;
            const hbkVec3 v = Normalized({unit(random), unit(random), unit(random)});
            const double along = 0.25 + 0.7 * std::fabs(unit(random));
            const hbkVec3 up = Normalized(along * axis + std::sqrt(1 - along * along) * Normalized(v - Dot(v, axis) * axis));
            const bool downwards = n % 2 == 1;
            const hbkVec3 u = downwards ? -1.0 * up : up;
            const hbkVec3 o = through - 30 * u;
            const double face = 30 + (kSide - height) / Dot(u, axis);
            const double end = stretchEnds[n % std::size(stretchEnds)];
            const double sLo = downwards ? face - end : 0, sHi = downwards ? 60 : face + end;
            hbkTurningEnd lo, hi;
            if (TurningCylinderSpan(run, kRadius, 0, kSide, o, u, sLo, sHi, kTolerance, lo, hi) != hbkTurningSpan::taken) {
                continue;
            }
            ++taken;
            atStretch += lo.s == sLo || hi.s == sHi ? 1 : 0;
            const std::vector<std::pair<double, double>> parts = FixedPoseParts(c.ball, pivots, axes, o, u);
            ASSERT_FALSE(parts.empty());
            // the span lies in one piece of the poses' union (up to rounding)
            EXPECT_TRUE(InOnePiece(parts, lo.s, hi.s)) << "stretch end " << end << (downwards ? " below: " : " above: ") << lo.s << " "
                                << hi.s;
            // within the tolerance across the surface of the union's hull inside the stretch
            double refLo = parts[0].first, refHi = parts[0].second;
            for (const auto& part : parts) {
                refHi = std::max(refHi, part.second);
            }
            worst = std::max(worst, CheckEndsWithin(lo, hi, std::max(refLo, sLo), std::min(refHi, sHi), u));
        }
        std::printf("%s: %d poses, spans taken on %d of 4000 rays through the upper end face, %d of them ending at "
                    "the stretch's end, largest difference across the surface %.2f um\n",
                    c.name, run.count, taken, atStretch, worst * 1e3);
        EXPECT_GT(atStretch, 100);
    }
}

struct MissCase {
    const char* name;
    std::function<hbkToolPose(double)> poseAt;
    hbkPathBounds bounds;
    bool ball;      // the ball-end tool, else the flute alone
    int poses;      // 0: as the cut chooses
    int leastEmpty; // the fewest rays that must be answered empty
    bool gaps;      // whether the poses' own tools leave gaps that the swept tool fills
};

// Rays beside the run's tool, each at one of a table of distances from the tool at a pose
// between the sampled ones (just inside its surface, just outside, farther out), some with a
// stretch that ends near the tool: an empty answer only where none of 4,000 fixed poses (nor
// the run's own) meets the ray's stretch. On a flute travelling farther between its three poses
// than its diameter, rays through the gaps between the poses' tools, which the swept tool fills,
// are never answered empty.
TEST(TurningCylinderSpan, AnEmptyAnswerOnlyWhereNoFixedPoseMeetsTheRaysStretch) {
    const Moves moves;
    const auto& [across, sideways, inPlace, tilted, descending, far, arc] = moves;
    const hbkOrientedMove travel{{{-8, 0, 0}, TiltAboutY(-0.01)}, {{8, 0.5, 0}, TiltAboutY(0.01)}};
    const std::vector<MissCase> cases = {
        {"ball end, turning across the travel", [&](double t) { return across.At(t); }, across.Bounds(), true, 0, 400,
         false},
        {"ball end, turning in place", [&](double t) { return inPlace.At(t); }, inPlace.Bounds(), true, 0, 400, false},
        {"ball end, tilted", [&](double t) { return tilted.At(t); }, tilted.Bounds(), true, 0, 400, false},
        {"ball end, along an arc", [&](double t) { return arc.At(t); }, arc.Bounds(), true, 0, 400, false},
        {"flute, turning along the travel", [&](double t) { return sideways.At(t); }, sideways.Bounds(), false, 0, 400,
         false},
        {"flute, plunging", [&](double t) { return descending.At(t); }, descending.Bounds(), false, 0, 400, false},
        {"flute, 16 mm between three poses", [&](double t) { return travel.At(t); }, travel.Bounds(), false, 3, 10,
         true},
        {"ball end, 16 mm between three poses", [&](double t) { return travel.At(t); }, travel.Bounds(), true, 3, 10,
         true},
        {"flute, two poses over a turn of 0.6 radians", [&](double t) { return far.At(t); }, far.Bounds(), false, 2, 0,
         true},
    };
    // the distance of the ray from the tool at its pose beyond the radius (mm; below 0 it meets it)
    const double offsets[] = {-0.05, -0.002, 0.001, 0.004, 0.02, 0.1, 0.5, 2};
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (const MissCase& c : cases) {
        SCOPED_TRACE(c.name);
        hbkTurningPoses run = TurningPoses(c.poseAt, CutOf(c.poseAt, c.bounds, c.ball ? kRadius : 0), 0, 1);
        if (c.poses > 0) {
            SpreadPoses(run, c.poseAt, c.poses);
        }
        std::vector<hbkVec3> pivots, axes;
        ReferencePoses(run, c.poseAt, pivots, axes);
        int empty = 0, refused = 0, met = 0, gapRays = 0;
        for (int n = 0; n < 4000; ++n) {
            // a point at the offset from the tool at a pose between the samples, and a ray through
            // it square to its direction from the axis (or, on the ball, from the pivot): the ray
            // passes the tool at that pose by the offset
            const hbkToolPose p = c.poseAt(0.5 + 0.5 * unit(random));
            const hbkVec3 axis = Normalized(ToolAxis(p.orientation));
            const hbkVec3 d = Normalized({unit(random), unit(random), unit(random)});
            const double r = kRadius + offsets[n % std::size(offsets)];
            const bool onBall = c.ball && n % 3 == 0;
            const hbkVec3 out = onBall ? Normalized(d - (std::fabs(Dot(d, axis)) + 0.1) * axis)
                                       : Normalized(d - Dot(d, axis) * axis);
            const hbkVec3 through = onBall ? p.position + r * out : p.position + kSide * 0.5 * (1 + unit(random)) * axis + r * out;
            const hbkVec3 v = Normalized({unit(random), unit(random), unit(random)});
            const hbkVec3 u = Normalized(v - Dot(v, out) * out);
            const hbkVec3 o = through - 30 * u;
            // the whole ray, or a stretch that ends within 2 mm of the point
            const double sLo = 0, sHi = n % 4 == 3 ? 30 + 2 * unit(random) : 60;
            bool fixedMeets = false, runMeets = false;
            for (std::size_t k = 0; k < pivots.size(); ++k) {
                double lo, hi;
                if (FixedToolSpan(c.ball, pivots[k], axes[k], o, u, lo, hi) && std::max(lo, sLo) < std::min(hi, sHi)) {
                    fixedMeets = true;
                    runMeets = runMeets || k < static_cast<std::size_t>(run.count);
                }
            }
            met += fixedMeets ? 1 : 0;
            gapRays += fixedMeets && !runMeets ? 1 : 0;
            hbkTurningEnd lo, hi;
            const hbkTurningSpan answer = TurningCylinderSpan(run, kRadius, 0, kSide, o, u, sLo, sHi, kTolerance, lo, hi);
            if (answer == hbkTurningSpan::empty) {
                ++empty;
                EXPECT_FALSE(fixedMeets) << "offset " << r - kRadius << ", stretch to " << sHi;
            }
            refused += answer == hbkTurningSpan::refused ? 1 : 0;
        }
        std::printf("%s: %d poses, %d of 4000 rays meet the swept tool (%d of them no pose of the run), %d answered "
                    "empty, %d refused\n",
                    c.name, run.count, met, gapRays, empty, refused);
        EXPECT_GE(empty, c.leastEmpty);
        if (c.gaps) {
            EXPECT_GT(gapRays, 20);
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

// The widening as first written, every term per call: the terms made once per run must give it
// bit for bit (a sum regrouped to share a term would not).
double WideningPerCall(const hbkTurningPoses& run, double radius, double far, double height) {
    if (run.count < 2) {
        return std::numeric_limits<double>::infinity();
    }
    const double D = 0.5 / (run.count - 1);
    const double V = run.speed, turn = run.turnRate, c2 = run.pivotAccel, a2 = run.axisAccel;
    const double W = far + V * D;
    const double H = height + (V + W * turn) * D;
    if (!(turn * D < 0.5) || !std::isfinite(W + H + c2 + a2)) {
        return std::numeric_limits<double>::infinity();
    }
    const double Dmax = (radius + (V + H * turn) * D) / (1 - turn * D);
    const double P = V + (Dmax + H) * turn;
    const double Pa = c2 + (c2 + 2 * V * turn + W * a2) + 2 * (V + W * turn) * turn + H * a2;
    return std::sqrt(radius * radius + (P * P + Dmax * Pa) * D * D) - radius;
}

// The run's widening terms made once give, for every point's distance and height, the widening
// computed with every term per call, the same bits; over runs of 1 to 7 poses with motions of
// very different sizes, including runs that turn too far between samples (infinite) and points
// so far that the bounds overflow.
TEST(TurningCylinderSpan, TheWideningFromTheRunsTermsMadeOnceIsTheSameBits) {
    struct Motion {
        double speed, turnRate, pivotAccel, axisAccel, radius;
    };
    const Motion motions[] = {{0.5, 0.03, 0.001, 0.001, 3},    {0.37, 0.0314, 0.0021, 0.00097, 2.5},
                              {7.3, 0.9, 1.7, 0.61, 0.1},      {1e-7, 3e-9, 1e-12, 1e-13, 6},
                              {0.01, 1.3, 0.2, 1.9, 3},        {123.4, 2.2, 55.5, 4.4, 12.7}};
    const double points[][2] = {{0, 0}, {15, 12}, {3.3, 0.7}, {1e-9, 1e-9}, {400, 250}, {1e300, 1e300}, {1e-3, 77}};
    std::mt19937 random(23);
    std::uniform_real_distribution<double> unit(0, 1);
    int finite = 0, infinite = 0;
    for (const Motion& m : motions) {
        hbkTurningPoses run;
        run.speed = m.speed * (1 + unit(random) * 1e-3);
        run.turnRate = m.turnRate * (1 + unit(random) * 1e-3);
        run.pivotAccel = m.pivotAccel * (1 + unit(random) * 1e-3);
        run.axisAccel = m.axisAccel * (1 + unit(random) * 1e-3);
        for (run.count = 1; run.count <= kMaxTurningPoses; ++run.count) {
            const hbkTurningWidening widening = TurningWideningOf(run, m.radius);
            for (const auto& p : points) {
                const double far = p[0] * (1 + unit(random) * 1e-3), height = p[1] * (1 + unit(random) * 1e-3);
                const double expected = WideningPerCall(run, m.radius, far, height);
                const double once = TurningSampleError(widening, far, height);
                EXPECT_EQ(std::bit_cast<uint64_t>(once), std::bit_cast<uint64_t>(expected))
                    << "poses " << run.count << ", far " << far << ", height " << height << ": " << once << " against "
                    << expected;
                EXPECT_EQ(std::bit_cast<uint64_t>(TurningSampleError(run, m.radius, far, height)),
                          std::bit_cast<uint64_t>(expected));
                (std::isfinite(expected) ? finite : infinite) += 1;
            }
        }
    }
    EXPECT_GT(finite, 0);
    EXPECT_GT(infinite, 0);
}

// A ray along a pose's axis is refused, whichever pose of the run it is (the first, one between
// or the last), both from the ray direction's terms made once and as given per ray; rays in other
// directions through the same tool are answered.
TEST(TurningCylinderSpan, RaysAlongAnyPosesAxisAreRefused) {
    const Moves moves;
    const hbkOrientedMove& across = moves.across;
    const auto poseAt = [&](double t) { return across.At(t); };
    const hbkTurningPoses run = TurningPoses(poseAt, CutOf(poseAt, across.Bounds(), kRadius), 0, 1);
    ASSERT_GE(run.count, 3);
    const hbkTurningWidening widening = TurningWideningOf(run, kRadius);
    for (int k : {0, run.count / 2, run.count - 1}) {
        SCOPED_TRACE(k);
        const hbkVec3 u = run.axis[k];
        const hbkTurningDirection direction = TurningDirectionOf(run, u);
        EXPECT_TRUE(direction.along);
        hbkTurningEnd lo, hi;
        const hbkVec3 o = run.pivot[k] + hbkVec3{0.5, 0.25, 0} - 20 * u;
        EXPECT_EQ(TurningCylinderSpan(run, widening, direction, 0, kSide, o, 0, 40, kTolerance, lo, hi),
                  hbkTurningSpan::refused);
        EXPECT_EQ(TurningCylinderSpan(run, kRadius, 0, kSide, o, u, 0, 40, kTolerance, lo, hi), hbkTurningSpan::refused);
        // across the axis the same point is answered: the ray runs through the tool
        const hbkVec3 v = Normalized(hbkVec3{1, 0.3, 0} - Dot(hbkVec3{1, 0.3, 0}, u) * u);
        EXPECT_FALSE(TurningDirectionOf(run, v).along);
        EXPECT_EQ(TurningCylinderSpan(run, kRadius, 0, kSide, run.pivot[k] + 5 * u - 20 * v, v, 0, 40, kTolerance, lo,
                                      hi),
                  hbkTurningSpan::taken);
    }
}

// The tolerance test of a span's end gives the answer of its product form (the difference along
// the ray times the normal's component along it, against the tolerance) for every difference,
// normal and direction: at and around the tolerance, with normals square to the ray, along it
// and slanted, tiny and huge, and directions of unit length (where the test may skip the
// component) and off it (where it may not). A direction is unit only within 1e-12.
TEST(TurningCylinderSpan, AnEndsToleranceTestGivesTheProductsAnswer) {
    const Moves moves;
    const hbkOrientedMove& across = moves.across;
    const auto poseAt = [&](double t) { return across.At(t); };
    const hbkTurningPoses run = TurningPoses(poseAt, CutOf(poseAt, across.Bounds(), kRadius), 0, 1);
    const auto product = [](double along, const hbkVec3& n, const hbkVec3& u, double tolerance) {
        const double nn = Dot(n, n);
        if (along <= 0 && along >= -std::numeric_limits<double>::max() && tolerance >= 0 &&
            nn >= std::numeric_limits<double>::min() && nn <= std::numeric_limits<double>::max()) {
            return true;
        }
        return along * (std::fabs(Dot(n, u)) / std::sqrt(nn)) <= tolerance;
    };
    const hbkVec3 turned = Normalized(hbkVec3{0.3, -0.7, 0.2});
    const struct {
        hbkVec3 u;
        bool unit;
    } directions[] = {
        {{1, 0, 0}, true},        {{0, 0, -1}, true},           {turned, true},
        {(1 + 1e-14) * turned, true}, {(1 + 1e-11) * turned, false}, {(1 - 1e-11) * turned, false},
        {2.0 * turned, false},    {0.5 * turned, false},
    };
    std::mt19937 rng(6060);
    std::uniform_real_distribution<double> factor(0.5, 1.6);
    const double tolerances[] = {0.01, 1e-3, 0.0, -0.01};
    const double scales[] = {1e-160, 1e-3, 1.0, 1e150, 1e160};
    int taken = 0, refused = 0;
    for (const auto& dir : directions) {
        const hbkTurningDirection direction = TurningDirectionOf(run, dir.u);
        EXPECT_EQ(direction.unit, dir.unit) << dir.u.x << " " << dir.u.y << " " << dir.u.z;
        const hbkVec3 unitU = Normalized(dir.u);
        for (int k = 0; k < 400; ++k) {
            // normals along the ray, square to it, slanted at random
            const hbkVec3 slant = test::RandomUnit(rng);
            const hbkVec3 n = k % 4 == 0 ? unitU : k % 4 == 1 ? Normalized(Cross(unitU, slant)) : slant;
            const double scale = scales[k % 5];
            const double tolerance = tolerances[(k / 5) % 4];
            const double unitTolerance = tolerance > 0 ? tolerance : 0.01;
            for (const double along :
                 {factor(rng) * unitTolerance, unitTolerance / (1 + 1e-9), unitTolerance * (1 + 1e-15),
                  unitTolerance / (1 + 2e-9), -unitTolerance, 0.0, 1e-310, std::numeric_limits<double>::infinity()}) {
                const bool expected = product(along, scale * n, dir.u, tolerance);
                EXPECT_EQ(TurningEndWithin(along, scale * n, direction, tolerance), expected)
                    << "direction " << dir.u.x << " " << dir.u.y << " " << dir.u.z << ", along " << along
                    << ", normal scale " << scale << ", tolerance " << tolerance;
                (expected ? taken : refused) += 1;
            }
        }
    }
    EXPECT_GT(taken, 1000);
    EXPECT_GT(refused, 1000);
}

} // namespace
