// The generated table as the interpreter receives it: the action names it emits are exactly
// those the translator binds, and the copy beside the program, with its debug names, is the
// embedded table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ActionTrace.h"
#include "foundation/hbTextConversion.h"
#include "foundation/scanner/hbMemoryStream.h"
#include "foundation/scanner/hbSyntaxChecker.h"

namespace CalvexUtil::tests {
namespace {

// The translator's 153 actions, by group.
const std::vector<std::string> kTranslatorActions = {
    // creation (38)
    "CreateCubeStock", "CreateCylinderStock", "CreateProfileStock", "CreateFileStock", "CreateTool",
    "CreateCylinderLatheTool", "CreateDiamondLatheTool", "CreateDrillLatheTool", "CreateTrapezLatheTool",
    "CreateGenericLatheTool", "CreateGenericTool", "CreateWireTool", "CreateLaserTool", "CreateTurningRotaryAxis",
    "CreateTargetFile", "CreateStockCombineFile", "CreateStockSubstractFile", "CreateCollisionFile",
    "CreateEngagementOutput", "CreateEngagementPrecision", "CreateClockwiseCircularCut",
    "CreateCounterClockwiseCircularCut", "CreateLinearCut", "CreateToolMove", "CreateRapidMove", "CreateTurnMove",
    "CreateThreadMove", "CreateWireCut", "CreateWireMove", "CreateMoveCollisionMesh", "CreateArcMove",
    "CreateTurningSpindleMode", "CreateMaxMoveLength", "CreateAddCollisionMesh", "CreateCollisionMeshSafety",
    "CreateWirePlanes", "CreateEccentricToolSpindleMode", "CreateAdditiveBox",
    // values (6)
    "PushCurrentSymbol", "GetSingleFP", "GetDoubleFP", "GetFileName", "SetDoublePointX", "SetDoublePointY",
    // stores (92)
    "SetBottomLeftX", "SetBottomLeftY", "SetBottomLeftZ", "SetUpperRightX", "SetUpperRightY", "SetUpperRightZ",
    "SetHeight", "SetRadius", "SetPositionX", "SetPositionY", "SetPositionZ", "SetAxisX", "SetAxisY", "SetAxisZ",
    "SetTurningRotaryAxisX", "SetTurningRotaryAxisY", "SetTurningRotaryAxisZ", "SetDiameter", "SetCornerRadius",
    "SetShoulderHeight", "SetDiameterTop", "SetExtrusionVectorX", "SetExtrusionVectorY", "SetExtrusionVectorZ",
    "SetNoseRadius", "SetInternalCircumscribedDiameter", "SetNoseAngle", "SetMountAngle", "SetLength", "SetAngle",
    "SetHorizontalLength", "SetVerticalHeight", "SetSideAngle1", "SetSideAngle2", "SetOffsetX", "SetOffsetY",
    "SetToolAddingMode", "SetFilename", "SetGougeThreshold", "SetExcessThreshold", "SetRedColorComponent",
    "SetGreenColorComponent", "SetBlueColorComponent", "SetAlphaColorComponent", "SetEngagementPrecision",
    "SetToolTipPosX", "SetToolTipPosY", "SetToolTipPosZ", "SetToolOrientationX", "SetToolOrientationY",
    "SetToolOrientationZ", "SetWireUpperPosX", "SetWireUpperPosY", "SetRollAngle", "SetThreadPitch",
    "SetThreadOffset", "SetSpindle", "SetArcCenterX", "SetArcCenterY", "SetArcCenterZ", "SetArcNormalX",
    "SetArcNormalY", "SetArcNormalZ", "SetMoveToRapid", "SetSweepAngle", "SetHeightChange", "SetRadiusChange",
    "SetClockwise", "SetTurningSpindleModeToMilling", "SetTurningSpindleModeToTurning",
    "SetTurningSpindleModeToAuto", "SetMaxMoveLength", "SetCollisionMeshSafety", "SetWirePlanesNormalX",
    "SetWirePlanesNormalY", "SetWirePlanesNormalZ", "SetWirePlanesPosition1", "SetWirePlanesPosition2",
    "SetEccentricToolSpindleModeToOn", "SetEccentricToolSpindleModeToOff", "SetEccentricToolSpindleAxisPositionX",
    "SetEccentricToolSpindleAxisPositionY", "SetEccentricToolSpindleAxisPositionZ",
    "SetEccentricToolSpindleAxisDirectionX", "SetEccentricToolSpindleAxisDirectionY",
    "SetEccentricToolSpindleAxisDirectionZ", "SetAdditiveBottomLeftX", "SetAdditiveBottomLeftY",
    "SetAdditiveBottomLeftZ", "SetAdditiveUpperRightX", "SetAdditiveUpperRightY", "SetAdditiveUpperRightZ",
    // contours (6)
    "AddStraightLine", "AddArc", "SetStartPoint", "SetCenterPoint", "SetEndPoint", "SetStartAngle",
    // tool parts (10)
    "SetInlineArborToolPart", "SetInlineCuttingToolPart", "SetInlineNoncuttingToolPart", "SetInlineHolderToolPart",
    "SetInlineShaftToolPart", "SetFileArborToolPart", "SetFileCuttingToolPart", "SetFileNoncuttingToolPart",
    "SetFileHolderToolPart", "SetFileShaftToolPart",
    // the end of a statement
    "OutputInstruction",
};

// Compares the names as sorted vectors rather than as sets, so a name that the table holds twice
// fails the test just like a missing or an additional one. When an action is added to the grammar
// or removed from it, the list above and the count of 153 have to change with it.
TEST(GrammarTable, EmitsExactlyTheTranslatorsActions) {
    // Checks the expected list itself before it is used. The groups add up to 38 + 6 + 92 + 6 + 10
    // + 1 = 153, and a set drops repeats, so 153 entries with one name written twice would give
    // 152. The assertion ends the test at once, because a comparison with a faulty list would say
    // nothing about the table.
    ASSERT_EQ(std::set<std::string>(kTranslatorActions.begin(), kTranslatorActions.end()).size(), 153u);
    std::vector<std::string> emitted = TableActionNames();
    std::vector<std::string> expected = kTranslatorActions;
    // The table has its own order and the list is ordered by group, so both are sorted to compare
    // contents alone.
    std::sort(emitted.begin(), emitted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(emitted, expected);
}

// Reads a whole file in binary mode, so that no line-end translation changes its bytes. A file
// that cannot be opened is reported with its path and yields an empty string; the check is an
// EXPECT because a fatal assertion cannot be used in a function that returns a value.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    // Stream buffer iterators hand over every byte, where formatted extraction would skip
    // whitespace by default.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GrammarTable, CopyBesideTheProgramIsTheEmbeddedTable) {
    // HB_RUNTIME_DIR must be a string literal, since it is joined to the file name at compile
    // time. Both sides are strings of known length, so zero bytes and a difference in size count
    // too.
    EXPECT_EQ(ReadBytes(HB_RUNTIME_DIR "/parserSpec.bin"), EmbeddedTable());
}

// Checks the number of names, not their wording: a debug file made for a table with another number
// of states fails the last comparison.
TEST(GrammarTable, DebugSymbolsNameEveryStateOfTheTable) {
    // Held in a named variable so that the bytes stay alive as long as the stream that gets their
    // address.
    const std::string table = EmbeddedTable();
    imemstream stream(table.data(), table.size());
    misc::hbSyntaxChecker checker(stream, misc::NarrowToWide(HB_RUNTIME_DIR "/parserDebugSymbols.bin", -1));
    checker.LoadDebugSymbols();
    // The scanner is stepped by single bytes, so the names must cover the values 0 to 255.
    EXPECT_EQ(checker.byteNames.size(), 256u);
    EXPECT_EQ(checker.stateNames.size(), checker.stateCount);
}

} // namespace
} // namespace CalvexUtil::tests
