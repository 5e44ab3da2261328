#pragma once
// CalvexUtil::hbGLResourceManager: makes display lists and buffer objects in its own rendering
// context, counts what is alive, and deletes a name only while that context is selected.
//
// The manager binds itself to a context at its first create operation that runs with a
// current context (device and context non-zero); from then on it is valid while the selected
// context (hbGLContextWrapper) has the same key in all three fields (device, context,
// thread). A deletion asked for while the manager is not valid (no context selected, or
// another one) is queued and carried out by a later FlushDelayedDeletions in the manager's
// context; the counts drop at once either way.
//
// Reports go to the manager's own error handler (silent unless a test changes its mode), with
// code 0. All operations run on the thread of the manager's context; there is no lock.
#include <cstdint>
#include <deque>
#include <utility>

#include "render/hbErrorHandler.h"
#include "render/hbGLContextKey.h"
#include "render/hbGLFunctions.h"

namespace CalvexUtil {

class hbGLResourceManager {
public:
    hbGLResourceManager() = default;
    // Flushes the queues (selecting the current context for that when none is selected), then
    // reports names still counted and queue entries that could not be deleted. Never throws: a
    // report raised in throwing mode is written as a diagnostic line.
    ~hbGLResourceManager();
    hbGLResourceManager(const hbGLResourceManager&) = delete;
    hbGLResourceManager& operator=(const hbGLResourceManager&) = delete;

    // One display list, a block of count consecutive lists (the first name returned), one
    // buffer object (left bound to GL_ARRAY_BUFFER). 0 when nothing was made: no current
    // context, or a manager that has never been bound to one. A manager that is bound but not
    // valid here reports and makes the name in the current context all the same. Only names
    // GL actually gave are counted.
    uint32_t CreateList();
    uint32_t CreateListArray(int32_t count);
    uint32_t CreateVBO();

    // The counts drop at once; the name is deleted now when the manager is valid, else queued.
    void DeleteList(uint32_t name);
    void DeleteListArray(uint32_t first, int32_t count);
    void DeleteVBO(uint32_t name);

    // Deletes the queued names: lists, list blocks, buffer objects, 2D textures, each queue
    // from its newest entry to its oldest. Does nothing when the queues are empty; when the
    // manager is not valid (its context not selected), reports (an empty text) and leaves the
    // queues for a flush in its context.
    void FlushDelayedDeletions();

    bool IsInitialised() const { return m_initialised; }
    // Bound to a context and that context is the selected one.
    bool IsValid() const;
    const hbGLContextKey& GetContextKey() const { return m_key; }

    uint32_t GetListCount() const { return m_lists; }
    uint32_t GetBufferCount() const { return m_buffers; }
    uint32_t GetTextureCount() const { return m_textures; }
    std::size_t GetPendingListCount() const { return m_pendingLists.size(); }
    std::size_t GetPendingListArrayCount() const { return m_pendingListArrays.size(); }
    std::size_t GetPendingBufferCount() const { return m_pendingBuffers.size(); }
    std::size_t GetPendingTextureCount() const { return m_pendingTextures.size(); }

    hbErrorHandler& GetErrorHandler() { return m_errorHandler; }

private:
    // Binds an unbound manager to the current context; then reports invalidity. Returns
    // whether a name may be made.
    bool PrepareCreate(const char* invalidText);
    bool HasPendingDeletions() const;

    uint32_t m_lists = 0;
    uint32_t m_buffers = 0;
    uint32_t m_textures = 0;
    std::deque<uint32_t> m_pendingLists;
    std::deque<std::pair<uint32_t, int32_t>> m_pendingListArrays;
    std::deque<uint32_t> m_pendingBuffers;
    std::deque<uint32_t> m_pendingTextures;
    bool m_initialised = false;
    hbGLContextKey m_key{};
    hbErrorHandler m_errorHandler;
    [[no_unique_address]] hbGLFunctions m_gl;
};

} // namespace CalvexUtil
