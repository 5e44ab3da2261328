#pragma once
// calvex::hbkCylinderSolid: a solid circular cylinder about any axis (mm): the points whose
// distance from the axis line is at most radius and whose position along the axis, measured
// from base along the unit axis direction, is in [0, length].
#include "engine/hbkAxisFrame.h"
#include "engine/hbkStockSolid.h"
#include "engine/hbkToolPiece.h"

namespace calvex {

class hbkCylinderSolid final : public hbkAnalyticSolid {
public:
    // axis need not be unit length but must not be zero; radius and length must be positive.
    // Throws misc::hbException otherwise.
    hbkCylinderSolid(const hbkVec3& base, const hbkVec3& axis, double radius, double length);

    void CastLine(const hbkVec3& origin, int axis, std::vector<hbkRaySpan>& out) const override;

private:
    hbkVec3 m_base;
    hbkAxisFrame m_frame;
    hbkToolPiece m_piece;
};

} // namespace calvex
