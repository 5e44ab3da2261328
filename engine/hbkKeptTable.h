#pragma once
// calvex::hbkKeptTable<T>: room for a table that an operation fills anew in every pass, kept
// between passes and calls, whose entries the caller makes itself (placement new, on whichever
// threads fill them), so that no thread zeroes or faults in the whole table alone first.
//
// The room is a power of two of entries and only grows, so that passes of some size or less
// reuse it (pages beyond what a pass writes are never touched): a small pass between two large
// ones (the last few moves of a flush) must not hand the room back, or the next large pass
// faults the whole table in again. A table of 2 MB or more is asked to lie on the system's large
// pages (madvise), so that a fresh one takes one page fault per 2 MB instead of per 4 KB; where
// the system does not give them the advice changes nothing.
#include <sys/mman.h>

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace calvex {

template <class T>
class hbkKeptTable {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= alignof(std::max_align_t));

public:
    struct View {
        T* first;
        T& operator[](std::size_t at) const { return first[at]; }
        T* data() const { return first; }
    };

    // Room for count entries, none made yet; valid until the next Take. Throws std::bad_alloc
    // (nothing is kept then).
    View Take(std::size_t count) {
        if (count > m_capacity) {
            m_data.reset();
            m_capacity = 0;
            if (count > 0) {
                const std::size_t capacity = std::bit_ceil(count);
                const std::size_t bytes = capacity * sizeof(T);
                void* data = nullptr;
                if (bytes >= kLargePage) {
                    const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
                    data = std::aligned_alloc(kLargePage, rounded);
                    if (data) {
                        // advice only: refused, the table lies on small pages
                        static_cast<void>(madvise(data, rounded, MADV_HUGEPAGE));
                    }
                } else {
                    data = std::malloc(bytes);
                }
                if (!data) {
                    throw std::bad_alloc();
                }
                m_data.reset(data);
                m_capacity = capacity;
            }
        }
        return {static_cast<T*>(m_data.get())};
    }

private:
    static constexpr std::size_t kLargePage = std::size_t{2} << 20;
    struct Free {
        void operator()(void* data) const { std::free(data); }
    };
    std::unique_ptr<void, Free> m_data;
    std::size_t m_capacity = 0;
};

} // namespace calvex
