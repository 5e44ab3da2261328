#pragma once
// CalvexUtil::hbGLListsRenderer: the indexed stock renderer on display lists. When the bool
// indexed is true, the vertices are compiled in the order of the index array (index count
// vertices); otherwise the vertices are compiled in order and the indices are not read. The
// vertex count alone decides whether the group is emptied.
#include <cstdint>

#include "engine/api/hbkRenderer.h"
#include "render/hbGLListsManager.h"

namespace CalvexUtil {

class hbGLListsRenderer : public hbkIndexedAbstractRenderer, public hbGLListsManager {
public:
    // Throw misc::hbException, changing nothing, for a null array with a count or, when
    // indexed, an index not below the vertex count.
    void UpdateTriangleGroup(int32_t groupId, const hbkRenderVertex* vertices, uint64_t vertexCount, bool indexed,
                             const uint32_t* indices, uint64_t indexCount, uint64_t reserved) override;
    void UpdateLineGroup(int32_t groupId, const hbkRenderLineVertex* vertices, uint64_t vertexCount, bool indexed,
                         const uint32_t* indices, uint64_t indexCount) override;
    void DeleteGroup(int32_t groupId) override { hbGLListsManager::DeleteGroup(groupId); }
    void UpdateGroupVisibility(int32_t groupId, bool visible) override {
        hbGLListsManager::UpdateGroupVisibility(groupId, visible);
    }
};

} // namespace CalvexUtil
