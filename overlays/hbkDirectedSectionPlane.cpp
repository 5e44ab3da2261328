/*
 * Derives the in-plane direction while the plane is constructed, through a static function that
 * also works without a plane object.
 */
#include "overlays/hbkDirectedSectionPlane.h"

#include "overlays/hbkSectionPlaneChecks.h"
#include "overlays/hbkUnitVector.h"

hbkDirectedSectionPlane::hbkDirectedSectionPlane(const cadcam::hbTPoint3d<float>& planeNormal, float planeShift,
                                                 bool planeEnabled)
    : hbkSectionPlane(planeNormal, planeShift, planeEnabled), direction(GetInPlaneDirection(planeNormal)) {}

cadcam::hbTPoint3d<float> hbkDirectedSectionPlane::GetInPlaneDirection(const cadcam::hbTPoint3d<float>& normal) {
    CalvexUtil::CheckFiniteSectionVector(normal, L"hbkDirectedSectionPlane", L"normal");
    const cadcam::hbTPoint3d<float> n = CalvexUtil::UnitVector(normal);
    const float a = n.x;
    const float b = n.y;
    const float c = n.z;
    // The products cancel in the dot product with n, so w is perpendicular; normal (0, 0, 1) gives
    // (1, 0, 0).
    cadcam::hbTPoint3d<float> w(c * c - a * b, a * a - b * c, b * b - c * a);
    // w vanishes only when a, b and c agree, so c is nonzero here and the replacement can be
    // normalized.
    if (w.x == 0 && w.y == 0 && w.z == 0)
        w = cadcam::hbTPoint3d<float>(c, 0, -a);
    return CalvexUtil::UnitVector(w);
}
