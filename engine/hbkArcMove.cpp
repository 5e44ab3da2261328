/*
 * Builds moves that turn a tool pose about a centre line and evaluates them. Both factories reject
 * non-finite input, then split the start's offset from the centre into a height along the axis and
 * a radial vector, which yields the in-plane frame u, w. One then derives the sweep from an end
 * pose, the other takes it with the height and radius changes. At and Bounds only read what was
 * stored.
 */
#include "engine/hbkArcMove.h"

#include <cmath>
#include <string>

#include "engine/hbkEngineError.h"
#include "engine/hbkNumberText.h"

namespace calvex {

namespace {

bool IsFinite(const hbkVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

hbkVec3 UnitAxis(const hbkVec3& axis, const char* what) {
    // An axis of length 1e-7 (squared 1e-14) is refused here, before Normalized would scale up
    // what is mostly rounding.
    if (!IsFinite(axis) || !(Dot(axis, axis) > 1e-12)) {
        ThrowEngineError(std::string(what) + ": the axis " + PointText(axis) + " has no direction");
    }
    return Normalized(axis);
}

void CheckPose(const hbkToolPose& pose, const char* what) {
    const hbkQuat& q = pose.orientation;
    if (!IsFinite(pose.position) || !std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
        !std::isfinite(q.z)) {
        ThrowEngineError(std::string(what) + ": a pose is not finite");
    }
}

} // namespace

hbkArcMove hbkArcMove::Arc(const hbkToolPose& start, const hbkToolPose& end, const hbkVec3& centre,
                           const hbkVec3& axis) {
    const char* what = "hbkArcMove::Arc";
    CheckPose(start, what);
    CheckPose(end, what);
    if (!IsFinite(centre)) {
        ThrowEngineError(std::string(what) + ": the centre " + PointText(centre) + " is not finite");
    }
    hbkArcMove m;
    m.m_isArc = true;
    m.m_start = start;
    m.m_end = end;
    m.m_centre = centre;
    m.m_n = UnitAxis(axis, what);
    const hbkVec3 d0 = start.position - centre, d1 = end.position - centre;
    m.m_h0 = Dot(d0, m.m_n);
    m.m_h1 = Dot(d1, m.m_n);
    const hbkVec3 v0 = d0 - m.m_h0 * m.m_n, v1 = d1 - m.m_h1 * m.m_n;
    m.m_r0 = Length(v0);
    m.m_r1 = Length(v1);
    // The radius is divided by below to get u, and the end's direction fixes the sweep; the
    // negated comparisons also refuse NaN.
    if (!(m.m_r0 > kMinArcRadius) || !(m.m_r1 > kMinArcRadius)) {
        ThrowEngineError(std::string(what) + ": the start " + PointText(start.position) + " or the end " +
                         PointText(end.position) + " lies on the arc's axis through " + PointText(centre));
    }
    m.m_u = (1.0 / m.m_r0) * v0;
    m.m_w = Cross(m.m_n, m.m_u);
    // Both arguments carry the factor r1, so v1 needs no normalising. With u along x, the axis
    // along z and the end along -y, atan2(-1, 0) gives -pi/2, which becomes 3 pi/2.
    double sweep = std::atan2(Dot(v1, m.m_w), Dot(v1, m.m_u));
    if (sweep < 0) {
        sweep += 2 * M_PI;
    }
    // ends in one direction (up to rounding) turn by 0, never by a full circle
    m.m_sweep = sweep >= 2 * M_PI - 1e-12 ? 0.0 : sweep;
    return m;
}

hbkArcMove hbkArcMove::Sweep(const hbkToolPose& start, double sweepDegrees, const hbkVec3& centre,
                             const hbkVec3& axis, double heightChange, double radiusChange) {
    const char* what = "hbkArcMove::Sweep";
    CheckPose(start, what);
    if (!IsFinite(centre) || !std::isfinite(sweepDegrees) || !std::isfinite(heightChange) ||
        !std::isfinite(radiusChange)) {
        ThrowEngineError(std::string(what) + ": the centre, sweep, height change or radius change is not finite");
    }
    hbkArcMove m;
    // No end pose is given here; At returns m_end for arcs only, so a sweep's last position comes
    // from the formula.
    m.m_start = m.m_end = start;
    m.m_centre = centre;
    m.m_n = UnitAxis(axis, what);
    const hbkVec3 d0 = start.position - centre;
    m.m_h0 = Dot(d0, m.m_n);
    const hbkVec3 v0 = d0 - m.m_h0 * m.m_n;
    m.m_r0 = Length(v0);
    if (!(m.m_r0 > kMinArcRadius)) {
        ThrowEngineError(std::string(what) + ": the start " + PointText(start.position) +
                         " lies on the sweep's axis through " + PointText(centre));
    }
    m.m_u = (1.0 / m.m_r0) * v0;
    m.m_w = Cross(m.m_n, m.m_u);
    m.m_r1 = m.m_r0 + radiusChange;
    m.m_h1 = m.m_h0 + heightChange;
    m.m_sweep = sweepDegrees * M_PI / 180.0;
    return m;
}

hbkToolPose hbkArcMove::At(double t) const {
    if (t == 0.0) {
        return m_start;
    }
    // Gives back the arc's end pose exactly, without the rounding of the formula below.
    if (t == 1.0 && m_isArc) {
        return m_end;
    }
    const double a = t * m_sweep;
    const double r = m_r0 + t * (m_r1 - m_r0);
    const double h = m_h0 + t * (m_h1 - m_h0);
    const hbkVec3 position = m_centre + (r * std::cos(a)) * m_u + (r * std::sin(a)) * m_w + h * m_n;
    return {position, m_isArc ? BlendOrientation(m_start.orientation, m_end.orientation, t) : m_start.orientation};
}

hbkPathBounds hbkArcMove::Bounds() const {
    const double sweep = std::fabs(m_sweep);
    // Bounds the second derivative of the position by angle, at most |r| + 2 |dr/da|. Radius 10 to
    // 12 over pi/2 gives 12 + 4 / 1.571 = 14.55, and 15.27 with the 5 %. A zero sweep skips the
    // division; r1 may be negative after a sweep's radius change, hence the absolute values.
    const double radius = sweep > 0 ? std::max(std::fabs(m_r0), std::fabs(m_r1)) + 2 * std::fabs(m_r1 - m_r0) / sweep
                                    : 0.0;
    const double turn = m_isArc ? RotationAngle(m_start.orientation, m_end.orientation) : 0.0;
    return {1.05 * turn, sweep, 1.05 * radius};
}

} // namespace calvex
