#pragma once
// The engine-math functions in float: matrices, quaternions and vector operations.
#include "geometry/hbkMatrix4.h"
#include "geometry/hbkQuaternion.h"
#include "geometry/hbkVectorFunctions.h"
