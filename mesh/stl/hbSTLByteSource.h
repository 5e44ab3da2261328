#pragma once
// cadcam::TakeSTLBytes: the next bytes of a read-ahead reader for the STL parsers, which take
// the bytes still waiting in the reader's eight-byte word first and the rest with one block
// read. Afterwards the word is empty (so the reader reports its end through the next read, not
// through IsAtEnd). Returns the count delivered: fewer than asked only at the end of the file.
#include <cstdint>

#include "foundation/hbBufferedBinaryIFStream.h"

namespace cadcam {

inline uint32_t TakeSTLBytes(misc::hbBufferedBinaryIFStream& stream, void* destination, uint32_t count) {
    auto* out = static_cast<uint8_t*>(destination);
    uint32_t taken = 0;
    while (taken < count && stream.wordIndex < stream.wordBytes) {
        out[taken++] = stream.GetCurrentByte();
        ++stream.wordIndex;
        stream.word >>= 8;
    }
    if (stream.wordIndex == stream.wordBytes) {
        stream.word = 0;
        stream.wordBytes = 0;
        stream.wordIndex = 0;
    }
    if (taken < count)
        taken += stream.Read(out + taken, count - taken);
    return taken;
}

} // namespace cadcam
