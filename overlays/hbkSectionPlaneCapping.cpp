// hbkSectionPlaneRenderer::Draw: the renderable cut open by the section planes, the cut faces
// closed by caps found with the stencil buffer.
//
// Four clip planes, each the lowest-numbered GL_CLIP_PLANEi not enabled at that moment, given
// in the coordinates of the current modelview (n the unit primary normal, d = its shift + 1e-6;
// m, e likewise for the secondary plane; a clip plane keeps the points where its equation is
// >= 0):
//   L1 = (-n, d) keeps n . x <= d     U1 = (n, -d) keeps n . x >= d
//   L2 = (-m, e) keeps m . x <= e     U2 = (m, -e) keeps m . x >= e
//
// Passes (secondaryOn = both planes enabled, unionMode = secondaryOn and addHalfspaces; the
// "blend rule" writes depth only while GL_BLEND is disabled):
//   1 visible, first part: L1, and L2 when secondaryOn and not unionMode; culling when
//     fillPrimary; stencil cleared, test off.
//   2 visible, second part (unionMode only): U1 and L2; culling when fillSecondary.
//     The stencil is cleared again when fillPrimary or fillSecondary.
//   3, 4 mark: the whole renderable, then the part beyond the primary plane (U1), colour and
//     depth writes off, culling off, stencil (GL_ALWAYS, 1, 1) with (KEEP, INVERT, INVERT):
//     the stencil's lowest bit ends as the parity of the kept surface's layers along each
//     pixel's ray, 1 where the ray meets the plane inside the solid.
//   5 primary cap where the stencil is 1 (GL_EQUAL, 1, 1), inverting it behind the cap so that
//     it is drawn once; clipped by L2 (intersection) or U2 (union). The stencil is cleared
//     when secondaryOn.
//   6, 7 mark for the secondary plane (whole, then U2); 8 the secondary cap, clipped by L1
//     (intersection) or U1 (union).
//   9 every clip plane off, the depth test on; then the attributes are popped.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "foundation/hbException.h"
#include "overlays/hbkSectionPlaneAxes.h"
#include "overlays/hbkSectionPlaneRenderer.h"
#include "overlays/hbkUnitVector.h"
#include "render/hbGLAttributesGuard.h"
#include "render/hbGLDiagnostic.h"
#include "render/hbGLFunctions.h"

namespace CalvexUtil {

namespace {

// The stencil operation of the marking and cap passes.
constexpr hbGLTypes::GLenum kInvert = 0x150A;  // GL_INVERT

constexpr char kSource[] = "hbkSectionPlaneRenderer";
// The line the diagnostics of the GL error check name as theirs.
constexpr int kDiagnosticLine = 555;
// How far beyond each plane its clip planes cut, so that the cap in the plane itself is not
// clipped away with the stock.
constexpr double kClipOffset = 1e-6;
// glGetError is read until it answers 0; a context that keeps answering errors stops here.
constexpr int kMaxErrorReads = 64;

// Where the GL error check sits in the drawing, as the diagnostics name it.
enum CheckLine {
    kAtStart = 52,
    kAfterClipPlanes = 135,
    kAfterVisiblePasses = 279,
    kAfterWholeMarking = 298,
    kAfterHalfMarking = 367,
    kAfterCaps = 432,
    kAfterCleanUp = 488,
    kAfterClipPlaneCount = 502,
};

// The four clip planes of one Draw. A plane that could not be taken (no GL version string)
// is left out of every switch.
class SectionClipPlanes : public hbGLFunctions {
public:
    // Takes and loads L1, U1, L2, U2 (see the top of the file), each enabled at once.
    SectionClipPlanes(const hbkSectionPlane& primary, const hbkSectionPlane& secondary) {
        const cadcam::hbTPoint3d<float> n = UnitVector(primary.normal);
        const cadcam::hbTPoint3d<float> m = UnitVector(secondary.normal);
        const double d = static_cast<double>(primary.shift) + kClipOffset;
        const double e = static_cast<double>(secondary.shift) + kClipOffset;
        const double equations[4][4] = {{-n.x, -n.y, -n.z, d},
                                        {n.x, n.y, n.z, -d},
                                        {-m.x, -m.y, -m.z, e},
                                        {m.x, m.y, m.z, -e}};
        for (int i = 0; i < 4; ++i) {
            m_planes[i] = TakeFreeClipPlane();
            if (m_planes[i]) {
                glClipPlane(*m_planes[i], equations[i]);
                glEnable(*m_planes[i]);
            }
        }
    }

    void Switch(bool l1, bool u1, bool l2, bool u2) const {
        const bool on[4] = {l1, u1, l2, u2};
        for (int i = 0; i < 4; ++i) {
            if (!m_planes[i])
                continue;
            if (on[i])
                glEnable(*m_planes[i]);
            else
                glDisable(*m_planes[i]);
        }
    }

private:
    // The lowest GL_CLIP_PLANEi not enabled now; none without a GL version string.
    std::optional<GLenum> TakeFreeClipPlane() const {
        GLint count = 0;
        glGetIntegerv(GL_MAX_CLIP_PLANES, &count);
        hbkSectionPlaneRenderer::CheckGLError(kSource, kAfterClipPlaneCount);
        if (glGetString(GL_VERSION) == nullptr)
            return std::nullopt;
        for (GLint i = 0; i < count; ++i) {
            const GLenum plane = GL_CLIP_PLANE0 + static_cast<GLenum>(i);
            if (!glIsEnabled(plane))
                return plane;
        }
        throw misc::hbException(0, misc::hbString(L"OpenGL Output - Draw - No more free clip planes available!"));
    }

