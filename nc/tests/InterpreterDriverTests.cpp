// The interpreter driver: the log texts, the second pass with error correction, the end of
// the file, file-name resolution and the choice of the grammar table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/hbTextConversion.h"
#include "nc/grammar/ncParserSpec.h"
#include "nc/tests/InterpreterTestSupport.h"

using namespace CalvexUtil;

namespace {

// What a test needs from a parse, copied out because the interpreter is local to ParseText and
// gone when it returns.
struct ParseRun {
    std::vector<std::wstring> log;  // without the first two lines (path and encoding)
    std::size_t handled = 0;
    std::vector<hbNCInstructionKind> kinds;
};

// Parses the text as a file of its own in a fresh folder. Exceptions from ParseFile pass through
// to the caller, which the tests that expect a syntax error rely on.
ParseRun ParseText(const std::string& text, bool correction) {
    const std::string folder = nctest::MakeTempFolder();
    nctest::TestInterpreter interpreter;
    interpreter.ParseFile(nctest::WriteFile(folder, "job.nc", text), -0.1f, 0.1f, correction);
    ParseRun run;
    // Relies on a finished parse having logged at least the path and the encoding; a parse that
    // throws does not get this far.
    run.log.assign(interpreter.log.begin() + 2, interpreter.log.end());
    run.handled = interpreter.handled.size();
    for (const auto& held : interpreter.handled)
        run.kinds.push_back(GetKind(held));
    return run;
}

// The correction messages of a run (the timing and move-count lines dropped).
std::vector<std::wstring> Corrections(const ParseRun& run) {
    std::vector<std::wstring> out;
    for (const std::wstring& line : run.log) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind(L"Error correction: ", 0) == 0)
            out.push_back(line);
    }
    return out;
}

// The tests append the line number to these texts. Lines count from 0, so an error in the first
// line of a file ends in "0".
const std::wstring missingSpace = L"Error correction: missing space before semicolon detected at line ";
const std::wstring missingSemicolon = L"Error correction: missing semicolon detected at line ";

TEST(InterpreterLog, TextsOfAParse) {
    const std::string folder = nctest::MakeTempFolder();
    // The literal is split after the byte order mark because a hex escape takes as many hex digits
    // as follow, and the C of CUT would be read as part of \xBF.
    const std::wstring path = nctest::WriteFile(folder, "job.nc", "\xEF\xBB\xBF" "CUT X 1 ;\nCUT X 2 ;\n");
    nctest::TestInterpreter interpreter;
    EXPECT_TRUE(interpreter.ParseFile(path, -0.2f, 0.3f, false));
    // Path, encoding, time and move count, in this order. The assertion guards the indexing below.
    ASSERT_EQ(interpreter.log.size(), 4u);
    EXPECT_EQ(interpreter.log[0], L"Parsing " + path);
    EXPECT_EQ(interpreter.log[1], L"UTF8 with Byte Order Mark  encoding detected");
    EXPECT_EQ(interpreter.log[2].rfind(L"Parsing of the NC file in: ", 0), 0u);
    // 27 is the length of the prefix checked above, so what remains is the number and its unit.
    const std::wstring seconds = interpreter.log[2].substr(27);
    EXPECT_EQ(seconds.substr(seconds.size() - 2), L"s.");
    // The first point must stand nine characters before the end: itself, six decimals and the two
    // characters of "s.". For "0.001234s.", which has ten characters, that is position 1.
    EXPECT_EQ(seconds.find(L'.'), seconds.size() - 9) << "six decimals: " << misc::WideToNarrow(seconds);
    EXPECT_EQ(interpreter.log[3], L"File has 2 moves");
    // The frame of every line.
    EXPECT_EQ(interpreter.logLines[0].rfind(L"HBKUtil: hbNCFileInterpreter.cpp (", 0), 0u);
    // The text begins after "):" followed by a tab and a blank, which is the mark LogText cuts at.
    // A change of the frame has to be made in both places.
    EXPECT_NE(interpreter.logLines[0].find(L"):\t Parsing "), std::wstring::npos);
    EXPECT_EQ(interpreter.logLines[0].back(), L'\n');
    EXPECT_EQ(interpreter.defaultGougeThreshold, -0.2f);
    EXPECT_EQ(interpreter.defaultExcessThreshold, 0.3f);
    EXPECT_EQ(interpreter.ncFilePath.GetText(), path);
}

