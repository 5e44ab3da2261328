#pragma once
// The text encodings of process-definition files and their detection from the first four
// bytes (b0 to b3 in file order; X, Y any non-zero byte), first match wins:
//   FF FE 00 00  UTF-32LE, mark 4      X 00 00 00  UTF-32LE, no mark
//   00 00 FE FF  UTF-32BE, mark 4      X 00 Y 00   UTF-16LE, no mark
//   EF BB BF ..  UTF-8, mark 3         00 00 00 X  UTF-32BE, no mark
//   FF FE .. ..  UTF-16LE, mark 2      00 X 00 Y   UTF-16BE, no mark
//   FE FF .. ..  UTF-16BE, mark 2      anything else: UTF-8, no mark
#include <cstdint>

namespace CalvexUtil {

enum class hbNCTextEncoding { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct hbNCDetectedEncoding {
    hbNCTextEncoding encoding;
    uint32_t markLength;  // bytes of the byte-order mark, 0 without one
};

hbNCDetectedEncoding DetectTextEncoding(const uint8_t (&first)[4]);

// "UTF8", "UTF16LE", "UTF16BE", "UTF32LE" or "UTF32BE".
const wchar_t* GetEncodingName(hbNCTextEncoding encoding);

} // namespace CalvexUtil
