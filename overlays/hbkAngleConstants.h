#pragma once
// Float angle constants of the interpolators and polygonizers: double values rounded to float.
namespace CalvexUtil {

inline constexpr float hbkPiF = static_cast<float>(3.141592653589793);
inline constexpr float hbkTwoPiF = static_cast<float>(6.283185307179586);  // 6.2831855f
inline constexpr float hbkDegreesPerRadian = static_cast<float>(57.29577951308232);
inline constexpr float hbkRadiansPerDegree = static_cast<float>(0.017453292519943295);

} // namespace CalvexUtil
