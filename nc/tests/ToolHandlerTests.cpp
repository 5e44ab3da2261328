// The milling and generic tool handlers: the built tool is appended, the adding mode of a
// generic tool applies from the next move on, part files are read relative to the job, and a
// builder's error appends nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/hbTextConversion.h"
#include "mesh/stl/hbSTLParserException.h"
#include "nc/tests/HandlerTestSupport.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/revolved/hbSpherMill.h"

using namespace CalvexUtil;
using nctest::PieceElements;

namespace {

// Parses jobs with tool statements and looks at the list of tools, the type built for each and the
// tool index of the moves. A statement adds its tool to the end of the list, and a move takes the
// index of the tool added last before it. The tool is appended only once its builder has
// succeeded, so the error tests can count what was built before the throw. A new parse starts with
// an empty list.
TEST(ToolHandler, MillingToolsAreAppendedInStatementOrder) {
    nctest::HandlingInterpreter interpreter;
    // The statements differ only in the second number. With 0 the result is a bull mill, and with
    // 5, half the diameter of 10, a spherical mill.
    nctest::ParseJob(interpreter, "TOOL 10 0 30 ;\nCUT ;\nTOOL 10 5 30 ;\nCUT ;\n");
    ASSERT_EQ(interpreter.tools.size(), 2u);
    EXPECT_NE(dynamic_cast<const cadcam::hbBullMill*>(&*interpreter.tools[0]), nullptr);
    EXPECT_NE(dynamic_cast<const cadcam::hbSpherMill*>(&*interpreter.tools[1]), nullptr);
    EXPECT_EQ(interpreter.moves[0].toolIndex, 0);
    EXPECT_EQ(interpreter.moves[1].toolIndex, 1);
    EXPECT_EQ(interpreter.handledInstructions, 4u);
}

TEST(ToolHandler, BuilderErrorsAppendNothing) {
    nctest::HandlingInterpreter interpreter;
    try {
        nctest::ParseJob(interpreter, "TOOL 10 0 30 ;\nTOOL 0 1 10 ;\n");
        ADD_FAILURE() << "no error";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"Radius of cutter is <= 0. Can't create tool!");
    }
    // The valid first tool stays and is the only statement counted.
    EXPECT_EQ(interpreter.tools.size(), 1u);
    EXPECT_EQ(interpreter.handledInstructions, 1u);
    EXPECT_THROW(nctest::ParseJob(interpreter, "GENERICTOOL CUTTINGFILE none.stl ;\n"), cadcam::hbSTLParserException);
    // Empty, and not one as above: this parse dropped the earlier tool, and its own failed while
    // its mesh was being read.
    EXPECT_TRUE(interpreter.tools.empty());
    EXPECT_TRUE(interpreter.toolAddingModes.IsEmpty());
}

// The adding mode is stored under the index of the next move, and the first value for an index
// stays. Both statements before the first CUT aim at index 0, so ADDING is kept and the second
// one's plain mode is dropped. The third aims at index 1 and stores false. Three tools therefore
// give two entries.
TEST(ToolHandler, GenericToolsWithAddingModeFromTheNextMove) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "GENERICTOOL ADDING " + PieceElements(5, 20) + ";\n" +
                                      "GENERICTOOL " + PieceElements(4, 20) + ";\n" +
                                      "CUT ;\n" +
                                      "GENERICTOOL " + PieceElements(3, 20) + ";\n" +
                                      "CUT ;\n");
    ASSERT_EQ(interpreter.tools.size(), 3u);
    for (const hbNCToolPointer& tool : interpreter.tools)
        EXPECT_NE(dynamic_cast<const cadcam::hbGenericRevolvedTool*>(&*tool), nullptr);
    ASSERT_EQ(interpreter.toolAddingModes.GetCount(), 2u);
    EXPECT_EQ(interpreter.toolAddingModes.Find(0), true) << "the first statement before a move wins";
    EXPECT_EQ(interpreter.toolAddingModes.Find(1), false);
    // Tool and mode follow different rules: move 0 uses the second tool, the last one before it,
    // but the mode of the first statement.
    EXPECT_EQ(interpreter.moves[0].toolIndex, 1);
    EXPECT_EQ(interpreter.moves[1].toolIndex, 2);
}

// One tool takes its cutting part from elements in the statement and its holder from a mesh file.
// The backslash in the file's path has to work as a folder separator.
TEST(ToolHandler, GenericToolPartFilesAreReadRelativeToTheJob) {
    const std::string folder = nctest::MakeTempFolder();
    std::filesystem::create_directory(folder + "/holders");
    nctest::WriteFile(folder + "/holders", "holder.stl", nctest::BoxSTL(-10, -10, 20, 10, 10, 60));
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, folder, "GENERICTOOL CUTTING " + PieceElements(5, 20) + "HOLDERFILE holders\\holder.stl ;\n");
    ASSERT_EQ(interpreter.tools.size(), 1u);
    EXPECT_NE(dynamic_cast<const cadcam::hbGenericRevolvedTool*>(&*interpreter.tools[0]), nullptr);
}

// All five kinds, whether built from sizes or from an insert's mesh, end up as the same class, a
// generic extruded tool.
TEST(ToolHandler, LatheToolsOfEveryKind) {
    const std::string folder = nctest::MakeTempFolder();
    std::filesystem::create_directory(folder + "/inserts");
    nctest::WriteFile(folder + "/inserts", "insert.stl", nctest::BoxSTL(0, 0, 0, 6, 6, 2));
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, folder,
                     "LATHETOOL CYLINDER 12 X 1 Y 0 Z 5 ;\n"
                     "LATHETOOL DIAMOND 0.8 12.7 55 0 X 0 Y 0 Z 1 ;\n"
                     "LATHETOOL DRILL 4 40 118 X 0 Y 0 Z 1 ;\n"
                     "LATHETOOL TRAPEZ 10 6 90 90 0 0 0 0 X 0 Y 0 Z 1 ;\n"
                     "LATHETOOL GENERIC CUTTINGFILE inserts\\insert.stl ;\n"
                     "TURN ;\n");
    ASSERT_EQ(interpreter.tools.size(), 5u);
    for (const hbNCToolPointer& tool : interpreter.tools)
        EXPECT_NE(dynamic_cast<const cadcam::hbGenericExtrudedTool*>(&*tool), nullptr);
    // TURN uses the last of the five tools, which has index 4.
    EXPECT_EQ(interpreter.moves[0].toolIndex, 4);
    EXPECT_EQ(interpreter.handledInstructions, 6u);
    // A trapezoid whose sides cross is refused by its builder and appends nothing.
    EXPECT_THROW(nctest::ParseJob(interpreter, "LATHETOOL TRAPEZ 10 10 30 30 0 0 0 0 X 0 Y 0 Z 1 ;\n"),
                 misc::hbException);
    // The five tools of the first parse are gone as well, because the second parse began with an
    // empty list.
    EXPECT_TRUE(interpreter.tools.empty());
}

} // namespace
