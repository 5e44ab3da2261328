/*
 * Turns the bytes of a stream into typed values. The numeric reads take their bytes through
 * ReadUnsigned, which puts them together low byte first, and then cast to the target type; strings
 * take a count from ReadLength and pass it to ReadUnits. Both paths end in ReadBytes, which turns
 * a short read into an exception. The three flags are looked up at each call, so they must match
 * the data before a value is read: a wrong flag shifts the position of what follows.
 */
#include "foundation/streams/hbBIBasicTypes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/hbTextConversion.h"
#include "foundation/hbThrow.h"
#include "foundation/hbmiscException.h"

namespace misc {
namespace {

[[noreturn]] void ThrowEndOfData() { throw hbmiscException(2018); }

constexpr uint64_t kChunkUnits = 65536;  // units read at once for long strings

} // namespace

hbBIBasicTypes::hbBIBasicTypes(hbBinInputStream* stream, bool compactNumbers, bool wideChars16, bool lengths64)
    : m_stream(stream), m_compactNumbers(compactNumbers), m_lengths64(lengths64), m_wideChars16(wideChars16) {}

hbBinInputStream& hbBIBasicTypes::Stream() const {
    if (!m_stream)
        ThrowNullPointerAccess();
    return *m_stream;
}

void hbBIBasicTypes::ReadBytes(void* data, std::size_t count) {
    // The stream overwrites the count it is given with the number of bytes delivered, so a copy is
    // passed and the request is kept for the comparison.
    std::size_t got = count;
    Stream().Read(data, got);
    if (got != count)
        ThrowEndOfData();
}

// byteCount may be at most 8, the size of the buffer; the callers pass 1, 2, 4 or 8.
uint64_t hbBIBasicTypes::ReadUnsigned(std::size_t byteCount) {
    unsigned char bytes[8];
    ReadBytes(bytes, byteCount);
    uint64_t value = 0;
    // Runs from the last byte to the first, which makes the result independent of the host's byte
    // order: the bytes 34 12 give 0x12, then 0x1234.
    for (std::size_t i = byteCount; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

double hbBIBasicTypes::RoundCompactDouble(float value) {
    const double x = value;
    // Scales to seven decimals and adds half a unit of the sixth, away from zero, so that the
    // truncation below rounds. For 0.1f, about 0.10000000149, this is about 1000005.015; a tenth
    // of it truncates to 100000, and the result is 0.1.
    const double a = x * 1e7 + (x >= 0 ? 5.0 : -5.0);
    return std::trunc(a / 10.0) / 1e6;
}

std::wstring hbBIBasicTypes::ReadUnits(uint64_t count, std::size_t unitBytes) {
    // Keeps the product below from wrapping: 2^63 units of 2 bytes would come out as 0 bytes and
    // pass the size check.
    if (count > std::numeric_limits<uint64_t>::max() / unitBytes)
        ThrowEndOfData();
    const int64_t left = Stream().GetBytesLeft();
    if (left >= 0 && count * unitBytes > static_cast<uint64_t>(left))
        ThrowEndOfData();

    // Read in chunks, so that a stream that cannot tell its size still allocates no more
    // than the data it really holds.
    std::wstring text;
    std::vector<unsigned char> bytes;
    std::u16string units;
    while (count > 0) {
        const auto n = static_cast<std::size_t>(std::min(count, kChunkUnits));
        bytes.resize(n * unitBytes);
        ReadBytes(bytes.data(), bytes.size());
        // The bytes are unsigned, so 0xE9 becomes U+00E9 and not a negative character.
        if (unitBytes == 1) {
            for (unsigned char b : bytes)
                text += static_cast<wchar_t>(b);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                units += static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        }
        count -= n;
    }
    // The units are converted after the last chunk, not chunk by chunk, because a surrogate pair
    // can lie across a chunk boundary and would then become two replacement characters.
    if (unitBytes == 2)
        text = Utf16ToWide(units.data(), units.size());
    return text;
}

hbBinInputStream& hbBIBasicTypes::Read(uint64_t& value) {
    value = ReadUnsigned(8);
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(std::wstring& value) {
    const uint64_t length = ReadLength();
    value = ReadUnits(length, 2);
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(hbString& value) {
    const uint64_t length = ReadLength();
    value = hbString(ReadUnits(length, m_wideChars16 ? 2 : 1));
    return Stream();
}

uint64_t hbBIBasicTypes::ReadPointer() { return ReadUnsigned(8); }

// Without m_lengths64 the length goes through the unsigned int read, so compactNumbers shortens it
// to 2 bytes as well; an 8-byte length does not depend on that flag.
uint64_t hbBIBasicTypes::ReadLength() {
    if (m_lengths64)
        return ReadUnsigned(8);
    uint32_t length = 0;
    Read(length);
    return length;
}

hbBinInputStream& hbBIBasicTypes::Read(int64_t& value) {
    value = static_cast<int64_t>(ReadUnsigned(8));
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(long double& value) {
    double d = 0;
    Read(d);
    value = d;
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(uint32_t& value) {
    value = static_cast<uint32_t>(ReadUnsigned(m_compactNumbers ? 2 : 4));
    return Stream();
}

// Takes a single UTF-16 unit as it is; unlike in the string reads, a surrogate is neither joined
// nor replaced.
hbBinInputStream& hbBIBasicTypes::Read(wchar_t& value) {
    value = static_cast<wchar_t>(ReadUnsigned(2));
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(uint16_t& value) {
    value = static_cast<uint16_t>(ReadUnsigned(2));
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(char& value) {
    value = static_cast<char>(ReadUnsigned(1));
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(int32_t& value) {
    // The step through int16_t carries the sign: FF FF gives -1, where the unsigned read gives
    // 65535.
    if (m_compactNumbers)
        value = static_cast<int16_t>(ReadUnsigned(2));
    else
        value = static_cast<int32_t>(ReadUnsigned(4));
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(int16_t& value) {
    value = static_cast<int16_t>(ReadUnsigned(2));
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(signed char& value) {
    value = static_cast<signed char>(ReadUnsigned(1));
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(bool& value) {
    value = ReadUnsigned(1) != 0;
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(unsigned char& value) {
    value = static_cast<unsigned char>(ReadUnsigned(1));
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(float& value) {
    value = std::bit_cast<float>(static_cast<uint32_t>(ReadUnsigned(4)));
    return Stream();
}

hbBinInputStream& hbBIBasicTypes::Read(double& value) {
    if (m_compactNumbers) {
        float f = 0;
        Read(f);
        value = RoundCompactDouble(f);
    } else {
        value = std::bit_cast<double>(ReadUnsigned(8));
    }
    return Stream();
}

} // namespace misc
