/*
 * Cuts axis-parallel lines against a box. The constructor admits nothing but finite boxes with
 * extent on all three axes, so a line that passes the two cross-axis tests gives exactly one span.
 */
#include "engine/hbkBoxSolid.h"

#include <cmath>

#include "engine/hbkEngineError.h"
#include "engine/hbkNumberText.h"

namespace calvex {

hbkBoxSolid::hbkBoxSolid(const hbkVec3& min, const hbkVec3& max) : m_min(min), m_max(max) {
    for (int a = 0; a < 3; ++a) {
        if (!std::isfinite(min[a]) || !std::isfinite(max[a]) || !(min[a] < max[a])) {
            ThrowEngineError("A box stock needs a minimum below its maximum on every axis; axis " +
                             std::to_string(a) + " has " + NumberText(min[a]) + " to " + NumberText(max[a]) +
                             ".");
        }
    }
}

void hbkBoxSolid::CastLine(const hbkVec3& origin, int axis, std::vector<hbkRaySpan>& out) const {
    for (int a = 0; a < 3; ++a) {
        if (a != axis && (origin[a] < m_min[a] || origin[a] > m_max[a])) {
            return;
        }
    }
    hbkRaySpan s;
    // Depths count from the origin: a box from 2 to 10 and an origin at 5 give -3 to 5.
    s.lo = m_min[axis] - origin[axis];
    s.hi = m_max[axis] - origin[axis];
    s.nlo[axis] = -1.0;
    s.nhi[axis] = 1.0;
    out.push_back(s);
}

} // namespace calvex
