/*
 * Checks the reading of message map text, from splitting a line into fields up to reading a whole
 * resource. A line counts as an entry if it holds exactly four hashes; it is then split into an
 * id, a section and a number, and other lines are skipped. Input is handed over as bytes and a
 * length, as the text need not end in a zero byte. The final test cuts a map at each length to
 * show that a partial text is read without error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <cstring>
#include <memory>

#include "foundation/hbRangeException.h"
#include "foundation/hbmiscException.h"
#include "foundation/messages/hbMessageMapText.h"
#include "foundation/messages/hbStringTokenizer.h"

using misc::hbString;

namespace {

// Gives -1 when the call does not throw; an exception of another type passes through and fails the
// test.
int32_t CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const hbmiscException& e) {
        return e.GetCode();
    }
    return -1;
}

// The bytes in a heap block of exactly their size, so that a read past the end is caught.
std::unique_ptr<unsigned char[]> Exact(const std::string& bytes) {
    // An empty text still gets a block of one byte, and nothing is copied into it.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[bytes.size() ? bytes.size() : 1]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return copy;
}

std::vector<misc::hbMsgMapEntry> Read(const std::string& text) {
    // The block is freed when this function returns, so the entries must hold their text
    // themselves.
    auto bytes = Exact(text);
    return misc::ReadMsgMapEntries(bytes.get(), text.size());
}

} // namespace

// Quotes keep a delimiter inside a field and are then removed, so "a#b" in quotes is one field. A
// quote left open runs to the end of the text. Empty fields are dropped, which is why "###" gives
// none, but blanks are kept.
TEST(StringTokenizer, Fields) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> fields;
    } cases[] = {
        {L"#7#\"exceptions\"#2018#", {L"7", L"exceptions", L"2018"}},
        {L"# 7 # exceptions # 2018 #", {L" 7 ", L" exceptions ", L" 2018 "}},
        {L"#\"a#b\"#c#", {L"a#b", L"c"}},
        {L"a\"\"b", {L"ab"}},
        {L"\"a#b", {L"a#b"}},
        {L"###", {}},
        {L"", {}},
    };
    // One tokenizer serves all rows, so Tokenize must drop the fields of the previous text.
    misc::hbStringTokenizer tokenizer(L"#", L"\"");
    for (const Case& c : cases) {
        tokenizer.Tokenize(c.text);
        std::vector<std::wstring> fields;
        for (uint32_t i = 0; i < tokenizer.GetTokenCount(); ++i)
            fields.push_back(tokenizer.GetToken(i).GetText());
        EXPECT_EQ(fields, c.fields) << hbString(c.text).ToNarrow();
    }
    // Each character of the new set separates on its own, and the old "#" no longer does.
    tokenizer.SetDelimiterChars(L";,");
    tokenizer.Tokenize(L"a;b,c#d");
    EXPECT_EQ(tokenizer.GetTokenCount(), 3u);
    EXPECT_EQ(tokenizer.GetToken(2).GetText(), L"c#d");
    // The index equals the count, the first one out of range.
    EXPECT_THROW(tokenizer.GetToken(3), misc::hbIdxRangeException<unsigned long long>);
}

// The count takes in hashes inside quotes and ignores blanks and tabs around the line. A line can
// therefore pass here and still be refused by ParseMsgMapEntry, as the one with "a#b" is.
TEST(MessageMapText, EntryLinesHoldExactlyFourHashes) {
    struct Case {
        const wchar_t* line;
        bool entry;
    } cases[] = {
        {L"#7#exceptions#2018#", true},  {L" \t#7#exceptions#2018#\t ", true}, {L"#7#exceptions#2018", false},
        {L"#7#exceptions#2018##", false}, {L"#\"a#b\"#2018#", true},            {L"", false},
        {L"; remark", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(misc::IsMsgMapEntryLine(c.line), c.entry) << hbString(c.line).ToNarrow();
}

TEST(MessageMapText, ParsingEntries) {
    misc::hbMsgMapEntry plain = misc::ParseMsgMapEntry(L"#7#\"exceptions\"#2018#");
    EXPECT_EQ(plain.GetId(), 7);
    EXPECT_EQ(plain.GetNumber(), 2018);
    EXPECT_EQ(plain.GetSection().GetText(), L"exceptions");
    // Blanks around the two numbers do no harm, but those around the section stay part of its
    // text.
    misc::hbMsgMapEntry blanks = misc::ParseMsgMapEntry(L"  # 7 # exceptions # 2018 #  ");
    EXPECT_EQ(blanks.GetId(), 7);
    EXPECT_EQ(blanks.GetNumber(), 2018);
    EXPECT_EQ(blanks.GetSection().GetText(), L" exceptions ");
    // Numbers end at the first character that is no digit, so "7x" gives 7.
    misc::hbMsgMapEntry tail = misc::ParseMsgMapEntry(L"#7x#s#12 and more#");
    EXPECT_EQ(tail.GetId(), 7);
    EXPECT_EQ(tail.GetNumber(), 12);

    struct Case {
        const char* what;
        const wchar_t* line;
        // 3606 means the line did not give three fields, 2579 that a field has no number to read.
        // In "#7##exceptions#" the empty field is dropped, which leaves two.
        int32_t code;
    } cases[] = {
        {"four hashes, two fields", L"#7##exceptions#", 3606},
        {"a quoted hash joins two fields", L"#\"a#b\"#2018#", 3606},
        {"id not a number", L"#x#exceptions#2018#", 2579},
        {"number not a number", L"#7#exceptions#n2018#", 2579},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeOf([&] { misc::ParseMsgMapEntry(c.line); }), c.code) << c.what;
}

TEST(MessageMapText, TextBoundsAndLines) {
    // Only the first two entries count: what follows the lone carriage return is not read as an
    // entry, and the last line has just three hashes.
    std::string text = "; remark\r\n#1#a#10#\r\n\n#2#b#20#\rcut#3#c#30#\n#3#c#30";
    std::vector<misc::hbMsgMapEntry> entries = Read(text);
    // Stops the test on a wrong count, before the entries are indexed.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].GetNumber(), 10);
    EXPECT_EQ(entries[1].GetSection().GetText(), L"b");

    // The text ends at its zero byte; without one, at the end of the resource.
    EXPECT_EQ(Read(std::string("#1#a#10#\n\0#2#b#20#\n", 20)).size(), 1u);
    // The last line needs no line end to count.
    EXPECT_EQ(Read("#1#a#10#\n#2#b#20#").size(), 2u);
    // A null pointer gives an empty list even though the length says 5.
    EXPECT_TRUE(misc::ReadMsgMapEntries(nullptr, 5).empty());

    // A line far longer than any buffer is read whole.
    std::string section(100000, 's');
    entries = Read("#5#" + section + "#50#\n#6#x#60#\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].GetSection().GetLength(), section.size());
    // The short line after the long one shows that reading resumes at the right place.
    EXPECT_EQ(entries[1].GetNumber(), 60);
}

TEST(MessageMapText, EveryTruncatedTextIsReadWithoutFault) {
    std::string full = "; map\r\n#7#\"exceptions\"#2018#\r\n # 8 # warn ings # 2019 # \n#9#x#1#";
    std::size_t last = 0;
    for (std::size_t length = 0; length <= full.size(); ++length) {
        std::vector<misc::hbMsgMapEntry> entries = Read(full.substr(0, length));
        // A longer cut may complete another entry but must never lose one that was already found.
        EXPECT_GE(entries.size(), last) << length;
        last = entries.size();
    }
    // The full text holds three entries, the last one without a line end.
    EXPECT_EQ(last, 3u);
}
