/*
 * Keeps typed parameters as binary values of a registry key whose path is built from company,
 * product and section. Scalars pass through templates that convert them to little-endian bytes and
 * back, and a macro produces the public methods around these. A text takes two values, its length
 * and its UTF-16 units, which must agree when it is read. The operations share one open key,
 * m_key, which follows the current names. A failed registry call becomes an
 * hbParamStorageException, which the reads with a default catch.
 */
#include "foundation/settings/hbWinRegParamStorage.h"

#include <bit>
#include <cerrno>
#include <type_traits>

#include "foundation/hbTextConversion.h"
#include "foundation/hbmiscException.h"
#include "foundation/settings/hbParamStorageException.h"

namespace misc {
namespace {

constexpr int32_t kStringTooBig = 2578;
// A text named "Title" keeps its length in a second value, "Titlewrps_string_length". Texts
// already stored are found only through this exact suffix, so changing it makes them unreadable.
constexpr wchar_t kLengthSuffix[] = L"wrps_string_length";

// Picks the unsigned type as wide as T, since bit_cast needs equal sizes on both sides. A size
// without a specialization does not compile.
template <std::size_t N>
struct UnsignedOfSize;
template <> struct UnsignedOfSize<1> { using type = uint8_t; };
template <> struct UnsignedOfSize<2> { using type = uint16_t; };
template <> struct UnsignedOfSize<4> { using type = uint32_t; };
template <> struct UnsignedOfSize<8> { using type = uint64_t; };

// The value's bytes, little-endian.
template <class T>
std::vector<uint8_t> ToBytes(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return {static_cast<uint8_t>(value ? 1 : 0)};
    } else {
        // Copies the bit pattern instead of converting the number: the float 1.0 becomes
        // 0x3F800000 and is stored as 00 00 80 3F. Shifting gives this order on any processor.
        auto bits = std::bit_cast<typename UnsignedOfSize<sizeof(T)>::type>(value);
        std::vector<uint8_t> bytes(sizeof(T));
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
        return bytes;
    }
}

// The value of exactly sizeof(T) little-endian bytes. A bool is true for any non-zero byte.
template <class T>
T FromBytes(const std::vector<uint8_t>& bytes) {
    // The caller must have checked the length, as the bytes are indexed without a test. A bool is
    // compared with 0 because a bit_cast from a byte such as 2 would be undefined.
    if constexpr (std::is_same_v<T, bool>) {
        return bytes[0] != 0;
    } else {
        using U = typename UnsignedOfSize<sizeof(T)>::type;
        U bits = 0;
        // Each byte is widened to U before the shift, which leaves room for shifts up to 56 in
        // 8-byte types. The outer casts bring small types back from the int they are promoted to.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits = static_cast<U>(bits | static_cast<U>(static_cast<U>(bytes[i]) << (8 * i)));
        return std::bit_cast<T>(bits);
    }
}

hbString Bracket(const std::string& text) { return L" [" + hbString(text) + L"]."; }

// Prefix "Couldn't read registry value:", name "Width" and text "denied" give the detail "Couldn't
// read registry value:Width [denied]."
[[noreturn]] void Fail(int kind, const wchar_t* prefix, const hbString& name, const std::string& text) {
    throw hbParamStorageException(kind, prefix + name + Bracket(text));
}

std::string MismatchText(const platform::hbRegistryValue& value, std::size_t expectedSize) {
    return "stored as type " + std::to_string(value.type) + " of " + std::to_string(value.data.size()) +
           " bytes, expected type " + std::to_string(platform::kRegistryTypeBinary) + " of " +
           std::to_string(expectedSize) + " bytes";
}

// All writers build their values here, so everything is stored with the binary type, the only one
// the readers accept.
platform::hbRegistryValue Binary(const hbString& name, std::vector<uint8_t> data) {
    return {name.ToNarrow(), platform::kRegistryTypeBinary, std::move(data)};
}

} // namespace

