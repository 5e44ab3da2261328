#pragma once
// The in-plane axes of a section plane, along which its cap and its squares are laid out.
//
// For a unit normal n: u = n x (1, 0, 0) when n is nearly vertical (1 - |n . (0, 0, 1)| <
// 1e-4), otherwise u = n x (0, 0, 1); u is normalised and v = n x u. The frame (u, v, n) is
// right-handed (u x v = n), so a quad with corners -u-v, +u-v, +u+v, -u+v around a centre faces
// +n. A u without length (only a zero normal gives one) raises hbcadcamException 2189.
#include "geometry/hbTPoint3d.h"

namespace CalvexUtil {

struct hbkSectionPlaneAxes {
    cadcam::hbTPoint3d<float> u;
    cadcam::hbTPoint3d<float> v;
};

hbkSectionPlaneAxes GetSectionPlaneAxes(const cadcam::hbTPoint3d<float>& unitNormal);

} // namespace CalvexUtil
