/*
 * Steps the syntax checker through short inputs and checks the order of its hooks and actions, its
 * line and column counts, its error reports and the parser exceptions. NumberGrammar supplies the
 * usual table and Grammar puts it behind a stream. Recorder is the checker under test; it logs
 * hooks and bound actions to one list, so the order across both can be compared. Reports go to
 * std::cout, which StdoutCapture redirects while it lives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

#include "ScannerTableBuilder.h"
#include "TestFiles.h"
#include "foundation/hbException.h"
#include "foundation/scanner/hbMemoryStream.h"
#include "foundation/scanner/hbParserException.h"
#include "foundation/scanner/hbSyntaxChecker.h"

using misc::hbException;
using misc::hbFunctionalAsciiFSM;
using misc::hbSyntaxChecker;

namespace {

// The values are the state numbers written into the table, and expected log lines such as
// "transition 0->1" spell them out as digits.
enum : uint16_t { kStart = 0, kNumber = 1, kError = 2, kEnd = 3 };
// Each value is the index of its name in the symbols list of NumberGrammar, so both must keep the
// same order.
enum : uint8_t { kPush, kGetFloat, kSetX, kOutputTriangle, kBang, kHigh, kUnbound, kSetXAgain };

// Numbers ended by ';' or ',' with blanks, carriage returns and line feeds between them; '!'
// leads to the error state with an output, '?' and '#' emit symbols nobody binds, and the bytes
// 0, 128 and 255 are accepted as "high" bytes.
std::vector<uint8_t> NumberGrammar() {
    ScannerTableBuilder t;
    t.stateCount = 4;
    t.startState = kStart;
    t.errorState = kError;
    t.endState = kEnd;
    t.extraClasses = {{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}, {' ', '\r'}, {0, 128, 255}};
    // Pairs not listed lead to the error state. A line feed is listed for kStart but not for
    // kNumber, so a number followed directly by a line feed is a syntax error, while one closed by
    // ';' first is not. Several tests use this to provoke a report.
    t.transitions = {{kStart, 256, kNumber}, {kNumber, 256, kNumber}, {kNumber, ';', kStart},
                     {kNumber, ',', kStart}, {kStart, 257, kStart},     {kStart, '\n', kStart},
                     {kStart, 258, kStart},  {kStart, '!', kError},     {kStart, '?', kStart},
                     {kStart, '#', kStart}};
    t.outputs = {{kStart, 256, {kPush}},
                 {kNumber, 256, {kPush}},
                 {kNumber, ';', {kGetFloat}},
                 {kNumber, ',', {kGetFloat, kSetX, kOutputTriangle}},
                 {kStart, '!', {kBang}},
                 {kStart, 258, {kHigh}},
                 {kStart, '?', {kUnbound}},
                 {kStart, '#', {kSetXAgain}}};
    // "{SetX}" stands at index 2 and again at 7. Registering by name reaches the first, which
    // leaves the symbol of '#' unbound.
    t.symbols = {"{PushCurrentSymbol}", "{GetFloat}", "{SetX}", "{OutputTriangle}",
                 "{Bang}", "{High}", "{Unbound}", "{SetX}"};
    return t.Bytes();
}

// A syntax checker that logs its hooks and binds every action but "Unbound" to a logger.
class Recorder : public hbSyntaxChecker {
public:
    explicit Recorder(std::istream& table, const std::wstring& debugSymbols = L"")
        : hbSyntaxChecker(table, debugSymbols) {
        // The table must hold all six names, or the expectation on RegisterFunction fails. A test
        // with a table of its own has to list them too.
        for (const char* name : {"PushCurrentSymbol", "GetFloat", "SetX", "OutputTriangle", "Bang", "High"}) {
            const std::string label = name;
            // The function captures this, so a copy of a Recorder would go on logging to the
            // original.
            EXPECT_TRUE(RegisterFunction(name, [this, label](hbFunctionalAsciiFSM& scanner) {
                EXPECT_EQ(&scanner, static_cast<hbFunctionalAsciiFSM*>(this));
                // Reading the symbol inside the action shows that it is already the byte being
                // stepped, as in "PushCurrentSymbol 7".
                log.push_back(label + (label == "PushCurrentSymbol" ? std::string(" ") + char(GetCurrentSymbol()) : ""));
            }));
        }
    }

    void StepAll(const std::string& input) {
        for (char c : input)
            Step(static_cast<uint8_t>(c));
    }

    std::vector<std::string> log;
    // When false, a syntax error is still logged but the base class does not get to write its
    // report.
    bool reportToStdout = true;

protected:
    void OnCharacter(uint8_t byte) override {
        log.push_back("char " + std::to_string(byte));
        hbSyntaxChecker::OnCharacter(byte);
    }
    void OnTransition(uint16_t from, uint8_t byte, uint16_t to) override {
        log.push_back("transition " + std::to_string(from) + "->" + std::to_string(to));
        hbSyntaxChecker::OnTransition(from, byte, to);
    }
    void OnSyntaxError(uint16_t from, uint8_t byte, uint16_t to) override {
        log.push_back("syntax error " + std::to_string(from) + " " + std::to_string(byte) + " " + std::to_string(to));
        if (reportToStdout)
            hbSyntaxChecker::OnSyntaxError(from, byte, to);
    }
};

// Collects what is written to std::cout while it lives.
class StdoutCapture {
public:
    // m_text is declared before m_saved and is therefore complete when its buffer is installed.
    // The destructor puts the old buffer back before m_text is destroyed; otherwise std::cout
    // would be left with a dangling buffer.
    StdoutCapture() : m_saved(std::cout.rdbuf(m_text.rdbuf())) {}
    ~StdoutCapture() { std::cout.rdbuf(m_saved); }
    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf* m_saved;
};

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const hbException& e) {
        return e.GetMessage().ToNarrow();
    }
    return "(nothing raised)";
}

struct Grammar {
    // bytes has to be declared before stream: members are built in that order, and the stream is
    // given the vector's pointer and size.
    std::vector<uint8_t> bytes = NumberGrammar();
    imemstream stream{bytes.data(), bytes.size()};
};

} // namespace

TEST(hbSyntaxChecker, StepUpdatesStateThenCharacterThenOutputsInOrderThenTransition) {
    Grammar g;
    Recorder r(g.stream);
    EXPECT_EQ(r.GetCurrentSymbol(), 0);
    EXPECT_EQ(r.Step('7'), kNumber);
    EXPECT_EQ(r.Step(','), kStart);
    EXPECT_EQ(r.Step(' '), kStart);
    const std::vector<std::string> expected = {
        "char 55", "PushCurrentSymbol 7", "transition 0->1",                                 // from the start state
        "char 44", "GetFloat", "SetX", "OutputTriangle", "transition 1->0",              // three in list order
        "char 32", "transition 0->0",                                                      // empty list: no call
    };
    EXPECT_EQ(r.log, expected);
    EXPECT_EQ(r.GetCurrentSymbol(), ' ');
}

TEST(hbSyntaxChecker, ZeroAndHighBytesAreSteppedLikeAnyOther) {
    Grammar g;
    Recorder r(g.stream);
    // The cast keeps 128 and 255 in the range 0 to 255; through a signed char they would be
    // negative. Each of the three bytes counts as one column.
    for (int b : {0, 128, 255})
        EXPECT_EQ(r.Step(static_cast<uint8_t>(b)), kStart) << b;
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "High"), 3);
    EXPECT_EQ(r.GetColumn(), 3u);
}

TEST(hbSyntaxChecker, AnUnboundSymbolRaisesWithItsNameAfterTheStateAdvanced) {
    Grammar g;
    Recorder fresh(g.stream);
    // The byte has been taken in before the missing function is noticed, so symbol and column
    // already show '?'. That transition leads back to kStart, which is why a digit is accepted
    // afterwards.
    EXPECT_EQ(MessageOf([&] { fresh.Step('?'); }), "Function {Unbound} is not defined");
    EXPECT_EQ(fresh.GetCurrentSymbol(), '?');
    EXPECT_EQ(fresh.GetColumn(), 1u);
    EXPECT_EQ(fresh.log, std::vector<std::string>{"char 63"}) << "the transition hook is skipped";
    EXPECT_EQ(fresh.Step('5'), kNumber) << "the scanner went on from the new state";
}

TEST(hbSyntaxChecker, RegisterFunctionBindsTheFirstMatchAndTheLaterFunction) {
    Grammar g;
    Recorder r(g.stream);
    // The table holds names in braces and the caller passes them bare, so "{SetX}" is looked up
    // with a second pair of braces and finds nothing.
    EXPECT_FALSE(r.RegisterFunction("Missing", [](hbFunctionalAsciiFSM&) {}));
    EXPECT_FALSE(r.RegisterFunction("{SetX}", [](hbFunctionalAsciiFSM&) {})) << "braces are added, not expected";
    int calls = 0;
    EXPECT_TRUE(r.RegisterFunction("GetFloat", [&](hbFunctionalAsciiFSM&) { ++calls; }));
    r.StepAll("1;");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "GetFloat"), 0) << "the later registration replaced the first";
    // "{SetX}" appears twice in the table; the name binds the first only.
    EXPECT_EQ(MessageOf([&] { r.Step('#'); }), "Function {SetX} is not defined");
}

TEST(hbSyntaxChecker, LinesAndColumnsCountAcrossCarriageReturnsAndLineFeeds) {
    struct Case {
        const char* name;
        std::string input;
        uint64_t line;
        uint64_t column;
        std::string current;
        std::string previous;
    };
    const Case cases[] = {
        {"nothing stepped", "", 0, 0, "", ""},
        {"one line", "12;", 0, 3, "12;", ""},
        {"carriage return stays in the line", "1;\r\n", 1, 0, "", "1;\r"},
        {"third line", "1;\r\n 23;\n\r", 2, 1, "\r", " 23;"},
        {"empty lines", "4;\n\n", 2, 0, "", ""},
        {"buffers swap back", "1;\n2;\n3;\n44", 3, 2, "44", "3;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grammar g;
        Recorder r(g.stream);
        r.StepAll(c.input);
        EXPECT_EQ(r.GetLineNumber(), c.line);
        EXPECT_EQ(r.GetColumn(), c.column);
        EXPECT_EQ(r.GetCurrentLine(), c.current);
        EXPECT_EQ(r.GetPreviousLine(), c.previous);
    }
}

TEST(hbSyntaxChecker, EveryStepIntoTheErrorStateReportsAgain) {
    Grammar g;
    Recorder r(g.stream);
    StdoutCapture out;
    r.StepAll("1;\n2\n3");
    // The feed after '2' arrives in kNumber, which has no transition for it. It is counted before
    // the report is written, so the position is 2:0 and '2' is already the previous line. The '3'
    // then goes from the error state to the error state and is reported at 2:1.
    EXPECT_EQ(out.Text(), "\tUnexpected symbol at: 2:0\n Previous line: '2'\n Current line: \"\"\n"
                          "\tUnexpected symbol at: 2:1\n Previous line: '2'\n Current line: \"3\"\n");
    const std::vector<std::string> expected = {"syntax error 1 10 2", "syntax error 2 51 2"};
    std::vector<std::string> reports;
    std::copy_if(r.log.begin(), r.log.end(), std::back_inserter(reports),
                 [](const std::string& s) { return s.rfind("syntax", 0) == 0; });
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(r.Step('5'), kError) << "the error state absorbs the rest";
}

TEST(hbSyntaxChecker, ATableThatStartsInTheErrorStateReportsTheFirstByte) {
    ScannerTableBuilder t;
    t.stateCount = 2;
    t.startState = 1;
    t.errorState = 1;
    t.endState = 0;
    t.transitions = {{0, 'a', 0}};
    t.symbols = {"{PushCurrentSymbol}", "{GetFloat}", "{SetX}", "{OutputTriangle}", "{Bang}", "{High}"};
    const std::vector<uint8_t> bytes = t.Bytes();
    imemstream stream(bytes.data(), bytes.size());
    Recorder r(stream);
    r.reportToStdout = false;
    r.StepAll("a");
    // State 1 has no transition on 'a' and stays where it is. The report follows from the state
    // entered being the error state, not from a change of state.
    EXPECT_EQ(r.log, (std::vector<std::string>{"char 97", "transition 1->1", "syntax error 1 97 1"}));
}

TEST(hbSyntaxChecker, OutputsOfTheStepIntoTheErrorStateComeBeforeTheReport) {
    Grammar g;
    Recorder r(g.stream);
    StdoutCapture out;
    r.StepAll(" 12;!");
    const std::vector<std::string> tail(r.log.end() - 4, r.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"char 33", "Bang", "transition 0->2", "syntax error 0 33 2"}));
    EXPECT_EQ(out.Text(), "\tUnexpected symbol at: 0:5\n Previous line: ''\n Current line: \" 12;!\"\n");
}

TEST(hbSyntaxChecker, ReportNamesStatesAndByteFromTheDebugSymbolFile) {
    testsupport::TestFolder folder;
    const std::vector<std::string> names = {"Start", "Number", "Error", "End"};
    struct Case {
        const char* name;
        std::wstring file;
        std::string namesLine;
    };
    const std::wstring missing = (folder.Path() / "missing.bin").wstring();
    const std::wstring all = WriteBytes(folder, "all.bin", DebugSymbolBytes(StandardByteNames(), names)).wstring();
    const std::wstring few =
        WriteBytes(folder, "few.bin", DebugSymbolBytes(StandardByteNames(), {"Start", "Number"})).wstring();
    // Without its last byte the file ends inside "End", whose three letters begin at size - 3.
    std::vector<uint8_t> cutBytes = DebugSymbolBytes(StandardByteNames(), names);
    cutBytes.pop_back();
    const std::filesystem::path cut = WriteBytes(folder, "cut.bin", cutBytes);
    // The input fails in Number on a line feed and enters Error. With only two state names, state
    // 2 has none, and the whole names line is left out instead of being shown in part. A missing
    // file or an empty file name adds nothing to the report, while a malformed file adds its
    // reason there and does not raise out of Step.
    const Case cases[] = {
        {"all names", all, "Number -> LF -> Error\n"},
        {"fewer state names than states", few, ""},
        {"no file", missing, ""},
        {"no file name", L"", ""},
        {"malformed file", cut.wstring(),
         "\tDebug symbols not shown: Debug-symbol file '" + cut.string() + "': the data ends at byte " +
             std::to_string(cutBytes.size()) + " inside the name of state 3 of 4 (begun at byte " +
             std::to_string(cutBytes.size() - 3) + "), before its closing 0 byte\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grammar g;
        Recorder r(g.stream, c.file);
        StdoutCapture out;
        r.StepAll("12\n");
        EXPECT_EQ(out.Text(), "\tUnexpected symbol at: 1:0\n Previous line: '12'\n Current line: \"\"\n" + c.namesLine);
    }
}

TEST(hbSyntaxChecker, DebugSymbolFileIsReadOnce) {
    testsupport::TestFolder folder;
    const std::filesystem::path file =
        WriteBytes(folder, "debug.bin", DebugSymbolBytes(StandardByteNames(), {"Start", "Number", "Error", "End"}));
    Grammar g;
    Recorder r(g.stream, file.wstring());
    // The names are loaded here, before the file is overwritten, and the report must still use
    // them. '!' is byte 33, named b33.
    r.LoadDebugSymbols();
    WriteBytes(folder, "debug.bin", DebugSymbolBytes(StandardByteNames(), {"S0", "S1", "S2", "S3"}));
    StdoutCapture out;
    r.StepAll("!");
    EXPECT_NE(out.Text().find("Start -> b33 -> Error\n"), std::string::npos) << out.Text();
}

TEST(hbSyntaxChecker, TableFromAFileOrAMalformedStream) {
    testsupport::TestFolder folder;
    const std::filesystem::path missing = folder.Path() / "parserSpec.bin";
    // A missing debug-symbol file is passed over, but a missing table file raises from the
    // constructor.
    EXPECT_EQ(MessageOf([&] { hbSyntaxChecker s(missing.wstring(), L""); }),
              "Scanner table file '" + missing.string() + "' does not exist or cannot be opened");

    hbSyntaxChecker fromFile(WriteBytes(folder, "parserSpec.bin", NumberGrammar()).wstring(), L"");
    EXPECT_TRUE(fromFile.RegisterFunction("PushCurrentSymbol", [](hbFunctionalAsciiFSM&) {}));
    EXPECT_EQ(fromFile.Step('3'), kNumber);

    std::vector<uint8_t> bytes = NumberGrammar();
    // The state count is stored low byte first, so clearing byte 0 turns 4 into 0.
    bytes[0] = 0;  // no states
    imemstream stream(bytes.data(), bytes.size());
    EXPECT_EQ(MessageOf([&] { hbSyntaxChecker s(stream, L""); }),
              "Scanner table: the state count is 0; a table needs at least one state");
}

TEST(hbParserException, MessagesByCodeAndTheClassIsKept) {
    struct Case {
        int32_t code;
        const wchar_t* keyword;
        const wchar_t* message;
    } cases[] = {
        {0, L"", L"Unknown exception"},
        {6250, L"", L"Parser not implemented"},
        {6251, L"", L"Unknown keyword!"},
        {6251, L"FEED", L"FEED - Unknown keyword!"},
        {17, L"x", L"Unknown exception."},
    };
    // A keyword that is not empty goes in front of the message for 6251. Code 17 gets the fallback
    // text and its keyword is dropped, but GetCode still returns 17.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        misc::hbParserException e(c.code, nullptr, c.keyword);
        EXPECT_EQ(e.GetCode(), c.code);
        EXPECT_EQ(e.GetMessage().GetText(), c.message);
    }
    hbException cause(3, L"cause");
    misc::hbParserException wrapped(6251, &cause, L"");
    ASSERT_EQ(wrapped.GetHistory().size(), 1u);
    EXPECT_EQ(wrapped.GetHistory()[0].message.GetText(), L"cause");
    const hbException& asBase = wrapped;
    // The copy and the throw both go through the base reference, yet the exception must arrive
    // with its derived type, or a handler for hbParserException would miss it.
    EXPECT_THROW(asBase.Clone()->Raise(), misc::hbParserException);

    // Built directly from a base exception, it takes over that exception's code and message, where
    // the pointer argument above put the cause into the history.
    misc::hbParserException copied(cause);
    EXPECT_EQ(copied.GetCode(), 3);
    EXPECT_EQ(copied.GetMessage().GetText(), L"cause");
}
