#include "engine/hbkWorkerPool.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>

#include "engine/hbkEngineError.h"

namespace calvex {

namespace {

thread_local bool t_inBody = false;

} // namespace

struct hbkWorkerPool::Job {
    int count = 0;
    int workers = 0; // workers that may join
    void (*call)(void*, int, int) = nullptr;
    void* context = nullptr;
    uint64_t generation = 0;
    std::atomic<int> next{0};
    int joined = 0; // workers that joined (guarded by the pool's mutex)
    int active = 0; // workers still inside (guarded by the pool's mutex)

    void Work(int thread) {
        t_inBody = true;
        for (int index = next.fetch_add(1); index < count; index = next.fetch_add(1)) {
            call(context, index, thread);
        }
        t_inBody = false;
    }
};

hbkWorkerPool& hbkWorkerPool::Instance() {
    static hbkWorkerPool pool;
    return pool;
}

// Asked once: the library answers by reading the system's list of online processors, a few
// system calls that every parallel operation would otherwise repeat.
int hbkWorkerPool::HardwareThreads() {
    static const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return threads;
}

hbkWorkerPool::~hbkWorkerPool() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers) {
        t.join();
    }
}

void hbkWorkerPool::Run(int count, int threads, void (*call)(void*, int, int), void* context) {
    if (t_inBody) {
        ThrowEngineError("A parallel engine operation was started from inside another one.");
    }
    if (count <= 0) {
        return;
    }
    // more threads than processors only compete for them (and each costs its stack and
    // thread-local memory): the count is capped at the machine's
    const int workers = std::min({std::max(threads, 1), count, HardwareThreads()}) - 1;
    Job job;
    job.count = count;
    job.workers = workers;
    job.call = call;
    job.context = context;
    if (workers == 0) {
        job.Work(0);
        return;
    }
    std::lock_guard<std::mutex> run(m_runMutex);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        while (static_cast<int>(m_workers.size()) < workers) {
            try {
                m_workers.emplace_back([this] { WorkerLoop(); });
            } catch (const std::system_error& e) {
                ThrowEngineError("The engine could not start worker thread " + std::to_string(m_workers.size() + 1) +
                                 " of " + std::to_string(workers) + ": " + e.what() + ".");
            }
        }
        job.generation = ++m_generation;
        m_job = &job;
    }
    m_wake.notify_all();
    job.Work(0);
    // no worker joins after this; wait for those inside
    std::unique_lock<std::mutex> lock(m_mutex);
    m_job = nullptr;
    m_done.wait(lock, [&] { return job.active == 0; });
}

void hbkWorkerPool::WorkerLoop() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || (m_job != nullptr && m_job->generation != seen); });
        if (m_stop) {
            return;
        }
        Job& job = *m_job;
        seen = job.generation;
        if (job.joined == job.workers) {
            continue;
        }
        const int thread = ++job.joined;
        ++job.active;
        lock.unlock();
        job.Work(thread);
        lock.lock();
        if (--job.active == 0) {
            m_done.notify_all();
        }
    }
}

} // namespace calvex
