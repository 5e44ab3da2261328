// Every statement form of the language: the creation action on the keyword's last byte (on
// the blank after MOVE and STOCK), each value pushed byte by byte and converted and stored
// on the blank that ends it, OutputInstruction on the ";".
#include <string>
#include <vector>

#include "TraceCase.h"

namespace CalvexUtil::tests {
namespace {

// One fixture serves all five groups below; the first argument of each instantiation keeps the
// test names of the groups apart.
class StatementTrace : public testing::TestWithParam<TraceCase> {};

// Nothing is added to the parameter, so each case must be a complete statement up to its ";{Out}".
// StatementsInOneText relies on this when it joins the cases.
TEST_P(StatementTrace, FiresItsActionsAtTheirBytes) { ExpectTrace(GetParam().annotated); }

// STOCK begins four longer keywords, so its K cannot tell which one is meant and only the blank
// after it can fire the creation; STOCKCUBE fires the same actions but creates on its E. In a
// profile, a point is set only after its second value: "ps <0> <0> " fires SetStartPoint on the
// second blank. Whether a value is marked F or D depends on the statement, not on the store:
// SetRadius has F in STOCKCYLINDER and D after ra. Profile words may be upper or lower case, as
// LINE and arc show.
const TraceCase kStocks[] = {
    TraceCase{"Stock", "STOCK {CreateCubeStock}<1> {F SetBottomLeftX}<2> {F SetBottomLeftY}<3> {F SetBottomLeftZ}"
                       "<4> {F SetUpperRightX}<5> {F SetUpperRightY}<6> {F SetUpperRightZ};{Out}"},
    TraceCase{"StockCube", "STOCKCUBE{CreateCubeStock} <-1.5> {F SetBottomLeftX}<-2> {F SetBottomLeftY}"
                           "<0> {F SetBottomLeftZ}<10> {F SetUpperRightX}<20> {F SetUpperRightY}"
                           "<3E1> {F SetUpperRightZ};{Out}"},
    TraceCase{"StockCylinder", "STOCKCYLINDER{CreateCylinderStock} <50> {F SetHeight}<10> {F SetRadius}"
                               "<1> {F SetPositionX}<2> {F SetPositionY}<3> {F SetPositionZ}"
                               "<0> {F SetAxisX}<0> {F SetAxisY}<1> {F SetAxisZ};{Out}"},
    TraceCase{"StockFile", "STOCKFILE{CreateFileStock} <stock.stl> {File};{Out}"},
    TraceCase{"StockProfileAxisX", "STOCKPROFILE{CreateProfileStock} X{SetTurningRotaryAxisX} ;{Out}"},
    TraceCase{"StockProfileAxisY", "STOCKPROFILE{CreateProfileStock} Y{SetTurningRotaryAxisY} ;{Out}"},
    TraceCase{"StockProfileLineAndArc",
              "STOCKPROFILE{CreateProfileStock} Z{SetTurningRotaryAxisZ} "
              "LINE{AddStraightLine} ps <0> {D PX}<0> {D PY SetStartPoint}pe <10> {D PX}<0> {D PY SetEndPoint}"
              "arc{AddArc} pc <10> {D PX}<5> {D PY SetCenterPoint}ra <5> {D SetRadius}"
              "astart <270> {D SetStartAngle}asweep <180> {D SetSweepAngle};{Out}"},
    TraceCase{"CombineFile", "COMBINEFILE{CreateStockCombineFile} <part.stl> {File};{Out}"},
    TraceCase{"SubtractFile", "SUBTRACTFILE{CreateStockSubstractFile} <hole.stl> {File};{Out}"},
    TraceCase{"AdditiveBox", "ADDITIVEBOX{CreateAdditiveBox} <0> {F SetAdditiveBottomLeftX}"
                             "<1> {F SetAdditiveBottomLeftY}<2> {F SetAdditiveBottomLeftZ}"
                             "<3> {F SetAdditiveUpperRightX}<4> {F SetAdditiveUpperRightY}"
                             "<5> {F SetAdditiveUpperRightZ};{Out}"},
};
// The cases live in a named array, not in the macro, because StatementsInOneText walks the same
// array.
INSTANTIATE_TEST_SUITE_P(Stocks, StatementTrace, testing::ValuesIn(kStocks), TraceCaseName);

// The values after the name of TARGETFILE are optional, but only in steps: none, the gouge
// threshold, both thresholds, or both thresholds with all four colour components. Three components
// are refused at the semicolon (see SyntaxErrorTests.cpp). A bare name fires File on the blank
// that ends it. A quoted name fires it on the closing quote, so the blank follows the action and
// the first number comes after that.
const TraceCase kTargetsAndMeshes[] = {
    TraceCase{"TargetFileNameOnly", "TARGETFILE{CreateTargetFile} <target.stl> {File};{Out}"},
    TraceCase{"TargetFileGouge", "TARGETFILE{CreateTargetFile} <t.stl> {File}<-0.2> {F SetGougeThreshold};{Out}"},
    TraceCase{"TargetFileGougeAndExcess", "TARGETFILE{CreateTargetFile} <t.stl> {File}<-0.2> {F SetGougeThreshold}"
                                          "<0.3> {F SetExcessThreshold};{Out}"},
    TraceCase{"TargetFileWithColour",
              "TARGETFILE{CreateTargetFile} <t.stl> {File}<-0.2> {F SetGougeThreshold}<0.3> {F SetExcessThreshold}"
              "<1> {F SetRedColorComponent}<0.5> {F SetGreenColorComponent}<0> {F SetBlueColorComponent}"
              "<1> {F SetAlphaColorComponent};{Out}"},
    TraceCase{"TargetFileQuotedWithGouge",
              "TARGETFILE{CreateTargetFile} '<my target.stl>'{File} <-0.1> {F SetGougeThreshold};{Out}"},
    TraceCase{"CollisionFile", "COLLISIONFILE{CreateCollisionFile} <fixture.stl> {File};{Out}"},
    TraceCase{"AddCollisionMesh", "ADDCOLLISIONMESH{CreateAddCollisionMesh} <clamp.stl> {File};{Out}"},
    TraceCase{"CollisionMeshSafety",
              "COLLISIONMESHSAFETY{CreateCollisionMeshSafety} <0.5> {F SetCollisionMeshSafety};{Out}"},
};
INSTANTIATE_TEST_SUITE_P(TargetsAndMeshes, StatementTrace, testing::ValuesIn(kTargetsAndMeshes), TraceCaseName);

// Axis letters and spindle modes are not pushed as values: X or 0 fires its own action at once,
// and a blank must follow before the semicolon. The mode is a single digit from 0 to 2; 3 is
// refused at the digit and 10 at its second digit. ECCENTRICTOOLSPINDLE ON needs all six pairs in
// the order X, Y, Z, NX, NY, NZ, unlike the free options of a move. OFF takes no pairs, and the
// semicolon may touch it or follow after blanks and line feeds, so it has a case for each.
const TraceCase kSettings[] = {
    TraceCase{"EngagementOutput", "ENGAGEMENTOUTPUT{CreateEngagementOutput} <engagement.csv> {File};{Out}"},
    TraceCase{"EngagementPrecision",
              "ENGAGEMENTPRECISION{CreateEngagementPrecision} <0.01> {F SetEngagementPrecision};{Out}"},
    TraceCase{"MaxMoveLength", "MAXMOVELENGTH{CreateMaxMoveLength} <2.5> {F SetMaxMoveLength};{Out}"},
    TraceCase{"TurningRotaryAxisX", "SETTURNINGROTARYAXIS{CreateTurningRotaryAxis} X{SetTurningRotaryAxisX} ;{Out}"},
    TraceCase{"TurningRotaryAxisY", "SETTURNINGROTARYAXIS{CreateTurningRotaryAxis} Y{SetTurningRotaryAxisY} ;{Out}"},
    TraceCase{"TurningRotaryAxisZ", "SETTURNINGROTARYAXIS{CreateTurningRotaryAxis} Z{SetTurningRotaryAxisZ} ;{Out}"},
    TraceCase{"TurningSpindleModeMilling",
              "SETTURNINGSPINDLEMODE{CreateTurningSpindleMode} 0{SetTurningSpindleModeToMilling} ;{Out}"},
    TraceCase{"TurningSpindleModeTurning",
              "SETTURNINGSPINDLEMODE{CreateTurningSpindleMode} 1{SetTurningSpindleModeToTurning} ;{Out}"},
    TraceCase{"TurningSpindleModeAuto",
              "SETTURNINGSPINDLEMODE{CreateTurningSpindleMode} 2{SetTurningSpindleModeToAuto} ;{Out}"},
    TraceCase{"EccentricToolSpindleOn",
              "ECCENTRICTOOLSPINDLE{CreateEccentricToolSpindleMode} ON{SetEccentricToolSpindleModeToOn} "
              "X <1> {F SetEccentricToolSpindleAxisPositionX}Y <2> {F SetEccentricToolSpindleAxisPositionY}"
              "Z <3> {F SetEccentricToolSpindleAxisPositionZ}NX <0> {F SetEccentricToolSpindleAxisDirectionX}"
              "NY <0> {F SetEccentricToolSpindleAxisDirectionY}NZ <1> {F SetEccentricToolSpindleAxisDirectionZ}"
              ";{Out}"},
    TraceCase{"EccentricToolSpindleOffTouchingItsSemicolon",
              "ECCENTRICTOOLSPINDLE{CreateEccentricToolSpindleMode} OFF{SetEccentricToolSpindleModeToOff};{Out}"},
    TraceCase{"EccentricToolSpindleOffBeforeBlanks",
              "ECCENTRICTOOLSPINDLE{CreateEccentricToolSpindleMode} OFF{SetEccentricToolSpindleModeToOff} \n;{Out}"},
    TraceCase{"WirePlanes", "WIREPLANES{CreateWirePlanes} <0> {F SetWirePlanesNormalX}<0> {F SetWirePlanesNormalY}"
                            "<1> {F SetWirePlanesNormalZ}<-5> {F SetWirePlanesPosition1}"
                            "<25> {F SetWirePlanesPosition2};{Out}"},
};
INSTANTIATE_TEST_SUITE_P(Settings, StatementTrace, testing::ValuesIn(kSettings), TraceCaseName);

// TOOL takes three or five values; with four it fails at the semicolon. A lathe tool is created on
// the last letter of its second word, so LATHETOOL alone creates nothing, and its shape values are
// marked D while the extrusion vector is marked F. GENERIC and GENERICTOOL fire two actions on
// their last letter, in this order: the tool is created, then its cutting part is opened, so a
// LINE has a part to go into without a CUTTING before it. HOLDER fires on the blank after it, as
// MOVE does, and may come before or after a line.
const TraceCase kTools[] = {
    TraceCase{"ToolThreeValues",
              "TOOL{CreateTool} <10> {F SetDiameter}<1> {F SetCornerRadius}<50> {F SetHeight};{Out}"},
    TraceCase{"ToolFiveValues", "TOOL{CreateTool} <10> {F SetDiameter}<1> {F SetCornerRadius}<50> {F SetHeight}"
                                "<20> {F SetShoulderHeight}<12> {F SetDiameterTop};{Out}"},
    TraceCase{"WireTool", "WTOOL{CreateWireTool} <0.25> {F SetDiameter}<100> {F SetLength};{Out}"},
    TraceCase{"LaserTool", "LTOOL{CreateLaserTool} <0.1> {F SetDiameter}<30> {F SetLength};{Out}"},
    TraceCase{"LatheToolCylinder",
              "LATHETOOL CYLINDER{CreateCylinderLatheTool} <8> {D SetDiameter}"
              "X <0> {F SetExtrusionVectorX}Y <1> {F SetExtrusionVectorY}Z <0> {F SetExtrusionVectorZ};{Out}"},
    TraceCase{"LatheToolDiamond",
              "LATHETOOL DIAMOND{CreateDiamondLatheTool} <0.4> {D SetNoseRadius}"
              "<12.7> {D SetInternalCircumscribedDiameter}<55> {D SetNoseAngle}<-3> {D SetMountAngle}"
              "X <0> {F SetExtrusionVectorX}Y <0> {F SetExtrusionVectorY}Z <1> {F SetExtrusionVectorZ};{Out}"},
    TraceCase{"LatheToolDrill",
              "LATHETOOL DRILL{CreateDrillLatheTool} <5> {D SetRadius}<40> {D SetLength}<118> {D SetAngle}"
              "X <0> {F SetExtrusionVectorX}Y <0> {F SetExtrusionVectorY}Z <1> {F SetExtrusionVectorZ};{Out}"},
    TraceCase{"LatheToolTrapez",
              "LATHETOOL TRAPEZ{CreateTrapezLatheTool} <4> {D SetHorizontalLength}<6> {D SetVerticalHeight}"
              "<10> {D SetSideAngle1}<12> {D SetSideAngle2}<0.2> {D SetCornerRadius}<90> {D SetMountAngle}"
              "<1> {D SetOffsetX}<2> {D SetOffsetY}"
              "X <0> {F SetExtrusionVectorX}Y <0> {F SetExtrusionVectorY}Z <1> {F SetExtrusionVectorZ};{Out}"},
    TraceCase{"LatheToolGenericEmpty",
              "LATHETOOL GENERIC{CreateGenericLatheTool SetInlineCuttingToolPart} ;{Out}"},
    TraceCase{"LatheToolGenericWithLine",
              "LATHETOOL GENERIC{CreateGenericLatheTool SetInlineCuttingToolPart} "
              "LINE{AddStraightLine} ps <0> {D PX}<0> {D PY SetStartPoint}pe <5> {D PX}<0> {D PY SetEndPoint};{Out}"},
    TraceCase{"GenericToolEmpty", "GENERICTOOL{CreateGenericTool SetInlineCuttingToolPart} ;{Out}"},
    // The line goes into the holder part opened before it.
    TraceCase{"GenericToolHolderThenLine",
              "GENERICTOOL{CreateGenericTool SetInlineCuttingToolPart} HOLDER {SetInlineHolderToolPart}"
              "LINE{AddStraightLine} ps <0> {D PX}<0> {D PY SetStartPoint}pe <5> {D PX}<0> {D PY SetEndPoint};{Out}"},
    // The line goes into the cutting part that the statement opens by itself.
    TraceCase{"GenericToolLineThenHolder",
              "GENERICTOOL{CreateGenericTool SetInlineCuttingToolPart} "
              "LINE{AddStraightLine} ps <0> {D PX}<0> {D PY SetStartPoint}pe <5> {D PX}<0> {D PY SetEndPoint}"
              "HOLDER {SetInlineHolderToolPart};{Out}"},
};
INSTANTIATE_TEST_SUITE_P(Tools, StatementTrace, testing::ValuesIn(kTools), TraceCaseName);

// Options may be left out altogether, but the blank after the keyword may not: "CUT;" is refused
// at column 4. MOVE uses that same blank to fire its creation, so its semicolon follows the action
// directly. The single options are covered in OptionTraceTests.cpp; CutWithTip only shows several
// of them within a whole statement.
const TraceCase kMoves[] = {
    TraceCase{"CutWithoutOptions", "CUT{CreateLinearCut} ;{Out}"},
    TraceCase{"CutWithTip", "CUT{CreateLinearCut} X <10> {F SetToolTipPosX}Y <20> {F SetToolTipPosY}"
                            "Z <5> {F SetToolTipPosZ};{Out}"},
    TraceCase{"Move", "MOVE {CreateToolMove};{Out}"},
    TraceCase{"Rapid", "RAPID{CreateRapidMove} ;{Out}"},
    TraceCase{"Turn", "TURN{CreateTurnMove} ;{Out}"},
    TraceCase{"Thread", "THREAD{CreateThreadMove} ;{Out}"},
    TraceCase{"WireCut", "WCUT{CreateWireCut} ;{Out}"},
    TraceCase{"WireMove", "WMOVE{CreateWireMove} ;{Out}"},
    TraceCase{"ClockwiseCircularCut", "ARCCL{CreateClockwiseCircularCut} ;{Out}"},
    TraceCase{"CounterClockwiseCircularCut", "ARCCC{CreateCounterClockwiseCircularCut} ;{Out}"},
    TraceCase{"MoveCollisionMesh", "MOVECOLLISIONMESH{CreateMoveCollisionMesh} ;{Out}"},
    TraceCase{"ArcMove", "ARCCUT{CreateArcMove} ;{Out}"},
};
INSTANTIATE_TEST_SUITE_P(Moves, StatementTrace, testing::ValuesIn(kMoves), TraceCaseName);

// All the statements above in one text, separated by blanks and comments or touching: each
// fires what it fires alone.
TEST(StatementsInOneText, FireWhatTheyFireAlone) {
    std::vector<std::string> statements;
    // The arrays have different lengths and so different types, which is why the parameter is
    // auto. The reference matters too: passed by value, an array would turn into a pointer and the
    // loop could not find its end.
    const auto add = [&](const auto& group) {
        for (const TraceCase& c : group)
            statements.push_back(c.annotated);
    };
    // Each group has to be named here. A new array of cases that is only instantiated above would
    // still be tested alone, but not in the joined text.
    add(kStocks);
    add(kTargetsAndMeshes);
    add(kSettings);
    add(kTools);
    add(kMoves);
    // The empty separator makes each keyword touch the semicolon before it. The comment must end
    // in a line feed, or it would swallow the next statement. None of the separators carries an
    // action mark, so an action fired between two statements would not match the expected trace.
    for (const char* separator : {"", "\r\n", "\n\t ", "\n# the next statement\n"}) {
        SCOPED_TRACE(separator);
        // Built anew for each separator, so that one run never contains the text of another.
        std::string text;
        // The separator also follows the last statement, so the text ends once in a semicolon,
        // twice in blanks and once in a comment.
        for (const std::string& statement : statements)
            text += statement + separator;
        // The whole text goes through one call, so anything that one statement leaves behind and
        // that changes the actions of the next shows up here, though the single tests pass.
        ExpectTrace(text);
    }
}

} // namespace
} // namespace CalvexUtil::tests
