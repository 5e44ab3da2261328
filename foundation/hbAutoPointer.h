#pragma once
// misc::hbAutoPointer<T>: the reference-counted owning pointer of the libraries.
//
// Copies share one control block (count, owns flag, spin lock); the pointee is deleted when
// the last copy lets go. The count is changed only while the block's spin lock is held, so
// copies held by different threads may be made and dropped concurrently; one pointer object
// itself must not be changed by one thread while another uses it. No operation holds two
// block locks at once. Moving a pointer hands its share over without touching the count and
// leaves the source empty; Swap exchanges two pointers the same way. An empty pointer has no
// block; dereferencing it throws misc::hbException, code 0, "Accessing HB_NULL pointer".
//
// MakeAutoPointer<U>(arguments) builds a new U and its block in one allocation instead of
// two (as std::make_shared does): a result of many small objects costs half the calls to the
// heap, to make and to free. Such a pointer behaves as one made from new U(arguments) in
// every other way; its object is destroyed when the last copy lets go, and the memory freed
// with it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "foundation/hbAtomic.h"
#include "foundation/hbThrow.h"

namespace misc {

// Shared by all copies; allocated on its own, or with the pointee right after it in one
// allocation (MakeAutoPointer), never inside the pointee.
struct hbAutoPointerControlBlock {
    int32_t count;
    bool owns;                  // set on construction from a raw pointer; never cleared
    std::atomic<int32_t> lock;  // 0 free, 1 held
    bool withPointee = false;   // the pointee lives in the block's allocation
};

template <class T>
class hbAutoPointer;

template <class U, class... Arguments>
hbAutoPointer<U> MakeAutoPointer(Arguments&&... arguments);

template <class T>
class hbAutoPointer {
public:
    using ControlBlock = hbAutoPointerControlBlock;

    hbAutoPointer() = default;

    explicit hbAutoPointer(T* p) {
        if (p) {
            m_block = new ControlBlock{1, true, {0}};
            m_pointee = p;
        }
    }

    hbAutoPointer(const hbAutoPointer& other) { ShareFrom(other.m_block, other.m_pointee); }

    // Moving hands over the share without touching the count: the source is left empty.
    hbAutoPointer(hbAutoPointer&& other) noexcept : m_block(other.m_block), m_pointee(other.m_pointee) {
        other.m_block = nullptr;
        other.m_pointee = nullptr;
    }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    hbAutoPointer(hbAutoPointer<U>&& other) noexcept : m_block(other.m_block), m_pointee(other.m_pointee) {
        other.m_block = nullptr;
        other.m_pointee = nullptr;
    }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    hbAutoPointer(const hbAutoPointer<U>& other) {
        ShareFrom(other.m_block, other.m_pointee);
    }

    // Both assignments take their share of the source before they release the target: the
    // source may live inside the target's pointee (p = p->next on a list node), and releasing
    // first would free it before it is read.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    hbAutoPointer& operator=(const hbAutoPointer<U>& other) {
        ReplaceWith(other.m_block, other.m_pointee);
        return *this;
    }

    hbAutoPointer& operator=(const hbAutoPointer& other) {
        if (this == &other)
            return *this;
        ReplaceWith(other.m_block, other.m_pointee);
        return *this;
    }

    // The move assignments take the source's share (leaving it empty) before they release the
    // target, for the same reason.
    hbAutoPointer& operator=(hbAutoPointer&& other) noexcept {
        if (this != &other)
            TakeFrom(other);
        return *this;
    }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    hbAutoPointer& operator=(hbAutoPointer<U>&& other) noexcept {
        TakeFrom(other);
        return *this;
    }

    ~hbAutoPointer() { Release(); }

    T* operator->() const {
        if (!m_block)
            ThrowNullPointerAccess();
        return m_pointee;
    }

    T& operator*() const {
        if (!m_block)
            ThrowNullPointerAccess();
        return *m_pointee;
    }

    // Lets go of the current object and owns p with a new count (empty when p is null).
    void Reset(T* p = nullptr) { *this = hbAutoPointer(p); }

    // The pointee, or null for an empty pointer (never throws).
    T* get() const { return m_pointee; }

