#pragma once
// calvex::hbkLinearMove: a straight tool move with fixed orientation (3-axis or tilted 3+2).
//
// start and end are the world positions (mm) of the tool's reference point (z = 0 of the tool
// frame, see hbkToolPiece.h); axis is the tool axis in world coordinates, from the tip towards
// the holder, any non-zero length (it is normalised). The tool sweeps every pose between
// start and end.
#include <cstdint>

#include "engine/hbkVec3.h"

namespace calvex {

struct hbkLinearMove {
    hbkVec3 start;
    hbkVec3 end;
    hbkVec3 axis{0, 0, 1};
};

// What a removal did.
struct hbkRemovalResult {
    double removedVolume = 0;   // mm^3, mean over the three grids (see hbkTriDexelStock.h)
    uint64_t raysChanged = 0;   // rays whose material changed
};

} // namespace calvex
