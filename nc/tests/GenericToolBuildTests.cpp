// Generic revolved tools of GENERICTOOL statements: the statement is translated by the
// language's grammar and the tool built from its instruction, so that both are checked together.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <boost/variant/get.hpp>

#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"
#include "mesh/stl/hbSTLParserException.h"
#include "nc/hbNCFileInterpreter.h"
#include "nc/tests/HandlerTestSupport.h"
#include "nc/tests/InterpreterTestSupport.h"
#include "nc/tests/TranslatorTestSupport.h"
#include "nc/toolbuild/hbNCGenericToolBuilder.h"
#include "nc/toolbuild/hbNCProfileContour.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/tests/ToolTestSupport.h"

using namespace CalvexUtil;
using nctest::PieceElements;

namespace {

// The reference form of boost::get throws boost::bad_get when the statement yields another kind of
// instruction, so a mistyped statement stops the test instead of building something else.
hbGenericToolDefInstruction Translate(const std::string& statement) {
    return boost::get<hbGenericToolDefInstruction>(nctest::TranslateOne(statement));
}

// "rev RxH" or "mesh WxH" (the largest x and the height of the solid), "rev empty" for a
// revolved solid without profile.
std::string DescribeSolid(const cadcam::hbToolPartDefinition<double>& part) {
    const auto* solid = part.GetSolidDefinition().get();
    std::string kind;
    if (const auto* revolved = dynamic_cast<const cadcam::hbRevolvedSolidDefinition<double>*>(solid)) {
        // Answered before the bounding box is requested, because a profile without members has no
        // extent to describe. This is the text that the tests expect for a holder or arbor that
        // was not given.
        if (revolved->GetProfile().IsEmpty())
            return "rev empty";
        kind = "rev ";
    } else if (dynamic_cast<const cadcam::hbMeshSolidDefinition<double>*>(solid)) {
        kind = "mesh ";
    } else {
        // No expected text has this form, so an unforeseen solid type shows up as a readable
        // mismatch.
        return "other solid";
    }
    const cadcam::hb2dBoundingBox<double> box = solid->GetPlanarBoundingBox();
    // Rounding to whole numbers keeps small floating-point errors out of the text: a largest x of
    // 4.9999999 and a height of 20 still read "5x20". Test sizes therefore have to be whole
    // numbers that differ from each other, or a mix-up would go unnoticed.
    return kind + std::to_string(static_cast<int>(std::lround(box.max.x))) + "x" +
           std::to_string(static_cast<int>(std::lround(solid->GetHeight())));
}

// "C ..." for a cutting part, "N ..." for a non-cutting part, followed by its solid.
std::string DescribePart(const cadcam::hbToolPartDefinition<double>& part) {
    // The letter comes from the class of the part and the rest from its solid, so a piece with the
    // right shape but the wrong cutting property still fails the comparison.
    if (dynamic_cast<const cadcam::hbCuttingPartDefinition<double>*>(&part))
        return "C " + DescribeSolid(part);
    if (dynamic_cast<const cadcam::hbNonCuttingPartDefinition<double>*>(&part))
        return "N " + DescribeSolid(part);
    return "? " + DescribeSolid(part);
}

// Keeps the order of the shaft, so comparing the result with an expected list checks the sequence
// of the parts as well as their content.
std::vector<std::string> DescribeShaft(const cadcam::hbToolShaft::Shaft& shaft) {
    std::vector<std::string> parts;
    for (const auto& part : shaft)
        parts.push_back(DescribePart(*part));
    return parts;
}

// What a built tool should look like, in the texts of the functions above. Shaft entries carry the
// C or N letter; holder and arbor are described by their solid alone, since each has its own place
// in the tool.
struct Expected {
    std::vector<std::string> shaft;
    std::string holder;
    std::string arbor;
};

// The ASSERT macros return from this function only, so a null or wrongly typed tool ends the check
// of one case while the caller's loop goes on with the next.
void ExpectTool(const misc::hbAutoPointer<cadcam::hbTool>& built, const Expected& expected) {
    ASSERT_FALSE(built.IsNull());
    const auto* tool = dynamic_cast<const cadcam::hbGenericRevolvedTool*>(built.get());
    ASSERT_NE(tool, nullptr) << "not a generic revolved tool";
    EXPECT_EQ(tool->GetUnitSystem(), measures::metric);
    EXPECT_EQ(DescribeShaft(tool->GetShaft()), expected.shaft);
    EXPECT_EQ(DescribeSolid(tool->GetHolder()), expected.holder);
    EXPECT_EQ(DescribeSolid(tool->GetArbor()), expected.arbor);
    EXPECT_EQ(tool->GetHolder().GetUnitSystem(), measures::metric);
    EXPECT_EQ(tool->GetArbor().GetUnitSystem(), measures::metric);
}

// The tool of the statement; a failure names the error.
misc::hbAutoPointer<cadcam::hbTool> Build(const std::string& statement, const std::wstring& folder) {
    // Translation happens inside the try block too, so a statement that yields the wrong kind of
    // instruction is reported here as a standard exception.
    try {
        return BuildGenericTool(Translate(statement), misc::hbString(folder));
    } catch (const misc::hbException& e) {
        ADD_FAILURE() << "error " << e.GetCode() << ": " << misc::WideToNarrow(e.GetMessage().GetText());
    } catch (const std::exception& e) {
        ADD_FAILURE() << "standard exception: " << e.what();
    }
    // The null pointer is the sign of failure for ExpectTool, which stops at its first assertion
    // and never dereferences it.
    return {};
}

// One row of a table test; the name goes into the trace, so a failure inside the shared check can
// be matched to its statement.
struct StatementCase {
    const char* name;
    std::string statement;
    Expected expected;
};

TEST(GenericToolBuild, InlinePiecesInEveryKindAndOrder) {
    // Pieces that follow no kind word count as cutting. The order in which kinds are first named
    // fixes the order of the shaft, while holder and arbor never enter it. For a repeated kind,
    // CUTTING 5x20, NONCUTTING 4x30, CUTTING 6x10 gives "C rev 6x10" and then "N rev 4x30": the
    // last contour wins but stays in the first place.
    const StatementCase cases[] = {
        {"one cutting piece and nothing else",
         "GENERICTOOL " + PieceElements(5, 20) + ";",
         {{"C rev 5x20"}, "rev empty", "rev empty"}},
        {"every kind",
         "GENERICTOOL CUTTING " + PieceElements(5, 20) + "NONCUTTING " + PieceElements(4, 30) + "SHAFT " + PieceElements(3, 40) + "HOLDER " +
             PieceElements(20, 60) + "ARBOR " + PieceElements(10, 40) + ";",
         {{"C rev 5x20", "N rev 4x30", "C rev 3x40"}, "rev 20x60", "rev 10x40"}},
        {"holder and arbor between the shaft pieces",
         "GENERICTOOL HOLDER " + PieceElements(20, 60) + "SHAFT " + PieceElements(3, 40) + "ARBOR " + PieceElements(10, 40) + "CUTTING " +
             PieceElements(5, 20) + ";",
         {{"C rev 3x40", "C rev 5x20"}, "rev 20x60", "rev 10x40"}},
        {"non-cutting before cutting",
         "GENERICTOOL NONCUTTING " + PieceElements(4, 30) + "CUTTING " + PieceElements(5, 20) + ";",
         {{"N rev 4x30", "C rev 5x20"}, "rev empty", "rev empty"}},
        {"a kind named again keeps its place and takes the last content",
         "GENERICTOOL CUTTING " + PieceElements(5, 20) + "NONCUTTING " + PieceElements(4, 30) + "CUTTING " + PieceElements(6, 10) + ";",
         {{"C rev 6x10", "N rev 4x30"}, "rev empty", "rev empty"}},
        {"pieces without elements add nothing, holder and arbor stay empty",
         "GENERICTOOL CUTTING " + PieceElements(5, 20) + "NONCUTTING SHAFT HOLDER ARBOR ;",
         {{"C rev 5x20"}, "rev empty", "rev empty"}},
        {"an inline shaft is a cutting part",
         "GENERICTOOL SHAFT " + PieceElements(3, 40) + "CUTTING " + PieceElements(5, 20) + ";",
         {{"C rev 3x40", "C rev 5x20"}, "rev empty", "rev empty"}},
        {"adding mode changes nothing",
         "GENERICTOOL ADDING " + PieceElements(5, 20) + "HOLDER " + PieceElements(20, 60) + ";",
         {{"C rev 5x20"}, "rev 20x60", "rev empty"}},
    };
    for (const StatementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Inline pieces name no file, so the folder is only a placeholder and need not exist.
        ExpectTool(Build(c.statement, L"/unused"), c.expected);
    }
}

TEST(GenericToolBuild, ArcWordsForPointsDoNotMoveTheArc) {
    // Lines and arcs share the same record fields, x2 and y2 being an end point for a line but
    // radius and start angle for an arc. If the trailing "pe 2 2" were stored there, the arc would
    // get radius 2 and start at 2 degrees.
    const hbGenericToolDefInstruction instruction =
        Translate("GENERICTOOL LINE ps 0 0 pe 5 0 arc pc 5 5 ra 5 astart 270 asweep 90 pa 1 1 pe 2 2 ;");
    cadcam::hb2dContour<double> contour;
    BuildProfileContour(instruction.GetCuttingPart().contour, contour);
    // The arc around (5, 5) with radius 5 starts at 270 degrees, which is (5, 0) and so the end of
    // the line. After a sweep of 90 degrees it ends at (10, 5), the end point expected below; the
    // tolerance absorbs the rounding of the angle functions.
    ASSERT_EQ(contour.GetMemberCount(), 2u);
    EXPECT_NEAR(contour.GetStartPoint().x, 0, 1e-12);
    EXPECT_NEAR(contour.GetStartPoint().y, 0, 1e-12);
    EXPECT_NEAR(contour.GetEndPoint().x, 10, 1e-12);
    EXPECT_NEAR(contour.GetEndPoint().y, 5, 1e-12);
}

// A flat mesh: two triangles spanning x from 0 to width and z from 0 to height at y = 0.
std::string SquareStl(int width, int height) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    // Both triangles use the diagonal from the origin to (width, 0, height), so together they
    // cover the rectangle. With z as the height of the solid, SquareStl(30, 50) is later described
    // as "mesh 30x50".
    auto facet = [](const std::string& a, const std::string& b, const std::string& c) {
        return "facet normal 0 0 0\n outer loop\n  vertex " + a + "\n  vertex " + b + "\n  vertex " + c +
               "\n endloop\nendfacet\n";
    };
    return "solid square\n" + facet("0 0 0", w + " 0 0", w + " 0 " + h) + facet("0 0 0", w + " 0 " + h, "0 0 " + h) +
           "endsolid square\n";
}

