/*
 * Checks how scanner tables and debug-symbol files are read, packed and refused. A test describes
 * a table with ScannerTableBuilder, turns it into bytes and reads those through a memory stream, a
 * FILE or a file in a test folder. The unpacked form has a next state and an output list for each
 * pair of state and byte; the packed form made from it groups 16 bytes to a block and numbers the
 * distinct output lists. Many messages are compared word for word, byte offsets included, so a
 * change in the layout or in the order of the reader's checks shows up here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "ScannerTableBuilder.h"
#include "TestFiles.h"
#include "foundation/hbException.h"
#include "foundation/scanner/hbMemoryStream.h"
#include "foundation/scanner/hbOptimizedOutputFSMSpecification.h"

using misc::hbException;
using Unpacked = misc::hbOutputFSMSpecification<unsigned char, unsigned char, unsigned short>;
using Packed = misc::hbScannerTable;

namespace {

// Lets an exception from Read escape, so that the tests of malformed input can catch it through
// MessageOf.
Unpacked ReadUnpacked(const std::vector<uint8_t>& bytes) {
    imemstream stream(bytes.data(), bytes.size());
    Unpacked table;
    table.Read(stream);
    return table;
}

// Runs the action and gives back the text of the hbException it raises. Another kind of exception
// passes through and fails the test. The fixed text for the case without an exception lets one
// string comparison cover both outcomes.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const hbException& e) {
        return e.GetMessage().ToNarrow();
    }
    return "(nothing raised)";
}

// Next state and output-list id of (state, byte) in a packed table, as the scanner reads them.
std::pair<unsigned, unsigned> Lookup(const Packed& table, unsigned state, unsigned byte) {
    // A state owns 16 consecutive blocks of 16 bytes each. For state 0 and byte '5' (53) this is
    // block 3, and further down entry 5 of its sub-block.
    const Packed::Block& block = table.blocks[state * 16 + byte / 16];
    // A uniform block keeps the one answer for its 16 bytes in the record itself. Its
    // subBlockIndex is then a marker and must not be used as an index.
    if (block.subBlockIndex == Packed::kUniform)
        return {block.nextState, block.outputListId};
    const Packed::Entry& entry = table.subBlocks[block.subBlockIndex].entries[byte % 16];
    return {entry.nextState, entry.outputListId};
}

// Three states (start 0, error 1, end 2), digits as extra class 256 and byte 0 with byte 200
// as extra class 257; four symbols.
ScannerTableBuilder SmallTable() {
    // The sizes here fix the offsets quoted in later messages. The header takes 10 bytes, the
    // class count 4, the classes 4 + 10 and 4 + 2, and the transition count 4, so transition 0
    // starts at byte 38. Four transitions of 6 bytes and the output count put output entry 0 at
    // byte 66; entries of 6 and 8 bytes put the next two at 72 and 80.
    ScannerTableBuilder t;
    t.stateCount = 3;
    t.startState = 0;
    t.errorState = 1;
    t.endState = 2;
    t.extraClasses = {{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}, {0, 200}};
    // The transition on 'y' names the error state outright, which must give the same result as
    // leaving the pair out, in the table and in the entry count.
    t.transitions = {{0, 256, 0}, {0, 'x', 2}, {2, 257, 0}, {0, 'y', 1}};
    t.outputs = {{0, 256, {0}}, {0, 'x', {1, 2, 3}}, {2, 257, {}}};
    t.symbols = {"{PushCurrentSymbol}", "{SetX}", "", "{OutputTriangle}"};
    return t;
}

} // namespace

TEST(hbOutputFSMSpecification, ReadsHeaderTransitionsOutputsAndNames) {
    const Unpacked table = ReadUnpacked(SmallTable().Bytes());
    EXPECT_EQ(table.stateCount, 3u);
    EXPECT_EQ(table.startState, 0);
    EXPECT_EQ(table.endState, 2);
    EXPECT_EQ(table.errorState, 1);
    // The rows follow each other by state, so the entry for state s and byte b is at s * 256 + b.
    ASSERT_EQ(table.transitions.size(), 3u * 256);
    for (char d = '0'; d <= '9'; ++d)
        EXPECT_EQ(table.transitions[static_cast<unsigned char>(d)], 0) << d;
    EXPECT_EQ(table.transitions['x'], 2);
    EXPECT_EQ(table.transitions[2 * 256 + 0], 0) << "an extra class may hold byte 0";
    EXPECT_EQ(table.transitions[2 * 256 + 200], 0);
    // Pairs no transition names lead to the error state, and so does the error state's row.
    EXPECT_EQ(table.transitions['a'], 1);
    EXPECT_EQ(table.transitions[2 * 256 + 'x'], 1);
    for (unsigned b = 0; b < 256; ++b)
        ASSERT_EQ(table.transitions[1 * 256 + b], 1) << b;
    // Entries whose target is not the error state: 10 digits, 'x', the two bytes of class 257.
    EXPECT_EQ(table.transitionEntryCount, 13u);
    // Output entries are counted by the bytes they cover, not by the symbols in their lists: 10
    // for the digits, 1 for 'x' with its three symbols and 2 for class 257, whose list is empty.
    EXPECT_EQ(table.outputEntryCount, 13u);
    EXPECT_EQ(table.outputLists['5'], std::vector<uint8_t>{0});
    EXPECT_EQ(table.outputLists['x'], (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(table.outputLists['a'].empty());
    EXPECT_EQ(table.symbolCount, 4u);
    EXPECT_EQ(table.symbolNames, (std::vector<std::string>{"{PushCurrentSymbol}", "{SetX}", "", "{OutputTriangle}"}));
}

TEST(hbOutputFSMSpecification, LaterTransitionsAndOutputEntriesWin) {
    ScannerTableBuilder t;
    t.stateCount = 3;
    t.errorState = 2;
    t.endState = 2;
    t.extraClasses = {{'a', 'b', 'c'}};
    // Class 256 sets 'a', 'b' and 'c' first; the single-byte transitions after it then overwrite
    // 'b' and 'c'. Swapping the order in the file would change the table.
    t.transitions = {{0, 256, 1}, {0, 'b', 0}, {0, 'c', 2}};
    t.outputs = {{0, 256, {0, 1}}, {0, 'b', {1}}, {0, 'c', {}}};
    t.symbols = {"{A}", "{B}"};
    const Unpacked table = ReadUnpacked(t.Bytes());
    EXPECT_EQ(table.transitions['a'], 1);
    EXPECT_EQ(table.transitions['b'], 0);
    EXPECT_EQ(table.transitions['c'], 2) << "a later transition to the error state still replaces";
    EXPECT_EQ(table.outputLists['a'], (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(table.outputLists['b'], std::vector<uint8_t>{1});
    EXPECT_TRUE(table.outputLists['c'].empty());
    // Counted per transition and per entry, overlaps included; the one to the error state not.
    EXPECT_EQ(table.transitionEntryCount, 4u);
    EXPECT_EQ(table.outputEntryCount, 5u);
}

TEST(hbOutputFSMSpecification, ReadingStopsAfterTheLastNameAndTheFileFormIsTheSame) {
    std::vector<uint8_t> bytes = SmallTable().Bytes();
    // The next byte after the last name is 0 and the one after that 0x7F. Getting 0 back shows
    // that Read consumed nothing past the closing byte: one byte too many would give 0x7F, and a
    // stream at its end would give the end-of-file value.
    bytes.push_back(0);
    bytes.push_back(0x7F);
    imemstream stream(bytes.data(), bytes.size());
    Unpacked fromStream;
    fromStream.Read(stream);
    EXPECT_EQ(stream.get(), 0) << "the trailing bytes are left unread";

    // fmemopen opens a FILE over the same bytes, and the unique_ptr closes it even when an
    // assertion leaves the test early. The buffer must outlive the handle, which holds because
    // bytes is declared first.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fmemopen(bytes.data(), bytes.size(), "rb"), std::fclose);
    ASSERT_TRUE(file);
    Unpacked fromFile;
    fromFile.Read(file.get());
    EXPECT_EQ(fromFile.transitions, fromStream.transitions);
    EXPECT_EQ(fromFile.outputLists, fromStream.outputLists);
    EXPECT_EQ(fromFile.symbolNames, fromStream.symbolNames);
}

TEST(hbOutputFSMSpecification, EveryTruncationRaisesAndLeavesTheTableUnchanged) {
    const std::vector<uint8_t> whole = SmallTable().Bytes();
    const Unpacked reference = ReadUnpacked(whole);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        // A fresh buffer of exactly the prefix, so that the sanitizer sees any over-read.
        std::vector<uint8_t> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        imemstream stream(prefix.data(), prefix.size());
        // The target starts as a copy of a complete table, so a Read that had already replaced
        // transitions or names before it failed would show up as a difference below.
        Unpacked table = reference;
        const std::string message = MessageOf([&] { table.Read(stream); });
        // With position 0, rfind can match at the start only, so this asks whether the message
        // begins with the text. What follows "inside" names the item that was cut and varies with
        // the length.
        EXPECT_EQ(message.rfind("Scanner table: the data ends at byte " + std::to_string(length) + " inside ", 0), 0u)
            << message;
        EXPECT_EQ(table.transitions, reference.transitions);
        EXPECT_EQ(table.symbolNames, reference.symbolNames);
    }
}

TEST(hbOutputFSMSpecification, MalformedTablesNameWhatIsWrong) {
    // Each case spoils one part of SmallTable and leaves the rest valid, so its message pins down
    // one check of the reader.
    struct Case {
        const char* name;
        std::function<void(ScannerTableBuilder&)> change;
        const char* message;
    };
    // An offset in a message is where the entry starts, not where the bad field is: transition 1
    // is at 38 + 6 = 44 whichever field is wrong. With two extra classes the numbers end at 257,
    // so 258 is the first one out of range. The symbol count comes after the outputs in the data,
    // so symbol numbers can be judged only once it is read, yet the message still points back to
    // the output entry.
    const Case cases[] = {
        {"no states", [](auto& t) { t.stateCount = 0; }, "the state count is 0; a table needs at least one state"},
        {"too many states", [](auto& t) { t.stateCount = 65537; },
         "the state count 65537 is larger than 65536, the most that 16-bit state numbers can name"},
        {"start state", [](auto& t) { t.startState = 3; }, "the start state 3 is not below the state count 3"},
        {"end state", [](auto& t) { t.endState = 9; }, "the end state 9 is not below the state count 3"},
        {"error state", [](auto& t) { t.errorState = 3; }, "the error state 3 is not below the state count 3"},
        {"transition from", [](auto& t) { t.transitions[1].from = 3; },
         "transition 1 (at byte 44): the from state 3 is not below the state count 3"},
        {"transition class", [](auto& t) { t.transitions[2].cls = 258; },
         "transition 2 (at byte 50): the class 258 is not below the class count 258"},
        {"transition to", [](auto& t) { t.transitions[0].to = 70; },
         "transition 0 (at byte 38): the to state 70 is not below the state count 3"},
        {"output from", [](auto& t) { t.outputs[1].from = 5; },
         "output entry 1 (at byte 72): the from state 5 is not below the state count 3"},
        {"output class", [](auto& t) { t.outputs[2].cls = 300; },
         "output entry 2 (at byte 80): the class 300 is not below the class count 258"},
        {"symbol number", [](auto& t) { t.outputs[1].symbols = {1, 4, 2}; },
         "output entry 1 (at byte 72): the symbol number 4 is not below the symbol count 4"},
        {"no symbols", [](auto& t) { t.symbols.clear(); },
         "output entry 0 (at byte 66): the symbol number 0 is not below the symbol count 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerTableBuilder t = SmallTable();
        c.change(t);
        const std::vector<uint8_t> bytes = t.Bytes();
        EXPECT_EQ(MessageOf([&] { ReadUnpacked(bytes); }), std::string("Scanner table: ") + c.message);
    }
}

TEST(hbOutputFSMSpecification, HugeCountsFailAtTheEndOfTheDataWithoutHugeAllocations) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // A valid 10-byte header: two states, with the start, end and error state all 1.
    std::vector<uint8_t> header;
    ScannerTableBuilder::U32(header, 2);
    for (int i = 0; i < 3; ++i)
        ScannerTableBuilder::U16(header, 1);
    // Appends 32-bit words to a copy of the header. A zero is the count of an empty section, so
    // the last word lands in the field under test: {0, 0, 0xFFFFFFFF} has no classes and no
    // transitions, and the data ends after 10 + 12 = 22 bytes.
    auto with = [&](std::initializer_list<uint32_t> words) {
        std::vector<uint8_t> b = header;
        for (uint32_t w : words)
            ScannerTableBuilder::U32(b, w);
        return b;
    };
    // The extra class count is refused by its value, 65280 being 65536 less the 256 byte classes.
    // The other numbers are accepted as they are, and the reader fails on the first item it cannot
    // find. A transition is asked for as a whole, 6 bytes, but an output entry starts with its
    // 2-byte from state, hence the different sizes in the messages.
    const Case cases[] = {
        {"extra class count", with({0xFFFFFFFFu}),
         "the extra class count 4294967295 is larger than 65280, the most that 16-bit class numbers can name"},
        {"class length", with({1, 0xFFFFFFFFu}),
         "the data ends at byte 18 inside extra class 0 (class 256) (4294967295 bytes needed, 0 present)"},
        {"transition count", with({0, 0xFFFFFFFFu}),
         "the data ends at byte 18 inside transition 0 of 4294967295 (6 bytes needed, 0 present)"},
        {"output entry count", with({0, 0, 0xFFFFFFFFu}),
         "the data ends at byte 22 inside output entry 0 of 4294967295 (2 bytes needed, 0 present)"},
        {"symbol count", with({0, 0, 0, 0xFFFFFFFFu}),
         "the data ends at byte 26 inside symbol name 0 of 4294967295 (begun at byte 26), before its closing 0 byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageOf([&] { ReadUnpacked(c.bytes); }), std::string("Scanner table: ") + c.message);
    }
}

TEST(hbOutputFSMSpecification, NoMoreStatesThanTheHeaderAndTheTransitionsCanName) {
    // Each unpacked state costs 256 transition entries and 256 output lists: the state count
    // must be paid for with transitions, or a few bytes would allocate gigabytes.
    auto table = [](uint32_t states, uint32_t transitions) {
        ScannerTableBuilder t;
        t.stateCount = states;
        t.errorState = 1;
        // The modulo keeps the from state below the state count, so no transition is refused for
        // its own numbers and the state count is what the test is about.
        for (uint32_t i = 0; i < transitions; ++i)
            t.transitions.push_back({static_cast<uint16_t>(i % states), 'a', 0});
        return t.Bytes();
    };
    // A header and a transition count with no transition after it.
    auto claimedTransitions = [](uint32_t states, uint32_t transitions) {
        // The claimed 65535 transitions could name far more than 4096 states, so both limits on
        // the state count let this header pass. The reader must then stop at the first transition,
        // which is not there.
        std::vector<uint8_t> b;
        ScannerTableBuilder::U32(b, states);
        for (int i = 0; i < 3; ++i)
            ScannerTableBuilder::U16(b, 1);
        ScannerTableBuilder::U32(b, 0);
        ScannerTableBuilder::U32(b, transitions);
        return b;
    };
    // The bound is 3 states from the header plus 2 for each transition, its from and its to: two
    // transitions allow 3 + 2 * 2 = 7. The first case breaks both this bound and the cap of 4096
    // and gets the message of the bound, so the bound is checked first. In the last case 2047
    // transitions allow 3 + 4094 = 4097 states, so the cap alone refuses it.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"26 bytes declaring 65,536 states", table(65536, 0),
         "the state count 65536 is larger than the 3 states that the header and the 0 transitions can name"},
        {"one state more than three and two transitions name", table(8, 2),
         "the state count 8 is larger than the 7 states that the header and the 2 transitions can name"},
        {"a count of transitions that the data does not hold", claimedTransitions(4096, 65535),
         "the data ends at byte 18 inside transition 0 of 65535 (6 bytes needed, 0 present)"},
        // 32,767 transitions name 65,535 states within the bound above: 197 KB that would
        // unpack into about 430 MiB.
        {"65,535 states named by transitions", table(65535, 32767),
         "the state count 65535 is larger than 4096, the most states a scanner table may have"},
        {"one state above the cap", table(4097, 2047),
         "the state count 4097 is larger than 4096, the most states a scanner table may have"},
    };
    // 10 bytes of header and four empty counts of 4 bytes each.
    ASSERT_EQ(cases[0].bytes.size(), 26u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageOf([&] { ReadUnpacked(c.bytes); }), std::string("Scanner table: ") + c.message);
    }
    // Exactly as many states as can be named still load, up to the cap.
    for (const auto& [states, transitions] : {std::pair{7u, 2u}, std::pair{4096u, 2047u}}) {
        // 7 is the exact bound for 2 transitions. 4096 is the cap, and 2047 transitions are the
        // fewest whose bound reaches it, since 2046 allow just 4095.
        Unpacked loaded;
        const std::vector<uint8_t> bytes = table(states, transitions);
        imemstream stream(bytes.data(), bytes.size());
        loaded.Read(stream);
        EXPECT_EQ(loaded.stateCount, states);
    }
}

TEST(hbOutputFSMSpecification, LoadOfAFileThatDoesNotOpenLeavesTheTableEmpty) {
    testsupport::TestFolder folder;
    Unpacked table;
    // A file that does not open is no error for Load: nothing is raised and the table stays as it
    // was.
    table.Load((folder.Path() / "missing.bin").wstring());
    EXPECT_EQ(table.stateCount, 0u);
    EXPECT_TRUE(table.transitions.empty());

    std::vector<uint8_t> bytes = SmallTable().Bytes();
    // This removes the closing 0 of the last symbol name. A file that opens but is cut short does
    // raise, and the message starts with its path in place of the plain "Scanner table" used for
    // streams.
    bytes.resize(bytes.size() - 1);
    const std::filesystem::path file = WriteBytes(folder, "cut.bin", bytes);
    const std::string message = MessageOf([&] { table.Load(file.wstring()); });
    EXPECT_EQ(message.rfind("Scanner table file '" + file.string() + "': the data ends at byte", 0), 0u) << message;
}

TEST(hbOptimizedOutputFSMSpecification, PacksUniformAndNonUniformBlocks) {
    ScannerTableBuilder t;
    t.stateCount = 2;
    t.errorState = 1;
    t.endState = 1;
    std::vector<uint8_t> lowBlock;
    for (int b = 0x20; b < 0x30; ++b)
        lowBlock.push_back(static_cast<uint8_t>(b));
    t.extraClasses = {lowBlock};
    // Block 2 of state 0 (bytes 0x20-0x2F) goes to state 0 as a whole, with one output list:
    // uniform. Block 3 differs in a single entry's output list: non-uniform.
    std::vector<uint8_t> block3;
    for (int b = 0x30; b < 0x40; ++b)
        block3.push_back(static_cast<uint8_t>(b));
    t.extraClasses.push_back(block3);
    t.transitions = {{0, 256, 0}, {0, 257, 0}};
    // Both entries carry the list {0} and therefore share id 1, with id 0 going to the empty list.
    // In block 3 only '5' has it and the other 15 bytes keep the empty list, so the block cannot
    // be uniform although its next states all agree.
    t.outputs = {{0, 256, {0}}, {0, '5', {0}}};
    t.symbols = {"{A}"};
    Packed table;
    const std::vector<uint8_t> bytes = t.Bytes();
    imemstream input(bytes.data(), bytes.size());
    table.LoadOptimized(input);

    // 2 states of 16 blocks each, so the blocks of state 1 start at index 16.
    ASSERT_EQ(table.blocks.size(), 32u);
    EXPECT_EQ(table.blocks[2].subBlockIndex, Packed::kUniform);
    EXPECT_EQ(table.blocks[2].nextState, 0);
    EXPECT_EQ(table.blocks[2].outputListId, 1);
    ASSERT_NE(table.blocks[3].subBlockIndex, Packed::kUniform);
    ASSERT_EQ(table.subBlocks.size(), 1u);
    EXPECT_EQ(table.blocks[3].nextState, 0) << "a non-uniform record carries its first entry";
    EXPECT_EQ(Lookup(table, 0, '5'), (std::pair<unsigned, unsigned>{0, 1}));
    EXPECT_EQ(Lookup(table, 0, '4'), (std::pair<unsigned, unsigned>{0, 0}));
    EXPECT_EQ(Lookup(table, 0, 'a'), (std::pair<unsigned, unsigned>{1, 0}));
    // Every other block (the error state's included) is uniform to the error state.
    for (unsigned k = 0; k < 32; ++k) {
        if (k != 2 && k != 3) {
            EXPECT_EQ(table.blocks[k].subBlockIndex, Packed::kUniform) << k;
        }
    }
    EXPECT_EQ(table.blocks[16].nextState, 1);
    // The unpacked table is dropped; the header, counts and names stay.
    EXPECT_TRUE(table.transitions.empty());
    EXPECT_TRUE(table.outputLists.empty());
    EXPECT_EQ(table.stateCount, 2u);
    EXPECT_EQ(table.symbolNames, std::vector<std::string>{"{A}"});
    // The raw pointers must match the storage of the table's own vectors after packing. Code that
    // reads through them would otherwise look at different memory from Lookup.
    EXPECT_EQ(table.blockData, table.blocks.data());
    EXPECT_EQ(table.subBlockData, table.subBlocks.data());
    EXPECT_EQ(table.outputListData, table.distinctOutputLists.data());
}

TEST(hbOptimizedOutputFSMSpecification, OutputListIdsFollowFirstAppearanceWithTheEmptyListFirst) {
    ScannerTableBuilder t;
    t.stateCount = 2;
    t.errorState = 1;
    t.endState = 1;
    std::vector<uint8_t> all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<uint8_t>(b));
    t.extraClasses = {all};
    // No entry of the table is empty; ids still start at 1. State 1's lists come after
    // state 0's, and within a state by ascending byte, whatever the file order.
    t.outputs = {{0, 256, {2}}, {1, 256, {0, 1}}, {0, 'z', {1}}, {0, 'a', {0, 1}}};
    t.symbols = {"{A}", "{B}", "{C}"};
    Packed table;
    // The table has no transitions, so every pair leads to the error state. The output lists are
    // kept and numbered all the same.
    table.Optimize(ReadUnpacked(t.Bytes()));
    // In state 0, byte 0 brings {2} as id 1, 'a' (97) brings {0, 1} as id 2 and 'z' (122) brings
    // {1} as id 3. State 1 then finds {0, 1} already there and reuses id 2.
    const std::vector<std::vector<uint8_t>> expected = {{}, {2}, {0, 1}, {1}};
    EXPECT_EQ(table.distinctOutputLists, expected);
    EXPECT_EQ(Lookup(table, 0, 0).second, 1u);
    EXPECT_EQ(Lookup(table, 0, 'a').second, 2u);
    EXPECT_EQ(Lookup(table, 0, 'z').second, 3u);
    EXPECT_EQ(Lookup(table, 1, 0).second, 2u);
}

TEST(hbOptimizedOutputFSMSpecification, AtMost256DistinctOutputListsArePacked) {
    // Two-symbol lists {c / 16, c % 16} on byte c of state 0 give 256 distinct lists besides
    // the empty one of state 1; dropping one byte's list leaves exactly 256.
    auto build = [](bool all) {
        ScannerTableBuilder t;
        t.stateCount = 2;
        t.errorState = 1;
        t.endState = 1;
        // Byte 200 gets {12, 8}. Quotient and remainder together give the byte back, so no two of
        // these lists are equal.
        for (unsigned c = all ? 0 : 1; c < 256; ++c)
            t.outputs.push_back({0, static_cast<uint16_t>(c), {static_cast<uint8_t>(c / 16), static_cast<uint8_t>(c % 16)}});
        for (int s = 0; s < 16; ++s)
            t.symbols.push_back("{S" + std::to_string(s) + "}");
        return ReadUnpacked(t.Bytes());
    };
    Packed fits;
    fits.Optimize(build(false));
    // 255 lists and the empty one, with ids 0 to 255: the most that one byte can number.
    EXPECT_EQ(fits.distinctOutputLists.size(), 256u);

    Packed refused;
    const std::string message = MessageOf([&] { refused.Optimize(build(true)); });
    // The empty list has id 0 and byte c gets id c + 1, so byte 255 would need id 256, which no
    // longer fits in a byte. The message counts the lists from 1, hence list 257.
    EXPECT_EQ(message,
              "Scanner table: it has more than 256 distinct output lists (the empty one included), which one-byte "
              "ids cannot number; list 257 first appears at state 0, byte 255");
    // A refused table must look as if Optimize had never been called: no states, no blocks and a
    // null data pointer.
    EXPECT_EQ(refused.stateCount, 0u);
    EXPECT_TRUE(refused.blocks.empty());
    EXPECT_EQ(refused.blockData, nullptr);
}

TEST(hbOptimizedOutputFSMSpecification, InconsistentUnpackedTablesAreRefused) {
    Unpacked source = ReadUnpacked(SmallTable().Bytes());
    Packed table;
    {
        // Each case spoils a fresh copy of the source, so the changes do not add up. A table
        // altered after Read no longer has the ranges that Read checked, so Optimize has to check
        // them again before it uses the numbers.
        Unpacked bad = source;
        bad.transitions[5] = 3;
        EXPECT_EQ(MessageOf([&] { table.Optimize(bad); }),
                  "Scanner table: state 0, byte 5: the next state 3 is not below the state count 3");
    }
    {
        Unpacked bad = source;
        bad.outputLists[7] = {9};
        EXPECT_EQ(MessageOf([&] { table.Optimize(bad); }),
                  "Scanner table: state 0, byte 7: the symbol number 9 is not below the symbol count 4");
    }
    {
        Unpacked bad = source;
        // One entry fewer than stateCount * 256. The wording of the message is left open here;
        // only an exception is required.
        bad.transitions.pop_back();
        EXPECT_NE(MessageOf([&] { table.Optimize(bad); }), "(nothing raised)");
    }
    // The same target went through all three refusals, so none of them may have stored anything in
    // it.
    EXPECT_EQ(table.stateCount, 0u);
}

TEST(hbOptimizedOutputFSMSpecification, LoadOptimizedFromAFileThatDoesNotOpenStaysEmpty) {
    testsupport::TestFolder folder;
    Packed table;
    table.LoadOptimized((folder.Path() / "parserSpec.bin").wstring());
    EXPECT_EQ(table.stateCount, 0u);
    EXPECT_EQ(table.blockData, nullptr);
    // The earlier attempt leaves the object usable: the same table loads once the file exists,
    // with 3 * 16 = 48 blocks.
    table.LoadOptimized(WriteBytes(folder, "parserSpec.bin", SmallTable().Bytes()).wstring());
    EXPECT_EQ(table.stateCount, 3u);
    EXPECT_EQ(table.blocks.size(), 48u);
}

TEST(ReadNulTerminatedString, ReadsUpToTheZeroByteAndRaisesWithoutIt) {
    const char bytes[] = {'{', 'A', '}', 0, 0, 'b'};
    imemstream stream(bytes, sizeof bytes);
    EXPECT_EQ(misc::ReadNulTerminatedString(stream), "{A}");
    EXPECT_EQ(misc::ReadNulTerminatedString(stream), "");
    // The third read starts at 'b' and runs off the end. Its offsets count from where this read
    // began, not from the start of the stream, where 'b' has index 5.
    EXPECT_EQ(MessageOf([&] { misc::ReadNulTerminatedString(stream); }),
              "Name: the data ends at byte 1 inside the name (begun at byte 0), before its closing 0 byte");

    // Not const, because fmemopen takes a pointer to writable memory even when the mode is for
    // reading.
    char fileBytes[] = {'x', 'y', 0};
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fmemopen(fileBytes, sizeof fileBytes, "rb"), std::fclose);
    ASSERT_TRUE(file);
    EXPECT_EQ(misc::ReadNulTerminatedString(file.get()), "xy");
}

TEST(hbFSMSpecification, DebugSymbolsReplaceTheNamesOnlyWhenWhole) {
    testsupport::TestFolder folder;
    misc::hbFSMSpecification<unsigned char, unsigned short> spec;
    spec.LoadDebugSymbols((folder.Path() / "missing.bin").wstring());
    EXPECT_TRUE(spec.byteNames.empty());

    const std::vector<uint8_t> good = DebugSymbolBytes(StandardByteNames(), {"Start", "", "Number"});
    spec.LoadDebugSymbols(WriteBytes(folder, "debug.bin", good).wstring());
    ASSERT_EQ(spec.byteNames.size(), 256u);
    EXPECT_EQ(spec.byteNames[10], "LF");
    EXPECT_EQ(spec.stateNames, (std::vector<std::string>{"Start", "", "Number"}));

    // The cuts leave nothing at all, end inside the byte names (1169 bytes in all), just before
    // the closing 0 of "Start", and just before the last 0. Counted from the end, "Number" takes 7
    // bytes and the empty name 1, so taking off 9 also removes the 0 of "Start".
    for (std::size_t length : {std::size_t{0}, std::size_t{700}, good.size() - 9, good.size() - 1}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        imemstream stream(prefix.data(), prefix.size());
        const std::string message = MessageOf([&] { spec.ReadDebugSymbols(stream); });
        EXPECT_EQ(message.rfind("Debug-symbol data: the data ends at byte " + std::to_string(length), 0), 0u)
            << message;
        // The names from the whole file loaded above must survive each failed read, so new names
        // may replace them only after the input has been read to its end.
        EXPECT_EQ(spec.stateNames.size(), 3u);
        EXPECT_EQ(spec.byteNames[10], "LF");
    }
}
