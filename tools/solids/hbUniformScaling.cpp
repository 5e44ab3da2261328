/*
 * Builds the scaling by overwriting two diagonal entries of a default-constructed identity matrix.
 */
#include "tools/solids/hbUniformScaling.h"

namespace cadcam {

hbMatrix3x3<double> UniformScaling(double factor) {
    hbMatrix3x3<double> scaling;
    scaling[0][0] = factor;
    scaling[1][1] = factor;
    return scaling;
}

} // namespace cadcam
