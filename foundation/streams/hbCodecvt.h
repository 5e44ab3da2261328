#pragma once
// The two encodings of the system's text files, as wide-to-narrow conversion facets.
//
//  index 0, hbASCIICodecvt: 8-bit text, every byte is the character with the same code
//           (ISO 8859-1); a character above U+00FF cannot be written. No byte-order mark.
//  index 1, hbUTF16LECodecvt: UTF-16 little-endian, mark FF FE. A character above U+FFFF is
//           written as a surrogate pair and a pair is read as one character. As in
//           WideToUtf16 and Utf16ToWide, a value that is no Unicode scalar is written as
//           U+FFFD and an unpaired surrogate in a file is read as U+FFFD.
//
// The facets convert characters only: line ends (LF in memory, CR LF in the file) are the
// job of the file buffer (hbFileBuffer.h), the same for both encodings.
#include <cwchar>
#include <locale>
#include <string>
#include <vector>

#include "foundation/hbAutoPointer.h"

class hbCodecvt : public std::codecvt<wchar_t, char, std::mbstate_t> {
public:
    // refs 0: a locale that holds the facet deletes it; refs 1: the creator deletes it.
    explicit hbCodecvt(std::size_t refs = 0) : std::codecvt<wchar_t, char, std::mbstate_t>(refs) {}
    ~hbCodecvt() override = default;

    // The mark at the start of a file, as bytes (empty when the encoding has none).
    virtual std::string GetByteOrderMark() const = 0;
    // Whether the encoding makes its own line ends, so that its file must not be opened in
    // the platform's text mode: false for 8-bit text, true for UTF-16LE. Here the file buffer
    // writes CR LF for both encodings itself and has no text mode of the platform to avoid,
    // so the streams open every file the same way whatever the answer; the bytes are those
    // that the answer asks for.
    virtual bool NeedsBinaryMode() const = 0;
    // The same mark as wide text: what is written through a stream to produce the bytes.
    virtual std::wstring GetWideByteOrderMark() const = 0;
};

class hbASCIICodecvt : public hbCodecvt {
public:
    using hbCodecvt::hbCodecvt;
    std::string GetByteOrderMark() const override { return {}; }
    bool NeedsBinaryMode() const override { return false; }
    std::wstring GetWideByteOrderMark() const override { return {}; }

protected:
    result do_out(state_type&, const wchar_t* from, const wchar_t* fromEnd, const wchar_t*& fromNext,
                  char* to, char* toEnd, char*& toNext) const override;
    result do_in(state_type&, const char* from, const char* fromEnd, const char*& fromNext, wchar_t* to,
                 wchar_t* toEnd, wchar_t*& toNext) const override;
    result do_unshift(state_type&, char* to, char*, char*& toNext) const override;
    int do_encoding() const noexcept override { return 1; }
    bool do_always_noconv() const noexcept override { return false; }
    int do_length(state_type&, const char* from, const char* fromEnd, std::size_t max) const override;
    int do_max_length() const noexcept override { return 1; }
};

class hbUTF16LECodecvt : public hbCodecvt {
public:
    using hbCodecvt::hbCodecvt;
    std::string GetByteOrderMark() const override { return std::string("\xFF\xFE", 2); }
    bool NeedsBinaryMode() const override { return true; }
    std::wstring GetWideByteOrderMark() const override { return std::wstring(1, wchar_t(0xFEFF)); }

    // Writes the 2 or 4 bytes of one character to out and returns their number; 0 for U+001A,
    // the text end-of-file mark, which cannot be written (the stream fails).
    static int EncodeCharacter(wchar_t c, char* out);

protected:
    result do_out(state_type&, const wchar_t* from, const wchar_t* fromEnd, const wchar_t*& fromNext,
                  char* to, char* toEnd, char*& toNext) const override;
    result do_in(state_type&, const char* from, const char* fromEnd, const char*& fromNext, wchar_t* to,
                 wchar_t* toEnd, wchar_t*& toNext) const override;
    result do_unshift(state_type&, char* to, char*, char*& toNext) const override;
    int do_encoding() const noexcept override { return 0; }
    bool do_always_noconv() const noexcept override { return false; }
    int do_length(state_type&, const char* from, const char* fromEnd, std::size_t max) const override;
    int do_max_length() const noexcept override { return 4; }
};

namespace misc {

// The encodings in index order, each owned by its pointer (made with refs 1).
std::vector<hbAutoPointer<hbCodecvt>> MakeTextEncodingTable();

// A new facet of the encoding with the index (0 or 1) for a locale to own (refs 0); null
// for any other index.
hbCodecvt* MakeTextEncoding(int32_t index);

} // namespace misc
