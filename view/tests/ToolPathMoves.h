/*
 * Builds single move records with the given fields set and the others left at the record's
 * defaults, and strings linear ones together into a path.
 */
#pragma once
// Move records for the tool-path display tests.
#include <deque>

#include "nc/hbNCMoveRecord.h"

namespace viewtest {

using CalvexUtil::hbNCMoveRecord;
using CalvexUtil::hbNCMoveRecordType;

// Type and cutting flag keep their defaults, so the frame tests make a rapid by clearing cutting
// on the result.
inline hbNCMoveRecord LinearMove(float x, float y, float z, int tool = 0) {
    hbNCMoveRecord move;
    move.position = {x, y, z};
    move.toolIndex = tool;
    return move;
}

// Holds no start point: in the frame tests the arc starts at the position of the move before it.
inline hbNCMoveRecord ArcMove(hbNCMoveRecordType type, cadcam::hbTPoint3d<float> end, cadcam::hbTPoint3d<float> centre,
                              cadcam::hbTPoint3d<float> normal) {
    hbNCMoveRecord move;
    move.type = type;
    move.position = end;
    move.arcCenter = centre;
    move.arcNormal = normal;
    move.toolIndex = 0;
    return move;
}

inline hbNCMoveRecord ThreadMove(cadcam::hbTPoint3d<float> end, float spindleRadians, bool positioningOnly = false) {
    hbNCMoveRecord move;
    move.type = hbNCMoveRecordType::Thread;
    move.position = end;
    move.spindle = spindleRadians;
    move.positioningOnly = positioningOnly;
    move.toolIndex = 0;
    return move;
}

// Moves 0 .. count - 1 along x: move i at (i, 0, 0), all of tool 0.
inline std::deque<hbNCMoveRecord> StraightPath(int count) {
    std::deque<hbNCMoveRecord> moves;
    for (int i = 0; i < count; ++i)
        moves.push_back(LinearMove(static_cast<float>(i), 0, 0));
    return moves;
}

} // namespace viewtest
