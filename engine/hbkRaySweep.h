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
#include <limits>
#include <memory>
#include <vector>

#include "engine/hbkRaySpan.h"
#include "engine/hbkSweptBox.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkTurningSweep;

// Room that one thread of a removal lends the sweeps it asks, for answers worth keeping
// between their calls (an upright wire's stadium per projected line): a table of the kind
// that owner names, which a sweep replaces by its own kind when it finds another.
struct hbkRayMemo {
    const void* owner = nullptr;
    std::unique_ptr<void, void (*)(void*)> table{nullptr, nullptr};
};

class hbkRaySweep {
public:
    virtual ~hbkRaySweep() = default;
    virtual hbkBox3 Box() const = 0;
    virtual void RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                          std::vector<hbkRaySpan>& out) const = 0;
    // The same with the asking thread's memo (the same answers); by default it is not used.
    virtual void RaySpansWithMemo(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                                  std::vector<hbkRaySpan>& out, hbkRayMemo& /*memo*/) const {
        RaySpans(axis, origin, depthLo, depthHi, out);
    }
    // Rows of rays the solid narrows: RowAxis(axis) names a cross axis of grid axis whose
    // planes cut the solid in a section narrow along the grid's other cross axis (or -1), and
    // RowReach(axis, c, lo, hi) gives for the rays of that grid in the plane where the named
    // coordinate is c an interval [lo, hi] of the other coordinate outside which none of them
    // meets the solid (lo > hi: none does). The removal asks only the rays within it.
    virtual int RowAxis(int /*axis*/) const { return -1; }
    virtual void RowReach(int /*axis*/, double /*c*/, double& lo, double& hi) const {
        lo = -std::numeric_limits<double>::infinity();
        hi = std::numeric_limits<double>::infinity();
    }
    // A turning move's solid of revolution, whose rays the removal narrows by the stock's
    // bound about the axis (hbkTurningBounds.h); others null.
    virtual const hbkTurningSweep* AsTurning() const { return nullptr; }
};

} // namespace calvex
