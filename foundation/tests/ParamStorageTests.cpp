/*
 * Checks the parameter store from both sides: through its own typed reads and writes, and through
 * the registry key beneath it, where the exact bytes and types are seen or planted. The fixture
 * points the configuration folder at a test folder, so a store opened as T, P, S keeps its values
 * in T/P/S/values.hbreg there. Failures are caught as values and compared by kind and by the fixed
 * start of their text, as the rest comes from the system. Two tests fork child processes to check
 * that writes are seen, and kept, across processes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/hbmiscException.h"
#include "foundation/settings/hbParamStorageException.h"
#include "foundation/settings/hbWinRegParamStorage.h"
#include "platform/hbRegistryKey.h"
#include "platform/tests/TestFolder.h"

using misc::hbParamStorageException;
using misc::hbString;
using misc::hbWinRegParamStorage;

namespace {

// Gives each test its own configuration folder and a way round the store to the raw values. The
// helpers take the key path with slashes and without the Software prefix, so "T/P/S" is the key
// that a store built from T, P and S uses.
class ParamStorage : public testing::Test {
protected:
    testsupport::TestFolder folder;
    // Initialised from folder.Path(), so it must stay declared after folder.
    testsupport::EnvironmentScope config{"XDG_CONFIG_HOME", folder.Path().string()};

    // The raw value as the store holds it, read past the parameter store.
    platform::hbRegistryValue Raw(const std::string& name, const std::string& keyPath = "T/P/S") {
        platform::hbRegistryKey key;
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and do not compile
        // in a function that returns one. After a failure the caller gets a default value and its
        // own checks go on.
        EXPECT_TRUE(key.Open(keyPath).Ok());
        platform::hbRegistryValue value;
        platform::hbStatus status = key.QueryValue(name, value);
        EXPECT_TRUE(status.Ok()) << status.text;
        return value;
    }

    // Plants one value by passing a list of one to the overload below. Tests use it to store types
    // and sizes that the typed writes of the store do not produce.
    void PutRaw(const std::string& name, uint32_t type, std::vector<uint8_t> data,
                const std::string& keyPath = "T/P/S") {
        PutRaw({{name, type, std::move(data)}}, keyPath);
    }

    void PutRaw(const std::vector<platform::hbRegistryValue>& values, const std::string& keyPath) {
        platform::hbRegistryKey key;
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // and reports its own failures too.
        ASSERT_TRUE(key.Open(keyPath).Ok());
        ASSERT_TRUE(key.SetValues(values).Ok());
    }
};

// Runs f and hands back the exception it throws, so that a test can check its kind, detail and
// message in sequence. If f throws nothing, the test is marked as failed and gets an exception of
// kind -1, which matches none of the kinds compared here. An exception of another class passes
// through to the test framework.
template <class F>
hbParamStorageException Caught(F&& f) {
    try {
        f();
    } catch (const hbParamStorageException& e) {
        return e;
    }
    ADD_FAILURE() << "no hbParamStorageException";
    return hbParamStorageException(-1, L"");
}

bool StartsWith(const hbString& text, const std::wstring& prefix) {
    // A text shorter than the prefix simply compares as different: position 0 is valid even in an
    // empty string, so compare does not throw.
    return text.GetText().compare(0, prefix.size(), prefix) == 0;
}

// Takes ints so that the tables can list values such as 0xFE without a cast; each is cut to one
// byte.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

} // namespace

// Reading back alone would not notice a changed byte order or width, because write and read would
// change together. The raw bytes are therefore compared with fixed ones as well, which also keeps
// values stored earlier readable.
TEST_F(ParamStorage, EveryScalarTypeRoundTripsWithItsExactLittleEndianBytes) {
    hbWinRegParamStorage store(L"T", L"P", L"S");
    store.WriteBool(L"bool", true);
    store.WriteFloat(L"float", 1.5f);
    store.WriteDouble(L"double", -2.0);
    store.WriteInt(L"int", -2);
    store.WriteUInt(L"uint", 0x01020304u);
    // The smallest int64 has just its top bit set, so its one nonzero byte, 0x80, must come last.
    store.WriteInt64(L"int64", std::numeric_limits<int64_t>::min());
    store.WriteUInt64(L"uint64", 0x0102030405060708ull);
    store.WriteLong(L"long", 0x7FFFFFFF);
    store.WriteULong(L"ulong", 0xFFFFFFFFu);
    store.WriteShort(L"short", -32768);
    store.WriteUShort(L"ushort", 0xABCD);
    store.WriteChar(L"char", -1);
    store.WriteUChar(L"uchar", 200);

    EXPECT_EQ(store.ReadBool(L"bool"), true);
    EXPECT_EQ(store.ReadFloat(L"float"), 1.5f);
    EXPECT_EQ(store.ReadDouble(L"double"), -2.0);
    EXPECT_EQ(store.ReadInt(L"int"), -2);
    EXPECT_EQ(store.ReadUInt(L"uint"), 0x01020304u);
    EXPECT_EQ(store.ReadInt64(L"int64"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store.ReadUInt64(L"uint64"), 0x0102030405060708ull);
    EXPECT_EQ(store.ReadLong(L"long"), 0x7FFFFFFF);
    EXPECT_EQ(store.ReadULong(L"ulong"), 0xFFFFFFFFu);
    EXPECT_EQ(store.ReadShort(L"short"), -32768);
    EXPECT_EQ(store.ReadUShort(L"ushort"), 0xABCD);
    EXPECT_EQ(store.ReadChar(L"char"), -1);
    EXPECT_EQ(store.ReadUChar(L"uchar"), 200);

    // The lowest byte comes first. 1.5f has the bits 0x3FC00000 and is stored as 00 00 C0 3F; -2
    // as an int is 0xFFFFFFFE and is stored as FE FF FF FF; -32768 as a short is 0x8000 and is
    // stored as 00 80. Long and ulong take four bytes here, although long has eight on 64-bit
    // Linux.
    struct Golden {
        const char* name;
        std::vector<uint8_t> bytes;
    } golden[] = {
        {"bool", Bytes({1})},
        {"float", Bytes({0x00, 0x00, 0xC0, 0x3F})},
        {"double", Bytes({0, 0, 0, 0, 0, 0, 0x00, 0xC0})},
        {"int", Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
        {"uint", Bytes({4, 3, 2, 1})},
        {"int64", Bytes({0, 0, 0, 0, 0, 0, 0, 0x80})},
        {"uint64", Bytes({8, 7, 6, 5, 4, 3, 2, 1})},
        {"long", Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
        {"ulong", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"short", Bytes({0x00, 0x80})},
        {"ushort", Bytes({0xCD, 0xAB})},
        {"char", Bytes({0xFF})},
        {"uchar", Bytes({200})},
    };
    for (const Golden& g : golden) {
        platform::hbRegistryValue raw = Raw(g.name);
        // Even the four-byte integers are stored as binary and not as a dword; a dword of the
        // right size is refused on reading, as MismatchedSizesAndTypes shows.
        EXPECT_EQ(raw.type, platform::kRegistryTypeBinary) << g.name;
        EXPECT_EQ(raw.data, g.bytes) << g.name;
    }
}

TEST_F(ParamStorage, FloatSpecialValuesKeepTheirBits) {
    hbWinRegParamStorage store(L"T", L"P", L"S");
    store.WriteFloat(L"nan", std::numeric_limits<float>::quiet_NaN());
    store.WriteDouble(L"negzero", -0.0);
    // Plain comparison would prove nothing here: a NaN is unequal even to itself, and -0.0 equals
    // 0.0. Hence the tests for the NaN class and for the sign bit.
    EXPECT_TRUE(std::isnan(store.ReadFloat(L"nan")));
    EXPECT_TRUE(std::signbit(store.ReadDouble(L"negzero")));
}

// The store keeps size and bytes but no sign, so a value may be read as the other type of its
// size. The short -2 is 0xFFFE and reads as 65534; the char -128 is 0x80 and reads as 128.
TEST_F(ParamStorage, SignedAndUnsignedOfOneSizeShareTheBytes) {
    hbWinRegParamStorage store(L"T", L"P", L"S");
    store.WriteShort(L"v", -2);
    EXPECT_EQ(store.ReadUShort(L"v"), 65534);
    store.WriteChar(L"c", -128);
    EXPECT_EQ(store.ReadUChar(L"c"), 128);
    store.WriteInt(L"i", -1);
    EXPECT_EQ(store.ReadULong(L"i"), 0xFFFFFFFFu);
    EXPECT_EQ(store.ReadUInt(L"i"), 0xFFFFFFFFu);
}

TEST_F(ParamStorage, MismatchedSizesAndTypes) {
    hbWinRegParamStorage store(L"T", L"P", L"S");
    // Four bytes are stored. A double wants eight and finds the value too short, while a short
    // wants two and finds it too long; the two cases are reported in different words.
    store.WriteFloat(L"zoom", 2.0f);
    PutRaw("dword", platform::kRegistryTypeDword, Bytes({1, 0, 0, 0}));

    // The prefixes end at the opening bracket because the reason that follows it may differ
    // between systems. The lambdas hold store by reference and run while it is still open.
    struct Case {
        const char* what;
        std::function<void()> read;
        std::wstring detailPrefix;
    } cases[] = {
        {"shorter value than the type", [&] { store.ReadDouble(L"zoom"); }, L"Parameter type/length mismatch:zoom ["},
        {"longer value than the type", [&] { store.ReadShort(L"zoom"); }, L"Couldn't read registry value:zoom ["},
        {"another registry type of the right size", [&] { store.ReadInt(L"dword"); },
         L"Parameter type/length mismatch:dword ["},
        {"missing value", [&] { store.ReadInt(L"absent"); }, L"Couldn't read registry value:absent ["},
    };
    for (const Case& c : cases) {
        hbParamStorageException e = Caught(c.read);
        EXPECT_EQ(e.GetKind(), hbParamStorageException::read) << c.what;
        EXPECT_EQ(e.GetCode(), 0) << c.what;
        EXPECT_TRUE(StartsWith(e.GetDetail(), c.detailPrefix)) << c.what << ": " << e.GetDetail().ToNarrow();
        // The message is the sentence for the kind followed by the detail in parentheses, so the
        // detail must appear in it unchanged and the last character must be the closing one.
        EXPECT_TRUE(StartsWith(e.GetMessage(), L"Couldn't read parameter value: (" + c.detailPrefix)) << c.what;
        EXPECT_EQ(e.GetMessage().GetText().back(), L')') << c.what;
    }
    // The forms with a default swallow the four failures above: wrong size either way, wrong type
    // and missing value. The last line is the counter-check, where a readable value, 2.0, wins
    // over the default 0.0.
    EXPECT_EQ(store.ReadDoubleOr(L"zoom", 7.0), 7.0);
    EXPECT_EQ(store.ReadShortOr(L"zoom", 3), 3);
    EXPECT_EQ(store.ReadIntOr(L"dword", 9), 9);
    EXPECT_EQ(store.ReadIntOr(L"absent", 11), 11);
    EXPECT_EQ(store.ReadFloatOr(L"zoom", 0.0f), 2.0f);
}

// A text takes two values: its length under the name with a suffix, and its units under the name
// itself. U+1F600 lies above 0xFFFF and becomes the pair D83D DE00, stored as 3D D8 00 DE. The
// text thus has three characters in a 32-bit wchar_t but four units, and eight bytes in the store.
TEST_F(ParamStorage, TextIsALengthAndUtf16LeUnitsWithoutTerminator) {
    hbWinRegParamStorage store(L"T", L"P", L"S");
    store.WriteString(L"name", L"A\u00e9\U0001F600");
    EXPECT_EQ(store.ReadString(L"name").GetText(), L"A\u00e9\U0001F600");
    platform::hbRegistryValue length = Raw("namewrps_string_length");
    EXPECT_EQ(length.type, platform::kRegistryTypeBinary);
    EXPECT_EQ(length.data, Bytes({4, 0, 0, 0}));  // four UTF-16 units: A, e-acute, a surrogate pair
    platform::hbRegistryValue text = Raw("name");
    EXPECT_EQ(text.type, platform::kRegistryTypeBinary);
    EXPECT_EQ(text.data, Bytes({0x41, 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}));
}

TEST_F(ParamStorage, EmptyTextAndTextWithAZeroUnit) {
    hbWinRegParamStorage store(L"T", L"P", L"S");
    store.WriteString(L"empty", L"");
    // An empty text still writes both values, a length of 0 and a text of no bytes, which sets it
    // apart from a missing parameter.
    EXPECT_EQ(Raw("emptywrps_string_length").data, Bytes({0, 0, 0, 0}));
    EXPECT_TRUE(Raw("empty").data.empty());
    EXPECT_EQ(store.ReadString(L"empty").GetText(), L"");
    // All five units are written, ten bytes in all, but reading ends the text at the zero unit, so
    // "cd" does not come back.
    store.WriteString(L"zero", hbString(L"ab\0cd", 5));
    EXPECT_EQ(Raw("zero").data.size(), 10u);
    EXPECT_EQ(store.ReadString(L"zero").GetText(), L"ab");
}

// The length and the text must both be there, both have the right type and agree in size. A length
// of 2 asks for four bytes of text, so two bytes are too few; a length of 1 asks for two, so four
// are too many. In the last two rows the sizes agree and just one type is off.
TEST_F(ParamStorage, BrokenTextsFailAndReadStringOrGivesTheDefault) {
    struct Case {
        const char* what;
        std::vector<platform::hbRegistryValue> values;
    } cases[] = {
        {"no values at all", {}},
        {"length without text", {{"swrps_string_length", 3, Bytes({2, 0, 0, 0})}}},
        {"text without length", {{"s", 3, Bytes({0x41, 0})}}},
        {"text shorter than its length",
         {{"swrps_string_length", 3, Bytes({2, 0, 0, 0})}, {"s", 3, Bytes({0x41, 0})}}},
        {"text longer than its length",
         {{"swrps_string_length", 3, Bytes({1, 0, 0, 0})}, {"s", 3, Bytes({0x41, 0, 0x42, 0})}}},
        {"length of 2 bytes", {{"swrps_string_length", 3, Bytes({1, 0})}, {"s", 3, Bytes({0x41, 0})}}},
        {"length of another type",
         {{"swrps_string_length", 4, Bytes({1, 0, 0, 0})}, {"s", 3, Bytes({0x41, 0})}}},
        {"text of another type", {{"swrps_string_length", 3, Bytes({1, 0, 0, 0})}, {"s", 1, Bytes({0x41, 0})}}},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case has a section of its own, Case0, Case1 and so on, so that a value planted for
        // one case cannot complete the broken text of the next.
        std::wstring section = L"Case" + std::to_wstring(index++);
        PutRaw(c.values, "T/P/" + hbString(section).ToNarrow());
        hbWinRegParamStorage store(L"T", L"P", section);
        hbParamStorageException e = Caught([&] { store.ReadString(L"s"); });
        EXPECT_EQ(e.GetKind(), hbParamStorageException::read) << c.what;
        // The detail names the parameter s in all cases, even where the length value is at fault,
        // since the caller knows nothing of the second name.
        EXPECT_TRUE(StartsWith(e.GetDetail(), L"Couldn't read string parameter:s [")) << c.what;
        EXPECT_EQ(store.ReadStringOr(L"s", L"fallback").GetText(), L"fallback") << c.what;
    }
}

TEST_F(ParamStorage, SecondStoreAndSecondProcessSeeACompletedWrite) {
    hbWinRegParamStorage first(L"T", L"P", L"S");
    // Both stores stay open throughout, so second must fetch the value anew on each read; a copy
    // kept from its first read would still give "one" after the rewrite.
    hbWinRegParamStorage second(L"T", L"P", L"S");
    first.WriteString(L"title", L"one");
    EXPECT_EQ(second.ReadString(L"title").GetText(), L"one");
    first.WriteString(L"title", L"two");
    EXPECT_EQ(second.ReadString(L"title").GetText(), L"two");

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 1;
        // Nothing may be thrown out of the child's branch: the framework would catch it and carry
        // on with the tests in the child. A failure instead leaves code at 1, which the parent
        // checks.
        try {
            hbWinRegParamStorage other(L"T", L"P", L"S");
            other.WriteDouble(L"fromChild", 0.25);
            other.WriteString(L"title", L"three");
            code = 0;
        } catch (...) {
        }
        // _exit ends the child at once, without running the destructors of the fixture and the
        // stores or the exit handlers it shares with the parent.
        _exit(code);
    }
    int status = 0;
    // The parent reads after the child has ended, so the writes are known to be complete.
    // WIFEXITED is asked first because the exit status has a meaning just for a child that ended
    // normally.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(first.ReadDouble(L"fromChild"), 0.25);
    EXPECT_EQ(second.ReadString(L"title").GetText(), L"three");
}

// Four processes write 25 different values each into one key. As the values of a key share one
// file, a writer that worked from an outdated copy would wipe out what another had just added.
TEST_F(ParamStorage, ConcurrentWritersInSeveralProcessesLoseNoValue) {
    constexpr int kProcesses = 4;
    constexpr int kWrites = 25;
    std::vector<pid_t> children;
    // The loop starts all children before any is waited for, so that their writes can overlap.
    for (int p = 0; p < kProcesses; ++p) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int code = 1;
            try {
                hbWinRegParamStorage store(L"T", L"P", L"S");
                // Name and number are p * 100 + i, so process 2 writes 207 under "p207" in its
                // eighth round. The names stay distinct as long as kWrites is not above 100.
                for (int i = 0; i < kWrites; ++i)
                    store.WriteInt(L"p" + misc::hbString(std::to_wstring(p * 100 + i)), p * 100 + i);
                code = 0;
            } catch (...) {
            }
            _exit(code);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    hbWinRegParamStorage store(L"T", L"P", L"S");
    // The count, 100, shows lost values and also stray ones; the loop below then checks that each
    // name holds its own number.
    EXPECT_EQ(store.ListParameters().size(), std::size_t(kProcesses * kWrites));
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(store.ReadIntOr(L"p" + misc::hbString(std::to_wstring(p * 100 + i)), -1), p * 100 + i);
}

TEST_F(ParamStorage, ListingsAndTheirOrder) {
    hbWinRegParamStorage product(L"T", L"P", L"");
    EXPECT_TRUE(product.ListSections().empty());
    EXPECT_TRUE(product.ListParameters().empty());

    // Building the store is enough to create its section; no value has to be written, and the
    // section outlasts the temporary object.
    for (const wchar_t* section : {L"ViewerSettings2", L"ViewerSettings", L"Alpha"})
        hbWinRegParamStorage(L"T", L"P", section);
    hbWinRegParamStorage store(L"T", L"P", L"ViewerSettings");
    store.WriteFloat(L"zoom", 1.0f);
    store.WriteString(L"caption", L"x");
    store.WriteInt(L"count", 2);
    store.WriteFloat(L"zoom", 3.0f);  // a rewrite keeps its place

    misc::hbParamList sections = product.ListSections();
    std::vector<std::wstring> names;
    for (const auto& [name, value] : sections) {
        names.push_back(name.GetText());
        EXPECT_TRUE(value.IsEmpty());
    }
    // Sections come sorted by name, not in the order of their creation, and with empty values.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Alpha", L"ViewerSettings", L"ViewerSettings2"}));

    names.clear();
    for (const auto& [name, value] : store.ListParameters())
        names.push_back(name.GetText());
    // Parameters come in the order of their first write, unlike the sections. A text shows up as
    // two entries, with the length before the text, so callers that list parameters must expect
    // the extra name.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"zoom", L"captionwrps_string_length", L"caption", L"count"}));
}

TEST_F(ParamStorage, ListingADamagedOrDeletedKeyThrows) {
    hbWinRegParamStorage store(L"T", L"P", L"S");
    store.WriteInt(L"a", 1);
    // Replaces the value file under the open store. The next call reads the file again and finds
    // the damage.
    testsupport::WriteFile(folder / "T/P/S/values.hbreg", "hbreg001\x05");
    hbParamStorageException e = Caught([&] { store.ListParameters(); });
    EXPECT_EQ(e.GetKind(), hbParamStorageException::read);
    EXPECT_NE(e.GetDetail().GetText().find(L"damaged value file"), std::wstring::npos) << e.GetDetail().ToNarrow();
    // The damage is hidden from a caller that gives a default: it gets 5 and not the 1 written
    // before.
    EXPECT_EQ(store.ReadIntOr(L"a", 5), 5);

    hbWinRegParamStorage parent(L"T", L"P", L"");
    // Removes the folder while parent is still open on it. Listing must then throw, because an
    // empty list would look like a key that exists and holds nothing.
    std::filesystem::remove_all(folder / "T/P");
    EXPECT_EQ(Caught([&] { parent.ListSections(); }).GetKind(), hbParamStorageException::read);
    EXPECT_EQ(Caught([&] { parent.ListParameters(); }).GetKind(), hbParamStorageException::read);
}

TEST_F(ParamStorage, Deletes) {
    hbWinRegParamStorage product(L"T", L"P", L"");
    hbWinRegParamStorage leaf(L"T", L"P", L"Leaf");
    leaf.WriteInt(L"a", 1);
    leaf.WriteInt(L"b", 2);
    leaf.DeleteParameter(L"a");
    EXPECT_EQ(leaf.ReadIntOr(L"a", -1), -1);
    EXPECT_EQ(leaf.ReadInt(L"b"), 2);

    // The backslash separates levels, so this creates Tree with a section Child inside it.
    hbWinRegParamStorage(L"T", L"P", L"Tree\\Child");
    struct Case {
        const char* what;
        // The first two cases remove something that is not there, which counts as an error and is
        // not silently accepted. The third must fail because Tree still has Child.
        std::function<void()> remove;
    } failures[] = {
        {"missing parameter", [&] { leaf.DeleteParameter(L"a"); }},
        {"missing section", [&] { product.DeleteSection(L"Nowhere"); }},
        {"section with a subsection", [&] { product.DeleteSection(L"Tree"); }},
    };
    for (const Case& c : failures) {
        hbParamStorageException e = Caught(c.remove);
        EXPECT_EQ(e.GetKind(), hbParamStorageException::remove) << c.what;
        EXPECT_TRUE(StartsWith(e.GetMessage(), L"Couldn't delete parameter/section from the parameter storage: ("))
            << c.what;
    }
    // Leaf still holds the parameter b and goes all the same: values do not stop the deletion of a
    // section, only sections below it do. The listing after it also shows that the failed attempt
    // left Tree in place.
    product.DeleteSection(L"Leaf");
    std::vector<std::wstring> names;
    for (const auto& [name, value] : product.ListSections())
        names.push_back(name.GetText());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Tree"}));
}

TEST_F(ParamStorage, BinaryBlocks) {
    hbWinRegParamStorage store(L"T", L"P", L"S");
    const uint8_t block[] = {0, 1, 2, 0xFF};
    store.WriteBinary(L"blob", block, sizeof block);
    store.WriteBinary(L"nothing", nullptr, 0);
    // Filled beforehand to show that a read replaces the contents of the vector and does not
    // append to them.
    std::vector<uint8_t> out = {9, 9};
    EXPECT_EQ(store.ReadBinary(L"blob", out), 4u);
    EXPECT_EQ(out, Bytes({0, 1, 2, 0xFF}));
    // A block of no bytes is a stored value: it reads as size 0 and empties the vector, whereas a
    // missing block throws.
    EXPECT_EQ(store.ReadBinary(L"nothing", out), 0u);
    EXPECT_TRUE(out.empty());

    PutRaw("text", platform::kRegistryTypeString, Bytes({0x41, 0}));
    hbParamStorageException e = Caught([&] { store.ReadBinary(L"text", out); });
    EXPECT_TRUE(StartsWith(e.GetDetail(), L"Parameter type/length mismatch:text ["));
    e = Caught([&] { store.ReadBinary(L"absent", out); });
    EXPECT_TRUE(StartsWith(e.GetDetail(), L"Couldn't read binary parameter:absent ["));
    // A null pointer is accepted with size 0, as above, but not with a size that promises bytes.
    EXPECT_THROW(store.WriteBinary(L"bad", nullptr, 3), hbParamStorageException);
}

// A setter moves the store to another key and copies nothing: zoom is missing in the new section
// until it is written there, and the old section still has its 1.0 on return.
TEST_F(ParamStorage, SettersReopenUnderTheNewPath) {
    hbWinRegParamStorage store(L"Tessaron", L"Kerfmill", L"ViewerSettings");
    store.WriteFloat(L"zoom", 1.0f);
    store.SetSection(L"ViewerSettings1");
    EXPECT_EQ(store.GetSection().GetText(), L"ViewerSettings1");
    // The key path shown to callers has backslashes and a leading Software, while the folder on
    // disk, checked at the end, has no such level.
    EXPECT_EQ(store.GetKeyPath().GetText(), L"Software\\Tessaron\\Kerfmill\\ViewerSettings1");
    EXPECT_EQ(store.ReadFloatOr(L"zoom", -1.0f), -1.0f);
    store.WriteFloat(L"zoom", 2.0f);
    store.SetSection(L"ViewerSettings");
    EXPECT_EQ(store.ReadFloat(L"zoom"), 1.0f);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Tessaron/Kerfmill/ViewerSettings1/values.hbreg"));
}

TEST_F(ParamStorage, KeyThatCannotBeOpened) {
    // With a plain file at T, the folders below it cannot be created or opened. This fails for any
    // user, even one whom file permissions do not stop.
    testsupport::WriteFile(folder / "T", "a file where the company folder should be");
    try {
        hbWinRegParamStorage store(L"T", L"P", L"S");
        FAIL() << "opened";
    } catch (const hbParamStorageException& e) {
        EXPECT_EQ(e.GetKind(), hbParamStorageException::open);
        std::wstring expected = L"Couldn't open parameter storage: (Couldn't open registry for the key: "
                                L"HKEY_CURRENT_USER\\Software\\T\\P\\S [Not a directory (";
        EXPECT_TRUE(StartsWith(e.GetMessage(), expected)) << e.GetMessage().ToNarrow();
        // The start and the last three characters are compared, which leaves out the system's
        // error number between them.
        EXPECT_EQ(e.GetMessage().GetText().substr(e.GetMessage().GetLength() - 3), L"].)");
    }
    hbWinRegParamStorage store(L"U", L"P", L"S");
    // The store was open under U, and a failed change of company does not return it to that key.
    // Reads with a default still answer, but plain reads and writes throw. The write is the
    // telling check, because x was never stored under U either.
    EXPECT_THROW(store.SetCompany(L"T"), hbParamStorageException);
    EXPECT_EQ(store.ReadIntOr(L"x", 4), 4);
    EXPECT_THROW(store.ReadInt(L"x"), hbParamStorageException);
    EXPECT_THROW(store.WriteInt(L"x", 1), hbParamStorageException);
    EXPECT_THROW(hbWinRegParamStorage(L"T", L"..", L"S"), hbParamStorageException);
}

TEST_F(ParamStorage, WritesThatFailReportWhatAndWhy) {
    // The store is opened before the folder is put in the way, so opening succeeds and the failure
    // belongs to the write.
    hbWinRegParamStorage store(L"T", L"P", L"S");
    // A folder where the value file belongs: every write fails, whoever runs the test.
    std::filesystem::create_directory(folder.Path() / "T/P/S/values.hbreg");
    hbParamStorageException e = Caught([&] { store.WriteInt(L"new", 1); });
    EXPECT_EQ(e.GetKind(), hbParamStorageException::write);
    EXPECT_TRUE(StartsWith(e.GetDetail(), L"Couldn't write registry value:new [Is a directory (")) << e.GetDetail().ToNarrow();
    e = Caught([&] { store.WriteString(L"s", L"x"); });
    EXPECT_TRUE(StartsWith(e.GetDetail(), L"Couldn't write string parameter:s ["));
    // An empty block is valid in itself, so the error here comes from the file and not from the
    // arguments.
    e = Caught([&] { store.WriteBinary(L"b", nullptr, 0); });
    EXPECT_TRUE(StartsWith(e.GetDetail(), L"Couldn't write binary parameter:b ["));
    EXPECT_TRUE(StartsWith(e.GetMessage(), L"Couldn't write parameter value: (Couldn't write binary parameter:b ["));
}

// Kinds 0 to 3 each have a sentence of their own; a number outside them, above or below, falls
// back to the one for unhandled kinds and still carries the detail.
TEST(ParamStorageException, MessagesByKind) {
    struct Case {
        int kind;
        const wchar_t* message;
    } cases[] = {
        {0, L"Couldn't open parameter storage: (d)"},
        {1, L"Couldn't read parameter value: (d)"},
        {2, L"Couldn't write parameter value: (d)"},
        {3, L"Couldn't delete parameter/section from the parameter storage: (d)"},
        {4, L"Unhandled parameter storage exception: (d)"},
        {-1, L"Unhandled parameter storage exception: (d)"},
    };
    for (const Case& c : cases) {
        hbParamStorageException e(c.kind, L"d");
        EXPECT_EQ(e.GetMessage().GetText(), c.message) << c.kind;
        EXPECT_EQ(e.GetCode(), 0);
        misc::hbAutoPointer<misc::hbException> clone = e.Clone();
        try {
            // Raised through a pointer to the base class, the clone must still arrive as
            // hbParamStorageException with its kind and detail; a copy cut down to the base would
            // not match the handler below.
            clone->Raise();
        } catch (const hbParamStorageException& raised) {
            EXPECT_EQ(raised.GetKind(), c.kind);
            EXPECT_EQ(raised.GetDetail().GetText(), L"d");
        }
    }
}
