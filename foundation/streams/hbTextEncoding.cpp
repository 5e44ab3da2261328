/*
 * Guesses a text's encoding by trying byte patterns from the most specific to the least and
 * returning at the first match. Byte-order marks come before the guesses that rest on where zero
 * bytes fall. UTF-8 without a mark is the fallback, also for empty or null input.
 */
#include "foundation/streams/hbTextEncoding.h"

#include <initializer_list>

namespace misc {
namespace {

enum : int32_t { utf8 = 0, utf16le = 1, utf16be = 2, utf32le = 3, utf32be = 4 };

// Matches the pattern against the bytes: -1 any byte, -2 any byte but 0, else the byte.
bool Matches(const unsigned char* bytes, std::size_t length, std::initializer_list<int> pattern) {
    if (pattern.size() > length)
        return false;
    std::size_t i = 0;
    for (int expected : pattern) {
        const int b = bytes[i++];
        // With -1 both tests are false, so the byte passes unseen.
        if (expected == -2 ? b == 0 : expected >= 0 && b != expected)
            return false;
    }
    return true;
}

} // namespace

hbTextEncodingInfo DetectTextEncoding(const unsigned char* bytes, std::size_t length) {
    constexpr int x = -2;
    if (!bytes)
        length = 0;
    // Must precede the FF FE test, which these four bytes would also satisfy as a UTF-16LE mark.
    if (Matches(bytes, length, {0xFF, 0xFE, 0x00, 0x00}))
        return {utf32le, true, 4};
    if (Matches(bytes, length, {0x00, 0x00, 0xFE, 0xFF}))
        return {utf32be, true, 4};
    if (Matches(bytes, length, {0xEF, 0xBB, 0xBF}))
        return {utf8, true, 3};
    if (Matches(bytes, length, {0xFF, 0xFE}))
        return {utf16le, true, 2};
    if (Matches(bytes, length, {0xFE, 0xFF}))
        return {utf16be, true, 2};
    if (Matches(bytes, length, {0x00, 0x00, 0x00, x}))
        return {utf32be, false, 0};
    if (Matches(bytes, length, {x, 0x00, 0x00, 0x00}))
        return {utf32le, false, 0};
    if (Matches(bytes, length, {x, 0x00, x, 0x00}))
        return {utf16le, false, 0};
    if (Matches(bytes, length, {0x00, x, 0x00, x}))
        return {utf16be, false, 0};
    return {utf8, false, 0};
}

} // namespace misc
