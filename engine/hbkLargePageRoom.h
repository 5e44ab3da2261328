#pragma once
// calvex::AllocateRoom / FreeRoom: memory for large tables that are filled soon after they are
// made, asked to lie on the system's large pages (madvise) from 1 MB on: a fresh table then takes
// one page fault per 2 MB instead of one per 4 KB, and a fault costs far more than the zeroing
// it does. Where the system does not give large pages the advice changes nothing.
// hbkLargePageAllocator: the same for a std::vector's buffer.
#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace calvex {

inline constexpr std::size_t kLargePage = std::size_t{2} << 20;

// Room for bytes (rounded up to whole large pages from kLargePage / 2 on); throws
// std::bad_alloc. Freed by FreeRoom.
inline void* AllocateRoom(std::size_t bytes) {
    void* data = nullptr;
    if (bytes >= kLargePage / 2) {
        const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        data = std::aligned_alloc(kLargePage, rounded);
        if (data) {
            // advice only: refused, the room lies on small pages
            static_cast<void>(madvise(data, rounded, MADV_HUGEPAGE));
        }
    } else {
        data = std::malloc(bytes == 0 ? 1 : bytes);
    }
    if (!data) {
        throw std::bad_alloc();
    }
    return data;
}

inline void FreeRoom(void* data) { std::free(data); }

template <class T>
struct hbkLargePageAllocator {
    using value_type = T;
    hbkLargePageAllocator() = default;
    template <class U>
    hbkLargePageAllocator(const hbkLargePageAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(AllocateRoom(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { FreeRoom(p); }
    template <class U>
    bool operator==(const hbkLargePageAllocator<U>&) const noexcept {
        return true;
    }
};

// A vector whose buffer, once large, lies on large pages.
template <class T>
using hbkLargePageVector = std::vector<T, hbkLargePageAllocator<T>>;

} // namespace calvex
