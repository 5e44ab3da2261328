/*
 * Checks reading and writing of single settings in ini files, mostly by comparing the bytes on
 * disk before and after a call. The readers look up a section and key without regard to letter
 * case and fall back to a default, while the writers change one line and leave the rest of the
 * file as it was. A file that a writer creates is UTF-16LE with a mark and CR LF line ends; an
 * existing file keeps its own encoding and line ends. The last test works on the document class
 * directly and feeds it every possible cut of a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "foundation/hbException.h"
#include "foundation/hbmiscException.h"
#include "foundation/settings/hbIniDocument.h"
#include "foundation/settings/hbIniFile.h"
#include "platform/tests/TestFolder.h"

using misc::hbString;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// The ASCII text as UTF-16LE bytes.
std::string Utf16Le(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        // The high byte is zero for ASCII alone, so "A" gives 0x41 0x00. Tests that need other
        // characters append their bytes by hand.
        out += '\0';
    }
    return out;
}

// The UTF-16LE byte order mark, which comes before the first character of the file.
const std::string kMark16 = "\xFF\xFE";

// Gives each test a fresh folder and the path of an ini file that does not exist until the test or
// a writer creates it. The folder is declared first because the path is built from it.
class IniFile : public testing::Test {
protected:
    testsupport::TestFolder folder;
    std::string file = folder / "settings.ini";
    hbString File() const { return hbString(file); }
};

} // namespace

// A value that is present but not 1 gives false even when the default is true; the default counts
// only for a missing key or an empty value.
TEST_F(IniFile, ReadIniBoolIsTrueOnlyForOne) {
    WriteFile(file, "[S]\r\none=1\r\ntwo=2\r\nyes=yes\r\nzero=0\r\nblank1= 1 \r\nempty=\r\n");
    struct Case {
        const wchar_t* key;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {L"one", false, true},     {L"two", true, false},   {L"yes", true, false}, {L"zero", true, false},
        {L"blank1", false, true},  {L"missing", true, true}, {L"missing", false, false},
        {L"empty", true, true},  // an empty value reads as missing
    };
    for (const Case& c : cases)
        EXPECT_EQ(misc::ReadIniBool(L"S", c.key, c.defaultValue, File()), c.expected) << hbString(c.key).ToNarrow();
}

TEST_F(IniFile, ReadIniInt) {
    // Digits are read up to the first other character, so "12abc" gives 12 and "abc" gives 0
    // rather than the default. 4294967295 has all 32 bits set and comes out as -1.
    WriteFile(file, "[S]\nplain=42\nnegative=-7\nplus=+5\ntail=12abc\nword=abc\nempty=\nwrap=4294967295\n"
                    "quoted=\"8\"\n");
    struct Case {
        const wchar_t* key;
        int32_t expected;
    } cases[] = {
        {L"plain", 42}, {L"negative", -7}, {L"plus", 5}, {L"tail", 12},   {L"word", 0},
        {L"empty", 99}, {L"wrap", -1},     {L"quoted", 8}, {L"missing", 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(misc::ReadIniInt(L"S", c.key, 99, File()), c.expected) << hbString(c.key).ToNarrow();
}

TEST_F(IniFile, ReadIniFloat) {
    WriteFile(file, "[S]\nhalf=0.5\nunit=1.5mm\nempty=\nword=abc\n");
    EXPECT_EQ(misc::ReadIniFloat(L"S", L"half", 9.0f, File()), 0.5f);
    EXPECT_EQ(misc::ReadIniFloat(L"S", L"unit", 9.0f, File()), 1.5f);
    EXPECT_EQ(misc::ReadIniFloat(L"S", L"empty", 9.0f, File()), 9.0f);
    EXPECT_EQ(misc::ReadIniFloat(L"S", L"missing", 9.0f, File()), 9.0f);
    // Text without any number throws here, whereas ReadIniInt returns 0 for it. The exception is
    // caught by hand because its code is checked too.
    try {
        misc::ReadIniFloat(L"S", L"word", 9.0f, File());
        FAIL() << "abc was read as a number";
    } catch (const hbmiscException& e) {
        EXPECT_EQ(e.GetCode(), 2579);
    }
}

TEST_F(IniFile, ReadIniStringMatchingAndTruncation) {
    // The first match wins: "Title" is found before the later "title" of the same section. The
    // second "[window]" differs only in letter case and continues the first, so "Later" is found
    // through it.
    WriteFile(file, "top=outside any section\n"
                    "; comment=not a key\n"
                    "  [ Window ]  \n"
                    "  Title  =  Calvex  \n"
                    "Quoted=\"  spaced  \"\n"
                    "Single='x'\n"
                    "Half=\"open\n"
                    "NoEquals\n"
                    "title=second of the same key\n"
                    "[window]\n"
                    "Later=in a repeated section\n");
    struct Case {
        const char* what;
        const wchar_t* section;
        const wchar_t* key;
        // Counts room for a terminator, so 4 leaves three characters and turns "Calvex" into
        // "Cal". Sizes 1 and 0 both give an empty text.
        uint32_t size;
        // Blanks around a value are trimmed before its quotes are removed, so "  spaced  " keeps
        // the blanks inside its quotes.
        const wchar_t* expected;
    } cases[] = {
        {"blanks trimmed, letter case ignored", L"WINDOW", L"title", 255, L"Calvex"},
        {"double quotes removed", L"Window", L"Quoted", 255, L"  spaced  "},
        {"single quotes removed", L"Window", L"Single", 255, L"x"},
        {"an unmatched quote stays", L"Window", L"Half", 255, L"\"open"},
        {"cut to size - 1", L"Window", L"Title", 4, L"Cal"},
        {"size 1", L"Window", L"Title", 1, L""},
        {"size 0", L"Window", L"Title", 0, L""},
        {"a repeated section", L"Window", L"Later", 255, L"in a repeated section"},
        {"a line without = is no key", L"Window", L"NoEquals", 255, L"default  "},
        {"a comment is no key", L"Window", L"; comment", 255, L"default  "},
        {"keys outside sections are not found", L"", L"top", 255, L"default  "},
        {"missing section", L"Nowhere", L"Title", 255, L"default  "},
    };
    for (const Case& c : cases) {
        std::wstring expected = c.expected;
        if (expected == L"default  ")
            expected = L"default";  // trailing blanks of the default are removed
        EXPECT_EQ(misc::ReadIniString(c.section, c.key, L"default  ", File(), c.size).GetText(), expected) << c.what;
    }
    // The limit holds for the default as well: size 4 cuts "abcdef" to "abc".
    EXPECT_EQ(misc::ReadIniString(L"Window", L"missing", L"abcdef", File(), 4).GetText(), L"abc");
}

TEST_F(IniFile, ReadersGiveDefaultsForAMissingFileAndThrowForAnUnreadableOne) {
    std::string missing = folder / "no/such.ini";
    EXPECT_EQ(misc::ReadIniInt(L"S", L"k", 3, hbString(missing)), 3);
    EXPECT_EQ(misc::ReadIniString(L"S", L"k", L"d", hbString(missing), 255).GetText(), L"d");
    // A folder at the path is there but cannot be read as a file, so it must raise an error
    // instead of passing for missing settings.
    std::filesystem::create_directory(folder.Path() / "dir.ini");
    EXPECT_THROW(misc::ReadIniInt(L"S", L"k", 3, hbString(folder / "dir.ini")), misc::hbException);
}

TEST_F(IniFile, ReadsUtf16LeFiles) {
    // The length of 10 is given because the text holds zero bytes; without it the string would end
    // after the "N".
    WriteFile(file, kMark16 + Utf16Le("[Simulation]\r\nSpeed=2.5\r\n") + std::string("N\0=\0\xE9\0\r\0\n\0", 10));
    EXPECT_EQ(misc::ReadIniFloat(L"simulation", L"speed", 0.0f, File()), 2.5f);
    EXPECT_EQ(misc::ReadIniString(L"Simulation", L"N", L"", File(), 255).GetText(), L"\u00e9");
}

TEST_F(IniFile, WritingAMissingFileCreatesItAsUtf16Le) {
    EXPECT_TRUE(misc::WriteIniString(L"Window", L"Width", L"800", File()));
    EXPECT_EQ(ReadFile(file), kMark16 + Utf16Le("[Window]\r\nWidth=800\r\n"));
    // A new key goes to the end of its section, so Height lands below Width.
    EXPECT_TRUE(misc::WriteIniInt(L"Window", L"Height", -600, File()));
    // Floats are written with six decimals, so 0.5 is stored as 0.500000.
    EXPECT_TRUE(misc::WriteIniFloat(L"View", L"Zoom", 0.5f, File()));
    // Section and key match despite the letter case, so the value is replaced in place and the
    // file keeps its own spelling "Width".
    EXPECT_TRUE(misc::WriteIniString(L"WINDOW", L"width", L"1024", File()));
    EXPECT_EQ(ReadFile(file),
              kMark16 + Utf16Le("[Window]\r\nWidth=1024\r\nHeight=-600\r\n[View]\r\nZoom=0.500000\r\n"));
    EXPECT_EQ(misc::ReadIniInt(L"window", L"WIDTH", 0, File()), 1024);
    EXPECT_EQ(misc::ReadIniFloat(L"View", L"Zoom", 0.0f, File()), 0.5f);
}

TEST_F(IniFile, AnExistingUtf16LeFileKeepsItsBytesAroundTheChange) {
    WriteFile(file, kMark16 + Utf16Le("; top\r\n[A]\r\nk=1\r\n\r\n[B]\r\nz=9\r\n"));
    EXPECT_TRUE(misc::WriteIniString(L"A", L"k", L"22", File()));
    // The new key goes directly below the last key of section A, ahead of the blank line that sets
    // off section B.
    EXPECT_TRUE(misc::WriteIniString(L"A", L"m", L"\u00e9", File()));
    EXPECT_EQ(ReadFile(file), kMark16 + Utf16Le("; top\r\n[A]\r\nk=22\r\n") + std::string("m\0=\0\xE9\0\r\0\n\0", 10) +
                                  Utf16Le("\r\n[B]\r\nz=9\r\n"));
}

TEST_F(IniFile, AnExisting8BitFileStays8BitWithItsOwnLineEnds) {
    // A byte that is no UTF-8 (Latin-1 e-acute) in a line that is not changed survives.
    WriteFile(file, "; settings\n[View]\nzoom=1\n\n[Other]\ncaf\xE9=1\nx=2");
    EXPECT_TRUE(misc::WriteIniString(L"View", L"zoom", L"3", File()));
    // In an 8-bit file the new text is written as UTF-8, so the e-acute becomes the two bytes C3
    // A9.
    EXPECT_TRUE(misc::WriteIniString(L"view", L"New", L"\u00e9", File()));
    // The last line "x=2" has no line end, so one must be added first, or the new key would run on
    // as "x=2y=5".
    EXPECT_TRUE(misc::WriteIniString(L"Other", L"y", L"5", File()));
    EXPECT_TRUE(misc::WriteIniString(L"Added", L"k", L"v", File()));
    EXPECT_EQ(ReadFile(file), "; settings\n[View]\nzoom=3\nNew=\xC3\xA9\n\n[Other]\ncaf\xE9=1\nx=2\ny=5\n[Added]\nk=v\n");
}

TEST_F(IniFile, CrLfIsUsedInAFileWithoutLineEnds) {
    // No line end exists to copy, so CR LF is used, also to close the section line before the key
    // is added.
    WriteFile(file, "[A]");
    EXPECT_TRUE(misc::WriteIniString(L"A", L"k", L"v", File()));
    EXPECT_EQ(ReadFile(file), "[A]\r\nk=v\r\n");
    // The UTF-8 mark before the bracket must not hide the section, and it has to be kept when the
    // file is written.
    WriteFile(file, "\xEF\xBB\xBF[A]\r\nk=v\r\n");
    EXPECT_TRUE(misc::WriteIniString(L"A", L"k", L"w", File()));
    EXPECT_EQ(ReadFile(file), "\xEF\xBB\xBF[A]\r\nk=w\r\n");
}

// Each of these texts would read back as something other than what was written. The first value,
// for example, would end its line early and open a section B with a key of its own. The writer has
// to return false and leave the file alone.
TEST_F(IniFile, TextThatWouldBreakTheLayoutIsRefused) {
    WriteFile(file, "[A]\r\nk=v\r\n");
    struct Case {
        const char* what;
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    } cases[] = {
        {"line break in the value", L"A", L"k", L"x\r\n[B]\r\nevil=1"},
        {"line feed in the key", L"A", L"a\nb", L"1"},
        {"= in the key", L"A", L"a=b", L"1"},
        {"key starting a section", L"A", L"[x", L"1"},
        {"key starting a comment", L"A", L";x", L"1"},
        {"empty key", L"A", L"  ", L"1"},
        {"] in the section", L"A]B", L"k", L"1"},
        {"empty section", L"", L"k", L"1"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(misc::WriteIniString(c.section, c.key, c.value, File())) << c.what;
    // One comparison after the loop is enough, since a change made by any row would still be in
    // the file.
    EXPECT_EQ(ReadFile(file), "[A]\r\nk=v\r\n");
}

TEST_F(IniFile, WritesThatCannotHappenReportFalse) {
    // Missing parent folders are not created for the caller; the write fails instead.
    EXPECT_FALSE(misc::WriteIniString(L"A", L"k", L"v", hbString(folder / "no/such/folder.ini")));
    std::filesystem::create_directory(folder.Path() / "dir.ini");
    EXPECT_FALSE(misc::WriteIniInt(L"A", L"k", 1, hbString(folder / "dir.ini")));
    EXPECT_FALSE(misc::WriteIniFloat(L"A", L"k", 1.0f, hbString(folder / "dir.ini")));
}

TEST_F(IniFile, AWriteFollowsASymbolicLinkAndKeepsPermissions) {
    WriteFile(file, "[A]\r\n");
    // Owner read and write plus group read is narrower than the usual mode of a new file, so a
    // rewrite that lost the old permissions would normally show.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::string link = folder / "link.ini";
    std::filesystem::create_symlink(file, link);
    EXPECT_TRUE(misc::WriteIniString(L"A", L"k", L"v", hbString(link)));
    // A write that put a new file in place of the link would leave the target unchanged and fail
    // here.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(file), "[A]\r\nk=v\r\n");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

TEST_F(IniFile, WriteIniValueCreatesOnlyAMissingFile) {
    // The same pointer serves both calls, so the first one must leave its text usable.
    misc::hbAutoPointer<hbString> value(new hbString(L"1"));
    EXPECT_TRUE(misc::WriteIniValue(L"A", L"k", value, File()));
    EXPECT_EQ(ReadFile(file), kMark16 + Utf16Le("[A]\r\nk=1\r\n"));
    // Leaves an empty file in place rather than removing it, which is what separates this step
    // from the first.
    WriteFile(file, "");
    EXPECT_TRUE(misc::WriteIniValue(L"A", L"k", value, File()));
    EXPECT_EQ(ReadFile(file), "[A]\r\nk=1\r\n");  // an existing empty file is 8-bit
}

TEST_F(IniFile, MakeAbsoluteIniPath) {
    // The current directory belongs to the whole process, so it is remembered here and set back at
    // the end for the tests that follow.
    std::filesystem::path previous = std::filesystem::current_path();
    // A current directory far longer than 255 characters.
    std::filesystem::path deep = folder.Path();
    // Twelve levels of 40 letters and a slash add 492 characters to the path of the folder.
    for (int i = 0; i < 12; ++i)
        deep /= std::string(40, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    struct Case {
        const wchar_t* name;
        std::string expected;
    } cases[] = {
        {L"bare.ini", deep.string() + "/bare.ini"},
        {L"sub/x.ini", "sub/x.ini"},
        {L"sub\\x.ini", "sub/x.ini"},
        {L"/abs/x.ini", "/abs/x.ini"},
        {L"..\\up.ini", "../up.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(misc::MakeAbsoluteIniPath(c.name).ToNarrow(), c.expected) << c.expected;
    // Writes by bare name and reads by full path, which shows that the file really landed in the
    // deep folder.
    EXPECT_TRUE(misc::WriteIniString(L"A", L"k", L"v", L"bare.ini"));
    EXPECT_EQ(misc::ReadIniString(L"A", L"k", L"", hbString((deep / "bare.ini").string()), 255).GetText(), L"v");
    std::filesystem::current_path(previous);
}

TEST(IniDocument, EveryTruncatedFileIsReadWithoutFault) {
    // Mixes CR LF, a lone CR and a lone LF, and ends with the first half of a surrogate pair whose
    // second half is absent.
    std::string full = kMark16 + Utf16Le("[A]\r\nkey=value\r\n[B]\rx=1\n") + std::string("\x3D\xD8", 2);
    // Odd lengths also cut a two-byte character in half, and that single byte must still come back
    // from ToBytes.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        std::vector<uint8_t> bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        misc::hbIniDocument document(bytes);
        EXPECT_EQ(document.ToBytes(), bytes) << length;  // reading and writing back keeps every byte
        std::optional<std::wstring> value = document.Find(L"A", L"key");
        // The value is complete once the mark and the 14 characters up to "value" are there: 2 + 2
        // * 14 = 30 bytes. Shorter cuts may hold part of the value or none, so only their bytes
        // are compared.
        if (length >= 2 + 2 * std::string("[A]\r\nkey=value").size()) {
            EXPECT_EQ(value, std::optional<std::wstring>(L"value")) << length;
        }
    }
}
