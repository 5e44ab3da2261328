#pragma once
// calvex::hbkRecordPool: records made on first use for the few items of a large numbered set
// that need one (the surface's blocks that hold surface, of all the blocks of a stock's box),
// named by a 32-bit index so that the items themselves keep 4 bytes each.
//
// Records live in chunks of kChunk that never move: a reference stays valid until its record
// is given back. Make may be called from several threads at once, and a thread may use the
// records it holds meanwhile; Release and the counts must not run while another thread works
// with the pool. A record given back is reset to T{} and made again before any new one; its
// memory stays with the pool (Bytes counts it).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

namespace calvex {

template <class T, std::size_t kChunk = 256>
class hbkRecordPool {
public:
    // Index 0 names no record.
    static constexpr uint32_t kNone = 0;

    // Room for at most `most` records at once (the items of the set), before any is made.
    void Reserve(std::size_t most) {
        const std::size_t count = (most + kChunk - 1) / kChunk;
        if (count * kChunk > UINT32_MAX - 1) {
            throw std::length_error("more records than 32-bit indices can name");
        }
        m_chunks = std::make_unique<std::unique_ptr<Chunk>[]>(count);
        m_chunkCount = count;
        m_most = most;
        m_made = m_inUse = 0;
        m_free = kNone;
    }

    // A record reset to T{}; its index (never kNone). Throws std::bad_alloc when a new chunk
    // cannot be had (no record is made then) and std::length_error past `most` records.
    uint32_t Make() {
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_free != kNone) {
            const uint32_t index = m_free;
            m_free = NextFree(index);
            ++m_inUse;
            return index;
        }
        const std::size_t slot = m_made;
        if (slot >= m_most) {
            throw std::length_error("more records than the pool was made for");
        }
        if (!m_chunks[slot / kChunk]) {
            m_chunks[slot / kChunk] = std::make_unique<Chunk>();
        }
        ++m_made;
        ++m_inUse;
        return static_cast<uint32_t>(slot + 1);
    }

    T& operator[](uint32_t index) { return Chunk::Record(m_chunks, index); }
    const T& operator[](uint32_t index) const { return Chunk::Record(m_chunks, index); }

    // Gives a record back (it is reset now).
    void Release(uint32_t index) noexcept {
        (*this)[index] = T{};
        NextFree(index) = m_free;
        m_free = index;
        --m_inUse;
    }

    std::size_t InUse() const { return m_inUse; }
    // The memory held: the chunks made and the chunk table (not what the records point to).
    std::size_t Bytes() const {
        return m_chunkCount * sizeof(std::unique_ptr<Chunk>) + (m_made + kChunk - 1) / kChunk * sizeof(Chunk);
    }

private:
    struct Chunk {
        T records[kChunk];
        uint32_t nextFree[kChunk] = {};
        static T& Record(const std::unique_ptr<std::unique_ptr<Chunk>[]>& chunks, uint32_t index) {
            return chunks[(index - 1) / kChunk]->records[(index - 1) % kChunk];
        }
    };
    uint32_t& NextFree(uint32_t index) { return m_chunks[(index - 1) / kChunk]->nextFree[(index - 1) % kChunk]; }

    std::size_t m_chunkCount = 0;
    std::size_t m_most = 0;
    std::unique_ptr<std::unique_ptr<Chunk>[]> m_chunks;
    std::mutex m_lock;
    std::size_t m_made = 0;   // records ever made (the slots used)
    std::size_t m_inUse = 0;
    uint32_t m_free = kNone;  // the first record given back, chained through nextFree
};

} // namespace calvex
