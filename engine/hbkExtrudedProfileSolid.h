#pragma once
// calvex::hbkExtrudedProfileSolid: a closed profile extruded along the normal of its plane
// (mm).
//
// The profile's point (x, y) is origin + x xDirection + y yDirection (two perpendicular unit
// directions, normalised here); the solid holds the points whose position along
// n = xDirection x yDirection, measured from origin, lies in [depthFrom, depthTo] and whose
// (x, y) lies inside the profile (hbkProfileRegion.h). The caps' normals are -n and +n.
#include "engine/hbkProfileRegion.h"
#include "engine/hbkStockSolid.h"

namespace calvex {

class hbkExtrudedProfileSolid final : public hbkAnalyticSolid {
public:
    // Throws misc::hbException for an invalid profile, directions that are zero or not
    // perpendicular, or depthFrom >= depthTo.
    hbkExtrudedProfileSolid(const hbkProfile& profile, const hbkVec3& origin, const hbkVec3& xDirection,
                            const hbkVec3& yDirection, double depthFrom, double depthTo);

    void CastLine(const hbkVec3& origin, int axis, std::vector<hbkRaySpan>& out) const override;

private:
    hbkProfileRegion m_region;
    hbkVec3 m_origin, m_x, m_y, m_n;
    double m_from, m_to;
};

} // namespace calvex
