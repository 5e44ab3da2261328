#pragma once
// The errors the meshes and the mesh builder raise. All are misc::hbException with the code and
// fixed text given; the range errors are misc::hbIdxRangeException.
#include <cstdint>

namespace cadcam {

inline constexpr int32_t hbMeshUnitsDifferCode = 3512;
inline constexpr int32_t hbMeshInfinityPointsCode = 3514;
inline constexpr int32_t hbMeshPrecisionDiffersCode = 3515;

// 3512 "Could not merge two meshes with different units type"
[[noreturn]] void ThrowMeshUnitsDiffer();
// 3514 "Operation failed because meshes have infinity points"
[[noreturn]] void ThrowMeshInfinityPoints();
// 3515 "Could not merge two meshes with different point coordinates precision"
[[noreturn]] void ThrowMeshPrecisionDiffers();
// misc::hbIdxRangeException (count - 1, index): index is not below count.
[[noreturn]] void ThrowMeshIndexOutOfRange(uint64_t count, uint64_t index);

} // namespace cadcam
