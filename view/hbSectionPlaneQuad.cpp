#include "view/hbSectionPlaneQuad.h"

#include <cmath>

#include "foundation/hbcadcamException.h"

namespace {

constexpr int32_t kNullVectorError = 2189;
// How far behind the plane the square lies.
constexpr float kSquareOffset = 0.1f;
constexpr float kVerticalTolerance = 1e-4f;

} // namespace

std::optional<hbSectionPlaneQuad> ComputeSectionPlaneQuad(const hbSectionPlaneQuad::Point& normal, float shift,
                                                          const hbSectionPlaneQuad::Point& boxMin,
                                                          const hbSectionPlaneQuad::Point& boxMax) {
    using Point = hbSectionPlaneQuad::Point;
    const Point extent = boxMax - boxMin;
    if (extent.x == 0 && extent.y == 0 && extent.z == 0)
        return std::nullopt;
    const bool vertical = 1.0f - std::fabs(normal.z) < kVerticalTolerance;
    Point u = cadcam::Cross(normal, vertical ? Point(1, 0, 0) : Point(0, 0, 1));
    const float length = cadcam::Length(u);
    if (length == 0)
        throw hbcadcamException(kNullVectorError);
    u = u / length;
    const Point v = cadcam::Cross(normal, u);

    const Point boxCentre = boxMin + extent / 2.0f;
    const Point centre = boxCentre - normal * (cadcam::Dot(normal, boxCentre) - (shift - kSquareOffset));
    const float r = cadcam::Length(extent) / 2.0f;
    hbSectionPlaneQuad quad;
    quad.normal = -normal;
    quad.corners = {centre - r * u - r * v, centre + r * u - r * v, centre + r * u + r * v, centre - r * u + r * v};
    return quad;
}
