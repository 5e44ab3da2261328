// hbkSectionPlaneHandler::DrawPlanes: each enabled section plane as a translucent quad around
// its anchor, with an opaque outline.
#include "overlays/hbkSectionPlaneHandler.h"
#include "render/hbGLAttributesGuard.h"

namespace CalvexUtil {

namespace {

// The quad's half size, in box diagonals, and how far in front of the plane it lies, in half
// sizes.
constexpr float kHalfSizePerDiagonal = 0.75f;
constexpr float kOffsetPerHalfSize = 1.0f / 1000.0f;

using GL = hbGLFunctions;

} // namespace

void hbkSectionPlaneHandler::DrawPlanes() const {
    const hbGLAttributesGuard attributes;
    if (primaryPlane->enabled && drawPrimaryPlane)
        DrawPlaneQuad(true);
    if (secondaryPlane->enabled && drawSecondaryPlane)
        DrawPlaneQuad(false);
}

void hbkSectionPlaneHandler::DrawPlaneQuad(bool primary) const {
    const hbkDirectedSectionPlane& plane = GetDirectedPlane(primary);
    const hbkColor& colour = primary ? primaryQuadColor : secondaryQuadColor;
    const float s = kHalfSizePerDiagonal * renderable->boundingBox.GetDiagonal();
    const Vector& n = plane.normal;
    const Vector su = plane.direction * s;
    const Vector sv = cadcam::Cross(n, plane.direction) * s;
    const Vector q = GetAnchor(primary) + n * (s * kOffsetPerHalfSize);
    const Vector corners[4] = {q - su - sv, q + su - sv, q + su + sv, q - su + sv};

    const hbGLFunctions gl;
    gl.glColorMaterial(GL::GL_FRONT_AND_BACK, GL::GL_AMBIENT_AND_DIFFUSE);
    gl.glDisable(GL::GL_LIGHTING);
    gl.glBlendFunc(GL::GL_SRC_ALPHA, GL::GL_ONE_MINUS_SRC_ALPHA);
    gl.glEnable(GL::GL_BLEND);
    gl.glDepthMask(GL::GL_FALSE);
    gl.glEnable(GL::GL_COLOR_MATERIAL);
    gl.glDisable(GL::GL_CULL_FACE);
    gl.glColor4f(colour.GetRedF(), colour.GetGreenF(), colour.GetBlueF(), colour.GetAlphaF());
    gl.glBegin(GL::GL_QUADS);
    gl.glNormal3f(-n.x, -n.y, -n.z);
    for (const Vector& corner : corners)
        gl.glVertex3f(corner.x, corner.y, corner.z);
    gl.glEnd();
    // The outline in the same colour, opaque.
    gl.glDisable(GL::GL_BLEND);
    gl.glBegin(GL::GL_LINE_LOOP);
    for (const Vector& corner : corners)
        gl.glVertex3f(corner.x, corner.y, corner.z);
    gl.glEnd();
}

} // namespace CalvexUtil
