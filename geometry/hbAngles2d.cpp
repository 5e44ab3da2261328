#include "geometry/hbAngles2d.h"

#include <cfenv>
#if defined(__x86_64__) && defined(__SSE2__)
#include <xmmintrin.h>
#endif
#include <cmath>

#include "foundation/hbMeasures.h"

namespace cadcam {

namespace {
constexpr double degreesPerRadian = 57.29577951308232;
} // namespace

double Atan2(double y, double x) {
#if defined(__x86_64__) && defined(__SSE2__)
    // On x86-64 atan2 computes in SSE registers: its only effect on the environment is on the
    // SSE control and status register (exception flags, traps). With every SSE trap masked it
    // cannot trap, and putting the register back when the call changed it restores the
    // environment. Reading the register is cheap; saving and loading the whole environment
    // every time (below) stalls the processor and was a tenth of the contour offsetter's time.
    // In practice the inexact flag atan2 raises is already set, so nothing needs restoring.
    constexpr unsigned int allTrapsMasked = 0x1F80;  // the six exception mask bits
    const unsigned int before = _mm_getcsr();
    if ((before & allTrapsMasked) == allTrapsMasked) {
        const double result = std::atan2(y, x);
        if (_mm_getcsr() != before) {
            _mm_setcsr(before);
        }
        return result;
    }
#endif
    // atan2 runs in non-stop mode and the whole environment is restored.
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
