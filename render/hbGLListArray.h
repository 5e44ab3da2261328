#pragma once
// CalvexUtil::hbGLListArray: a block of consecutive display lists of an hbGLResourceManager;
// the name is the block's first list.
#include <cstdint>

#include "render/hbGLResource.h"

namespace CalvexUtil {

class hbGLListArray : public hbGLResource {
public:
    hbGLListArray() = default;
    hbGLListArray(const hbGLListArray& other) : hbGLResource(other) {}
    hbGLListArray& operator=(const hbGLListArray& other) {
        hbGLResource::operator=(other);
        m_count = 0;
        return *this;
    }
    ~hbGLListArray() { Release(); }

    // Binds the empty block to manager and gives it count new lists (count at least 1, else
    // misc::hbException). When the manager makes none, the block is left empty again.
    void Create(hbGLResourceManager* manager, int32_t count);
    // With a first name: the manager deletes the block (now or queued), and it becomes empty.
    void Release();

    int32_t GetCount() const { return m_count; }
    bool IsValid() const { return GetName() != 0 && HasValidManager(); }

private:
    int32_t m_count = 0;
};

} // namespace CalvexUtil
