#pragma once
// The atomic primitives of the spin locks: full-barrier compare-exchange and exchange on a
// 32-bit word, and giving up the rest of the time slice.
#include <atomic>
#include <cstdint>
#include <thread>

namespace misc {

// Stores newValue if the word equals comparand; returns the word's earlier value.
inline int32_t AtomicCompareExchange(std::atomic<int32_t>* word, int32_t newValue, int32_t comparand) {
    word->compare_exchange_strong(comparand, newValue, std::memory_order_seq_cst);
    return comparand;
}

// Stores value; returns the word's earlier value.
inline int32_t AtomicExchange(std::atomic<int32_t>* word, int32_t value) {
    return word->exchange(value, std::memory_order_seq_cst);
}

inline void YieldThread() { std::this_thread::yield(); }

// Takes a spin lock word (0 free, 1 held), yielding while another thread holds it.
inline void SpinLock(std::atomic<int32_t>* word) {
    while (AtomicCompareExchange(word, 1, 0) != 0)
        YieldThread();
}

inline void SpinUnlock(std::atomic<int32_t>* word) { AtomicExchange(word, 0); }

} // namespace misc
