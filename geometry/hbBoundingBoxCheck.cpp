/*
 * Defines the throw out of line, so callers compile without the exception header.
 */
#include "geometry/hbBoundingBoxCheck.h"

#include "foundation/hbException.h"

namespace cadcam {

void ThrowUninitializedBoundingBox() { throw misc::hbException(0, L"Uninitialized bounding box used"); }

} // namespace cadcam
