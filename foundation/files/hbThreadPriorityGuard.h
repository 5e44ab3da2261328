#pragma once
// misc::hbThreadPriorityGuard: runs a scope of the calling thread below normal priority.
//
// Priorities are the thread's nice value (higher is lower priority; 0 is normal). With
// lower set, a thread at normal priority or above (nice <= 0) is set to
// kBelowNormalNice for the guard's life; a thread already below normal is left alone.
// Raising the priority back needs CAP_SYS_NICE or a suitable RLIMIT_NICE, so restoring may
// fail: the destructor then writes one line to standard error and the thread stays below
// normal. For that reason a thread that must keep its priority (the GUI thread) must not be
// given a lowering guard. The guard acts on the thread that made it and must be destroyed
// on that thread.
#include <cstdint>

namespace misc {

class hbThreadPriorityGuard {
public:
    static constexpr int32_t kBelowNormalNice = 5;

    // Throws misc::hbException, code 0, when the priority cannot be read or set; the
    // thread is unchanged then.
    explicit hbThreadPriorityGuard(bool lower);
    // Restores the saved priority when the guard changed it; never throws.
    ~hbThreadPriorityGuard();

    hbThreadPriorityGuard(const hbThreadPriorityGuard&) = delete;
    hbThreadPriorityGuard& operator=(const hbThreadPriorityGuard&) = delete;

private:
    int32_t m_savedPriority = 0;
    bool m_changed = false;
};

} // namespace misc
