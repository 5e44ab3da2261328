#pragma once
// calvex::hbkBoxSolid: an axis-aligned box [min, max] (mm), faces included.
#include "engine/hbkStockSolid.h"

namespace calvex {

class hbkBoxSolid final : public hbkAnalyticSolid {
public:
    // Throws misc::hbException unless min < max on every axis (finite values).
    hbkBoxSolid(const hbkVec3& min, const hbkVec3& max);

    void CastLine(const hbkVec3& origin, int axis, std::vector<hbkRaySpan>& out) const override;

private:
    hbkVec3 m_min, m_max;
};

} // namespace calvex
