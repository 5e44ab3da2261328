#pragma once
// CalvexUtil::hbOldGLListsRenderer: the non-indexed stock renderer on display lists. Each
// triangle's corners 0, 1, 2 (colour, normal, position; the vertex ids are not read) and each
// line's start and end (colour, position) are compiled in order.
#include <cstdint>

#include "engine/api/hbkRenderer.h"
#include "render/hbGLListsManager.h"

namespace CalvexUtil {

class hbOldGLListsRenderer : public hbkAbstractRenderer, public hbGLListsManager {
public:
    // Throw misc::hbException, changing nothing, for a null array with a count.
    void UpdateTriangleGroup(int32_t groupId, const hbkRenderTriangle* triangles, uint64_t triangleCount,
                             uint64_t reserved) override;
    void UpdateLineGroup(int32_t groupId, const hbkRenderLine* lines, uint64_t lineCount) override;
    void DeleteGroup(int32_t groupId) override { hbGLListsManager::DeleteGroup(groupId); }
    void UpdateGroupVisibility(int32_t groupId, bool visible) override {
        hbGLListsManager::UpdateGroupVisibility(groupId, visible);
    }
};

} // namespace CalvexUtil