TEST(GenericToolBuild, HolderAndArborFilesAreReadRelativeToTheFolder) {
    const std::string folder = nctest::MakeTempFolder();
    std::filesystem::create_directories(folder + "/sub");
    // Every file gets its own size, so the description of the built tool tells which file was
    // read.
    nctest::WriteFile(folder + "/sub", "holder.stl", SquareStl(30, 50));
    nctest::WriteFile(folder, "arbor.stl", SquareStl(10, 40));
    const std::string elsewhere = nctest::MakeTempFolder();
    // Has the same file name as the arbor in the base folder but measures 12x30 instead of 10x40.
    // Were the absolute name looked up in the base folder by its last component, the result would
    // show the wrong size.
    const std::string absoluteArbor = misc::WideToNarrow(nctest::WriteFile(elsewhere, "arbor.stl", SquareStl(12, 30)));

    const StatementCase cases[] = {
        {"backslash in a relative name, absolute name quoted",
         "GENERICTOOL CUTTING " + PieceElements(5, 20) + "HOLDERFILE sub\\holder.stl ARBORFILE '" + absoluteArbor + "' ;",
         {{"C rev 5x20"}, "mesh 30x50", "mesh 12x30"}},
        {"file parts before inline ones",
         "GENERICTOOL ARBORFILE arbor.stl HOLDERFILE sub/holder.stl CUTTING " + PieceElements(5, 20) + ";",
         {{"C rev 5x20"}, "mesh 30x50", "mesh 10x40"}},
        {"inline holder, arbor from a file",
         "GENERICTOOL " + PieceElements(5, 20) + "HOLDER " + PieceElements(20, 60) + "ARBORFILE arbor.stl ;",
         {{"C rev 5x20"}, "rev 20x60", "mesh 10x40"}},
    };
    // The folder is tried with and without a trailing slash, because joining it to a relative name
    // has to give the same file either way.
    for (const std::string& base : {folder, folder + "/"}) {
        for (const StatementCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + base);
            ExpectTool(Build(c.statement, misc::NarrowToWide(base.c_str(), -1)), c.expected);
        }
    }
}

