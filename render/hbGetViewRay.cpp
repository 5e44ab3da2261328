/*
 * Casts a ray by reading the fixed-function GL state and unprojecting one window point twice, at
 * depth 0 and at depth 1. Both matrices are read before the first CheckGLError and the viewport
 * before the second, so the line constant passed along tells which read failed. The calling thread
 * needs a current GL context.
 */
#include "render/hbGetViewRay.h"

#include <cmath>

#include "render/hbGLFunctions.h"
#include "render/hbkUtilityHelper.h"

namespace CalvexUtil::hbRendering {
namespace {

// The module and lines the GL error messages of the ray name.
constexpr const char* kSource = "hbCalvexRendering";
constexpr int kMatricesLine = 344;
constexpr int kViewportLine = 349;

} // namespace

ViewRay GetViewRay() {
    const hbGLFunctions gl;
    double modelview[16] = {}, projection[16] = {};
    gl.glGetDoublev(hbGLDefines::GL_MODELVIEW_MATRIX, modelview);
    gl.glGetDoublev(hbGLDefines::GL_PROJECTION_MATRIX, projection);
    CheckGLError(kSource, kMatricesLine);
    int viewport[4] = {};
    gl.glGetIntegerv(hbGLDefines::GL_VIEWPORT, viewport);
    CheckGLError(kSource, kViewportLine);

    // gluUnProject expects window coordinates, so the viewport's offset counts: a viewport of {10,
    // 20, 800, 600} gives 410, 320.
    const float wx = static_cast<float>(viewport[0]) + static_cast<float>(viewport[2]) * 0.5f;
    const float wy = static_cast<float>(viewport[1]) + static_cast<float>(viewport[3]) * 0.5f;
    double nearPoint[3] = {}, farPoint[3] = {};
    gl.gluUnProject(wx, wy, 0.0, modelview, projection, viewport, &nearPoint[0], &nearPoint[1], &nearPoint[2]);
    gl.gluUnProject(wx, wy, 1.0, modelview, projection, viewport, &farPoint[0], &farPoint[1], &farPoint[2]);

    ViewRay ray;
    ray.origin = {static_cast<float>(nearPoint[0]), static_cast<float>(nearPoint[1]), static_cast<float>(nearPoint[2])};
    const cadcam::hbTPoint3d<float> farF(static_cast<float>(farPoint[0]), static_cast<float>(farPoint[1]),
                                         static_cast<float>(farPoint[2]));
    cadcam::hbTPoint3d<float> d = farF - ray.origin;
    // Coincident points keep the zero vector, as dividing by a length of 0 would give NaN.
    if (d.x != 0.0f || d.y != 0.0f || d.z != 0.0f)
        d = d / cadcam::Length(d);
    ray.direction = d;
    return ray;
}

} // namespace CalvexUtil::hbRendering