    std::optional<GLenum> m_planes[4];
};

class SectionPasses : public hbGLFunctions {
public:
    void ClearStencil() const {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    void SetCulling(bool on) const {
        if (on)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    // Colour writes on; depth writes only while blending is off.
    void SetVisibleWrites() const {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(glIsEnabled(GL_BLEND) ? GL_FALSE : GL_TRUE);
    }
    // Every fragment of the renderable inverts the stencil; nothing else is written.
    void SetMarking() const {
        glDisable(GL_CULL_FACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 1);
        glStencilOp(GL_KEEP, kInvert, kInvert);
    }
    // Drawn only where the stencil is 1, inverting it there.
    void SetCap() const {
        glEnable(GL_CULL_FACE);
        SetVisibleWrites();
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 1, 1);
        glStencilOp(GL_KEEP, kInvert, kInvert);
    }
};

using GL = hbGLFunctions;

} // namespace

void hbkSectionPlaneRenderer::Draw() {
    CheckGLError(kSource, kAtStart);
    const hbGLAttributesGuard attributes;
    const bool primaryOn = primaryPlane->enabled;
    const bool secondaryOn = primaryOn && secondaryPlane->enabled;
    const bool unionMode = secondaryOn && addHalfspaces;
    if (!primaryOn) {
        renderable->Draw();
        return;
    }
    const SectionClipPlanes planes(*primaryPlane, *secondaryPlane);
    CheckGLError(kSource, kAfterClipPlanes);
    const SectionPasses gl;

    // 1 and 2: what is kept of the renderable.
    gl.ClearStencil();
    planes.Switch(true, false, secondaryOn && !unionMode, false);
    gl.SetCulling(fillPrimary);
    gl.SetVisibleWrites();
    gl.glDisable(GL::GL_STENCIL_TEST);
    renderable->Draw();
    if (unionMode) {
        gl.ClearStencil();
        planes.Switch(false, true, true, false);
        gl.SetCulling(fillSecondary);
        gl.SetVisibleWrites();
        renderable->Draw();
    }
    if (fillPrimary || fillSecondary) {
        gl.ClearStencil();
        CheckGLError(kSource, kAfterVisiblePasses);
    }

    // 3 to 5: the primary cap.
    gl.SetMarking();
    planes.Switch(false, false, false, false);
    renderable->Draw();
    CheckGLError(kSource, kAfterWholeMarking);
    planes.Switch(false, true, false, false);
    renderable->Draw();
    CheckGLError(kSource, kAfterHalfMarking);
    planes.Switch(false, false, secondaryOn && !unionMode, unionMode);
    gl.SetCap();
    DrawCapQuad(*primaryPlane, primaryFillColor);
    if (secondaryOn)
        gl.ClearStencil();
    CheckGLError(kSource, kAfterCaps);

    // 6 to 8: the secondary cap.
    gl.SetMarking();
    planes.Switch(false, false, false, false);
    renderable->Draw();
    CheckGLError(kSource, kAfterWholeMarking);
    planes.Switch(false, false, false, true);
    renderable->Draw();
    CheckGLError(kSource, kAfterHalfMarking);
    planes.Switch(!unionMode, unionMode, false, false);
    gl.SetCap();
    DrawCapQuad(*secondaryPlane, secondaryFillColor);
    CheckGLError(kSource, kAfterCaps);

    // 9: clean-up.
    planes.Switch(false, false, false, false);
    gl.glEnable(GL::GL_DEPTH_TEST);
    CheckGLError(kSource, kAfterCleanUp);
}

void hbkSectionPlaneRenderer::DrawCapQuad(const hbkSectionPlane& plane, const hbkColor& colour) const {
    if (!plane.enabled)
        return;
    const Vector n = UnitVector(plane.normal);
    const hbkSectionPlaneAxes axes = GetSectionPlaneAxes(n);
    const float h = renderable->boundingBox.GetDiagonal() / 2.0f;
    const Vector boxCentre = GetBoxCentre();
    const Vector c = boxCentre - n * (cadcam::Dot(n, boxCentre) - plane.shift);
    const Vector hu = axes.u * h, hv = axes.v * h;
    const Vector corners[4] = {c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv};

    const hbGLFunctions gl;
    gl.glColorMaterial(GL::GL_FRONT_AND_BACK, GL::GL_AMBIENT_AND_DIFFUSE);
    gl.glEnable(GL::GL_COLOR_MATERIAL);
    gl.glColor4f(colour.GetRedF(), colour.GetGreenF(), colour.GetBlueF(), colour.GetAlphaF());
    gl.glBegin(GL::GL_QUADS);
    gl.glNormal3f(n.x, n.y, n.z);
    for (const Vector& corner : corners)
        gl.glVertex3f(corner.x, corner.y, corner.z);
    gl.glEnd();
}

void hbkSectionPlaneRenderer::CheckGLError(const char* source, int line) {
    const hbGLFunctions gl;
    const GL::GLenum first = gl.glGetError();
    GL::GLenum error = first;
    for (int reads = 0; error != GL::GL_NO_ERROR && reads < kMaxErrorReads; ++reads)
        error = gl.glGetError();
    if (first == GL::GL_NO_ERROR)
        return;
    const GL::GLubyte* text = gl.gluErrorString(first);
    char message[256];
    std::snprintf(message, sizeof message, "glError at %s %d: %d %s", source, line, static_cast<int>(first),
                  text ? reinterpret_cast<const char*>(text) : "");
    WriteGLDiagnosticLine(source, kDiagnosticLine, misc::hbString(std::string(message)));
}

} // namespace CalvexUtil
