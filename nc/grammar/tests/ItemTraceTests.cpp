// The items of profiles and tools: profile elements in STOCKPROFILE, GENERICTOOL and
// LATHETOOL GENERIC; part items in the two tool statements; and the items the language
// accepts after the values of the stocks and of the parametric lathe tools, which the
// translator then rejects.
#include "TraceCase.h"

namespace CalvexUtil::tests {
namespace {

// The beginnings of the three statements that take profile elements.
const char* const kProfileStatements[] = {
    "STOCKPROFILE{CreateProfileStock} X{SetTurningRotaryAxisX} ",
    "GENERICTOOL{CreateGenericTool SetInlineCuttingToolPart} ",
    "LATHETOOL GENERIC{CreateGenericLatheTool SetInlineCuttingToolPart} ",
};

// Has no state of its own. Each group of cases needs a separate fixture class, because an
// instantiation applies its list to all the TEST_P bodies of the class it names.
class ProfileElementTrace : public testing::TestWithParam<TraceCase> {};

// A case holds the bare element, as the same bytes must fire the same actions after each of the
// three beginnings. The actions of the statement itself, such as SetInlineCuttingToolPart, stand
// in the beginning and must not be repeated in a case.
TEST_P(ProfileElementTrace, FiresInEveryStatementWithAProfile) {
    ExpectTraceInEach(kProfileStatements, GetParam().annotated);
}

// A number fires its actions on the byte that ends it. In "<1> {D PX}<2> {D PY SetStartPoint}" the
// digits are pushed, the first space converts 1 and stores X, and the second converts 2, stores Y
// and then fires the action that uses the point. A minus sign is pushed like a digit, as in <-90>.
// The same keyword can differ by context: pa gives the start point in a line, but in an arc or
// alone it stores X and Y and fires nothing further.
INSTANTIATE_TEST_SUITE_P(
    Elements, ProfileElementTrace,
    testing::Values(
        TraceCase{"LineUpperCaseFromPs",
                  "LINE{AddStraightLine} ps <1> {D PX}<2> {D PY SetStartPoint}pe <3> {D PX}<4> {D PY SetEndPoint}"},
        TraceCase{"LineCapitalFromPa",
                  "Line{AddStraightLine} pa <1> {D PX}<2> {D PY SetStartPoint}pe <3> {D PX}<4> {D PY SetEndPoint}"},
        TraceCase{"LineLowerCase",
                  "line{AddStraightLine} ps <-1> {D PX}<-2> {D PY SetStartPoint}pe <3> {D PX}<4> {D PY SetEndPoint}"},
        // After a complete line, pe is a point without effect.
        TraceCase{"LineThenPointWithoutEffect",
                  "LINE{AddStraightLine} ps <0> {D PX}<0> {D PY SetStartPoint}pe <1> {D PX}<1> {D PY SetEndPoint}"
                  "pe <2> {D PX}<2> {D PY}"},
        TraceCase{"ArcUpperCaseWithPc", "ARC{AddArc} pc <1> {D PX}<2> {D PY SetCenterPoint}"},
        TraceCase{"ArcCapitalWithPm", "Arc{AddArc} pm <1> {D PX}<2> {D PY SetCenterPoint}"},
        TraceCase{"ArcWithRa", "arc{AddArc} ra <3> {D SetRadius}"},
        TraceCase{"ArcWithRadius", "arc{AddArc} radius <3> {D SetRadius}"},
        TraceCase{"ArcWithStartAngle", "arc{AddArc} astart <30> {D SetStartAngle}"},
        TraceCase{"ArcWithSweep", "arc{AddArc} asweep <-90> {D SetSweepAngle}"},
        TraceCase{"ArcWithPa", "arc{AddArc} pa <1> {D PX}<2> {D PY}"},
        TraceCase{"ArcWithPe", "arc{AddArc} pe <1> {D PX}<2> {D PY}"},
        TraceCase{"ArcWithAllItems",
                  "ARC{AddArc} asweep <180> {D SetSweepAngle}astart <270> {D SetStartAngle}ra <5> {D SetRadius}"
                  "pc <10> {D PX}<5> {D PY SetCenterPoint}"},
        TraceCase{"CentrePc", "pc <1> {D PX}<2> {D PY SetCenterPoint}"},
        TraceCase{"CentrePm", "pm <1> {D PX}<2> {D PY SetCenterPoint}"},
        TraceCase{"RadiusRa", "ra <7> {D SetRadius}"},
        TraceCase{"RadiusWord", "radius <7> {D SetRadius}"},
        TraceCase{"StartAngle", "astart <15> {D SetStartAngle}"},
        TraceCase{"Sweep", "asweep <45> {D SetSweepAngle}"},
        TraceCase{"PointWithoutEffectPa", "pa <1> {D PX}<2> {D PY}"},
        TraceCase{"PointWithoutEffectPe", "pe <1> {D PX}<2> {D PY}"}),
    TraceCaseName);

// The part items of both tool statements.
class CommonPartTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(CommonPartTrace, FiresInBothToolStatements) {
    // Entries 1 and 2 are GENERICTOOL and LATHETOOL GENERIC; entry 0, the stock profile, is not a
    // tool. The order of kProfileStatements therefore matters here and in GenericToolPartTrace.
    const char* const toolStatements[] = {kProfileStatements[1], kProfileStatements[2]};
    ExpectTraceInEach(toolStatements, GetParam().annotated);
}

// The two forms of a part fire at different places. CUTTING could still continue as CUTTINGFILE,
// so its action waits for the separator, for which the cases use a space, a tab and a newline;
// CUTTINGFILE fires on its last letter. An unquoted file name ends at the space, which fires both
// file actions. In quotes the name may contain a space, the closing quote fires them, and the
// quotes themselves are not pushed.
INSTANTIATE_TEST_SUITE_P(
    Parts, CommonPartTrace,
    testing::Values(
        TraceCase{"Cutting", "CUTTING {SetInlineCuttingToolPart}"},
        TraceCase{"CuttingFile", "CUTTINGFILE{SetFileCuttingToolPart} <cutter.stl> {File}"},
        TraceCase{"Holder", "HOLDER\t{SetInlineHolderToolPart}"},
        TraceCase{"HolderFile", "HOLDERFILE{SetFileHolderToolPart} '<holder 1.stl>'{File} "},
        TraceCase{"Arbor", "ARBOR\n{SetInlineArborToolPart}"},
        TraceCase{"ArborFile", "ARBORFILE{SetFileArborToolPart} <arbor.stl> {File}"},
        TraceCase{"PartsWithElements",
                  "HOLDER {SetInlineHolderToolPart}line{AddStraightLine} ps <0> {D PX}<0> {D PY SetStartPoint}"
                  "pe <1> {D PX}<0> {D PY SetEndPoint}CUTTING {SetInlineCuttingToolPart}"
                  "arc{AddArc} ra <2> {D SetRadius}ARBORFILE{SetFileArborToolPart} <a.stl> {File}"}),
    TraceCaseName);

// Separate from CommonPartTrace because these items are run after the GENERICTOOL beginning alone.
class GenericToolPartTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(GenericToolPartTrace, FiresInGenericTool) {
    // Makes a full statement out of the item. The Adding case becomes
    // "GENERICTOOL{CreateGenericTool SetInlineCuttingToolPart} ADDING{SetToolAddingMode} ;{Out}",
    // in which the semicolon fires OutputInstruction.
    ExpectTrace(kProfileStatements[1] + GetParam().annotated + ";{Out}");
}

// SHAFT is ended by a carriage return, a separator that the common parts do not use. ADDING fires
// on its last letter without waiting for the space, and the last case places it between a profile
// element and a part.
INSTANTIATE_TEST_SUITE_P(
    Parts, GenericToolPartTrace,
    testing::Values(
        TraceCase{"NonCutting", "NONCUTTING {SetInlineNoncuttingToolPart}"},
        TraceCase{"NonCuttingFile", "NONCUTTINGFILE{SetFileNoncuttingToolPart} <body.stl> {File}"},
        TraceCase{"Shaft", "SHAFT\r{SetInlineShaftToolPart}"},
        TraceCase{"ShaftFile", "SHAFTFILE{SetFileShaftToolPart} <shaft.stl> {File}"},
        TraceCase{"Adding", "ADDING{SetToolAddingMode} "},
        TraceCase{"AddingBetweenParts",
                  "NONCUTTING {SetInlineNoncuttingToolPart}ra <1> {D SetRadius}ADDING{SetToolAddingMode} "
                  "SHAFTFILE{SetFileShaftToolPart} <s.stl> {File}"}),
    TraceCaseName);

// Items after the values of statements that do not use them: the language accepts them and
// the translator rejects them (a radius item on STOCKCYLINDER and LATHETOOL DRILL excepted).
class TrailingItemTrace : public testing::TestWithParam<TraceCase> {};

// Each case is a complete statement with its own beginning and semicolon, so nothing is added
// here. A syntax error would appear as extra text in the annotated form; a case without such text
// expects the scanner to reach the end.
TEST_P(TrailingItemTrace, IsAcceptedWithItsActions) { ExpectTrace(GetParam().annotated); }

// Each item follows directly on the space that ended the last value, with no other separator. A
// radius item fires SetRadius a second time: STOCKCYLINDER stores 10 through GetSingleFP and then
// 7 through GetDoubleFP, while LATHETOOL DRILL stores 5 and then 6, both through GetDoubleFP. The
// letters X, Y and Z before the extrusion vector fire nothing; only the numbers after them do.
INSTANTIATE_TEST_SUITE_P(
    Items, TrailingItemTrace,
    testing::Values(
        TraceCase{"LineAfterStock",
                  "STOCK {CreateCubeStock}<0> {F SetBottomLeftX}<0> {F SetBottomLeftY}<0> {F SetBottomLeftZ}"
                  "<1> {F SetUpperRightX}<1> {F SetUpperRightY}<1> {F SetUpperRightZ}"
                  "LINE{AddStraightLine} ps <0> {D PX}<0> {D PY SetStartPoint}pe <1> {D PX}<0> {D PY SetEndPoint}"
                  ";{Out}"},
        TraceCase{"ArcAfterStockCube",
                  "STOCKCUBE{CreateCubeStock} <0> {F SetBottomLeftX}<0> {F SetBottomLeftY}<0> {F SetBottomLeftZ}"
                  "<1> {F SetUpperRightX}<1> {F SetUpperRightY}<1> {F SetUpperRightZ}"
                  "arc{AddArc} pc <1> {D PX}<1> {D PY SetCenterPoint};{Out}"},
        TraceCase{"RadiusAfterStockCylinder",
                  "STOCKCYLINDER{CreateCylinderStock} <50> {F SetHeight}<10> {F SetRadius}"
                  "<0> {F SetPositionX}<0> {F SetPositionY}<0> {F SetPositionZ}"
                  "<0> {F SetAxisX}<0> {F SetAxisY}<1> {F SetAxisZ}ra <7> {D SetRadius};{Out}"},
        TraceCase{"CentreAfterStockFile",
                  "STOCKFILE{CreateFileStock} <s.stl> {File}pm <1> {D PX}<2> {D PY SetCenterPoint};{Out}"},
        TraceCase{"HolderAfterLatheCylinder",
                  "LATHETOOL CYLINDER{CreateCylinderLatheTool} <8> {D SetDiameter}"
                  "X <0> {F SetExtrusionVectorX}Y <1> {F SetExtrusionVectorY}Z <0> {F SetExtrusionVectorZ}"
                  "HOLDER {SetInlineHolderToolPart};{Out}"},
        TraceCase{"CuttingFileAfterLatheDiamond",
                  "LATHETOOL DIAMOND{CreateDiamondLatheTool} <0.4> {D SetNoseRadius}"
                  "<12.7> {D SetInternalCircumscribedDiameter}<55> {D SetNoseAngle}<-3> {D SetMountAngle}"
                  "X <0> {F SetExtrusionVectorX}Y <0> {F SetExtrusionVectorY}Z <1> {F SetExtrusionVectorZ}"
                  "CUTTINGFILE{SetFileCuttingToolPart} <c.stl> {File};{Out}"},
        TraceCase{"RadiusAfterLatheDrill",
                  "LATHETOOL DRILL{CreateDrillLatheTool} <5> {D SetRadius}<40> {D SetLength}<118> {D SetAngle}"
                  "X <0> {F SetExtrusionVectorX}Y <0> {F SetExtrusionVectorY}Z <1> {F SetExtrusionVectorZ}"
                  "radius <6> {D SetRadius};{Out}"},
        TraceCase{"LineAndArborAfterLatheTrapez",
                  "LATHETOOL TRAPEZ{CreateTrapezLatheTool} <4> {D SetHorizontalLength}<6> {D SetVerticalHeight}"
                  "<10> {D SetSideAngle1}<12> {D SetSideAngle2}<0.2> {D SetCornerRadius}<90> {D SetMountAngle}"
                  "<1> {D SetOffsetX}<2> {D SetOffsetY}"
                  "X <0> {F SetExtrusionVectorX}Y <0> {F SetExtrusionVectorY}Z <1> {F SetExtrusionVectorZ}"
                  "Line{AddStraightLine} pa <0> {D PX}<0> {D PY SetStartPoint}pe <1> {D PX}<1> {D PY SetEndPoint}"
                  "ARBOR {SetInlineArborToolPart};{Out}"}),
    TraceCaseName);

} // namespace
} // namespace CalvexUtil::tests