// Each case lists the corrections in the order they are logged, and how many statements reach the
// handlers once the text is repaired.
TEST(InterpreterCorrection, EachRuleOnASmallFile) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::wstring> corrections;
        std::size_t handled;
    };
    const Case cases[] = {
        {"SpaceBeforeSemicolon", "CUT X 1;\n", {missingSpace + L"0"}, 1},
        {"StockAtTheLineEnd", "STOCKCUBE 0 0 0 10 10 10\nCUT ;\n", {missingSemicolon + L"0", missingSpace + L"0"}, 2},
        {"StockAtTheLineEndAfterABlank", "STOCKCUBE 0 0 0 10 10 10 \nCUT ;\n", {missingSemicolon + L"0"}, 2},
        {"CompleteStockBeforeALetterWithCrLf", "STOCKCUBE 0 0 0 10 10 10\r\nCUT ;\r\n", {missingSemicolon + L"1"}, 2},
        {"FileNameBeforeALetter", "COLLISIONFILE c.stl\r\nCUT ;\r\n", {missingSemicolon + L"1"}, 2},
        {"WireToolAtTheLineEnd", "WTOOL 0.2 50 \nCUT ;\n", {missingSemicolon + L"0"}, 2},
        // A target's thresholds follow its name and are no new statement.
        {"TargetThresholdsStayInTheTarget", "TARGETFILE t.stl 0.2 0.3 ;\n", {}, 1},
        {"NothingToCorrect", "CUT X 1 ;\r\nCUT ;", {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseRun run = ParseText(c.text, true);
        // Compares whole lists, so an extra, absent or reordered message fails too.
        EXPECT_EQ(Corrections(run), c.corrections);
        EXPECT_EQ(run.handled, c.handled);
    }
}

// These two texts are repaired in the test above. Without correction they must throw, so that a
// malformed statement is not changed unnoticed.
TEST(InterpreterCorrection, TheFirstPassDoesNotCorrect) {
    EXPECT_THROW(ParseText("CUT X 1;\n", false), hbNCFileInterpreter::SyntaxErrorException);
    EXPECT_THROW(ParseText("STOCKCUBE 0 0 0 10 10 10\nCUT ;\n", false), hbNCFileInterpreter::SyntaxErrorException);
}

// Differs from the stock and file-name cases with CR LF above: here the letter on the next line
// does not lead to an added semicolon, and the parse fails even with correction on.
TEST(InterpreterCorrection, SpindleModeBeforeCrLfIsNotCorrected) {
    EXPECT_THROW(ParseText("SETTURNINGSPINDLEMODE 1\r\nCUT ;\r\n", true), hbNCFileInterpreter::SyntaxErrorException);
}

TEST(InterpreterEndOfFile, ALastStatementWithoutSemicolonIsNeverLost) {
    // Without correction it is an error, so that the second pass runs.
    try {
        ParseText("CUT X 1 ;\nCUT X 2", false);
        // Reached only if nothing was thrown. It records a failure without throwing, so the
        // handler below does not swallow it.
        ADD_FAILURE() << "no error";
    } catch (const hbNCFileInterpreter::SyntaxErrorException& e) {
        EXPECT_EQ(e.GetLine(), 1u);
        // Lines and columns count from 0. "CUT X 2" fills columns 0 to 6, so column 7 is the
        // position just past the last character.
        EXPECT_EQ(e.GetColumn(), 7u);
    }
    // With correction it is closed like any missing ";".
    const ParseRun run = ParseText("CUT X 1 ;\nCUT X 2", true);
    EXPECT_EQ(run.handled, 2u);
    // Two messages for one place: the semicolon is added directly after the 2, and then the blank
    // before it is missing as well.
    EXPECT_EQ(Corrections(run), (std::vector<std::wstring>{missingSemicolon + L"1", missingSpace + L"1"}));
    // A statement cut inside a keyword value is reported in both passes.
    EXPECT_THROW(ParseText("CUT X 1 ;\nCUT X", true), hbNCFileInterpreter::SyntaxErrorException);
}

// With the quote still open, correction makes no difference: message and position must be the same
// in both passes.
TEST(InterpreterEndOfFile, AFileThatEndsInsideAQuotedFileNameIsAnErrorInBothPasses) {
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "corrected pass" : "first pass");
        try {
            ParseText("CUT ;\nSTOCKFILE 'my stock.stl", correction);
            ADD_FAILURE() << "no error";
        } catch (const hbNCFileInterpreter::SyntaxErrorException& e) {
            EXPECT_EQ(e.GetMessage().GetText(), L"Unexpected end of file: the last statement is not closed by \";\"");
            EXPECT_EQ(e.GetLine(), 1u);
            // The opening word, the blank and the quote take 11 columns and the name 12 more, so
            // column 23 is again the end of the file.
            EXPECT_EQ(e.GetColumn(), 23u);
        }
    }
}

