#pragma once
// CalvexUtil::hbkSectionPlaneHandler: the section plane renderer's planes made editable: each
// plane (normal . x = shift) keeps an in-plane direction (hbkDirectedSectionPlane) and an
// anchor, a point on the plane about which it turns and around which its quad is drawn.
//
// - ResetPlanes (at construction and on every engine reset): primary normal (0, 1, 0),
//   secondary (0, 0, 1), both disabled, both through the centre of the renderable's box (the
//   origin for an empty box), both anchors there; fill colours (229, 51, 51, 127), quad
//   colours (127, 127, 127, 51).
// - SetPrimaryPlane / SetSecondaryPlane store the normal as given (unit expected) and derive
//   the direction; the anchor stays when it lies within 1e-6 of the new plane
//   (|anchor . normal - shift| < 1e-6), else it becomes the box centre projected along the
//   normal onto the plane.
// - RotatePlane (R a 3 x 3 matrix, m[row][column], applied to column vectors, not necessarily
//   orthonormal): n' = R n and u' = R u, each normalised; when |n' . u'| > 0.001, u' is made
//   perpendicular again by changing one component (x when |n'.x| > 0.001, else y when
//   |n'.y| > 0.001, else z) and normalised again; the shift becomes anchor . n'.
// - ShiftPlane: the anchor moves by distance times the stored normal; shift = anchor . normal.
// - DrawPlanes (hbkSectionPlaneQuads.cpp): each enabled plane whose draw flag is set as a quad
//   of half size s = 0.75 times the box diagonal around anchor + normal s / 1000 (just in front
//   of the plane), along its direction u and v = normal x u, blended in its quad colour
//   without depth writes, with an opaque outline.
// Zero vectors raise hbcadcamException 2189, values that are not finite misc::hbException;
// a failed operation changes nothing. GUI thread only.
#include "geometry/hbMatrix3x3.h"
#include "overlays/hbkDirectedSectionPlane.h"
#include "overlays/hbkSectionPlaneRenderer.h"

namespace CalvexUtil {

class hbkSectionPlaneHandler : public hbkSectionPlaneRenderer {
public:
    // The renderer with the added fields (quad colours opaque black, anchors at the origin,
    // draw flags true), then ResetPlanes.
    explicit hbkSectionPlaneHandler(const misc::hbAutoPointer<Renderable>& renderable);

    void ResetPlanes();

    void SetPrimaryPlane(const Vector& normal, float shift) override;
    void SetSecondaryPlane(const Vector& normal, float shift) override;
    // The renderer's version (which centres both planes), then both anchors become the centre
    // of the new box.
    void SetRenderable(const misc::hbAutoPointer<Renderable>& renderable) override;

    // Turns the primary (true) or the secondary plane about its anchor.
    void RotatePlane(const cadcam::hbMatrix3x3<float>& rotation, bool primary);
    // Moves the chosen plane by distance along its normal (world units).
    void ShiftPlane(float distance, bool primary);

    // The quads of the enabled planes, all GL attributes pushed and popped. Needs a current
    // GL context selected by an hbGLContextWrapper; an uninitialised box raises
    // "Uninitialized bounding box used".
    void DrawPlanes() const;

    const hbkDirectedSectionPlane& GetDirectedPlane(bool primary) const {
        return primary ? *m_primaryDirected : *m_secondaryDirected;
    }
    const Vector& GetAnchor(bool primary) const { return primary ? m_primaryAnchor : m_secondaryAnchor; }

    hbkColor primaryQuadColor;
    hbkColor secondaryQuadColor;
    bool drawPrimaryPlane = true;
    bool drawSecondaryPlane = true;

private:
    // The centre of the renderable's box when the box is initialised, else the origin.
    Vector GetInitialisedBoxCentre() const;
    void SetPlane(bool primary, const Vector& normal, float shift);
    void DrawPlaneQuad(bool primary) const;

    misc::hbAutoPointer<hbkDirectedSectionPlane> m_primaryDirected;
    misc::hbAutoPointer<hbkDirectedSectionPlane> m_secondaryDirected;
    Vector m_primaryAnchor;
    Vector m_secondaryAnchor;
};

} // namespace CalvexUtil
