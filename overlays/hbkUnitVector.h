#pragma once
// CalvexUtil::UnitVector: v / |v| for a float 3D vector. The zero vector raises
// hbcadcamException 2189 ("Can't normalize null vector."), and so does a vector whose length
// is not a positive number (a squared length that underflows to 0, a NaN component). A vector
// along an axis gives that axis exactly (each component is divided by the length).
#include "geometry/hbkVectorFunctions.h"

namespace CalvexUtil {

hbkVector3 UnitVector(const hbkVector3& v);

} // namespace CalvexUtil
