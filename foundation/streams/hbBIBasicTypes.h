#pragma once
// misc::hbBIBasicTypes: reads the basic types from an hbBinInputStream in the system's
// binary encoding (the .zps simulation files).
//
// Every value is the little-endian image of its type: integers in two's complement, float
// and double in IEEE 754 binary32 and binary64. Sizes in the data:
//   bool, char, signed char, unsigned char  1
//   short, unsigned short, wchar_t          2 (a wchar_t is one UTF-16 code unit)
//   int, unsigned int                       4, or 2 with compactNumbers (widened with / without sign)
//   float                                   4
//   double, long double                     8, or with compactNumbers a float rounded to 6 decimals
//   int64, uint64, pointer-sized value      8
//   length                                  8 with lengths64, else 4 (unsigned int read)
//   std::wstring                            a length, then that many UTF-16 units of 2 bytes
//   misc::hbString                          a length, then that many units: UTF-16 units of 2
//                                           bytes with wideChars16, else bytes (ISO 8859-1)
// UTF-16 units become characters as Utf16ToWide makes them (pairs joined, an unpaired
// surrogate becomes U+FFFD).
//
// Errors: a read that gets fewer bytes than it needs throws hbmiscException 2018
// "Unexpected end of binary log stream!" (errors of the stream itself, such as 10012, pass
// unchanged). A string length larger than the bytes left in the stream throws 2018 before
// anything is allocated; a failed string read leaves the target unchanged. A null stream
// throws the null-pointer error.
#include <cstdint>
#include <string>

#include "foundation/hbString.h"
#include "foundation/streams/hbBinInputStream.h"

namespace misc {

class hbBIBasicTypes {
public:
    hbBIBasicTypes(hbBinInputStream* stream, bool compactNumbers, bool wideChars16, bool lengths64);
    virtual ~hbBIBasicTypes() = default;

    // The flags may change between reads (a file's header declares them).
    void SetCompactNumbers(bool on) { m_compactNumbers = on; }
    void SetWideChars16(bool on) { m_wideChars16 = on; }
    void SetLengths64(bool on) { m_lengths64 = on; }
    bool GetCompactNumbers() const { return m_compactNumbers; }
    bool GetWideChars16() const { return m_wideChars16; }
    bool GetLengths64() const { return m_lengths64; }

    virtual hbBinInputStream& Read(uint64_t& value);
    virtual hbBinInputStream& Read(std::wstring& value);
    virtual hbBinInputStream& Read(hbString& value);
    virtual hbBinInputStream& Read(int64_t& value);
    virtual hbBinInputStream& Read(long double& value);
    virtual hbBinInputStream& Read(uint32_t& value);
    virtual hbBinInputStream& Read(wchar_t& value);
    virtual hbBinInputStream& Read(uint16_t& value);
    virtual hbBinInputStream& Read(char& value);
    virtual hbBinInputStream& Read(int32_t& value);
    virtual hbBinInputStream& Read(int16_t& value);
    virtual hbBinInputStream& Read(signed char& value);
    virtual hbBinInputStream& Read(bool& value);  // any byte but 0 is true
    virtual hbBinInputStream& Read(unsigned char& value);
    virtual hbBinInputStream& Read(float& value);
    virtual hbBinInputStream& Read(double& value);
    // Sizes and pointer-sized values are uint64_t here, so they have named reads.
    virtual uint64_t ReadLength();
    virtual uint64_t ReadPointer();

    // The double of a compact (float) value: rounded half away from zero to 6 decimals.
    static double RoundCompactDouble(float value);

private:
    hbBinInputStream& Stream() const;
    // Reads exactly count bytes into data, or throws 2018.
    void ReadBytes(void* data, std::size_t count);
    uint64_t ReadUnsigned(std::size_t byteCount);
    // Reads count units of unitBytes bytes each as text.
    std::wstring ReadUnits(uint64_t count, std::size_t unitBytes);

    hbBinInputStream* m_stream;
    bool m_compactNumbers;
    bool m_lengths64;
    bool m_wideChars16;
};

} // namespace misc
