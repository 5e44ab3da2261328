/*
 * Opens UTF-8 sequences and gathers UTF-16 and UTF-32 units for the decoder. StartSequence sets
 * the count and range against which FeedUtf8 checks the following bytes; FeedWide builds a unit
 * over several calls, joins surrogate pairs and passes the code point to EncodeUtf8. The state
 * lives between calls, so bytes must be fed in file order, and kMalformed leaves a pending
 * sequence or leading surrogate in place.
 */
#include "nc/driver/hbNCUtf8Decoder.h"

namespace CalvexUtil {

namespace {

// Callers must exclude surrogates and values above 0x10FFFF beforehand. For example, 0x20AC
// becomes E2 82 AC: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C.
int EncodeUtf8(uint32_t c, uint8_t (&out)[4]) {
    if (c < 0x80) {
        out[0] = static_cast<uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
        out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
        out[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<uint8_t>(0xF0 | (c >> 18));
    out[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 4;
}

bool IsLeadingSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsTrailingSurrogate(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

// The well-formed UTF-8 sequences: the count of continuation bytes of a lead byte and the
// range of its first continuation byte (which excludes overlong forms, surrogates and values
// above U+10FFFF).
bool hbNCUtf8Decoder::StartSequence(uint8_t lead) {
    m_lowest = 0x80;
    m_highest = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        m_pending = 1;
    } else if (lead == 0xE0) {
        m_pending = 2;
        m_lowest = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        m_pending = 2;
    } else if (lead == 0xED) {
        m_pending = 2;
        m_highest = 0x9F;
    } else if (lead == 0xF0) {
        m_pending = 3;
        m_lowest = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        m_pending = 3;
    } else if (lead == 0xF4) {
        m_pending = 3;
        m_highest = 0x8F;
    } else {
        return false;
    }
    return true;
}

int hbNCUtf8Decoder::FeedWide(uint8_t byte, uint8_t (&out)[4]) {
    const bool utf16 = m_encoding == hbNCTextEncoding::Utf16LE || m_encoding == hbNCTextEncoding::Utf16BE;
    const bool littleEndian = m_encoding == hbNCTextEncoding::Utf16LE || m_encoding == hbNCTextEncoding::Utf32LE;
    const int unitSize = utf16 ? 2 : 4;
    if (littleEndian)
        m_unit |= uint32_t{byte} << (8 * m_unitBytes);
    else
        m_unit = (m_unit << 8) | byte;
    if (++m_unitBytes < unitSize)
        return 0;
    // The gathering state is cleared before any of the returns below, so the next byte starts a
    // new unit even after kMalformed.
    const uint32_t unit = m_unit;
    m_unit = 0;
    m_unitBytes = 0;

    if (!utf16) {
        if (unit > 0x10FFFF || IsLeadingSurrogate(unit) || IsTrailingSurrogate(unit))
            return kMalformed;
        return EncodeUtf8(unit, out);
    }
    if (m_leadingSurrogate != 0) {
        if (!IsTrailingSurrogate(unit))
            return kMalformed;
        // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        const uint32_t c = 0x10000 + ((m_leadingSurrogate - 0xD800) << 10) + (unit - 0xDC00);
        m_leadingSurrogate = 0;
        return EncodeUtf8(c, out);
    }
    if (IsLeadingSurrogate(unit)) {
        // Zero can mean "none held" because a leading surrogate is at least 0xD800.
        m_leadingSurrogate = unit;
        return 0;
    }
    if (IsTrailingSurrogate(unit))
        return kMalformed;
    return EncodeUtf8(unit, out);
}

} // namespace CalvexUtil
