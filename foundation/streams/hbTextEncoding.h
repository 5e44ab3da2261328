#pragma once
// misc::DetectTextEncoding: recognises UTF-8, UTF-16 and UTF-32 text, with or without a
// byte-order mark, from the first bytes of a file.
#include <cstddef>
#include <cstdint>

namespace misc {

struct hbTextEncodingInfo {
    int32_t encoding = 0;   // 0 UTF-8 (or 8-bit), 1 UTF-16LE, 2 UTF-16BE, 3 UTF-32LE, 4 UTF-32BE
    bool hasBom = false;
    int32_t bomLength = 0;  // bytes of the mark: 0, 2, 3 or 4
};

// Looks at up to the first four bytes; a rule that tests more bytes than length does not
// match. Rules in order ("x" is a byte other than 0):
//   FF FE 00 00 -> UTF-32LE, mark 4      00 00 FE FF -> UTF-32BE, mark 4
//   EF BB BF    -> UTF-8, mark 3         FF FE -> UTF-16LE, mark 2     FE FF -> UTF-16BE, mark 2
//   00 00 00 x  -> UTF-32BE              x 00 00 00 -> UTF-32LE
//   x 00 x 00   -> UTF-16LE              00 x 00 x  -> UTF-16BE
//   anything else -> UTF-8 without a mark
hbTextEncodingInfo DetectTextEncoding(const unsigned char* bytes, std::size_t length);

} // namespace misc
