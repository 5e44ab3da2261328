#pragma once
// misc::hbWinRegParamStorage: the parameter store of the current user, kept in the per-user
// key/value store that stands in for the registry (platform::hbRegistryKey: one folder per
// key below $XDG_CONFIG_HOME, which stands for HKEY_CURRENT_USER\Software).
//
// The store's key is "Software\" + company + "\" + product + "\" + section, created when
// missing. Its value layout is fixed (other programs and earlier versions read it):
//  - a scalar is one value named as the parameter, of type binary (3), holding exactly the
//    type's bytes, little-endian (IEEE 754 for float and double); no type tag besides;
//  - a text is two binary values: name + "wrps_string_length", 4 bytes, the number of UTF-16
//    code units; and the name itself, exactly 2 bytes per unit, UTF-16LE without a
//    terminating zero. Both are written in one atomic replacement, so a reader never sees a
//    length without its text;
//  - a byte block is one binary value of the length written.
// Reading checks the value's type and exact size; nothing else is checked.
//
// The key is (re)opened by the constructor, by each setter of company, product or section,
// and at the start of every scalar write and read, WriteString and WriteBinary. ReadString,
// ReadStringOr, ReadBinary, the listings and the deletes work on the key that is open.
// One store object is used by one thread at a time; several stores and processes may share
// a key (see platform::hbRegistryKey).
#include "foundation/settings/hbParamStorage.h"
#include "platform/hbRegistryKey.h"

namespace misc {

class hbWinRegParamStorage : public hbParamStorage {
public:
    // Opens the key at once; throws hbParamStorageException kind 0 when it cannot.
    hbWinRegParamStorage(const hbString& company, const hbString& product, const hbString& section);

    void SetCompany(const hbString& company) override;
    void SetProduct(const hbString& product) override;
    void SetSection(const hbString& section) override;

    void WriteBool(const hbString& name, bool value) override;
    bool ReadBool(const hbString& name) override;
    bool ReadBoolOr(const hbString& name, bool defaultValue) override;
    void WriteFloat(const hbString& name, float value) override;
    float ReadFloat(const hbString& name) override;
    float ReadFloatOr(const hbString& name, float defaultValue) override;
    void WriteDouble(const hbString& name, double value) override;
    double ReadDouble(const hbString& name) override;
    double ReadDoubleOr(const hbString& name, double defaultValue) override;
    // A text of more than 4294967295 UTF-16 code units throws hbmiscException 2578.
    void WriteString(const hbString& name, const hbString& value) override;
    // The text up to its first zero code unit.
    hbString ReadString(const hbString& name) override;
    hbString ReadStringOr(const hbString& name, const hbString& defaultValue) override;
    void WriteInt(const hbString& name, int32_t value) override;
    int32_t ReadInt(const hbString& name) override;
    int32_t ReadIntOr(const hbString& name, int32_t defaultValue) override;
    void WriteUInt(const hbString& name, uint32_t value) override;
    uint32_t ReadUInt(const hbString& name) override;
    uint32_t ReadUIntOr(const hbString& name, uint32_t defaultValue) override;
    void WriteInt64(const hbString& name, int64_t value) override;
    int64_t ReadInt64(const hbString& name) override;
    int64_t ReadInt64Or(const hbString& name, int64_t defaultValue) override;
    void WriteUInt64(const hbString& name, uint64_t value) override;
    uint64_t ReadUInt64(const hbString& name) override;
    uint64_t ReadUInt64Or(const hbString& name, uint64_t defaultValue) override;
    void WriteLong(const hbString& name, int32_t value) override;
    int32_t ReadLong(const hbString& name) override;
    int32_t ReadLongOr(const hbString& name, int32_t defaultValue) override;
    void WriteULong(const hbString& name, uint32_t value) override;
    uint32_t ReadULong(const hbString& name) override;
    uint32_t ReadULongOr(const hbString& name, uint32_t defaultValue) override;
    void WriteShort(const hbString& name, int16_t value) override;
    int16_t ReadShort(const hbString& name) override;
    int16_t ReadShortOr(const hbString& name, int16_t defaultValue) override;
    void WriteUShort(const hbString& name, uint16_t value) override;
    uint16_t ReadUShort(const hbString& name) override;
    uint16_t ReadUShortOr(const hbString& name, uint16_t defaultValue) override;
    void WriteChar(const hbString& name, signed char value) override;
    signed char ReadChar(const hbString& name) override;
    signed char ReadCharOr(const hbString& name, signed char defaultValue) override;
    void WriteUChar(const hbString& name, unsigned char value) override;
    unsigned char ReadUChar(const hbString& name) override;
    unsigned char ReadUCharOr(const hbString& name, unsigned char defaultValue) override;

    // Subkeys sorted by name; parameters in the order of their first writing. A key that
    // cannot be read throws kind 1.
    hbParamList ListSections() override;
    hbParamList ListParameters() override;
    // A subkey that has subkeys of its own is not deleted; failures throw kind 3.
    void DeleteSection(const hbString& name) override;
    void DeleteParameter(const hbString& name) override;

    uint32_t ReadBinary(const hbString& name, std::vector<uint8_t>& bytes) override;
    void WriteBinary(const hbString& name, const uint8_t* bytes, uint32_t length) override;

    bool IsReadOnly() const override { return false; }

    // "Software\company\product\section".
    hbString GetKeyPath() const;

private:
    void OpenKey();
    template <class T>
    void WriteScalar(const hbString& name, T value);
    template <class T>
    T ReadScalar(const hbString& name);
    template <class T>
    T ReadScalarOr(const hbString& name, T defaultValue);
    hbString ReadStringValue(const hbString& name);

    platform::hbRegistryKey m_key;
};

} // namespace misc
