#include "engine/calvex/hbkCalvexSectionDisplay.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/hbException.h"

namespace calvex {

namespace {

// Clip planes beyond the section planes by this much, so that a cap lying in its plane is not
// clipped away with the stock.
constexpr double kClipOffset = 1e-6;

// The four half-spaces a pass may clip to: below or above the primary plane, below or above
// the secondary one (below: normal . x <= shift).
enum Clip : unsigned { kBelowPrimary = 1, kAbovePrimary = 2, kBelowSecondary = 4, kAboveSecondary = 8 };

// Every GL attribute for the life of the draw.
struct AttributeScope {
    AttributeScope() { glPushAttrib(GL_ALL_ATTRIB_BITS); }
    ~AttributeScope() { glPopAttrib(); }
    AttributeScope(const AttributeScope&) = delete;
    AttributeScope& operator=(const AttributeScope&) = delete;
};

class ClipPlanes {
public:
    explicit ClipPlanes(const hbkSectionDisplay& section) {
        const hbkSectionDisplayPlane* planes[2] = {&section.primary, &section.secondary};
        GLint count = 0;
        glGetIntegerv(GL_MAX_CLIP_PLANES, &count);
        GLint next = 0;
        for (int k = 0; k < 4; ++k) {
            while (next < count && glIsEnabled(GL_CLIP_PLANE0 + static_cast<GLenum>(next)))
                ++next;
            if (next == count)
                throw misc::hbException(0, misc::hbString("hbMotraxCalvex::UpdateDisplay: the section planes need "
                                                          "four free OpenGL clip planes; the context has " +
                                                          std::to_string(count) + " and fewer are free"));
            const hbkSectionDisplayPlane& plane = *planes[k / 2];
            const double sign = k % 2 == 0 ? -1.0 : 1.0;  // below: -normal . x + shift >= 0
            const double equation[4] = {sign * plane.normal.x, sign * plane.normal.y, sign * plane.normal.z,
                                        -sign * (plane.shift + kClipOffset)};
            m_ids[k] = GL_CLIP_PLANE0 + static_cast<GLenum>(next++);
            glClipPlane(m_ids[k], equation);
        }
    }
    void Use(unsigned clips) const {
        for (int k = 0; k < 4; ++k) {
            if (clips & (1u << k))
                glEnable(m_ids[k]);
            else
                glDisable(m_ids[k]);
        }
    }

private:
    GLenum m_ids[4] = {};
};

// A square in the plane around the box centre's foot, as wide as the box's diagonal each way,
// facing +normal.
void DrawCap(const hbkSectionDisplay& section, const hbkSectionDisplayPlane& plane) {
    const hbkVec3& n = plane.normal;
    const hbkVec3 centre = 0.5 * (section.boxMin + section.boxMax);
    const hbkVec3 foot = centre - (Dot(n, centre) - plane.shift) * n;
    const double size = Length(section.boxMax - section.boxMin);
    // any axis not along the normal gives the square's sides
    const hbkVec3 axis = std::abs(n.x) < 0.6 ? hbkVec3{1, 0, 0} : hbkVec3{0, 1, 0};
    hbkVec3 u = Cross(n, axis);
    u = (size / Length(u)) * u;
    const hbkVec3 v = Cross(n, u);
    glColor4f(section.colour[0], section.colour[1], section.colour[2], section.colour[3]);
    glBegin(GL_QUADS);
    glNormal3d(n.x, n.y, n.z);
    for (const hbkVec3& p : {foot - u - v, foot + u - v, foot + u + v, foot - u + v})
        glVertex3d(p.x, p.y, p.z);
    glEnd();
}

} // namespace

void DrawSectionedDisplay(const hbkSectionDisplay& section, const std::function<void()>& drawStock) {
    const AttributeScope attributes;
    const bool both = section.secondary.enabled;
    const bool unite = both && section.halfspaces;
    const ClipPlanes clip(section);
    const GLboolean depthWrites = glIsEnabled(GL_BLEND) ? GL_FALSE : GL_TRUE;

    // The kept stock: below the primary plane (and the secondary one), or, uniting, also what
    // lies above the primary plane but below the secondary one.
    std::vector<unsigned> kept = {kBelowPrimary | (both && !unite ? kBelowSecondary : 0u)};
    if (unite)
        kept.push_back(kAbovePrimary | kBelowSecondary);
    glDisable(GL_STENCIL_TEST);
    if (section.fill)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    for (unsigned clips : kept) {
        clip.Use(clips);
        drawStock();
    }

    // Per plane: the stencil's lowest bit counts the layers of the whole surface and of the
    // part beyond the plane; the cap goes where they differ in parity, clipped to what the other
    // plane keeps.
    struct Cap {
        const hbkSectionDisplayPlane* plane;
        unsigned beyond;
        unsigned otherKept;
    };
    std::vector<Cap> caps = {
        {&section.primary, kAbovePrimary, both ? (unite ? kAboveSecondary : kBelowSecondary) : 0u}};
    if (both)
        caps.push_back({&section.secondary, kAboveSecondary, unite ? kAbovePrimary : kBelowPrimary});
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    for (const Cap& cap : caps) {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glDisable(GL_CULL_FACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glStencilFunc(GL_ALWAYS, 1, 1);
        glStencilOp(GL_KEEP, GL_INVERT, GL_INVERT);
        for (unsigned clips : {0u, cap.beyond}) {
            clip.Use(clips);
            drawStock();
        }
        clip.Use(cap.otherKept);
        glEnable(GL_CULL_FACE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(depthWrites);
        glStencilFunc(GL_EQUAL, 1, 1);
        DrawCap(section, *cap.plane);
    }
}

} // namespace calvex