TEST(InterpreterErrors, ShortMissingAndEngagementWithoutPrecision) {
    const std::string folder = nctest::MakeTempFolder();
    // Zero and three bytes, both below the four that the detection of the encoding reads.
    for (const char* text : {"", "CUT"}) {
        nctest::TestInterpreter interpreter;
        try {
            interpreter.ParseFile(nctest::WriteFile(folder, "short.nc", text), -0.1f, 0.1f, false);
            ADD_FAILURE() << "no error";
        } catch (const hbNCFileInterpreter::SemanticErrorException& e) {
            EXPECT_EQ(e.GetMessage().GetText(),
                      L"NC file contains less than 4 symbols, not sufficient to detect the type of UTF encoding");
        }
    }

    nctest::TestInterpreter interpreter;
    // The folder is freshly made and nothing of this name is written into it, so the path cannot
    // exist.
    const std::wstring missing = misc::NarrowToWide((folder + "/none.nc").c_str(), -1);
    try {
        interpreter.ParseFile(missing, -0.1f, 0.1f, false);
        ADD_FAILURE() << "no error";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"NC file '" + missing + L"' does not exist or is inaccessible");
    }

    // The recording handler sets engagementOutput but no statement sets engagementPrecision. The
    // driver can notice this only after the last statement, since the precision might still
    // follow.
    nctest::TestInterpreter engagement;
    try {
        engagement.ParseFile(nctest::WriteFile(folder, "e.nc", "ENGAGEMENTOUTPUT e.txt ;\nCUT ;\n"), -0.1f, 0.1f, false);
        ADD_FAILURE() << "no error";
    } catch (const hbNCFileInterpreter::SemanticErrorException& e) {
        EXPECT_EQ(e.GetMessage().GetText(),
                  L"ENGAGEMENTPRECISION was not specified or is too small. Please include the line "
                  L"\"ENGAGEMENTPRECISION [some-value]\" in you .nc file!");
    }
    EXPECT_EQ(engagement.handled.size(), 2u) << "every statement was handled first";
}

TEST(InterpreterParses, ASecondParseHoldsOnlyTheSecondFile) {
    const std::string folder = nctest::MakeTempFolder();
    nctest::TestInterpreter interpreter;
    interpreter.ParseFile(nctest::WriteFile(folder, "a.nc", "CUT ;\nCUT ;\nCUT ;\n"), -0.1f, 0.1f, false);
    EXPECT_EQ(interpreter.moves.size(), 3u);
    // Leaves a trace in the current move that the second parse has to remove; -1 is expected again
    // afterwards.
    interpreter.currentMove.toolIndex = 4;
    interpreter.ParseFile(nctest::WriteFile(folder, "b.nc", "CUT ; "), -0.1f, 0.1f, false);
    EXPECT_EQ(interpreter.moves.size(), 1u);
    EXPECT_EQ(interpreter.currentMove.toolIndex, -1) << "the current move starts afresh";
}

TEST(InterpreterFileNames, RelativeNamesResolveAgainstTheFolderOfTheFile) {
    struct Case {
        const char* name;
        std::u32string fileName;
        std::wstring resolved;
    };
    // Backslashes become slashes, while "." and ".." stay in the path and are not folded. An
    // absolute name drops the folder: "\data\x.stl" gives "/data/x.stl", whereas ".\sub\a.stl"
    // gives "/jobs/" followed by "./sub/a.stl".
    const Case cases[] = {
        {"Bare", U"a.stl", L"/jobs/a.stl"},
        {"DotBackslash", U".\\sub\\a.stl", L"/jobs/./sub/a.stl"},
        {"DotSlash", U"./a.stl", L"/jobs/./a.stl"},
        {"SubfolderBackslash", U"sub\\x.stl", L"/jobs/sub/x.stl"},
        {"ParentBackslash", U"..\\x.stl", L"/jobs/../x.stl"},
        {"ParentSlash", U"../x.stl", L"/jobs/../x.stl"},
        {"AbsoluteSlash", U"/data/x.stl", L"/data/x.stl"},
        {"AbsoluteBackslash", U"\\data\\x.stl", L"/data/x.stl"},
    };
    nctest::TestInterpreter interpreter;
    // Set directly, since resolving a name needs only the path of the NC file and no parse.
    interpreter.ncFilePath = L"/jobs/job.nc";
    // The folder keeps its closing slash, so a relative name can be appended as it is. The name of
    // the file comes without folder and extension.
    EXPECT_EQ(interpreter.GetNCFileFolder().GetText(), L"/jobs/");
    EXPECT_EQ(interpreter.GetNCFileName().GetText(), L"job");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(interpreter.ResolveFileName(c.fileName).GetText(), c.resolved);
        // A folder written with a backslash and without a closing separator must lead to the same
        // results as "/jobs/" above.
        EXPECT_EQ(interpreter.ResolveAgainstFolder(c.fileName, L"\\jobs").GetText(), c.resolved);
    }
    // The plain conversion changes only the character type; separators and folder are left to the
    // resolving functions.
    EXPECT_EQ(interpreter.ConvertFileName(U"..\\x.stl").GetText(), L"..\\x.stl") << "as written";
    try {
        // A lone surrogate is no valid code point. It is built by a cast because C++ does not
        // accept it as an escape in a literal.
        interpreter.ResolveFileName(std::u32string(1, static_cast<char32_t>(0xD800)));
        ADD_FAILURE() << "no error";
    } catch (const hbNCFileInterpreter::SemanticErrorException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"UTF32 -> UTF16 conversion failed");
    }
}

