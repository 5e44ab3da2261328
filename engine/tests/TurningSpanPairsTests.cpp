// The span of a turning flute on a ray made from its poses two at a time gives, on every ray, the
// answer and, where taken, the ends and normals of the span walked one pose at a time with each
// term as written, bit for bit: for runs of two to seven poses (an odd count leaves a pair with
// one pose), flutes with and without the ball, side starts above the pivot, and rays through the
// tool, past it, through its upper end face and beside it (taken, empty and refused answers).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "CurvedMoveTestSupport.h"
#include "engine/hbkOrientedMove.h"
#include "engine/hbkTurningCylinderSpan.h"

using namespace calvex;
using namespace calvex::test;

namespace {

constexpr double kRadius = 3, kSide = 15; // the flute: its side from the pivot up to kSide

// The span walked one pose at a time, each pose's quadratic, roots and heights made as the walk
// reaches it (the form the paired one replaced).
hbkTurningSpan SpanPoseByPose(const hbkTurningPoses& run, const hbkTurningWidening& widening,
                              const hbkTurningDirection& direction, double sideLo, double sideHi, const hbkVec3& o,
                              double sLo, double sHi, double tolerance, hbkTurningEnd& lo, hbkTurningEnd& hi) {
    constexpr hbkTurningSpan refused = hbkTurningSpan::refused;
    const int n = run.count;
    if (n < 2 || n > kMaxTurningPoses || !(sLo <= sHi) || direction.along) {
        return refused; // along some pose's axis: the ends would be the cylinder's
    }
    const double R = widening.radius;
    const hbkVec3& u = direction.u;
    // the flute starts at the equator of the ball about the pivot: a pose is the ball and the side
    const bool withBall = run.ball == R && sideLo == 0;
    // per pose: the ray's quadratic A s^2 + 2 B s + C0 - R^2 (its distance from the axis), and
    // the ball's s^2 + 2 wu s + ww - R^2 and the height wa + s ua
    double qa[kMaxTurningPoses], qb[kMaxTurningPoses], qc[kMaxTurningPoses];
    double qu[kMaxTurningPoses], qw[kMaxTurningPoses], qh[kMaxTurningPoses], qt[kMaxTurningPoses];
    bool meets[kMaxTurningPoses];
    double far2 = 0, height = 0;
    double prevLo = 0, prevHi = 0;
    int kLo = 0, kHi = 0;
    bool met = false;                    // whether a pose met the ray
    bool ballLo = false, ballHi = false; // whether the span's end is on the ball
    bool faceLo = false, faceHi = false; // whether it is a stretch's end on the upper end face
    lo.s = std::numeric_limits<double>::infinity();
    hi.s = -lo.s;
    for (int k = 0; k < n; ++k) {
        const hbkVec3 w = o - run.pivot[k];
        const hbkVec3& a = run.axis[k];
        const double ua = direction.ua[k], A = direction.A[k];
        const double wa = Dot(w, a), wu = Dot(w, u), ww = Dot(w, w);
        const double B = wu - wa * ua, C0 = ww - wa * wa;
        for (const double s : {sLo, sHi}) {
            far2 = std::max(far2, ww + 2 * s * wu + s * s);
            height = std::max(height, std::fabs(wa + s * ua));
        }
        qa[k] = A;
        qb[k] = B;
        qc[k] = C0;
        qu[k] = wu;
        qw[k] = ww;
        qh[k] = wa;
        qt[k] = ua;
        meets[k] = false;
        const double disc = B * B - A * (C0 - widening.radius2);
        if (!(disc > 0)) {
            continue; // this pose misses the ray: only its widened tool counts (below)
        }
        const double root = std::sqrt(disc);
        double s0 = (-B - root) / A, s1 = (-B + root) / A;
        const double h0 = wa + s0 * ua, h1 = wa + s1 * ua;
        bool ball0 = false, ball1 = false;
        bool face0 = false, face1 = false;
        if (!(std::max(h0, h1) <= sideHi)) {
            // an end of the pose's interval lies on the upper end face: taken only where the
            // stretch ends below that face (clear of rounding), so the pose's interval holds the
            // stretch's end there and ends on the face beyond it, where nothing is cut
            if (h1 > sideHi && h0 <= sideHi && wa + sHi * ua <= sideHi - 1e-9 && s0 < sHi) {
                s1 = sHi;
                face1 = true;
            } else if (h0 > sideHi && h1 <= sideHi && wa + sLo * ua <= sideHi - 1e-9 && s1 > sLo) {
                s0 = sLo;
                face0 = true;
            } else {
                return refused;
            }
        }
        if (!(std::min(h0, h1) >= sideLo)) {
            // an end lies below the side's start: on the end face, or with the ball on the ball
            // (where the ray leaves the side below the equator it runs outside the ball, so the
            // ball's root on that side is the solid's end)
            if (!withBall) {
                return refused;
            }
            const double ballDisc = wu * wu - (ww - widening.radius2);
            if (!(ballDisc > 0)) {
                if (std::max(h0, h1) < sideLo) {
                    continue; // the ray passes under the pose's ball: it misses the pose
                }
                return refused; // only by rounding: the side's interval crosses the pivot's plane
            }
            const double ballRoot = std::sqrt(ballDisc);
            if (h0 < 0) {
                s0 = -wu - ballRoot;
                ball0 = true;
            }
            if (h1 < 0) {
                s1 = -wu + ballRoot;
                ball1 = true;
            }
        }
        if (met && (s0 > prevHi || s1 < prevLo)) {
            return refused; // the intervals of poses meeting the ray one after another do not join
        }
        met = true;
        meets[k] = true;
        prevLo = s0;
        prevHi = s1;
        if (s0 < lo.s) {
            lo.s = s0;
            kLo = k;
            ballLo = ball0;
            faceLo = face0;
        }
        if (s1 > hi.s) {
            hi.s = s1;
            kHi = k;
            ballHi = ball1;
            faceHi = face1;
        }
    }
    // with no pose meeting the ray the widening need only hold (an empty answer cuts nothing
    // beyond the swept solid); a span needs it within the tolerance
    const double e = TurningSampleError(widening, std::sqrt(far2), height);
    if (!(met ? e < tolerance : e < std::numeric_limits<double>::infinity())) {
        return refused;
    }
    // the hull of the widened poses' intervals holds the swept solid's: each pose's (unbounded)
    // cylinder of R + e, with the ball below the pivot its half above the pivot and the ball of
    // R + e; the poses that miss the ray apart, over the ray's stretch
    const double wide2 = (R + e) * (R + e);
    double outLo = lo.s, outHi = hi.s;
    double missLo = std::numeric_limits<double>::infinity(), missHi = -missLo;
    for (int k = 0; k < n; ++k) {
        const double wideDisc = qb[k] * qb[k] - qa[k] * (qc[k] - wide2);
        if (!meets[k] && !(wideDisc > 0)) {
            continue; // the widened pose misses the ray too
        }
        const double root = std::sqrt(wideDisc);
        double s0 = (-qb[k] - root) / qa[k], s1 = (-qb[k] + root) / qa[k];
        if (withBall && std::min(qh[k] + s0 * qt[k], qh[k] + s1 * qt[k]) < 0) {
            const double ballDisc = qu[k] * qu[k] - (qw[k] - wide2);
            if (!(ballDisc > 0)) {
                if (!meets[k] && std::max(qh[k] + s0 * qt[k], qh[k] + s1 * qt[k]) < 0) {
                    continue; // the ray passes under the widened pose's ball
                }
                return refused; // only by rounding: the side's interval crosses the pivot's plane
            }
            const double ballRoot = std::sqrt(ballDisc);
            if (qh[k] + s0 * qt[k] < 0) {
                s0 = -qu[k] - ballRoot;
            }
            if (qh[k] + s1 * qt[k] < 0) {
                s1 = -qu[k] + ballRoot;
            }
        }
        if (meets[k]) {
            outLo = std::min(outLo, s0);
            outHi = std::max(outHi, s1);
        } else if (std::max(s0, sLo) <= std::min(s1, sHi)) {
            if (!met) {
                return refused; // a widened pose meets the stretch: the run may cut there
            }
            missLo = std::min(missLo, std::max(s0, sLo));
            missHi = std::max(missHi, std::min(s1, sHi));
        }
    }
    // a missing pose's widened interval lies within the meeting poses' widened hull or within
    // the tolerance along the ray of the span's ends (so the hull of all lies within the
    // tolerance across the surface wherever the meeting poses' does)
    if (!met) {
        return hbkTurningSpan::empty; // every widened pose misses the stretch
    }
    if (missLo < std::min(outLo, lo.s - tolerance) || missHi > std::max(outHi, hi.s + tolerance)) {
        return refused;
    }
    // outside the stretch the ray has nothing to cut, so only the widened hull's part inside it
    // can be left uncut
    outLo = std::max(outLo, sLo);
    outHi = std::min(outHi, sHi);
    // the normals: the pose's whose interval makes the end, radial on the side, from the pivot
    // on the ball, along the axis on the upper end face
    const auto normal = [&](int k, double s, bool onBall, bool onFace) {
        const hbkVec3 x = o + s * u - run.pivot[k];
        return onFace ? run.axis[k] : onBall ? x : x - Dot(x, run.axis[k]) * run.axis[k];
    };
    lo.normal = normal(kLo, lo.s, ballLo, faceLo);
    hi.normal = normal(kHi, hi.s, ballHi, faceHi);
    // the hulls' difference along the ray times the normal's component along it (across the
    // surface) within the tolerance at each end; where the widened hull's end lies at or inside
    // the span's (the stretch's end) that product is at most zero for any finite component, and
    // the component is finite where the normal's squared length is a finite normal number
    const auto within = [&](double along, const hbkVec3& n) {
        const double nn = Dot(n, n);
        if (along <= 0 && along >= -std::numeric_limits<double>::max() && tolerance >= 0 &&
            nn >= std::numeric_limits<double>::min() && nn <= std::numeric_limits<double>::max()) {
            return true;
        }
        return along * (std::fabs(Dot(n, u)) / std::sqrt(nn)) <= tolerance;
    };
    return within(lo.s - outLo, lo.normal) && within(outHi - hi.s, hi.normal) ? hbkTurningSpan::taken : refused;
}

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

bool SameBits(const hbkVec3& a, const hbkVec3& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

struct Flute {
    const char* name;
    double ball;   // the run's ball radius (kRadius: the ball-end tool's)
    double sideLo; // where the side starts above the pivot
};

// One ray of the cases below: the run, its terms, the flute, the ray and its stretch.
struct RayCase {
    const hbkTurningPoses& run;
    const hbkTurningWidening& widening;
    const Flute& flute;
    const hbkTurningDirection& direction;
    hbkVec3 o;
    double sLo, sHi;
    hbkVec3 axis; // the tool axis in the middle of the run
    int number;
};

// Calls check(ray) for rays per run about moves whose widening is well within the tolerance,
// about at it and far beyond it; runs of two to seven poses (an odd count leaves a pair with
// one pose) of flutes with and without the ball and starting above the pivot; rays through a
// point about the tool (inside, at its surface, beside it, about its upper end face), along the
// grid's axes and tilted, over the whole ray or a stretch ending somewhere about the tool.
template <class Check>
void ForRaysAboutTurningFlutes(int raysPerRun, Check&& check) {
    const hbkOrientedMove moves[] = {
        {{{-0.3, 0, 0}, TiltAboutY(-0.02)}, {{0.3, 0.05, 0}, TiltAboutY(0.015)}},
        {{{-0.25, -0.1, 0.05}, AxisAngle(Normalized({0.2, 1, 0}), 0.44)},
         {{0.25, 0.1, -0.05}, AxisAngle(Normalized({0.2, 1, 0}), 0.47)}},
        {{{0, 0, 0.3}, AxisAngle(Normalized({1, 1, 0}), -0.01)}, {{0.1, 0.05, -0.3}, AxisAngle(Normalized({1, 1, 0}), 0.02)}},
        {{{-1, 0, 0}, TiltAboutY(-0.3)}, {{1, 0, 0}, TiltAboutY(0.3)}},
    };
    const Flute flutes[] = {{"ball end", kRadius, 0}, {"flute alone", 0, 0}, {"flute above the pivot", 0, 1.5}};
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (const hbkOrientedMove& move : moves) {
        const auto poseAt = [&](double t) { return move.At(t); };
        const hbkPathBounds bounds = move.Bounds();
        hbkPieceCut cut;
        cut.turn = bounds.turn;
        cut.travel = Length(poseAt(1).position - poseAt(0).position);
        for (const Flute& flute : flutes) {
            cut.ballRadius = flute.ball;
            hbkTurningPoses run = TurningPoses(poseAt, cut, 0, 1);
            for (int count = 2; count <= kMaxTurningPoses; ++count) {
                SCOPED_TRACE(std::string(flute.name) + ", poses " + std::to_string(count));
                run.count = count;
                for (int k = 0; k < count; ++k) {
                    const hbkToolPose p = poseAt(k / (count - 1.0));
                    run.pivot[k] = p.position;
                    run.axis[k] = Normalized(ToolAxis(p.orientation));
                }
                const hbkTurningWidening widening = TurningWideningOf(run, kRadius);
                const hbkToolPose middle = poseAt(0.5);
                const hbkVec3 axis = Normalized(ToolAxis(middle.orientation));
                for (int n = 0; n < raysPerRun; ++n) {
                    const hbkVec3 through = middle.position + (kSide + 2) * 0.5 * (1 + unit(random)) * axis +
                                            hbkVec3{4 * unit(random), 4 * unit(random), 4 * unit(random)};
                    const hbkVec3 u = n % 4 == 0   ? hbkVec3{0, 0, 1}
                                      : n % 4 == 1 ? hbkVec3{1, 0, 0}
                                      : n % 4 == 2 ? hbkVec3{0, 1, 0}
                                                   : Normalized({unit(random), unit(random), unit(random)});
                    const hbkTurningDirection direction = TurningDirectionOf(run, u);
                    const double sLo = n % 3 == 0 ? 0 : 30 - 8 * std::fabs(unit(random));
                    const double sHi = n % 5 == 0 ? 60 : 30 + 8 * std::fabs(unit(random));
                    check(RayCase{run, widening, flute, direction, through - 30 * u, sLo, sHi, axis, n});
                }
            }
        }
    }
}

TEST(TurningSpanPairs, TheSpanFromPairsOfPosesIsTheSameBitsAsPoseByPose) {
    int answers[3] = {}, ballEnds = 0, faceEnds = 0;
    ForRaysAboutTurningFlutes(600, [&](const RayCase& c) {
        hbkTurningEnd lo, hi, refLo, refHi;
        const hbkTurningSpan got = TurningCylinderSpan(c.run, c.widening, c.direction, c.flute.sideLo, kSide, c.o,
                                                       c.sLo, c.sHi, kTolerance, lo, hi);
        const hbkTurningSpan expected = SpanPoseByPose(c.run, c.widening, c.direction, c.flute.sideLo, kSide, c.o,
                                                       c.sLo, c.sHi, kTolerance, refLo, refHi);
        ASSERT_EQ(got, expected) << "ray " << c.number;
        answers[static_cast<int>(got)] += 1;
        if (got != hbkTurningSpan::taken) {
            return;
        }
        EXPECT_TRUE(SameBits(lo.s, refLo.s) && SameBits(hi.s, refHi.s))
            << "ray " << c.number << ": " << lo.s << " " << hi.s << " against " << refLo.s << " " << refHi.s;
        EXPECT_TRUE(SameBits(lo.normal, refLo.normal) && SameBits(hi.normal, refHi.normal)) << "ray " << c.number;
        // a normal on the ball points down from the pivot, on the side across the axis
        const auto onBall = [&](const hbkTurningEnd& end) {
            return c.flute.ball == kRadius && Dot(end.normal, c.axis) < -0.2 * Length(end.normal);
        };
        ballEnds += onBall(lo) || onBall(hi) ? 1 : 0;
        faceEnds += lo.s == c.sLo || hi.s == c.sHi ? 1 : 0;
    });
    // every answer and the ends on the ball and at the stretch's end are compared
    EXPECT_GT(answers[static_cast<int>(hbkTurningSpan::taken)], 1000);
    EXPECT_GT(answers[static_cast<int>(hbkTurningSpan::empty)], 100);
    EXPECT_GT(answers[static_cast<int>(hbkTurningSpan::refused)], 100);
    EXPECT_GT(ballEnds, 100);
    EXPECT_GT(faceEnds, 10);
}

// The span takes its answer on most rays from bounds of the widening and of the widened roots
// instead of making them; a bound made too small would take spans the full test refuses, but
// only where the answer is close. So at the least tolerance at which the pose-by-pose reference
// takes a ray's span (found by halving: the answer only grows with the tolerance), and just
// below and above it, the answers must agree.
TEST(TurningSpanPairs, AtTheToleranceWhereTheReferenceJustTakesTheSpanTheAnswersAgree) {
    int edges = 0;
    ForRaysAboutTurningFlutes(120, [&](const RayCase& c) {
        hbkTurningEnd lo, hi;
        const auto reference = [&](double tolerance) {
            return SpanPoseByPose(c.run, c.widening, c.direction, c.flute.sideLo, kSide, c.o, c.sLo, c.sHi, tolerance,
                                  lo, hi);
        };
        if (reference(kTolerance) != hbkTurningSpan::taken) {
            return;
        }
        double refusedAt = 0, takenAt = kTolerance;
        if (reference(refusedAt) == hbkTurningSpan::taken) {
            return; // taken at any tolerance: no edge
        }
        for (int halving = 0; halving < 80 && refusedAt < takenAt; ++halving) {
            const double middle = 0.5 * (refusedAt + takenAt);
            if (middle <= refusedAt || middle >= takenAt) {
                break;
            }
            (reference(middle) == hbkTurningSpan::taken ? takenAt : refusedAt) = middle;
        }
        edges += 1;
        for (const double tolerance : {refusedAt, takenAt, refusedAt * (1 - 1e-7), takenAt * (1 + 1e-7)}) {
            const hbkTurningSpan got = TurningCylinderSpan(c.run, c.widening, c.direction, c.flute.sideLo, kSide, c.o,
                                                           c.sLo, c.sHi, tolerance, lo, hi);
            ASSERT_EQ(got, reference(tolerance)) << "ray " << c.number << " at the tolerance " << tolerance;
        }
    });
    // the edges of many taken spans are compared
    EXPECT_GT(edges, 1000);
}

} // namespace
