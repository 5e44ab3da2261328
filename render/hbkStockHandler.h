#pragma once
// CalvexUtil::hbkStockHandler: draws the stock the engine simulates. It owns a resource
// manager, the four stock renderers and a render-group sorter. Each Draw hands the renderer of
// the current mode, wrapped by the sorter's proxy, to hbMotraxCalvex::Draw, which pushes the
// groups that changed; then it draws every triangle group the sorter saw shown (farthest first
// while GL_BLEND is on) with lighting and colour material, the filled triangles pushed back by
// a polygon offset, and then every shown line group (the stock's edges) without lighting.
//
// GL state: enables, stencil and polygon state are saved with glPushAttrib before the groups
// are drawn and restored afterwards, also when drawing throws; lighting and colour material
// end as they were. glColorMaterial (both faces, ambient and diffuse) stays set. An exception
// from the view ray or from the engine's Draw (a renderer may throw inside it) leaves Draw
// with nothing pushed.
//
// Changing the mode (the view's protocol): Reset, hbMotraxCalvex::InvalidateWorkpiece, write
// the mode, Draw; the engine then pushes every group into the new renderer.
//
// Draw and Reset need the view's context current and selected (hbGLContextWrapper). Reset and
// destruction without it queue the GL names in the manager until a flush in that context.
#include <cstdint>
#include <vector>

#include "engine/api/hbMotraxCalvex.h"
#include "render/hbGLBufferRenderer.h"
#include "render/hbGLFunctions.h"
#include "render/hbGLListsRenderer.h"
#include "render/hbGLResourceManager.h"
#include "render/hbOldGLBufferRenderer.h"
#include "render/hbOldGLListsRenderer.h"
#include "render/hbRenderGroupSorter.h"
#include "render/hbkRendererMode.h"
#include "render/hbkSectionPlaneRenderable.h"

namespace CalvexUtil {

class hbkStockHandler : public hbkSectionPlaneRenderable, public hbGLFunctions {
public:
    // engine: not owned, must outlive the handler (throws misc::hbException for null); box:
    // the stock's bounding box. The mode is GLLists when GetGLLevel is at most 1 (OpenGL 1.3
    // or older, or no readable version), else GLBuffer.
    hbkStockHandler(hbMotraxCalvex* engine, const cadcam::hb3dBoundingBox<float>& box);
    ~hbkStockHandler() override;
    hbkStockHandler(const hbkStockHandler&) = delete;
    hbkStockHandler& operator=(const hbkStockHandler&) = delete;

    // Throws misc::hbException, before any GL call, for a mode outside the four.
    void Draw() override;
    // Forgets every group: the sorter's records and the renderers' groups, whose GL names are
    // deleted (or queued) and flushed. The engine pushes them again after InvalidateWorkpiece.
    void Reset();

    hbGLResourceManager& GetResourceManager() { return m_resourceManager; }
    hbOldGLListsRenderer& GetOldListsRenderer() { return m_oldListsRenderer; }
    hbGLListsRenderer& GetListsRenderer() { return m_listsRenderer; }
    hbOldGLBufferRenderer& GetOldBufferRenderer() { return m_oldBufferRenderer; }
    hbGLBufferRenderer& GetBufferRenderer() { return m_bufferRenderer; }
    const hbRendering::RenderGroupSorter& GetSorter() const { return m_sorter; }
    // The engine that pushes the groups (the view invalidates its workpiece on a mode change).
    hbMotraxCalvex* GetEngine() const { return m_engine; }
    // The triangle groups of the last Draw, in drawing order.
    const std::vector<int32_t>& GetGroupOrder() const { return m_groupOrder; }

    hbkRendererMode rendererMode;
    bool drawTriangles = true;
    bool drawVertexBuffers = true;  // read only in the buffer modes

private:
    void DrawLists(const hbGLListsManager& renderer) const;
    void DrawBuffers(const hbBasicGLBufferRenderer& renderer) const;
    // Edges on top: no polygon offset, the stencil left alone, no lighting.
    void BeginEdgePass() const;

    // The sorter outlives the renderers its proxy points at; the manager outlives the
    // renderers whose names it holds.
    hbRendering::RenderGroupSorter m_sorter;
    std::vector<int32_t> m_groupOrder;
    hbMotraxCalvex* m_engine;
    hbGLResourceManager m_resourceManager;
    hbOldGLListsRenderer m_oldListsRenderer;
    hbGLListsRenderer m_listsRenderer;
    hbOldGLBufferRenderer m_oldBufferRenderer;
    hbGLBufferRenderer m_bufferRenderer;
};

} // namespace CalvexUtil
