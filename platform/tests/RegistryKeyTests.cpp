/*
 * Tests the registry store at two levels. The RegistryValueFile tests feed byte vectors straight
 * to the encoder and decoder, with "F" as the file name expected in error texts, and touch no
 * disk. The RegistryKey tests use a fixture that points XDG_CONFIG_HOME at a test folder, so keys
 * opened there become real folders that the tests also inspect and alter directly through the file
 * system.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/hbRegistryKey.h"
#include "platform/tests/TestFolder.h"

using platform::hbRegistryKey;
using platform::hbRegistryValue;

namespace {

// Covers the edge cases of a record: data containing zero bytes, an empty name, a name with a
// two-byte UTF-8 character, and a value with no data.
std::vector<hbRegistryValue> SampleValues() {
    return {{"zoom", platform::kRegistryTypeBinary, {0, 0, 0x80, 0x3F}},
            {"", platform::kRegistryTypeDword, {1, 0, 0, 0}},
            {"caption\xC3\xA9", platform::kRegistryTypeBinary, {}}};
}

// Order counts as well as content, because values must come back in the order they were written.
bool SameValues(const std::vector<hbRegistryValue>& a, const std::vector<hbRegistryValue>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].data != b[i].data)
            return false;
    return true;
}

} // namespace

TEST(RegistryValueFile, EncodingIsFixed) {
    std::vector<uint8_t> bytes = platform::EncodeRegistryValues({{"ab", 3, {7, 8}}});
    // Spelled out byte by byte instead of decoded again, so a format change made to encoder and
    // decoder alike still fails here. The 24 bytes are 8 of magic, then name length 2, "ab", type
    // 3, data length 2 and the data.
    std::vector<uint8_t> expected = {'h', 'b', 'r', 'e', 'g', '0', '0', '1', 2, 0, 0, 0, 'a', 'b',
                                     3,   0,   0,   0,   2,   0,   0,   0,   7, 8};
    EXPECT_EQ(bytes, expected);
}

TEST(RegistryValueFile, EveryTruncationGivesWholeRecordsOrAClearError) {
    std::vector<hbRegistryValue> values = SampleValues();
    std::vector<uint8_t> full = platform::EncodeRegistryValues(values);
    // Prefixes that end exactly after a record are valid files with fewer values.
    std::vector<std::size_t> boundaries = {8};
    // Encoding the first n values gives the length at which record n ends. Index n of boundaries
    // therefore belongs to a file of n values, and index 0 to the bare 8-byte magic.
    for (std::size_t n = 1; n <= values.size(); ++n)
        boundaries.push_back(platform::EncodeRegistryValues({values.begin(), values.begin() + n}).size());
    for (std::size_t length = 0; length <= full.size(); ++length) {
        std::vector<uint8_t> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        std::vector<hbRegistryValue> decoded;
        platform::hbStatus status = platform::DecodeRegistryValues(prefix, "F", decoded);
        auto boundary = std::find(boundaries.begin(), boundaries.end(), length);
        if (boundary != boundaries.end()) {
            // The position in boundaries is the number of whole records in the prefix; a length of
            // 8 gives 0 values.
            std::size_t count = static_cast<std::size_t>(boundary - boundaries.begin());
            EXPECT_TRUE(status.Ok()) << length << ": " << status.text;
            EXPECT_TRUE(SameValues(decoded, {values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count)}))
                << length;
        } else {
            EXPECT_EQ(status.code, EBADMSG) << length;
            // rfind with start 0 can match only at the beginning, so this is a prefix test; the
            // offset that follows varies with the cut.
            EXPECT_EQ(status.text.rfind("damaged value file F at byte ", 0), 0u) << status.text;
        }
    }
}

// The expected texts fix the offset reported for each kind of damage. A bad length is reported
// where the length field starts: in the third case the name length is at 8, "x" at 12, the type at
// 13 and the data length at 17. A duplicate is reported at the end of its record: 8 + 13 + 13 =
// 34.
TEST(RegistryValueFile, DamagedContents) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* text;
    } cases[] = {
        {"another magic", {'h', 'b', 'r', 'e', 'g', '0', '0', '2'},
         "damaged value file F at byte 0: it does not start with \"hbreg001\""},
        {"huge name length", {'h', 'b', 'r', 'e', 'g', '0', '0', '1', 0xFF, 0xFF, 0xFF, 0xFF},
         "damaged value file F at byte 8: a name of 4294967295 bytes, 0 left"},
        {"huge data length", {'h', 'b', 'r', 'e', 'g', '0', '0', '1', 1, 0, 0, 0, 'x', 3, 0, 0, 0, 0, 0, 0, 0x80},
         "damaged value file F at byte 17: value \"x\" of 2147483648 bytes, 0 left"},
        {"a name twice",
         {'h', 'b', 'r', 'e', 'g', '0', '0', '1', 1, 0, 0, 0, 'x', 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'x', 3, 0, 0, 0,
          0, 0, 0, 0},
         "damaged value file F at byte 34: value \"x\" appears twice"},
    };
    for (const Case& c : cases) {
        std::vector<hbRegistryValue> decoded;
        platform::hbStatus status = platform::DecodeRegistryValues(c.bytes, "F", decoded);
        EXPECT_EQ(status.code, EBADMSG) << c.what;
        EXPECT_EQ(status.text, c.text) << c.what;
        // Holds for the duplicate case too, where the first record is sound: a failed decode hands
        // out no partial list.
        EXPECT_TRUE(decoded.empty()) << c.what;
    }
}

class RegistryKey : public testing::Test {
protected:
    // Must stay declared before config, whose initialiser reads its path; members are initialised
    // in declaration order.
    testsupport::TestFolder folder;
    testsupport::EnvironmentScope config{"XDG_CONFIG_HOME", folder.Path().string()};
};

TEST_F(RegistryKey, RootFolderFollowsTheXdgRules) {
    EXPECT_EQ(hbRegistryKey::RootFolder(), folder.Path().string());
    {
        // A relative XDG_CONFIG_HOME is ignored and HOME decides. The block below covers the unset
        // variable, and a HOME with a trailing slash that must not produce a double separator.
        testsupport::EnvironmentScope relative("XDG_CONFIG_HOME", std::string("relative/ignored"));
        testsupport::EnvironmentScope home("HOME", std::string("/home/someone"));
        EXPECT_EQ(hbRegistryKey::RootFolder(), "/home/someone/.config");
    }
    {
        testsupport::EnvironmentScope unset("XDG_CONFIG_HOME", std::nullopt);
        testsupport::EnvironmentScope home("HOME", std::string("/home/someone/"));
        EXPECT_EQ(hbRegistryKey::RootFolder(), "/home/someone/.config");
    }
}

TEST_F(RegistryKey, PathsMapToFoldersWithEitherSeparator) {
    hbRegistryKey key;
    ASSERT_TRUE(key.Open("A\\B/C\\\\").Ok());
    EXPECT_EQ(key.GetFolderPath(), (folder.Path() / "A/B/C").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "A/B/C"));
    for (const char* bad : {"A/../B", "./A", "A\\.."}) {
        hbRegistryKey other;
        platform::hbStatus status = other.Open(bad);
        EXPECT_EQ(status.code, EINVAL) << bad;
        EXPECT_FALSE(other.IsOpen());
    }
    // A failed open leaves the key held before.
    ASSERT_FALSE(key.Open("A/..").Ok());
    EXPECT_EQ(key.GetFolderPath(), (folder.Path() / "A/B/C").string());
}

TEST_F(RegistryKey, ReplacementLeavesNoTemporaryFileBehind) {
    hbRegistryKey key;
    ASSERT_TRUE(key.Open("K").Ok());
    // Each round adds a different name, so every pass rewrites an existing file with one more
    // value, except the first, which creates it.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(key.SetValues({{"v" + std::to_string(i), 3, {1}}}).Ok());
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "K"))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"values.hbreg"});
    // Masking with perms::all leaves the permission bits alone: the file must be readable and
    // writable by its owner only, mode 0600.
    EXPECT_EQ(std::filesystem::status(folder.Path() / "K/values.hbreg").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(RegistryKey, ADamagedValueFileIsReportedWithItsPath) {
    hbRegistryKey key;
    ASSERT_TRUE(key.Open("K").Ok());
    testsupport::WriteFile(folder / "K/values.hbreg", "not a value file");
    hbRegistryValue value;
    platform::hbStatus status = key.QueryValue("x", value);
    EXPECT_EQ(status.code, EBADMSG);
    EXPECT_NE(status.text.find(folder / "K/values.hbreg"), std::string::npos) << status.text;
    // A write does not replace a damaged file: its values might still be wanted.
    EXPECT_EQ(key.SetValues({{"x", 3, {}}}).code, EBADMSG);
    EXPECT_EQ(testsupport::ReadFile(folder / "K/values.hbreg"), "not a value file");
}

TEST_F(RegistryKey, SubKeysAreFoldersListedInNameOrder) {
    hbRegistryKey key;
    ASSERT_TRUE(key.Open("K").Ok());
    // Created out of order to show that the listing sorts. Opening "K/a/deeper" gives "a" a subkey
    // of its own, which later blocks its deletion.
    for (const char* name : {"K/b", "K/B", "K/a", "K/a/deeper"}) {
        hbRegistryKey sub;
        ASSERT_TRUE(sub.Open(name).Ok());
    }
    testsupport::WriteFile(folder / "K/file-not-a-key", "");
    std::vector<std::string> names;
    ASSERT_TRUE(key.ListSubKeys(names).Ok());
    // Byte order puts "B" (0x42) before "a" (0x61). The plain file is left out, and so is
    // "deeper", which is not a direct subkey.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_EQ(key.DeleteSubKey("a").code, ENOTEMPTY);
    // The subkey exists, yet a path is refused: deletion takes a single name directly below the
    // key.
    EXPECT_EQ(key.DeleteSubKey("a/deeper").code, EINVAL);
    EXPECT_EQ(key.DeleteSubKey("missing").code, ENOENT);
    EXPECT_TRUE(key.DeleteSubKey("b").Ok());
    // names still holds the earlier three entries, so the expected pair also shows that listing
    // replaces the vector's contents.
    ASSERT_TRUE(key.ListSubKeys(names).Ok());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a"}));
}

TEST_F(RegistryKey, AKeyDeletedWhileOpenFailsInsteadOfLookingEmpty) {
    hbRegistryKey key;
    ASSERT_TRUE(key.Open("K/S").Ok());
    ASSERT_TRUE(key.SetValues({{"x", 3, {1}}}).Ok());
    hbRegistryKey parent;
    ASSERT_TRUE(parent.Open("K").Ok());
    // Removes the folder and its value file through a second key object while key still holds its
    // descriptor of that folder.
    ASSERT_TRUE(parent.DeleteSubKey("S").Ok());
    hbRegistryValue value;
    EXPECT_EQ(key.QueryValue("x", value).code, ENOENT);
    std::vector<std::string> names;
    // QueryValue also answers ENOENT for a value that is merely missing, so the two listings are
    // what tell a deleted key from an empty one.
    EXPECT_EQ(key.ListValueNames(names).code, ENOENT);
    EXPECT_EQ(key.ListSubKeys(names).code, ENOENT);
    EXPECT_FALSE(key.SetValues({{"y", 3, {}}}).Ok());
}
