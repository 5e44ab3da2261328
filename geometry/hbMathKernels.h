#pragma once
// Fast trigonometric kernels used in place of the standard library's sin, cos and tan by the
// geometry, tool, profile and mesh code. Free functions without state.
//
//  - FastSin, FastCos, FastTan: double, radians; a SLEEF-style 3.5-ULP evaluation (Cody-Waite
//    reduction with pi split into four parts, minimax polynomials). Defined while the
//    quadrant quotient x/pi (x*2/pi for the tangent) stays well inside 64-bit integers;
//    callers pass angles of a few turns. FastCos(pi/2) is about 6.1e-17, not 0.
//  - FastSin4F, FastCos4F: four float lanes, radians; a Cephes-style single-precision
//    evaluation. FastSinF, FastCosF, FastSinCosF, FastTanF use lane 0. Valid while
//    |x| * 4/pi fits a 32-bit integer (|x| below about 1.7e9).
//  - SinDeg, CosDeg (and the float SinDegF, CosDegF): degrees; exact +0 at the angles where the
//    true value is 0 within one turn either side: SinDeg at +-180 and +-360, CosDeg at +-90 and
//    +-270. No other angle is special (SinDeg(540) goes through the kernel).
//  - ClampedAcos(x, eps): 0 for x > 1 - eps, pi for x < eps - 1, else acos(x); radians.
//  - InverseSqrt(x): 1 / sqrtf(x), exact operations, not an estimate.
//
// Bit-exact results rely on building without contraction of multiply-adds (-ffp-contract=off).
#include <xmmintrin.h>

double FastSin(double x);
double FastCos(double x);
double FastTan(double x);

__m128 FastSin4F(__m128 x);
__m128 FastCos4F(__m128 x);

struct hbSinCosF {
    float sine;
    float cosine;
};

float FastSinF(float x);
float FastCosF(float x);
hbSinCosF FastSinCosF(float x);
float FastTanF(float x);

double SinDeg(double degrees);
double CosDeg(double degrees);
float SinDegF(float degrees);
float CosDegF(float degrees);

double ClampedAcos(double x, double eps);
float ClampedAcosF(float x, float eps);

float InverseSqrt(float x);