// The members are first given values that differ from the cleared state, since on a new
// interpreter the checks could pass without Reset doing anything.
TEST(InterpreterReset, ClearsPathsRollAndDefinition) {
    nctest::TestInterpreter interpreter;
    interpreter.ncFilePath = L"/a/b.nc";
    interpreter.stockFilePath = L"/a/s.stl";
    interpreter.auxiliaryPath = L"x";
    interpreter.currentMove.rollAngle = 30;
    interpreter.moves.resize(2);
    interpreter.Reset();
    EXPECT_TRUE(interpreter.ncFilePath.IsEmpty());
    EXPECT_TRUE(interpreter.stockFilePath.IsEmpty());
    EXPECT_TRUE(interpreter.auxiliaryPath.IsEmpty());
    EXPECT_EQ(interpreter.currentMove.rollAngle, 0.0f);
    EXPECT_TRUE(interpreter.moves.empty());
    // Asking for the name must also work on an empty path, and gives an empty name.
    EXPECT_TRUE(interpreter.GetNCFileName().IsEmpty());
}

TEST(InterpreterGrammar, ATableFileReplacesTheEmbeddedOneAndMustLoad) {
    const std::string folder = nctest::MakeTempFolder();
    const std::wstring job = nctest::WriteFile(folder, "job.nc", "CUT X 1 ;\n");

    nctest::TestInterpreter fromFile(misc::NarrowToWide(HB_RUNTIME_DIR "/parserSpec.bin", -1));
    // With a path given, the test class does not install the embedded table. The null pointer
    // shows that the parse below depends on the file alone.
    EXPECT_EQ(fromFile.memorySpec, nullptr);
    fromFile.ParseFile(job, -0.1f, 0.1f, false);
    EXPECT_EQ(fromFile.handled.size(), 1u);

    const std::wstring missing = misc::NarrowToWide((folder + "/parserSpec.bin").c_str(), -1);
    // Constructed outside the try block: naming an absent table is no error yet, only parsing with
    // it is.
    nctest::TestInterpreter withoutTable(missing);
    try {
        withoutTable.ParseFile(job, -0.1f, 0.1f, false);
        ADD_FAILURE() << "no error";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"NC parser specification file has not been found: " + missing);
    }

    // Takes the same path as the absent table above, now with content that is no table. The
    // message must name the file; the rest of its wording is left open.
    const std::wstring broken = nctest::WriteFile(folder, "parserSpec.bin", "not a table");
    nctest::TestInterpreter withBrokenTable(broken);
    try {
        withBrokenTable.ParseFile(job, -0.1f, 0.1f, false);
        ADD_FAILURE() << "no error";
    } catch (const misc::hbException& e) {
        EXPECT_NE(e.GetMessage().GetText().find(broken), std::wstring::npos) << misc::WideToNarrow(e.GetMessage().GetText());
    }
}

TEST(InterpreterGrammar, DefaultPathsAreBesideTheProgram) {
    // An empty path makes the interpreter fill in its default. The embedded table installed by the
    // test class does not change specPath.
    nctest::TestInterpreter interpreter(L"");
    const std::wstring spec = hbNCFileInterpreter::GetDefaultSpecPath().GetText();
    // 15 is the length of "/parserSpec.bin" with its slash, so a folder must come before the name.
    EXPECT_EQ(spec.substr(spec.size() - 15), L"/parserSpec.bin");
    EXPECT_EQ(interpreter.specPath.GetText(), spec);
    const std::wstring symbols = interpreter.debugSymbolsPath.GetText();
    // Taking off the 14 characters of "parserSpec.bin" leaves the folder with its closing slash,
    // which both paths must share.
    EXPECT_EQ(symbols.substr(0, spec.size() - 14), spec.substr(0, spec.size() - 14));
    EXPECT_EQ(symbols.substr(symbols.size() - 23), L"/parserDebugSymbols.bin");
}

} // namespace
