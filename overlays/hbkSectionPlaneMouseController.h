#pragma once
// hbkSectionPlaneMouseController: turns a mouse drag into a rotation of a section plane in
// world coordinates. Its transformer maps the movement to a rotation in view coordinates; the
// controller carries it into world coordinates with the modelview matrix of the last frame.
//
// Matrices: the cached modelview is 16 floats in the order glGetFloatv returns them
// (column-major). Rotations are cadcam::hbMatrix3x3<float> (m[row][column], applied to column
// vectors). GUI thread only.
#include "foundation/hbAutoPointer.h"
#include "geometry/hbMatrix3x3.h"
#include "render/hbkSectionPlaneMouseTransformer.h"

class hbkSectionPlaneMouseController {
public:
    using Transformer = CalvexUtil::hbkSectionPlaneMouseTransformer;

    // Keeps the transformer (an empty one makes every rotation the identity); the cached
    // modelview starts as the identity.
    explicit hbkSectionPlaneMouseController(const misc::hbAutoPointer<Transformer>& transformer = {});

    // Caches GL_MODELVIEW_MATRIX of the current context (glGetFloatv). Called on every frame.
    void UpdateModelView();

    // The rotation for the movement (dx, dy) (pixels since the last event, x to the right, y
    // downwards), in world coordinates:
    // - without a transformer, the identity;
    // - R = the transformer's rotation; when every element is within 1e-5 of the identity's,
    //   R unchanged (the cached modelview is not used);
    // - otherwise the upper left 3 x 3 of M R4 inverse(M): M the cached modelview's 16 floats
    //   read row by row with elements 12, 13 and 14 (its translation) set to 0, so that M is
    //   the transpose of the modelview's linear part; R4 = R with 0 in the new row and column
    //   and 1 in the corner. A singular M raises misc::hbMathException "Can compute inverse
    //   only for nonsingular matrices (det != 0)".
    cadcam::hbMatrix3x3<float> GetRotation(float dx, float dy);

    const float* GetCachedModelView() const { return m_modelView; }

private:
    misc::hbAutoPointer<Transformer> m_transformer;
    float m_modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
