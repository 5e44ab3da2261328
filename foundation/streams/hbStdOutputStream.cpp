/*
 * Sends bytes to a wide stream, one character per byte. Write, Flush and GetSize share one route:
 * they fetch the stream through Stream(), work on it, and raise 2149 through ThrowFailed when that
 * fails. The target is a file held by m_owned or a stream of the caller, and m_stream points at it
 * in both cases. The constructor raises no open error, so the first failing operation reports it.
 * The destructor closes only a file held by m_owned.
 */
#include "foundation/streams/hbStdOutputStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/files/hbFileAccess.h"
#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"
#include "foundation/hbThrow.h"
#include "foundation/streams/hbOFStream.h"

namespace misc {
namespace {

[[noreturn]] void ThrowOutputFailed(const hbException* cause = nullptr) {
    throw hbException(2149, L"Unexpected end of output stream!", cause);
}

} // namespace

void hbStdOutputStream::ThrowFailed() const {
    // A file of its own that never opened: the history says which file and why.
    auto* file = dynamic_cast<hbOFStream*>(m_owned.get());
    // For a stream of the caller m_owned is empty, the cast gives null, and the plain 2149 is
    // raised.
    if (file && !file->is_open()) {
        const hbException cause(0, L"File: " + hbString(m_path) + L" couldn't be opened." +
                                       hbString(detail::OpenErrorText(file->rdbuf()->LastOpenError())));
        ThrowOutputFailed(&cause);
    }
    ThrowOutputFailed();
}

// m_stream is initialised from m_owned, so m_owned must stay declared before it in the class.
hbStdOutputStream::hbStdOutputStream(const std::wstring& path)
    : m_path(path),
      m_owned(new hbOFStream(path, std::ios_base::out | std::ios_base::trunc | std::ios_base::binary, 0)),
      m_stream(m_owned.get()) {}

hbStdOutputStream::~hbStdOutputStream() {
    auto* file = dynamic_cast<hbOFStream*>(m_owned.get());
    if (!file || !file->is_open())
        return;
    // An exception leaving a destructor would end the program, so whatever the close or the path
    // conversion raises stops here.
    try {
        // A stream that failed already raised 2149 from the Write that met the failure.
        const bool failedBefore = file->fail();
        // Cleared so that a non-zero errno afterwards stems from the close.
        errno = 0;
        file->close();
        if (file->fail() && !failedBefore) {
            const int error = errno;
            char reason[256];
            std::fprintf(stderr,
                         "hbStdOutputStream: writing '%s' failed when the file was closed without Flush (%s)\n",
                         WideToNarrow(m_path).c_str(),
                         error ? ::strerror_r(error, reason, sizeof reason) : "unknown error");
        }
    } catch (...) {
        std::fputs("hbStdOutputStream: closing the file failed\n", stderr);
    }
}

hbStdOutputStream::hbStdOutputStream(std::basic_ostream<wchar_t>* stream) : m_stream(stream) {
    if (!stream)
        ThrowNullPointerAccess();
}

std::basic_ostream<wchar_t>& hbStdOutputStream::Stream() const {
    if (!m_stream)
        ThrowNullPointerAccess();
    return *m_stream;
}

void hbStdOutputStream::Write(const void* data, std::size_t length) {
    std::basic_ostream<wchar_t>& stream = Stream();
    const auto* bytes = static_cast<const unsigned char*>(data);
    wchar_t chunk[512];
    while (length > 0) {
        // 1200 bytes go out as chunks of 512, 512 and 176.
        const std::size_t n = std::min(length, std::size(chunk));
        // Widening from unsigned char keeps the value within 0 to 255; 0xFF becomes character 255.
        for (std::size_t i = 0; i < n; ++i)
            chunk[i] = static_cast<wchar_t>(bytes[i]);
        stream.write(chunk, static_cast<std::streamsize>(n));
        if (!stream)
            ThrowFailed();
        bytes += n;
        length -= n;
    }
}

void hbStdOutputStream::Flush() {
    std::basic_ostream<wchar_t>& stream = Stream();
    if (!stream.flush())
        ThrowFailed();
}

std::basic_streambuf<wchar_t>* hbStdOutputStream::GetStreamBuffer() { return Stream().rdbuf(); }

uint64_t hbStdOutputStream::GetSize() {
    std::basic_streambuf<wchar_t>* buffer = Stream().rdbuf();
    if (!buffer)
        ThrowFailed();
    // A buffer that cannot seek answers -1, which must not reach the unsigned cast.
    const std::streamoff end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::out);
    if (end < 0)
        ThrowFailed();
    return static_cast<uint64_t>(end);
}

} // namespace misc
