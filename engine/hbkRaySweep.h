#pragma once
// calvex::hbkRaySweep: a swept solid that answers, ray by ray, where a grid ray lies inside
// it. Turning moves (hbkTurningSweep.h) and wire moves (hbkWireSweep.h) remove material
// through it (hbkTriDexelStock::RemoveSweeps).
//
// Contract (lengths in mm, world frame):
//  - Box() holds the whole solid; only rays through it are asked.
//  - RaySpans(axis, origin, depthLo, depthHi, out) appends to out the sorted, disjoint spans
//    [lo, hi] of the ray origin + s e_axis, s in [depthLo, depthHi], that lie inside the solid,
//    in s (the ray's depth when origin is its point at depth 0), each end with the solid's
//    outward unit normal there. It must be callable from several threads at once.
#include <vector>

#include "engine/hbkRaySpan.h"
#include "engine/hbkSweptBox.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkTurningSweep;

class hbkRaySweep {
public:
    virtual ~hbkRaySweep() = default;
    virtual hbkBox3 Box() const = 0;
    virtual void RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                          std::vector<hbkRaySpan>& out) const = 0;
    // A turning move's solid of revolution, whose rays the removal narrows by the stock's
    // bound about the axis (hbkTurningBounds.h); others null.
    virtual const hbkTurningSweep* AsTurning() const { return nullptr; }
};

} // namespace calvex
