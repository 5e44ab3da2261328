#pragma once
// calvex::hbkDoublePair: two doubles worked on together. Each lane gets the same IEEE operation
// as scalar code would (add, subtract, multiply, divide, square root, sign flip, absolute value,
// std::copysign, std::max, std::min), so a loop over pairs of values gives the same bits as a loop
// over single ones; with SSE2 one instruction does both lanes' division or square root, the costly
// steps.
#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include <algorithm>
#include <cmath>
#endif

namespace calvex {

#if defined(__SSE2__)

struct hbkDoublePair {
    __m128d v;

    // p[0] and p[1] (p 16-byte aligned)
    static hbkDoublePair Load(const double* p) { return {_mm_load_pd(p)}; }
    static hbkDoublePair Both(double x) { return {_mm_set1_pd(x)}; }
    // lane 0 a, lane 1 b
    static hbkDoublePair Of(double a, double b) { return {_mm_set_pd(b, a)}; }
    void Store(double* p) const { _mm_store_pd(p, v); }
};

inline hbkDoublePair operator+(hbkDoublePair a, hbkDoublePair b) { return {_mm_add_pd(a.v, b.v)}; }
inline hbkDoublePair operator-(hbkDoublePair a, hbkDoublePair b) { return {_mm_sub_pd(a.v, b.v)}; }
inline hbkDoublePair operator*(hbkDoublePair a, hbkDoublePair b) { return {_mm_mul_pd(a.v, b.v)}; }
inline hbkDoublePair operator/(hbkDoublePair a, hbkDoublePair b) { return {_mm_div_pd(a.v, b.v)}; }
// -a: the sign bit flipped, as the scalar negation
inline hbkDoublePair operator-(hbkDoublePair a) { return {_mm_xor_pd(a.v, _mm_set1_pd(-0.0))}; }
inline hbkDoublePair Sqrt(hbkDoublePair a) { return {_mm_sqrt_pd(a.v)}; }
// std::fabs per lane: the sign bit cleared
inline hbkDoublePair Abs(hbkDoublePair a) { return {_mm_andnot_pd(_mm_set1_pd(-0.0), a.v)}; }
// std::copysign(x, s) per lane: x's bits but the sign, which is s's
inline hbkDoublePair CopySign(hbkDoublePair x, hbkDoublePair s) {
    const __m128d sign = _mm_set1_pd(-0.0);
    return {_mm_or_pd(_mm_andnot_pd(sign, x.v), _mm_and_pd(sign, s.v))};
}
// std::max(acc, x) per lane: x where acc < x, else acc (so a NaN x leaves acc)
inline hbkDoublePair MaxOf(hbkDoublePair acc, hbkDoublePair x) { return {_mm_max_pd(x.v, acc.v)}; }
// std::min(acc, x) per lane: x where x < acc, else acc (so a NaN x leaves acc)
inline hbkDoublePair MinOf(hbkDoublePair acc, hbkDoublePair x) { return {_mm_min_pd(x.v, acc.v)}; }
// per lane whether a comparison holds (false where either value is a NaN)
struct hbkPairMask {
    __m128d v;
};
inline hbkPairMask AtMost(hbkDoublePair a, hbkDoublePair b) { return {_mm_cmple_pd(a.v, b.v)}; }
inline hbkPairMask Above(hbkDoublePair a, hbkDoublePair b) { return {_mm_cmpgt_pd(a.v, b.v)}; }
inline hbkPairMask operator&(hbkPairMask a, hbkPairMask b) { return {_mm_and_pd(a.v, b.v)}; }
// whether it holds in both lanes
inline bool HoldsInBoth(hbkPairMask m) { return _mm_movemask_pd(m.v) == 3; }
// the lanes' values
inline double Lane0(hbkDoublePair a) { return _mm_cvtsd_f64(a.v); }
inline double Lane1(hbkDoublePair a) { return _mm_cvtsd_f64(_mm_unpackhi_pd(a.v, a.v)); }

#else

struct hbkDoublePair {
    double v[2];

    static hbkDoublePair Load(const double* p) { return {{p[0], p[1]}}; }
    static hbkDoublePair Both(double x) { return {{x, x}}; }
    static hbkDoublePair Of(double a, double b) { return {{a, b}}; }
    void Store(double* p) const {
        p[0] = v[0];
        p[1] = v[1];
    }
};

inline hbkDoublePair operator+(hbkDoublePair a, hbkDoublePair b) { return {{a.v[0] + b.v[0], a.v[1] + b.v[1]}}; }
inline hbkDoublePair operator-(hbkDoublePair a, hbkDoublePair b) { return {{a.v[0] - b.v[0], a.v[1] - b.v[1]}}; }
inline hbkDoublePair operator*(hbkDoublePair a, hbkDoublePair b) { return {{a.v[0] * b.v[0], a.v[1] * b.v[1]}}; }
inline hbkDoublePair operator/(hbkDoublePair a, hbkDoublePair b) { return {{a.v[0] / b.v[0], a.v[1] / b.v[1]}}; }
inline hbkDoublePair operator-(hbkDoublePair a) { return {{-a.v[0], -a.v[1]}}; }
inline hbkDoublePair Sqrt(hbkDoublePair a) { return {{std::sqrt(a.v[0]), std::sqrt(a.v[1])}}; }
inline hbkDoublePair Abs(hbkDoublePair a) { return {{std::fabs(a.v[0]), std::fabs(a.v[1])}}; }
inline hbkDoublePair CopySign(hbkDoublePair x, hbkDoublePair s) {
    return {{std::copysign(x.v[0], s.v[0]), std::copysign(x.v[1], s.v[1])}};
}
inline hbkDoublePair MaxOf(hbkDoublePair acc, hbkDoublePair x) {
    return {{std::max(acc.v[0], x.v[0]), std::max(acc.v[1], x.v[1])}};
}
inline hbkDoublePair MinOf(hbkDoublePair acc, hbkDoublePair x) {
    return {{std::min(acc.v[0], x.v[0]), std::min(acc.v[1], x.v[1])}};
}
struct hbkPairMask {
    bool v[2];
};
inline hbkPairMask AtMost(hbkDoublePair a, hbkDoublePair b) { return {{a.v[0] <= b.v[0], a.v[1] <= b.v[1]}}; }
inline hbkPairMask Above(hbkDoublePair a, hbkDoublePair b) { return {{a.v[0] > b.v[0], a.v[1] > b.v[1]}}; }
inline hbkPairMask operator&(hbkPairMask a, hbkPairMask b) { return {{a.v[0] && b.v[0], a.v[1] && b.v[1]}}; }
inline bool HoldsInBoth(hbkPairMask m) { return m.v[0] && m.v[1]; }
inline double Lane0(hbkDoublePair a) { return a.v[0]; }
inline double Lane1(hbkDoublePair a) { return a.v[1]; }

#endif

} // namespace calvex
