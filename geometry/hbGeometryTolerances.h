#pragma once
// Absolute tolerances shared by the geometry code, in the model's length unit.
//  - A length of at most hbLengthTolerance counts as zero (contours, arc radii).
//  - Two points coincide when their squared distance is at most hbSquaredDistanceTolerance
//    (a distance of at most 1e-12). Identity questions (closedness, continuity at tolerance
//    0) compare coordinates exactly instead.
//  - Relative checks scale hbLengthTolerance by (sum of the magnitudes involved + 1).

namespace cadcam {

inline constexpr double hbLengthTolerance = 1e-12;
inline constexpr double hbSquaredDistanceTolerance = 1e-24;

} // namespace cadcam
