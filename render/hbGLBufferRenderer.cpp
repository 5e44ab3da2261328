/*
 * Forwards the engine's triangle and line updates to updateGroup with the matching kind and vertex
 * size, so both pass the same checks. The unnamed parameters have no effect: a nonzero indexCount
 * alone makes a group indexed.
 */
#include "render/hbGLBufferRenderer.h"

namespace CalvexUtil {

void hbGLBufferRenderer::UpdateTriangleGroup(int32_t groupId, const hbkRenderVertex* vertices, uint64_t vertexCount,
                                             bool, const uint32_t* indices, uint64_t indexCount, uint64_t) {
    updateGroup(groupId, kTriangles, vertexCount, sizeof(hbkRenderVertex), vertices, indexCount, sizeof(uint32_t),
                indices);
}

void hbGLBufferRenderer::UpdateLineGroup(int32_t groupId, const hbkRenderLineVertex* vertices, uint64_t vertexCount,
                                         bool, const uint32_t* indices, uint64_t indexCount) {
    updateGroup(groupId, kLines, vertexCount, sizeof(hbkRenderLineVertex), vertices, indexCount, sizeof(uint32_t),
                indices);
}

} // namespace CalvexUtil
