#pragma once
// calvex::hbkWorkerPool: the process's engine worker threads, and calvex::ParallelFor on them.
//
// ParallelFor(count, threads, body) runs body(index, thread) once for every index in
// [0, count), on the calling thread (thread 0) and up to threads - 1 workers (threads 1 ..
// threads - 1, each number used by one thread at a time within the call; threads is capped
// at HardwareThreads(), so no thread number reaches it), handing the indices
// out one by one as threads become free. It returns when every index has run. An exception
// thrown by a body is kept (the one of the lowest index when several throw) and thrown again
// on the calling thread; the remaining indices still run.
//
// Idle workers sleep on a condition variable instead of spinning, so that a desktop program
// that removes one move at a time leaves the processors to its other threads (and to other
// programs) between calls, and a machine busy with other work does not make every call wait
// for spinning threads to be scheduled. Calls from several threads at once take turns; a
// body must not call ParallelFor itself. A worker that cannot be started (the system refuses
// another thread) is reported as a misc::hbException before any index runs; the workers
// started so far stay for later calls.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace calvex {

class hbkWorkerPool {
public:
    // The pool of the process (its workers are started when first needed).
    static hbkWorkerPool& Instance();
    // Processors of the machine, at least 1: the default thread count of the engine.
    static int HardwareThreads();

    ~hbkWorkerPool();

    // Runs call(context, index, thread) for every index as ParallelFor describes; call must
    // not throw.
    void Run(int count, int threads, void (*call)(void*, int, int), void* context);

private:
    struct Job;
    hbkWorkerPool() = default;
    void WorkerLoop();

    std::mutex m_runMutex; // one Run at a time
    std::mutex m_mutex;    // guards everything below
    std::condition_variable m_wake, m_done;
    std::vector<std::thread> m_workers;
    Job* m_job = nullptr;
    uint64_t m_generation = 0;
    bool m_stop = false;
};

template <class Body>
void ParallelFor(int count, int threads, Body&& body) {
    struct Context {
        Body& body;
        std::mutex mutex;
        std::exception_ptr error;
        int errorIndex;
    } context{body, {}, {}, count};
    auto call = [](void* c, int index, int thread) {
        Context& ctx = *static_cast<Context*>(c);
        try {
            ctx.body(index, thread);
        } catch (...) {
            std::lock_guard<std::mutex> lock(ctx.mutex);
            if (index < ctx.errorIndex) {
                ctx.errorIndex = index;
                ctx.error = std::current_exception();
            }
        }
    };
    hbkWorkerPool::Instance().Run(count, threads, call, &context);
    if (context.error) {
        std::rethrow_exception(context.error);
    }
}

} // namespace calvex
