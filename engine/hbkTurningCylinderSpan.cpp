#include "engine/hbkTurningCylinderSpan.h"

#include "engine/hbkDoublePair.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calvex {

hbkTurningWidening TurningWideningOf(const hbkTurningPoses& run, double radius) {
    hbkTurningWidening w;
    w.radius = radius;
    w.radius2 = radius * radius;
    const bool scaled = radius >= 0x1p-500 && radius <= 0x1p500;
    w.aboveScale = scaled ? 0.5 / radius * (1 + 0x1p-40) : std::numeric_limits<double>::quiet_NaN();
    w.aboveSlack = radius * 0x1p-48;
    if (run.count < 2) {
        return w;
    }
    w.D = 0.5 / (run.count - 1);
    w.V = run.speed;
    w.turn = run.turnRate;
    w.c2 = run.pivotAccel;
    w.a2 = run.axisAccel;
    w.VD = w.V * w.D;
    w.oneLess = 1 - w.turn * w.D;
    w.c2Turn = w.c2 + 2 * w.V * w.turn;
    w.bounded = w.turn * w.D < 0.5;
    const int last = std::min(run.count, kMaxTurningPoses) - 1;
    for (int k = 0; k < kTurningPoseSlots; ++k) {
        const int from = std::min(k, last);
        w.pivotX[k] = run.pivot[from].x;
        w.pivotY[k] = run.pivot[from].y;
        w.pivotZ[k] = run.pivot[from].z;
        w.axisX[k] = run.axis[from].x;
        w.axisY[k] = run.axis[from].y;
        w.axisZ[k] = run.axis[from].z;
    }
    return w;
}

