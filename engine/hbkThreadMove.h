#pragma once
// calvex::hbkThreadMove: a thread move, during which the stock turns about a world axis (the
// machine's x axis unless another is named: a turning stock's rotary axis) while the tool runs
// from the start pose to the end pose (thread turning).
//
// Contract (lengths in mm, angles in radians): the machine pose runs as a five-axis move
// (hbkOrientedMove.h: position linear, orientation blended). The spindle angle follows the
// tool's coordinate s along the axis: a(s) = 2 pi (s - offset) / pitch, so the thread advances
// by pitch along the axis per turn and is 0 at s = offset; a negative pitch turns the other
// way (left-hand thread). Passes with the same pitch and offset cut into the same groove,
// wherever they start. As the tool-path display does for moves with spindle angles, what is
// cut is the machine pose turned by minus the spindle angle about the axis: the tool runs
// along a helix about the axis in the stock's frame.
// A pitch that is zero or not finite, an offset or a pose that is not finite, are refused
// (misc::hbException, engine error).
//
// Bounds for hbkFixedAxisSplit.h: sweep S = 2 pi |s1 - s0| / |pitch|; turn = S + the rotation
// angle between the orientations (+ 5 %); radius = the largest distance of the path from the
// axis + 2 (the change of its part across the axis) / S, 5 % added.
#include "engine/hbkFixedAxisSplit.h"
#include "engine/hbkOrientedMove.h"

namespace calvex {

class hbkThreadMove {
public:
    // axis: 0 x, 1 y, 2 z.
    hbkThreadMove(const hbkToolPose& start, const hbkToolPose& end, double pitch, double offset, int axis = 0);

    // The machine pose at t turned into the stock's frame.
    hbkToolPose At(double t) const;
    hbkPathBounds Bounds() const;
    // The spindle angle (radians) at machine coordinate s along the axis.
    double SpindleAngle(double s) const { return 2 * M_PI * (s - m_offset) / m_pitch; }

private:
    hbkOrientedMove m_machine;
    double m_pitch, m_offset;
    int m_axis;
};

} // namespace calvex
