/*
 * Splits values into little-endian bytes and hands each value to the output stream in one Write
 * call. Integers and bytes go through WriteUnsigned, while a string is built as a single block of
 * length and units.
 */
#include "foundation/streams/hbBOBasicTypes.h"

#include <vector>

#include "foundation/hbThrow.h"
#include "foundation/hbTextConversion.h"

namespace misc {

hbBOBasicTypes::hbBOBasicTypes(hbBinOutputStream* stream, bool compactNumbers)
    : m_compactNumbers(compactNumbers), m_stream(stream) {}

hbBinOutputStream& hbBOBasicTypes::Stream() const {
    if (!m_stream)
        ThrowNullPointerAccess();
    return *m_stream;
}

hbBinOutputStream& hbBOBasicTypes::WriteUnsigned(uint64_t value, std::size_t byteCount) {
    unsigned char bytes[8];
    for (std::size_t i = 0; i < byteCount; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    Stream().Write(bytes, byteCount);
    return Stream();
}

hbBinOutputStream& hbBOBasicTypes::WriteInt(int32_t value) {
    // With compact numbers the high half is dropped: 70000 is written as 70 11, which reads back
    // as 4464.
    return WriteUnsigned(static_cast<uint32_t>(value), m_compactNumbers ? 2 : 4);
}

hbBinOutputStream& hbBOBasicTypes::WriteByte(uint8_t value) { return WriteUnsigned(value, 1); }

hbBinOutputStream& hbBOBasicTypes::WriteWString(const std::wstring& text) {
    const std::u16string units = WideToUtf16(text);
    // The length counts units after conversion, so a character above U+FFFF counts as two. The
    // text "A" takes 10 bytes: 01, seven zeros, 41 00.
    std::vector<unsigned char> bytes(8 + 2 * units.size());
    const uint64_t length = units.size();
    for (std::size_t i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(length >> (8 * i));
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[8 + 2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
        bytes[8 + 2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
    }
    Stream().Write(bytes.data(), bytes.size());
    return Stream();
}

} // namespace misc
