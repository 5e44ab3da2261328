#pragma once
// Checks of the values the section plane code is given: a coordinate or value that is not a
// finite number is refused before anything changes.
#include "geometry/hbTPoint3d.h"

namespace CalvexUtil {

// Raises misc::hbException naming operation and what when a coordinate of v, or value, is not
// a finite number.
void CheckFiniteSectionVector(const cadcam::hbTPoint3d<float>& v, const wchar_t* operation, const wchar_t* what);
void CheckFiniteSectionValue(float value, const wchar_t* operation, const wchar_t* what);

} // namespace CalvexUtil