    bool IsNull() const { return m_block == nullptr; }
    // True when both pointers share one count record (both copies of one owning pointer), also
    // when both are empty. Two pointers that own equal objects, or that were each made from the
    // same raw pointer, do not share.
    template <class U>
    bool SharesCountWith(const hbAutoPointer<U>& other) const { return m_block == other.m_block; }
    explicit operator bool() const { return m_block != nullptr; }

    // The number of pointers sharing this one's block (0 when empty).
    int32_t GetCount() const {
        if (!m_block)
            return 0;
        SpinLock(&m_block->lock);
        int32_t count = m_block->count;
        SpinUnlock(&m_block->lock);
        return count;
    }

    // Exchanges the two pointers; no count changes.
    void Swap(hbAutoPointer& other) noexcept {
        std::swap(m_block, other.m_block);
        std::swap(m_pointee, other.m_pointee);
    }

private:
    template <class U>
    friend class hbAutoPointer;
    template <class U, class... Arguments>
    friend hbAutoPointer<U> MakeAutoPointer(Arguments&&... arguments);

    // Adopts a block (count 1) and its pointee.
    hbAutoPointer(ControlBlock* block, T* pointee) noexcept : m_block(block), m_pointee(pointee) {}

    // Shares a block; called on an empty pointer.
    void ShareFrom(ControlBlock* block, T* pointee) {
        if (!block)
            return;
        SpinLock(&block->lock);
        ++block->count;
        SpinUnlock(&block->lock);
        m_block = block;
        m_pointee = pointee;
    }

    // Takes a share of the block (whose lock is taken and given back), then drops this
    // pointer's own share; the two locks are never held together.
    void ReplaceWith(ControlBlock* block, T* pointee) {
        if (block) {
            SpinLock(&block->lock);
            ++block->count;
            SpinUnlock(&block->lock);
        }
        Release();
        if (block) {
            m_block = block;
            m_pointee = pointee;
        }
    }

    // Takes the source's share and pointee, leaving it empty, then drops this pointer's own
    // share. Releasing cannot throw: it deletes only objects whose destructors do not.
    template <class U>
    void TakeFrom(hbAutoPointer<U>& other) noexcept {
        ControlBlock* block = other.m_block;
        T* pointee = other.m_pointee;
        other.m_block = nullptr;
        other.m_pointee = nullptr;
        Release();
        m_block = block;
        m_pointee = pointee;
    }

    // Drops this pointer's share; deletes the pointee and the block on the last release.
    void Release() {
        if (!m_block)
            return;
        ControlBlock* block = m_block;
        SpinLock(&block->lock);
        if (block->count > 0)
            --block->count;
        if (block->count > 0) {
            SpinUnlock(&block->lock);
        } else {
            const bool together = block->withPointee;
            if (block->owns) {
                if (together)
                    m_pointee->~T();
                else
                    delete m_pointee;
            }
            SpinUnlock(&block->lock);
            if (together) {
                block->~ControlBlock();
                ::operator delete(static_cast<void*>(block));
            } else {
                delete block;
            }
        }
        m_block = nullptr;
        m_pointee = nullptr;
    }

    ControlBlock* m_block = nullptr;
    T* m_pointee = nullptr;
};

template <class U, class... Arguments>
hbAutoPointer<U> MakeAutoPointer(Arguments&&... arguments) {
    static_assert(alignof(U) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "MakeAutoPointer: over-aligned type");
    // The pointee right after the block, at its own alignment.
    constexpr std::size_t offset =
        (sizeof(hbAutoPointerControlBlock) + alignof(U) - 1) / alignof(U) * alignof(U);
    void* memory = ::operator new(offset + sizeof(U));
    U* pointee = nullptr;
    try {
        pointee = ::new (static_cast<void*>(static_cast<unsigned char*>(memory) + offset))
            U(std::forward<Arguments>(arguments)...);
    } catch (...) {
        ::operator delete(memory);
        throw;
    }
    auto* block = ::new (memory) hbAutoPointerControlBlock{1, true, {0}, true};
    return hbAutoPointer<U>(block, pointee);
}

} // namespace misc
