#pragma once
// calvex pick ray: the line through a window pixel of the engine's last draw.
//
// The camera is the GL modelview and projection matrices and the viewport that were current
// at the last Draw or UpdateDisplay (column-major, as GL gives them; the program draws the
// stock once more before it picks). The pixel's centre, y counted down from the top of the
// viewport, is unprojected onto the near and the far plane.
#include <array>
#include <cstdint>

#include "engine/hbkVec3.h"

namespace calvex {

struct hbkDrawCamera {
    std::array<double, 16> modelView{}, projection{};
    std::array<int32_t, 4> viewport{};
    bool Valid() const { return viewport[2] > 0 && viewport[3] > 0; }
};

// The near and far points of pixel (x, y); false without a camera or with a singular one.
bool PixelRay(const hbkDrawCamera& camera, int32_t x, int32_t y, hbkVec3& nearPoint, hbkVec3& farPoint);

// The window position (x, y down from the viewport's top, in pixels) and the depth (-1 near
// .. 1 far) of a world point; false when it lies in the camera's plane.
bool ProjectPoint(const hbkDrawCamera& camera, const hbkVec3& point, double& x, double& y, double& depth);

} // namespace calvex
