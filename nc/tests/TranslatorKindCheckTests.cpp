// The translator's actions against every instruction kind: each store, contour and part action
// works on the kinds that have its field and raises the standard exception (never a
// misc::hbException) on every other kind, leaving the instruction as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "foundation/hbException.h"
#include "nc/tests/TranslatorTestSupport.h"
#include "nc/translator/hbNCTranslatorError.h"

using namespace CalvexUtil;

namespace {

// The creating action of each kind (a move as a linear cut, kind 11 as a wire tool).
const char* const creationOfKind[hbNCInstructionKindCount] = {
    "CreateCubeStock", "CreateCylinderStock", "CreateProfileStock", "CreateFileStock", "CreateTool",
    "CreateCylinderLatheTool", "CreateDiamondLatheTool", "CreateDrillLatheTool", "CreateTrapezLatheTool",
    "CreateGenericLatheTool", "CreateGenericTool", "CreateWireTool", "CreateTurningRotaryAxis", "CreateTargetFile",
    "CreateStockCombineFile", "CreateStockSubstractFile", "CreateCollisionFile", "CreateEngagementOutput",
    "CreateEngagementPrecision", "CreateLinearCut", "CreateArcMove", "CreateTurningSpindleMode",
    "CreateMaxMoveLength", "CreateAddCollisionMesh", "CreateCollisionMeshSafety", "CreateWirePlanes",
    "CreateEccentricToolSpindleMode", "CreateAdditiveBox"};

using Kinds = std::set<int32_t>;
// The numbers are positions in creationOfKind: profile stock, generic lathe tool and generic tool.
// acceptedKinds copies this set during static initialization, which runs from top to bottom within
// a file, so the set has to stay above that map.
const Kinds contourKinds{2, 9, 10};

// The kinds on which each kind-checked action works.
const std::map<std::string, Kinds> acceptedKinds = {
    {"SetBottomLeftX", {0}}, {"SetBottomLeftY", {0}}, {"SetBottomLeftZ", {0}},
    {"SetUpperRightX", {0}}, {"SetUpperRightY", {0}}, {"SetUpperRightZ", {0}},
    {"SetHeight", {1, 4}}, {"SetRadius", {1, 7, 2, 9, 10}},
    {"SetPositionX", {1}}, {"SetPositionY", {1}}, {"SetPositionZ", {1}},
    {"SetAxisX", {1}}, {"SetAxisY", {1}}, {"SetAxisZ", {1}},
    {"SetTurningRotaryAxisX", {2, 12}}, {"SetTurningRotaryAxisY", {2, 12}}, {"SetTurningRotaryAxisZ", {2, 12}},
    {"SetDiameter", {4, 5, 11}}, {"SetCornerRadius", {4, 8}}, {"SetShoulderHeight", {4}}, {"SetDiameterTop", {4}},
    {"SetExtrusionVectorX", {5, 6, 7, 8}}, {"SetExtrusionVectorY", {5, 6, 7, 8}}, {"SetExtrusionVectorZ", {5, 6, 7, 8}},
    {"SetNoseRadius", {6}}, {"SetInternalCircumscribedDiameter", {6}}, {"SetNoseAngle", {6}},
    {"SetMountAngle", {6, 8}}, {"SetLength", {7, 11}}, {"SetAngle", {7}},
    {"SetHorizontalLength", {8}}, {"SetVerticalHeight", {8}}, {"SetSideAngle1", {8}}, {"SetSideAngle2", {8}},
    {"SetOffsetX", {8}}, {"SetOffsetY", {8}}, {"SetToolAddingMode", {10}},
    {"SetFilename", {3, 9, 10, 13, 14, 15, 16, 17, 23}},
    {"SetGougeThreshold", {13}}, {"SetExcessThreshold", {13}}, {"SetRedColorComponent", {13}},
    {"SetGreenColorComponent", {13}}, {"SetBlueColorComponent", {13}}, {"SetAlphaColorComponent", {13}},
    {"SetEngagementPrecision", {18}},
    {"SetToolTipPosX", {19}}, {"SetToolTipPosY", {19}}, {"SetToolTipPosZ", {19}},
    {"SetToolOrientationX", {19}}, {"SetToolOrientationY", {19}}, {"SetToolOrientationZ", {19}},
    {"SetWireUpperPosX", {19}}, {"SetWireUpperPosY", {19}}, {"SetRollAngle", {19}},
    {"SetThreadPitch", {19}}, {"SetThreadOffset", {19}}, {"SetSpindle", {19}},
    {"SetArcCenterX", {19, 20}}, {"SetArcCenterY", {19, 20}}, {"SetArcCenterZ", {19, 20}},
    {"SetArcNormalX", {19, 20}}, {"SetArcNormalY", {19, 20}}, {"SetArcNormalZ", {19, 20}},
    {"SetMoveToRapid", {19, 20}}, {"SetSweepAngle", {20, 2, 9, 10}},
    {"SetHeightChange", {20}}, {"SetRadiusChange", {20}}, {"SetClockwise", {20}},
    {"SetTurningSpindleModeToMilling", {21}}, {"SetTurningSpindleModeToTurning", {21}},
    {"SetTurningSpindleModeToAuto", {21}}, {"SetMaxMoveLength", {22}}, {"SetCollisionMeshSafety", {24}},
    {"SetWirePlanesNormalX", {25}}, {"SetWirePlanesNormalY", {25}}, {"SetWirePlanesNormalZ", {25}},
    {"SetWirePlanesPosition1", {25}}, {"SetWirePlanesPosition2", {25}},
    {"SetEccentricToolSpindleModeToOn", {26}}, {"SetEccentricToolSpindleModeToOff", {26}},
    {"SetEccentricToolSpindleAxisPositionX", {26}}, {"SetEccentricToolSpindleAxisPositionY", {26}},
    {"SetEccentricToolSpindleAxisPositionZ", {26}}, {"SetEccentricToolSpindleAxisDirectionX", {26}},
    {"SetEccentricToolSpindleAxisDirectionY", {26}}, {"SetEccentricToolSpindleAxisDirectionZ", {26}},
    {"SetAdditiveBottomLeftX", {27}}, {"SetAdditiveBottomLeftY", {27}}, {"SetAdditiveBottomLeftZ", {27}},
    {"SetAdditiveUpperRightX", {27}}, {"SetAdditiveUpperRightY", {27}}, {"SetAdditiveUpperRightZ", {27}},
    {"AddStraightLine", contourKinds}, {"AddArc", contourKinds}, {"SetStartPoint", contourKinds},
    {"SetCenterPoint", contourKinds}, {"SetEndPoint", contourKinds}, {"SetStartAngle", contourKinds},
    {"SetInlineArborToolPart", {9, 10}}, {"SetInlineCuttingToolPart", {9, 10}}, {"SetInlineHolderToolPart", {9, 10}},
    {"SetFileArborToolPart", {9, 10}}, {"SetFileCuttingToolPart", {9, 10}}, {"SetFileHolderToolPart", {9, 10}},
    {"SetInlineNoncuttingToolPart", {10}}, {"SetInlineShaftToolPart", {10}},
    {"SetFileNoncuttingToolPart", {10}}, {"SetFileShaftToolPart", {10}},
};

// The actions that work on every kind.
const std::set<std::string> kindFreeActions = {"PushCurrentSymbol", "GetSingleFP",     "GetDoubleFP",
                                               "GetFileName",       "SetDoublePointX", "SetDoublePointY",
                                               "OutputInstruction"};

// A fresh instruction of the kind as its statement starts it: generic tools open their
// cutting part, and the kinds with contours get one line, so element actions have an element.
void Prepare(nctest::TranslatorFixture& f, int32_t kind) {
    // Creation replaces whatever instruction was current, so an earlier case, accepted or refused,
    // leaves nothing behind that this one depends on.
    f.Fire(creationOfKind[kind]);
    // In these two kinds a contour belongs to a tool part, so a part must be open before the line
    // is added. The profile stock, kind 2, holds its contour itself and skips this step.
    if (kind == 9 || kind == 10)
        f.Fire("SetInlineCuttingToolPart");
    // Actions such as SetCenterPoint, SetStartAngle and, on these kinds, SetRadius write into the
    // element added last. Without the line they would be refused for want of an element, although
    // their kind is right.
    if (contourKinds.count(kind))
        f.Fire("AddStraightLine");
}

// Compares the two name lists in both directions: an action the table uses but the translator
// lacks fails the test, and so does a bound action that the table does not use.
TEST(TranslatorActions, TheTranslatorBindsExactlyTheTableActions) {
    std::vector<std::string> ours;
    // The names go into vectors and not sets, so a name bound twice also shows up as a difference.
    // Sorting removes the order, which does not matter here.
    for (const auto& action : hbNCBinaryTranslator::GetActions())
        ours.push_back(action.name);
    std::vector<std::string> table = nctest::EmbeddedTableActionNames();
    std::sort(ours.begin(), ours.end());
    std::sort(table.begin(), table.end());
    // The fixed count catches a change that adds or drops the same action on both sides, which the
    // comparison of the lists alone would let pass.
    EXPECT_EQ(ours.size(), 153u);
    EXPECT_EQ(ours, table);
}

// Keeps the lists above complete: a new action that neither creates an instruction nor stands in
// one of the two lists fails here by name, so it cannot miss the kind test below unnoticed.
TEST(TranslatorActions, EveryActionIsCheckedOrKindFree) {
    for (const auto& action : hbNCBinaryTranslator::GetActions()) {
        const std::string name = action.name;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the name begins with Create.
        const bool creation = name.rfind("Create", 0) == 0;
        EXPECT_TRUE(creation || kindFreeActions.count(name) || acceptedKinds.count(name)) << name;
    }
}

// Pairs each listed action with all 28 kinds. On an accepted kind the action just has to run
// without an exception; the stored values are checked by the statement tests.
TEST(TranslatorActions, KindCheckedActionsWorkOnTheirKindsAndRejectAllOthers) {
    // One translator for all: every case starts with the creation of its instruction.
    nctest::TranslatorFixture f;
    // SetHeight, for example, has the set {1, 4}: it must run on the cylinder stock and the basic
    // tool and be refused on the other 26 kinds.
    for (const auto& [action, accepted] : acceptedKinds) {
        for (int32_t kind = 0; kind < hbNCInstructionKindCount; ++kind) {
            SCOPED_TRACE(action + " on kind " + std::to_string(kind));
            // Has to run again for each pair, because an accepted action has changed the
            // instruction by then.
            Prepare(f, kind);
            if (accepted.count(kind)) {
                EXPECT_NO_THROW(f.Fire(action));
            } else {
                // Stays false when nothing is thrown and also when the wrong exception type
                // arrives, so both end in a failure below.
                bool rejected = false;
                try {
                    f.Fire(action);
                } catch (const hbNCTranslatorError& e) {
                    rejected = true;
                    // The message has to carry the action's name followed by a colon, so that an
                    // error can be traced to the action that raised it.
                    EXPECT_NE(std::string(e.what()).find(action + ": "), std::string::npos) << e.what();
                } catch (const misc::hbException&) {
                    ADD_FAILURE() << "a misc::hbException instead of the standard exception";
                }
                EXPECT_TRUE(rejected);
            }
            // Holds after success and after refusal alike: a store neither replaces the current
            // instruction nor outputs it.
            EXPECT_EQ(f.translator.GetCurrentKind(), static_cast<hbNCInstructionKind>(kind));
            EXPECT_TRUE(f.translator.IsInstructionPending());
        }
    }
}

TEST(TranslatorActions, ARejectedStoreLeavesTheInstructionAsItWas) {
    nctest::TranslatorFixture f;
    // The blank after 50 ends the number, so all three values are already stored when the foreign
    // actions are fired.
    f.Run("TOOL 10 1 50 ");  // the statement is not closed yet
    ASSERT_EQ(f.translator.GetCurrentKind(), hbNCInstructionKind::BasicTool);
    // Length belongs to kinds 7 and 11 and the bottom left corner to kind 0, while this is kind 4.
    // Both calls must fail before they write anything.
    EXPECT_THROW(f.Fire("SetLength"), std::exception);
    EXPECT_THROW(f.Fire("SetBottomLeftX"), std::exception);
    // The translator keeps its place between calls of Run, so this single character closes the
    // statement begun above, in spite of the two refused actions in between.
    f.Run(";");
    ASSERT_EQ(f.interpreter.received.size(), 1u);
    const auto& tool = boost::get<hbBasicToolDefInstruction>(f.interpreter.received[0].instruction);
    EXPECT_EQ(tool.GetDiameter(), 10.0f);
    EXPECT_EQ(tool.GetCornerRadius(), 1.0f);
    EXPECT_EQ(tool.GetHeight(), 50.0f);
}

// Creating an instruction must not reset the converted numbers or the characters collected so far,
// since those belong to the reading of the text and not to the instruction.
TEST(TranslatorActions, CreationLeavesValuesAndBufferAlone) {
    nctest::TranslatorFixture f;
    f.Run("TOOL 10 1 50 ; LATHETOOL DRILL 2.5 ");
    // Floats and doubles are kept apart. TOOL reads floats and leaves 50 as the last one; DRILL
    // reads doubles, so its 2.5 does not disturb the 50.
    EXPECT_EQ(f.translator.GetSingleValue(), 50.0f);
    EXPECT_EQ(f.translator.GetDoubleValue(), 2.5);
    f.Run("4");  // one byte of the next number, collected
    // Replaces the unfinished drill with a cube stock in the middle of a number, where a reset of
    // the buffer would lose the 4.
    f.Fire("CreateCubeStock");
    EXPECT_EQ(f.translator.GetSymbolBuffer(), "4");
    EXPECT_EQ(f.translator.GetSingleValue(), 50.0f);
    EXPECT_EQ(f.translator.GetDoubleValue(), 2.5);
    EXPECT_EQ(f.translator.GetCurrentKind(), hbNCInstructionKind::CubeStock);
}

TEST(TranslatorActions, DriverQueriesOfFileNamesAndStocks) {
    struct Case {
        const char* name;
        const char* text;
        // Tells whether GetFilenameData answers for the kind, not whether the kind has a file
        // name: engagement output and added collision mesh have one and are refused all the same.
        bool hasFileName;
        // Tells whether GetStockDefinition answers. That holds for the file, cube and cylinder
        // stocks, while a profile stock is refused.
        bool isStock;
    };
    const Case cases[] = {
        {"FileStock", "STOCKFILE s.stl ", true, true},
        {"Target", "TARGETFILE t.stl ", true, false},
        {"Combine", "COMBINEFILE c.stl ", true, false},
        {"Subtract", "SUBTRACTFILE d.stl ", true, false},
        {"Collision", "COLLISIONFILE e.stl ", true, false},
        {"EngagementOutputIsNotAsked", "ENGAGEMENTOUTPUT f.txt ", false, false},
        {"AddCollisionMeshIsNotAsked", "ADDCOLLISIONMESH g.stl ", false, false},
        {"Cube", "STOCK 0 0 0 1 1 1 ", false, true},
        {"Cylinder", "STOCKCYLINDER 1 1 0 0 0 0 0 1 ", false, true},
        {"Profile", "STOCKPROFILE X ", false, false},
        {"Move", "CUT X 1 ", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nctest::TranslatorFixture f;
        // The texts have no ";", so the queries see an instruction that is still pending. The
        // blank at the end closes the last name or number, which would otherwise still be in the
        // buffer and not in the instruction.
        f.Run(c.text);
        const hbNCInstructionKind kind = f.translator.GetCurrentKind();
        const hbNCInstruction& instruction = f.translator.CurrentInstruction();
        // The queries take the kind and the instruction as separate arguments, so the two have to
        // agree before the results below mean anything.
        EXPECT_EQ(instruction.GetType(), kind);
        if (c.hasFileName)
            EXPECT_FALSE(hbNCBinaryTranslator::GetFilenameData(kind, instruction).GetFileName().empty());
        else
            EXPECT_THROW(hbNCBinaryTranslator::GetFilenameData(kind, instruction), std::exception);
        if (c.isStock)
            EXPECT_TRUE(hbNCBinaryTranslator::GetStockDefinition(kind, instruction).IsValid());
        else
            EXPECT_THROW(hbNCBinaryTranslator::GetStockDefinition(kind, instruction), std::exception);
    }
    // A kind that does not match the instruction is refused too.
    nctest::TranslatorFixture f;
    // FileStock is a kind that GetFilenameData does answer for, but the instruction is a cube
    // stock. The refusal therefore has to come from looking at the instruction and not from the
    // kind alone.
    f.Run("STOCK 0 0 0 1 1 1 ");
    EXPECT_THROW(hbNCBinaryTranslator::GetFilenameData(hbNCInstructionKind::FileStock, f.translator.CurrentInstruction()),
                 std::exception);
}

} // namespace
