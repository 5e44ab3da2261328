#pragma once
// CalvexUtil::hbkSectionPlaneRenderer: the plane state of the renderer that draws a solid (the
// stock) cut open by one or two section planes and closes the cut faces with caps.
//
// Planes are normal . x = shift (hbkSectionPlane); the solid is kept on the side
// normal . x <= shift of the primary plane, and of the secondary one when both are enabled.
// Normals are expected to be of unit length; the setters store them as given.
//
// Defaults after construction: primary normal (0, 1, 0), secondary normal (0, 0, 1), both
// disabled, both through the centre of the renderable's box (the origin for an empty box);
// both fill colours (229, 51, 51, 127); fillPrimary, fillSecondary and addHalfspaces true.
// The owner overwrites colours and flags with the engine's section settings.
//
// Draw (hbkSectionPlaneCapping.cpp) draws the renderable cut open and closes the cut faces
// with flat caps found with the stencil buffer. It needs a current GL context selected by an
// hbGLContextWrapper, with a stencil buffer, and takes four free GL_CLIP_PLANEi of it.
#include "foundation/hbAutoPointer.h"
#include "overlays/hbkSectionPlane.h"
#include "render/hbkColor.h"
#include "render/hbkSectionPlaneRenderable.h"

namespace CalvexUtil {

class hbkSectionPlaneRenderer {
public:
    using Renderable = hbkSectionPlaneRenderable;
    using Vector = cadcam::hbTPoint3d<float>;

    // Sets the defaults, keeps the renderable and centres both planes. A null renderable
    // raises the null-access error of misc::hbAutoPointer.
    explicit hbkSectionPlaneRenderer(const misc::hbAutoPointer<Renderable>& renderable);
    virtual ~hbkSectionPlaneRenderer() = default;
    hbkSectionPlaneRenderer(const hbkSectionPlaneRenderer&) = delete;
    hbkSectionPlaneRenderer& operator=(const hbkSectionPlaneRenderer&) = delete;

    // With the primary plane disabled: the renderable once, nothing else. Otherwise the
    // renderable is drawn five times (six when both planes are enabled and addHalfspaces is
    // set): the kept part (normal . x <= shift of the primary plane; with the secondary plane
    // too, the intersection of both kept sides, or their union with addHalfspaces), then four
    // stencil-marking passes; each enabled plane's cap is drawn in its fill colour where the
    // stencil shows a cut face. All attributes are pushed and popped on every way out.
    // Raises hbcadcamException 2189 for a zero normal and misc::hbException "OpenGL Output -
    // Draw - No more free clip planes available!" when four clip planes cannot be had.
    virtual void Draw();

    // Store the normal unchanged and the shift; the enabled flag stays.
    virtual void SetPrimaryPlane(const Vector& normal, float shift);
    virtual void GetPrimaryPlane(Vector& normal, float& shift) const;
    virtual void SetSecondaryPlane(const Vector& normal, float shift);
    virtual void GetSecondaryPlane(Vector& normal, float& shift) const;
    // Keeps the renderable and centres both planes.
    virtual void SetRenderable(const misc::hbAutoPointer<Renderable>& renderable);

    // The plane records, whose enabled flags the owners set directly.
    hbkSectionPlane& PrimaryPlane() { return *primaryPlane; }
    hbkSectionPlane& SecondaryPlane() { return *secondaryPlane; }
    const hbkSectionPlane& PrimaryPlane() const { return *primaryPlane; }
    const hbkSectionPlane& SecondaryPlane() const { return *secondaryPlane; }
    const misc::hbAutoPointer<Renderable>& GetRenderable() const { return renderable; }

    hbkColor primaryFillColor{0.9f, 0.2f, 0.2f, 0.5f};
    hbkColor secondaryFillColor{0.9f, 0.2f, 0.2f, 0.5f};
    bool fillPrimary = true;
    bool fillSecondary = true;
    bool addHalfspaces = true;

    // Writes a pending GL error (all of them read, the first reported) to standard error as
    // "HBKUtil: <source> (555):\t glError at <source> <line>: <code> <GLU text>". Raises nothing.
    static void CheckGLError(const char* source, int line);

protected:
    // The quad that closes the cut of an enabled plane: a square of half the box diagonal on
    // each side of the box centre's projection onto the plane, facing +normal, in colour.
    void DrawCapQuad(const hbkSectionPlane& plane, const hbkColor& colour) const;

    // (box minimum + box maximum) / 2 of the renderable: the origin for an empty box.
    Vector GetBoxCentre() const;
    // Each plane's shift becomes normal . box centre.
    void CentrePlanes();

    misc::hbAutoPointer<hbkSectionPlane> primaryPlane;
    misc::hbAutoPointer<hbkSectionPlane> secondaryPlane;
    misc::hbAutoPointer<Renderable> renderable;
};

} // namespace CalvexUtil
