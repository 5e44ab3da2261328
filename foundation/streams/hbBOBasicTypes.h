#pragma once
// misc::hbBOBasicTypes: writes the basic types that the system writes, in the encoding
// that hbBIBasicTypes reads (little-endian images). Its strings match a reader with
// lengths64 and wideChars16 set: an 8-byte length, then 2-byte UTF-16 units.
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "foundation/streams/hbBinOutputStream.h"

namespace misc {

class hbBOBasicTypes {
public:
    // A null stream throws the null-pointer error at the first write.
    hbBOBasicTypes(hbBinOutputStream* stream, bool compactNumbers);

    // 4 bytes; with compactNumbers the low 2 bytes.
    hbBinOutputStream& WriteInt(int32_t value);
    // The 4 bytes of any 32-bit value as they are (floats are written this way).
    template <class T>
        requires(sizeof(T) == 4 && std::is_trivially_copyable_v<T>)
    hbBinOutputStream& WriteInt32(const T& value) {
        return WriteUnsigned(std::bit_cast<uint32_t>(value), 4);
    }
    // 1 byte (booleans and flags).
    hbBinOutputStream& WriteByte(uint8_t value);
    // The number of UTF-16 units as 8 bytes, then each unit as 2 bytes.
    hbBinOutputStream& WriteWString(const std::wstring& text);

private:
    hbBinOutputStream& Stream() const;
    hbBinOutputStream& WriteUnsigned(uint64_t value, std::size_t byteCount);

    bool m_compactNumbers;
    hbBinOutputStream* m_stream;
};

} // namespace misc
