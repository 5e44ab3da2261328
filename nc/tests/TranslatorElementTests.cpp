// Profile elements and tool parts through the translator: element values land in the element
// added last, whatever its type, and never in an element that is gone.
#include <gtest/gtest.h>

#include "nc/tests/TranslatorTestSupport.h"
#include "nc/translator/hbNCTranslatorError.h"

using namespace CalvexUtil;

namespace {

// Goes through the instruction the interpreter recorded for that statement, so the fixture has to
// outlive the reference. A statement that was not recorded makes at throw, and one of another kind
// makes boost::get throw, so a wrong recording ends the test instead of giving a false contour.
const hbNCProfileContour& StockContour(const nctest::TranslatorFixture& f, std::size_t statement) {
    return boost::get<hbProfileStockDefInstruction>(f.interpreter.received.at(statement).instruction).GetContour();
}

TEST(TranslatorElements, ValuesAfterAnArcAndALine) {
    nctest::TranslatorFixture f;
    f.Run("STOCKPROFILE X ARC pc 3 4 pa 7 8 pe 9 9 ;");
    f.Run("STOCKPROFILE X LINE ps 1 1 pe 2 2 ra 2 ;");
    ASSERT_EQ(f.interpreter.received.size(), 2u);

    // pc after an arc sets its centre; pa and pe outside a line move only the point.
    const hbNCProfileElement& arc = StockContour(f, 0).at(0);
    EXPECT_EQ(arc.type, hbNCProfileElementType::Arc);
    EXPECT_EQ(arc.x1, 3.0);
    EXPECT_EQ(arc.y1, 4.0);
    // An arc keeps its radius in x2 and its start angle in y2. The zeros prove that neither pa 7 8
    // nor pe 9 9 was written there as if it were the end point of a line.
    EXPECT_EQ(arc.x2, 0.0);
    EXPECT_EQ(arc.y2, 0.0);

    // ra after a line sets its x2, the x of its end point.
    const hbNCProfileElement& line = StockContour(f, 1).at(0);
    EXPECT_EQ(line.type, hbNCProfileElementType::Line);
    EXPECT_EQ(line.x2, 2.0);
    EXPECT_EQ(line.y2, 2.0);
    // The point belongs to the translator and not to the instruction, so it can still be read
    // after the statement was output.
    EXPECT_EQ(f.translator.GetPointX(), 2.0);
}

// LINE meets a cube stock, which has no contour to add to. The error comes before the ";", so
// nothing is recorded and the cube stock stays pending.
TEST(TranslatorElements, AnElementItemOnAStockWithoutContourIsRejected) {
    nctest::TranslatorFixture f;
    EXPECT_THROW(f.Run("STOCKCUBE 0 0 0 10 10 10 LINE ps 0 0 pe 1 1 ;"), std::exception);
    EXPECT_TRUE(f.interpreter.received.empty());
    EXPECT_TRUE(f.translator.IsInstructionPending());
}

// The element of an earlier statement is gone once another instruction is current.
TEST(TranslatorElements, ElementValuesBeforeTheStatementsFirstElementAreRejected) {
    // Each text gives an element value before any LINE or ARC of its own, so the only element it
    // could reach is the line of the profile stock run before it.
    const char* const followers[] = {"GENERICTOOL ra 2 ;", "GENERICTOOL astart 2 ;", "GENERICTOOL asweep 2 ;",
                                     "GENERICTOOL pc 1 2 ;", "LATHETOOL GENERIC radius 2 ;",
                                     "STOCKPROFILE Y pm 1 2 ;"};
    for (const char* follower : followers) {
        SCOPED_TRACE(follower);
        // A refused statement stays unfinished in its translator, so each follower needs a fixture
        // of its own.
        nctest::TranslatorFixture f;
        f.Run("STOCKPROFILE Z LINE ps 0 0 pe 1 0 ;");
        EXPECT_THROW(f.Run(follower), hbNCTranslatorError);
        ASSERT_EQ(f.interpreter.received.size(), 1u);
        // On a line ra writes x2, so an ra 2 that still reached the old element would turn this 1
        // into 2.
        EXPECT_EQ(StockContour(f, 0).at(0).x2, 1.0) << "the earlier element was not touched";
    }
}

// Both statements create a profile stock, so comparing kinds cannot tell them apart. The element
// has to be tied to the one instruction it was added to.
TEST(TranslatorElements, ElementOfAnotherStatementOfTheSameKindIsGoneToo) {
    nctest::TranslatorFixture f;
    f.Run("STOCKPROFILE Z LINE ps 0 0 pe 1 0 ;");
    EXPECT_THROW(f.Run("STOCKPROFILE Z ra 5 ;"), hbNCTranslatorError);
}

TEST(TranslatorElements, ReplacingTheElementsPartVoidsTheElement) {
    nctest::TranslatorFixture f;
    // The line goes into the cutting part, as no part was named before it. CUTTING then starts
    // that part afresh, which drops the line and leaves ra 3 without an element.
    EXPECT_THROW(f.Run("GENERICTOOL LINE ps 0 0 pe 5 0 CUTTING ra 3 ;"), hbNCTranslatorError);

    // Another part does not touch the element: it stays settable.
    nctest::TranslatorFixture g;
    g.Run("GENERICTOOL LINE ps 0 0 pe 5 0 HOLDER ra 3 ;");
    ASSERT_EQ(g.interpreter.received.size(), 1u);
    const auto& tool = boost::get<hbGenericToolDefInstruction>(g.interpreter.received[0].instruction);
    // HOLDER changes the current part but adds no element, so the line in the cutting part is
    // still the last one added: ra 3 changes its x2 from 5 to 3.
    EXPECT_EQ(tool.GetCuttingPart().contour.at(0).x2, 3.0);
    EXPECT_TRUE(tool.GetHolderPart().contour.empty());
}

TEST(TranslatorElements, ElementsAfterAFilePartAndAfterAPartKeywordBelongToThatPart) {
    nctest::TranslatorFixture f;
    f.Run("GENERICTOOL CUTTINGFILE c.stl ARBOR arc pc 0 0 ra 1 astart 0 asweep 90 ;");
    const auto& tool = boost::get<hbGenericToolDefInstruction>(f.interpreter.received.at(0).instruction);
    EXPECT_EQ(tool.GetCuttingPart().fileName, U"c.stl");
    EXPECT_EQ(tool.GetCuttingPart().isFile, 1);
    // ARBOR ends the file part, so the arc lands in the arbor's contour and the cutting part keeps
    // just its file name.
    ASSERT_EQ(tool.GetArborPart().contour.size(), 1u);
    EXPECT_EQ(tool.GetArborPart().contour[0].sweepAngle, 90.0);
}

TEST(TranslatorElements, ParametricLatheToolsRejectLatheItemsButARadius) {
    const char* const rejected[] = {"LATHETOOL CYLINDER 10 X 0 Y 0 Z 1 LINE ps 0 0 pe 1 1 ;",
                                    "LATHETOOL DIAMOND 1 2 3 4 X 0 Y 0 Z 1 HOLDER ;",
                                    "LATHETOOL TRAPEZ 1 2 3 4 5 6 7 8 X 0 Y 0 Z 1 astart 4 ;",
                                    "LATHETOOL DRILL 1 2 3 X 0 Y 0 Z 1 HOLDERFILE h.stl ;",
                                    "STOCKFILE s.stl ARC ra 2 ;"};
    // None of these kinds has a contour or tool parts, so the LINE, HOLDER, astart, HOLDERFILE or
    // ARC that follows the regular values is refused before the statement is output.
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        nctest::TranslatorFixture f;
        EXPECT_THROW(f.Run(text), std::exception);
        EXPECT_TRUE(f.interpreter.received.empty());
    }
}

