#pragma once
// CalvexUtil::hbkSectionPlaneDefaultMouseTransformer: the section-plane mouse controller's
// transformer. A movement (dx, dy) in pixels gives the rotation about the axis (dy, dx, 0) by
// length * rotation scale degrees, and the shift (dx, dy, 0) * translation scale.
//
// The axis keeps its length L = sqrt(dx * dx + dy * dy) (cadcam::MakeRotation4x4 takes it as
// given), so the matrix is not a pure rotation: for small angles it turns by about L times the
// angle, and a fast drag turns the plane with the square of its speed. The plane handler
// normalises the plane vectors after applying it.
//
// Movements are accumulated over a number of events per rotation, which is 1: every
// GetRotation answers for its own movement and empties the accumulation.
#include <cstdint>

#include "render/hbGLFunctions.h"
#include "render/hbkSectionPlaneMouseTransformer.h"

namespace CalvexUtil {

class hbkSectionPlaneDefaultMouseTransformer : public hbkSectionPlaneMouseTransformer, public hbGLFunctions {
public:
    // The scales of the controller are 1.0 (pixels to translation) and 0.05 (degrees of
    // rotation per pixel of movement length).
    hbkSectionPlaneDefaultMouseTransformer(float translationScale, float rotationScale);

    // Adds the movement to the accumulation; on the last event of a rotation returns the upper
    // left 3 x 3 of MakeRotation4x4((ady, adx, 0), L * rotation scale) for the accumulated
    // (adx, ady) and their length L, and empties the accumulation; otherwise the identity. A
    // movement of (0, 0) gives the identity.
    cadcam::hbMatrix3x3<float> GetRotation(float dx, float dy) override;
    // (translation scale * dx, translation scale * dy, 0).
    cadcam::hbTPoint3d<float> GetTranslation(float dx, float dy) override;

    float GetTranslationScale() const { return m_translationScale; }
    float GetRotationScale() const { return m_rotationScale; }
    int32_t GetEventCount() const { return m_eventCount; }
    float GetAccumulatedDx() const { return m_accumulatedDx; }
    float GetAccumulatedDy() const { return m_accumulatedDy; }

private:
    float m_translationScale;
    float m_rotationScale;
    int32_t m_eventsPerRotation = 1;
    int32_t m_eventCount = 0;
    float m_accumulatedDx = 0;
    float m_accumulatedDy = 0;
};

} // namespace CalvexUtil
