#pragma once
// The matrix of a scaling about the origin, through which unit changes of tool profiles and
// insert contours go (TransformContour).
#include "geometry/hbMatrix3x3.h"

namespace cadcam {

// diag(factor, factor, 1).
hbMatrix3x3<double> UniformScaling(double factor);

} // namespace cadcam
