#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "foundation/files/hbFileSystem.h"
#include "foundation/tests/FileTestFolder.h"

TEST(FileSystem, GetFileSizeAndFileExists) {
    FileTestFolder folder;
    WriteFileBytes(folder.Narrow("empty"), "");
    WriteFileBytes(folder.Narrow("five"), "12345");
    struct Case {
        const char* what;
        std::wstring path;
        int64_t size;
    } cases[] = {{"empty file", folder.Wide("empty"), 0},
                 {"five bytes", folder.Wide("five"), 5},
                 {"missing file", folder.Wide("missing"), -1},
                 {"folder", folder.Path().wstring(), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(misc::GetFileSize(c.path), c.size);
        EXPECT_EQ(misc::FileExists(c.path), c.size != -1);
    }
}

TEST(FileSystem, GetFileSizeReportsSizesBeyond32Bits) {
    FileTestFolder folder;
    struct Case {
        const char* name;
        int64_t size;
    } cases[] = {{"all-ones-low-word", 0xFFFFFFFFll}, {"five-gibibytes", 5ll << 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sparse file: the size is set without writing the bytes.
        const std::string path = folder.Narrow(c.name);
        WriteFileBytes(path, "");
        ASSERT_EQ(::truncate(path.c_str(), c.size), 0);
        EXPECT_EQ(misc::GetFileSize(folder.Wide(c.name)), c.size);
        EXPECT_TRUE(misc::FileExists(folder.Wide(c.name)));
    }
}

TEST(FileSystem, CopyFileHonoursFailIfExists) {
    FileTestFolder folder;
    WriteFileBytes(folder.Narrow("source"), "new content");
    WriteFileBytes(folder.Narrow("target"), "old");

    EXPECT_FALSE(misc::CopyFile(folder.Wide("source"), folder.Wide("target"), true));
    EXPECT_EQ(ReadFileBytes(folder.Narrow("target")), "old");

    EXPECT_TRUE(misc::CopyFile(folder.Wide("source"), folder.Wide("target"), false));
    EXPECT_EQ(ReadFileBytes(folder.Narrow("target")), "new content");

    EXPECT_TRUE(misc::CopyFile(folder.Wide("source"), folder.Wide("fresh"), true));
    EXPECT_EQ(ReadFileBytes(folder.Narrow("fresh")), "new content");

    EXPECT_FALSE(misc::CopyFile(folder.Wide("missing"), folder.Wide("other"), false));
    EXPECT_FALSE(misc::FileExists(folder.Wide("other")));
}

TEST(FileSystem, OpenFileTakesWidePathsAndNeverThrows) {
    FileTestFolder folder;
    // A name beyond ASCII reaches the file system as UTF-8.
    const std::wstring wide = folder.Path().wstring() + L"/St\u00FCck_\u20AC.txt";
    std::FILE* out = misc::OpenFile(wide, "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("abc", out);
    std::fclose(out);
    EXPECT_EQ(ReadFileBytes(folder.Narrow("St\xC3\xBC" "ck_\xE2\x82\xAC.txt")), "abc");

    std::FILE* in = misc::OpenFile(wide, "r");
    ASSERT_NE(in, nullptr);
    std::fclose(in);
    EXPECT_EQ(misc::OpenFile(folder.Wide("missing"), "r"), nullptr);
    EXPECT_EQ(misc::OpenFile(folder.Wide("x"), nullptr), nullptr);
}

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
