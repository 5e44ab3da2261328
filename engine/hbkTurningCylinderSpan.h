#pragma once
// calvex::TurningCylinderSpan: where a ray runs inside the solid a cylinder sweeps while its
// axis turns about a pivot on it and the pivot travels (a run of a five-axis move's or an
// arc's flute), found from the tool at a few poses of the run instead of from fixed-axis
// pieces.
//
// The tool at pose t: the points within R of the line through the pivot c(t) along the unit
// axis a(t), between the side's heights from the pivot. On the ray x(s) = o + s u, the tool at
// each sampled pose covers an interval (a quadratic's roots). For a point x of the ray let
// Q(t) = |r(t)|^2, r(t) the part of x - c(t) across a(t): x lies inside the run's swept
// (unbounded) cylinder when Q(t) <= R^2 for some t. At Q's smallest value over the run Q' = 0
// (or t is an end of the run, which is sampled), so at the nearest sample, at most half the
// samples' spacing D away, Q exceeds it by at most (|r'|^2 + |r| |r''|) D^2: the swept solid
// lies inside the sampled poses' cylinders widened to R + e with
// (R + e)^2 = R^2 + (P^2 + Dmax Pa) D^2, P and Pa bounds of |r'| and |r''| from the pivot's
// speed and acceleration, the axis's and the height of x from the pivot (r' = -(c')_across
// - (r . a') a - h a', r'' = -c'' - h'' a - 2 h' a' - h a''). Second order in D: a ball-end
// mill's flute turning by 1.8 degrees and travelling 0.5 mm per move needs some five poses
// per move for 0.01 mm, where fixed-axis pieces (first order) need ten.
//
// So on the ray the run cuts at least the hull of the sampled poses' intervals (when each
// sample's interval ends on the side and neighbouring samples' intervals overlap, that hull is
// their union and lies in the swept solid) and at most the hull of the widened ones. Every
// point of the swept solid lies within e of the sampled poses' flutes, and the span is taken
// where e is within the tolerance and the two hulls' ends differ along the ray by at most the
// tolerance times the normal's component along the ray (the distance across the surface; not
// on rays that run along the axis or leave the side through an end).
//
// A flute that starts at the equator of a ball about the pivot with the ball's radius (a
// ball-end mill's) ends in that ball: the tool at a pose is then the ball and the side, one
// convex solid, and on rays through their joint a pose's interval runs from the ball's surface
// to the side's (or the ball's). The same bound holds with Q(t) the squared distance of x from
// the half-line from the pivot along the axis: Q is the ball's |x - c(t)|^2 where x lies below
// the pivot and the side's |r(t)|^2 above, its slope is continuous, and the ball's curvature
// (|c'|^2 + |x - c| |c''|) is within the side's bound. So the run's swept tool lies inside the
// poses' half-capsules widened to R + e, and the span is the hull of the poses' intervals in
// ball and side, taken as above.
//
// The flute's upper end face: the widened tools are unbounded there, so they bound nothing
// near the face. The ray's stretch is where the ray may have something to cut (where the run's
// tool can be and, in the removal, where the ray has material). Where a pose's interval ends on
// the upper end face and the stretch ends inside the pose's tool (its height there below the
// face, clear of rounding, and the interval's other end inside the stretch), the pose's
// interval is taken only up to the stretch's end: a part of the pose's tool, so inside the
// swept solid, and beyond that end there is nothing to cut, so what the swept solid would cut
// there, however far it reaches, does not matter. Likewise, only the widened hull's part inside
// the stretch can be left uncut, so the hulls' ends are compared inside it. Such an end's
// normal is the face's (the pose's axis); it is never a material's new end when the stretch
// ends outside the material. Where the face crosses the ray inside the stretch the span is
// refused as before.
//
// Poses that miss the ray: every point x of the swept tool lies in the widened tool of the
// pose nearest to where its Q is least (above), whichever poses meet the ray, so the ray's part
// of the swept tool lies in the union of all poses' widened intervals. The poses that meet the ray
// give intervals inside the swept tool; where each one's interval overlaps that of the next pose
// that meets the ray (missing poses between them skipped), their union is one interval, their
// hull, and that is the span. A missing pose adds its widened interval over the stretch (none
// where its widened tool misses the ray too, or with the ball the ray passes under it); the
// span is taken where each such interval lies within the meeting poses' widened hull or within
// the tolerance along the ray of the span's ends (then within the tolerance in space of the
// span's end, which is cut), so the hull of all widened intervals lies within the tolerance
// across the surface of the span's ends wherever the meeting poses' hull does. Otherwise (the
// meeting poses' intervals do not join, a missing pose's widened interval reaches farther) the
// span is refused.
//
// Rays that no pose meets: the same argument puts the ray's part of the swept tool inside the
// union of all poses' widened intervals over the ray's stretch, whatever the run does between
// the poses (the widening covers the tool between them: every point of the swept tool lies in
// the widened tool of the pose nearest to where its Q is least). So where every pose's widened
// tool (its unbounded cylinder of R + e; with the ball, the half-capsule) misses the ray's
// stretch, the run's swept tool holds no point of the ray there and the run cuts nothing on it:
// the answer is an empty span. This needs only e finite (the bounds of the motion hold), not
// within the tolerance: nothing of the swept solid is left uncut. It stands for the run's flute
// (with the ball, ball and flute together, so the flute alone too); the fixed-axis pieces it
// replaces lie within the tolerance of the swept flute, so skipping them leaves uncut at most
// what they would cut beyond it. Where some widened pose meets the stretch, or a pose's
// quadratic is degenerate (a ray along the axis), the answer is refused as before.
#include "engine/hbkVec3.h"

