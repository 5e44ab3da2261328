/*
 * Turns a cylinder about a free axis into a frustum of equal end radii in a local frame, so that
 * casting a world-axis line becomes one span query on that piece. The constructor checks its input
 * and fixes frame and piece; CastLine only reads them.
 */
#include "engine/hbkCylinderSolid.h"

#include <cmath>

#include "engine/hbkEngineError.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkSweptSolidSpan.h"

namespace calvex {

hbkCylinderSolid::hbkCylinderSolid(const hbkVec3& base, const hbkVec3& axis, double radius, double length)
    : m_base(base) {
    const double l = Length(axis);
    // A NaN or overflowing axis length is refused here too, so the division by l below is well
    // defined.
    if (!std::isfinite(l) || !(l > 0) || !std::isfinite(base.x) || !std::isfinite(base.y) || !std::isfinite(base.z)) {
        ThrowEngineError("A cylinder stock needs a finite base point and a non-zero axis.");
    }
    if (!std::isfinite(radius) || !(radius > 0) || !std::isfinite(length) || !(length > 0)) {
        ThrowEngineError("A cylinder stock needs a positive radius and length (radius " + NumberText(radius) +
                         ", length " + NumberText(length) + ").");
    }
    m_frame = hbkAxisFrame::FromAxis((1.0 / l) * axis);
    m_piece = hbkToolPiece::Frustum(0.0, length, radius, radius);
}

void hbkCylinderSolid::CastLine(const hbkVec3& origin, int axis, std::vector<hbkRaySpan>& out) const {
    hbkVec3 e;
    e[axis] = 1.0;
    hbkSweepRay ray;
    // The piece starts at 0 on its own axis, so base is subtracted before rotating. Directions and
    // normals are only rotated.
    ray.o = m_frame.ToLocal(origin - m_base);
    ray.u = m_frame.ToLocal(e);
    hbkSweepSpan span;
    if (SweptPieceSpan(m_piece, ray, span)) {
        hbkRaySpan s;
        s.lo = span.sLo;
        s.hi = span.sHi;
        s.nlo = m_frame.ToWorld(span.nLo);
        s.nhi = m_frame.ToWorld(span.nHi);
        out.push_back(s);
    }
}

} // namespace calvex
