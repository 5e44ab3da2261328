#pragma once
// calvex::hbkScratchBytes: storage that an operation needs anew in every call, kept between
// calls. Storage made per call comes as fresh pages from the system whenever the allocator
// maps a large block of its own for it (and frees it again at the end of the call), and the
// pages are then faulted in one by one in every call; kept, a later call of no larger need
// writes over pages it already holds.
//
// Bounded: a call that asks for less than a quarter of what is kept gets storage of its own
// size instead (a run of small calls after a large one does not keep the large one's), and
// Trim drops storage above a limit once a call is over.
#include <cstddef>
#include <memory>

namespace calvex {

class hbkScratchBytes {
public:
    // Storage of at least bytes, aligned for any type of fundamental alignment, its content
    // unspecified; valid until the next Take or Trim. Throws std::bad_alloc (nothing is kept
    // then).
    void* Take(std::size_t bytes) {
        if (bytes > m_bytes || bytes < m_bytes / 4) {
            m_data.reset();
            m_bytes = 0;
            if (bytes > 0) {
                // a new byte array is aligned for any object of fundamental alignment that fits
                m_data.reset(new std::byte[bytes]);
                m_bytes = bytes;
            }
        }
        return m_data.get();
    }

    // Drops the storage when it holds more than most bytes.
    void Trim(std::size_t most) {
        if (m_bytes > most) {
            m_data.reset();
            m_bytes = 0;
        }
    }

    std::size_t Bytes() const { return m_bytes; }

private:
    std::unique_ptr<std::byte[]> m_data;
    std::size_t m_bytes = 0;
};

} // namespace calvex
