/*
 * Raises the mesh errors out of line, pairing codes with their texts here so that callers need not
 * include the exception headers.
 */
#include "mesh/hbMeshErrors.h"

#include "foundation/hbException.h"
#include "foundation/hbRangeException.h"
#include "mesh/hbContainerMeshDefines.h"

namespace cadcam {

void ThrowMeshUnitsDiffer() {
    throw misc::hbException(hbMeshUnitsDifferCode, L"Could not merge two meshes with different units type");
}

void ThrowMeshInfinityPoints() {
    throw misc::hbException(hbMeshInfinityPointsCode, L"Operation failed because meshes have infinity points");
}

void ThrowMeshPrecisionDiffers() {
    throw misc::hbException(hbMeshPrecisionDiffersCode,
                            L"Could not merge two meshes with different point coordinates precision");
}

void ThrowMeshIndexOutOfRange(uint64_t count, uint64_t index) {
    // The exception takes the largest valid index, not the count: index 5 into 5 elements gives
    // (4, 5).
    throw misc::hbIdxRangeException<unsigned long long>(count - 1, index);
}

void ThrowCornerOutOfRange(std::size_t corner) {
    throw misc::hbIdxRangeException<unsigned long long>(2, corner);
}

} // namespace cadcam
