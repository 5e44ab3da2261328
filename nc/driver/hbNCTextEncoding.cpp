/*
 * Chooses an encoding from the first four bytes, testing the byte-order marks before the patterns
 * of zero bytes, and gives each encoding its printable name.
 */
#include "nc/driver/hbNCTextEncoding.h"

namespace CalvexUtil {

hbNCDetectedEncoding DetectTextEncoding(const uint8_t (&b)[4]) {
    using E = hbNCTextEncoding;
    // Has to come before the two-byte UTF-16LE test, because FF FE 00 00 also begins with FF FE.
    if (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
        return {E::Utf32LE, 4};
    if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
        return {E::Utf32BE, 4};
    if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return {E::Utf8, 3};
    if (b[0] == 0xFF && b[1] == 0xFE)
        return {E::Utf16LE, 2};
    if (b[0] == 0xFE && b[1] == 0xFF)
        return {E::Utf16BE, 2};
    if (b[0] != 0 && b[1] == 0 && b[2] == 0 && b[3] == 0)
        return {E::Utf32LE, 0};
    if (b[0] != 0 && b[1] == 0 && b[2] != 0 && b[3] == 0)
        return {E::Utf16LE, 0};
    if (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] != 0)
        return {E::Utf32BE, 0};
    if (b[0] == 0 && b[1] != 0 && b[2] == 0 && b[3] != 0)
        return {E::Utf16BE, 0};
    // Four zero bytes end here too, since each pattern without a mark needs a non-zero byte.
    return {E::Utf8, 0};
}

const wchar_t* GetEncodingName(hbNCTextEncoding encoding) {
    switch (encoding) {
    case hbNCTextEncoding::Utf8: return L"UTF8";
    case hbNCTextEncoding::Utf16LE: return L"UTF16LE";
    case hbNCTextEncoding::Utf16BE: return L"UTF16BE";
    case hbNCTextEncoding::Utf32LE: return L"UTF32LE";
    case hbNCTextEncoding::Utf32BE: return L"UTF32BE";
    }
    // Reached only by a value that is none of the enumerators.
    return L"UTF8";
}

} // namespace CalvexUtil
