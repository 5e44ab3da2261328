/*
 * Lowers the calling thread's nice value for the life of a guard object and puts the saved value
 * back in the destructor. The constructor saves the current value before it changes anything and
 * marks the guard as changed only once the change has succeeded, so a guard that did nothing
 * restores nothing.
 */
#include "foundation/files/hbThreadPriorityGuard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

#include "foundation/hbException.h"

namespace misc {
namespace {

// The nice value of the calling thread.
int32_t GetCurrentThreadPriority() {
    errno = 0;
    const int priority = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    // -1 is both a legal nice value and the error return, so errno, cleared before the call, tells
    // them apart.
    if (priority == -1 && errno != 0)
        throw hbException(0, L"misc::`anonymous-namespace'::GetCurrentThreadPriority: GetThreadPriority() failed!");
    return priority;
}

void SetCurrentThreadPriority(int32_t priority) {
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), priority) != 0)
        throw hbException(0, L"misc::`anonymous-namespace'::SetCurrentThreadPriority: Change current thread priority failed!");
}

} // namespace

hbThreadPriorityGuard::hbThreadPriorityGuard(bool lower) {
    if (!lower)
        return;
    m_savedPriority = GetCurrentThreadPriority();
    // Nice 0 or -5 becomes 5; a thread already at 3 stays at 3.
    if (m_savedPriority <= 0) {
        SetCurrentThreadPriority(kBelowNormalNice);
        m_changed = true;
    }
}

hbThreadPriorityGuard::~hbThreadPriorityGuard() {
    if (!m_changed)
        return;
    try {
        SetCurrentThreadPriority(m_savedPriority);
    } catch (const hbException& e) {
        // Debug output: one line, and the thread goes on below normal priority.
        const int error = errno;
        char reason[256];
        std::fprintf(stderr, "%s (%s)\n", e.GetMessage().ToNarrow().c_str(), ::strerror_r(error, reason, sizeof reason));
    }
}

} // namespace misc
