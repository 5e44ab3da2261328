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

