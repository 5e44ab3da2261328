#pragma once
// calvex::hbkKeptTable<T>: room for a table that an operation fills anew in every pass, kept
// between passes and calls, whose entries the caller makes itself (placement new, on whichever
// threads fill them), so that no thread zeroes or faults in the whole table alone first.
//
// The room only grows, so that later passes reuse it and its pages (pages beyond what a pass
// writes are never touched, so room costs no memory until used): a small pass between two
// large ones (the last few moves of a flush) must not hand the room back, and a room that must
// grow takes twice the power of two it needs, so that a slightly larger pass later (more bins
// in the next flush) does not fault the whole table in again. A large table lies on large pages
// (AllocateRoom).
#include <bit>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "engine/hbkLargePageRoom.h"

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
            if (count > std::numeric_limits<std::size_t>::max() / 4 / sizeof(T)) {
                throw std::bad_alloc();
            }
            const std::size_t capacity = 2 * std::bit_ceil(count);
            m_data.reset(AllocateRoom(capacity * sizeof(T)));
            m_capacity = capacity;
        }
        return {static_cast<T*>(m_data.get())};
    }

private:
    struct Free {
        void operator()(void* data) const { FreeRoom(data); }
    };
    std::unique_ptr<void, Free> m_data;
    std::size_t m_capacity = 0;
};

} // namespace calvex
