#pragma once
// hbNCUtf8Decoder: turns the bytes of a process-definition file, one at a time, into the UTF-8
// bytes that the scanner reads.
//
// UTF-8 input is passed on byte by byte unchanged, but checked: a byte that cannot continue a
// well-formed UTF-8 text (a stray continuation byte, an overlong form, a surrogate, a value
// above U+10FFFF, a lead byte that cuts off an unfinished character) is malformed. UTF-16 is
// gathered two bytes per unit, a leading surrogate must be followed by a trailing one and a
// trailing surrogate may not stand alone; UTF-32 is gathered four bytes per code point, which
// must be a Unicode scalar value. A file that ends inside a character is malformed too
// (IsInsideCharacter).
#include <cstdint>

#include "nc/driver/hbNCTextEncoding.h"

namespace CalvexUtil {

class hbNCUtf8Decoder {
public:
    static constexpr int kMalformed = -1;

    explicit hbNCUtf8Decoder(hbNCTextEncoding encoding) : m_encoding(encoding) {}

    // Takes the next byte of the file; returns the number of UTF-8 bytes it completes, written
    // to out, or kMalformed.
    int Feed(uint8_t byte, uint8_t (&out)[4]) {
        if (m_encoding == hbNCTextEncoding::Utf8)
            return FeedUtf8(byte, out);
        return FeedWide(byte, out);
    }

    // True while bytes of an unfinished character are held.
    bool IsInsideCharacter() const { return m_pending != 0 || m_unitBytes != 0 || m_leadingSurrogate != 0; }

private:
    int FeedUtf8(uint8_t byte, uint8_t (&out)[4]) {
        if (m_pending == 0) {
            if (byte >= 0x80 && !StartSequence(byte))
                return kMalformed;
        } else {
            if (byte < m_lowest || byte > m_highest)
                return kMalformed;
            --m_pending;
            m_lowest = 0x80;
            m_highest = 0xBF;
        }
        out[0] = byte;
        return 1;
    }

    bool StartSequence(uint8_t lead);
    int FeedWide(uint8_t byte, uint8_t (&out)[4]);

    hbNCTextEncoding m_encoding;
    // UTF-8: continuation bytes still expected and the range of the next one.
    int m_pending = 0;
    uint8_t m_lowest = 0x80;
    uint8_t m_highest = 0xBF;
    // UTF-16 and UTF-32: the unit being gathered.
    uint32_t m_unit = 0;
    int m_unitBytes = 0;
    uint32_t m_leadingSurrogate = 0;
};

} // namespace CalvexUtil
