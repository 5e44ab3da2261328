#pragma once
// CalvexUtil::hbRendering::hbkSortingUtilAbstractRendererProxy and
// hbkSortingUtilIndexedAbstractRendererProxy: what the engine receives from the render-group
// sorter. Each forwards every operation to the renderer it wraps (not owned; none means the
// forwarding is skipped) and records on the way, before forwarding, the triangle groups in the
// sorter's internal object (not owned):
// - UpdateTriangleGroup records the group (centre, shown); the indexed proxy then forwards
//   PrepareTriangleGroup with the first six arguments and UpdateTriangleGroup with all seven;
// - DeleteGroup removes the id's record; UpdateGroupVisibility sets its shown flag;
// - UpdateLineGroup is only forwarded; PrepareTriangleGroup from the engine is dropped.
// SetIdentifier keeps the number in the proxy; the visitor learns the proxy's own kind.
#include "engine/api/hbkRenderer.h"
#include "render/hbRenderGroupSorterInternal.h"

namespace CalvexUtil::hbRendering {

class hbkSortingUtilAbstractRendererProxy : public hbkAbstractRenderer {
public:
    hbkSortingUtilAbstractRendererProxy(RenderGroupSorterInternal& internal, hbkAbstractRenderer* renderer)
        : m_internal(internal), m_renderer(renderer) {}

    void UpdateTriangleGroup(int32_t groupId, const hbkRenderTriangle* triangles, uint64_t triangleCount,
                             uint64_t reserved) override;
    void UpdateLineGroup(int32_t groupId, const hbkRenderLine* lines, uint64_t lineCount) override;
    void DeleteGroup(int32_t groupId) override;
    void UpdateGroupVisibility(int32_t groupId, bool visible) override;

    hbkAbstractRenderer* GetRenderer() const { return m_renderer; }

private:
    RenderGroupSorterInternal& m_internal;
    hbkAbstractRenderer* m_renderer;
};

class hbkSortingUtilIndexedAbstractRendererProxy : public hbkIndexedAbstractRenderer {
public:
    hbkSortingUtilIndexedAbstractRendererProxy(RenderGroupSorterInternal& internal,
                                               hbkIndexedAbstractRenderer* renderer)
        : m_internal(internal), m_renderer(renderer) {}

    void UpdateTriangleGroup(int32_t groupId, const hbkRenderVertex* vertices, uint64_t vertexCount, bool indexed,
                             const uint32_t* indices, uint64_t indexCount, uint64_t reserved) override;
    void UpdateLineGroup(int32_t groupId, const hbkRenderLineVertex* vertices, uint64_t vertexCount, bool indexed,
                         const uint32_t* indices, uint64_t indexCount) override;
    void DeleteGroup(int32_t groupId) override;
    void UpdateGroupVisibility(int32_t groupId, bool visible) override;

    hbkIndexedAbstractRenderer* GetRenderer() const { return m_renderer; }

private:
    RenderGroupSorterInternal& m_internal;
    hbkIndexedAbstractRenderer* m_renderer;
};

} // namespace CalvexUtil::hbRendering
