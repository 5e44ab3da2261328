/*
 * Ties a buffer name to the manager that made it; Unbind empties the buffer after deletion or a
 * failed creation.
 */
#include "render/hbGLBuffer.h"

#include "render/hbGLResourceManager.h"

namespace CalvexUtil {

void hbGLBuffer::Create(hbGLResourceManager* manager) {
    Initialise(manager);
    SetName(manager->CreateVBO());
    if (GetName() == 0)
        Unbind();
}

void hbGLBuffer::Release() {
    if (GetManager() == nullptr)
        return;
    GetManager()->DeleteVBO(GetName());
    Unbind();
}

} // namespace CalvexUtil
