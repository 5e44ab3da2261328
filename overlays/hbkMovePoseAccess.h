#pragma once
// The engine's tool pose hbkMovePose (engine/api/hbkMovePose.h: position x, y, z in
// millimetres, then the orientation quaternion w, x, y, z, w first; identity (1, 0, 0, 0) is a
// tool along +Z) read and written as geometry vectors and quaternions.
#include "engine/api/hbkMovePose.h"
#include "geometry/hbkQuaternion.h"
#include "geometry/hbkVectorFunctions.h"

namespace CalvexUtil {

inline hbkVector3 GetPosition(const hbkMovePose& pose) {
    return {pose.position[0], pose.position[1], pose.position[2]};
}

inline hbkQuaternion GetOrientation(const hbkMovePose& pose) {
    return {pose.orientation[0], pose.orientation[1], pose.orientation[2], pose.orientation[3]};
}

inline hbkMovePose MakeMovePose(const hbkVector3& position, const hbkQuaternion& orientation) {
    hbkMovePose pose;
    pose.position[0] = position.x;
    pose.position[1] = position.y;
    pose.position[2] = position.z;
    pose.orientation[0] = orientation.w;
    pose.orientation[1] = orientation.x;
    pose.orientation[2] = orientation.y;
    pose.orientation[3] = orientation.z;
    return pose;
}

// All seven floats equal.
inline bool AreMovePosesEqual(const hbkMovePose& a, const hbkMovePose& b) {
    return GetPosition(a) == GetPosition(b) && GetOrientation(a) == GetOrientation(b);
}

} // namespace CalvexUtil
