/*
 * Draws the stock in two passes, filled triangles and then edges, from whichever of four renderers
 * the mode selects. Draw first lets the engine update that renderer through the sorter's proxy,
 * then asks the sorter for the group order, and only then issues the drawing calls. The order is
 * kept in m_groupOrder, which both triangle passes read. All renderers share one resource manager,
 * so Reset can clear them and flush their names together.
 */
#include "render/hbkStockHandler.h"

#include <exception>
#include <string>

#include "foundation/hbException.h"
#include "render/hbGLDiagnostic.h"
#include "render/hbGetViewRay.h"

namespace CalvexUtil {
namespace {

// Vertex layouts of hbkRenderVertex and hbkRenderLineVertex: stride, then byte offsets.
constexpr int32_t kVertexStride = 40, kLineVertexStride = 28;
// Colour starts at 0 and position at 16 in both layouts. A line vertex ends at 28, where a
// triangle vertex continues with its normal up to 40.
constexpr std::size_t kPositionOffset = 16, kColourOffset = 0, kNormalOffset = 28;

} // namespace

hbkStockHandler::hbkStockHandler(hbMotraxCalvex* engine, const cadcam::hb3dBoundingBox<float>& box)
    : hbkSectionPlaneRenderable(box), m_engine(engine) {
    if (engine == nullptr)
        throw misc::hbException(0, L"CalvexUtil::hbkStockHandler: the stock handler needs an engine");
    rendererMode = GetGLLevel() <= 1 ? hbkRendererMode::GLLists : hbkRendererMode::GLBuffer;
    // All four get the manager, not just the selected one, because the public mode can change
    // later.
    m_oldListsRenderer.SetResourceManager(&m_resourceManager);
    m_listsRenderer.SetResourceManager(&m_resourceManager);
    m_oldBufferRenderer.SetResourceManager(&m_resourceManager);
    m_bufferRenderer.SetResourceManager(&m_resourceManager);
}

hbkStockHandler::~hbkStockHandler() {
    // A report raised in throwing mode must not leave the destructor.
    try {
        // The destructor body runs before the members are destroyed, so the renderers and the
        // manager are still usable here.
        Reset();
    } catch (const misc::hbException& e) {
        WriteGLDiagnosticLine(__FILE__, __LINE__, e.GetMessage());
    } catch (const std::exception& e) {
        WriteGLDiagnosticLine(__FILE__, __LINE__, misc::hbString(std::string(e.what())));
    }
}

void hbkStockHandler::Reset() {
    m_sorter.Reset();
    m_oldListsRenderer.Clear();
    m_listsRenderer.Clear();
    m_oldBufferRenderer.Clear();
    m_bufferRenderer.Clear();
    // Flushing last lets names queued by the clears above go in the same call.
    m_resourceManager.FlushDelayedDeletions();
}

void hbkStockHandler::Draw() {
    switch (rendererMode) {
    case hbkRendererMode::OldGLBuffer:
        // The cast selects the SetRenderer overload: non-indexed renderers go in as
        // hbkAbstractRenderer, indexed ones as hbkIndexedAbstractRenderer.
        m_sorter.SetRenderer(static_cast<hbkAbstractRenderer*>(&m_oldBufferRenderer));
        break;
    case hbkRendererMode::GLBuffer:
        m_sorter.SetRenderer(static_cast<hbkIndexedAbstractRenderer*>(&m_bufferRenderer));
        break;
    case hbkRendererMode::OldGLLists:
        m_sorter.SetRenderer(static_cast<hbkAbstractRenderer*>(&m_oldListsRenderer));
        break;
    case hbkRendererMode::GLLists:
        m_sorter.SetRenderer(static_cast<hbkIndexedAbstractRenderer*>(&m_listsRenderer));
        break;
    default:
        throw misc::hbException(0, L"CalvexUtil::hbkStockHandler::Draw: renderer mode " +
                                       std::to_wstring(static_cast<int32_t>(rendererMode)) +
                                       L" is none of 0 to 3");
    }
    m_sorter.SetViewRay(hbRendering::GetViewRay());
    m_engine->Draw(m_sorter.GetRenderer());
    // This has to follow the engine's Draw, which may add or remove groups. Blended colours depend
    // on what is already drawn, so the sorted order is fetched only while blending is on.
    if (glIsEnabled(GL_BLEND) != GL_FALSE)
        m_sorter.GetSortedGroupOrder(m_groupOrder);
    else
        m_sorter.GetGroupOrder(m_groupOrder);

    glPushAttrib(GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT | GL_POLYGON_BIT);
    // Both switches are read before the drawing code below changes them, so that restore can put
    // them back.
    const bool lighting = glIsEnabled(GL_LIGHTING) != GL_FALSE;
    const bool colourMaterial = glIsEnabled(GL_COLOR_MATERIAL) != GL_FALSE;
    // Pops exactly one attribute level, so it must run once per push: in the catch block or after
    // it, never both.
    auto restore = [&] {
        if (colourMaterial)
            glEnable(GL_COLOR_MATERIAL);
        else
            glDisable(GL_COLOR_MATERIAL);
        if (lighting)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        glPopAttrib();
    };
    try {
        glEnable(GL_LIGHTING);
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Positive values push the filled triangles away from the viewer in depth, so edges lying
        // on the same surface are not hidden by them.
        glPolygonOffset(1.0f, 1.0f);
        switch (rendererMode) {
        case hbkRendererMode::OldGLLists: DrawLists(m_oldListsRenderer); break;
        case hbkRendererMode::GLLists: DrawLists(m_listsRenderer); break;
        case hbkRendererMode::OldGLBuffer:
            // With drawVertexBuffers off neither triangles nor edges appear, although the engine
            // has already updated the renderer.
            if (drawVertexBuffers)
                DrawBuffers(m_oldBufferRenderer);
            break;
        case hbkRendererMode::GLBuffer:
            if (drawVertexBuffers)
                DrawBuffers(m_bufferRenderer);
            break;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void hbkStockHandler::BeginEdgePass() const {
    // Nothing is restored here; the changes last until Draw's restore, so this must be called
    // inside its push.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_LIGHTING);
}

// Groups the renderer does not hold, or that hold nothing, are skipped.
void hbkStockHandler::DrawLists(const hbGLListsManager& renderer) const {
    if (drawTriangles) {
        const auto& triangles = renderer.GetTriangleGroups();
        for (int32_t id : m_groupOrder) {
            // The lookup skips ids in the order that this renderer has no triangles for. A list
            // name of 0 means there is nothing to call.
            auto found = triangles.find(id);
            if (found != triangles.end() && found->second.visible && found->second.list.GetName() != 0)
                found->second.list.Call();
        }
    }
    BeginEdgePass();
    // Edges follow the container's own order, not m_groupOrder, and are drawn even when
    // drawTriangles is off.
    for (const auto& [id, group] : renderer.GetLineGroups())
        if (group.visible && group.list.GetName() != 0)
            group.list.Call();
}

void hbkStockHandler::DrawBuffers(const hbBasicGLBufferRenderer& renderer) const {
    if (drawTriangles) {
        renderer.EnableTriangleArrays();
        const auto& triangles = renderer.GetTriangleGroups();
        for (int32_t id : m_groupOrder) {
            auto found = triangles.find(id);
            if (found != triangles.end() && found->second.visible)
                found->second.DrawTriangles(kVertexStride, kPositionOffset, kColourOffset, kNormalOffset);
        }
        // The triangle arrays go off before the line arrays come on, since line vertices have
        // another stride and no normal.
        renderer.DisableTriangleArrays();
    }
    BeginEdgePass();
    renderer.EnableLineArrays();
    for (const auto& [id, group] : renderer.GetLineGroups())
        if (group.visible)
            group.DrawLines(kLineVertexStride, kPositionOffset, kColourOffset);
    renderer.DisableLineArrays();
}

} // namespace CalvexUtil
