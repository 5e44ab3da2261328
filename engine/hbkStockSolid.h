#pragma once
// calvex::hbkStockSolid: a solid that a stock can be set to, united with or cut by.
//
// The stock asks the solid for a caster per grid (MakeCaster); the caster answers, for ray
// (i, j) of that grid, the depth spans (hbkRaySpan, depths as in hbkDexelGrid.h, not
// clipped to the grid) where the ray is inside the solid, with the solid's outward normals.
// Cast is called from several threads at once and must not change the caster.
#include <memory>
#include <vector>

#include "engine/hbkDexelGrid.h"
#include "engine/hbkProgressRuns.h"
#include "engine/hbkRaySpan.h"

namespace calvex {

class hbkRayCaster {
public:
    virtual ~hbkRayCaster() = default;
    // Appends the spans of ray (i, j), sorted and disjoint.
    virtual void Cast(int i, int j, std::vector<hbkRaySpan>& out) const = 0;
};

class hbkStockSolid {
public:
    virtual ~hbkStockSolid() = default;
    virtual std::unique_ptr<hbkRayCaster> MakeCaster(const hbkDexelGrid& grid) const = 0;

    // Making a caster told in runs (hbkProgressRuns.h) of CasterWork(grid) items, for solids
    // whose casters take long to make (a large mesh); null when the observer stopped it. By
    // default the caster is made at once and counts no items.
    virtual std::size_t CasterWork(const hbkDexelGrid&) const { return 0; }
    virtual std::unique_ptr<hbkRayCaster> MakeCasterInRuns(const hbkDexelGrid& grid, hbkProgressRuns&) const {
        return MakeCaster(grid);
    }
};

// A solid whose spans along one world axis come from a closed formula: it casts a line from
// a world point (depth 0) along +e_axis, and the caster feeds it the grid's ray origins.
class hbkAnalyticSolid : public hbkStockSolid {
public:
    virtual void CastLine(const hbkVec3& origin, int axis, std::vector<hbkRaySpan>& out) const = 0;
    std::unique_ptr<hbkRayCaster> MakeCaster(const hbkDexelGrid& grid) const override;
};

} // namespace calvex