// A radius item after the values stores its own number into the instruction's radius.
TEST(TranslatorElements, RadiusItemAfterCylinderStockAndDrillTakesItsOwnValue) {
    // The statement first stores radius 10, and ra 7 replaces it. The drill below goes from 5 to 3
    // in the same way.
    const hbNCCurrentInstruction stock = nctest::TranslateOne("STOCKCYLINDER 50 10 1 2 3 0 0 1 ra 7 ;");
    EXPECT_EQ(boost::get<hbCylinderStockDefInstruction>(stock).GetRadius(), 7.0f);
    const hbNCCurrentInstruction drill = nctest::TranslateOne("LATHETOOL DRILL 5 40 118 X 0 Y 0 Z 1 ra 3 ;");
    EXPECT_EQ(boost::get<hbDrillLatheToolDefInstruction>(drill).GetRadius(), 3.0);
}

TEST(TranslatorElements, OutputClearsTheCurrentPart) {
    nctest::TranslatorFixture f;
    f.Run("GENERICTOOL HOLDERFILE h.stl ;");
    ASSERT_EQ(f.translator.GetCurrentKind(), hbNCInstructionKind::GenericTool) << "still current after output";
    // A generic tool accepts both actions as far as its kind goes. They are refused here because
    // the output left no current part that could take a line or a file name.
    EXPECT_THROW(f.Fire("AddStraightLine"), hbNCTranslatorError);
    EXPECT_THROW(f.Fire("SetFilename"), hbNCTranslatorError);
}

TEST(TranslatorFileNames, NamesThatAreNotUtf8AreRejectedAndStayCollected) {
    nctest::TranslatorFixture f;
    // The byte FF cannot occur in UTF-8, so the conversion fails. The raw bytes remain in the
    // symbol buffer, and no converted name is left behind.
    EXPECT_THROW(f.Run("STOCKFILE bad\xFF.stl ;"), std::exception);
    EXPECT_EQ(f.translator.GetSymbolBuffer(), "bad\xFF.stl");
    EXPECT_TRUE(f.translator.GetConvertedFileName().empty());
    EXPECT_TRUE(f.interpreter.received.empty());
}

} // namespace