hbWinRegParamStorage::hbWinRegParamStorage(const hbString& company, const hbString& product,
                                           const hbString& section)
    : hbParamStorage(company, product, section) {
    // The base class has stored the names by now, and OpenKey needs them. A failure throws, so a
    // constructed object starts with an open key.
    OpenKey();
}

hbString hbWinRegParamStorage::GetKeyPath() const {
    return L"Software\\" + GetCompany() + L"\\" + GetProduct() + L"\\" + GetSection();
}

void hbWinRegParamStorage::OpenKey() {
    // The path handed to m_key leaves out the leading "Software\" that GetKeyPath adds. For the
    // names A, B and C it is "A\B\C".
    hbString below = GetCompany() + L"\\" + GetProduct() + L"\\" + GetSection();
    platform::hbStatus status = m_key.Open(below.ToNarrow());
    if (!status.Ok())
        Fail(hbParamStorageException::open, L"Couldn't open registry for the key: HKEY_CURRENT_USER\\",
             GetKeyPath(), status.text);
}

void hbWinRegParamStorage::SetCompany(const hbString& company) {
    // The name is stored first because OpenKey builds the path from the getters; in the other
    // order the old key would be opened again. SetProduct and SetSection keep to the same order.
    hbParamStorage::SetCompany(company);
    OpenKey();
}

void hbWinRegParamStorage::SetProduct(const hbString& product) {
    // Each setter opens a key at once, so changing company and then product first opens the new
    // company with the old product.
    hbParamStorage::SetProduct(product);
    OpenKey();
}

void hbWinRegParamStorage::SetSection(const hbString& section) {
    hbParamStorage::SetSection(section);
    OpenKey();
}

template <class T>
void hbWinRegParamStorage::WriteScalar(const hbString& name, T value) {
    // A key that cannot be opened is reported from here with kind open, not write.
    OpenKey();
    platform::hbStatus status = m_key.SetValues({Binary(name, ToBytes(value))});
    if (!status.Ok())
        Fail(hbParamStorageException::write, L"Couldn't write registry value:", name, status.text);
}

template <class T>
T hbWinRegParamStorage::ReadScalar(const hbString& name) {
    OpenKey();
    platform::hbRegistryValue value;
    platform::hbStatus status = m_key.QueryValue(name.ToNarrow(), value);
    if (!status.Ok())
        Fail(hbParamStorageException::read, L"Couldn't read registry value:", name, status.text);
    // Two tests give two messages: for an int, 8 stored bytes stop here whatever their type, while
    // 2 bytes, or 4 bytes of another type, are reported as a mismatch below.
    if (value.data.size() > sizeof(T))
        Fail(hbParamStorageException::read, L"Couldn't read registry value:", name,
             "the value holds " + std::to_string(value.data.size()) + " bytes, more than the " +
                 std::to_string(sizeof(T)) + " of the type");
    if (value.type != platform::kRegistryTypeBinary || value.data.size() != sizeof(T))
        Fail(hbParamStorageException::read, L"Parameter type/length mismatch:", name,
             MismatchText(value, sizeof(T)));
    // Only the size was compared, not the kind of number, so -1 written with WriteInt comes back
    // from ReadUInt as 4294967295.
    return FromBytes<T>(value.data);
}

template <class T>
T hbWinRegParamStorage::ReadScalarOr(const hbString& name, T defaultValue) {
    // Covers a key that does not open as well as a missing or misfitting value; exceptions of
    // other types pass through.
    try {
        return ReadScalar<T>(name);
    } catch (const hbParamStorageException&) {
        return defaultValue;
    }
}

