#pragma once
// calvex::MovedMeshMeetsMaterial: whether a closed mesh, grown by a distance and moved from
// one pose to another, meets the material of a tri-dexel stock.
//
// The mesh (vertices in its own frame, mm) is placed at poses along the move: the position
// blended linearly, the orientation as the moves blend it (hbkToolPose.h), with so many poses
// that no vertex moves more than half the stock's pitch (at least the two ends) from one to
// the next. At each pose its solid (hbkMeshSolid) is cast along the rays of the three grids;
// a span of a ray within lateral distance delta <= distance of a ray is lengthened by
// sqrt(distance^2 - delta^2) at both ends and tested on that ray: the union of those is the
// grown solid as the rays sample it. It meets the material when it overlaps a segment by more
// than the stock's minimum length (touching is not meeting). Only rays near the posed mesh's
// box are cast. Cost: per pose, one cast of the mesh per grid over its box.
#include <cstdint>
#include <vector>

#include "engine/hbkToolPose.h"
#include "engine/hbkTriDexelStock.h"

namespace calvex {

struct hbkMeshPose {
    hbkVec3 position;
    hbkQuat orientation;  // unit
};

// Throws misc::hbException when the mesh is not closed or a coordinate is not finite.
bool MovedMeshMeetsMaterial(const hbkTriDexelStock& stock, const std::vector<hbkVec3>& vertices,
                            const std::vector<uint32_t>& indices, const hbkMeshPose& from, const hbkMeshPose& to,
                            double distance);

} // namespace calvex
