#pragma once
// Checks and normalisation of the float vectors of the section plane code.
#include "geometry/hbTPoint3d.h"

namespace CalvexUtil {

// v / |v|. An exactly zero v raises hbcadcamException 2189 ("Can't normalize null vector.").
cadcam::hbTPoint3d<float> NormalisedSectionVector(const cadcam::hbTPoint3d<float>& v);

// Raises misc::hbException naming operation and what when a coordinate of v, or value, is not
// a finite number.
void CheckFiniteSectionVector(const cadcam::hbTPoint3d<float>& v, const wchar_t* operation, const wchar_t* what);
void CheckFiniteSectionValue(float value, const wchar_t* operation, const wchar_t* what);

} // namespace CalvexUtil
