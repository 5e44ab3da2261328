#pragma once
// misc::hbBinOutputStream: a sink of bytes, written by hbBOBasicTypes.
#include <cstddef>
#include <cstdint>
#include <streambuf>

namespace misc {

class hbBinOutputStream {
public:
    // Writes length bytes from data, or throws.
    virtual void Write(const void* data, std::size_t length) = 0;
    virtual ~hbBinOutputStream() = default;
    virtual void Flush() {}
    // The standard stream buffer under the stream; null when there is none.
    virtual std::basic_streambuf<wchar_t>* GetStreamBuffer() { return nullptr; }
    // The size of what the stream holds, in bytes.
    virtual uint64_t GetSize() { return 0; }
};

} // namespace misc
