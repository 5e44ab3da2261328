/*
 * Creates and deletes GL lists and buffers for one context and thread, and counts those still in
 * use. The first create operation that finds a valid current key binds the manager to it, and
 * IsValid compares later calls with that key. Deletions asked for while the manager is not valid
 * are queued; FlushDelayedDeletions carries them out once it is valid again. The destructor makes
 * a last flush and reports what remains.
 */
#include "render/hbGLResourceManager.h"

#include <unistd.h>

#include <exception>
#include <optional>
#include <string>

#include "foundation/hbException.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLDiagnostic.h"
#include "render/hbGLFunctionTable.h"

namespace CalvexUtil {
namespace {

// Stops at 0 instead of wrapping around: taking 5 from 2 gives 0, not a count near 4294967295.
void Decrease(uint32_t& count, uint32_t by) { count = by >= count ? 0 : count - by; }

void RequirePositiveCount(int32_t count, const char* operation) {
    if (count < 1)
        throw misc::hbException(0, misc::hbString(std::string("CalvexUtil::hbGLResourceManager::") + operation +
                                                  ": a block of lists needs a count of at least 1, got " +
                                                  std::to_string(count)));
}

// Runs a report of the destructor; one raised in throwing mode becomes a diagnostic line.
template <typename Report>
void ReportWithoutThrowing(Report&& report) {
    // The destructor must not let an exception out, as that would end the program. Each step runs
    // in its own call, so a report that throws does not keep the later steps from running.
    try {
        report();
    } catch (const misc::hbException& e) {
        WriteGLDiagnosticLine(__FILE__, __LINE__, e.GetMessage());
    } catch (const std::exception& e) {
        WriteGLDiagnosticLine(__FILE__, __LINE__, misc::hbString(std::string(e.what())));
    }
}

} // namespace

bool hbGLResourceManager::IsValid() const {
    if (!m_initialised)
        return false;
    hbGLFunctionTable* table = detail::currentGLFunctionTable.load(std::memory_order_acquire);
    if (table == nullptr)
        return false;
    // The table receives its key only on initialisation, so this has to happen before the
    // comparison below.
    hbGLFunctions::EnsureTableInitialised(*table);
    // The table is shared by every thread that selects its context; the thread of the key is
    // the calling one.
    thread_local const uint64_t thread = static_cast<uint64_t>(::gettid());
    // All three parts must match: a manager bound on thread 10 is not valid on thread 11, even
    // with the same context selected there.
    return table->key.device == m_key.device && table->key.context == m_key.context && thread == m_key.thread;
}

bool hbGLResourceManager::PrepareCreate(const char* invalidText) {
    if (!m_initialised) {
        hbGLContextKey key = hbGLContextKey::GetCurrent();
        if (key.IsValid()) {
            // The key is adopted once and not replaced afterwards, so the manager stays with its
            // first context and thread for life.
            m_key = key;
            m_initialised = true;
        }
    }
    if (IsValid())
        return true;
    m_errorHandler.Report(invalidText, 0);
    // A report that does not throw does not by itself stop the creation: it goes on if the manager
    // has its key and a context is current, and otherwise the caller returns 0.
    return m_initialised && hbGLFunctions::HasCurrentContext();
}

uint32_t hbGLResourceManager::CreateList() {
    if (!PrepareCreate("Error! hbGLResourceManager is invalid, it cannot be used to create an OpenGL list"))
        return 0;
    uint32_t name = m_gl.glGenLists(1);
    // Only a real name is counted, so a failed creation does not show up later as a remaining list
    // in the destructor.
    if (name != 0)
        ++m_lists;
    return name;
}

uint32_t hbGLResourceManager::CreateListArray(int32_t count) {
    // Checked before PrepareCreate, so a bad count throws without binding the manager to a
    // context.
    RequirePositiveCount(count, "CreateListArray");
    if (!PrepareCreate("Error! hbGLResourceManager is invalid, it cannot be used to create an array of OpenGL lists"))
        return 0;
    uint32_t first = m_gl.glGenLists(count);
    if (first != 0)
        m_lists += static_cast<uint32_t>(count);
    return first;
}

uint32_t hbGLResourceManager::CreateVBO() {
    if (!PrepareCreate("Error! hbGLResourceManager is invalid, it cannot be used to create a VBO"))
        return 0;
    uint32_t name = 0;
    m_gl.glGenBuffers(1, &name);
    if (name == 0)
        return 0;
    ++m_buffers;
    // glGenBuffers only reserves the name; the first bind creates the buffer object. The buffer is
    // left bound to GL_ARRAY_BUFFER on return.
    m_gl.glBindBuffer(hbGLDefines::GL_ARRAY_BUFFER, name);
    return name;
}

void hbGLResourceManager::DeleteList(uint32_t name) {
    // The count drops even when the name is only queued. It stands for names still held by
    // resources, while the queues hold names already given back.
    Decrease(m_lists, 1);
    if (IsValid())
        m_gl.glDeleteLists(name, 1);
    else
        m_pendingLists.push_back(name);
}

void hbGLResourceManager::DeleteListArray(uint32_t first, int32_t count) {
    // Must precede the cast below: a count of -1 would become 4294967295 and clear the whole list
    // count.
    RequirePositiveCount(count, "DeleteListArray");
    Decrease(m_lists, static_cast<uint32_t>(count));
    if (IsValid())
        m_gl.glDeleteLists(first, count);
    else
        m_pendingListArrays.emplace_back(first, count);
}

void hbGLResourceManager::DeleteVBO(uint32_t name) {
    Decrease(m_buffers, 1);
    if (IsValid())
        m_gl.glDeleteBuffers(1, &name);
    else
        m_pendingBuffers.push_back(name);
}

bool hbGLResourceManager::HasPendingDeletions() const {
    return !m_pendingLists.empty() || !m_pendingListArrays.empty() || !m_pendingBuffers.empty() ||
           !m_pendingTextures.empty();
}

void hbGLResourceManager::FlushDelayedDeletions() {
    if (!HasPendingDeletions())
        return;
    if (!IsValid()) {
        try {
            m_errorHandler.Report("", 0);
        } catch (const misc::hbException& e) {
            // The report stops the flush; the names stay queued for a later one.
            WriteGLDiagnosticLine(__FILE__, __LINE__,
                                  misc::hbString(L"hbGLResourceManager::FlushDelayedDeletions stopped by its report: ") +
                                      e.GetMessage());
            return;
        }
        // Names belong to the manager's context: deleting them in another one would delete
        // that context's objects of the same numbers.
        return;
    }
    while (!m_pendingLists.empty()) {
        // The name is removed only after the delete call has returned. If a report throws on the
        // way, this name and the ones behind it stay queued.
        m_gl.glDeleteLists(m_pendingLists.back(), 1);
        m_pendingLists.pop_back();
    }
    while (!m_pendingListArrays.empty()) {
        m_gl.glDeleteLists(m_pendingListArrays.back().first, m_pendingListArrays.back().second);
        m_pendingListArrays.pop_back();
    }
    while (!m_pendingBuffers.empty()) {
        // GL reads the name through this pointer into the vector, so pop_back has to come after
        // the call.
        m_gl.glDeleteBuffers(1, &m_pendingBuffers.back());
        m_pendingBuffers.pop_back();
    }
    while (!m_pendingTextures.empty()) {
        m_gl.glDeleteTextures(1, &m_pendingTextures.back());
        m_pendingTextures.pop_back();
    }
}

hbGLResourceManager::~hbGLResourceManager() {
    // Declared at the level of the destructor body so that a context selected below stays selected
    // through the flush and both reports, and is given up before the members are destroyed.
    std::optional<hbGLContextWrapper> temporary;
    ReportWithoutThrowing([&] {
        // A temporary wrapper is made only when there is something to delete and no wrapper is
        // already open; an open one keeps its selection.
        if (HasPendingDeletions() && hbGLContextWrapper::GetNestingCount() == 0)
            temporary.emplace();
    });
    ReportWithoutThrowing([&] { FlushDelayedDeletions(); });
    // These are names never handed back. With three lists created and one of them deleted while
    // another context was selected, this report shows 2 remaining lists; if the flush fails too,
    // the report below shows the third.
    if (m_lists != 0 || m_buffers != 0 || m_textures != 0) {
        std::wstring text = L"Error! Corresponding OpenGL objects should be deleted before deleting the "
                            L"hbGLResourceManager Remaining lists: " +
                            std::to_wstring(m_lists) + L" Remaining VBO: " + std::to_wstring(m_buffers) +
                            L" Remaining 2D textures: " + std::to_wstring(m_textures);
        ReportWithoutThrowing([&] { m_errorHandler.Report(text.c_str(), 0); });
    }
    // Still true here only if the flush did not run to its end, for example because the manager's
    // own context could not be selected.
    if (HasPendingDeletions()) {
        std::wstring text = L"Error! Delayed deletion of the OpenGL objects has failed Remaining lists: " +
                            std::to_wstring(m_pendingLists.size()) + L" Remaining arrays of lists: " +
                            std::to_wstring(m_pendingListArrays.size()) + L" Remaining VBO: " +
                            std::to_wstring(m_pendingBuffers.size()) + L" Remaining 2D textures: " +
                            std::to_wstring(m_pendingTextures.size());
        ReportWithoutThrowing([&] { m_errorHandler.Report(text.c_str(), 0); });
    }
}

} // namespace CalvexUtil
