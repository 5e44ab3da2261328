/*
 * Writes small ASCII STL texts to files, reads them back and checks either the resulting mesh or
 * the exact error. Texts pass through ReadText or Read, and ErrorOf turns an exception into an
 * Error whose code is -1 when nothing was raised. The tables separate three outcomes: accepted
 * spellings, syntax errors with code 0, and files that stop too early with code 2148. Further
 * tests cut a valid file at successive lengths, check the range limits of coordinates, and call
 * the number parser directly without a file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "mesh/stl/hbReadSTLFile.h"
#include "mesh/stl/hbSTLNumberText.h"
#include "mesh/tests/STLTestFiles.h"

using namespace stltest;
using cadcam::hbTMesh;

namespace {

const std::string kFacet =
    "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n endloop\nendfacet\n";

const std::string kSecondFacet =
    "facet normal 0 0 1\n outer loop\n  vertex 5 5 5\n  vertex 6 5 5\n  vertex 5 6 5\n endloop\nendfacet\n";

// Reads text as a float mesh without weld; the code and message of any error.
Error ReadText(const std::string& text, std::size_t* triangles = nullptr, bool weld = false) {
    Files files;
    const std::string path = files.Write("a.stl", text);
    return ErrorOf([&] {
        // The count is stored only after Read has returned, so on an error the caller's variable
        // keeps its old value. The fixed true keeps the normals given in the file.
        const hbTMesh<float> mesh = Read(path, true, weld);
        if (triangles)
            *triangles = mesh.GetTriangleCount();
    });
}

TEST(STLAsciiRead, WrittenFormWithCrLfAndUpperCaseGivesTheTriangles) {
    // A lone carriage return must separate lines just as a line feed or the pair does.
    for (const std::string& lineEnd : {std::string("\n"), std::string("\r\n"), std::string("\r")}) {
        Files files;
        const std::vector<Facet> cube = CubeFacets();
        const hbTMesh<float> mesh = Read(files.Write("cube.stl", AsciiSTL(cube, lineEnd)), true, false);
        // Stops the test here on a wrong count, because the loop below indexes both the mesh and
        // the cube up to 11.
        ASSERT_EQ(mesh.GetTriangleCount(), 12u);
        for (std::size_t t = 0; t < 12; ++t) {
            EXPECT_EQ(mesh.GetTriangleVertex(t, 0), cube[t].a) << "triangle " << t;
            EXPECT_EQ(mesh.GetTriangleVertex(t, 2), cube[t].c) << "triangle " << t;
            EXPECT_EQ(mesh.GetTriangles()[t].normal, cube[t].normal) << "triangle " << t;
        }
    }
}

TEST(STLAsciiRead, CubeWithWeldHasEightPointsWithoutThirtySix) {
    Files files;
    const std::string path = files.Write("cube.stl", AsciiSTL(CubeFacets()));
    // The 12 triangles have 36 corners, but a cube has only 8 distinct ones. Welding shares them,
    // and without it each triangle keeps its own three.
    EXPECT_EQ(Read(path, true, true).GetPoints().size(), 8u);
    EXPECT_EQ(Read(path, true, false).GetPoints().size(), 36u);
    EXPECT_EQ(Read<double>(path, false, true).GetPoints().size(), 8u);
}

TEST(STLAsciiRead, TwoSolidsGiveOneMesh) {
    std::size_t triangles = 0;
    // The second solid must add to the mesh rather than replace the first: one facet from each
    // gives 2 triangles.
    const Error error = ReadText("solid a\n" + kFacet + "endsolid a\nsolid b\n" + kSecondFacet + "endsolid b\n", &triangles);
    EXPECT_EQ(error.code, -1) << Narrow(error.message);
    EXPECT_EQ(triangles, 2u);
}

struct TextCase {
    const char* name;
    std::string text;
};

// Wraps the body in a named solid. Passing an empty end leaves the solid open, which the tests for
// unfinished files rely on.
std::string Solid(const std::string& body, const std::string& end = "endsolid\n") { return "solid x\n" + body + end; }

class STLAsciiAccepted : public testing::TestWithParam<TextCase> {};

TEST_P(STLAsciiAccepted, Spellings) {
    std::size_t triangles = 0;
    const Error error = ReadText(GetParam().text, &triangles);
    EXPECT_EQ(error.code, -1) << Narrow(error.message) << Narrow(error.detail);
    // Each accepted text has to contain exactly one facet, since the count is the same for the
    // whole table.
    EXPECT_EQ(triangles, 1u);
}

// The cases mark how loose the grammar is. Each half of a two-part keyword may be all upper or all
// lower case, independently of the other, so "endLOOP" passes. "end" and "facet" may stand several
// blanks apart, and text may follow "endfacet" on its line. Colour entries may come before the
// first facet, and a number ends where a letter that cannot continue it begins, so "3color" reads
// as 3 and then a keyword. Cutting 9 characters from kFacet removes "endfacet" with its line end;
// cutting 1 removes only the line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, STLAsciiAccepted,
    testing::Values(
        // The name holds "solid": the form probe looks for the lower-case word only.
        TextCase{"WholeFileUpperCase", "SOLID solid\nFACET NORMAL 0 0 1\nOUTER LOOP\nVERTEX 0 0 0\nVERTEX 1 0 0\nVERTEX 0 1 "
                                       "0\nENDLOOP\nENDFACET\nENDSOLID X\n"},
        TextCase{"UpperEndSpaceLowerLoop", Solid("facet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0 "
                                                 "END loop end facet\n")},
        TextCase{"LowerEndUpperLoop", Solid("facet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0 "
                                            "endLOOP endfacet\n")},
        TextCase{"EndAndFacetThreeSpacesApart", Solid(kFacet.substr(0, kFacet.size() - 9) + "end   facet\n")},
        TextCase{"UpperCaseEndLine", Solid(kFacet, "END SOLID x\n")},
        TextCase{"EndLineWithoutLineEnd", Solid(kFacet, "endsolid x")},
        TextCase{"NameAndTextAfterEndfacet", "solid name with spaces\n" + kFacet.substr(0, kFacet.size() - 1) +
                                                 " trailing text\nendsolid\n"},
        TextCase{"SolidWithoutName", "solid\n" + kFacet + "endsolid\n"},
        TextCase{"TabsAndLineEndsAsGaps", Solid("facet\tnormal\t0\t0\t1\n\nouter loop\r\nvertex\t0\n0\r0 vertex 1 0 0 "
                                                "vertex 0 1 0\tendloop\n\n\tendfacet\n")},
        TextCase{"ColourEntriesBeforeTheFacets", Solid("color 1 0.5 0\ncolor 0 0 1 " + kFacet)},
        TextCase{"ColourDirectlyFollowedByKeywords", Solid("color 1 2 3color 4 5 6" + kFacet)},
        TextCase{"UpperColourDirectlyFollowedByFacet", Solid("COLOR 1 2 3FACET NORMAL 0 0 1 OUTER LOOP VERTEX 0 0 0 "
                                                             "VERTEX 1 0 0 VERTEX 0 1 0 ENDLOOP ENDFACET\n")},
        TextCase{"CommentLinesAroundTheSolid", "# made in a test\n\n#second\n" + Solid(kFacet) + "\n# after\n"},
        TextCase{"BlanksAfterTheEndLine", Solid(kFacet) + " \t\r\n\n"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

class STLAsciiSyntaxErrors : public testing::TestWithParam<TextCase> {};

TEST_P(STLAsciiSyntaxErrors, RaiseTheScannerReport) {
    const Error error = ReadText(GetParam().text);
    EXPECT_EQ(error.code, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the reported position and lines open.
    EXPECT_EQ(error.message.rfind(L"\tUnexpected symbol at: ", 0), 0u) << Narrow(error.message);
}

// These are the near misses of the accepted spellings. A capital initial alone is refused, "outer
// loop" takes one space and not two, and "end" and "loop" may not be split by a tab. Text is
// allowed after "endfacet" but not after "endloop", and colours are refused once a facet has been
// read. A '#' needs a character before its line end, and nothing, not even a blank or a byte order
// mark, may precede the first keyword.
INSTANTIATE_TEST_SUITE_P(
    Cases, STLAsciiSyntaxErrors,
    testing::Values(
        TextCase{"CapitalInitialEndloop", Solid("facet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0 "
                                                "Endloop endfacet\n")},
        TextCase{"CapitalInitialSolid", "Solid x\n" + kFacet + "endsolid\n"},
        TextCase{"OuterAndLoopTwoSpacesApart", Solid("facet normal 0 0 1 outer  loop vertex 0 0 0 vertex 1 0 0 vertex 0 "
                                                     "1 0 endloop endfacet\n")},
        TextCase{"EndAndLoopTabApart", Solid("facet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0 "
                                             "end\tloop endfacet\n")},
        TextCase{"TextAfterEndloop", Solid("facet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0 "
                                           "endloop x\nendfacet\n")},
        TextCase{"FourthVertex", Solid("facet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0 vertex 1 "
                                       "1 0 endloop endfacet\n")},
        TextCase{"ColourAfterAFacet", Solid(kFacet + "color 1 2 3\n" + kSecondFacet)},
        TextCase{"CommentInsideASolid", Solid("# inside\n" + kFacet)},
        TextCase{"SolidWithoutFacets", Solid("")},
        TextCase{"HashDirectlyFollowedByLineEnd", "#\n" + Solid(kFacet)},
        TextCase{"BlankBeforeTheFirstKeyword", " " + Solid(kFacet)},
        TextCase{"ByteOrderMarkFirst", "\xEF\xBB\xBF" + Solid(kFacet)},
        TextCase{"NonAsciiByteInTheName", "solid caf\xC3\xA9\n" + kFacet + "endsolid\n"},
        TextCase{"TwoNormalComponents", Solid("facet normal 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0 "
                                              "endloop endfacet\n")},
        TextCase{"TextRightAfterTheEndLineWithoutLineEnd", Solid(kFacet, "endsolid x\tsolid y\n")}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(STLAsciiRead, SyntaxErrorReportNamesLineColumnAndBothLines) {
    const Error error = ReadText("solid a\nfacet x");
    EXPECT_EQ(error.code, 0);
    // The line number counts from 0 and the column from 1: 'x' is the seventh character of the
    // second line, hence 1:7. The current line is shown up to and including the offending symbol.
    EXPECT_EQ(error.message, L"\tUnexpected symbol at: 1:7\n Previous line: 'solid a'\n Current line: \"facet x\"\n");
}

TEST(STLAsciiRead, SyntaxErrorReportKeepsAZeroByteAndCarriageReturns) {
    // The explicit length of 15, 9 for the first line with its line end and 6 for the rest,
    // carries the zero byte into the string. Without it the text would stop after "fac".
    const Error error = ReadText(std::string("solid a\r\nfac\0et", 15));
    // The zero byte is appended as a one-character string, because a literal holding it would be
    // cut there. The report ends at that byte, the fourth of its line, so the following "et" does
    // not appear.
    const std::wstring expected = L"\tUnexpected symbol at: 1:4\n Previous line: 'solid a\r'\n Current line: \"fac" +
                                  std::wstring(1, L'\0') + L"\"\n";
    EXPECT_EQ(error.message, expected);
}

class STLAsciiUnfinished : public testing::TestWithParam<TextCase> {};

TEST_P(STLAsciiUnfinished, FilesRaise2148WithTheirEnd) {
    const Error error = ReadText(GetParam().text);
    EXPECT_EQ(error.code, 2148);
    EXPECT_EQ(error.message, L"Unexpected end of input stream occured when reading .stl file");
    EXPECT_EQ(error.detail.rfind(L"The file ends at ", 0), 0u) << Narrow(error.detail);
}

// In these texts everything read so far is valid and only the rest is absent, which sets them
// apart from syntax errors. A '#' as the last byte is an unfinished comment even after a complete
// solid, while "#" followed by a line end is a syntax error.
INSTANTIATE_TEST_SUITE_P(
    Cases, STLAsciiUnfinished,
    testing::Values(TextCase{"OnlyASolidLine", "solid x\n"},
                    TextCase{"InsideAFacet", "solid x\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n"},
                    TextCase{"RightAfterEndloop", "solid x\nfacet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 "
                                                  "vertex 0 1 0 endloop"},
                    TextCase{"AfterAFacetWithoutEndLine", Solid(kFacet, "")},
                    TextCase{"InsideTheEndKeyword", Solid(kFacet, "endsol")},
                    TextCase{"HashAtTheEnd", Solid(kFacet) + "#"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(STLAsciiRead, UnfinishedFileNamesItsEnd) {
    const Error error = ReadText("solid x\nfacet normal 0 0 1\n outer");
    EXPECT_EQ(Narrow(error.detail), "The file ends at 2:6 before the end of what it began (a solid needs its facets and "
                                    "its end line, a comment line a character after '#'). Previous line: 'facet "
                                    "normal 0 0 1' Current line: \" outer\"");
}

// Every prefix of a valid file: the whole mesh where the file may end (inside the end line),
// otherwise a clean error; never a part of the facets.
TEST(STLAsciiRead, EveryTruncationIsAnErrorOrTheWholeMesh) {
    Files files;
    const std::string whole = "solid t\n" + kFacet + kSecondFacet + "endsolid t\n";
    // Position just past the closing keyword. The name and line end after it are optional, so a
    // cut from here on still leaves a complete file.
    const std::size_t endLine = whole.find("endsolid") + std::string("endsolid").size();
    // Length 0 is left out because an empty file is no error. The whole text has 207 bytes and
    // endLine is 204, so lengths 204 to 206 must give both triangles and the shorter ones must
    // fail.
    for (std::size_t length = 1; length < whole.size(); ++length) {
        const std::string path = files.Write("cut" + std::to_string(length) + ".stl", whole.substr(0, length));
        hbTMesh<float> mesh(measures::metric);
        const Error error = ErrorOf([&] { cadcam::ReadSTLFile<float>(misc::hbString(path), mesh, true, false, true); });
        if (length >= endLine) {
            EXPECT_EQ(error.code, -1) << "length " << length;
            EXPECT_EQ(mesh.GetTriangleCount(), 2u) << "length " << length;
        } else {
            // Short prefixes without a line holding "solid" are taken as binary files.
            EXPECT_TRUE(error.code == 2148 || error.code == 3509) << "length " << length << " code " << error.code;
            // The mesh starts empty, so a count of 1 would show that the first facet had leaked
            // out of a failed read.
            EXPECT_EQ(mesh.GetTriangleCount(), 0u) << "length " << length;
        }
        std::filesystem::remove(path);
    }
}

TEST(STLAsciiRead, NumbersInTheirWrittenForms) {
    Files files;
    const std::string path = files.Write(
        "n.stl", Solid("facet normal 0 0 1 outer loop vertex 1.5e+003 +.5 -2.0E-1 vertex 2000 0 0 vertex 0 1 7e-1 "
                       "endloop endfacet\n"));
    // The double pass would fail if values went through float on the way, since 0.7f widened to
    // double is not 0.7.
    for (bool asDouble : {false, true}) {
        if (asDouble) {
            const hbTMesh<double> mesh = Read<double>(path);
            EXPECT_EQ(mesh.GetPoint(0), cadcam::hbTPoint3d<double>(1500, 0.5, -0.2));
            EXPECT_EQ(mesh.GetPoint(2).z, 0.7);
        } else {
            const hbTMesh<float> mesh = Read(path);
            EXPECT_EQ(mesh.GetPoint(0), Point(1500, 0.5f, -0.2f));
            EXPECT_EQ(mesh.GetPoint(2).z, 0.7f);
        }
    }
}

TEST(STLAsciiRead, ValuesBeyondTheRangeOnEitherSideAreRefusedAlike) {
    // 3.1e38 still fits in a float, whose largest value is about 3.4e38, yet it is refused: the
    // accepted range ends below the type's own limit. 1e39 does not fit at all. Both signs must
    // behave the same.
    for (const char* value : {"1e39", "-1e39", "3.1e38", "-3.1e38"}) {
        const Error error = ReadText(Solid(std::string("facet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex ") +
                                           value + " 1 0 endloop endfacet\n"));
        EXPECT_EQ(error.code, 3514) << value;
    }
    Files files;
    const std::string path = files.Write(
        "d.stl", Solid("facet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex -1e309 1 0 endloop endfacet\n"));
    // For a double mesh the limit follows the wider type: -1e309 overflows even a double and is
    // refused, while -1e300, far outside the float range, is read unchanged below.
    EXPECT_EQ(ErrorOf([&] { Read<double>(path); }).code, 3514);
    const std::string fits = files.Write(
        "e.stl", Solid("facet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex -1e300 1 0 endloop endfacet\n"));
    EXPECT_EQ(Read<double>(fits).GetPoint(2).x, -1e300);
}

struct NumberCase {
    const char* text;
    double value;
};

TEST(STLNumberText, LongestLeadingNumberOrZero) {
    // Parsing stops at the first character that cannot extend the number, so "12-3" gives 12, and
    // "1e" gives 1 because an exponent without digits is not taken. Text with no leading number
    // gives 0. Overflow is judged on the whole value and not on the exponent alone: "0.00001e400"
    // is 1e395 and becomes infinite, and "100000e-400" is 1e-395 and becomes 0.
    const NumberCase cases[] = {
        {"1.5e+003", 1500}, {"+.5", 0.5}, {"-2.0E-1", -0.2}, {"E", 0},     {"--1", 0},      {"+-1", 0},
        {"-+1", 0},         {"1e", 1},    {"1e+", 1},        {".", 0},     {"+", 0},        {"-", 0},
        {"12-3", 12},       {"1.2.3", 1.2}, {"0.5e-1", 0.05}, {"-0", -0.0}, {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL},
        {"1e-400", 0},      {"-1e-400", -0.0}, {"0.00001e400", HUGE_VAL}, {"100000e-400", 0}, {"1E5", 100000},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(cadcam::ParseSTLNumber<double>(c.text), c.value) << c.text;
        // -0.0 equals 0.0, so the comparison above cannot see a lost sign; the sign bit can.
        EXPECT_EQ(std::signbit(cadcam::ParseSTLNumber<double>(c.text)), std::signbit(c.value)) << c.text;
        EXPECT_EQ(cadcam::ParseSTLNumber<float>(c.text), float(c.value)) << c.text;
    }
    // 1e39 is finite as a double but beyond float, so the overflow has to be judged for the
    // requested type.
    EXPECT_EQ(cadcam::ParseSTLNumber<float>("1e39"), HUGE_VALF);
    EXPECT_EQ(cadcam::ParseSTLNumber<float>("-1e39"), -HUGE_VALF);
    EXPECT_EQ(cadcam::ParseSTLNumber<float>("0.1"), 0.1f);
}

} // namespace
