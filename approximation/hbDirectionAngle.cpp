/*
 * Tests dx before dy, so a zero vector gives -90 and never reaches the second test.
 */
#include "approximation/hbDirectionAngle.h"

#include <cmath>

namespace cadcam {

double DirectionAngle(double dx, double dy) {
    if (std::fabs(dx) <= 1e-12)
        return dy > 0 ? 90 : -90;
    if (std::fabs(dy) <= 1e-12)
        return dx > 0 ? 0 : 180;
    return std::atan2(dy, dx) / 0.017453292519943295;
}

} // namespace cadcam
