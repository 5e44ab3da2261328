#pragma once
// calvex::hbkArcMove: a move about a centre line: circular moves (with their helix and spiral
// when the ends differ in height or radius) and arc sweeps.
//
// Contract (lengths in mm, angles in radians unless named): the centre line runs through
// centre along the unit axis n; a point's height is its component along n from centre, its
// radius its distance from the line, and its direction u its radial unit vector. The move
// turns right-handed about n (counter-clockwise seen from the tip of n) by sweep, while
// radius and height change linearly with the angle:
//   position(t) = centre + (r0 + t (r1 - r0)) (cos(t sweep) u + sin(t sweep) n x u)
//                 + (h0 + t (h1 - h0)) n.
//  - Arc (start pose, end pose, centre, axis): sweep in [0, 2 pi), the angle from the start's
//    direction to the end's; ends in one direction give 0 (never a full circle). The
//    orientation blends from start to end (BlendOrientation). Both ends must lie farther
//    than kMinArcRadius from the line.
//  - Sweep (start pose, sweep in degrees of any sign and size, centre, axis, height change,
//    radius change): r1 = r0 + radius change, h1 = h0 + height change; the orientation stays
//    the start's. The start must lie farther than kMinArcRadius from the line.
// These are the poses the tool-path display draws (its arc and arc sweep interpolators).
// An axis of squared length at most 1e-12, or anything not finite, is refused
// (misc::hbException, engine error).
//
// Bounds for hbkFixedAxisSplit.h: turn = the rotation angle between the orientations (+ 5 %),
// sweep = |sweep|, radius = (max(|r0|, |r1|) + 2 |r1 - r0| / |sweep|), 5 % added for rounding.
#include "engine/hbkFixedAxisSplit.h"
#include "engine/hbkToolPose.h"

namespace calvex {

inline constexpr double kMinArcRadius = 1e-6;

class hbkArcMove {
public:
    static hbkArcMove Arc(const hbkToolPose& start, const hbkToolPose& end, const hbkVec3& centre, const hbkVec3& axis);
    static hbkArcMove Sweep(const hbkToolPose& start, double sweepDegrees, const hbkVec3& centre, const hbkVec3& axis,
                            double heightChange, double radiusChange);

    hbkToolPose At(double t) const;
    hbkPathBounds Bounds() const;
    double SweepAngle() const { return m_sweep; } // radians

private:
    hbkVec3 m_centre, m_n, m_u, m_w;
    double m_r0 = 0, m_r1 = 0, m_h0 = 0, m_h1 = 0, m_sweep = 0;
    hbkToolPose m_start, m_end; // m_end's position is only used at t = 1 of an arc
    bool m_isArc = false;
};

} // namespace calvex
