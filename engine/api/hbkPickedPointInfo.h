#pragma once
// hbkPickedPointInfo (hbMotraxCalvex::GetPickedPointInfo): what the engine knows of the stock
// surface at a picked point, in the order of the point label that receives it. Positions are
// world millimetres; a value whose has-flag is false is unknown.
#include <cstdint>

#include "geometry/hbTPoint3d.h"

struct hbkPickedPointInfo {
    cadcam::hbTPoint3d<float> position;   // the surface point
    cadcam::hbTPoint3d<float> normal;     // the surface normal there, unit length
    float deviation = 0;                  // mm from the target
    bool hasDeviation = false;
    float moveNumber = 0;                 // the move that produced the surface there
    int32_t partNumber = 0;               // the chunk the point lies on
    bool hasPartNumber = false;
    int32_t toolNumber = -1;
    int32_t targetId = -1;                // -1: no target
    bool toolCollision = false;           // a tool collision happened at the point
    bool hasTool = false;
};
