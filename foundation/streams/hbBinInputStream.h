#pragma once
// misc::hbBinInputStream: a source of bytes, read by hbBIBasicTypes.
#include <cstddef>
#include <cstdint>
#include <streambuf>

namespace misc {

class hbBinInputStream {
public:
    // length: in, the bytes wanted; out, the bytes read (fewer at the end of the data).
    virtual void Read(void* data, std::size_t& length) = 0;
    virtual void Read(void* data, std::size_t* length) {
        std::size_t n = *length;
        Read(data, n);
        *length = n;
    }
    virtual ~hbBinInputStream() = default;
    // The standard stream buffer under the stream; null when there is none.
    virtual std::basic_streambuf<char>* GetStreamBuffer() { return nullptr; }
    // The size of the data in bytes.
    virtual uint64_t GetSize() { return 0; }
    // The bytes between the read position and the end, or -1 when the stream cannot tell.
    // Readers check lengths read from the data against it before they allocate.
    virtual int64_t GetBytesLeft() { return -1; }
};

} // namespace misc
