// Section outlines (hbMotraxCalvex::GetPolyLineTree, GetPolyLineTreeNode): the stock's surface,
// with every buffered move removed, cut by planes normal . x = shift (engine/hbkSectionOutline.h).
//
// GetPolyLineTree(normal, shifts): one group per shift, in order; a group's nodes are the
// outer outlines of the material in that plane (depth 0), each node's children the loops
// directly inside it (holes, then islands in the holes, ...). Each polyline is closed (its
// first point again at its end), outer outlines counter-clockwise seen from +normal. The same
// plane given as (-normal, -shift) gives the same loops, run the other way.
//
// GetPolyLineTreeNode(normal, shift, group): a is the first point of the group's first node
// and t how far the stock reaches behind the plane (the largest shift - normal . x over the
// surface), so that b = a - normal t marks the depth of the material the plane cuts. An empty
// group gives the plane's point nearest the origin and t = -3e38.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkSectionOutline.h"

namespace calvex {

namespace {

hbkVec3 Vec(const hbkPoint3f& p) { return {p.x, p.y, p.z}; }

void AddNodes(const hbkSectionOutlines& outlines, const std::vector<int>& loops,
              std::vector<hbkPolyLineTreeNode>& nodes) {
    for (int index : loops) {
        const hbkSectionLoop& loop = outlines.loops[static_cast<std::size_t>(index)];
        hbkPolyLineTreeNode& node = nodes.emplace_back();
        for (const hbkVec3& p : loop.points)
            node.polyLine.GetPoints().push_back(
                {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
        AddNodes(outlines, loop.children, node.children);
    }
}

} // namespace

misc::hbAutoPointer<hbkPolyLineTree> hbkCalvexEngine::GetPolyLineTree(const hbkPoint3f& normal,
                                                                      const std::vector<float>& shifts) {
    const char* operation = "hbMotraxCalvex::GetPolyLineTree";
    const hbkVec3 n = Vec(UnitNormal(normal, operation));
    for (float shift : shifts)
        CheckValue(std::isfinite(shift), operation, "the plane shift " + NumberText(shift) + " is not finite");
    misc::hbAutoPointer<hbkPolyLineTree> tree(new hbkPolyLineTree);
    for (float shift : shifts) {
        hbkPolyLineGroup& group = tree->emplace_back();
        if (!m_workpiece)
            continue;
        const hbkSectionOutlines outlines = SectionOutlines(m_workpiece->Surface(), n, shift);
        AddNodes(outlines, outlines.roots, group);
    }
    return tree;
}

void hbkCalvexEngine::GetPolyLineTreeNode(const hbkPoint3f& normal, float shift, const hbkPolyLineGroup& group,
                                          hbkPoint3f& a, float& t) {
    const char* operation = "hbMotraxCalvex::GetPolyLineTreeNode";
    const hbkPoint3f n = UnitNormal(normal, operation);
    CheckValue(std::isfinite(shift), operation, "the plane shift " + NumberText(shift) + " is not finite");
    if (group.empty() || group.front().polyLine.GetPoints().empty() || !m_workpiece) {
        a = {n.x * shift, n.y * shift, n.z * shift};
        t = -3e38f;
        return;
    }
    a = group.front().polyLine.GetPoints().front();
    double behind = 0;
    const hbkStockSurface& surface = m_workpiece->Surface();
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        const std::vector<float>& positions = surface.Group(id).positions;
        for (std::size_t v = 0; v + 2 < positions.size(); v += 3)
            behind = std::max(behind, shift - (double(n.x) * positions[v] + double(n.y) * positions[v + 1] +
                                               double(n.z) * positions[v + 2]));
    }
    t = static_cast<float>(behind);
}

} // namespace calvex

// ---- The cut in the engine's own display ------------------------------------------------------
//
// With the primary plane enabled UpdateDisplay keeps the stock on its side normal . x <= shift
// (GL clip planes); the secondary plane counts only beside an enabled primary one. Both
// enabled: without the half-spaces flag the stock is kept where both keep it, with it where
// either does (drawn once per plane). With the fill flag each plane's cut is closed by a cap in
// the section colour, the triangles of its outlines (hbkSectionOutline.h), itself clipped to
// where the other plane leaves the cut open. A cap is made again only when the surface or its
// plane changed.
namespace calvex {

namespace {

// The GL clip plane that keeps normal . x <= shift, or its far side.
std::array<double, 4> ClipEquation(const hbkSectionPlane& plane, bool farSide) {
    const double sign = farSide ? 1.0 : -1.0;
    return {sign * plane.normal.x, sign * plane.normal.y, sign * plane.normal.z, -sign * plane.shift};
}

} // namespace

std::vector<std::vector<std::array<double, 4>>> hbkCalvexEngine::SectionPasses() const {
    if (!m_primaryPlane.enabled)
        return {{}};
    const auto primary = ClipEquation(m_primaryPlane, false);
    if (!m_secondaryPlane.enabled)
        return {{primary}};
    const auto secondary = ClipEquation(m_secondaryPlane, false);
    if (m_sectionHalfspaces)
        return {{primary}, {secondary}};
    return {{primary, secondary}};
}

const std::vector<hbkVec3>& hbkCalvexEngine::SectionCapOf(const hbkSectionPlane& plane, SectionCapCache& cache) {
    const hbkStockSurface& surface = m_workpiece->LastSurface();
    const bool same = cache.serial == m_workpiece->Serial() && cache.version == surface.Version() &&
                      cache.normal == plane.normal && cache.shift == plane.shift;
    if (!same) {
        cache.serial = m_workpiece->Serial();
        cache.version = surface.Version();
        cache.normal = plane.normal;
        cache.shift = plane.shift;
        cache.corners.clear();
        SectionCap(SectionOutlines(surface, Vec(plane.normal), plane.shift), Vec(plane.normal), cache.corners);
    }
    return cache.corners;
}

void hbkCalvexEngine::DrawSectionCaps() {
    if (!m_workpiece || !m_primaryPlane.enabled || !m_sectionFill)
        return;
    const auto drawCap = [&](const hbkSectionPlane& plane, SectionCapCache& cache, const hbkSectionPlane* other) {
        const std::vector<hbkVec3>& corners = SectionCapOf(plane, cache);
        if (other) {
            const std::array<double, 4> clip = ClipEquation(*other, m_sectionHalfspaces);
            glClipPlane(GL_CLIP_PLANE0, clip.data());
            glEnable(GL_CLIP_PLANE0);
        }
        glNormal3f(plane.normal.x, plane.normal.y, plane.normal.z);
        glBegin(GL_TRIANGLES);
        for (const hbkVec3& p : corners)
            glVertex3d(p.x, p.y, p.z);
        glEnd();
    };
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_CLIP_PLANE1);
    glColor4f(m_sectionColor[0], m_sectionColor[1], m_sectionColor[2], m_sectionColor[3]);
    const bool both = m_secondaryPlane.enabled;
    drawCap(m_primaryPlane, m_primaryCap, both ? &m_secondaryPlane : nullptr);
    if (both)
        drawCap(m_secondaryPlane, m_secondaryCap, &m_primaryPlane);
    glDisable(GL_CLIP_PLANE0);
}

void hbkCalvexEngine::SetClipPlanes(const std::vector<std::array<double, 4>>& planes) {
    for (std::size_t k = 0; k < 2; ++k) {
        const GLenum id = k == 0 ? GL_CLIP_PLANE0 : GL_CLIP_PLANE1;
        if (k < planes.size()) {
            glClipPlane(id, planes[k].data());
            glEnable(id);
        } else {
            glDisable(id);
        }
    }
}

} // namespace calvex
