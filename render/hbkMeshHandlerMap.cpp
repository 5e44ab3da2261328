/*
 * Draws a map's mesh handlers; an exception ends the pass early.
 */
#include "render/hbkMeshHandlerMap.h"

namespace CalvexUtil {

void DrawMeshHandlers(const hbkMeshHandlerMap& handlers) {
    for (const auto& [key, handler] : handlers)
        handler->Render();
}

} // namespace CalvexUtil