using tooltest::CodeChainOf;

// A shaft piece from a file is read (relative to the folder) into a part on a mesh solid; the
// tool's shaft checks accept revolved solids only and refuse it with their own error, which
// reaches the caller unchanged.
TEST(GenericToolBuild, ShaftPiecesFromFilesAreReadAndReachTheToolsShaftChecks) {
    const std::string folder = nctest::MakeTempFolder();
    nctest::WriteFile(folder, "piece.stl", SquareStl(3, 7));
    const std::wstring base = misc::NarrowToWide(folder.c_str(), -1);
    // Reference for the comparison: a shaft with a single cutting part on a mesh that has no
    // triangles. That is enough, as the refusal depends on the type of the solid and not on its
    // shape.
    cadcam::hbToolShaft::Shaft meshShaft{cadcam::hbToolShaft::PartPointer(
        new cadcam::hbCuttingPartDefinition<double>(cadcam::hbMeshSolidDefinition<double>(cadcam::hbTMesh<double>(
            measures::metric))))};
    // The expected codes are taken from constructing the tool directly instead of being written
    // out, so the test follows the tool model if its codes change.
    const std::vector<int32_t> direct = CodeChainOf([&] {
        const cadcam::hbRevolvedSolidDefinition<double> empty(measures::metric);
        cadcam::hbGenericRevolvedTool(cadcam::hbHolderDefinition<double>(empty),
                                      cadcam::hbArborDefinition<double>(empty), meshShaft, measures::metric);
    });
    // Without this check, two empty chains would compare equal and the loop below would pass
    // although nothing was refused.
    ASSERT_FALSE(direct.empty()) << "the tool model refuses mesh solids in the shaft";
    for (const char* word : {"CUTTINGFILE", "NONCUTTINGFILE", "SHAFTFILE"}) {
        const std::string statement = "GENERICTOOL " + std::string(word) + " piece.stl ;";
        SCOPED_TRACE(statement);
        // The file holds a complete mesh, so reading succeeds and the chain can match only if the
        // error comes from the tool. An error from the reader, or an extra code added on the way,
        // would make the chains differ.
        EXPECT_EQ(CodeChainOf([&] { BuildGenericTool(Translate(statement), misc::hbString(base)); }), direct);
    }
}

