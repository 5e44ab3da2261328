/*
 * Turns places and bytes into message text and raises grammar faults as misc::hbException. Both
 * ThrowGrammarError overloads end in the one that takes only a message, so the code 0 is set in
 * one spot. ByteText and QuotedBytes fall back on HexByte for bytes that have no printable or
 * escaped form.
 */
#include "build-tools/hbGrammarError.h"

#include "foundation/hbException.h"

namespace buildtools {

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// The high half picks the first digit and the low half the second: 0xE9 takes entries 14 and 9.
// Small values keep their leading zero.
std::string HexByte(uint8_t byte) {
    return std::string{kHexDigits[byte >> 4], kHexDigits[byte & 15]};
}

} // namespace

std::string PlaceText(const SourcePlace& place) {
    if (place.line == 0)
        return place.file;
    return place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
}

void ThrowGrammarError(const SourcePlace& place, const std::string& what) {
    ThrowGrammarError(PlaceText(place) + ": " + what);
}

void ThrowGrammarError(const std::string& what) {
    throw misc::hbException(0, misc::hbString(what));
}

std::string ByteText(uint8_t byte) {
    switch (byte) {
    case '\t': return "'\\t'";
    case '\n': return "'\\n'";
    case '\r': return "'\\r'";
    case '\'': return "'\\''";
    case '\\': return "'\\\\'";
    default: break;
    }
    if (byte >= 0x20 && byte <= 0x7E)
        return std::string("'") + char(byte) + "'";
    return "0x" + HexByte(byte);
}

std::string QuotedBytes(const std::string& bytes) {
    std::string text = "\"";
    for (char c : bytes) {
        // A plain char may be signed; as an unsigned value 0xE9 compares as 233, past 0x7E, and
        // comes out as \xE9.
        const auto byte = static_cast<uint8_t>(c);
        if (byte == '"' || byte == '\\')
            text += std::string("\\") + c;
        else if (byte == '\t')
            text += "\\t";
        else if (byte == '\n')
            text += "\\n";
        else if (byte == '\r')
            text += "\\r";
        else if (byte >= 0x20 && byte <= 0x7E)
            text += c;
        else
            text += "\\x" + HexByte(byte);
    }
    return text + "\"";
}

} // namespace buildtools
