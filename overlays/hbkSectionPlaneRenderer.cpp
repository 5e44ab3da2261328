/*
 * Stores the two planes and the renderable they cut, and places the planes through the centre of
 * its box. Construction and SetRenderable both end in CentrePlanes, which overwrites the shifts
 * but keeps the normals, so a chosen shift has to be set after the renderable.
 */
#include "overlays/hbkSectionPlaneRenderer.h"

namespace CalvexUtil {

hbkSectionPlaneRenderer::hbkSectionPlaneRenderer(const misc::hbAutoPointer<Renderable>& newRenderable)
    : primaryPlane(new hbkSectionPlane(Vector(0, 1, 0), 0, false)),
      secondaryPlane(new hbkSectionPlane(Vector(0, 0, 1), 0, false)),
      renderable(newRenderable) {
    // Runs last because it reads the renderable and both plane records.
    CentrePlanes();
}

void hbkSectionPlaneRenderer::SetPrimaryPlane(const Vector& normal, float shift) {
    primaryPlane->normal = normal;
    primaryPlane->shift = shift;
}

void hbkSectionPlaneRenderer::GetPrimaryPlane(Vector& normal, float& shift) const {
    normal = primaryPlane->normal;
    shift = primaryPlane->shift;
}

void hbkSectionPlaneRenderer::SetSecondaryPlane(const Vector& normal, float shift) {
    secondaryPlane->normal = normal;
    secondaryPlane->shift = shift;
}

void hbkSectionPlaneRenderer::GetSecondaryPlane(Vector& normal, float& shift) const {
    normal = secondaryPlane->normal;
    shift = secondaryPlane->shift;
}

void hbkSectionPlaneRenderer::SetRenderable(const misc::hbAutoPointer<Renderable>& newRenderable) {
    renderable = newRenderable;
    CentrePlanes();
}

hbkSectionPlaneRenderer::Vector hbkSectionPlaneRenderer::GetBoxCentre() const {
    const cadcam::hb3dBoundingBox<float>& box = renderable->boundingBox;
    // Corners (0, 0, 0) and (2, 4, 6) give (1, 2, 3).
    return (box.min + box.max) * 0.5f;
}

void hbkSectionPlaneRenderer::CentrePlanes() {
    const Vector centre = GetBoxCentre();
    // This puts the centre on the plane whatever the normal's length, since the same dot product
    // stands on both sides of normal . x = shift.
    primaryPlane->shift = cadcam::Dot(primaryPlane->normal, centre);
    secondaryPlane->shift = cadcam::Dot(secondaryPlane->normal, centre);
}

} // namespace CalvexUtil
