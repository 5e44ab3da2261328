/*
 * Checks the fast sine, cosine, tangent, arc cosine and inverse square root functions against the
 * standard library, fixed values and one another. The double functions are judged by relative
 * error in last-place units, the float ones by absolute error in double arithmetic, because a
 * relative measure explodes near the zeros of sine and cosine. Where two float routes should
 * agree, such as scalar, paired and four-lane, the results are compared exactly. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "geometry/hbMathKernels.h"

namespace {

// Distance in units in the last place between two doubles of the same sign region.
double UlpDistance(double value, double reference) {
    // One unit is the gap from |reference| up to the next double, about 2.2e-16 at 1.0. Just below
    // 1.0 doubles lie twice as close, so the neighbour under 1.0 counts as half a unit. A zero
    // reference would make the gap the smallest subnormal and any residue enormous.
    const double ulp = std::nextafter(std::fabs(reference), std::numeric_limits<double>::infinity()) - std::fabs(reference);
    return std::fabs(value - reference) / ulp;
}

constexpr double pi = 3.141592653589793;

} // namespace

TEST(DoubleKernels, SweepAgreesWithStandardLibraryWithinFewUlp) {
    // A few turns either side, in steps that avoid the exact quadrant angles.
    double worstSin = 0, worstCos = 0, worstTan = 0;
    for (int i = -40000; i <= 40000; ++i) {
        // Covers about -24 to 24 radians. The offset turns i = 0 into 1e-7, so the sine and
        // tangent references there are not zero.
        const double x = i * 6.0e-4 + 1e-7;
        worstSin = std::max(worstSin, UlpDistance(FastSin(x), std::sin(x)));
        worstCos = std::max(worstCos, UlpDistance(FastCos(x), std::cos(x)));
        worstTan = std::max(worstTan, UlpDistance(FastTan(x), std::tan(x)));
    }
    EXPECT_LE(worstSin, 4.0);
    EXPECT_LE(worstCos, 4.0);
    EXPECT_LE(worstTan, 4.0);
}

TEST(DoubleKernels, ValuesAtQuadrantAngles) {
    EXPECT_EQ(FastSin(0.0), 0.0);
    EXPECT_EQ(FastCos(0.0), 1.0);
    EXPECT_EQ(FastTan(0.0), 0.0);
    // The double pi falls short of the real number by about 1.22e-16, and that shortfall is its
    // correct sine. A result of 0 would fail here.
    EXPECT_LE(UlpDistance(FastSin(pi), 1.2246467991473532e-16), 4.0);
    EXPECT_LE(UlpDistance(FastTan(pi / 4), 1.0), 4.0);
    const double cosHalfPi = FastCos(pi / 2);
    EXPECT_NE(cosHalfPi, 0.0);
    EXPECT_LE(UlpDistance(cosHalfPi, 6.123233995736766e-17), 4.0);
    EXPECT_LE(UlpDistance(FastSin(pi / 2), 1.0), 1.0);
    EXPECT_LE(UlpDistance(FastCos(pi), -1.0), 1.0);
    EXPECT_LE(UlpDistance(FastSin(-pi / 2), -1.0), 1.0);
}

TEST(DoubleKernels, SymmetryOfSine) {
    for (double x : {0.1, 1.0, 2.5, 4.0, 10.0}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(FastSin(-x), -FastSin(x));
    }
}

TEST(DegreeKernels, ExactZerosOnlyAtTheListedAngles) {
    struct Case {
        const char* name;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"CosDeg(90)", CosDeg(90), 0.0},     {"CosDeg(-90)", CosDeg(-90), 0.0},
        {"CosDeg(270)", CosDeg(270), 0.0},   {"CosDeg(-270)", CosDeg(-270), 0.0},
        {"SinDeg(180)", SinDeg(180), 0.0},   {"SinDeg(-180)", SinDeg(-180), 0.0},
        {"SinDeg(360)", SinDeg(360), 0.0},   {"SinDeg(-360)", SinDeg(-360), 0.0},
        {"SinDeg(0)", SinDeg(0), 0.0},       {"CosDeg(0)", CosDeg(0), 1.0},
        {"CosDeg(180)", CosDeg(180), -1.0},  {"SinDeg(90)", SinDeg(90), 1.0},
        {"CosDegF(90)", CosDegF(90), 0.0},   {"CosDegF(-270)", CosDegF(-270), 0.0},
        {"SinDegF(180)", SinDegF(180), 0.0}, {"SinDegF(-360)", SinDegF(-360), 0.0},
        {"CosDegF(0)", CosDegF(0), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.expected);
        // EXPECT_EQ treats -0 and +0 as equal, so the sign needs its own check.
        if (c.expected == 0.0) {
            EXPECT_FALSE(std::signbit(c.value));  // +0, not -0
        }
    }
    // Not caught: one turn further, the kernel's tiny residue remains.
    EXPECT_NE(SinDeg(540), 0.0);
    EXPECT_LT(std::fabs(SinDeg(540)), 1e-15);
    EXPECT_NE(CosDeg(450), 0.0);
    EXPECT_LT(std::fabs(CosDeg(450)), 1e-15);
    EXPECT_LE(UlpDistance(SinDeg(30), 0.5), 4.0);
    // The double factor makes the product double, so the expected value is rounded to float once,
    // after the sine.
    EXPECT_EQ(SinDegF(30), static_cast<float>(FastSin(30.0f * 0.017453292519943295)));
}

TEST(FloatKernels, SweepAgreesWithStandardLibrary) {
    float worstSin = 0, worstCos = 0, worstTan = 0;
    for (int i = -20000; i <= 20000; ++i) {
        const float x = static_cast<float>(i) * 1.1e-3f;
        // Widening is exact, so the reference sees the same argument as the float function.
        const double xd = x;
        worstSin = std::max(worstSin, static_cast<float>(std::fabs(FastSinF(x) - std::sin(xd))));
        worstCos = std::max(worstCos, static_cast<float>(std::fabs(FastCosF(x) - std::cos(xd))));
        const double tangent = std::tan(xd);
        // Near its poles the tangent magnifies tiny argument errors, so values of 10 and above are
        // left out. Below that the error is absolute up to |tan| = 1 and relative beyond it.
        if (std::fabs(tangent) < 10) {
            worstTan = std::max(worstTan, static_cast<float>(std::fabs(FastTanF(x) - tangent) / std::max(1.0, std::fabs(tangent))));
        }
        const hbSinCosF both = FastSinCosF(x);
        // ASSERT ends the test at the first mismatch instead of reporting thousands of steps.
        ASSERT_EQ(both.sine, FastSinF(x)) << x;
        ASSERT_EQ(both.cosine, FastCosF(x)) << x;
    }
    EXPECT_LE(worstSin, 2.5e-7f);
    EXPECT_LE(worstCos, 2.5e-7f);
    EXPECT_LE(worstTan, 1e-6f);
}

TEST(FloatKernels, OddSineEvenCosineAndExactStart) {
    EXPECT_EQ(FastSinF(0.0f), 0.0f);
    EXPECT_EQ(FastCosF(0.0f), 1.0f);
    for (float x : {0.3f, 1.2f, 2.9f, 5.5f, 12.0f}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(FastSinF(-x), -FastSinF(x));
        EXPECT_EQ(FastCosF(-x), FastCosF(x));
    }
}

TEST(FloatKernels, FourLanesAreIndependent) {
    // The setr form puts its first argument in lane 0, which keeps the order equal to that of the
    // lanes array below.
    const __m128 x = _mm_setr_ps(0.5f, -1.0f, 2.0f, 7.0f);
    float sines[4], cosines[4];
    _mm_storeu_ps(sines, FastSin4F(x));
    _mm_storeu_ps(cosines, FastCos4F(x));
    const float lanes[4] = {0.5f, -1.0f, 2.0f, 7.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sines[i], FastSinF(lanes[i]));
        EXPECT_EQ(cosines[i], FastCosF(lanes[i]));
    }
}

TEST(ClampedAcos, ClampsOutsideTheDomain) {
    EXPECT_EQ(ClampedAcos(1 + 1e-12, 1e-10), 0.0);
    EXPECT_EQ(ClampedAcos(-1.0000001, 1e-10), 3.141592653589793);
    // The second argument is a tolerance inside the domain: 1 - 1e-11 lies within 1e-10 of 1 and
    // gives exactly 0, where the true arc cosine is about 4.5e-6.
    EXPECT_EQ(ClampedAcos(1 - 1e-11, 1e-10), 0.0);
    EXPECT_EQ(ClampedAcos(0.5, 1e-10), std::acos(0.5));
    EXPECT_EQ(ClampedAcosF(1.0000001f, 1e-10f), 0.0f);
    EXPECT_EQ(ClampedAcosF(-1.5f, 1e-10f), 3.1415927f);
    // 1 - 1e-10 is 1 in float: inside [-1, 1] the float version is plain acosf.
    EXPECT_EQ(ClampedAcosF(1.0f, 1e-10f), acosf(1.0f));
    EXPECT_EQ(ClampedAcosF(-1.0f, 1e-10f), acosf(-1.0f));
    EXPECT_EQ(InverseSqrt(4.0f), 0.5f);
}
