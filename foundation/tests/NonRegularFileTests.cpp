#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "foundation/hbBufferedBinaryIFStream.h"
#include "foundation/hbCanOpenForReading.h"
#include "foundation/hbException.h"
#include "foundation/hbmiscException.h"
#include "foundation/streams/hbIFStream.h"
#include "foundation/streams/hbStdInputStream.h"
#include "foundation/tests/FileTestHelpers.h"

// Every reader of the library refuses a named pipe at once, as it refuses any path that is
// not a regular file: a pipe named where a file is expected must never hang the program.

namespace {

// Runs the reader on another thread. Should its open wait for a writer, the pipe is opened
// for writing and closed again, which ends the wait with an empty read, and the wait is
// reported as the failure it is.
void ExpectNoWait(const std::string& pipe, const std::function<void()>& reader) {
    std::future<void> done = std::async(std::launch::async, reader);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "the reader waits for a writer on the named pipe";
        while (done.wait_for(std::chrono::milliseconds(10)) == std::future_status::timeout) {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    done.get();
}

std::wstring MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return e.GetMessage().GetText();
    }
    return L"(nothing raised)";
}

} // namespace

TEST(NonRegularFiles, ANamedPipeIsRefusedByEveryReaderWithoutWaiting) {
    TestFolder folder;
    const std::string pipe = (folder.Path() / "job.nc").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::wstring path = WidePath(folder, "job.nc");

    ExpectNoWait(pipe, [&] { EXPECT_FALSE(misc::CanOpenForReading(path)); });
    ExpectNoWait(pipe, [&] {
        EXPECT_EQ(MessageOf([&] { misc::hbBufferedBinaryIFStream in(path, 1024, 1024); }),
                  L"Error! File does not exist or is inaccessible");
    });
    ExpectNoWait(pipe, [&] {
        EXPECT_EQ(MessageOf([&] { misc::hbIFStream in(path); }),
                  L"File: " + path + L" couldn't be opened.Not a regular file (a named pipe, a device or a socket)");
    });
    ExpectNoWait(pipe, [&] {
        misc::hbIFStream binary(path, std::ios_base::in | std::ios_base::binary);
        EXPECT_TRUE(binary.fail());
        EXPECT_FALSE(binary.is_open());
    });
    ExpectNoWait(pipe, [&] {
        EXPECT_EQ(MessageOf([&] { misc::hbStdInputStream in(path); }), L"The requested file couldn't be loaded!");
    });
}

TEST(NonRegularFiles, AFolderIsRefusedWhenItIsOpenedNotWhenItIsRead) {
    TestFolder folder;
    const std::wstring path = folder.Path().wstring();
    EXPECT_FALSE(misc::CanOpenForReading(path));
    EXPECT_EQ(MessageOf([&] { misc::hbIFStream in(path); }), L"File: " + path + L" couldn't be opened.Is a directory");
    EXPECT_EQ(MessageOf([&] { misc::hbStdInputStream in(path); }), L"The requested file couldn't be loaded!");
}

TEST(NonRegularFiles, ARegularFileStillOpensForReadingAndUpdating) {
    TestFolder folder;
    WriteFile(folder / "plain.txt", "ab");
    const std::wstring path = WidePath(folder, "plain.txt");
    EXPECT_TRUE(misc::CanOpenForReading(path));
    misc::hbIFStream in(path);
    std::wstring text;
    std::getline(in, text);
    EXPECT_EQ(text, L"ab");
    misc::hbIFStream update(path, std::ios_base::in | std::ios_base::out | std::ios_base::binary);
    EXPECT_TRUE(update.is_open());
}
