#pragma once
// CalvexUtil::hbkRendererMode: which of its four renderers the stock handler hands to the
// engine and draws from. The view picks it from its renderer choice (non-indexed or indexed)
// and its display-list switch.
#include <cstdint>

namespace CalvexUtil {

enum class hbkRendererMode : int32_t {
    OldGLBuffer = 0,  // hbOldGLBufferRenderer: non-indexed, buffer objects
    GLBuffer = 1,     // hbGLBufferRenderer: indexed, buffer objects
    OldGLLists = 2,   // hbOldGLListsRenderer: non-indexed, display lists
    GLLists = 3,      // hbGLListsRenderer: indexed, display lists
};

} // namespace CalvexUtil
