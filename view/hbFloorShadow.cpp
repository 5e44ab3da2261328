/*
 * Computes the numbers for drawing the floor, its shadow and its mirror image from boxes and
 * camera points, keeping no state between calls. DecideFloor and MakeFloorSquare take the floor's
 * height as an argument, so both need the same value for the decision to fit the square. The
 * shadow capture and the offsets depend only on their own arguments.
 */
#include "view/hbFloorShadow.h"

#include <cmath>

#include "foundation/hbcadcamException.h"

namespace {

constexpr int32_t kNullVectorError = 2189;
constexpr float kFloorBelowStock = 5.0f;
constexpr float kMostOpaqueFloor = 0.95f;
constexpr float kEyeAboveStock = 2.0f;
constexpr float kFloorHalfSide = 200000.0f;

} // namespace

float FloorHeight(float stockMinZ) { return stockMinZ - kFloorBelowStock; }

hbFloorDecision DecideFloor(const hbFloorPoint& eye, const hbFloorPoint& centre, float floorZ, bool floorReflection,
                            bool floorShadow) {
    hbFloorPoint d = centre - eye;
    // Only an exact zero vector is refused; it has no direction, and the division below would be
    // by zero.
    if (d.x == 0 && d.y == 0 && d.z == 0)
        throw hbcadcamException(kNullVectorError);
    d /= cadcam::Length(d);
    hbFloorDecision decision;
    // With d.z = -0.6 the opacity is 0.7; a level view has d.z = 0 and opacity 1, which is above
    // the limit and hides the floor.
    decision.opacity = (1 - std::fabs(d.z)) * 0.5f + 0.5f;
    decision.shown = (floorReflection || floorShadow) && eye.z > floorZ && eye.z > centre.z &&
                     decision.opacity <= kMostOpaqueFloor;
    return decision;
}

hbShadowCapture MakeShadowCapture(const hbFloorPoint& stockMin, const hbFloorPoint& stockMax) {
    hbShadowCapture capture;
    capture.left = stockMin.x;
    capture.right = stockMax.x;
    capture.bottom = stockMin.y;
    capture.top = stockMax.y;
    capture.hasExtent = capture.right > capture.left && capture.top > capture.bottom;
    capture.nearPlane = 1.0;
    // For a stock from z = 0 to 30 the far distance is 35 and the eye is at 32, so the range ends
    // at z = -3, below the stock's bottom.
    capture.farPlane = static_cast<double>(stockMax.z) - stockMin.z + kFloorBelowStock;
    // Straight down from above the stock's top, wherever the stock lies: looking at the origin
    // would look upwards at a stock below z = -2 and be no direction at all at -2.
    capture.eye = hbFloorPoint(0, 0, stockMax.z + kEyeAboveStock);
    capture.centre = hbFloorPoint(0, 0, stockMax.z + kEyeAboveStock - 1);
    return capture;
}

std::vector<hbShadowOffset> MakeShadowOffsets(int32_t n, float jitter) {
    std::vector<hbShadowOffset> offsets;
    if (n < 1)
        return offsets;
    // Counted, not stepped while below s/2: summed steps may fall short of s/2 and add a row.
    const float step = jitter / static_cast<float>(n);
    // With n = 4 and jitter 2 the step is 0.5 and each axis takes -1, -0.5, 0 and 0.5; +1 is not
    // reached.
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j)
            offsets.push_back({-jitter / 2 + static_cast<float>(i) * step, -jitter / 2 + static_cast<float>(j) * step});
    return offsets;
}

std::array<hbFloorPoint, 4> MakeFloorSquare(const hbFloorPoint& sceneMin, const hbFloorPoint& sceneMax, float floorZ) {
    const float cx = (sceneMin.x + sceneMax.x) / 2;
    const float cy = (sceneMin.y + sceneMax.y) / 2;
    const float h = kFloorHalfSide;
    return {hbFloorPoint(cx - h, cy + h, floorZ), hbFloorPoint(cx - h, cy - h, floorZ),
            hbFloorPoint(cx + h, cy - h, floorZ), hbFloorPoint(cx + h, cy + h, floorZ)};
}
