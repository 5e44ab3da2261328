#pragma once
// hbkDeviationRecord: one gouge or excess spot that the engine reports
// (hbMotraxCalvex::GetGougeRecords, GetExcessRecords). Positions are world millimetres; a spot
// reported again at exactly the same position is the same spot.
#include <cstdint>

#include "foundation/hbString.h"

struct hbkDeviationRecord {
    float deviation = 0;                 // mm; negative below the target (gouge)
    float position[3] = {0, 0, 0};
    int32_t moveNumber = 0;
    misc::hbString text;                 // carried along, never shown
    int32_t toolNumber = -1;             // negative: no tool
    int32_t targetId = -1;
};
