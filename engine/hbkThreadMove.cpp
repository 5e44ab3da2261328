/*
 * Evaluates a thread move by taking the machine pose at t and undoing the spindle turn that its
 * coordinate along the axis implies, and bounds that curve from the end poses alone.
 */
#include "engine/hbkThreadMove.h"

#include <cmath>
#include <string>

#include "engine/hbkEngineError.h"
#include "engine/hbkNumberText.h"

namespace calvex {

namespace {

bool IsFinite(const hbkToolPose& p) {
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z) &&
           std::isfinite(p.orientation.w) && std::isfinite(p.orientation.x) && std::isfinite(p.orientation.y) &&
           std::isfinite(p.orientation.z);
}

} // namespace

hbkThreadMove::hbkThreadMove(const hbkToolPose& start, const hbkToolPose& end, double pitch, double offset, int axis)
    : m_machine{start, end}, m_pitch(pitch), m_offset(offset), m_axis(axis) {
    if (axis < 0 || axis > 2)
        ThrowEngineError("hbkThreadMove: the axis " + std::to_string(axis) + " is not 0 (x), 1 (y) or 2 (z)");
    // SpindleAngle and Bounds both divide by the pitch; a negative one passes.
    if (!std::isfinite(pitch) || pitch == 0.0) {
        ThrowEngineError("hbkThreadMove: the pitch " + NumberText(pitch) + " mm is zero or not finite");
    }
    if (!std::isfinite(offset)) {
        ThrowEngineError("hbkThreadMove: the offset " + NumberText(offset) + " mm is not finite");
    }
    if (!IsFinite(start) || !IsFinite(end)) {
        ThrowEngineError("hbkThreadMove: a pose is not finite");
    }
}

hbkToolPose hbkThreadMove::At(double t) const {
    const hbkToolPose machine = m_machine.At(t);
    hbkVec3 axis;
    axis[m_axis] = 1;
    // With pitch 2 and offset 0, s = 0.5 gives a turn of -pi / 2; turning about the axis leaves s
    // unchanged.
    const hbkQuat turn = AxisAngle(axis, -SpindleAngle(machine.position[m_axis]));
    return {Rotate(turn, machine.position), turn * machine.orientation};
}

hbkPathBounds hbkThreadMove::Bounds() const {
    const hbkVec3& p0 = m_machine.start.position;
    const hbkVec3& p1 = m_machine.end.position;
    const int u = (m_axis + 1) % 3, v = (m_axis + 2) % 3;
    // 10 mm of travel at pitch 2 or -2 sweeps 5 turns, about 31.4.
    const double sweep = 2 * M_PI * std::fabs(p1[m_axis] - p0[m_axis]) / std::fabs(m_pitch);
    const double rho = std::max(std::hypot(p0[u], p0[v]), std::hypot(p1[u], p1[v])); // a line's distance is convex
    const double lateral = std::hypot(p1[u] - p0[u], p1[v] - p0[v]);
    // Over t in 0 .. 1 the turned point's acceleration is at most sweep^2 * rho + 2 * sweep *
    // lateral; dividing by sweep^2 gives this radius. Without travel along the axis the sweep is 0
    // and cannot divide.
    const double radius = sweep > 0 ? rho + 2 * lateral / sweep : 0.0;
    const double turn = sweep + RotationAngle(m_machine.start.orientation, m_machine.end.orientation);
    return {1.05 * turn, sweep, 1.05 * radius};
}

} // namespace calvex
