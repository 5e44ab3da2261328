#include "geometry/hbAngles2d.h"

#include <cfenv>
#include <cmath>

#include "foundation/hbMeasures.h"

namespace cadcam {

namespace {
constexpr double degreesPerRadian = 57.29577951308232;
} // namespace

double Atan2(double y, double x) {
    std::fenv_t saved;
    std::feholdexcept(&saved);
    const double result = std::atan2(y, x);
    std::fesetenv(&saved);
    return result;
}

double GetDirectionAngle2d(const hbTPoint2d<double>& v) {
    double degrees = Atan2(v.y, v.x) * degreesPerRadian;
    return measures::NormalizeAngleDegrees(degrees);
}

double GetAngleBetweenVectors2d(const hbTPoint2d<double>& a, const hbTPoint2d<double>& b) {
    const double r = -degreesPerRadian * Atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    return r >= 0 ? r : r + 360.0;
}

} // namespace cadcam
