/*
 * Turns mouse movements into a section plane's rotation and shift. Only the rotation passes
 * through the accumulated state; the shift depends on its arguments alone.
 */
#include "render/hbkSectionPlaneDefaultMouseTransformer.h"

#include <cmath>

#include "geometry/hbMatrix4x4.h"

namespace CalvexUtil {

hbkSectionPlaneDefaultMouseTransformer::hbkSectionPlaneDefaultMouseTransformer(float translationScale,
                                                                               float rotationScale)
    : m_translationScale(translationScale), m_rotationScale(rotationScale) {}

cadcam::hbMatrix3x3<float> hbkSectionPlaneDefaultMouseTransformer::GetRotation(float dx, float dy) {
    ++m_eventCount;
    m_accumulatedDx += dx;
    m_accumulatedDy += dy;
    if (m_eventCount != m_eventsPerRotation)
        return cadcam::hbMatrix3x3<float>();

    const float length = std::sqrt(m_accumulatedDy * m_accumulatedDy + m_accumulatedDx * m_accumulatedDx);
    // The swapped components make a horizontal drag turn about the vertical axis. Movement (3, 4)
    // gives axis (4, 3, 0) and length 5, so a rotation scale of 0.05 gives 0.25 degrees.
    const cadcam::hbTPoint3d<float> axis(m_accumulatedDy, m_accumulatedDx, 0.0f);
    const cadcam::hbMatrix4x4<float> rotation =
        cadcam::MakeRotation4x4(axis, static_cast<double>(length * m_rotationScale));
    cadcam::hbMatrix3x3<float> result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result.m[i][j] = rotation.m[i][j];

    // Without this reset the count would pass m_eventsPerRotation, and later calls would return
    // only the identity.
    m_accumulatedDx = 0;
    m_accumulatedDy = 0;
    m_eventCount = 0;
    return result;
}

cadcam::hbTPoint3d<float> hbkSectionPlaneDefaultMouseTransformer::GetTranslation(float dx, float dy) {
    return cadcam::hbTPoint3d<float>(m_translationScale * dx, m_translationScale * dy, 0.0f);
}

} // namespace CalvexUtil
