/*
 * Sits between the engine and a renderer so that the sorter learns of triangle groups while the
 * renderer receives the data. Both proxies work alike: they update the shared internal object
 * first and then forward the same arguments if a renderer is set. The two differ in the geometry
 * format they accept and in the extra preparation step of the indexed one.
 */
#include "render/hbkSortingUtilAbstractRendererProxy.h"

namespace CalvexUtil::hbRendering {

void hbkSortingUtilAbstractRendererProxy::UpdateTriangleGroup(int32_t groupId, const hbkRenderTriangle* triangles,
                                                              uint64_t triangleCount, uint64_t reserved) {
    // The record is made even without a renderer, and it stays if the renderer throws.
    m_internal.RecordGroup(groupId, triangles, triangleCount);
    if (m_renderer != nullptr)
        m_renderer->UpdateTriangleGroup(groupId, triangles, triangleCount, reserved);
}

void hbkSortingUtilAbstractRendererProxy::UpdateLineGroup(int32_t groupId, const hbkRenderLine* lines,
                                                          uint64_t lineCount) {
    // Line groups leave no record, so they take no part in the sorter's group order.
    if (m_renderer != nullptr)
        m_renderer->UpdateLineGroup(groupId, lines, lineCount);
}

void hbkSortingUtilAbstractRendererProxy::DeleteGroup(int32_t groupId) {
    // The call carries only an id, not whether it means triangles or lines, so the record is asked
    // to drop it in either case.
    m_internal.RemoveGroup(groupId);
    if (m_renderer != nullptr)
        m_renderer->DeleteGroup(groupId);
}

void hbkSortingUtilAbstractRendererProxy::UpdateGroupVisibility(int32_t groupId, bool visible) {
    m_internal.SetGroupVisible(groupId, visible);
    if (m_renderer != nullptr)
        m_renderer->UpdateGroupVisibility(groupId, visible);
}

void hbkSortingUtilIndexedAbstractRendererProxy::UpdateTriangleGroup(int32_t groupId, const hbkRenderVertex* vertices,
                                                                     uint64_t vertexCount, bool indexed,
                                                                     const uint32_t* indices, uint64_t indexCount,
                                                                     uint64_t reserved) {
    // Only the vertices reach the record; the indices do not, so a vertex shared by several
    // triangles is handed over once.
    m_internal.RecordGroup(groupId, vertices, vertexCount);
    if (m_renderer == nullptr)
        return;
    // Preparation comes first and lacks only the reserved argument. If it throws, the update is
    // not reached.
    m_renderer->PrepareTriangleGroup(groupId, vertices, vertexCount, indexed, indices, indexCount);
    m_renderer->UpdateTriangleGroup(groupId, vertices, vertexCount, indexed, indices, indexCount, reserved);
}

void hbkSortingUtilIndexedAbstractRendererProxy::UpdateLineGroup(int32_t groupId, const hbkRenderLineVertex* vertices,
                                                                 uint64_t vertexCount, bool indexed,
                                                                 const uint32_t* indices, uint64_t indexCount) {
    if (m_renderer != nullptr)
        m_renderer->UpdateLineGroup(groupId, vertices, vertexCount, indexed, indices, indexCount);
}

void hbkSortingUtilIndexedAbstractRendererProxy::DeleteGroup(int32_t groupId) {
    m_internal.RemoveGroup(groupId);
    if (m_renderer != nullptr)
        m_renderer->DeleteGroup(groupId);
}

void hbkSortingUtilIndexedAbstractRendererProxy::UpdateGroupVisibility(int32_t groupId, bool visible) {
    m_internal.SetGroupVisible(groupId, visible);
    if (m_renderer != nullptr)
        m_renderer->UpdateGroupVisibility(groupId, visible);
}

} // namespace CalvexUtil::hbRendering
