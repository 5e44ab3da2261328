#pragma once
// Settings of turning jobs shared by the instructions and the process definition.
#include <cstdint>

namespace CalvexUtil {

// The machine axis about which a turning job rotates (also the axis of a profile stock).
// Stored as 32 bits; a value outside 0 to 2 is representable and rejected where it is used.
enum class hbNCTurningRotaryAxis : int32_t { X = 0, Y = 1, Z = 2 };

// How the spindle works from a given move on.
enum class hbNCTurningSpindleMode : int32_t { Milling = 0, Turning = 1, Auto = 2 };

} // namespace CalvexUtil
