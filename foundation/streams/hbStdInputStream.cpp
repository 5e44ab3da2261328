/*
 * Reads a regular file as raw bytes through a standard file stream, with failures reported as
 * exceptions: 3601 when it can't be opened, 10012 when reading or measuring fails. Read, GetSize
 * and GetBytesLeft all work on the one stream position.
 */
#include "foundation/streams/hbStdInputStream.h"

#include "foundation/files/hbFileAccess.h"
#include "foundation/hbThrow.h"
#include "foundation/hbmiscException.h"

namespace misc {

namespace {

// The standard file stream opens a folder (every read of it then fails) and waits for a
// writer on a named pipe; only a regular file is a file that loads here.
std::basic_fstream<char>* OpenRegularFile(const std::string& narrowPath) {
    if (!detail::IsRegularFile(narrowPath))
        throw hbmiscException(3601);
    return new std::basic_fstream<char>(narrowPath, std::ios_base::in | std::ios_base::binary);
}

} // namespace

hbStdInputStream::hbStdInputStream(const std::wstring& path) : m_stream(OpenRegularFile(hbString(path).ToNarrow())) {
    if (!m_stream->is_open())
        throw hbmiscException(3601);
}

std::basic_fstream<char>& hbStdInputStream::Stream() const {
    if (m_stream.IsNull())
        ThrowNullPointerAccess();
    return *m_stream;
}

// length is the wanted size on entry and the size delivered on return. With 4 bytes left and 10
// asked for, it becomes 4; that short read also sets the stream's failbit, so the next call
// throws.
void hbStdInputStream::Read(void* data, std::size_t& length) {
    std::basic_fstream<char>& stream = Stream();
    if (!stream)
        throw hbmiscException(10012);
    if (length == 0)
        return;
    stream.read(static_cast<char*>(data), static_cast<std::streamsize>(length));
    const auto got = static_cast<std::size_t>(stream.gcount());
    if (!stream && got == 0)
        throw hbmiscException(10012);
    length = got;
}

std::basic_streambuf<char>* hbStdInputStream::GetStreamBuffer() { return Stream().rdbuf(); }

// Finds the size by seeking to the end, and the position stays there.
uint64_t hbStdInputStream::GetSize() {
    const std::streamoff end = Stream().rdbuf()->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (end < 0)
        throw hbmiscException(10012);
    return static_cast<uint64_t>(end);
}

int64_t hbStdInputStream::GetBytesLeft() {
    std::basic_fstream<char>& stream = Stream();
    if (!stream)
        return -1;
    std::basic_streambuf<char>* buffer = stream.rdbuf();
    const std::streampos here = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const std::streampos end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    // Measuring moved the position to the end, so it must be put back for the next Read. From
    // position 30 in a file of 100 bytes the result is 70.
    if (here == std::streampos(-1) || end == std::streampos(-1) || buffer->pubseekpos(here, std::ios_base::in) != here)
        return -1;
    return static_cast<int64_t>(end - here);
}

} // namespace misc
