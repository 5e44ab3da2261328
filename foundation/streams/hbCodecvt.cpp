/*
 * Converts between wide characters in memory and the bytes of text files, either one byte per
 * character or UTF-16LE. Each do_in and do_out call converts what it can, reports through fromNext
 * and toNext where it stopped, and tells by its result why. No conversion state is kept, so the
 * caller must go on from the reported positions. The UTF-16 rules sit in DecodeUtf16 and
 * EncodeCharacter; do_in and do_length share the former, so their positions agree.
 */
#include "foundation/streams/hbCodecvt.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A plain char may be signed; the casts keep a byte such as 0xFF from spreading into the high
// bits. FF FE gives 0xFEFF.
unsigned UnitAt(const char* p) {
    return static_cast<unsigned char>(p[0]) | (static_cast<unsigned>(static_cast<unsigned char>(p[1])) << 8);
}

// Decodes one UTF-16LE character at from; returns the bytes it takes (2 or 4), or 0 when
// the bytes end inside it.
int DecodeUtf16(const char* from, const char* fromEnd, wchar_t& c) {
    if (fromEnd - from < 2)
        return 0;
    const unsigned unit = UnitAt(from);
    if (IsHighSurrogate(unit)) {
        // Whether this high surrogate has a partner is not known yet, so it is left unread until
        // more bytes are there.
        if (fromEnd - from < 4)
            return 0;
        const unsigned next = UnitAt(from + 2);
        if (IsLowSurrogate(next)) {
            // Each half carries 10 bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
            return 4;
        }
    }
    // A lone surrogate takes just its own 2 bytes, so the unit after it is decoded in its own
    // right.
    c = IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : static_cast<wchar_t>(unit);
    return 2;
}

} // namespace

// 8-bit text -----------------------------------------------------------------------------

hbASCIICodecvt::result hbASCIICodecvt::do_out(state_type&, const wchar_t* from, const wchar_t* fromEnd,
                                              const wchar_t*& fromNext, char* to, char* toEnd,
                                              char*& toNext) const {
    result r = ok;
    for (; from < fromEnd; ++from, ++to) {
        if (to == toEnd) {
            r = partial;
            break;
        }
        // The unsigned cast turns a negative wchar_t into a large number, so the single comparison
        // rejects it too. On error fromNext points at the rejected character, and those before it
        // are already written.
        const auto c = static_cast<unsigned long>(*from);
        if (c > 0xFF) {
            r = error;
            break;
        }
        *to = static_cast<char>(c);
    }
    fromNext = from;
    toNext = to;
    return r;
}

hbASCIICodecvt::result hbASCIICodecvt::do_in(state_type&, const char* from, const char* fromEnd,
                                             const char*& fromNext, wchar_t* to, wchar_t* toEnd,
                                             wchar_t*& toNext) const {
    while (from < fromEnd && to < toEnd)
        *to++ = static_cast<wchar_t>(static_cast<unsigned char>(*from++));
    fromNext = from;
    toNext = to;
    // Input that is used up counts as ok even when the output is full as well; partial means that
    // bytes are left over.
    return from == fromEnd ? ok : partial;
}

hbASCIICodecvt::result hbASCIICodecvt::do_unshift(state_type&, char* to, char*, char*& toNext) const {
    // The encoding has no shift state to reset, so there is nothing to write.
    toNext = to;
    return noconv;
}

int hbASCIICodecvt::do_length(state_type&, const char* from, const char* fromEnd, std::size_t max) const {
    // One byte makes one character, so the byte count is the smaller of max and what is available.
    const auto available = static_cast<std::size_t>(fromEnd - from);
    return static_cast<int>(available < max ? available : max);
}

// UTF-16LE -------------------------------------------------------------------------------

int hbUTF16LECodecvt::EncodeCharacter(wchar_t c, char* out) {
    auto value = static_cast<unsigned long>(c);
    if (value == 0x1A)
        return 0;  // the text end-of-file mark is never written into a UTF-16 text
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        value = kReplacement;
    if (value < 0x10000) {
        out[0] = static_cast<char>(value & 0xFF);
        out[1] = static_cast<char>(value >> 8);
        return 2;
    }
    // The reverse of the decoding: U+1F600 has offset 0xF600, which gives D83D and DE00, written
    // as 3D D8 00 DE.
    const unsigned long offset = value - 0x10000;
    const unsigned long high = 0xD800 + (offset >> 10);
    const unsigned long low = 0xDC00 + (offset & 0x3FF);
    out[0] = static_cast<char>(high & 0xFF);
    out[1] = static_cast<char>(high >> 8);
    out[2] = static_cast<char>(low & 0xFF);
    out[3] = static_cast<char>(low >> 8);
    return 4;
}

hbUTF16LECodecvt::result hbUTF16LECodecvt::do_out(state_type&, const wchar_t* from, const wchar_t* fromEnd,
                                                  const wchar_t*& fromNext, char* to, char* toEnd,
                                                  char*& toNext) const {
    result r = ok;
    for (; from < fromEnd; ++from) {
        char bytes[4];
        const int count = EncodeCharacter(*from, bytes);
        if (count == 0) {
            r = error;
            break;
        }
        // The character is encoded into a local buffer first, so a surrogate pair is not split
        // between two calls: with 2 bytes of room and 4 needed, from stays on the character and
        // the result is partial.
        if (toEnd - to < count) {
            r = partial;
            break;
        }
        for (int i = 0; i < count; ++i)
            *to++ = bytes[i];
    }
    fromNext = from;
    toNext = to;
    return r;
}

hbUTF16LECodecvt::result hbUTF16LECodecvt::do_in(state_type&, const char* from, const char* fromEnd,
                                                 const char*& fromNext, wchar_t* to, wchar_t* toEnd,
                                                 wchar_t*& toNext) const {
    while (to < toEnd) {
        wchar_t c;
        const int count = DecodeUtf16(from, fromEnd, c);
        // Stops at an incomplete character. Its 1 to 3 bytes stay unread and make the result
        // partial, so the caller has to offer them again with the bytes that follow.
        if (count == 0)
            break;
        *to++ = c;
        from += count;
    }
    fromNext = from;
    toNext = to;
    return from == fromEnd ? ok : partial;
}

hbUTF16LECodecvt::result hbUTF16LECodecvt::do_unshift(state_type&, char* to, char*, char*& toNext) const {
    toNext = to;
    return noconv;
}

// max counts wide characters, but the result counts bytes: for a surrogate pair followed by "A",
// max 1 gives 4 and max 2 gives 6.
int hbUTF16LECodecvt::do_length(state_type&, const char* from, const char* fromEnd, std::size_t max) const {
    const char* p = from;
    for (std::size_t n = 0; n < max; ++n) {
        wchar_t c;
        const int count = DecodeUtf16(p, fromEnd, c);
        if (count == 0)
            break;
        p += count;
    }
    return static_cast<int>(p - from);
}

namespace misc {

// The position in the table is the index that MakeTextEncoding switches on, so a change to one
// order needs the same change in the other.
std::vector<hbAutoPointer<hbCodecvt>> MakeTextEncodingTable() {
    std::vector<hbAutoPointer<hbCodecvt>> table;
    table.emplace_back(new hbASCIICodecvt(1));
    table.emplace_back(new hbUTF16LECodecvt(1));
    return table;
}

hbCodecvt* MakeTextEncoding(int32_t index) {
    switch (index) {
    case 0:
        return new hbASCIICodecvt(0);
    case 1:
        return new hbUTF16LECodecvt(0);
    default:
        return nullptr;
    }
}

} // namespace misc
