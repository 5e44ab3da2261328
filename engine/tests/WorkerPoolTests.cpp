// The engine's worker threads: every index runs once, thread numbers stay within the call's
// threads and are never used by two threads at once, errors come back to the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/hbkWorkerPool.h"
#include "foundation/hbException.h"

using namespace calvex;

// Runs ParallelFor with callbacks that record into atomics, then reads the counters once the call
// has returned, so the checks also rely on the call waiting for its work. The first test covers
// index and thread numbering, the next the cap on threads, and the last two error delivery and
// concurrent or nested calls.
TEST(WorkerPool, EveryIndexRunsOnceOnTheCallsThreads) {
    struct Case {
        int count, threads;
    };
    for (const Case c : {Case{0, 4}, Case{1, 8}, Case{3, 8}, Case{1000, 1}, Case{1000, 4}, Case{5000, 16}}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.count));
        std::vector<std::atomic<int>> inUse(static_cast<std::size_t>(c.threads));
        std::atomic<int> badThread{0}, sharedThread{0};
        ParallelFor(c.count, c.threads, [&](int index, int thread) {
            // The number indexes inUse below, so one out of range is counted and left before it
            // can reach outside the vector.
            if (thread < 0 || thread >= c.threads) {
                ++badThread;
                return;
            }
            // fetch_add returns the earlier value: anything but 0 means another callback with this
            // thread number has not yet reached its fetch_sub.
            if (inUse[thread].fetch_add(1) != 0) {
                ++sharedThread;
            }
            ++runs[index];
            inUse[thread].fetch_sub(1);
        });
        const std::string what = std::to_string(c.count) + " indices on " + std::to_string(c.threads) + " threads";
        EXPECT_EQ(badThread.load(), 0) << what;
        EXPECT_EQ(sharedThread.load(), 0) << what;
        for (int i = 0; i < c.count; ++i) {
            ASSERT_EQ(runs[i].load(), 1) << what << ", index " << i;
        }
    }
}

TEST(WorkerPool, ThreadsAreCappedAtTheMachinesProcessors) {
    std::atomic<int> highest{0}, runs{0};
    ParallelFor(5000, 100000, [&](int, int thread) {
        ++runs;
        // Raises the maximum without a lock: a failed exchange reloads h, and the loop ends once h
        // is at least thread or the exchange succeeds.
        for (int h = highest.load(); thread > h && !highest.compare_exchange_weak(h, thread);) {
        }
    });
    EXPECT_EQ(runs.load(), 5000);
    EXPECT_LT(highest.load(), hbkWorkerPool::HardwareThreads());
}

TEST(WorkerPool, TheErrorOfTheLowestIndexReachesTheCallerAfterAllIndicesRan) {
    std::atomic<int> ran{0};
    try {
        ParallelFor(200, 6, [&](int index, int) {
            ++ran;
            // Indices 7, 57, 107 and 157 throw, so four errors compete and the lowest index must
            // win.
            if (index % 50 == 7) {
                throw std::runtime_error("index " + std::to_string(index));
            }
        });
        FAIL() << "no error came back";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "index 7");
    }
    EXPECT_EQ(ran.load(), 200);
}

TEST(WorkerPool, CallsFromSeveralThreadsTakeTurnsAndANestedCallIsRefused) {
    std::atomic<long> total{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c) {
        callers.emplace_back([&] {
            for (int round = 0; round < 50; ++round) {
                ParallelFor(64, 4, [&](int index, int) { total += index; });
            }
        });
    }
    for (std::thread& t : callers) {
        t.join();
    }
    // Each call adds 0 to 63, which is 2016; 4 callers with 50 rounds make 403200.
    EXPECT_EQ(total.load(), 4L * 50 * (63 * 64 / 2));
    EXPECT_THROW(ParallelFor(4, 2, [](int, int) { ParallelFor(2, 2, [](int, int) {}); }), misc::hbException);
}
