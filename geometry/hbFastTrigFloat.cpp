// Single-precision sine and cosine on four SSE lanes. Per lane, in float arithmetic:
// a = |x|; j = trunc(a * 4/pi) + 1; k = j with bit 0 cleared; r = a - k * pi/4 (three-part
// split of pi/4); z = r * r; then a sine polynomial s(r) and a cosine polynomial c(z). The
// octant bits of k choose the polynomial and the sign; the sign of x flips the sine.
#include <emmintrin.h>

#include "geometry/hbMathKernels.h"

namespace {

struct SinCos4 {
    __m128 sine;
    __m128 cosine;
};

__m128i SignBitWhere(__m128i zeroOrNonZeroBit, int shift) {
    // Moves the tested bit (already isolated) to the float sign position.
    return _mm_slli_epi32(zeroOrNonZeroBit, shift);
}

SinCos4 FastSinCos4F(__m128 x) {
    const __m128 signMask = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(0x80000000u)));
    const __m128 a = _mm_andnot_ps(signMask, x);
    const __m128 signOfX = _mm_and_ps(signMask, x);

    // j = trunc(a * 4/pi) + 1, k = j & ~1, y = k.
    __m128i j = _mm_cvttps_epi32(_mm_mul_ps(a, _mm_set1_ps(1.2732395f)));
    j = _mm_add_epi32(j, _mm_set1_epi32(1));
    const __m128i k = _mm_and_si128(j, _mm_set1_epi32(~1));
    const __m128 y = _mm_cvtepi32_ps(k);

    // r = ((a - y * DP1) - y * DP2) - y * DP3
    __m128 r = _mm_sub_ps(a, _mm_mul_ps(y, _mm_set1_ps(0.78515625f)));
    r = _mm_sub_ps(r, _mm_mul_ps(y, _mm_set1_ps(2.4187564849853515625e-4f)));
    r = _mm_sub_ps(r, _mm_mul_ps(y, _mm_set1_ps(3.77489497744594108e-8f)));
    const __m128 z = _mm_mul_ps(r, r);

    // c = ((p0 z + p1) z + p2) z z - z/2 + 1
    __m128 c = _mm_mul_ps(_mm_set1_ps(2.443315711809948e-5f), z);
    c = _mm_add_ps(c, _mm_set1_ps(-1.388731625493765e-3f));
    c = _mm_mul_ps(c, z);
    c = _mm_add_ps(c, _mm_set1_ps(4.166664568298827e-2f));
    c = _mm_mul_ps(c, z);
    c = _mm_mul_ps(c, z);
    c = _mm_sub_ps(c, _mm_mul_ps(_mm_set1_ps(0.5f), z));
    c = _mm_add_ps(c, _mm_set1_ps(1.0f));

    // s = ((q0 z + q1) z + q2) z r + r
    __m128 s = _mm_mul_ps(_mm_set1_ps(-1.9515295891e-4f), z);
    s = _mm_add_ps(s, _mm_set1_ps(8.3321608736e-3f));
    s = _mm_mul_ps(s, z);
    s = _mm_add_ps(s, _mm_set1_ps(-1.6666654611e-1f));
    s = _mm_mul_ps(s, z);
    s = _mm_mul_ps(s, r);
    s = _mm_add_ps(s, r);

    const __m128i two = _mm_set1_epi32(2);
    const __m128i four = _mm_set1_epi32(4);

    // Sine: s where (j & 2) == 0, else c; negated where (j & 4) != 0, and again for x < 0.
    const __m128 sineUsesS = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(j, two), _mm_setzero_si128()));
    __m128 sine = _mm_or_ps(_mm_and_ps(sineUsesS, s), _mm_andnot_ps(sineUsesS, c));
    const __m128 sineFlip = _mm_castsi128_ps(SignBitWhere(_mm_and_si128(j, four), 29));
    sine = _mm_xor_ps(sine, _mm_xor_ps(sineFlip, signOfX));

    // Cosine: with m = k - 2, s where (m & 2) == 0, else c; negated where (m & 4) == 0.
    const __m128i m = _mm_sub_epi32(k, two);
    const __m128 cosineUsesS = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(m, two), _mm_setzero_si128()));
    __m128 cosine = _mm_or_ps(_mm_and_ps(cosineUsesS, s), _mm_andnot_ps(cosineUsesS, c));
    const __m128 cosineFlip = _mm_castsi128_ps(SignBitWhere(_mm_andnot_si128(m, four), 29));
    cosine = _mm_xor_ps(cosine, cosineFlip);

    return {sine, cosine};
}

} // namespace

__m128 FastSin4F(__m128 x) { return FastSinCos4F(x).sine; }

__m128 FastCos4F(__m128 x) { return FastSinCos4F(x).cosine; }

float FastSinF(float x) { return _mm_cvtss_f32(FastSin4F(_mm_set_ss(x))); }

float FastCosF(float x) { return _mm_cvtss_f32(FastCos4F(_mm_set_ss(x))); }

hbSinCosF FastSinCosF(float x) {
    const SinCos4 both = FastSinCos4F(_mm_set_ss(x));
    return {_mm_cvtss_f32(both.sine), _mm_cvtss_f32(both.cosine)};
}

float FastTanF(float x) {
    const hbSinCosF both = FastSinCosF(x);
    return both.sine / both.cosine;
}
