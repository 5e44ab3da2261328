#pragma once
// hbNCMoveRecord: one entry of the move list of a process definition (and the interpreter's
// modal current move, from which every entry is copied).
//
// Positions, centres and lengths are in millimetres, angles in degrees; orientation and normal
// are directions (not necessarily unit length). The default values are those at the start of
// every parse: tool along +z, thread pitch 1, no tool (toolIndex -1) and the spindle value never
// given (-3e38).
#include <cstdint>

#include "foundation/hbString.h"
#include "geometry/hbTPoint3d.h"

namespace CalvexUtil {

enum class hbNCMoveRecordType : int32_t {
    Linear = 0,
    ClockwiseCircular = 1,          // ARCCL
    CounterClockwiseCircular = 2,   // ARCCC
    ClockwiseArcSweep = 3,          // ARCCUT with CW
    CounterClockwiseArcSweep = 4,   // ARCCUT
    Wire = 5,                       // WCUT, WMOVE
    Thread = 6,                     // THREAD
    StockCombine = 7,               // COMBINEFILE
    StockSubtract = 8,              // SUBTRACTFILE
    CollisionMeshMove = 9,          // MOVECOLLISIONMESH
};

// The spindle value of a move that never had one.
inline constexpr float hbNCSpindleNotGiven = -3e38f;

struct hbNCMoveRecord {
    hbNCMoveRecordType type = hbNCMoveRecordType::Linear;
    cadcam::hbTPoint3d<float> position;        // tool tip (X, Y, Z)
    cadcam::hbTPoint3d<float> arcCenter;       // CX, CY, CZ
    cadcam::hbTPoint3d<float> orientation{0, 0, 1};  // TX, TY, TZ; a wire move's U, V overwrite x, y
    cadcam::hbTPoint3d<float> arcNormal;       // NX, NY, NZ; (0, 0, 0) when none was given
    float rollAngle = 0;                       // ROLL, about the tool axis
    bool changed = false;                      // the statement gave a position, orientation, U, V or roll
    bool cutting = true;                       // the move removes material
    bool positioningOnly = false;              // the move only positions the tool or wire
    float sweepAngle = 0;                      // arc sweep moves
    float heightChange = 0;                    // arc sweep moves
    float radiusChange = 0;                    // arc sweep moves
    int32_t toolIndex = -1;                    // index into the tools; -1 before the first tool
    float threadPitch = 1.0f;                  // THREADPITCH
    float threadOffset = 0;                    // THREADOFFSET
    float spindle = hbNCSpindleNotGiven;       // A
    misc::hbString fileName;                   // combine and subtract entries, as written

    bool operator==(const hbNCMoveRecord&) const = default;
};

} // namespace CalvexUtil
