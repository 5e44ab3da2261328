#pragma once
// CalvexUtil::hbGLBuffer: one buffer object of an hbGLResourceManager.
#include "render/hbGLResource.h"

namespace CalvexUtil {

class hbGLBuffer : public hbGLResource {
public:
    hbGLBuffer() = default;
    hbGLBuffer(const hbGLBuffer&) = default;
    hbGLBuffer& operator=(const hbGLBuffer&) = default;
    ~hbGLBuffer() { Release(); }

    // Binds the empty buffer to manager and gives it a new buffer name (the new buffer is left
    // bound to GL_ARRAY_BUFFER). When the manager makes no name, the buffer is left empty
    // again, so that a later Create retries.
    void Create(hbGLResourceManager* manager);
    // With a manager: the manager deletes the name (now or queued), and the buffer becomes
    // empty.
    void Release();

    bool IsValid() const { return HasValidManager(); }
};

} // namespace CalvexUtil
