/*
 * Checks how a path text is split into directory, name and extension, and how those parts are
 * joined back into a full path. A table drives the splitting cases through the constructor, and
 * the tests after it reach the same state through Assign and the setters. The expected texts hold
 * the shared rules: separators come out as forward slashes, a directory that is not empty ends in
 * one, and the extension is held without its dot. The two free functions on plain path text are
 * checked at the end.
 */
#include <gtest/gtest.h>

#include "foundation/files/hbFileName.h"

using misc::hbFileName;

namespace {

// One row: a path and the lower-case flag go in, and the four texts after them are what the
// getters must return.
struct SplitCase {
    const char* what;
    const wchar_t* path;
    bool lowerCase;
    const wchar_t* directory;
    const wchar_t* name;
    const wchar_t* extension;
    const wchar_t* fullPath;
};

// The last separator of either kind ends the directory, and only a dot after it can start the
// extension. So "C:\my.dir\part" has no extension, while "model.v2.stl" splits into "model.v2" and
// "stl". The full path gets a dot only when there is an extension, which is why "part." comes back
// as "part".
const SplitCase kSplitCases[] = {
    {"forward slashes", L"C:/work/part.nc", false, L"C:/work/", L"part", L"nc", L"C:/work/part.nc"},
    {"backslashes become slashes", L"C:\\work\\part.nc", false, L"C:/work/", L"part", L"nc", L"C:/work/part.nc"},
    {"both separators split at the later", L"C:\\a/b\\c.txt", false, L"C:/a/b/", L"c", L"txt", L"C:/a/b/c.txt"},
    {"name alone", L"part", false, L"", L"part", L"", L"part"},
    {"name and extension without folder", L"part.nc", false, L"", L"part", L"nc", L"part.nc"},
    {"trailing separator is all folder", L"C:\\work\\", false, L"C:/work/", L"", L"", L"C:/work/"},
    {"trailing slash after dotted folder", L"rel/dir.d/", false, L"rel/dir.d/", L"", L"", L"rel/dir.d/"},
    {"dot in a folder name", L"C:\\my.dir\\part", false, L"C:/my.dir/", L"part", L"", L"C:/my.dir/part"},
    {"several dots: the last one splits", L"/home/u/model.v2.stl", false, L"/home/u/", L"model.v2", L"stl",
     L"/home/u/model.v2.stl"},
    {"trailing dot loses its dot", L"part.", false, L"", L"part", L"", L"part"},
    {"file part that is only an extension", L"C:\\work\\.nc", false, L"C:/work/", L"", L"nc", L"C:/work/.nc"},
    {"file in the root keeps the root", L"/part.nc", false, L"/", L"part", L"nc", L"/part.nc"},
    {"root alone", L"/", false, L"/", L"", L"", L"/"},
    {"empty path", L"", false, L"", L"", L"", L""},
    {"relative folder", L"sub/part.stl", false, L"sub/", L"part", L"stl", L"sub/part.stl"},
    {"lower-casing every part", L"C:\\Work\\Part.NC", true, L"c:/work/", L"part", L"nc", L"c:/work/part.nc"},
    {"case kept without the flag", L"C:\\Work\\Part.NC", false, L"C:/Work/", L"Part", L"NC", L"C:/Work/Part.NC"},
    {"lower-casing beyond ASCII", L"/D\u00C4TEN/\u00DCBUNG.STL", true, L"/d\u00E4ten/", L"\u00FCbung", L"stl",
     L"/d\u00E4ten/\u00FCbung.stl"},
};

} // namespace

TEST(hbFileName, SplitsAndRebuildsPaths) {
    for (const SplitCase& c : kSplitCases) {
        // Names the row in a failure message, since the checks below look the same for each row.
        SCOPED_TRACE(c.what);
        const hbFileName file(c.path, c.lowerCase);
        EXPECT_EQ(file.GetDirectory().GetText(), c.directory);
        EXPECT_EQ(file.GetName().GetText(), c.name);
        EXPECT_EQ(file.GetExtension().GetText(), c.extension);
        EXPECT_EQ(file.GetFullPath().GetText(), c.fullPath);
        // Splitting the rebuilt path again gives the same parts.
        const hbFileName again(file.GetFullPath(), c.lowerCase);
        EXPECT_EQ(again.GetFullPath().GetText(), c.fullPath);
    }
}

