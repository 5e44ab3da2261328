#pragma once
// misc::hbStdOutputStream: an hbBinOutputStream over a wide output stream, normally a
// binary misc::hbOFStream, in which every character carries one byte.
#include <ostream>
#include <string>

#include "foundation/hbAutoPointer.h"
#include "foundation/streams/hbBinOutputStream.h"

namespace misc {

class hbStdOutputStream : public hbBinOutputStream {
public:
    // Creates the file (out, trunc, binary). A file that cannot be opened (a folder, a named
    // pipe or a device is never opened) is reported by the first Write or Flush, with
    // "File: <path> couldn't be opened.<reason>" in the history.
    explicit hbStdOutputStream(const std::wstring& path);
    // Writes to a stream that the caller keeps owning; a null stream throws the
    // null-pointer error.
    explicit hbStdOutputStream(std::basic_ostream<wchar_t>* stream);
    // Closes a file of its own; a stream of the caller is left open. Bytes still buffered are
    // written by the close, where a failure (a full disk) can no longer be raised: it is
    // written as one line to the debug output (standard error). A writer that must know that
    // its file is complete calls Flush before it lets go of the stream.
    ~hbStdOutputStream() override;

    // Throws misc::hbException 2149 "Unexpected end of output stream!" when the stream
    // fails.
    void Write(const void* data, std::size_t length) override;
    // Flushes the stream; 2149 when that fails.
    void Flush() override;
    std::basic_streambuf<wchar_t>* GetStreamBuffer() override;
    // Moves the write position to the end and returns it; 2149 when the stream cannot.
    uint64_t GetSize() override;

private:
    std::basic_ostream<wchar_t>& Stream() const;
    // 2149, naming the file and the reason when a file of its own never opened.
    [[noreturn]] void ThrowFailed() const;

    std::wstring m_path;                                 // of a file of its own
    hbAutoPointer<std::basic_ostream<wchar_t>> m_owned;  // empty for a stream of the caller
    std::basic_ostream<wchar_t>* m_stream = nullptr;
};

} // namespace misc