TEST(GenericToolBuild, MissingOrMalformedFilesFailWithTheReadersError) {
    const std::string folder = nctest::MakeTempFolder();
    // The text breaks off after the first vertex, so the reader meets the end of the file inside a
    // facet.
    nctest::WriteFile(folder, "truncated.stl", "solid x\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n");
    const misc::hbString base(misc::NarrowToWide(folder.c_str(), -1));
    for (const char* word : {"CUTTINGFILE", "NONCUTTINGFILE", "SHAFTFILE", "HOLDERFILE", "ARBORFILE"}) {
        for (const auto& [file, code] : {std::pair<std::string, int32_t>{"missing.stl", cadcam::hbSTLFileNotFoundCode},
                                         {"truncated.stl", cadcam::hbSTLUnexpectedEndCode}}) {
            // The inline piece supplies a valid cutting part, leaving the file as the only cause
            // of failure. For CUTTINGFILE the same kind is named twice, and the file takes the
            // place of the inline contour.
            const std::string statement = "GENERICTOOL " + PieceElements(5, 20) + std::string(word) + " " + file + " ;";
            SCOPED_TRACE(statement);
            try {
                BuildGenericTool(Translate(statement), base);
                ADD_FAILURE() << "no error";
            } catch (const cadcam::hbSTLParserException& e) {
                EXPECT_EQ(e.GetCode(), code);
            }
        }
    }
}

TEST(GenericToolBuild, FileNameWithoutUnicodeValueIsRefused) {
    hbGenericToolDefInstruction instruction = Translate("GENERICTOOL HOLDERFILE h.stl ;");
    // D800 is a surrogate, which has no meaning as a character on its own and cannot be converted
    // to UTF-16. It is set after translation, so that the name reaches the builder unchanged. The
    // hex escape ends at the dot because that is not a hex digit.
    instruction.EditPart(hbNCToolPartKind::Holder).fileName = U"h\xD800.stl";
    try {
        BuildGenericTool(instruction, misc::hbString(L"/tmp"));
        ADD_FAILURE() << "no error";
    } catch (const hbNCFileInterpreter::SemanticErrorException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"UTF32 -> UTF16 conversion failed");
    }
}

