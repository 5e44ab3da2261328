#pragma once
// The state of a ViewUpdater, shared by the updater object and its thread (each holds a share,
// so the state outlives a thread that is still ending). Every field is guarded by lock.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/api/hbkRefineBox.h"
#include "engine/api/hbkRefineNotifier.h"
#include "foundation/hbAutoPointer.h"
#include "render/hbViewSnapshot.h"
#include "render/hbViewUpdater.h"

namespace CalvexUtil::hbRefineHelpers {

// A recursive mutex that knows whether the calling thread holds it.
class hbOwnedRecursiveMutex {
public:
    void lock() {
        m_mutex.lock();
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        ++m_depth;
    }
    void unlock() {
        if (--m_depth == 0)
            m_owner.store(std::thread::id(), std::memory_order_relaxed);
        m_mutex.unlock();
    }
    // Only the holder stores its own id, so the answer is exact for the calling thread.
    bool IsHeldByThisThread() const { return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

private:
    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;
};

struct ViewUpdater::Impl {
    using Clock = std::chrono::steady_clock;

    ~Impl();

    int32_t interval = 0;  // milliseconds
    misc::hbAutoPointer<RefineNotifier> notifier;
    ViewSnapshot snapshot;
    Clock::time_point lastChange = Clock::now();
    std::vector<RefineBox> refineBoxes;
    float boxResolution = 0;
    std::thread thread;
    std::thread::id threadId;  // of the thread started last
    std::exception_ptr threadError;
    hbOwnedRecursiveMutex lock;
    std::condition_variable_any wake;  // notified when the stop request is set
    bool stopRequest = false;
    bool running = false;
    bool boxesOutdated = false;
};

} // namespace CalvexUtil::hbRefineHelpers
