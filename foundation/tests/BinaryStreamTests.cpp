/*
 * Checks the binary readers and writers against exact bytes and the file streams against failures.
 * Writer tests put values through hbBOBasicTypes and hbStdOutputStream into a file in a test
 * folder and compare the file's content. Reader tests feed bytes to hbBIBasicTypes, from memory or
 * through hbStdInputStream. The failure tests compare error codes: 10012 when nothing is left to
 * read, 2018 when a value is cut short, 2149 when output fails and 3601 when a file doesn't load.
 * Files are written and closed in an inner block before their content is read back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"
#include "foundation/hbmiscException.h"
#include "foundation/streams/hbBIBasicTypes.h"
#include "foundation/streams/hbBOBasicTypes.h"
#include "foundation/streams/hbOFStream.h"
#include "foundation/streams/hbStdInputStream.h"
#include "foundation/streams/hbStdOutputStream.h"
#include "foundation/tests/FileTestHelpers.h"

namespace {

// The version 922, the flags wideChars16 and lengths64, and the string "ab".
const std::string kHeaderExample =
    Bytes({0x9A, 0x03, 0x00, 0x00, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00});

// An input stream over bytes in memory that cannot tell how much is left, like a pipe.
class MemoryInputStream : public misc::hbBinInputStream {
public:
    explicit MemoryInputStream(std::string bytes) : m_bytes(std::move(bytes)) {}
    // At the end this stream reports a length of 0 and doesn't throw, unlike hbStdInputStream, so
    // noticing a short read is left to the reader on top of it.
    void Read(void* data, std::size_t& length) override {
        // m_position never passes the size, so the unsigned subtraction cannot wrap around.
        length = std::min(length, m_bytes.size() - m_position);
        std::memcpy(data, m_bytes.data() + m_position, length);
        m_position += length;
    }
    using hbBinInputStream::Read;

private:
    std::string m_bytes;
    std::size_t m_position = 0;
};

// Gives the code of the hbException that the action raises, or -1 when it raises nothing.
// Exceptions of other types pass through and fail the test.
int32_t CodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return e.GetCode();
    }
    return -1;
}

// Reads what the header example holds, the way a reader of a self-describing file does.
misc::hbString ReadHeaderExample(misc::hbBinInputStream& stream) {
    misc::hbBIBasicTypes reader(&stream, false, true, true);
    uint32_t version = 0;
    bool wideChars16 = false;
    bool lengths64 = false;
    reader.Read(version);
    reader.Read(wideChars16);
    reader.Read(lengths64);
    EXPECT_EQ(version, 922u);
    // The flags just read replace the settings the reader was built with, before the string whose
    // layout depends on them is read.
    reader.SetWideChars16(wideChars16);
    reader.SetLengths64(lengths64);
    misc::hbString text;
    reader.Read(text);
    return text;
}

} // namespace

TEST(hbBOBasicTypes, HeaderExampleGoldenBytesAndReadBack) {
    TestFolder folder;
    {
        misc::hbStdOutputStream out(WidePath(folder, "sim.zps"));
        misc::hbBOBasicTypes writer(&out, false);
        writer.WriteInt(922);
        writer.WriteByte(true);
        writer.WriteByte(1);
        writer.WriteWString(L"ab");
        out.Flush();
        // 18 bytes: 4 for the version, 1 for each of the two flags, 8 for the string's length and
        // 4 for its two UTF-16 units.
        EXPECT_EQ(out.GetSize(), kHeaderExample.size());
    }
    EXPECT_EQ(ReadFile(folder / "sim.zps"), kHeaderExample);

    misc::hbStdInputStream in(WidePath(folder, "sim.zps"));
    EXPECT_EQ(ReadHeaderExample(in).GetText(), L"ab");
    // The string ended exactly at the end of the file, so one more character finds no byte at all,
    // which is 10012 and not the 2018 of a value cut short.
    EXPECT_EQ(CodeOf([&] {
                  char c;
                  misc::hbBIBasicTypes(&in, false, true, true).Read(c);
              }),
              10012);  // at the end now
}

TEST(hbBOBasicTypes, CompactIntsFloatsAndWideStrings) {
    // Each case holds one write and the exact bytes it must leave in the file, low byte first. In
    // compact form an int shrinks to 16 bits, so 922 (0x039A) becomes 9A 03, while WriteInt32
    // keeps its 4 bytes. A string's length counts UTF-16 units, not characters: the single
    // character U+1F600 is stored with length 2 and the pair D83D DE00.
    struct Case {
        const char* what;
        std::function<void(misc::hbBOBasicTypes&)> write;
        bool compact;
        std::string bytes;
    } cases[] = {
        {"int", [](auto& w) { w.WriteInt(922); }, false, Bytes({0x9A, 0x03, 0x00, 0x00})},
        {"compact int", [](auto& w) { w.WriteInt(922); }, true, Bytes({0x9A, 0x03})},
        {"compact negative int", [](auto& w) { w.WriteInt(-1); }, true, Bytes({0xFF, 0xFF})},
        {"float image", [](auto& w) { w.WriteInt32(1.5f); }, true, Bytes({0x00, 0x00, 0xC0, 0x3F})},
        {"32-bit int image", [](auto& w) { w.WriteInt32(int32_t(-2)); }, true, Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
        {"string beyond the BMP", [](auto& w) { w.WriteWString(L"\U0001F600"); }, false,
         Bytes({0x02, 0, 0, 0, 0, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE})},
        {"empty string", [](auto& w) { w.WriteWString(L""); }, false, Bytes({0, 0, 0, 0, 0, 0, 0, 0})},
    };
    TestFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // All cases reuse one file name; opening truncates the file, so no bytes of the case
            // before remain.
            misc::hbStdOutputStream out(WidePath(folder, "out.bin"));
            misc::hbBOBasicTypes writer(&out, c.compact);
            c.write(writer);
            out.Flush();
        }
        EXPECT_EQ(ReadFile(folder / "out.bin"), c.bytes);
    }
}

TEST(hbBIBasicTypes, ReadsEveryType) {
    using Reader = misc::hbBIBasicTypes;
    // Each case pairs raw bytes with a check that reads them in one type. Compact integers are 16
    // bits wide and widen by the type asked for: FF FF reads as -1 into an int32_t and as 65535
    // into a uint32_t. A compact double is stored as a 4-byte float. The long double case has a
    // trailing 'A' which the next read must find, and that proves that just 8 bytes were consumed.
    struct Case {
        const char* what;
        std::string bytes;
        bool compact;
        bool lengths64;
        std::function<void(Reader&)> check;
    } cases[] = {
        {"uint64", Bytes({1, 2, 3, 4, 5, 6, 7, 0x88}), false, true,
         [](Reader& r) { uint64_t v; r.Read(v); EXPECT_EQ(v, 0x8807060504030201ull); }},
        {"int64", Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), false, true,
         [](Reader& r) { int64_t v; r.Read(v); EXPECT_EQ(v, -2); }},
        {"uint32", Bytes({0x01, 0x00, 0x00, 0x80}), false, true,
         [](Reader& r) { uint32_t v; r.Read(v); EXPECT_EQ(v, 0x80000001u); }},
        {"int32", Bytes({0xFE, 0xFF, 0xFF, 0xFF}), false, true,
         [](Reader& r) { int32_t v; r.Read(v); EXPECT_EQ(v, -2); }},
        {"compact int 922", Bytes({0x9A, 0x03}), true, true,
         [](Reader& r) { int32_t v; r.Read(v); EXPECT_EQ(v, 922); }},
        {"compact unsigned 922", Bytes({0x9A, 0x03}), true, true,
         [](Reader& r) { uint32_t v; r.Read(v); EXPECT_EQ(v, 922u); }},
        {"compact int FF FF", Bytes({0xFF, 0xFF}), true, true,
         [](Reader& r) { int32_t v; r.Read(v); EXPECT_EQ(v, -1); }},
        {"compact unsigned FF FF", Bytes({0xFF, 0xFF}), true, true,
         [](Reader& r) { uint32_t v; r.Read(v); EXPECT_EQ(v, 65535u); }},
        {"uint16", Bytes({0x34, 0x12}), false, true,
         [](Reader& r) { uint16_t v; r.Read(v); EXPECT_EQ(v, 0x1234); }},
        {"int16", Bytes({0xFE, 0xFF}), false, true,
         [](Reader& r) { int16_t v; r.Read(v); EXPECT_EQ(v, -2); }},
        {"wchar_t is one UTF-16 unit", Bytes({0xAC, 0x20}), false, true,
         [](Reader& r) { wchar_t v; r.Read(v); EXPECT_EQ(v, L'\u20AC'); }},
        {"char", "A", false, true, [](Reader& r) { char v; r.Read(v); EXPECT_EQ(v, 'A'); }},
        {"signed char", Bytes({0xFF}), false, true,
         [](Reader& r) { signed char v; r.Read(v); EXPECT_EQ(v, -1); }},
        {"unsigned char", Bytes({0xFF}), false, true,
         [](Reader& r) { unsigned char v; r.Read(v); EXPECT_EQ(v, 255); }},
        {"bools", Bytes({0, 1, 2}), false, true, [](Reader& r) {
             bool a, b, c;
             r.Read(a);
             r.Read(b);
             // The third byte is 2: a value other than 0 and 1 still reads as true.
             r.Read(c);
             EXPECT_FALSE(a);
             EXPECT_TRUE(b);
             EXPECT_TRUE(c);
         }},
        {"float", Bytes({0x00, 0x00, 0xC0, 0x3F}), false, true,
         [](Reader& r) { float v; r.Read(v); EXPECT_EQ(v, 1.5f); }},
        {"double", Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), false, true,
         [](Reader& r) { double v; r.Read(v); EXPECT_EQ(v, 1.5); }},
        {"long double takes 8 bytes", Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0x41}), false, true,
         [](Reader& r) { long double v; char c; r.Read(v); r.Read(c); EXPECT_EQ(v, 1.5L); EXPECT_EQ(c, 'A'); }},
        {"compact double from float 1.5", Bytes({0x00, 0x00, 0xC0, 0x3F}), true, true,
         [](Reader& r) { double v; r.Read(v); EXPECT_EQ(v, 1.5); }},
        {"32-bit length", Bytes({0x05, 0, 0, 0}), false, false,
         [](Reader& r) { EXPECT_EQ(r.ReadLength(), 5u); }},
        {"64-bit length", Bytes({0x05, 0, 0, 0, 0, 0, 0, 1}), false, true,
         [](Reader& r) { EXPECT_EQ(r.ReadLength(), 0x0100000000000005ull); }},
        {"pointer-sized value", Bytes({1, 0, 0, 0, 0, 0, 0, 0}), false, false,
         [](Reader& r) { EXPECT_EQ(r.ReadPointer(), 1u); }},
        {"8-bit string with 32-bit length", Bytes({0x03, 0, 0, 0, 0x61, 0x62, 0xE9}), false, false,
         [](Reader& r) { misc::hbString s; r.SetWideChars16(false); r.Read(s); EXPECT_EQ(s.GetText(), L"ab\u00E9"); }},
        {"wide string with a surrogate pair", Bytes({0x02, 0, 0, 0, 0, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}), false, true,
         [](Reader& r) { std::wstring s; r.Read(s); EXPECT_EQ(s, L"\U0001F600"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryInputStream stream(c.bytes);
        // A fresh stream and reader for each case keep a changed setting, such as
        // SetWideChars16(false), from reaching the next one.
        Reader reader(&stream, c.compact, true, c.lengths64);
        c.check(reader);
    }
}

// Compact doubles come from floats, so the reader rounds them to six decimals to recover the value
// that was meant. 0.0078125 is 7812.5 millionths and becomes 7813, and its negative becomes -7813.
// 9.5367431640625e-07 is about 0.95 millionths and becomes 1, while 4.76837158203125e-07 is about
// 0.48 and becomes 0.
TEST(hbBIBasicTypes, CompactDoublesRoundHalfAwayFromZeroAtTheSixthDecimal) {
    struct Case {
        float stored;
        double read;
    } cases[] = {{1.5f, 1.5},
                 {0.1f, 0.1},  // not the float's exact value 0.100000001490116...
                 {-0.1f, -0.1},
                 {0.0078125f, 0.007813},  // exactly half at the seventh decimal: away from zero
                 {-0.0078125f, -0.007813},
                 {9.5367431640625e-07f, 0.000001},
                 {4.76837158203125e-07f, 0.0},
                 {0.0f, 0.0}};
    for (const Case& c : cases)
        EXPECT_EQ(misc::hbBIBasicTypes::RoundCompactDouble(c.stored), c.read) << c.stored;
}

TEST(hbBIBasicTypes, EveryTruncationOfTheHeaderExampleFailsCleanly) {
    TestFolder folder;
    // Cuts the 18-byte example at each length from 0 to 17. With 10 bytes, for example, the
    // version and both flags are read, but only 4 of the 8 length bytes are there, which gives
    // 2018. With 5 bytes the second flag finds nothing, which gives 10012.
    for (std::size_t length = 0; length < kHeaderExample.size(); ++length) {
        SCOPED_TRACE(length);
        WriteFile(folder / "cut.zps", kHeaderExample.substr(0, length));
        misc::hbStdInputStream in(WidePath(folder, "cut.zps"));
        // At a field boundary the stream has nothing left (10012); inside a field, or when
        // the string's length promises more than the file holds, the read comes up short (2018).
        const bool atBoundary = length == 0 || length == 4 || length == 5 || length == 6;
        EXPECT_EQ(CodeOf([&] { ReadHeaderExample(in); }), atBoundary ? 10012 : 2018);
        // A stream that came up short stays failed. From 14 bytes on the string's length is
        // refused before its units are read, and the stream is still good.
        if (length < 14) {
            // A new reader over the same stream shows that the failure sticks to the stream and
            // not to the reader.
            EXPECT_EQ(CodeOf([&] { char c; misc::hbBIBasicTypes(&in, false, true, true).Read(c); }), 10012);
        }
    }
}

// A length taken from a damaged file must be checked before memory is reserved for it.
// 0x8000000000000000 units doubled to bytes wrap to 0 in 64 bits, so a check made on the doubled
// value alone would let it pass. A length of 3 units needs 6 bytes where only 4 follow.
TEST(hbBIBasicTypes, CorruptStringLengthsAllocateNothing) {
    struct Case {
        const char* what;
        std::string length;
    } cases[] = {{"all ones", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
                 {"doubling overflows", Bytes({0, 0, 0, 0, 0, 0, 0, 0x80})},
                 {"a terabyte", Bytes({0, 0, 0, 0, 0, 1, 0, 0})},
                 {"one unit more than there is", Bytes({3, 0, 0, 0, 0, 0, 0, 0})}};
    TestFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = c.length + Bytes({0x61, 0x00, 0x62, 0x00});
        WriteFile(folder / "corrupt.zps", bytes);
        misc::hbStdInputStream file(WidePath(folder, "corrupt.zps"));
        // Starts with text of its own so that the test can tell that a failed read leaves the
        // target untouched.
        misc::hbString target(L"kept");
        EXPECT_EQ(CodeOf([&] { misc::hbBIBasicTypes(&file, false, true, true).Read(target); }), 2018);
        EXPECT_EQ(target.GetText(), L"kept");
        // A stream that cannot tell its size: the string is read as far as the data goes.
        MemoryInputStream memory(bytes);
        std::wstring wide = L"kept";
        // The same 2018 is expected without a known size, and here too the caller's string keeps
        // its old content.
        EXPECT_EQ(CodeOf([&] { misc::hbBIBasicTypes(&memory, false, true, true).Read(wide); }), 2018);
        EXPECT_EQ(wide, L"kept");
    }
}

TEST(hbStdInputStream, ShortReadsAndMissingFiles) {
    TestFolder folder;
    WriteFile(folder / "three.bin", "abc");
    misc::hbStdInputStream in(WidePath(folder, "three.bin"));
    EXPECT_EQ(in.GetBytesLeft(), 3);
    char buffer[8] = {};
    std::size_t length = 8;
    // Asks for 8 bytes of a 3-byte file: the read succeeds and lowers length to 3.
    in.Read(buffer, &length);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // The short read has left the stream failed, so even a request for one byte raises 10012.
    length = 1;
    EXPECT_EQ(CodeOf([&] { in.Read(buffer, length); }), 10012);

    misc::hbStdInputStream again(WidePath(folder, "three.bin"));
    int32_t value = 0;
    // An int32_t needs 4 bytes and the file has 3. The stream accepts the short read, and the
    // reader turns it into 2018.
    EXPECT_EQ(CodeOf([&] { misc::hbBIBasicTypes(&again, false, true, true).Read(value); }), 2018);
    // Needs a stream of its own, because the one before has already failed.
    misc::hbStdInputStream sized(WidePath(folder, "three.bin"));
    EXPECT_EQ(sized.GetSize(), 3u);

    // A folder opens as a standard file stream, but it is no file that loads: the open error,
    // not a read error later.
    std::filesystem::create_directory(folder / "folder.zps");
    for (const char* name : {"missing.zps", "folder.zps"}) {
        SCOPED_TRACE(name);
        try {
            misc::hbStdInputStream missing(WidePath(folder, name));
            FAIL() << "no exception";
        } catch (const hbmiscException& e) {
            EXPECT_EQ(e.GetCode(), 3601);
            EXPECT_EQ(e.GetMessage().GetText(), L"The requested file couldn't be loaded!");
        }
    }
}

TEST(hbStdOutputStream, AWriteThatFailsOnlyWhenTheFileIsClosedIsNeverLostSilently) {
    // The bytes of a short Write wait in the buffer until Flush or the close, where the file
    // (limited to 200 bytes, as a full disk; the captured standard error is a file too, and
    // its line is shorter) refuses the rest of the 300.
    TestFolder folder;
    const std::wstring path = WidePath(folder, "out.zps");
    const std::string bytes(300, 'z');
    {
        // Declared before the stream and therefore destroyed after it, so the limit still holds
        // while the stream's destructor closes the file.
        testsupport::FileSizeLimit limit(200);
        misc::hbStdOutputStream flushed(path);
        flushed.Write(bytes.data(), bytes.size());
        // This failure was raised to the caller, so the destructor finds the stream already failed
        // and writes no line of its own.
        EXPECT_EQ(CodeOf([&] { flushed.Flush(); }), 2149);
    }
    testing::internal::CaptureStderr();
    {
        testsupport::FileSizeLimit limit(200);
        misc::hbStdOutputStream dropped(path);
        // The write itself raises nothing, as its bytes are still in the buffer. The close in the
        // destructor meets the limit, and the line on standard error is the only trace.
        dropped.Write(bytes.data(), bytes.size());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "hbStdOutputStream: writing '" + misc::WideToNarrow(path) +
                  "' failed when the file was closed without Flush (File too large)\n");
}

TEST(hbStdOutputStream, FailuresAndStreamsOfTheCaller) {
    TestFolder folder;
    // The constructor succeeds although the folder doesn't exist; the first write is what raises
    // 2149.
    misc::hbStdOutputStream unopened(WidePath(folder, "no/such/folder/out.zps"));
    try {
        unopened.Write("x", 1);
        FAIL() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 2149);
        EXPECT_EQ(e.GetMessage().GetText(), L"Unexpected end of output stream!");
    }

    // 0 is the code of the null-pointer error, whereas CodeOf would answer -1 if nothing were
    // raised.
    EXPECT_EQ(CodeOf([] { misc::hbStdOutputStream nothing(nullptr); }), 0);

    // A stream of the caller is written to and left to the caller.
    misc::hbOFStream file(WidePath(folder, "own.bin"), std::ios_base::out | std::ios_base::binary, 0);
    {
        misc::hbStdOutputStream out(&file);
        // Bytes that a text stream could change: a zero, a line feed, and one above 127 that must
        // not be sign-extended.
        const unsigned char bytes[] = {0x00, 0x0A, 0xFF};
        out.Write(bytes, sizeof bytes);
        EXPECT_EQ(out.GetStreamBuffer(), file.rdbuf());
    }
    // The wrapper is gone, yet the file still accepts output, and the new character lands right
    // after the three bytes.
    file << L'!';
    file.close();
    EXPECT_EQ(ReadFile(folder / "own.bin"), Bytes({0x00, 0x0A, 0xFF, '!'}));
}
