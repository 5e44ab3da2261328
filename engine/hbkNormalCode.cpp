/*
 * Packs a direction into two 12-bit codes, x in the low bits and y above it, and unpacks it; z is
 * not stored but recovered as 1 - |x| - |y|, a negative result marking a folded lower half.
 */
#include "engine/hbkNormalCode.h"

#include <algorithm>
#include <cmath>

namespace calvex {

namespace {

// 12 bits; codes 0..4094 stand for -1..1 so that 2047 is exactly 0 and axis normals decode
// exactly.
constexpr double kSteps = 4094.0;

// Zero counts as positive, so -z folds to the corner (1, 1) instead of collapsing onto (0, 0), the
// code of +z.
double SignNotZero(double v) { return v < 0 ? -1.0 : 1.0; }

// p in [-1, 1] to the nearest code; (p + 1) kSteps / 2 + 1/2 stays in [0.5, 4094.5].
uint32_t Quantise(double p) { return static_cast<uint32_t>((p + 1.0) * (0.5 * kSteps) + 0.5); }

} // namespace

uint32_t EncodeNormal(const hbkVec3& n) {
    const double l1 = std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z);
    // The negated comparisons also catch NaN, which must not reach the integer cast in Quantise.
    if (!(l1 > 0) || !(l1 < HUGE_VAL)) {
        return Quantise(0.0) | (Quantise(0.0) << 12);
    }
    const double inv = 1.0 / l1;
    double px = n.x * inv;
    double py = n.y * inv;
    if (n.z < 0) {
        const double fx = (1.0 - std::fabs(py)) * SignNotZero(px);
        const double fy = (1.0 - std::fabs(px)) * SignNotZero(py);
        px = fx;
        py = fy;
    }
    px = std::min(1.0, std::max(-1.0, px));
    py = std::min(1.0, std::max(-1.0, py));
    return Quantise(px) | (Quantise(py) << 12);
}

hbkVec3 DecodeNormal(uint32_t code) {
    const double px = static_cast<double>(code & 0xFFFu) / kSteps * 2.0 - 1.0;
    const double py = static_cast<double>((code >> 12) & 0xFFFu) / kSteps * 2.0 - 1.0;
    hbkVec3 v{px, py, 1.0 - std::fabs(px) - std::fabs(py)};
    // The fold is its own inverse: (1, 1) gives z = -1 and returns to (0, 0, -1).
    if (v.z < 0) {
        const double fx = (1.0 - std::fabs(py)) * SignNotZero(px);
        const double fy = (1.0 - std::fabs(px)) * SignNotZero(py);
        v.x = fx;
        v.y = fy;
    }
    return Normalized(v);
}

uint32_t AxisNormalCode(int axis, bool positive) {
    hbkVec3 v;
    v[axis] = positive ? 1.0 : -1.0;
    return EncodeNormal(v);
}

} // namespace calvex