TEST(GenericToolBuild, ElementOfUnknownTypeFailsInEveryInlineKind) {
    // Word and kind of a row have to agree: the statement fills the part that the word names, and
    // the test then edits the second element of the part given by the kind.
    const struct {
        const char* word;
        hbNCToolPartKind kind;
    } kinds[] = {{"CUTTING", hbNCToolPartKind::Cutting},     {"NONCUTTING", hbNCToolPartKind::Noncutting},
                 {"SHAFT", hbNCToolPartKind::Shaft},         {"HOLDER", hbNCToolPartKind::Holder},
                 {"ARBOR", hbNCToolPartKind::Arbor}};
    for (const auto& k : kinds) {
        hbGenericToolDefInstruction instruction =
            Translate("GENERICTOOL " + std::string(k.word) + " " + PieceElements(5, 20) + ";");
        // The enumeration has a fixed underlying type, so 5 can be stored although no enumerator
        // has that value. The second element is changed, leaving a valid one before it, so the
        // failure comes partway through the contour.
        instruction.EditPart(k.kind).contour[1].type = static_cast<hbNCProfileElementType>(5);
        try {
            BuildGenericTool(instruction, misc::hbString(L"/unused"));
            ADD_FAILURE() << k.word << ": no error";
        } catch (const misc::hbException& e) {
            EXPECT_EQ(e.GetCode(), 0) << k.word;
            EXPECT_EQ(e.GetMessage().GetText(), L"Unknown error.") << k.word;
        }
    }
}

// A holder or arbor profile that the tool's checks refuse: their error reaches the caller as
// the tool constructor raised it.
TEST(GenericToolBuild, ToolConstructorErrorsPassThrough) {
    // The profile starts at (5, 0), runs inward to (3, 0) and then rises to (3, 10). Its elements
    // join up and have known types, so the contour itself can be built and the refusal is left to
    // the tool.
    const std::string inward = "LINE ps 5 0 pe 3 0 LINE ps 3 0 pe 3 10 ";
    const std::string piece = PieceElements(5, 20);
    for (const char* word : {"HOLDER", "ARBOR"}) {
        const hbGenericToolDefInstruction instruction =
            Translate("GENERICTOOL " + piece + std::string(word) + " " + inward + ";");
        // Decides which side of the direct construction gets the refused profile; the other side
        // gets an empty solid, as the builder leaves a part that the statement does not name.
        const bool holderIsBad = std::string(word) == "HOLDER";
        const std::vector<int32_t> direct = CodeChainOf([&] {
            cadcam::hb2dContour<double> bad;
            // Translated without a kind word, the profile lands in the cutting part, which serves
            // here just to obtain the contour.
            BuildProfileContour(Translate("GENERICTOOL " + inward + ";").GetCuttingPart().contour, bad);
            cadcam::hb2dContour<double> empty;
            const cadcam::hbRevolvedSolidDefinition<double> badSolid(bad, measures::metric);
            const cadcam::hbRevolvedSolidDefinition<double> emptySolid(empty, measures::metric);
            cadcam::hbToolShaft::Shaft shaft;
            // The shaft is made by the same function and from the same contour as the instruction
            // under test, so the two constructions differ in nothing but who calls the
            // constructor.
            AppendShaftPart(instruction.GetCuttingPart().contour, shaft, true);
            cadcam::hbGenericRevolvedTool(cadcam::hbHolderDefinition<double>(holderIsBad ? badSolid : emptySolid),
                                          cadcam::hbArborDefinition<double>(holderIsBad ? emptySolid : badSolid),
                                          shaft, measures::metric);
        });
        ASSERT_FALSE(direct.empty()) << word << ": the direct construction must fail";
        // Pins the first code as well, since comparing the two chains alone would also pass if
        // both failed for some unrelated reason.
        EXPECT_EQ(direct.front(), 2106) << word;
        EXPECT_EQ(CodeChainOf([&] { BuildGenericTool(instruction, misc::hbString(L"/unused")); }), direct) << word;
    }
}

// The flag selects the class of the part: true gives a cutting part, false a non-cutting one. The
// empty contour between the two calls has to leave no trace, so three calls yield two parts.
TEST(GenericToolBuild, AppendShaftPartAppendsOnePartOfTheFlagsKindOrNothing) {
    const hbNCProfileContour piece = Translate("GENERICTOOL " + PieceElements(5, 20) + ";").GetCuttingPart().contour;
    cadcam::hbToolShaft::Shaft shaft;
    AppendShaftPart(piece, shaft, true);
    AppendShaftPart({}, shaft, true);
    AppendShaftPart(piece, shaft, false);
    EXPECT_EQ(DescribeShaft(shaft), (std::vector<std::string>{"C rev 5x20", "N rev 5x20"}));

    // The unknown type sits in the last element, so the valid ones before it are converted first.
    // A part added to the shaft before its contour was complete would raise the size from 2 to 3.
    hbNCProfileContour bad = piece;
    bad.back().type = static_cast<hbNCProfileElementType>(9);
    EXPECT_THROW(AppendShaftPart(bad, shaft, true), misc::hbException);
    EXPECT_EQ(shaft.size(), 2u) << "nothing appended on failure";
}

} // namespace
