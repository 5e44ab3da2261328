#pragma once
// CalvexUtil::hbRendering::GetViewRay: the view ray through the centre of the current viewport,
// from the current modelview and projection matrices: its origin is the point of the near
// plane under the viewport's centre (x + width / 2, y + height / 2), its direction the unit
// vector from there to the far plane's point (zero when the two points coincide, which is also
// what a singular matrix gives). A GL error pending after the matrices or the viewport are
// read raises misc::hbException (CheckGLError). Missing entry points leave zeros.
#include "render/hbRenderGroupSorterInternal.h"

namespace CalvexUtil::hbRendering {

ViewRay GetViewRay();

} // namespace CalvexUtil::hbRendering
