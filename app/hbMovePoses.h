#pragma once
// The engine pose of a move record: its position, and its orientation normalised to unit
// length combined with its roll angle (degrees) by hbkQuaternion::FromDirectionAndAngle; the
// orientation (0, 0, 1) with roll 0 gives (1, 0, 0, 0). An orientation of (0, 0, 0), or one
// too short to normalise, raises hbcadcamException 2189 "Can't normalize null vector.".
#include "engine/api/hbkMovePose.h"
#include "nc/hbNCMoveRecord.h"

hbkMovePose MakeMovePose(const CalvexUtil::hbNCMoveRecord& move);
