#pragma once
// misc::hbOFStream: the wide text (or binary) output file stream of the system.
//
// Text files get encoding 0 (8-bit, no mark) or 1 (UTF-16LE, mark FF FE), both with CR LF
// line ends (see hbCodecvt.h, hbFileBuffer.h). A new or truncated file starts with the
// encoding's mark; a file opened to append gets the mark only when it was empty. With
// std::ios_base::binary no encoding is used: every character is one byte, no mark.
// Numbers are formatted with the classic "C" conventions.
#include <cstdint>
#include <ostream>
#include <string>

#include "foundation/streams/hbFileBuffer.h"

template <class CharT>
class basic_ofstream_ex;

template <>
class basic_ofstream_ex<wchar_t> : public std::basic_ostream<wchar_t> {
public:
    basic_ofstream_ex();
    ~basic_ofstream_ex() override = default;

    // Opens the file for writing (out is always added). A file that cannot be opened, or
    // an encoding index other than 0 or 1, sets failbit; nothing is thrown.
    void open(const std::wstring& path, std::ios_base::openmode mode, int32_t encoding);
    // Closes the file; failbit when it fails.
    void close();
    bool is_open() const { return m_buffer.is_open(); }
    w_basic_filebuf<wchar_t>* rdbuf() const { return const_cast<w_basic_filebuf<wchar_t>*>(&m_buffer); }

private:
    w_basic_filebuf<wchar_t> m_buffer;
};

namespace misc {

class hbOFStream : public basic_ofstream_ex<wchar_t> {
public:
    hbOFStream() = default;
    hbOFStream(const std::wstring& path, std::ios_base::openmode mode, int32_t encoding) {
        open(path, mode, encoding);
    }
};

} // namespace misc
