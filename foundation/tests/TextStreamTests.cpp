/*
 * Checks the wide-character file streams against real files in a test folder. Text goes out
 * through hbOFStream, ReadFile shows the raw bytes, and hbIFStream reads them back; input that the
 * writer does not produce is laid down with WriteFile. Encoding 0 stores one byte per character
 * without a mark, encoding 1 is UTF-16LE behind FF FE, and in text mode both write LF as CR LF and
 * turn it back on reading. The last test asks the codecvt table directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/hbException.h"
#include "foundation/hbmiscException.h"
#include "foundation/streams/hbCodecvt.h"
#include "foundation/streams/hbIFStream.h"
#include "foundation/streams/hbOFStream.h"
#include "foundation/tests/FileTestHelpers.h"

namespace {

constexpr auto kOut = std::ios_base::out;
constexpr auto kTrunc = std::ios_base::trunc;
constexpr auto kApp = std::ios_base::app;
constexpr auto kBinary = std::ios_base::binary;

// Everything a text stream delivers until it ends or fails.
std::wstring ReadAll(misc::hbIFStream& in) {
    std::wstring text;
    // get() fails at the end of the file and on a decoding error alike, so the caller has to look
    // at eof() and bad() to tell them apart.
    for (wchar_t c; in.get(c);)
        text += c;
    return text;
}

std::wstring ReadTextFile(const std::wstring& path) {
    misc::hbIFStream in(path);
    std::wstring text = ReadAll(in);
    // EXPECT, not ASSERT: the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(in.eof() && !in.bad()) << "the read ended in an error";
    return text;
}

// A failed ASSERT leaves only this helper; the calling test goes on and compares whatever the file
// holds then.
void WriteTextFile(const std::wstring& path, const std::wstring& text, int32_t encoding,
                   std::ios_base::openmode mode = kOut | kTrunc) {
    misc::hbOFStream out(path, mode, encoding);
    ASSERT_TRUE(out.is_open());
    out << text;
    // Closing writes out what is still buffered, so an error may show only now; good() is checked
    // after it for that reason.
    out.close();
    ASSERT_TRUE(out.good());
}

} // namespace

TEST(hbOFStream, Utf16GoldenBytesAndReadBack) {
    TestFolder folder;
    WriteTextFile(WidePath(folder, "utf16.txt"), L"a\nb", 1);
    // LF takes four bytes, 0D 00 0A 00, so the file has 2 for the mark and 2 + 4 + 2 for the text,
    // 10 in all.
    EXPECT_EQ(ReadFile(folder / "utf16.txt"), Bytes({0xFF, 0xFE, 0x61, 0x00, 0x0D, 0x00, 0x0A, 0x00, 0x62, 0x00}));
    EXPECT_EQ(ReadTextFile(WidePath(folder, "utf16.txt")), L"a\nb");
}

TEST(hbOFStream, EightBitGoldenBytesAndReadBack) {
    TestFolder folder;
    WriteTextFile(WidePath(folder, "latin1.txt"), L"a\nb\u00E9\u00FF", 0);
    // Characters up to U+00FF are stored as their own value: U+00E9 is the single byte E9, not the
    // UTF-8 pair C3 A9.
    EXPECT_EQ(ReadFile(folder / "latin1.txt"), Bytes({0x61, 0x0D, 0x0A, 0x62, 0xE9, 0xFF}));
    EXPECT_EQ(ReadTextFile(WidePath(folder, "latin1.txt")), L"a\nb\u00E9\u00FF");
}

TEST(hbOFStream, CharactersBeyondBmpAndControlCharactersRoundTrip) {
    TestFolder folder;
    // U+1F600 is a surrogate pair in UTF-16; a lone CR stays.
    WriteTextFile(WidePath(folder, "utf16.txt"), L"\U0001F600\r", 1);
    // 1F600 less 10000 is F600; its upper ten bits, 3D, give D83D and its lower ten, 200, give
    // DE00, each stored low byte first.
    EXPECT_EQ(ReadFile(folder / "utf16.txt"), Bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE, 0x0D, 0x00}));
    EXPECT_EQ(ReadTextFile(WidePath(folder, "utf16.txt")), L"\U0001F600\r");
    // A U+001A unit in a UTF-16 file (which the stream never writes) is read as text.
    WriteFile(folder / "sub16.txt", Bytes({0xFF, 0xFE, 0x1A, 0x00, 0x41, 0x00}));
    EXPECT_EQ(ReadTextFile(WidePath(folder, "sub16.txt")), L"\x1A" L"A");

    // Values that are no Unicode scalars are written as U+FFFD.
    WriteTextFile(WidePath(folder, "odd16.txt"), std::wstring{wchar_t(0xD800), wchar_t(0x110000)}, 1);
    // The replacement is no error: WriteTextFile still finds the stream good after closing it.
    EXPECT_EQ(ReadFile(folder / "odd16.txt"), Bytes({0xFF, 0xFE, 0xFD, 0xFF, 0xFD, 0xFF}));

    // In 8-bit text U+001A is plain data in both directions, whereas UTF-16 text refuses to write
    // it.
    WriteTextFile(WidePath(folder, "latin1.txt"), L"x\x1Ay", 0);
    EXPECT_EQ(ReadFile(folder / "latin1.txt"), "x\x1Ay");
    EXPECT_EQ(ReadTextFile(WidePath(folder, "latin1.txt")), L"x\x1Ay");
}

TEST(hbOFStream, AppendingWritesTheMarkOnlyIntoAnEmptyFile) {
    TestFolder folder;
    // The file exists but has no bytes, so the mark must depend on the size and not on whether the
    // file was there.
    WriteFile(folder / "table.csv", "");
    WriteTextFile(WidePath(folder, "table.csv"), L"x", 1, kOut | kApp);
    EXPECT_EQ(ReadFile(folder / "table.csv"), Bytes({0xFF, 0xFE, 0x78, 0x00}));
    // Now the file holds four bytes and only 79 00 may follow; a second mark would sit in the
    // middle of the text.
    WriteTextFile(WidePath(folder, "table.csv"), L"y", 1, kOut | kApp);
    EXPECT_EQ(ReadFile(folder / "table.csv"), Bytes({0xFF, 0xFE, 0x78, 0x00, 0x79, 0x00}));
    // A file that does not exist yet is empty too.
    WriteTextFile(WidePath(folder, "new.csv"), L"z", 1, kOut | kApp);
    EXPECT_EQ(ReadFile(folder / "new.csv"), Bytes({0xFF, 0xFE, 0x7A, 0x00}));
}

TEST(hbOFStream, UnwritableCharactersFailTheStream) {
    TestFolder folder;
    struct Case {
        const char* what;
        int32_t encoding;
        std::ios_base::openmode mode;
        wchar_t character;
        // What the file holds after the failure: the text flushed before the bad character, and
        // nothing of that character.
        std::string written;
    } cases[] = {{"8-bit text above U+00FF", 0, kOut, L'\u0100', "ok"},
                 {"binary above 255", 0, kOut | kBinary, L'\u0100', "ok"},
                 {"UTF-16 text: the end-of-file mark U+001A", 1, kOut, L'\x1A', Bytes({0xFF, 0xFE, 'o', 0, 'k', 0})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one file; opening it without kApp empties it, so nothing of the case
        // before remains.
        misc::hbOFStream out(WidePath(folder, "bad.txt"), c.mode, c.encoding);
        ASSERT_TRUE(out.good());
        // No flush follows the bad character, so the failure has to show at the insertion itself
        // and not only at close().
        out << L"ok" << std::flush << c.character;
        EXPECT_TRUE(out.fail());
        out.close();
        EXPECT_EQ(ReadFile(folder / "bad.txt"), c.written);
    }
}

TEST(hbOFStream, EightBitAndBinaryFilesHaveNoMark) {
    TestFolder folder;
    WriteTextFile(WidePath(folder, "plain.txt"), L"", 0);
    EXPECT_EQ(ReadFile(folder / "plain.txt"), "");
    // Binary: each character is one byte, LF stays LF.
    WriteTextFile(WidePath(folder, "raw.bin"), std::wstring(L"\xFF\xFE\n\r\0", 5), 1, kOut | kTrunc | kBinary);
    EXPECT_EQ(ReadFile(folder / "raw.bin"), Bytes({0xFF, 0xFE, 0x0A, 0x0D, 0x00}));
}

TEST(hbOFStream, OpenFailuresSetFailbitOnly) {
    TestFolder folder;
    // A failed open for writing throws nothing, so callers have to check the stream.
    misc::hbOFStream missingFolder(WidePath(folder, "no/such/folder.txt"), kOut, 1);
    EXPECT_TRUE(missingFolder.fail());
    EXPECT_FALSE(missingFolder.is_open());
    misc::hbOFStream badEncoding(WidePath(folder, "x.txt"), kOut, 2);
    EXPECT_TRUE(badEncoding.fail());
    missingFolder << L"text";  // writing to a stream that failed to open stays failed
    EXPECT_TRUE(missingFolder.fail());
}

TEST(hbOFStream, NumbersUseTheClassicFormat) {
    TestFolder folder;
    {
        // The inner scope ends the stream, which writes out its buffer before ReadFile looks at
        // the file.
        misc::hbOFStream out(WidePath(folder, "n.txt"), kOut, 0);
        out << 1234567 << L' ' << 2.5;
    }
    EXPECT_EQ(ReadFile(folder / "n.txt"), "1234567 2.5");
}

TEST(hbIFStream, DetectsTheEncodingFromTheFirstBytes) {
    TestFolder folder;
    // Only a complete FF FE switches to UTF-16. Other beginnings are 8-bit text, so the UTF-16BE
    // mark arrives as two characters; the full UTF-8 mark is refused, as RefusesTheUtf8Mark shows.
    // FF FE 00 00 is the UTF-16LE mark followed by U+0000.
    struct Case {
        const char* what;
        std::string bytes;
        // Texts with a zero character are built with a length, since a bare literal would end at
        // that zero.
        std::wstring text;
    } cases[] = {
        {"UTF-16LE with mark", Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00}), L"AB"},
        {"UTF-16LE mark only", Bytes({0xFF, 0xFE}), L""},
        {"first byte of the UTF-16 mark alone", Bytes({0xFF}), L"\xFF"},
        {"UTF-16LE mark broken off", Bytes({0xFF, 0x41}), L"\xFF" L"A"},
        {"beginning of the UTF-8 mark", Bytes({0xEF, 0xBB, 0x41}), L"\xEF\xBB" L"A"},
        {"UTF-16BE mark is 8-bit text", Bytes({0xFE, 0xFF, 0x00, 0x41}), std::wstring(L"\xFE\xFF\0A", 4)},
        {"UTF-32LE mark is read as UTF-16LE", Bytes({0xFF, 0xFE, 0x00, 0x00, 0x41, 0x00}), std::wstring(L"\0A", 2)},
        {"unmarked UTF-16 is 8-bit text", Bytes({0x41, 0x00}), std::wstring(L"A\0", 2)},
        {"empty file", "", L""},
        {"8-bit line ends: CR LF, lone CR, trailing CR", "A\r\nB\rC\r", L"A\nB\rC\r"},
        {"8-bit CR CR LF keeps one CR", "A\r\r\nB", L"A\r\nB"},
        {"byte 1A is data", Bytes({0x41, 0x1A, 0x42}), L"A\x1A" L"B"},
        {"UTF-16 line ends: CR LF, lone CR, trailing CR",
         Bytes({0xFF, 0xFE, 0x41, 0x00, 0x0D, 0x00, 0x42, 0x00, 0x0D, 0x00, 0x0A, 0x00, 0x43, 0x00, 0x0D, 0x00}),
         L"A\rB\nC\r"},
        {"UTF-16 surrogate pair and unpaired surrogates",
         Bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xDC, 0x3D, 0xD8, 0x41, 0x00}),
         L"\U0001F600\uFFFD\uFFFDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(folder / "in.txt", c.bytes);
        EXPECT_EQ(ReadTextFile(WidePath(folder, "in.txt")), c.text);
    }
}

TEST(hbIFStream, LineEndsAcrossBufferBoundaries) {
    TestFolder folder;
    // Blocks of decoded text hold 4096 characters: the CR is the last of the first block.
    const std::wstring head(4095, L'x');
    // A CR can be judged only by what follows it, and here that lies in the next block: LF makes
    // it a line end, while z or the end of the file leaves it a CR.
    struct Case {
        const char* what;
        std::string tail;
        std::wstring text;
    } cases[] = {{"CR LF split", "\r\ny", head + L"\ny"},
                 {"lone CR split", "\rz", head + L"\rz"},
                 {"CR at the end", "\r", head + L"\r"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(folder / "long.txt", std::string(head.size(), 'x') + c.tail);
        EXPECT_EQ(ReadTextFile(WidePath(folder, "long.txt")), c.text);
    }
    // The same in UTF-16: 8192 bytes are read at once, the mark takes 2 of them.
    std::wstring text(4094, L'y');
    // The mark and 4094 characters fill 2 + 8188 = 8190 bytes, so the CR of the first line end
    // takes the last two bytes of the block and its LF opens the next. The lone CR before the
    // second line end is stored as CR CR LF and must come back as CR and LF.
    text += L"\n\r\n";
    WriteTextFile(WidePath(folder, "long16.txt"), text, 1);
    EXPECT_EQ(ReadTextFile(WidePath(folder, "long16.txt")), text);
}

TEST(hbIFStream, RefusesTheUtf8Mark) {
    TestFolder folder;
    WriteFile(folder / "utf8.txt", Bytes({0xEF, 0xBB, 0xBF, 0x41}));
    // Opened by open() and not by the constructor, so that the object outlives the exception and
    // its state can be checked.
    misc::hbIFStream in;
    try {
        in.open(WidePath(folder, "utf8.txt"), std::ios_base::in);
        FAIL() << "no exception";
    } catch (const hbmiscException& e) {
        EXPECT_EQ(e.GetCode(), 8007);
        EXPECT_EQ(e.GetMessage().GetText(), L"UTF-8 encoding is not supported");
    }
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
    // Binary reading takes the same file byte by byte.
    misc::hbIFStream raw(WidePath(folder, "utf8.txt"), std::ios_base::in | kBinary);
    EXPECT_EQ(ReadAll(raw), L"\xEF\xBB\xBF" L"A");
}

TEST(hbIFStream, MissingFile) {
    TestFolder folder;
    const std::wstring path = WidePath(folder, "missing.txt");
    try {
        misc::hbIFStream in(path);
        FAIL() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        // The system's error text follows the full stop directly, without a space.
        EXPECT_EQ(e.GetMessage().GetText(), L"File: " + path + L" couldn't be opened.No such file or directory");
    }
    // In binary mode the same missing file throws nothing and shows only in the stream state.
    misc::hbIFStream binary(path, std::ios_base::in | kBinary);
    EXPECT_TRUE(binary.fail());
    EXPECT_FALSE(binary.is_open());
}

TEST(hbIFStream, BinaryReadingKeepsEveryByte) {
    TestFolder folder;
    WriteFile(folder / "raw.bin", Bytes({0xFF, 0xFE, 0x0D, 0x0A, 0x00, 0x1A}));
    misc::hbIFStream in(WidePath(folder, "raw.bin"), std::ios_base::in | kBinary);
    // The length 6 covers the zero in the middle; the mark, CR LF and 1A all arrive unchanged.
    EXPECT_EQ(ReadAll(in), std::wstring(L"\xFF\xFE\r\n\0\x1A", 6));
}

TEST(hbIFStream, IncompleteUtf16CharacterAtTheEndFailsTheStream) {
    TestFolder folder;
    // A high surrogate followed by another unit is replaced by U+FFFD, but one at the end of the
    // file counts as a cut character, just like half a unit.
    struct Case {
        const char* what;
        std::string bytes;
        std::wstring delivered;
    } cases[] = {{"odd byte", Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42}), L"A"},
                 {"high surrogate without its pair", Bytes({0xFF, 0xFE, 0x41, 0x00, 0x3D, 0xD8}), L"A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(folder / "cut.txt", c.bytes);
        misc::hbIFStream in(WidePath(folder, "cut.txt"));
        // The whole characters before the cut are still delivered; the error comes after them.
        EXPECT_EQ(ReadAll(in), c.delivered);
        EXPECT_TRUE(in.bad());
    }
}

TEST(hbIFStream, EveryPrefixOfAFileReadsCleanly) {
    TestFolder folder;
    // The file has 36 bytes: the mark at 0, CR LF at 10 to 13, the lone CR at 20, the surrogate
    // pair at 22 to 25, and the second CR LF at 26 to 29.
    const std::wstring full = L"line\none\r\U0001F600\nend";
    WriteTextFile(WidePath(folder, "full.txt"), full, 1);
    const std::string bytes = ReadFile(folder / "full.txt");
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(length);
        WriteFile(folder / "prefix.txt", bytes.substr(0, length));
        misc::hbIFStream in(WidePath(folder, "prefix.txt"));
        std::wstring text = ReadAll(in);
        EXPECT_TRUE(in.eof() || in.bad());
        if (length == 1) {
            EXPECT_EQ(text, L"\xFF");  // too short for a mark: 8-bit text
            continue;
        }
        // Twelve bytes give "line" and a CR where the full text has LF, so the CR is dropped
        // before comparing. At 22 bytes the last CR is the lone one, matches the full text and
        // stays.
        if (!text.empty() && text.back() == L'\r' && full.compare(0, text.size(), text) != 0)
            text.pop_back();  // the prefix ends between CR and LF
        EXPECT_EQ(full.compare(0, text.size(), text), 0);
        // An odd length, or one that ends inside the surrogate pair (bytes 22 to 25), cuts
        // a character: exactly then the stream fails.
        const bool cutsCharacter = length % 2 == 1 || length == 24;
        EXPECT_EQ(in.bad(), cutsCharacter);
    }
}

TEST(hbCodecvt, TheEncodingTableAnswersMarksAndBinaryMode) {
    const auto table = misc::MakeTextEncodingTable();
    // ASSERT, because the lines below index both entries. Their positions agree with the encoding
    // numbers 0 and 1 used above.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0]->GetByteOrderMark(), "");
    EXPECT_FALSE(table[0]->NeedsBinaryMode());
    EXPECT_EQ(table[0]->GetWideByteOrderMark(), L"");
    EXPECT_EQ(table[1]->GetByteOrderMark(), Bytes({0xFF, 0xFE}));
    EXPECT_TRUE(table[1]->NeedsBinaryMode()) << "UTF-16 makes its own line ends";
    // The wide form is the mark before encoding: one character U+FEFF, which becomes FF FE in
    // little-endian order.
    EXPECT_EQ(table[1]->GetWideByteOrderMark(), std::wstring(1, wchar_t(0xFEFF)));
}
