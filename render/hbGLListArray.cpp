/*
 * Obtains a block of display lists from the manager and returns it as a whole, keeping the count
 * because the deletion needs it along with the first name.
 */
#include "render/hbGLListArray.h"

#include "render/hbGLResourceManager.h"

namespace CalvexUtil {

void hbGLListArray::Create(hbGLResourceManager* manager, int32_t count) {
    Initialise(manager);
    uint32_t first = 0;
    try {
        first = manager->CreateListArray(count);
    } catch (...) {
        // CreateListArray throws for a count below 1; without this step the block would stay bound
        // and the next Create would fail in Initialise.
        Unbind();
        throw;
    }
    if (first == 0) {
        Unbind();
        return;
    }
    SetName(first);
    m_count = count;
}

void hbGLListArray::Release() {
    if (GetName() == 0)
        return;
    if (GetManager() != nullptr)
        GetManager()->DeleteListArray(GetName(), m_count);
    Unbind();
    m_count = 0;
}

} // namespace CalvexUtil
