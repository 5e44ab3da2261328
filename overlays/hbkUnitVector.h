#pragma once
// CalvexUtil::UnitVector: v / |v| for a float 3D vector. The zero vector raises
// hbcadcamException 2189 ("Can't normalize null vector."). A vector along an axis gives that
// axis exactly (each component is divided by the length).
#include "geometry/hbkVectorFunctions.h"

namespace CalvexUtil {

hbkVector3 UnitVector(const hbkVector3& v);

} // namespace CalvexUtil
