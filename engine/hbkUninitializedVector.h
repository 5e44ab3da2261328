#pragma once
// calvex::hbkUninitializedVector: a std::vector whose resize leaves trivial elements
// uninitialised, for large arrays that are filled right after, piece by piece on several
// threads. Memory fresh from the system costs a page fault at its first write; written by the
// threads that fill it (not zeroed first by the one that allocates it) those faults are spread
// over them and each page is written once.
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace calvex {

template <class T>
class hbkDefaultInitAllocator : public std::allocator<T> {
public:
    template <class U>
    struct rebind {
        using other = hbkDefaultInitAllocator<U>;
    };
    hbkDefaultInitAllocator() noexcept = default;
    template <class U>
    hbkDefaultInitAllocator(const hbkDefaultInitAllocator<U>&) noexcept {}
    // value-initialisation (resize, the size constructor) becomes default-initialisation
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <class T>
using hbkUninitializedVector = std::vector<T, hbkDefaultInitAllocator<T>>;

} // namespace calvex
