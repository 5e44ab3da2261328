/*
 * Runs the file helpers against real files in a temporary folder: size and existence queries,
 * copying, opening by wide path, and cutting a path down to its file name. Failures are expected
 * as return values: -1 for a size, false for a copy and a null pointer for an open. Each test that
 * touches the disk makes its own folder, so none depends on files of another.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "foundation/files/hbFileSystem.h"
#include "foundation/tests/FileTestHelpers.h"

TEST(FileSystem, GetFileSizeAndFileExists) {
    TestFolder folder;
    WriteFile(folder / "empty", "");
    WriteFile(folder / "five", "12345");
    struct Case {
        const char* what;
        std::wstring path;
        int64_t size;
    } cases[] = {{"empty file", WidePath(folder, "empty"), 0},
                 {"five bytes", WidePath(folder, "five"), 5},
                 {"missing file", WidePath(folder, "missing"), -1},
                 {"folder", folder.Path().wstring(), -1}};
    // A folder has no size and so does not count as an existing file: FileExists must be true
    // exactly when the size is not -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(misc::GetFileSize(c.path), c.size);
        EXPECT_EQ(misc::FileExists(c.path), c.size != -1);
    }
}

TEST(FileSystem, GetFileSizeReportsSizesBeyond32Bits) {
    TestFolder folder;
    struct Case {
        const char* name;
        // Both sizes go wrong if they pass through 32 bits: 0xFFFFFFFF would turn into -1, the
        // value for a missing file, and five gibibytes (5368709120) would shrink to 1073741824.
        int64_t size;
    } cases[] = {{"all-ones-low-word", 0xFFFFFFFFll}, {"five-gibibytes", 5ll << 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sparse file: the size is set without writing the bytes.
        const std::string path = folder / c.name;
        // truncate sets the length of an existing file and does not create one, so the empty file
        // has to come first.
        WriteFile(path, "");
        ASSERT_EQ(::truncate(path.c_str(), c.size), 0);
        EXPECT_EQ(misc::GetFileSize(WidePath(folder, c.name)), c.size);
        EXPECT_TRUE(misc::FileExists(WidePath(folder, c.name)));
    }
}

TEST(FileSystem, CopyFileHonoursFailIfExists) {
    TestFolder folder;
    WriteFile(folder / "source", "new content");
    WriteFile(folder / "target", "old");

    // With the last argument true an existing target makes the copy fail, and its old content must
    // survive.
    EXPECT_FALSE(misc::CopyFile(WidePath(folder, "source"), WidePath(folder, "target"), true));
    EXPECT_EQ(ReadFile(folder / "target"), "old");

    EXPECT_TRUE(misc::CopyFile(WidePath(folder, "source"), WidePath(folder, "target"), false));
    EXPECT_EQ(ReadFile(folder / "target"), "new content");

    EXPECT_TRUE(misc::CopyFile(WidePath(folder, "source"), WidePath(folder, "fresh"), true));
    EXPECT_EQ(ReadFile(folder / "fresh"), "new content");

    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(misc::CopyFile(WidePath(folder, "missing"), WidePath(folder, "other"), false));
    EXPECT_FALSE(misc::FileExists(WidePath(folder, "other")));
}

TEST(FileSystem, OpenFileTakesWidePathsAndNeverThrows) {
    TestFolder folder;
    // A name beyond ASCII reaches the file system as UTF-8.
    const std::wstring wide = folder.Path().wstring() + L"/St\u00FCck_\u20AC.txt";
    std::FILE* out = misc::OpenFile(wide, "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("abc", out);
    std::fclose(out);
    // The literal is split after \xBC because the "c" that follows is a hex digit and would be
    // taken into the escape.
    EXPECT_EQ(ReadFile(folder / "St\xC3\xBC" "ck_\xE2\x82\xAC.txt"), "abc");

    std::FILE* in = misc::OpenFile(wide, "r");
    ASSERT_NE(in, nullptr);
    std::fclose(in);
    EXPECT_EQ(misc::OpenFile(WidePath(folder, "missing"), "r"), nullptr);
    // A null mode is answered with a null pointer, like a file that cannot be opened.
    EXPECT_EQ(misc::OpenFile(WidePath(folder, "x"), nullptr), nullptr);
}

// Returns what follows the last forward slash, so a path ending in one gives an empty name and a
// path without one comes back whole.
TEST(FileSystem, FileNameFromPath) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {{"/home/build/src/file.cpp", "file.cpp"},
                 {"file.cpp", "file.cpp"},
                 {"src/", ""},
                 {"", ""},
                 {"C:\\src\\file.cpp", "C:\\src\\file.cpp"}};  // '\' is no separator here
    for (const Case& c : cases)
        EXPECT_EQ(misc::FileNameFromPath(c.path), c.name) << c.path;
}
