#pragma once
// calvex::hbkSpareVectors: memory of vectors given up, kept for a while to be taken again by a
// vector of about the same size, so that a run of groups that each need memory of a new size
// reuses what the others gave up instead of asking the allocator every time (the allocator
// then grows and trims its heap, and every fresh page costs a fault).
//
// A spare suits a size when it holds at least that many elements and at most an eighth as
// many again (the surface's rule for the memory a group keeps, hbkStockSurface.cpp). At most
// kCount spares are kept; giving one more drops the oldest. Neither Take nor Give allocates.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace calvex {

template <class T>
class hbkSpareVectors {
public:
    static constexpr std::size_t kCount = 8;

    // Whether memory of this capacity suits size elements.
    static bool Suits(std::size_t capacity, std::size_t size) { return capacity >= size && capacity <= size + size / 8; }

    // An empty vector with the memory of a spare that suits size, or without memory.
    std::vector<T> Take(std::size_t size) {
        for (std::size_t n = 0; n < m_held; ++n) {
            if (Suits(m_spares[n].capacity(), size)) {
                std::vector<T> memory;
                memory.swap(m_spares[n]);
                m_spares[n].swap(m_spares[m_held - 1]);
                --m_held;
                memory.clear();
                return memory;
            }
        }
        return {};
    }

    // Keeps memory's memory (nothing is kept of a vector without memory).
    void Give(std::vector<T>&& memory) {
        if (memory.capacity() == 0) {
            return;
        }
        if (m_held == kCount) { // the oldest goes
            for (std::size_t n = 1; n < kCount; ++n) {
                m_spares[n - 1].swap(m_spares[n]);
            }
            --m_held;
        }
        m_spares[m_held].swap(memory);
        ++m_held;
        std::vector<T>().swap(memory);
    }

    void Clear() {
        for (std::size_t n = 0; n < m_held; ++n) {
            std::vector<T>().swap(m_spares[n]);
        }
        m_held = 0;
    }

    std::size_t Bytes() const {
        std::size_t bytes = 0;
        for (std::size_t n = 0; n < m_held; ++n) {
            bytes += m_spares[n].capacity() * sizeof(T);
        }
        return bytes;
    }

private:
    std::array<std::vector<T>, kCount> m_spares;
    std::size_t m_held = 0;
};

} // namespace calvex
