// Records made on first use, by index: several threads at once, given back and made again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/hbkRecordPool.h"

namespace calvex {
namespace {

// Checks a pool that hands out records by index, first from eight threads at once and then from
// one thread at its limit. Make yields an index, pool[index] reaches the record, and Release gives
// the index back for a later Make. Both tests call Reserve with the exact number they will make
// before the first Make. The fields' defaults, an empty vector and -1, are how the tests recognise
// a fresh record.
struct Record {
    std::vector<int> data;
    int owner = -1;
};

TEST(RecordPool, ThreadsMakeDistinctRecordsThatStayWhereTheyAre) {
    hbkRecordPool<Record, 16> pool;
    pool.Reserve(4000);
    constexpr int kThreads = 8, kEach = 500;
    // Sized before the threads start, so each thread appends only to its own inner vector and
    // needs no lock.
    std::vector<std::vector<uint32_t>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<Record*> held;
            for (int n = 0; n < kEach; ++n) {
                const uint32_t index = pool.Make();
                made[static_cast<std::size_t>(t)].push_back(index);
                Record& r = pool[index];
                EXPECT_EQ(r.owner, -1);
                EXPECT_TRUE(r.data.empty());
                r.owner = t;
                r.data.assign(3, n);
                // Kept as an address while the other threads go on making records, so a record
                // that moved would show up below.
                held.push_back(&r);
            }
            // what this thread made is still where it was, as it left it
            for (int n = 0; n < kEach; ++n) {
                EXPECT_EQ(&pool[made[static_cast<std::size_t>(t)][static_cast<std::size_t>(n)]], held[static_cast<std::size_t>(n)]);
                EXPECT_EQ(held[static_cast<std::size_t>(n)]->owner, t);
                EXPECT_EQ(held[static_cast<std::size_t>(n)]->data, std::vector<int>(3, n));
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    std::vector<uint32_t> all;
    for (const std::vector<uint32_t>& m : made)
        all.insert(all.end(), m.begin(), m.end());
    std::sort(all.begin(), all.end());
    // Sorting put equal indices side by side, so no adjacent pair means no index was handed out
    // twice.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // Index 0 is never handed out.
    EXPECT_GE(all.front(), 1u);
    EXPECT_EQ(pool.InUse(), std::size_t{kThreads * kEach});
}

TEST(RecordPool, RecordsGivenBackAreResetAndMadeAgainFirst) {
    hbkRecordPool<Record, 4> pool;
    pool.Reserve(10);
    std::vector<uint32_t> made;
    for (int n = 0; n < 10; ++n) {
        made.push_back(pool.Make());
        pool[made.back()].data.assign(100, n);
    }
    const std::size_t bytes = pool.Bytes();
    // full: one more is refused, and nothing is made
    EXPECT_THROW(pool.Make(), std::length_error);
    EXPECT_EQ(pool.InUse(), 10u);
    pool.Release(made[3]);
    pool.Release(made[7]);
    EXPECT_EQ(pool.InUse(), 8u);
    // the last given back first, reset
    for (const uint32_t expected : {made[7], made[3]}) {
        const uint32_t index = pool.Make();
        EXPECT_EQ(index, expected);
        // Record made[7] held 100 sevens when it was released, so an empty vector here shows the
        // reset.
        EXPECT_TRUE(pool[index].data.empty());
    }
    // A record that stayed in use keeps its contents through the refused Make and its neighbours'
    // reuse.
    EXPECT_EQ(pool[made[5]].data, std::vector<int>(100, 5));
    EXPECT_EQ(pool.Bytes(), bytes);
}

} // namespace
} // namespace calvex
