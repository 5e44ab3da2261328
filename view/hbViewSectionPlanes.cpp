// The section-plane squares of the overlay pass: each enabled plane of the engine as a grey
// translucent quad with an opaque outline.
#include <cmath>

#include "app/hbDocument.h"
#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbcadcamException.h"
#include "render/hbGLAttributesGuard.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbSectionPlaneQuad.h"

namespace {

constexpr int32_t kNullVectorError = 2189;

// Divides by the length, so (0, 0, 2) becomes (0, 0, 1). Only a length of exactly zero has no
// direction and raises the error; very short normals are still scaled up.
hbkPoint3f UnitNormal(const hbkPoint3f& normal) {
    const float length = cadcam::Length(normal);
    if (length == 0)
        throw hbcadcamException(kNullVectorError);
    return normal / length;
}

} // namespace

void CCalvexApplicationSampleView::DrawSectionPlanes() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    hbkPoint3f normal(0, 0, 0);
    float shift = 0;
    bool enabled = false;
    engine->GetPrimarySectionPlane(normal, shift, enabled);
    // Without the primary plane the secondary one is not shown either.
    if (!enabled)
        return;
    DrawSectionPlane(UnitNormal(normal), shift);
    // The same three variables serve both planes, so they are cleared first; otherwise an output
    // the getter left alone would still hold the primary plane's value.
    normal = hbkPoint3f(0, 0, 0);
    shift = 0;
    enabled = false;
    engine->GetSecondarySectionPlane(normal, shift, enabled);
    if (enabled)
        DrawSectionPlane(UnitNormal(normal), shift);
}

void CCalvexApplicationSampleView::DrawSectionPlane(const cadcam::hbTPoint3d<float>& normal, float shift) {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document)
        return;
    // An empty result ends the call here, before any GL state has been touched.
    const std::optional<hbSectionPlaneQuad> quad =
        ComputeSectionPlaneQuad(normal, shift, document->sceneBoxMin, document->sceneBoxMax);
    if (!quad)
        return;
    // Nothing below is set back by hand, so this guard has to exist before the first state change.
    CalvexUtil::hbGLAttributesGuard attributes;
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // The quad is still tested against the depth buffer but does not write to it, so things drawn
    // later behind the translucent square are not hidden by it.
    glDepthMask(GL_FALSE);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_CULL_FACE);
    glColor4f(0.5f, 0.5f, 0.5f, 0.2f);
    glBegin(GL_QUADS);
    glNormal3f(quad->normal.x, quad->normal.y, quad->normal.z);
    for (const hbSectionPlaneQuad::Point& corner : quad->corners)
        glVertex3f(corner.x, corner.y, corner.z);
    glEnd();
    // The outline in the same grey, opaque.
    glDisable(GL_BLEND);
    // With blending off, the alpha of 0.2 that is still current has no effect, so the colour needs
    // no second call. A line strip does not close itself, hence the first corner again at the end.
    glBegin(GL_LINE_STRIP);
    for (const hbSectionPlaneQuad::Point& corner : quad->corners)
        glVertex3f(corner.x, corner.y, corner.z);
    glVertex3f(quad->corners[0].x, quad->corners[0].y, quad->corners[0].z);
    glEnd();
}
