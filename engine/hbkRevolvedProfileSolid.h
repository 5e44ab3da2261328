#pragma once
// calvex::hbkRevolvedProfileSolid: a closed profile revolved about an axis (mm).
//
// The profile's plane is (radius, height): x is the distance from the axis (>= 0), y the
// position along the axis measured from axisPoint in the direction axisDirection. A point of
// space is inside when its (distance from the axis, height) lies inside the profile
// (hbkProfileRegion.h). Rays are cut against every element: a line revolves into a cone,
// cylinder or flat ring (a quadratic along the ray), an arc into a torus (a quartic), and the
// pieces between crossings are classified by containment of their midpoints.
#include <string>

#include "engine/hbkAxisFrame.h"
#include "engine/hbkProfileRegion.h"
#include "engine/hbkStockSolid.h"

namespace calvex {

class hbkRevolvedProfileSolid final : public hbkAnalyticSolid {
public:
    // Throws misc::hbException for an invalid profile, a profile reaching to negative x, or a
    // zero axis.
    hbkRevolvedProfileSolid(const hbkProfile& profile, const hbkVec3& axisPoint, const hbkVec3& axisDirection);

    void CastLine(const hbkVec3& origin, int axis, std::vector<hbkRaySpan>& out) const override;

private:
    hbkProfileRegion m_region;
    hbkVec3 m_point;
    hbkAxisFrame m_frame;
};

} // namespace calvex
