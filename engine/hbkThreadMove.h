#pragma once
// calvex::hbkThreadMove: a thread move, during which the stock turns about the machine's x axis
// while the tool runs from the start pose to the end pose (thread turning).
//
// Contract (lengths in mm, angles in radians): the machine pose runs as a five-axis move
// (hbkOrientedMove.h: position linear, orientation blended). The spindle angle follows the
// tool's x coordinate: a(x) = 2 pi (x - offset) / pitch, so the thread advances by pitch along
// x per turn and is 0 at x = offset; a negative pitch turns the other way (left-hand thread).
// Passes with the same pitch and offset cut into the same groove, wherever they start. As the
// tool-path display does for moves with spindle angles, what is cut is the machine pose
// turned by minus the spindle angle about +x: the tool runs along a helix about the x axis in
// the stock's frame.
// A pitch that is zero or not finite, an offset or a pose that is not finite, are refused
// (misc::hbException, engine error).
//
// Bounds for hbkFixedAxisSplit.h: sweep S = 2 pi |x1 - x0| / |pitch|; turn = S + the rotation
// angle between the orientations (+ 5 %); radius = the largest distance of the path from the
// x axis + 2 (the change of its y, z part) / S, 5 % added.
#include "engine/hbkFixedAxisSplit.h"
#include "engine/hbkOrientedMove.h"

namespace calvex {

class hbkThreadMove {
public:
    hbkThreadMove(const hbkToolPose& start, const hbkToolPose& end, double pitch, double offset);

    // The machine pose at t turned into the stock's frame.
    hbkToolPose At(double t) const;
    hbkPathBounds Bounds() const;
    // The spindle angle (radians) at machine x coordinate x.
    double SpindleAngle(double x) const { return 2 * M_PI * (x - m_offset) / m_pitch; }

private:
    hbkOrientedMove m_machine;
    double m_pitch, m_offset;
};

} // namespace calvex
