#pragma once
// hbkMovePose: a point of the tool path as the engine's move operations receive it (28 bytes):
// the tool tip position in millimetres, then the tool orientation as a unit quaternion in the
// order w, x, y, z. The quaternion turns the tool's own +z axis into the tool axis and then
// rolls the tool about that axis; (1, 0, 0, 0) is the tool along +z without roll.
#include <cstddef>

struct hbkMovePose {
    float position[3] = {0, 0, 0};
    float orientation[4] = {1, 0, 0, 0};  // w, x, y, z

    // Position (0, 0, 0), orientation (1, 0, 0, 0).
    static constexpr hbkMovePose Identity() { return {}; }
};

static_assert(sizeof(hbkMovePose) == 28);
static_assert(offsetof(hbkMovePose, position) == 0);
static_assert(offsetof(hbkMovePose, orientation) == 12);