// Defines the three methods of one type; for Bool they are WriteBool, ReadBool and ReadBoolOr. A
// new scalar type needs a line in the list below and matching declarations in the class.
#define HB_SCALAR_OPERATIONS(Name, T)                                                              \
    void hbWinRegParamStorage::Write##Name(const hbString& name, T value) { WriteScalar<T>(name, value); } \
    T hbWinRegParamStorage::Read##Name(const hbString& name) { return ReadScalar<T>(name); }      \
    T hbWinRegParamStorage::Read##Name##Or(const hbString& name, T defaultValue) {                 \
        return ReadScalarOr<T>(name, defaultValue);                                                \
    }

// Int and Long share int32_t, and UInt and ULong share uint32_t, so either of a pair reads what
// the other wrote.
HB_SCALAR_OPERATIONS(Bool, bool)
HB_SCALAR_OPERATIONS(Float, float)
HB_SCALAR_OPERATIONS(Double, double)
HB_SCALAR_OPERATIONS(Int, int32_t)
HB_SCALAR_OPERATIONS(UInt, uint32_t)
HB_SCALAR_OPERATIONS(Int64, int64_t)
HB_SCALAR_OPERATIONS(UInt64, uint64_t)
HB_SCALAR_OPERATIONS(Long, int32_t)
HB_SCALAR_OPERATIONS(ULong, uint32_t)
HB_SCALAR_OPERATIONS(Short, int16_t)
HB_SCALAR_OPERATIONS(UShort, uint16_t)
HB_SCALAR_OPERATIONS(Char, signed char)
HB_SCALAR_OPERATIONS(UChar, unsigned char)

#undef HB_SCALAR_OPERATIONS

void hbWinRegParamStorage::WriteString(const hbString& name, const hbString& value) {
    OpenKey();
    // The stored length counts UTF-16 units, not characters: one beyond U+FFFF takes two units.
    std::u16string units = WideToUtf16(value.GetText());
    // The length is stored in four bytes, so a larger count could not be recorded.
    if (units.size() > 0xFFFFFFFFull)
        throw hbmiscException(kStringTooBig);
    std::vector<uint8_t> text(units.size() * 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Low byte first: the unit 0x20AC is stored as AC 20.
        text[2 * i] = static_cast<uint8_t>(units[i] & 0xFF);
        text[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
    }
    // Length and text are handed over in one call because they belong together: ReadStringValue
    // rejects a text whose size differs from its length value.
    platform::hbStatus status = m_key.SetValues(
        {Binary(name + kLengthSuffix, ToBytes(static_cast<uint32_t>(units.size()))), Binary(name, std::move(text))});
    if (!status.Ok())
        Fail(hbParamStorageException::write, L"Couldn't write string parameter:", name, status.text);
}

hbString hbWinRegParamStorage::ReadStringValue(const hbString& name) {
    // Each call of fail leaves the method by throwing, so the code after a check can rely on what
    // was checked.
    auto fail = [&](const std::string& text) {
        Fail(hbParamStorageException::read, L"Couldn't read string parameter:", name, text);
    };
    platform::hbRegistryValue length;
    platform::hbStatus status = m_key.QueryValue((name + kLengthSuffix).ToNarrow(), length);
    if (!status.Ok())
        fail(status.text);
    // FromBytes below reads four bytes without a test of its own, so the size has to be right
    // here.
    if (length.type != platform::kRegistryTypeBinary || length.data.size() != 4)
        fail("length value " + MismatchText(length, 4));
    uint32_t count = FromBytes<uint32_t>(length.data);
    platform::hbRegistryValue text;
    status = m_key.QueryValue(name.ToNarrow(), text);
    if (!status.Ok())
        fail(status.text);
    // The factor 2ull makes the product 64 bits wide; in 32 bits a count of 0x80000000 would wrap
    // to 0 and match an empty value.
    if (text.type != platform::kRegistryTypeBinary || text.data.size() != 2ull * count)
        fail("text value " + MismatchText(text, 2ull * count));
    std::u16string units;
    units.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        char16_t unit = static_cast<char16_t>(text.data[2 * i] | text.data[2 * i + 1] << 8);
        // The text ends at its first zero unit. A text written with a zero inside is stored whole
        // but read back only up to it.
        if (unit == 0)
            break;
        units += unit;
    }
    return Utf16ToWide(units.data(), units.size());
}

