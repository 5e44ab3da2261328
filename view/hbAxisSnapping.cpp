/*
 * Picks the world axis that stands most upright on the screen, or keeps the current one. Each axis
 * gets a measure, from the up vector alone or by projecting a step from the pivot through both
 * matrices, and the largest must win clearly. The matrices are read only in perspective, where
 * they must not be null.
 */
#include "view/hbAxisSnapping.h"

#include <cmath>

namespace {

using Point = hbAxisSnappingInput::Point;

float Sign(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }

// The column-major 4 x 4 matrix m applied to (p, 1).
void Transform(const float m[16], const float p[4], float out[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row] * p[3];
}

// The clip y divided by the clip w of p under projection after modelview.
float NormalisedY(const float modelView[16], const float projection[16], const Point& p) {
    const float world[4] = {p.x, p.y, p.z, 1.0f};
    float eye[4], clip[4];
    Transform(modelView, world, eye);
    Transform(projection, eye, clip);
    return clip[1] / clip[3];
}

float EyeZ(const float modelView[16], const Point& p) {
    const float world[4] = {p.x, p.y, p.z, 1.0f};
    float eye[4];
    Transform(modelView, world, eye);
    return eye[2];
}

} // namespace

Point SnapRotationAxis(const hbAxisSnappingInput& input) {
    const Point& v = input.v;
    const Point axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float vk[3] = {v.x, v.y, v.z};
    float m[3];
    if (input.orthographic) {
        for (int k = 0; k < 3; ++k)
            m[k] = std::fabs(vk[k]);
    } else {
        const float* P = input.projection;
        const float ze = EyeZ(input.modelView, input.pivot);
        // ze is negative in front of the eye, so -0.5 makes the step positive: P[5] = 2, P[9] = 0,
        // ze = -8 give 2.
        const float quarterHeight = ((P[9] + 1.0f) / P[5]) * ze * -0.5f;
        const float y0 = NormalisedY(input.modelView, P, input.pivot);
        for (int k = 0; k < 3; ++k) {
            const Point p = input.pivot + axes[k] * (Sign(vk[k]) * quarterHeight);
            m[k] = std::fabs(NormalisedY(input.modelView, P, p) - y0);
        }
    }

    const Point extent = input.sceneBoxMax - input.sceneBoxMin;
    // A 100 x 100 x 20 box counts as flat: 20 * 200 < 100 * 100.
    if (extent.z * (extent.x + extent.y) < extent.x * extent.y)
        m[2] *= 5.0f;

    int winner = 2;
    if (m[0] > m[1] && m[0] > m[2])
        winner = 0;
    else if (m[1] > m[2])
        winner = 1;
    bool clear = true;
    // Measures 0.9, 0.4, 0.1 snap because 0.9 > 0.8; all-zero or NaN measures fail the negated
    // test and keep the current axis.
    for (int k = 0; k < 3; ++k)
        if (k != winner && !(m[winner] > 2.0f * m[k]))
            clear = false;
    if (clear)
        return axes[winner] * Sign(vk[winner]);
    if (cadcam::Dot(input.currentAxis, v) < 0)
        return input.currentAxis * -1.0f;
    return input.currentAxis;
}
