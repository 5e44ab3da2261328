#pragma once
// misc::hbIFStream: the wide text (or binary) input file stream of the system.
//
// A text file is read in the encoding its first bytes announce: FF FE is UTF-16LE (the
// mark is not delivered); a file that starts with the UTF-8 mark EF BB BF is refused with
// hbmiscException 8007; every other file is 8-bit text from its first byte. CR LF is read
// as LF (see hbFileBuffer.h). With std::ios_base::binary every byte is one character.
#include <istream>
#include <string>

#include "foundation/streams/hbFileBuffer.h"

template <class CharT>
class basic_ifstream_ex;

template <>
class basic_ifstream_ex<wchar_t> : public std::basic_istream<wchar_t> {
public:
    basic_ifstream_ex();
    ~basic_ifstream_ex() override = default;

    // Binary: a file that cannot be opened sets failbit. Text: throws misc::hbException,
    // code 0, "File: <path> couldn't be opened.<system text>" when the file cannot be
    // opened, and hbmiscException 8007 (the stream closed and failed) for a UTF-8 mark;
    // a failing reopen after the detection sets failbit.
    void open(const std::wstring& path, std::ios_base::openmode mode);
    // Closes the file; failbit when it fails.
    void close();
    bool is_open() const { return m_buffer.is_open(); }
    w_basic_filebuf<wchar_t>* rdbuf() const { return const_cast<w_basic_filebuf<wchar_t>*>(&m_buffer); }

private:
    w_basic_filebuf<wchar_t> m_buffer;
};

namespace misc {

class hbIFStream : public basic_ifstream_ex<wchar_t> {
public:
    hbIFStream() = default;
    explicit hbIFStream(const std::wstring& path, std::ios_base::openmode mode = std::ios_base::in) {
        open(path, mode);
    }
};

} // namespace misc
