#pragma once
// CalvexUtil::hbOldGLBufferRenderer: the non-indexed stock renderer on buffer objects. The
// engine's triangle and line records are turned into the vertex layout of the indexed
// interface (hbkRenderVertex, hbkRenderLineVertex) and uploaded.
//
// Triangles: when the first vertex id of the group's first triangle is -1, the corners become
// vertices as they come (3 per triangle, no index buffer). Otherwise corners with the same
// non-negative id become one vertex, numbered in order of first appearance and taking
// position, normal and colour from that first corner, and the triangles are drawn through
// indices. A negative id in such a group marks a corner of its own, never shared. The id
// lookup is a table over the ids' range while that range is at most three times the corner
// count, else a hash map: sparse ids give the same result without a huge table.
//
// Lines: start and end of each line become two vertices; lines are never indexed.
//
// The conversion buffers are kept between updates (cleared, not freed), so a stream of
// updates does not reallocate them.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/api/hbkRenderer.h"
#include "render/hbBasicGLBufferRenderer.h"

namespace CalvexUtil {

class hbOldGLBufferRenderer : public hbBasicGLBufferRenderer, public hbkAbstractRenderer {
public:
    void UpdateTriangleGroup(int32_t groupId, const hbkRenderTriangle* triangles, uint64_t triangleCount,
                             uint64_t reserved) override;
    void UpdateLineGroup(int32_t groupId, const hbkRenderLine* lines, uint64_t lineCount) override;
    void DeleteGroup(int32_t groupId) override { hbGLBufferManager::DeleteGroup(groupId); }
    void UpdateGroupVisibility(int32_t groupId, bool visible) override {
        hbGLBufferManager::UpdateGroupVisibility(groupId, visible);
    }

    // Fills the conversion buffers from count triangles (count > 0, triangles not null):
    // GetVertices and, when the result is true (shared vertices), GetTriangleIndices.
    bool ConvertTriangles(const hbkRenderTriangle* triangles, uint64_t count);
    const std::vector<hbkRenderVertex>& GetVertices() const { return m_vertices; }
    const std::vector<std::array<uint32_t, 3>>& GetTriangleIndices() const { return m_triangleIndices; }

private:
    void ConvertSharedTriangles(const hbkRenderTriangle* triangles, uint64_t count);

    std::vector<int32_t> m_remap;
    std::unordered_map<int32_t, uint32_t> m_sparseRemap;
    std::vector<std::array<uint32_t, 3>> m_triangleIndices;
    std::vector<hbkRenderVertex> m_vertices;
    std::vector<hbkRenderLineVertex> m_lineVertices;
};

} // namespace CalvexUtil
