#pragma once
// Conversions between wide text and the narrow code page (UTF-8 on this platform), and
// lower-casing. None of them throws: a failed conversion gives an empty result.
#include <cstddef>
#include <string>

namespace misc {

// Wide text (code points) to UTF-8. Every unit is converted, zero units included; a value
// that is no Unicode scalar (a surrogate or above U+10FFFF) becomes U+FFFD.
std::string WideToNarrow(const std::wstring& wide);

// UTF-8 bytes to wide text. A null pointer gives "". length -1: the bytes end at the first
// zero byte, which is not kept. Ill-formed sequences become U+FFFD, one per bad lead byte.
std::wstring NarrowToWide(const char* bytes, int length);

// Wide text to UTF-16 code units, for formats that hold UTF-16: a code point above U+FFFF
// becomes a surrogate pair; a value that is no Unicode scalar becomes U+FFFD.
std::u16string WideToUtf16(const std::wstring& wide);

// UTF-16 code units to wide text: surrogate pairs are joined, an unpaired surrogate becomes
// U+FFFD. Every unit is converted, zero units included.
std::wstring Utf16ToWide(const char16_t* units, std::size_t count);

// Replaces every unit by its lower-case form (Unicode-aware); the length never changes.
void ToLowerInPlace(std::wstring& text);

} // namespace misc
