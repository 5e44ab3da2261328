#pragma once
// The records of hbMotraxCalvex::SimulateMotion: a motion of the active tool through poses.
// hbkMotionTable: for each key (a motion group), its poses in order; the engine runs them as
// five-axis moves, in key order. hbkMotionOptions and hbkMotionResult hold what the engine
// needs and reports; the program passes {checkOnly = true} and a zeroed result, and does not
// read the result. The engine fills count (the moves run); checkOnly and the collision fields
// wait for collision checking.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/api/hbkMovePose.h"

using hbkMotionTable = std::map<int32_t, std::vector<hbkMovePose>>;

struct hbkMotionOptions {
    bool checkOnly = true;
};

struct hbkMotionResult {
    uint16_t status = 0;
    uint8_t collided = 0;
    std::vector<int32_t> collidingKeys;
    std::vector<int32_t> collidingPoses;
    uint32_t count = 0;
};
