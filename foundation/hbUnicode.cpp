/*
 * Converts between UTF-8, UTF-16 and UTF-32 with four resumable loops and small front ends over
 * them. A loop takes its positions by reference and moves source past a character only once that
 * character is written, so after a full target the caller can go on from the same place. The front
 * ends supply the buffer, run one loop and turn its result code into a bool. No state is kept
 * between calls.
 */
#include "foundation/hbUnicode.h"

#include <vector>

namespace misc {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Writes the UTF-8 form of c (c <= U+10FFFF) if all its bytes fit.
bool WriteUtf8(char32_t c, unsigned char*& target, unsigned char* targetEnd) {
    // The room is checked before the first byte is stored, so a character is never half written
    // and target stays put on failure.
    int count = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (targetEnd - target < count)
        return false;
    static constexpr unsigned char leadMarks[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
    // Fills from the last byte backwards, six bits at a time. U+20AC takes three bytes: AC, then
    // 82, and the remaining 2 joins the mark E0 to give E2.
    for (int i = count - 1; i > 0; --i) {
        target[i] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        c >>= 6;
    }
    target[0] = static_cast<unsigned char>(c | leadMarks[count]);
    target += count;
    return true;
}

// Judges by the lead alone. A continuation byte (80 to BF) counts as 0 and is then refused by
// IsWellFormed as a one-byte sequence; leads from F8 up are refused there too.
int TrailingBytes(unsigned char lead) {
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    if (lead < 0xF8) return 3;
    if (lead < 0xFC) return 4;
    return 5;
}

// The well-formed byte sequences of the Unicode Standard (Table 3-7).
bool IsWellFormed(const unsigned char* s, int length) {
    unsigned char lead = s[0];
    if (length == 1)
        return lead < 0x80;
    // C0 and C1 could only begin overlong forms of ASCII, and leads above F4 would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4)
        return false;
    unsigned char second = s[1];
    unsigned char lo = 0x80, hi = 0xBF;
    // Four leads narrow the second byte: after E0 and F0 lower values would be overlong forms,
    // after ED higher ones would be surrogates, after F4 higher ones would exceed U+10FFFF.
    switch (lead) {
    case 0xE0: lo = 0xA0; break;
    case 0xED: hi = 0x9F; break;
    case 0xF0: lo = 0x90; break;
    case 0xF4: hi = 0x8F; break;
    default: break;
    }
    if (second < lo || second > hi)
        return false;
    for (int i = 2; i < length; ++i)
        if (s[i] < 0x80 || s[i] > 0xBF)
            return false;
    return true;
}

// Keeps the bytes the loop wrote into a buffer pre-filled with 0xFF, a byte UTF-8 never uses.
std::string BytesBeforeFiller(const unsigned char* buffer, std::size_t size) {
    // Starts at 1, so the result has at least one byte even if the loop wrote nothing; the bool of
    // the caller tells the cases apart.
    std::size_t end = 1;
    while (end < size && buffer[end] != 0xFF)
        ++end;
    return std::string(reinterpret_cast<const char*>(buffer), end);
}

} // namespace

int ConvertUtf16ToUtf8(const char16_t*& source, const char16_t* sourceEnd,
                       unsigned char*& target, unsigned char* targetEnd) {
    while (source < sourceEnd) {
        const char16_t* start = source;
        char32_t c = static_cast<char16_t>(*source++);
        if (IsHighSurrogate(c)) {
            if (source == sourceEnd) {
                // Steps back onto the high surrogate, so that a caller with more units can resume
                // with the whole pair.
                source = start;
                return sourceExhausted;
            }
            char32_t next = static_cast<char16_t>(*source);
            // If no low surrogate follows, c stays the lone high surrogate and the next unit is
            // left for the following round.
            if (IsLowSurrogate(next)) {
                c = ((c - 0xD800) << 10) + (next - 0xDC00) + 0x10000;
                ++source;
            }
        }
        if (!WriteUtf8(c, target, targetEnd)) {
            // Undoes one unit or both units of a pair.
            source = start;
            return targetExhausted;
        }
    }
    return conversionOK;
}

int ConvertUtf32ToUtf16(const char32_t*& source, const char32_t* sourceEnd,
                        char16_t*& target, char16_t* targetEnd) {
    while (source < sourceEnd) {
        if (target >= targetEnd)
            return targetExhausted;
        char32_t c = *source;
        if (c <= 0xFFFF) {
            *target++ = static_cast<char16_t>(IsHighSurrogate(c) || IsLowSurrogate(c) ? kReplacement : c);
        } else if (c > kMaxCodePoint) {
            *target++ = static_cast<char16_t>(kReplacement);
        } else {
            // Both halves must fit, otherwise the target would end in a lone high surrogate.
            if (targetEnd - target < 2)
                return targetExhausted;
            // Example: U+1F600 leaves 0xF600; its upper bits 0x3D give D83D, its lower ten bits
            // 0x200 give DE00.
            c -= 0x10000;
            *target++ = static_cast<char16_t>(0xD800 + (c >> 10));
            *target++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
        ++source;
    }
    return conversionOK;
}

int ConvertUtf32ToUtf8(const char32_t*& source, const char32_t* sourceEnd,
                       unsigned char*& target, unsigned char* targetEnd) {
    int result = conversionOK;
    while (source < sourceEnd) {
        char32_t c = *source;
        bool illegal = c > kMaxCodePoint;
        // Returning here hides a sourceIllegal noted for an earlier value: a full target takes
        // precedence.
        if (!WriteUtf8(illegal ? kReplacement : c, target, targetEnd))
            return targetExhausted;
        if (illegal)
            result = sourceIllegal;
        ++source;
    }
    return result;
}

int ConvertUtf8ToUtf32(const unsigned char*& source, const unsigned char* sourceEnd,
                       char32_t*& target, char32_t* targetEnd) {
    while (source < sourceEnd) {
        int extra = TrailingBytes(*source);
        // Tested before the form, since IsWellFormed reads all extra + 1 bytes. A bad lead too
        // close to the end is therefore reported as sourceExhausted.
        if (sourceEnd - source <= extra)
            return sourceExhausted;
        if (!IsWellFormed(source, extra + 1))
            return sourceIllegal;
        if (target >= targetEnd)
            return targetExhausted;
        // The mask strips the length mark: 0x1F, 0x0F or 0x07 for one, two or three extra bytes.
        // E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
        char32_t c = extra == 0 ? *source : *source & (0x3F >> extra);
        for (int i = 1; i <= extra; ++i)
            c = (c << 6) | (source[i] & 0x3F);
        *target++ = c;
        source += extra + 1;
    }
    return conversionOK;
}

bool Utf8ToUtf32(const char* bytes, std::size_t length, std::u32string& out) {
    out.clear();
    if (length == 0)
        return true;
    // A code point takes at least one byte, so length elements always suffice.
    std::vector<char32_t> buffer(length);
    auto source = reinterpret_cast<const unsigned char*>(bytes);
    char32_t* target = buffer.data();
    if (ConvertUtf8ToUtf32(source, source + length, target, buffer.data() + buffer.size()) != conversionOK)
        return false;
    out.assign(buffer.data(), target);
    return true;
}

bool Utf32ToUtf16(const std::u32string& in, std::u16string& out) {
    out.clear();
    if (in.empty())
        return true;
    // Two units per code point is the maximum, so the target cannot run full; the unused tail is
    // cut off after the loop.
    out.resize(in.size() * 2 + 1);
    const char32_t* source = in.data();
    char16_t* target = out.data();
    int result = ConvertUtf32ToUtf16(source, source + in.size(), target, out.data() + out.size());
    out.resize(static_cast<std::size_t>(target - out.data()));
    return result == conversionOK;
}

bool Utf16CharToUtf8(char16_t unit, std::string& out) {
    unsigned char buffer[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const char16_t* source = &unit;
    unsigned char* target = buffer;
    int result = ConvertUtf16ToUtf8(source, source + 1, target, buffer + 4);
    out = BytesBeforeFiller(buffer, sizeof buffer);
    return result == conversionOK;
}

bool Utf16SurrogatePairToUtf8(const char16_t* units, std::string& out) {
    // Two units need at most six bytes, when each is encoded by itself.
    unsigned char buffer[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const char16_t* source = units;
    unsigned char* target = buffer;
    int result = ConvertUtf16ToUtf8(source, source + 2, target, buffer + 8);
    out = BytesBeforeFiller(buffer, sizeof buffer);
    return result == conversionOK;
}

bool Utf32CharToUtf8(char32_t codePoint, std::string& out) {
    out.clear();
    // Refused here so that the loop cannot write U+FFFD for it; surrogate values still pass and
    // give three bytes.
    if (codePoint > kMaxCodePoint)
        return false;
    unsigned char buffer[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const char32_t* source = &codePoint;
    unsigned char* target = buffer;
    int result = ConvertUtf32ToUtf8(source, source + 1, target, buffer + 4);
    out = BytesBeforeFiller(buffer, sizeof buffer);
    return result == conversionOK;
}

} // namespace misc
