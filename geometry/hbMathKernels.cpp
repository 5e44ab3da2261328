// Degree wrappers with exact zeros, the clamped arc cosine and the inverse square root.
#include <cmath>

#include "geometry/hbMathKernels.h"

namespace {
constexpr double radiansPerDegree = 0.017453292519943295;
} // namespace

double SinDeg(double degrees) {
    // Without this branch 180 degrees would reach the kernel as a rounded pi and come back as
    // about 1.2e-16. An input of 0 needs no entry, because FastSin(0) already gives 0.
    if (degrees == -180.0 || degrees == 180.0 || degrees == -360.0 || degrees == 360.0) {
        return 0.0;
    }
    return FastSin(degrees * radiansPerDegree);
}

double CosDeg(double degrees) {
    if (degrees == -90.0 || degrees == 90.0 || degrees == -270.0 || degrees == 270.0) {
        return 0.0;
    }
    return FastCos(degrees * radiansPerDegree);
}

float SinDegF(float degrees) {
    if (degrees == -180.0f || degrees == 180.0f || degrees == -360.0f || degrees == 360.0f) {
        return 0.0f;
    }
    // The work is done by the double kernel and rounded once at the end, not by the float SSE
    // kernels.
    return static_cast<float>(FastSin(static_cast<double>(degrees) * radiansPerDegree));
}

float CosDegF(float degrees) {
    if (degrees == -90.0f || degrees == 90.0f || degrees == -270.0f || degrees == 270.0f) {
        return 0.0f;
    }
    return static_cast<float>(FastCos(static_cast<double>(degrees) * radiansPerDegree));
}

double ClampedAcos(double x, double eps) {
    // Absorbs rounding in computed cosines: with eps 0, an x of 1.0000000001 gives 0 where acos
    // would give NaN.
    if (x > 1.0 - eps) {
        return 0.0;
    }
    if (x < eps - 1.0) {
        return 3.141592653589793;
    }
    return std::acos(x);
}

float ClampedAcosF(float x, float eps) {
    if (x > 1.0f - eps) {
        return 0.0f;
    }
    if (x < eps - 1.0f) {
        return 3.1415927f;
    }
    return acosf(x);
}

// An x of 0 gives infinity and a negative x gives NaN.
float InverseSqrt(float x) { return 1.0f / sqrtf(x); }