namespace calvex {

// The most poses a run is sampled at.
inline constexpr int kMaxTurningPoses = 7;
// The poses' slots in the terms made once per run and per grid: the span works on the poses in
// pairs, so the count is rounded up to an even one and a last odd pose's pair is filled with a
// copy of it.
inline constexpr int kTurningPoseSlots = (kMaxTurningPoses + 1) / 2 * 2;

// A run of a turning cylinder: poses at even steps of the run's parameter, both ends included,
// and bounds of the motion by that parameter (per run, not per move).
struct hbkTurningPoses {
    int count = 0;                    // poses (0: not sampled)
    hbkVec3 pivot[kMaxTurningPoses];  // the pivot's position
    hbkVec3 axis[kMaxTurningPoses];   // the tool axis, unit
    double speed = 0;      // mm: the pivot's largest speed
    double turnRate = 0;   // radians: the axis's largest speed
    double pivotAccel = 0; // mm: the pivot's largest acceleration
    double axisAccel = 0;  // the axis's largest acceleration
    double ball = 0;       // mm: the radius of the tool's whole ball about the pivot (0: none)
};

// The widening e (mm) above for points of the ray at most far (mm) from every sampled pivot
// and at most height (mm) from every sampled pose's pivot along its axis, or infinity when the
// bounds do not hold (the run turns too far between samples).
double TurningSampleError(const hbkTurningPoses& run, double radius, double far, double height);

// The widening's terms that depend only on the run and the radius, made once per run: with them
// TurningSampleError(widening, far, height) is TurningSampleError(run, radius, far, height), the
// same bits. They carry the poses' coordinates for the span too.
struct hbkTurningWidening {
    double radius = 0, radius2 = 0; // R and R^2
    double D = 0;                   // half the samples' spacing
    double V = 0, turn = 0, c2 = 0, a2 = 0;
    double VD = 0;        // V D
    double oneLess = 0;   // 1 - turn D
    double c2Turn = 0;    // c2 + 2 V turn
    bool bounded = false; // at least two poses and turn D below 1/2
    // e from above without its square root: e <= x aboveScale + aboveSlack for x = (R + e)^2 -
    // R^2 >= 0 (aboveScale a NaN for an R too small or too large for the bound)
    double aboveScale = 0, aboveSlack = 0;
    // the poses' pivots and axes coordinate by coordinate (slots past the run's last pose hold
    // copies of it), read two poses at a time by the span
    alignas(16) double pivotX[kTurningPoseSlots] = {}, pivotY[kTurningPoseSlots] = {}, pivotZ[kTurningPoseSlots] = {};
    alignas(16) double axisX[kTurningPoseSlots] = {}, axisY[kTurningPoseSlots] = {}, axisZ[kTurningPoseSlots] = {};
};
hbkTurningWidening TurningWideningOf(const hbkTurningPoses& run, double radius);
double TurningSampleError(const hbkTurningWidening& widening, double far, double height);

// A ray direction u's products with the run's axes, the same for every ray of a grid: ua = u . a
// and the quadratic's leading term 1 - ua^2 per pose (slots past the run's last pose as for its
// last pose); along when some pose's axis runs along u (then every ray of the direction is
// refused); unit when u . u lies within 1e-12 of 1.
struct hbkTurningDirection {
    hbkVec3 u;
    alignas(16) double ua[kTurningPoseSlots] = {};
    alignas(16) double A[kTurningPoseSlots] = {};
    bool along = false;
    bool unit = false;
};
hbkTurningDirection TurningDirectionOf(const hbkTurningPoses& run, const hbkVec3& u);

// Whether a span's end lies within tolerance (mm, across the surface) of the widened hull's: the
// difference along the ray (along, the hull's end beyond the span's) times the component along
// the ray (direction.u) of the end's normal n (not normalised). Where along is at most 0 that
// holds for any finite component; where direction.unit holds and along, enlarged by 1e-9, is
// within the tolerance, without the component (the same answer).
bool TurningEndWithin(double along, const hbkVec3& n, const hbkTurningDirection& direction, double tolerance);

// The poses needed for a widening of at most error (mm) for points within far of the pivots
// and height along the axis: 3 to kMaxTurningPoses (the most when even those do not do).
int TurningPoseCount(hbkTurningPoses run, double radius, double far, double height, double error);

// The answer for a ray: the run's pieces are needed (refused), the span lo..hi stands for them
// (taken), or the run's flute provably cuts nothing on the ray's stretch (empty).
enum class hbkTurningSpan { refused, taken, empty };

// One end of the span: ray parameter s and the outward normal of the swept solid there (the
// frame of the poses, not normalised).
struct hbkTurningEnd {
    double s = 0;
    hbkVec3 normal;
};

// The ray o + s u (unit u, the poses' frame) in the cylinder of radius R whose side runs from
// sideLo to sideHi above the pivot, turning through run, over the ray's stretch [sLo, sHi]
// (outside it the ray has nothing to cut: the run's tool cannot be there, or there is no
// material; its ends finite where a span may end on the upper end face); with the ball below it
// when run.ball is R and sideLo 0 (above). Taken when the span's ends lie within tolerance (mm,
// across the surface) of the swept solid's: then lo and hi hold them; empty when every pose's
// widened tool misses the stretch (above).
hbkTurningSpan TurningCylinderSpan(const hbkTurningPoses& run, double R, double sideLo, double sideHi, const hbkVec3& o,
                                   const hbkVec3& u, double sLo, double sHi, double tolerance, hbkTurningEnd& lo,
                                   hbkTurningEnd& hi);

// The same answer, the same bits, from the run's terms made once: the widening's for R =
// widening.radius and the ray direction's (direction.u).
hbkTurningSpan TurningCylinderSpan(const hbkTurningPoses& run, const hbkTurningWidening& widening,
                                   const hbkTurningDirection& direction, double sideLo, double sideHi,
                                   const hbkVec3& o, double sLo, double sHi, double tolerance, hbkTurningEnd& lo,
                                   hbkTurningEnd& hi);

} // namespace calvex
