#pragma once
// misc::hbStdInputStream: an hbBinInputStream over a file opened for binary reading.
#include <fstream>
#include <string>

#include "foundation/hbAutoPointer.h"
#include "foundation/streams/hbBinInputStream.h"

namespace misc {

class hbStdInputStream : public hbBinInputStream {
public:
    // Throws hbmiscException 3601 "The requested file couldn't be loaded!" when the file
    // does not open or the path names no regular file (a folder, a named pipe, a device).
    explicit hbStdInputStream(const std::wstring& path);

    // Reads up to length bytes. A short read that got at least one byte is no error (length
    // tells how many); no byte at all, or any later read once the stream has failed, throws
    // hbmiscException 10012 "Unexpected end of input stream!".
    void Read(void* data, std::size_t& length) override;
    using hbBinInputStream::Read;
    std::basic_streambuf<char>* GetStreamBuffer() override;
    // The file's size; leaves the read position at the end of the file.
    uint64_t GetSize() override;
    // The bytes after the read position; the position stays. -1 when the stream has failed.
    int64_t GetBytesLeft() override;

private:
    std::basic_fstream<char>& Stream() const;

    hbAutoPointer<std::basic_fstream<char>> m_stream;
};

} // namespace misc
