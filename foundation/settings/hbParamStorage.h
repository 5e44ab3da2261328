#pragma once
// misc::hbParamStorage: a typed parameter store. Named values of fixed scalar types, texts
// and byte blocks are kept under a three-level name: company, product, section.
//
// For each value type T there are three operations: Write<T> (name, value), Read<T> (name)
// returning the value, and Read<T>Or (name, default) returning the value or the default.
// Writes, reads and deletes report failure by throwing misc::hbParamStorageException; the
// Read<T>Or operations never throw for a missing, unreadable or misfitting value.
// Bytes stored per type: bool 1, float 4, double 8, text 4 + 2 per UTF-16 code unit, int and
// uint 4, int64 and uint64 8, long and ulong 4 (32-bit here), short and ushort 2, char and
// uchar 1. Signed and unsigned operations of one size store the same bytes.
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/hbString.h"

namespace misc {

// Name/value pairs of a listing.
using hbParamList = std::vector<std::pair<hbString, hbString>>;

class hbParamStorage {
public:
    hbParamStorage(const hbString& company, const hbString& product, const hbString& section);
    virtual ~hbParamStorage() = default;

    virtual void SetCompany(const hbString& company);
    virtual hbString GetCompany() const;
    virtual void SetProduct(const hbString& product);
    virtual hbString GetProduct() const;
    virtual void SetSection(const hbString& section);
    virtual hbString GetSection() const;

    virtual void WriteBool(const hbString& name, bool value) = 0;
    virtual bool ReadBool(const hbString& name) = 0;
    virtual bool ReadBoolOr(const hbString& name, bool defaultValue) = 0;
    virtual void WriteFloat(const hbString& name, float value) = 0;
    virtual float ReadFloat(const hbString& name) = 0;
    virtual float ReadFloatOr(const hbString& name, float defaultValue) = 0;
    virtual void WriteDouble(const hbString& name, double value) = 0;
    virtual double ReadDouble(const hbString& name) = 0;
    virtual double ReadDoubleOr(const hbString& name, double defaultValue) = 0;
    virtual void WriteString(const hbString& name, const hbString& value) = 0;
    virtual hbString ReadString(const hbString& name) = 0;
    virtual hbString ReadStringOr(const hbString& name, const hbString& defaultValue) = 0;
    virtual void WriteInt(const hbString& name, int32_t value) = 0;
    virtual int32_t ReadInt(const hbString& name) = 0;
    virtual int32_t ReadIntOr(const hbString& name, int32_t defaultValue) = 0;
    virtual void WriteUInt(const hbString& name, uint32_t value) = 0;
    virtual uint32_t ReadUInt(const hbString& name) = 0;
    virtual uint32_t ReadUIntOr(const hbString& name, uint32_t defaultValue) = 0;
    virtual void WriteInt64(const hbString& name, int64_t value) = 0;
    virtual int64_t ReadInt64(const hbString& name) = 0;
    virtual int64_t ReadInt64Or(const hbString& name, int64_t defaultValue) = 0;
    virtual void WriteUInt64(const hbString& name, uint64_t value) = 0;
    virtual uint64_t ReadUInt64(const hbString& name) = 0;
    virtual uint64_t ReadUInt64Or(const hbString& name, uint64_t defaultValue) = 0;
    virtual void WriteLong(const hbString& name, int32_t value) = 0;
    virtual int32_t ReadLong(const hbString& name) = 0;
    virtual int32_t ReadLongOr(const hbString& name, int32_t defaultValue) = 0;
    virtual void WriteULong(const hbString& name, uint32_t value) = 0;
    virtual uint32_t ReadULong(const hbString& name) = 0;
    virtual uint32_t ReadULongOr(const hbString& name, uint32_t defaultValue) = 0;
    virtual void WriteShort(const hbString& name, int16_t value) = 0;
    virtual int16_t ReadShort(const hbString& name) = 0;
    virtual int16_t ReadShortOr(const hbString& name, int16_t defaultValue) = 0;
    virtual void WriteUShort(const hbString& name, uint16_t value) = 0;
    virtual uint16_t ReadUShort(const hbString& name) = 0;
    virtual uint16_t ReadUShortOr(const hbString& name, uint16_t defaultValue) = 0;
    virtual void WriteChar(const hbString& name, signed char value) = 0;
    virtual signed char ReadChar(const hbString& name) = 0;
    virtual signed char ReadCharOr(const hbString& name, signed char defaultValue) = 0;
    virtual void WriteUChar(const hbString& name, unsigned char value) = 0;
    virtual unsigned char ReadUChar(const hbString& name) = 0;
    virtual unsigned char ReadUCharOr(const hbString& name, unsigned char defaultValue) = 0;

    // Names of the sections below the current one, and names of its parameters; the value
    // of each pair is left empty.
    virtual hbParamList ListSections() = 0;
    virtual hbParamList ListParameters() = 0;
    virtual void DeleteSection(const hbString& name) = 0;
    virtual void DeleteParameter(const hbString& name) = 0;

    // Replaces bytes by the value's bytes and returns their number.
    virtual uint32_t ReadBinary(const hbString& name, std::vector<uint8_t>& bytes) = 0;
    virtual void WriteBinary(const hbString& name, const uint8_t* bytes, uint32_t length) = 0;

    // True when the store cannot be written.
    virtual bool IsReadOnly() const = 0;

private:
    hbString m_company;
    hbString m_product;
    hbString m_section;
};

} // namespace misc
