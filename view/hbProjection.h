#pragma once
// The projection of the 3D view, computed without GL: a perspective view with a 40 degree
// vertical field of view, or an orthographic view of the same scene.
//
// Near and far follow the scene box as seen along the viewing axis: every corner's depth is
// |(corner - eye) . d| with d = (eye - centre) normalised (corners behind the eye count with
// their distance too); near = half the smallest depth, also bounded by the reference distance
// (the distance of the last grabbed point, 3e38 for none), far = twice the largest; 1e-4 and
// 5000 when no depth is known; near 1.0 with the floor reflection (the mirrored scene lies
// below the box). Lengths are world units.
//
// Orthographic, with z the camera's zoom: x from -100 z to 100 z, y from -100 z / aspect to
// 100 z / aspect, so a window twice as wide as high shows 200 z across and 100 z up.
#include <cstdint>

#include "geometry/hbTPoint3d.h"

struct hbProjectionInput {
    using Point = cadcam::hbTPoint3d<float>;

    Point eye;
    Point centre;
    float zoom = 1.0f;
    Point sceneBoxMin;
    Point sceneBoxMax;
    float zoomReferenceDistance = 3e38f;
    bool useFloorReflection = false;
    bool orthoProjection = false;
    // Client size in pixels.
    int32_t width = 0;
    int32_t height = 0;
};

struct hbProjection {
    // False for a window without area (height or width 0, a minimised window): nothing to
    // project, the previous projection stays.
    bool hasArea = false;
    bool orthographic = false;
    float aspect = 1.0f;
    float nearPlane = 1e-4f;
    float farPlane = 5000.0f;
    // Perspective: vertical field of view in degrees.
    float fieldOfView = 40.0f;
    // Orthographic: the view volume's sides.
    float left = 0, right = 0, bottom = 0, top = 0;
};

// Raises hbcadcamException 2189 when eye equals centre (checked before the window's area).
hbProjection ComputeProjection(const hbProjectionInput& input);
