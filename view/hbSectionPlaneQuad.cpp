/*
 * Computes the square drawn for a section plane from the plane and the scene box alone, without
 * GL.
 */
#include "view/hbSectionPlaneQuad.h"

#include <cmath>

#include "overlays/hbkSectionPlaneAxes.h"

namespace {

// How far behind the plane the square lies.
constexpr float kSquareOffset = 0.1f;

} // namespace

std::optional<hbSectionPlaneQuad> ComputeSectionPlaneQuad(const hbSectionPlaneQuad::Point& normal, float shift,
                                                          const hbSectionPlaneQuad::Point& boxMin,
                                                          const hbSectionPlaneQuad::Point& boxMax) {
    using Point = hbSectionPlaneQuad::Point;
    const Point extent = boxMax - boxMin;
    // Only a box that is a single point is refused; a flat box still has a diagonal.
    if (extent.x == 0 && extent.y == 0 && extent.z == 0)
        return std::nullopt;
    const CalvexUtil::hbkSectionPlaneAxes axes = CalvexUtil::GetSectionPlaneAxes(normal);
    const Point& u = axes.u;
    const Point& v = axes.v;

    const Point boxCentre = boxMin + extent / 2.0f;
    // With normal (0, 0, 1), shift 5 and a box centre at z = 2, this subtracts 2 - 4.9 = -2.9 and
    // lands at z = 4.9. The normal must have unit length for this to hold.
    const Point centre = boxCentre - normal * (cadcam::Dot(normal, boxCentre) - (shift - kSquareOffset));
    const float r = cadcam::Length(extent) / 2.0f;
    hbSectionPlaneQuad quad;
    quad.normal = -normal;
    quad.corners = {centre - r * u - r * v, centre + r * u - r * v, centre + r * u + r * v, centre - r * u + r * v};
    return quad;
}
