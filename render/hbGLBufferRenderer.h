#pragma once
// CalvexUtil::hbGLBufferRenderer: the indexed stock renderer on buffer objects. The engine's
// vertex and index arrays are uploaded as they come, without a copy; indices are used
// whenever their count is not 0 (the bool indexed is not read).
#include <cstdint>

#include "engine/api/hbkRenderer.h"
#include "render/hbBasicGLBufferRenderer.h"

namespace CalvexUtil {

class hbGLBufferRenderer : public hbBasicGLBufferRenderer, public hbkIndexedAbstractRenderer {
public:
    void UpdateTriangleGroup(int32_t groupId, const hbkRenderVertex* vertices, uint64_t vertexCount, bool indexed,
                             const uint32_t* indices, uint64_t indexCount, uint64_t reserved) override;
    void UpdateLineGroup(int32_t groupId, const hbkRenderLineVertex* vertices, uint64_t vertexCount, bool indexed,
                         const uint32_t* indices, uint64_t indexCount) override;
    void DeleteGroup(int32_t groupId) override { hbGLBufferManager::DeleteGroup(groupId); }
    void UpdateGroupVisibility(int32_t groupId, bool visible) override {
        hbGLBufferManager::UpdateGroupVisibility(groupId, visible);
    }
};

} // namespace CalvexUtil
