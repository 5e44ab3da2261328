#pragma once
// w_basic_filebuf<wchar_t>: the wide file buffer under misc::hbIFStream and misc::hbOFStream.
//
// Characters are converted to bytes by the hbCodecvt the buffer was last given
// (SetEncoding, or a locale imbued with an hbCodecvt as its wide conversion facet); with
// none, every character is one byte (codes 0 to 255; a larger code fails the write).
//
// A file opened without std::ios_base::binary is a text file: LF is written as CR LF, and
// on reading a CR is dropped only where an LF follows it (a lone CR, at the end of the file
// too, is kept). No byte ends the text early: 0x1A is ordinary data.
//
// Failures follow the standard streams: a write that cannot be converted or written
// fails the stream; on reading, bytes that end inside a character, or a read error, throw
// std::ios_base::failure out of underflow, which the istream turns into badbit.
//
// Positions (seekoff, seekpos, tellp, tellg) are byte offsets in the file. Offsets other
// than 0 are allowed only for one-byte encodings; a relative seek in the middle of
// converted input fails.
#include <cstdio>
#include <cwchar>
#include <ios>
#include <locale>
#include <streambuf>
#include <string>
#include <vector>

class hbCodecvt;

template <class CharT>
class w_basic_filebuf;

template <>
class w_basic_filebuf<wchar_t> : public std::basic_streambuf<wchar_t> {
public:
    w_basic_filebuf();
    // Closes the file; never throws.
    ~w_basic_filebuf() override;
    w_basic_filebuf(const w_basic_filebuf&) = delete;
    w_basic_filebuf& operator=(const w_basic_filebuf&) = delete;

    // Opens the file (the path is handed to the system as UTF-8) with the standard
    // correspondence of open modes to fopen modes: in "r", out and out|trunc "w", app and
    // out|app "a", in|out "r+", in|out|trunc "w+", in|app and in|out|app "a+"; ate moves
    // to the end afterwards. Every mode opens only a regular file, without ever blocking: a
    // folder, a named pipe or a device is refused before it is read, written or truncated.
    // Null when a file is already
    // open, the mode is not one of these, or the system refuses; then errno and
    // LastOpenError tell why.
    w_basic_filebuf* open(const std::wstring& path, std::ios_base::openmode mode);
    // Why the last open failed: the system's error number, or
    // misc::detail::kNotARegularFile; 0 after an open that succeeded.
    int LastOpenError() const { return m_openError; }
    // Flushes and closes; null when no file was open or flushing or closing failed.
    w_basic_filebuf* close();
    bool is_open() const { return m_file != nullptr; }

    // Gives the buffer an encoding: a locale made from the classic locale with the facet as
    // its wide conversion is imbued, and owns the facet from then on. Null: one byte per
    // character.
    void SetEncoding(hbCodecvt* facet);
    const hbCodecvt* GetEncoding() const { return m_codecvt; }

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const wchar_t* s, std::streamsize n) override;
    int sync() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
    // Adopts the locale's wide conversion facet when it is an hbCodecvt; any other locale
    // (one imbued only for number formats, say) leaves the encoding as it is.
    void imbue(const std::locale& locale) override;

private:
    enum class Direction { none, reading, writing };

    // Converts and writes characters; returns how many were written completely.
    std::size_t WriteCharacters(const wchar_t* s, std::size_t n);
    bool BeginWriting();
    bool BeginReading();
    // Puts the file position back to the first character not yet taken by the reader.
    bool ReturnUnreadInput();
    void DropInput();
    // Moves undecoded bytes to the front and reads more; the number read.
    std::size_t ReadMoreBytes();
    // Decodes into the get area; 0 when more bytes are needed.
    std::size_t DecodeCharacters();
    // Drops each CR that precedes an LF from the count characters at m_chars[1];
    // the result starts at m_chars[0]. Returns the number left.
    std::size_t TranslateLineEnds(std::size_t count);

    std::FILE* m_file = nullptr;
    int m_openError = 0;
    std::ios_base::openmode m_mode{};
    bool m_text = false;
    Direction m_direction = Direction::none;

    std::locale m_encodingLocale;       // keeps m_codecvt alive
    const hbCodecvt* m_codecvt = nullptr;
    std::mbstate_t m_state{};

    std::vector<char> m_bytes;          // bytes read but not yet decoded: [m_byteBegin, m_byteEnd)
    std::size_t m_byteBegin = 0;
    std::size_t m_byteEnd = 0;
    std::vector<wchar_t> m_chars;       // the get area
    bool m_heldCR = false;              // a CR read last, held back until the next character
};
