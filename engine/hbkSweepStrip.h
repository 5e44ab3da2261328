#pragma once
// The move's strip of the swept-piece solvers: a contact's pose t counts when it lies in the
// move [0, 1] within kTolT, and bounds on a pose's numerator settle that without its division.
#include <cmath>

namespace calvex::sweep {

inline constexpr double kTolT = 1e-10; // move parameter

// Whether t lies in the move [0, 1], within kTolT.
inline bool InStrip(double t) { return t >= -kTolT && t <= 1.0 + kTolT; }

// Bounds on a numerator x that settle InStrip(x / den) for a positive divisor den without the
// division: x below lo or above hi puts the quotient surely outside the strip. x < -2 kTolT den
// (rounded) gives x / den < -1.99 kTolT, x > (1 + 4 kTolT) den gives x / den > 1 + 3.9 kTolT,
// and rounded both fail InStrip. Only where den's products are normal numbers (a relative
// rounding of at most 2^-53); for any other den (tiny, huge, negative, NaN) nothing is outside,
// as for the bounds made without a divisor.
struct StripNumerator {
    double lo = -INFINITY, hi = INFINITY;

    StripNumerator() = default;
    explicit StripNumerator(double den) {
        const bool bounded = den >= 0x1p-900 && den <= 0x1p900;
        lo = bounded ? -(2.0 * kTolT) * den : -INFINITY;
        hi = bounded ? (1.0 + 4.0 * kTolT) * den : INFINITY;
    }

    // whether x / den surely fails InStrip (false for a NaN x: its quotient is left to InStrip)
    bool Outside(double x) const { return x < lo || x > hi; }
};

} // namespace calvex::sweep
