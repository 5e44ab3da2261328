/*
 * Checks a binary input stream that fetches a file page by page into a ring on its own reader
 * thread, and a helper that tells whether a path can be opened for reading. The stream tests write
 * generated content into a temporary folder, open a stream on it with a chosen ring and page size,
 * and compare what comes out with what was written. The stream's constructor already takes up to
 * eight bytes into word, so a test that uses Read has to unpack word first and append the rest, or
 * the head of the file would be missing from the comparison.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "TestFiles.h"
#include "foundation/hbBufferedBinaryIFStream.h"
#include "foundation/hbCanOpenForReading.h"
#include "foundation/hbException.h"

using misc::hbBufferedBinaryIFStream;
using misc::hbException;

namespace {

// 1 MiB of ring in pages of 128 KiB makes eight slots.
constexpr uint32_t kStandardBuffer = 0x100000;
constexpr uint32_t kStandardPage = 0x20000;

// Content in which every page differs from the others, so a page delivered from the wrong
// ring slot or read twice shows.
std::vector<uint8_t> Pattern(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    // The low byte of i * 131 repeats every 256 bytes, so alone it would make all pages alike. The
    // first shift changes the pattern every 512 bytes and the second takes over when the first
    // one's low byte repeats after 131072 bytes. Byte 0 is 0, byte 512 is 0 ^ 1 = 1, and byte
    // 131072 is 0 ^ 0 ^ 1 = 1.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 131u) ^ (i >> 9) ^ (i >> 17));
    return bytes;
}

// Reads the whole stream with Read calls whose lengths cycle through the given list, pausing
// after every call when pause is set.
std::vector<uint8_t> ReadAll(hbBufferedBinaryIFStream& stream, const std::vector<uint32_t>& lengths,
                             std::chrono::microseconds pause = std::chrono::microseconds(0)) {
    std::vector<uint8_t> result;
    std::size_t turn = 0;
    for (;;) {
        // The list must not be empty, since its size is the divisor. With {700, 1024, 333} the
        // fourth call asks for 700 again.
        const uint32_t length = lengths[turn++ % lengths.size()];
        std::vector<uint8_t> chunk(length);
        const uint32_t got = stream.Read(chunk.data(), length);
        if (got == 0)
            break;
        EXPECT_LE(got, length);
        // A read may deliver less than was asked for, as at the end of the file, so only the first
        // got bytes of the chunk are kept. A result of 0 is the sign that the file is finished.
        result.insert(result.end(), chunk.begin(), chunk.begin() + got);
        if (pause.count())
            std::this_thread::sleep_for(pause);
    }
    return result;
}

std::wstring Wide(const std::filesystem::path& path) { return path.wstring(); }

// Returns the text of the hbException that the action raises. The marker text for an action that
// raises nothing makes a missing exception fail the comparison with a readable value; exceptions
// of other types pass through to the test framework.
std::wstring MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const hbException& e) {
        return e.GetMessage().GetText();
    }
    return L"(nothing raised)";
}

} // namespace

// The rows with more than one fault fix the order of the checks: an empty buffer is reported
// before an empty page, and a page of 8 in a buffer of 4 is reported even when the file does not
// exist. A folder gets the same message as a missing file.
TEST(hbBufferedBinaryIFStream, BadArgumentsAndMissingFilesRaiseInOrder) {
    testsupport::TestFolder folder;
    const std::wstring file = Wide(WriteBytes(folder, "a.bin", Pattern(10)));
    struct Case {
        const char* name;
        std::wstring path;
        uint32_t buffer;
        uint32_t page;
        const wchar_t* message;
    } cases[] = {
        {"both zero", file, 0, 0, L"Error! Buffer size cannot be zero"},
        {"page larger than buffer", file, 4, 8, L"Error! Buffer page size cannot be larger than the overall buffer size"},
        {"page larger beats missing file", L"/no/such/file", 4, 8, L"Error! Buffer page size cannot be larger than the overall buffer size"},
        {"page zero", file, 8, 0, L"Error! Buffer page size cannot be zero"},
        {"missing file", Wide(folder.Path() / "missing.bin"), 8, 8, L"Error! File does not exist or is inaccessible"},
        {"folder", Wide(folder.Path()), 8, 8, L"Error! File does not exist or is inaccessible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageOf([&] { hbBufferedBinaryIFStream s(c.path, c.buffer, c.page); }), c.message);
    }
}

// The sizes sit on both sides of a page border and of the ring's 12288 bytes. The largest, 11 *
// 4096 + 17 = 45073 bytes, takes 12 pages through three slots, so slots must be used again without
// mixing up their contents.
TEST(hbBufferedBinaryIFStream, DeliversEveryByteInOrderForSizesAroundPages) {
    constexpr uint32_t page = 4096;
    const struct {
        const char* name;
        std::size_t size;
    } sizes[] = {
        {"empty", 0},
        {"one byte", 1},
        {"one byte less than a page", page - 1},
        {"exactly a page", page},
        {"a page and a byte", page + 1},
        {"exactly the ring", 3 * page},
        {"several pages beyond the ring", 11 * page + 17},
    };
    const struct {
        const char* name;
        std::vector<uint32_t> lengths;
    } patterns[] = {
        {"bytewise", {1}},
        {"odd lengths", {7, 4093, 3, 5000}},
        {"whole pages", {page}},
        {"more than the ring", {100000}},
    };
    testsupport::TestFolder folder;
    for (const auto& size : sizes) {
        const std::vector<uint8_t> content = Pattern(size.size);
        const std::wstring path = Wide(WriteBytes(folder, size.name, content));
        for (const auto& pattern : patterns) {
            SCOPED_TRACE(std::string(size.name) + ", " + pattern.name);
            // Reading uses the stream up, so each pattern of lengths gets a new one.
            hbBufferedBinaryIFStream stream(path, 3 * page, page);
            // The constructor took the first word.
            ASSERT_EQ(stream.wordBytes, std::min<std::size_t>(8, size.size));
            std::vector<uint8_t> result;
            // The first byte of the file is the lowest byte of word. Content starting 0, 131, 6
            // gives a word ending in 0x068300, and shifting by 0, 8 and 16 bits brings the bytes
            // back in file order. Files shorter than eight bytes fill only wordBytes of it.
            for (uint64_t i = 0; i < stream.wordBytes; ++i)
                result.push_back(static_cast<uint8_t>(stream.word >> (8 * i)));
            const std::vector<uint8_t> rest = ReadAll(stream, pattern.lengths);
            result.insert(result.end(), rest.begin(), rest.end());
            EXPECT_TRUE(result == content) << "got " << result.size() << " of " << content.size() << " bytes";
            // The end is lasting: further calls give 0 instead of raising. The 99 is there to show
            // that ReadWord clears its output even when there is nothing left.
            uint8_t extra[4];
            EXPECT_EQ(stream.Read(extra, 4), 0u);
            uint64_t word = 99;
            EXPECT_EQ(stream.ReadWord(word), 0u);
            EXPECT_EQ(word, 0u);
        }
    }
}

TEST(hbBufferedBinaryIFStream, SlowConsumerOfASmallRingGetsTheFileIntact) {
    // Two ring pages and a consumer that pauses: the reader thread waits for room again and
    // again, and every page must still come from its own slot.
    testsupport::TestFolder folder;
    const std::vector<uint8_t> content = Pattern(40 * 1024 + 300);
    const std::wstring path = Wide(WriteBytes(folder, "slow.bin", content));
    // 41260 bytes make 41 pages for two slots. The read lengths do not add up to page borders, so
    // single calls also have to join the end of one page to the start of the next.
    hbBufferedBinaryIFStream stream(path, 2048, 1024);
    std::vector<uint8_t> result(stream.wordBytes);
    for (uint64_t i = 0; i < stream.wordBytes; ++i)
        result[i] = static_cast<uint8_t>(stream.word >> (8 * i));
    const std::vector<uint8_t> rest = ReadAll(stream, {700, 1024, 333}, std::chrono::microseconds(300));
    result.insert(result.end(), rest.begin(), rest.end());
    EXPECT_TRUE(result == content);
}

TEST(hbBufferedBinaryIFStream, StandardSizesReadA300000ByteFile) {
    testsupport::TestFolder folder;
    const std::vector<uint8_t> content = Pattern(300000);
    const std::wstring path = Wide(WriteBytes(folder, "three-pages.bin", content));
    hbBufferedBinaryIFStream stream(path, kStandardBuffer, kStandardPage);
    std::vector<uint8_t> result(8);
    for (int i = 0; i < 8; ++i)
        result[i] = static_cast<uint8_t>(stream.word >> (8 * i));
    // The first length is what remains of page 0 after the constructor's eight bytes, so the first
    // call can end exactly at the page border. The next two cover page 1 as 1 + 131071 bytes, and
    // the last page holds 300000 - 262144 = 37856 bytes, less than the 65536 asked for.
    const std::vector<uint8_t> rest = ReadAll(stream, {131072 - 8, 1, 131071, 65536, 65536});
    result.insert(result.end(), rest.begin(), rest.end());
    EXPECT_TRUE(result == content);
}

TEST(hbBufferedBinaryIFStream, ByteWiseStepsWalkTheFileAndStopAtItsEnd) {
    testsupport::TestFolder folder;
    // The sizes stand for no data at all, exactly one word, a word and a partial one, and more
    // than the 32-byte ring can hold at once.
    for (std::size_t size : {std::size_t{0}, std::size_t{8}, std::size_t{13}, std::size_t{70}}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> content = Pattern(size);
        hbBufferedBinaryIFStream stream(Wide(WriteBytes(folder, "b" + std::to_string(size), content)), 32, 16);
        std::vector<uint8_t> result;
        // The end is asked for before each byte is taken, so the empty file never reaches
        // GetCurrentByte.
        while (!stream.IsAtEnd()) {
            result.push_back(stream.GetCurrentByte());
            stream.StepByte();
        }
        EXPECT_TRUE(result == content);
        EXPECT_EQ(stream.wordBytes, 0u);
    }
}

// The file is twice as large as the ring, so the reader thread cannot have stored all of it when
// the stream goes out of scope; the destructor has to end a thread that is still reading or
// waiting for room. Twenty rounds vary the moment at which this happens.
TEST(hbBufferedBinaryIFStream, DestroyingRightAfterConstructionStopsTheReader) {
    testsupport::TestFolder folder;
    const std::wstring path = Wide(WriteBytes(folder, "big.bin", Pattern(2 * 1024 * 1024)));
    for (int i = 0; i < 20; ++i) {
        hbBufferedBinaryIFStream stream(path, kStandardBuffer, kStandardPage);
        EXPECT_EQ(stream.wordBytes, 8u);
    }
}

TEST(hbBufferedBinaryIFStream, FileThatShrinksWhileReadRaisesAfterItsGoodPages) {
    // One ring page: the reader thread holds page 0 and waits; the file then loses its tail.
    testsupport::TestFolder folder;
    const std::vector<uint8_t> content = Pattern(3 * 1024);
    const std::filesystem::path file = WriteBytes(folder, "shrinking.bin", content);
    hbBufferedBinaryIFStream stream(Wide(file), 1024, 1024);
    std::filesystem::resize_file(file, 1024 + 100);
    // The constructor took eight bytes of page 0, so 1016 are left. They were read before the file
    // shrank and must still be delivered.
    std::vector<uint8_t> first(1024 - 8);
    ASSERT_EQ(stream.Read(first.data(), static_cast<uint32_t>(first.size())), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), content.begin() + 8));
    std::vector<uint8_t> buffer(1024);
    const std::wstring message = MessageOf([&] { stream.Read(buffer.data(), 1024); });
    EXPECT_NE(message.find(L"Error! File could not be read completely"), std::wstring::npos) << message;
    // 1124 is the full first page plus the 100 bytes left of the second; 3072 is the size the file
    // had when the stream was opened.
    EXPECT_NE(message.find(L"gave 1124 of its 3072 bytes"), std::wstring::npos) << message;
    // The failure stays: a later read raises again rather than delivering stale bytes.
    EXPECT_NE(MessageOf([&] { stream.Read(buffer.data(), 1); }), L"(nothing raised)");
}

TEST(hbBufferedBinaryIFStream, FilesOf4GiBAreRefused) {
    testsupport::TestFolder folder;
    const std::filesystem::path file = WriteBytes(folder, "huge.bin", {});
    std::error_code error;
    // 2^32 is the first size that does not fit in 32 bits. The overload with an error code lets a
    // file system that refuses such a file skip the test instead of failing it.
    std::filesystem::resize_file(file, 0x100000000ull, error);  // sparse: takes no disk space
    if (error)
        GTEST_SKIP() << "cannot make a sparse file here: " << error.message();
    const std::wstring message = MessageOf([&] { hbBufferedBinaryIFStream s(Wide(file), 1024, 1024); });
    // A find from the back limited to position 0 succeeds only for a prefix, so the text after it
    // is left open.
    EXPECT_EQ(message.rfind(L"Error! File is too large for the buffered reader", 0), 0u) << message;
}

// An empty file counts as readable. The folder needs its own case because Linux lets a folder be
// opened read-only, so a successful open alone would not tell it from a file.
TEST(CanOpenForReading, TrueOnlyForAReadableFile) {
    testsupport::TestFolder folder;
    EXPECT_TRUE(misc::CanOpenForReading(Wide(WriteBytes(folder, "x.txt", {'a'}))));
    EXPECT_TRUE(misc::CanOpenForReading(Wide(WriteBytes(folder, "empty.txt", {}))));
    EXPECT_FALSE(misc::CanOpenForReading(Wide(folder.Path() / "missing.txt")));
    EXPECT_FALSE(misc::CanOpenForReading(Wide(folder.Path())));
}
