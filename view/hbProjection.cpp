/*
 * Fits the near and far planes to the scene box as seen from the eye, then derives the aspect and
 * the orthographic sides from the client size. The result is a plain value; no GL state is read or
 * changed.
 */
#include "view/hbProjection.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbcadcamException.h"

namespace {

constexpr int32_t kNullVectorError = 2189;
constexpr float kSmallestNear = 1e-5f;
constexpr float kDefaultNear = 1e-4f;
constexpr float kDefaultFar = 5000.0f;
constexpr float kNoFar = -3e38f;
constexpr float kNoNear = 3e38f;
constexpr float kFloorReflectionNear = 1.0f;
constexpr float kOrthoHalfWidth = 100.0f;

} // namespace

hbProjection ComputeProjection(const hbProjectionInput& input) {
    using Point = hbProjectionInput::Point;
    Point d = input.eye - input.centre;
    if (d.x == 0 && d.y == 0 && d.z == 0)
        throw hbcadcamException(kNullVectorError);
    d /= cadcam::Length(d);

    // Starts from the grabbed point's distance, so the corners can only pull the near plane
    // closer. Corner depths from 50 to 150 with no grabbed point give near 25 and far 300.
    float nearCandidate = std::max(kSmallestNear, input.zoomReferenceDistance);
    float farCandidate = kNoFar;
    const Point& lo = input.sceneBoxMin;
    const Point& hi = input.sceneBoxMax;
    for (int corner = 0; corner < 8; ++corner) {
        const Point p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const float depth = std::fabs(cadcam::Dot(p - input.eye, d));
        // A depth that is not a number (an infinite box) bounds both by the default near.
        const float bound = depth >= 0 ? depth : kDefaultNear;
        farCandidate = std::max(farCandidate, bound);
        nearCandidate = std::min(nearCandidate, bound);
    }

    hbProjection result;
    // A box with corners at plus and minus 3e38, viewed along z, leaves the near bound at 3e38, so
    // the defaults apply.
    if (farCandidate != kNoFar && nearCandidate != kNoNear) {
        result.nearPlane = nearCandidate * 0.5f;
        result.farPlane = farCandidate * 2.0f;
    } else {
        result.nearPlane = kDefaultNear;
        result.farPlane = kDefaultFar;
    }
    if (input.useFloorReflection)
        result.nearPlane = kFloorReflectionNear;

    result.orthographic = input.orthoProjection;
    result.hasArea = input.width > 0 && input.height > 0;
    if (!result.hasArea)
        return result;
    result.aspect = static_cast<float>(input.width) / static_cast<float>(input.height);
    // Zoom 0.5 in an 800 x 600 window gives half = 50 and top = 37.5.
    const float half = kOrthoHalfWidth * input.zoom;
    result.left = -half;
    result.right = half;
    result.bottom = -half / result.aspect;
    result.top = half / result.aspect;
    return result;
}
