// The engine ini editor's text: the file created with its default bytes when missing, each line
// read back with "\r\n" (a final line feed gives one more, empty line), saves written byte for
// byte as UTF-16LE with the mark and one "\n" after the text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/hbEngineIniText.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "foundation/hbException.h"

namespace {

// A file that cannot be opened also reads as an empty string, so an empty result alone does not
// prove that the file exists.
std::string Bytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces the old content. The temporary stream is closed at the end of the statement, so the
// bytes are on file before the next call reads them.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
}

// UTF-16LE of ASCII text, after the mark.
std::string Utf16(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (char c : text) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// The path lies in a temporary folder and no file exists there until a test or the code under test
// makes one.
class EngineIniText : public ::testing::Test {
protected:
    std::wstring path = apptest::MakeTemporaryFolder() + L"CalvexEngine.ini";
};

TEST_F(EngineIniText, AMissingFileIsCreatedWithTheDefaultLines) {
    // The returned text has no extra empty line although the bytes end in a line feed. Reading the
    // same bytes from an existing file would add one, as the first case of the table further down
    // shows.
    EXPECT_EQ(ReloadEngineIniText(path), L"[DebugEngine]\r\nShowDebugMessages = 1\r\niniwatcher = 1\r\n");
    EXPECT_EQ(Bytes(path), Utf16("[DebugEngine]\r\nShowDebugMessages = 1\r\niniwatcher = 1\r\n"));
}

// The result is true only when the call made the file. A file that is already there gives false,
// even when it cannot be opened.
TEST_F(EngineIniText, CreatingLeavesWhateverIsThereAloneAndReportsAFolderThatCannotTakeIt) {
    EXPECT_TRUE(CreateEngineIniFileIfMissing(path));
    WriteBytes(path, "[Own]\n");
    EXPECT_FALSE(CreateEngineIniFileIfMissing(path));
    EXPECT_EQ(Bytes(path), "[Own]\n");
    std::filesystem::permissions(std::filesystem::path(path), std::filesystem::perms::none);
    EXPECT_FALSE(CreateEngineIniFileIfMissing(path));
    // Read permission is given back so that the test itself can compare the bytes.
    std::filesystem::permissions(std::filesystem::path(path), std::filesystem::perms::owner_read);
    EXPECT_EQ(Bytes(path), "[Own]\n");

    // Appending to the file's own name gives a folder that surely does not exist. The error must
    // name the full path.
    const std::wstring nowhere = path + L".missing/CalvexEngine.ini";
    try {
        CreateEngineIniFileIfMissing(nowhere);
        FAIL() << "no error for a folder that does not exist";
    } catch (const misc::hbException& exception) {
        EXPECT_NE(exception.GetFullMessage().GetText().find(nowhere), std::wstring::npos);
    }
}

// The text is split at line feeds and each piece gets "\r\n". "[A]\nk = 1\n" has the pieces "[A]",
// "k = 1" and an empty one, hence the extra line, and an empty file is one empty piece. Bytes
// without the mark are read as 8-bit text.
TEST_F(EngineIniText, EachLineComesBackWithCrLfAndAFinalLineFeedAddsALine) {
    const struct {
        const char* name;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"UTF-16 with CR LF, final line feed", Utf16("[A]\r\nk = 1\r\n"), L"[A]\r\nk = 1\r\n\r\n"},
        {"UTF-16 without a final line feed", Utf16("[A]\r\nk = 1"), L"[A]\r\nk = 1\r\n"},
        {"8-bit with LF", "[A]\nk = 1\n", L"[A]\r\nk = 1\r\n\r\n"},
        {"empty", "", L"\r\n"},
        {"mark only", "\xFF\xFE", L"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReloadEngineIniText(path), c.text);
    }
}

TEST_F(EngineIniText, SavingWritesTheTextAndOneLineFeed) {
    SaveEngineIniText(path, L"");
    // Mark and line feed make four bytes. The length is given because the last one is zero.
    EXPECT_EQ(Bytes(path), std::string("\xFF\xFE\n\0", 4));
    // Open and save unchanged: each cycle adds one empty line at the end.
    SaveEngineIniText(path, L"[A]\r\nk = 1");
    EXPECT_EQ(Bytes(path), Utf16("[A]\r\nk = 1\n"));
    const std::wstring once = ReloadEngineIniText(path);
    EXPECT_EQ(once, L"[A]\r\nk = 1\r\n\r\n");
    SaveEngineIniText(path, once);
    // Saving appended "\n" to a text that already had three line feeds. Four line feeds split into
    // five pieces, so three empty lines follow "k = 1" where there was one.
    EXPECT_EQ(ReloadEngineIniText(path), L"[A]\r\nk = 1\r\n\r\n\r\n\r\n");
}

// A folder under the file's name counts neither as a missing file to create nor as something to
// overwrite, so both calls throw and the folder stays.
TEST_F(EngineIniText, AFileThatCannotBeReadOrWrittenIsAnErrorAndNothingIsReplaced) {
    std::filesystem::create_directory(std::filesystem::path(path));  // a folder in its place
    EXPECT_THROW(ReloadEngineIniText(path), misc::hbException);
    EXPECT_THROW(SaveEngineIniText(path, L"x"), misc::hbException);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path)));
}

TEST_F(EngineIniText, ThePathIsBesideTheProgramAndNotTheProgram) {
    const std::filesystem::path ini(EngineIniPath());
    EXPECT_EQ(ini.filename(), "CalvexEngine.ini");
    // On Linux this link leads to the running executable, here the test program, so its folder is
    // the one expected.
    EXPECT_EQ(ini.parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

} // namespace
