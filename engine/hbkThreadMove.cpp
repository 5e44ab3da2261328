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

hbkThreadMove::hbkThreadMove(const hbkToolPose& start, const hbkToolPose& end, double pitch, double offset)
    : m_machine{start, end}, m_pitch(pitch), m_offset(offset) {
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
    const hbkQuat turn = AxisAngle({1, 0, 0}, -SpindleAngle(machine.position.x));
    return {Rotate(turn, machine.position), turn * machine.orientation};
}

hbkPathBounds hbkThreadMove::Bounds() const {
    const hbkVec3& p0 = m_machine.start.position;
    const hbkVec3& p1 = m_machine.end.position;
    const double sweep = 2 * M_PI * std::fabs(p1.x - p0.x) / std::fabs(m_pitch);
    const double rho = std::max(std::hypot(p0.y, p0.z), std::hypot(p1.y, p1.z)); // a line's distance is convex
    const double lateral = std::hypot(p1.y - p0.y, p1.z - p0.z);
    const double radius = sweep > 0 ? rho + 2 * lateral / sweep : 0.0;
    const double turn = sweep + RotationAngle(m_machine.start.orientation, m_machine.end.orientation);
    return {1.05 * turn, sweep, 1.05 * radius};
}

} // namespace calvex
