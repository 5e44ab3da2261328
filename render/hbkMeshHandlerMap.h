#pragma once
// The document's target and collision meshes: mesh handlers by index, drawn in key order.
#include <map>

#include "foundation/hbAutoPointer.h"
#include "render/hbkMeshHandler.h"

namespace CalvexUtil {

using hbkMeshHandlerMap = std::map<int, misc::hbAutoPointer<hbkMeshHandler>>;

// Renders every handler of handlers in ascending key order (an invisible one draws nothing).
// An empty handler pointer raises the null-access error of misc::hbAutoPointer.
void DrawMeshHandlers(const hbkMeshHandlerMap& handlers);

} // namespace CalvexUtil
