#pragma once
// CalvexUtil::hbkSectionPlaneMouseTransformer: turns a mouse movement (dx, dy in pixels, x to
// the right, y downwards, the difference to the previous position) into a rotation or a
// translation of a section plane, in view coordinates. Rotations are 3 x 3 float matrices
// (cadcam::hbMatrix3x3<float>, m[row][column], applied to column vectors); they need not be
// orthonormal. Held through misc::hbAutoPointer typed to this interface, so it is deleted
// through it.
#include "geometry/hbMatrix3x3.h"
#include "geometry/hbTPoint3d.h"

namespace CalvexUtil {

class hbkSectionPlaneMouseTransformer {
public:
    virtual ~hbkSectionPlaneMouseTransformer() = default;
    virtual cadcam::hbMatrix3x3<float> GetRotation(float dx, float dy) = 0;
    virtual cadcam::hbTPoint3d<float> GetTranslation(float dx, float dy) = 0;
};

} // namespace CalvexUtil
