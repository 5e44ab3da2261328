/*
 * The orientation may have any length that can be normalised, since only its direction reaches the
 * quaternion; the position passes through.
 */
#include "app/hbMovePoses.h"

#include "geometry/hbkQuaternion.h"
#include "overlays/hbkMovePoseAccess.h"
#include "overlays/hbkUnitVector.h"

hbkMovePose MakeMovePose(const CalvexUtil::hbNCMoveRecord& move) {
    const hbkVector3 direction = CalvexUtil::UnitVector(move.orientation);
    return CalvexUtil::MakeMovePose(move.position, hbkQuaternion::FromDirectionAndAngle(direction, move.rollAngle));
}