hbString hbWinRegParamStorage::ReadString(const hbString& name) { return ReadStringValue(name); }

hbString hbWinRegParamStorage::ReadStringOr(const hbString& name, const hbString& defaultValue) {
    // A number stored under this name also gives the default, unless a length value happens to
    // exist beside it, because the length is looked up first.
    try {
        return ReadStringValue(name);
    } catch (const hbParamStorageException&) {
        return defaultValue;
    }
}

uint32_t hbWinRegParamStorage::ReadBinary(const hbString& name, std::vector<uint8_t>& bytes) {
    // Cleared before anything can fail, so after an exception the caller holds an empty block and
    // not old bytes.
    bytes.clear();
    platform::hbRegistryValue value;
    platform::hbStatus status = m_key.QueryValue(name.ToNarrow(), value);
    if (!status.Ok())
        Fail(hbParamStorageException::read, L"Couldn't read binary parameter:", name, status.text);
    // Only the type is checked, since a block may have any length. A scalar can therefore be read
    // here as its raw bytes.
    if (value.type != platform::kRegistryTypeBinary)
        Fail(hbParamStorageException::read, L"Parameter type/length mismatch:", name,
             "stored as type " + std::to_string(value.type) + ", expected type " +
                 std::to_string(platform::kRegistryTypeBinary));
    bytes = std::move(value.data);
    return static_cast<uint32_t>(bytes.size());
}

void hbWinRegParamStorage::WriteBinary(const hbString& name, const uint8_t* bytes, uint32_t length) {
    OpenKey();
    // A null pointer is accepted with length 0 and stores an empty block; with a greater length
    // the copy below would read through it.
    if (!bytes && length > 0)
        Fail(hbParamStorageException::write, L"Couldn't write binary parameter:", name,
             "no bytes given for a length of " + std::to_string(length));
    std::vector<uint8_t> data(bytes, bytes + length);
    platform::hbStatus status = m_key.SetValues({Binary(name, std::move(data))});
    if (!status.Ok())
        Fail(hbParamStorageException::write, L"Couldn't write binary parameter:", name, status.text);
}

hbParamList hbWinRegParamStorage::ListSections() {
    std::vector<std::string> names;
    platform::hbStatus status = m_key.ListSubKeys(names);
    if (!status.Ok())
        Fail(hbParamStorageException::read, L"Couldn't list the sections of the key:", GetKeyPath(), status.text);
    hbParamList list;
    for (const std::string& name : names)
        list.emplace_back(hbString(name), hbString());
    return list;
}

// A text appears as two entries, its own name and the one with kLengthSuffix, because the names
// are passed on unfiltered.
hbParamList hbWinRegParamStorage::ListParameters() {
    std::vector<std::string> names;
    platform::hbStatus status = m_key.ListValueNames(names);
    if (!status.Ok())
        Fail(hbParamStorageException::read, L"Couldn't list the parameters of the key:", GetKeyPath(),
             status.text);
    hbParamList list;
    for (const std::string& name : names)
        list.emplace_back(hbString(name), hbString());
    return list;
}

void hbWinRegParamStorage::DeleteSection(const hbString& name) {
    platform::hbStatus status = m_key.DeleteSubKey(name.ToNarrow());
    // Both delete methods throw directly instead of through Fail, so the detail is the status text
    // alone, without a prefix or the name.
    if (!status.Ok())
        throw hbParamStorageException(hbParamStorageException::remove, hbString(status.text));
}

void hbWinRegParamStorage::DeleteParameter(const hbString& name) {
    platform::hbStatus status = m_key.DeleteValue(name.ToNarrow());
    if (!status.Ok())
        throw hbParamStorageException(hbParamStorageException::remove, hbString(status.text));
}

} // namespace misc