namespace {

// The widening's square (R + e)^2 - R^2 before its rounding into e: e is
// sqrt(R^2 + SampleSquare) - R, or infinite where the square is.
[[gnu::always_inline]] inline double SampleSquare(const hbkTurningWidening& widening, double far, double height) {
    if (!widening.bounded) {
        return std::numeric_limits<double>::infinity();
    }
    // a point's pose is at most D from the nearest sample; over D its distance from the pivot
    // grows by at most V D and its height by at most |h'| D <= (V + W turn) D
    const double D = widening.D, V = widening.V, turn = widening.turn, c2 = widening.c2, a2 = widening.a2;
    const double radius = widening.radius;
    const double W = far + widening.VD;
    const double H = height + (V + W * turn) * D;
    if (!std::isfinite(W + H + c2 + a2)) {
        return std::numeric_limits<double>::infinity();
    }
    // |r| from at most R at Q's least value grows by at most |r'| D, |r'| <= V + (|r| + H) turn
    const double Dmax = (radius + (V + H * turn) * D) / widening.oneLess;
    const double P = V + (Dmax + H) * turn;
    // |r''| <= |c''| + |h''| + 2 |h'| |a'| + |h| |a''|, |h''| <= |c''| + 2 V turn + W |a''|
    const double Pa = c2 + (widening.c2Turn + W * a2) + 2 * (V + W * turn) * turn + H * a2;
    return (P * P + Dmax * Pa) * D * D;
}

[[gnu::always_inline]] inline double SampleError(const hbkTurningWidening& widening, double square) {
    if (square == std::numeric_limits<double>::infinity()) {
        return square;
    }
    return std::sqrt(widening.radius2 + square) - widening.radius;
}

[[gnu::always_inline]] inline double SampleError(const hbkTurningWidening& widening, double far, double height) {
    return SampleError(widening, SampleSquare(widening, far, height));
}

// A bound of SampleError(widening, square) from above without its square root, or NaN where none
// is made: sqrt(R^2 + x) - R <= x / (2 R) for x >= 0, and the rounding of R^2, of the sum, the
// square root and the difference add at most 3.1 2^-53 of x / (2 R) and 2.2 2^-53 R, both
// covered many times over by the relative 2^-40 and the 2^-48 R of the widening's aboveScale
// and aboveSlack (0.5 / R and the product each rounded by at most 2^-53; for R within 2^-500 to
// 2^500, where they are normal numbers and x aboveScale is finite or infinite, never a NaN).
// It exceeds e by about e^2 / (2 R): relatively 5e-4 for e = 0.003 on R = 3.
[[gnu::always_inline]] inline double SampleErrorAbove(const hbkTurningWidening& widening, double square) {
    if (!(square >= 0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return square * widening.aboveScale + widening.aboveSlack;
}

} // namespace

double TurningSampleError(const hbkTurningWidening& widening, double far, double height) {
    return SampleError(widening, far, height);
}

double TurningSampleError(const hbkTurningPoses& run, double radius, double far, double height) {
    return TurningSampleError(TurningWideningOf(run, radius), far, height);
}

hbkTurningDirection TurningDirectionOf(const hbkTurningPoses& run, const hbkVec3& u) {
    hbkTurningDirection d;
    d.u = u;
    const double uu = Dot(u, u);
    d.unit = uu >= 1 - 1e-12 && uu <= 1 + 1e-12;
    const int n = std::min(run.count, kMaxTurningPoses);
    for (int k = 0; k < n; ++k) {
        d.ua[k] = Dot(u, run.axis[k]);
        d.A[k] = 1 - d.ua[k] * d.ua[k];
        d.along = d.along || !(d.A[k] > 1e-6);
    }
    for (int k = std::max(n, 1); k < kTurningPoseSlots; ++k) {
        d.ua[k] = d.ua[k - 1];
        d.A[k] = d.A[k - 1];
    }
    return d;
}

int TurningPoseCount(hbkTurningPoses run, double radius, double far, double height, double error) {
    for (run.count = 3; run.count < kMaxTurningPoses; ++run.count) {
        if (TurningSampleError(run, radius, far, height) <= error) {
            return run.count;
        }
    }
    return kMaxTurningPoses;
}

namespace {

[[gnu::always_inline]] inline bool EndWithin(double along, const hbkVec3& n, const hbkTurningDirection& direction,
                                             double tolerance) {
    // where the widened hull's end lies at or inside the span's (the stretch's end) the product
    // is at most zero for any finite component, and the component is finite where the normal's
    // squared length is a finite normal number
    const double nn = Dot(n, n);
    const bool normal = nn >= std::numeric_limits<double>::min() && nn <= std::numeric_limits<double>::max();
    if (along <= 0 && along >= -std::numeric_limits<double>::max() && tolerance >= 0 && normal) {
        return true;
    }
    // the component |n . u| / |n| is at most |u| but for a few roundings (relatively some 1e-15
    // where n . n is a normal number), so with u unit within 1e-12 at most 1 + 1e-12: where a
    // positive normal along enlarged by 1e-9 is within the tolerance, so is the product, and its
    // square root and division are spared
    if (direction.unit && normal && along >= std::numeric_limits<double>::min() && along * (1 + 1e-9) <= tolerance) {
        return true;
    }
    return along * (std::fabs(Dot(n, direction.u)) / std::sqrt(nn)) <= tolerance;
}

} // namespace

bool TurningEndWithin(double along, const hbkVec3& n, const hbkTurningDirection& direction, double tolerance) {
    return EndWithin(along, n, direction, tolerance);
}

hbkTurningSpan TurningCylinderSpan(const hbkTurningPoses& run, double R, double sideLo, double sideHi,
                                   const hbkVec3& o, const hbkVec3& u, double sLo, double sHi, double tolerance,
                                   hbkTurningEnd& lo, hbkTurningEnd& hi) {
    return TurningCylinderSpan(run, TurningWideningOf(run, R), TurningDirectionOf(run, u), sideLo, sideHi, o, sLo,
                               sHi, tolerance, lo, hi);
}

hbkTurningSpan TurningCylinderSpan(const hbkTurningPoses& run, const hbkTurningWidening& widening,
                                   const hbkTurningDirection& direction, double sideLo, double sideHi,
                                   const hbkVec3& o, double sLo, double sHi, double tolerance, hbkTurningEnd& lo,
                                   hbkTurningEnd& hi) {
    constexpr hbkTurningSpan refused = hbkTurningSpan::refused;
    const int n = run.count;
    if (n < 2 || n > kMaxTurningPoses || !(sLo <= sHi) || direction.along) {
        return refused; // along some pose's axis: the ends would be the cylinder's
    }
    const double R = widening.radius;
    const hbkVec3& u = direction.u;
    // the flute starts at the equator of the ball about the pivot: a pose is the ball and the side
    const bool withBall = run.ball == R && sideLo == 0;
    // per pose: the ray's quadratic A s^2 + 2 B s + C0 - R^2 (its distance from the axis) with its
    // discriminant, roots and their heights wa + s ua, and the ball's s^2 + 2 wu s + ww - R^2. The
    // poses' terms are made two poses at a time, each with the operations of one pose alone (so
    // the same bits), before the walk that needs them: the divisions and square roots of a pair
    // are one instruction each, and none waits on the walk's branches. A last odd pose's pair
    // repeats it (the slots hold copies), which changes no greatest value.
    alignas(16) double qb[kTurningPoseSlots], qc[kTurningPoseSlots], qu[kTurningPoseSlots], qw[kTurningPoseSlots],
        qh[kTurningPoseSlots];
    alignas(16) double disc[kTurningPoseSlots], root0[kTurningPoseSlots], root1[kTurningPoseSlots],
        height0[kTurningPoseSlots], height1[kTurningPoseSlots];
    double far2 = 0, height = 0;
    {
        const hbkDoublePair ox = hbkDoublePair::Both(o.x), oy = hbkDoublePair::Both(o.y), oz = hbkDoublePair::Both(o.z);
        const hbkDoublePair ux = hbkDoublePair::Both(u.x), uy = hbkDoublePair::Both(u.y), uz = hbkDoublePair::Both(u.z);
        const hbkDoublePair radius2 = hbkDoublePair::Both(widening.radius2);
        const hbkDoublePair two = hbkDoublePair::Both(2);
        const hbkDoublePair stretch[2] = {hbkDoublePair::Both(sLo), hbkDoublePair::Both(sHi)};
        hbkDoublePair farMost = hbkDoublePair::Both(0), heightMost = hbkDoublePair::Both(0);
        for (int k = 0; k < n; k += 2) {
            const hbkDoublePair wx = ox - hbkDoublePair::Load(widening.pivotX + k);
            const hbkDoublePair wy = oy - hbkDoublePair::Load(widening.pivotY + k);
            const hbkDoublePair wz = oz - hbkDoublePair::Load(widening.pivotZ + k);
            const hbkDoublePair ax = hbkDoublePair::Load(widening.axisX + k);
            const hbkDoublePair ay = hbkDoublePair::Load(widening.axisY + k);
            const hbkDoublePair az = hbkDoublePair::Load(widening.axisZ + k);
            const hbkDoublePair ua = hbkDoublePair::Load(direction.ua + k), A = hbkDoublePair::Load(direction.A + k);
            const hbkDoublePair wa = wx * ax + wy * ay + wz * az, wu = wx * ux + wy * uy + wz * uz,
                                ww = wx * wx + wy * wy + wz * wz;
            const hbkDoublePair B = wu - wa * ua, C0 = ww - wa * wa;
            for (const hbkDoublePair& s : stretch) {
                farMost = MaxOf(farMost, ww + two * s * wu + s * s);
                heightMost = MaxOf(heightMost, Abs(wa + s * ua));
            }
            const hbkDoublePair d = B * B - A * (C0 - radius2);
            const hbkDoublePair root = Sqrt(d); // used only where d > 0
            const hbkDoublePair s0 = (-B - root) / A, s1 = (-B + root) / A;
            B.Store(qb + k);
            C0.Store(qc + k);
            wu.Store(qu + k);
            ww.Store(qw + k);
            wa.Store(qh + k);
            d.Store(disc + k);
            s0.Store(root0 + k);
            s1.Store(root1 + k);
            (wa + s0 * ua).Store(height0 + k);
            (wa + s1 * ua).Store(height1 + k);
        }
        // neither lane's greatest value is a NaN or -0 (each starts at +0 and takes only larger
        // values), so the larger of the two is the greatest over all poses
        far2 = std::max(Lane0(farMost), Lane1(farMost));
        height = std::max(Lane0(heightMost), Lane1(heightMost));
    }
    // the widening for the ray's farthest point, made before the walk (which it does not need)
    // so that its chain of square roots and division overlaps the walk's branches; its last
    // square root is left for where the bound of it from above does not settle the answer
    const double square = SampleSquare(widening, std::sqrt(far2), height);
    bool meets[kTurningPoseSlots];
    double prevLo = 0, prevHi = 0;
    int kLo = 0, kHi = 0;
    bool met = false;                    // whether a pose met the ray
    bool ballLo = false, ballHi = false; // whether the span's end is on the ball
    bool faceLo = false, faceHi = false; // whether it is a stretch's end on the upper end face
    lo.s = std::numeric_limits<double>::infinity();
    hi.s = -lo.s;
    // the common case: every pose meets the ray with both ends on its side (ordered comparisons,
    // so no NaN passes). The walk below would then take each pose's roots as they are, so only
    // its joining test and the hull's ends are left; the pad slot repeats the last pose.
    bool plain = true;
    {
        const hbkDoublePair zero = hbkDoublePair::Both(0);
        const hbkDoublePair low = hbkDoublePair::Both(sideLo), high = hbkDoublePair::Both(sideHi);
        hbkPairMask ok = AtMost(zero, zero);
        for (int k = 0; k < n; k += 2) {
            const hbkDoublePair h0 = hbkDoublePair::Load(height0 + k), h1 = hbkDoublePair::Load(height1 + k);
            ok = ok & Above(hbkDoublePair::Load(disc + k), zero) & AtMost(low, h0) & AtMost(h0, high) &
                 AtMost(low, h1) & AtMost(h1, high);
        }
        plain = HoldsInBoth(ok);
    }
    if (plain) {
        for (int k = 0; k < n; ++k) {
            const double s0 = root0[k], s1 = root1[k];
            if (k > 0 && (s0 > prevHi || s1 < prevLo)) {
                return refused; // as below
            }
            meets[k] = true;
            prevLo = s0;
            prevHi = s1;
            if (s0 < lo.s) {
                lo.s = s0;
                kLo = k;
            }
            if (s1 > hi.s) {
                hi.s = s1;
                kHi = k;
            }
        }
        met = true;
    }
    for (int k = 0; k < n && !plain; ++k) {
        meets[k] = false;
        if (!(disc[k] > 0)) {
            continue; // this pose misses the ray: only its widened tool counts (below)
        }
        const double ua = direction.ua[k], wa = qh[k], wu = qu[k], ww = qw[k];
        double s0 = root0[k], s1 = root1[k];
        const double h0 = height0[k], h1 = height1[k];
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
    // the normals: the pose's whose interval makes the end, radial on the side, from the pivot
    // on the ball, along the axis on the upper end face
    const auto normal = [&](int k, double s, bool onBall, bool onFace) {
        const hbkVec3 x = o + s * u - run.pivot[k];
        return onFace ? run.axis[k] : onBall ? x : x - Dot(x, run.axis[k]) * run.axis[k];
    };
    // Every pose meets the ray on its side, and a widened root lies beyond the pose's own by
    // (dw - d) / (A (sqrt(dw) + sqrt(d))) = (wide2 - R^2) / (sqrt(dw) + sqrt(d)), dw the widened
    // discriminant: at most (wide2 - R^2) / (A (s1 - s0)), as sqrt(dw) >= sqrt(d) = A (s1 - s0) /
    // 2. With the ball a widened pose (its half-capsule) lies inside its widened cylinder, so its
    // roots lie no farther out. The widened hull's ends thus lie at most the largest of these
    // beyond the span's; where that, with room for the roots' rounding, is within the tolerance
    // at both ends, so are the widened roots' own (the test is monotone in the distance), and
    // they need not be made. Asked first with e bounded from above (wide2 and the test are
    // monotone in e): where that holds, so does e within the tolerance and the test with e, and
    // the answer is the same without e's square root.
    double chord = 0;
    const auto plainTaken = [&](double widening2) __attribute__((always_inline)) {
        if (!(chord > 0)) {
            return false;
        }
        const double beyond = (widening2 - widening.radius2) / chord * (1 + 1e-6) + 1e-9;
        return EndWithin(beyond, lo.normal, direction, tolerance) && EndWithin(beyond, hi.normal, direction, tolerance);
    };
    if (plain) {
        chord = std::numeric_limits<double>::infinity();
        for (int k = 0; k < n; ++k) {
            chord = std::min(chord, direction.A[k] * (root1[k] - root0[k]));
        }
        // both ends on the side: the normals are radial
        lo.normal = normal(kLo, lo.s, false, false);
        hi.normal = normal(kHi, hi.s, false, false);
        const double above = SampleErrorAbove(widening, square);
        if (above < tolerance && plainTaken((R + above) * (R + above))) {
            return hbkTurningSpan::taken;
        }
    }
    const double e = SampleError(widening, square);
    // with no pose meeting the ray the widening need only hold (an empty answer cuts nothing
    // beyond the swept solid); a span needs it within the tolerance
    if (!(met ? e < tolerance : e < std::numeric_limits<double>::infinity())) {
        return refused;
    }
    // the hull of the widened poses' intervals holds the swept solid's: each pose's (unbounded)
    // cylinder of R + e, with the ball below the pivot its half above the pivot and the ball of
    // R + e; the poses that miss the ray apart, over the ray's stretch. Their roots and heights
    // are made in pairs as above.
    const double wide2 = (R + e) * (R + e);
    if (plain && plainTaken(wide2)) {
        return hbkTurningSpan::taken;
    }
    {
        const hbkDoublePair wide = hbkDoublePair::Both(wide2);
        for (int k = 0; k < n; k += 2) {
            const hbkDoublePair B = hbkDoublePair::Load(qb + k), A = hbkDoublePair::Load(direction.A + k);
            const hbkDoublePair ua = hbkDoublePair::Load(direction.ua + k), wa = hbkDoublePair::Load(qh + k);
            const hbkDoublePair d = B * B - A * (hbkDoublePair::Load(qc + k) - wide);
            const hbkDoublePair root = Sqrt(d); // used only where d > 0 or the pose meets the ray
            const hbkDoublePair s0 = (-B - root) / A, s1 = (-B + root) / A;
            d.Store(disc + k);
            s0.Store(root0 + k);
            s1.Store(root1 + k);
            (wa + s0 * ua).Store(height0 + k);
            (wa + s1 * ua).Store(height1 + k);
        }
    }
    double outLo = lo.s, outHi = hi.s;
    double missLo = std::numeric_limits<double>::infinity(), missHi = -missLo;
    // the common case again: every pose meets the ray and (with the ball) both widened roots lie
    // at or above the pivot, so the walk below only takes the hull of the widened roots. Each
    // lane folds its poses with the walk's min and max (a NaN root leaves the value as there);
    // the lanes' results and the walk's can differ only in a zero's sign (which of equal values
    // is kept), so a zero end is left to the walk.
    bool widePlain = plain;
    if (widePlain) {
        hbkDoublePair hullLo = hbkDoublePair::Both(outLo), hullHi = hbkDoublePair::Both(outHi);
        const hbkDoublePair zero = hbkDoublePair::Both(0);
        hbkPairMask above = AtMost(zero, zero);
        for (int k = 0; k < n; k += 2) {
            const hbkDoublePair s0 = hbkDoublePair::Load(root0 + k), s1 = hbkDoublePair::Load(root1 + k);
            hullLo = MinOf(hullLo, s0);
            hullHi = MaxOf(hullHi, s1);
            if (withBall) {
                above = above & AtMost(zero, hbkDoublePair::Load(height0 + k)) &
                        AtMost(zero, hbkDoublePair::Load(height1 + k));
            }
        }
        const double foldLo = std::min(Lane0(hullLo), Lane1(hullLo));
        const double foldHi = std::max(Lane0(hullHi), Lane1(hullHi));
        widePlain = HoldsInBoth(above) && foldLo != 0 && foldHi != 0;
        if (widePlain) {
            outLo = foldLo;
            outHi = foldHi;
        }
    }
    for (int k = 0; k < n && !widePlain; ++k) {
        if (!meets[k] && !(disc[k] > 0)) {
            continue; // the widened pose misses the ray too
        }
        double s0 = root0[k], s1 = root1[k];
        const double h0 = height0[k], h1 = height1[k];
        if (withBall && std::min(h0, h1) < 0) {
            const double ballDisc = qu[k] * qu[k] - (qw[k] - wide2);
            if (!(ballDisc > 0)) {
                if (!meets[k] && std::max(h0, h1) < 0) {
                    continue; // the ray passes under the widened pose's ball
                }
                return refused; // only by rounding: the side's interval crosses the pivot's plane
            }
            const double ballRoot = std::sqrt(ballDisc);
            if (h0 < 0) {
                s0 = -qu[k] - ballRoot;
            }
            if (h1 < 0) {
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
    lo.normal = normal(kLo, lo.s, ballLo, faceLo);
    hi.normal = normal(kHi, hi.s, ballHi, faceHi);
    // the hulls' difference along the ray times the normal's component along it (across the
    // surface) within the tolerance at each end
    return EndWithin(lo.s - outLo, lo.normal, direction, tolerance) &&
                   EndWithin(outHi - hi.s, hi.normal, direction, tolerance)
               ? hbkTurningSpan::taken
               : refused;
}

} // namespace calvex