TEST(hbFileName, AssigningClearsPartsThePathLacks) {
    // Starts with all three parts filled, so that a part left over from the old path would show up
    // after Assign.
    hbFileName file(L"C:\\x\\y.stl");
    file.Assign(L"D:\\data\\readme");
    EXPECT_EQ(file.GetExtension().GetText(), L"");
    EXPECT_EQ(file.GetFullPath().GetText(), L"D:/data/readme");
    file.Assign(L"");
    EXPECT_EQ(file.GetFullPath().GetText(), L"");
}

TEST(hbFileName, SettersKeepTheInvariants) {
    hbFileName file(L"/work/part.nc");
    file.SetExtension(L".STL");
    EXPECT_EQ(file.GetExtension().GetText(), L"STL");
    // Only one leading dot is dropped, so the second one stays as part of the extension.
    file.SetExtension(L"..x");
    EXPECT_EQ(file.GetExtension().GetText(), L".x");
    // An empty extension takes its dot with it: the full path is "/work/part", not "/work/part.".
    file.SetExtension(L"");
    EXPECT_EQ(file.GetFullPath().GetText(), L"/work/part");

    // The missing end slash is added here, while the next call already brings a separator and must
    // not get a second one.
    file.SetDirectory(L"C:/tmp");
    EXPECT_EQ(file.GetDirectory().GetText(), L"C:/tmp/");
    file.SetDirectory(L"a\\b\\");
    EXPECT_EQ(file.GetDirectory().GetText(), L"a/b/");
    // An empty directory stays empty; an added slash would turn a bare name into a path in the
    // root.
    file.SetDirectory(L"");
    EXPECT_EQ(file.GetDirectory().GetText(), L"");

    file.SetDirectory(L"/out");
    file.SetFileName(L"model.v2.stl");
    EXPECT_EQ(file.GetName().GetText(), L"model.v2");
    EXPECT_EQ(file.GetExtension().GetText(), L"stl");
    EXPECT_EQ(file.GetNameWithExtension().GetText(), L"model.v2.stl");
    EXPECT_EQ(file.GetFullPath().GetText(), L"/out/model.v2.stl");
    // A file name without a dot must clear the "stl" set just before, or the full name would read
    // "README.stl".
    file.SetFileName(L"README");
    EXPECT_EQ(file.GetExtension().GetText(), L"");
    EXPECT_EQ(file.GetNameWithExtension().GetText(), L"README");
}

TEST(hbFileName, LowerCaseFlagAppliesToEverySetterAndSurvivesCopies) {
    // The path starts empty, so each part of the final text has come through a setter with the
    // flag on.
    hbFileName file(L"", true);
    file.SetDirectory(L"C:\\Tmp");
    file.SetFileName(L"Part.NC");
    // Has to follow SetFileName, which sets the extension to "nc"; this call then replaces it with
    // "stl".
    file.SetExtension(L".STL");
    const hbFileName copy = file;
    EXPECT_TRUE(copy.IsLowerCase());
    EXPECT_EQ(copy.GetFullPath().GetText(), L"c:/tmp/part.stl");
}

TEST(hbFileName, NormalizePath) {
    std::wstring text = L"C:\\Mixed/Case\\x";
    misc::NormalizePath(text, false);
    EXPECT_EQ(text, L"C:/Mixed/Case/x");
    // Works in place on the result of the first call, so slashes that are already converted must
    // stay as they are.
    misc::NormalizePath(text, true);
    EXPECT_EQ(text, L"c:/mixed/case/x");
}

// True only for a single dot that stands alone or is followed by a separator of either kind. Two
// dots lead to the parent folder and ".hidden" is an ordinary name, so both give false.
TEST(hbFileName, IsDotRelativePath) {
    struct Case {
        const wchar_t* path;
        bool relative;
    } cases[] = {{L".", true},           {L".\\model.stl", true}, {L"./model.stl", true},
                 {L"..", false},         {L"..\\model.stl", false}, {L"../model.stl", false},
                 {L"model.stl", false},  {L".hidden", false},     {L"", false},
                 {L"/abs/model.stl", false}};
    for (const Case& c : cases)
        EXPECT_EQ(misc::IsDotRelativePath(c.path), c.relative) << "path \"" << misc::hbString(c.path).ToNarrow() << "\"";
}
