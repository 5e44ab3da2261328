// The section outlines of the scene content: the contours of the stock cut by the section plane
// handler's primary plane, as the engine computes them, coloured by nesting depth, with the two
// points the engine marks.
#include <cstdio>
#include <vector>

#include "app/hbDocument.h"
#include "engine/api/hbMotraxCalvex.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "view/hbCalvexApplicationSampleView.h"

namespace {

using Colour = cadcam::hbTPoint3d<float>;

// A value of t at or below this marks no second point.
constexpr float kNoSecondPoint = -3e38f;
constexpr float kMarkedPointSize = 10.0f;
constexpr float kContourPointSize = 4.0f;
constexpr float kNoPoints = 1e-6f;

void Trace(const char* text) {
    std::fprintf(stderr, "ZPS: %s\n", text);
}

// The outline list is compiled and executed while it is drawn; it is closed on every way out.
class OutlineList {
public:
    OutlineList(CCalvexApplicationSampleView& view, CalvexUtil::hbToolPathDisplayLists& lists) : m_view(view) {
        constexpr int k = CCalvexApplicationSampleView::kSectionOutlinesList;
        if (lists.valid[k])
            m_view.glDeleteLists(lists.id[k], 1);
        lists.valid[k] = true;
        lists.id[k] = m_view.glGenLists(1);
        m_view.glNewList(lists.id[k], CalvexUtil::hbGLFunctions::GL_COMPILE_AND_EXECUTE);
    }
    ~OutlineList() { m_view.glEndList(); }
    OutlineList(const OutlineList&) = delete;
    OutlineList& operator=(const OutlineList&) = delete;

private:
    CCalvexApplicationSampleView& m_view;
};

void DrawPolyLineTreeNode(CCalvexApplicationSampleView& view, const hbkPolyLineTreeNode& node, int depth) {
    std::fprintf(stderr, "ZPS: DrawPolyLineTreeNode begin %d\n", depth);
    view.DrawPolyLineTreeNodeGeometry(node, depth % 2 == 0 ? Colour(0, 1, 0) : Colour(0, 0, 1));
    for (const hbkPolyLineTreeNode& child : node.children)
        DrawPolyLineTreeNode(view, child, depth + 1);
    std::fprintf(stderr, "ZPS: DrawPolyLineTreeNode end %d\n", depth);
}

// One group's contours and the marked points a and b, unlit.
void DrawPolyLineTree(CCalvexApplicationSampleView& view, const hbkPolyLineGroup& group, const hbkPoint3f& a,
                      const hbkPoint3f& b) {
    Trace("DrawPolyLineTree begin");
    const bool lit = view.glIsEnabled(CalvexUtil::hbGLFunctions::GL_LIGHTING);
    view.glDisable(CalvexUtil::hbGLFunctions::GL_LIGHTING);
    for (const hbkPolyLineTreeNode& node : group)
        DrawPolyLineTreeNode(view, node, 0);
    view.glColor3f(1, 0, 0);
    view.glPointSize(kMarkedPointSize);
    view.glBegin(CalvexUtil::hbGLFunctions::GL_POINTS);
    view.glVertex3f(a.x, a.y, a.z);
    view.glVertex3f(b.x, b.y, b.z);
    view.glEnd();
    view.glBegin(CalvexUtil::hbGLFunctions::GL_LINES);
    view.glVertex3f(a.x, a.y, a.z);
    view.glVertex3f(b.x, b.y, b.z);
    view.glEnd();
    if (lit)
        view.glEnable(CalvexUtil::hbGLFunctions::GL_LIGHTING);
    Trace("DrawPolyLineTree end");
}

} // namespace

void CCalvexApplicationSampleView::DrawSectionOutlines() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    hbMotraxCalvex* engine = GetEngine();
    if (!document || !engine || !document->sectionPlaneHandler || !document->sectionPlaneHandler->PrimaryPlane().enabled)
        return;
    hbkPoint3f n;
    float s = 0;
    document->sectionPlaneHandler->GetPrimaryPlane(n, s);
    const misc::hbAutoPointer<hbkPolyLineTree> tree = engine->GetPolyLineTree(n, std::vector<float>{s});
    // Without a group there is no first group to mark points on, and nothing to draw.
    if (!tree || tree->empty())
        return;
    hbkPoint3f a;
    float t = kNoSecondPoint;
    engine->GetPolyLineTreeNode(n, s, tree->front(), a, t);
    const hbkPoint3f b = t > kNoSecondPoint ? a - n * t : a;
    const OutlineList list(*this, document->toolPathLists);
    for (const hbkPolyLineGroup& group : *tree)
        DrawPolyLineTree(*this, group, a, b);
}

void CCalvexApplicationSampleView::DrawPolyLineTreeNodeGeometry(const hbkPolyLineTreeNode& node, const Colour& k) {
    const std::vector<hbkPoint3f>& points = node.polyLine.GetPoints();
    if (points.empty())
        return;
    const float count = static_cast<float>(points.size());
    glBegin(GL_LINES);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Colour c = k * (static_cast<float>(i) / count);
        glColor3f(c.x, c.y, c.z);
        glVertex3f(points[i].x, points[i].y, points[i].z);
        glVertex3f(points[i + 1].x, points[i + 1].y, points[i + 1].z);
    }
    glEnd();
    glPointSize(kContourPointSize);
    const float pointCount = count > kNoPoints ? count : 1.0f;
    glBegin(GL_POINTS);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Colour c = k * (static_cast<float>(i) / pointCount);
        glColor3f(c.x, c.y, c.z);
        glVertex3f(points[i].x, points[i].y, points[i].z);
    }
    glEnd();
}
