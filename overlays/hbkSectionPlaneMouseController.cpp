/*
 * Turns a mouse movement into a world rotation by placing the transformer's rotation between a
 * matrix taken from the cached modelview and its inverse. UpdateModelView fills that cache and
 * GetRotation only reads it, so the result follows the view as of the latest update.
 */
#include "overlays/hbkSectionPlaneMouseController.h"

#include <algorithm>
#include <cmath>

#include "geometry/hbMatrix4x4.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"

namespace {

// A rotation this close to the identity, element by element, is passed on unchanged.
constexpr float kIdentityTolerance = 1e-5f;

bool IsNearIdentity(const cadcam::hbMatrix3x3<float>& r) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(std::abs(r.m[i][j] - (i == j ? 1.0f : 0.0f)) <= kIdentityTolerance))
                return false;
    return true;
}

} // namespace

hbkSectionPlaneMouseController::hbkSectionPlaneMouseController(const misc::hbAutoPointer<Transformer>& transformer)
    : m_transformer(transformer) {}

void hbkSectionPlaneMouseController::UpdateModelView() {
    const CalvexUtil::hbGLFunctions gl;
    CalvexUtil::hbGLContextWrapper lock;
    float read[16];
    // Seeding the buffer with the cached values means that a glGetFloatv that fails and writes
    // nothing leaves the cache unchanged.
    std::copy(m_modelView, m_modelView + 16, read);
    gl.glGetFloatv(CalvexUtil::hbGLFunctions::GL_MODELVIEW_MATRIX, read);
    std::copy(read, read + 16, m_modelView);
}

cadcam::hbMatrix3x3<float> hbkSectionPlaneMouseController::GetRotation(float dx, float dy) {
    if (!m_transformer)
        return cadcam::hbMatrix3x3<float>();
    const cadcam::hbMatrix3x3<float> r = m_transformer->GetRotation(dx, dy);
    if (IsNearIdentity(r))
        return r;

    cadcam::hbMatrix4x4<float> m;
    // Reading column-major floats row by row transposes them: i = 6, row 2 of column 1 in GL,
    // lands in m[1][2]. For a pure rotation the transpose is the inverse, so M leads from view to
    // world.
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = (i >= 12 && i <= 14) ? 0.0f : m_modelView[i];
    cadcam::hbMatrix4x4<float> r4;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r4.m[i][j] = r.m[i][j];
    const cadcam::hbMatrix4x4<float> world = m * r4 * m.GetInverse();
    cadcam::hbMatrix3x3<float> result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result.m[i][j] = world.m[i][j];
    return result;
}
