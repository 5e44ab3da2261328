#pragma once
// Lenient Unicode conversion loops and their front ends.
//
// Each loop converts a source range into a target range and advances both positions as far
// as it came. Result codes: 0 everything converted, 1 the source ends inside a character,
// 2 the target is full, 3 the source is illegal. The loops are lenient:
//  - UTF-16 -> UTF-8: an unpaired surrogate is encoded by itself;
//  - UTF-32 -> UTF-8: surrogate values are encoded as they are; a value above U+10FFFF is
//    written as U+FFFD, the result becomes 3 and the loop goes on;
//  - UTF-32 -> UTF-16: surrogate values and values above U+10FFFF become U+FFFD;
//  - UTF-8 -> UTF-32: only the well-formed sequences of the Unicode Standard are accepted.
#include <cstddef>
#include <cstdint>
#include <string>

namespace misc {

enum hbConversionResult : int {
    conversionOK = 0,
    sourceExhausted = 1,
    targetExhausted = 2,
    sourceIllegal = 3,
};

int ConvertUtf16ToUtf8(const char16_t*& source, const char16_t* sourceEnd,
                       unsigned char*& target, unsigned char* targetEnd);
int ConvertUtf32ToUtf16(const char32_t*& source, const char32_t* sourceEnd,
                        char16_t*& target, char16_t* targetEnd);
int ConvertUtf32ToUtf8(const char32_t*& source, const char32_t* sourceEnd,
                       unsigned char*& target, unsigned char* targetEnd);
int ConvertUtf8ToUtf32(const unsigned char*& source, const unsigned char* sourceEnd,
                       char32_t*& target, char32_t* targetEnd);

// Decodes all of the input; on any failure the output is empty and the result false.
bool Utf8ToUtf32(const char* bytes, std::size_t length, std::u32string& out);
// An empty input gives an empty output and true.
bool Utf32ToUtf16(const std::u32string& in, std::u16string& out);
// The 1 to 3 bytes of one unit; false for a high surrogate (the character goes on).
bool Utf16CharToUtf8(char16_t unit, std::string& out);
// The bytes of two units (4 for a surrogate pair); false when the conversion fails.
bool Utf16SurrogatePairToUtf8(const char16_t* units, std::string& out);
// The 1 to 4 bytes of one code point; false with an empty output above U+10FFFF.
bool Utf32CharToUtf8(char32_t codePoint, std::string& out);

} // namespace misc
