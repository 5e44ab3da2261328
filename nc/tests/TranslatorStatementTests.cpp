// Statements through the translator on the embedded grammar: every kind reaches its handler
// with the values of the statement, at the statement's ";".
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "nc/tests/TranslatorTestSupport.h"

using namespace CalvexUtil;

namespace {

using Check = std::function<void(const hbNCCurrentInstruction&)>;

// The text must hold exactly one statement and end with its ";", because the first test below cuts
// off the last character and sends it separately. The name becomes part of the test's name, so it
// must be unique and consist of letters and digits.
struct StatementCase {
    const char* name;
    std::string text;
    const char* handler;
    Check check;
};

// GoogleTest finds this function through the type's namespace and prints the name with it. Without
// it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.name; }

// Throws when the variant holds another kind, so a check on the wrong instruction ends its test
// there and does not go on to compare values.
template <class T>
const T& As(const hbNCCurrentInstruction& held) {
    return boost::get<T>(held);
}

using P3 = cadcam::hbTPoint3d<float>;

// Start point in x1 and y1, end point in x2 and y2, as ps and pe give them. The sweep angle keeps
// the value from the constructor, which matters because the contours are compared as a whole.
hbNCProfileElement Line(double x1, double y1, double x2, double y2) {
    hbNCProfileElement e(hbNCProfileElementType::Line);
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    return e;
}

// An arc uses the same four fields differently: the centre is in x1 and y1, the radius in x2 and
// the start angle in y2. Thus pc 10 5 ra 5 astart 270 asweep 180 is Arc(10, 5, 5, 270, 180).
hbNCProfileElement Arc(double cx, double cy, double radius, double start, double sweep) {
    hbNCProfileElement e(hbNCProfileElementType::Arc);
    e.x1 = cx, e.y1 = cy, e.x2 = radius, e.y2 = start, e.sweepAngle = sweep;
    return e;
}

// Builds the check for a move word that stands alone: the word decides the type, and no option may
// count as given. The type is captured by value because the check runs long after this function
// has returned.
Check MoveOfType(hbNCMoveType type) {
    return [type](const hbNCCurrentInstruction& held) {
        const auto& move = As<hbMoveInstruction>(held);
        EXPECT_EQ(move.GetMoveType(), type);
        for (bool given : move.GetGivenFlags())
            EXPECT_FALSE(given);
    };
}

// One row for each statement form. The rows run one by one in the first test and all together in
// the last one, which also demands at least one row for every instruction kind.
const StatementCase statementCases[] = {
    {"Stock", "STOCK 1 2 3 4 5 6 ;", "HandleCubeStock",
     [](const auto& h) {
         const auto& s = As<hbCubeStockDefInstruction>(h);
         // The first three numbers are the bottom left corner and the next three the upper right
         // one, each in the order x, y, z.
         EXPECT_EQ(s.GetBottomLeft(), P3(1, 2, 3));
         EXPECT_EQ(s.GetUpperRight(), P3(4, 5, 6));
         EXPECT_TRUE(s.IsValid());
     }},
    {"StockCube", "STOCKCUBE -1 -2 -3 4.5 5 6 ;", "HandleCubeStock",
     [](const auto& h) {
         const auto& s = As<hbCubeStockDefInstruction>(h);
         EXPECT_EQ(s.GetBottomLeft(), P3(-1, -2, -3));
         EXPECT_EQ(s.GetUpperRight(), P3(4.5f, 5, 6));
     }},
    {"StockCylinder", "STOCKCYLINDER 50 10 1 2 3 0 0 1 ;", "HandleCylinderStock",
     [](const auto& h) {
         const auto& s = As<hbCylinderStockDefInstruction>(h);
         // The height comes before the radius in the statement; swapped values would show here as
         // 10 and 50.
         EXPECT_EQ(s.GetHeight(), 50.0f);
         EXPECT_EQ(s.GetRadius(), 10.0f);
         EXPECT_EQ(s.GetPosition(), P3(1, 2, 3));
         EXPECT_EQ(s.GetAxis(), P3(0, 0, 1));
         EXPECT_TRUE(s.IsValid());
     }},
    {"StockProfile", "STOCKPROFILE Z LINE ps 0 0 pe 10 0 arc pc 10 5 ra 5 astart 270 asweep 180 ;",
     "HandleProfileStock",
     [](const auto& h) {
         const auto& s = As<hbProfileStockDefInstruction>(h);
         EXPECT_EQ(s.GetAxis(), hbNCTurningRotaryAxis::Z);
         // Compares all fields of both elements and their order. The extra parentheses are needed
         // because the preprocessor would otherwise split the braced list at its commas into
         // several macro arguments.
         EXPECT_EQ(s.GetContour(), (hbNCProfileContour{Line(0, 0, 10, 0), Arc(10, 5, 5, 270, 180)}));
     }},
    {"StockFileQuotedWithBlankAndSemicolon", "STOCKFILE 'my stock;1.stl' ;", "HandleFileStock",
     [](const auto& h) { EXPECT_EQ(As<hbFileStockDefInstruction>(h).GetFileName(), U"my stock;1.stl"); }},
    {"StockFileBareUtf8", "STOCKFILE sub\\r\xC3\xA9sum\xC3\xA9.stl ;", "HandleFileStock",
     [](const auto& h) { EXPECT_EQ(As<hbFileStockDefInstruction>(h).GetFileName(), U"sub\\r\u00E9sum\u00E9.stl"); }},
    {"ToolThreeValues", "TOOL 10 1 50 ;", "HandleBasicTool",
     [](const auto& h) {
         const auto& t = As<hbBasicToolDefInstruction>(h);
         EXPECT_EQ(t.GetDiameter(), 10.0f);
         EXPECT_EQ(t.GetCornerRadius(), 1.0f);
         EXPECT_EQ(t.GetHeight(), 50.0f);
         // The last two values of TOOL are optional. The flags record whether they were in the
         // statement, so that a missing value can be told from one given as 0.
         EXPECT_FALSE(t.GetShoulderHeightGiven());
         EXPECT_FALSE(t.GetDiameterTopGiven());
     }},
    {"ToolFiveValues", "TOOL 10 1 50 30 12 ;", "HandleBasicTool",
     [](const auto& h) {
         const auto& t = As<hbBasicToolDefInstruction>(h);
         EXPECT_EQ(t.GetShoulderHeight(), 30.0f);
         EXPECT_EQ(t.GetDiameterTop(), 12.0f);
         // 30 and 12 follow the height as fourth and fifth value, and each of them raises its own
         // flag.
         EXPECT_TRUE(t.GetShoulderHeightGiven());
         EXPECT_TRUE(t.GetDiameterTopGiven());
     }},
    {"WireTool", "WTOOL 0.25 100 ;", "HandleWireTool",
     [](const auto& h) {
         const auto& t = As<hbWireToolDefInstruction>(h);
         EXPECT_EQ(t.GetDiameter(), 0.25f);
         EXPECT_EQ(t.GetLength(), 100.0f);
         // WTOOL and LTOOL create the same kind of instruction and go to the same handler, so this
         // flag is what tells a wire from a laser.
         EXPECT_TRUE(t.GetIsWire());
     }},
    {"LaserTool", "LTOOL 0.1 20 ;", "HandleWireTool",
     [](const auto& h) {
         const auto& t = As<hbWireToolDefInstruction>(h);
         EXPECT_EQ(t.GetDiameter(), 0.1f);
         EXPECT_FALSE(t.GetIsWire());
     }},
    // The diameter is read as a double, like every lathe value, and stored into the float field.
    {"LatheCylinder", "LATHETOOL CYLINDER 12.5 X 0 Y 0 Z 5 ;", "HandleCylinderLatheTool",
     [](const auto& h) {
         const auto& t = As<hbCylinderLatheToolDefInstruction>(h);
         EXPECT_EQ(t.GetDiameter(), 12.5f);
         // The numbers after X, Y and Z are read as doubles like the diameter, yet the vector is
         // compared as floats.
         EXPECT_EQ(t.GetExtrusionVector(), P3(0, 0, 5));
     }},
    {"LatheDiamond", "LATHETOOL DIAMOND 0.4 12.7 55 3 X 1 Y 0 Z 4 ;", "HandleDiamondLatheTool",
     [](const auto& h) {
         const auto& t = As<hbDiamondLatheToolDefInstruction>(h);
         // Compared with the double 0.4 and not with 0.4f: the two differ, so a value narrowed to
         // float on the way would fail here.
         EXPECT_EQ(t.GetNoseRadius(), 0.4);
         EXPECT_EQ(t.GetInternalCircumscribedDiameter(), 12.7);
         EXPECT_EQ(t.GetNoseAngle(), 55.0);
         EXPECT_EQ(t.GetMountAngle(), 3.0);
         EXPECT_EQ(t.GetExtrusionVector(), P3(1, 0, 4));
     }},
    {"LatheDrill", "LATHETOOL DRILL 5 40 118 X 0 Y 0 Z 1 ;", "HandleDrillLatheTool",
     [](const auto& h) {
         const auto& t = As<hbDrillLatheToolDefInstruction>(h);
         // The first number is stored as the radius just as it stands: 5 stays 5 and is not halved
         // like a diameter.
         EXPECT_EQ(t.GetRadius(), 5.0);
         EXPECT_EQ(t.GetLength(), 40.0);
         EXPECT_EQ(t.GetAngle(), 118.0);
     }},
    {"LatheTrapez", "LATHETOOL TRAPEZ 1 2 3 4 0.5 6 7 8 X 0 Y 0 Z 3 ;", "HandleTrapezLatheTool",
     [](const auto& h) {
         const auto& t = As<hbTrapezLatheToolDefInstruction>(h);
         // The eight numbers are told apart by position alone. They all differ, so two values
         // stored in each other's place would be noticed.
         EXPECT_EQ(t.GetHorizontalLength(), 1.0);
         EXPECT_EQ(t.GetVerticalHeight(), 2.0);
         EXPECT_EQ(t.GetSideAngle1(), 3.0);
         EXPECT_EQ(t.GetSideAngle2(), 4.0);
         EXPECT_EQ(t.GetCornerRadius(), 0.5);
         EXPECT_EQ(t.GetMountAngle(), 6.0);
         EXPECT_EQ(t.GetOffsetX(), 7.0);
         EXPECT_EQ(t.GetOffsetY(), 8.0);
         EXPECT_EQ(t.GetExtrusionVector(), P3(0, 0, 3));
     }},
    {"LatheGeneric", "LATHETOOL GENERIC LINE ps 0 0 pe 5 0 HOLDERFILE holder.stl ARBOR LINE ps 1 1 pe 2 2 ;",
     "HandleGenericLatheTool",
     [](const auto& h) {
         const auto& t = As<hbGenericLatheToolDefInstruction>(h);
         // A tool part is written as contour, file name and file flag. The line stands before any
         // part keyword and therefore belongs to the cutting part.
         EXPECT_EQ(t.GetCuttingPart(), (hbNCToolPart{{Line(0, 0, 5, 0)}, U"", 0}));
         // A part from a file has a name, the flag 1 and no contour. The ARBOR that follows opens
         // an inline part again, with the flag 0 and no name.
         EXPECT_EQ(t.GetHolderPart(), (hbNCToolPart{{}, U"holder.stl", 1}));
         EXPECT_EQ(t.GetArborPart(), (hbNCToolPart{{Line(1, 1, 2, 2)}, U"", 0}));
     }},
    {"GenericTool",
     "GENERICTOOL ADDING LINE ps 0 0 pe 5 0 HOLDER LINE ps 0 0 pe 3 0 SHAFTFILE 'shaft part.stl' NONCUTTINGFILE n.stl ;",
     "HandleGenericTool",
     [](const auto& h) {
         const auto& t = As<hbGenericToolDefInstruction>(h);
         EXPECT_TRUE(t.GetAddingMode());
         // The cutting part counts although no keyword names it, since the line before HOLDER went
         // into it. The order below is that of the statement.
         ASSERT_EQ(t.GetPartCount(), 4u);
         EXPECT_EQ(t.GetPartOrder()[0], hbNCToolPartKind::Cutting);
         EXPECT_EQ(t.GetPartOrder()[1], hbNCToolPartKind::Holder);
         EXPECT_EQ(t.GetPartOrder()[2], hbNCToolPartKind::Shaft);
         EXPECT_EQ(t.GetPartOrder()[3], hbNCToolPartKind::Noncutting);
         EXPECT_EQ(t.GetCuttingPart(), (hbNCToolPart{{Line(0, 0, 5, 0)}, U"", 0}));
         EXPECT_EQ(t.GetHolderPart(), (hbNCToolPart{{Line(0, 0, 3, 0)}, U"", 0}));
         // The quotes let the name contain a blank and are not part of the stored name.
         EXPECT_EQ(t.GetShaftPart(), (hbNCToolPart{{}, U"shaft part.stl", 1}));
         EXPECT_EQ(t.GetNoncuttingPart(), (hbNCToolPart{{}, U"n.stl", 1}));
     }},
    {"GenericToolHolderOnly", "GENERICTOOL HOLDER LINE ps 0 0 pe 5 0 ;", "HandleGenericTool",
     [](const auto& h) {
         const auto& t = As<hbGenericToolDefInstruction>(h);
         // The cutting part was given nothing here, so it takes no place in the part order and the
         // holder comes first.
         ASSERT_EQ(t.GetPartCount(), 1u);
         EXPECT_EQ(t.GetPartOrder()[0], hbNCToolPartKind::Holder);
         EXPECT_EQ(t.GetHolderPart().contour, hbNCProfileContour{Line(0, 0, 5, 0)});
         EXPECT_FALSE(t.GetAddingMode());
     }},
    {"TurningRotaryAxis", "SETTURNINGROTARYAXIS Y ;", "HandleTurningRotaryAxis",
     [](const auto& h) { EXPECT_EQ(As<hbTurningRotaryAxisInstruction>(h).GetAxis(), hbNCTurningRotaryAxis::Y); }},
    {"TargetFull", "TARGETFILE part.stl -0.2 0.3 1 0 0.25 0.5 ;", "HandleFileTarget",
     [](const auto& h) {
         const auto& t = As<hbFileTargetDefInstruction>(h);
         EXPECT_EQ(t.GetFileName(), U"part.stl");
         // After the name come the gouge threshold, the excess threshold and then red, green, blue
         // and alpha. The six numbers differ, so a shifted position would fail.
         EXPECT_EQ(t.GetGougeThreshold(), -0.2f);
         EXPECT_EQ(t.GetExcessThreshold(), 0.3f);
         EXPECT_TRUE(t.GetGougeThresholdGiven());
         EXPECT_TRUE(t.GetExcessThresholdGiven());
         EXPECT_EQ(t.GetRed(), 1.0f);
         EXPECT_EQ(t.GetGreen(), 0.0f);
         EXPECT_EQ(t.GetBlue(), 0.25f);
         EXPECT_EQ(t.GetAlpha(), 0.5f);
     }},
    {"TargetNameOnly", "TARGETFILE part.stl ;", "HandleFileTarget",
     [](const auto& h) {
         const auto& t = As<hbFileTargetDefInstruction>(h);
         // The numbers after the name may be left out. The flags then stay false, which tells a
         // missing threshold from one given as 0.
         EXPECT_FALSE(t.GetGougeThresholdGiven());
         EXPECT_FALSE(t.GetExcessThresholdGiven());
     }},
    {"CombineFile", "COMBINEFILE a.stl ;", "HandleFileCombineStock",
     [](const auto& h) { EXPECT_EQ(As<hbFileCombineStockInstruction>(h).GetFileName(), U"a.stl"); }},
    {"SubtractFile", "SUBTRACTFILE b.stl ;", "HandleFileSubstractStock",
     [](const auto& h) { EXPECT_EQ(As<hbFileSubstractStockInstruction>(h).GetFileName(), U"b.stl"); }},
    {"CollisionFile", "COLLISIONFILE c.stl ;", "HandleFileCollision",
     [](const auto& h) { EXPECT_EQ(As<hbFileCollisionDefInstruction>(h).GetFileName(), U"c.stl"); }},
    {"EngagementOutput", "ENGAGEMENTOUTPUT out/e.txt ;", "HandleEngagementOutputFile",
     [](const auto& h) { EXPECT_EQ(As<hbEngagementOutputFileDefInstruction>(h).GetFileName(), U"out/e.txt"); }},
    {"EngagementPrecision", "ENGAGEMENTPRECISION 0.01 ;", "HandleEngagementPrecision",
     [](const auto& h) { EXPECT_EQ(As<hbEngagementPrecisionDefInstruction>(h).GetPrecision(), 0.01f); }},
    {"ArcClockwiseIsAMoveOfType0", "ARCCL ;", "HandleMove", MoveOfType(hbNCMoveType::ClockwiseCircularCut)},
    {"ArcCounterClockwiseIsAMoveOfType1", "ARCCC ;", "HandleMove", MoveOfType(hbNCMoveType::CounterClockwiseCircularCut)},
    {"Cut", "CUT ;", "HandleMove", MoveOfType(hbNCMoveType::LinearCut)},
    {"Move", "MOVE ;", "HandleMove", MoveOfType(hbNCMoveType::ToolMove)},
    {"Rapid", "RAPID ;", "HandleMove", MoveOfType(hbNCMoveType::RapidMove)},
    {"Turn", "TURN ;", "HandleMove", MoveOfType(hbNCMoveType::TurnMove)},
    {"Thread", "THREAD ;", "HandleMove", MoveOfType(hbNCMoveType::ThreadMove)},
    {"WireCut", "WCUT ;", "HandleMove", MoveOfType(hbNCMoveType::WireCut)},
    {"WireMove", "WMOVE ;", "HandleMove", MoveOfType(hbNCMoveType::WireMove)},
    {"MoveCollisionMesh", "MOVECOLLISIONMESH ;", "HandleMove", MoveOfType(hbNCMoveType::MoveCollisionMesh)},
    {"CutWithTip", "CUT X 10 Y 20 Z 5 ;", "HandleMove",
     [](const auto& h) {
         const auto& m = As<hbMoveInstruction>(h);
         EXPECT_EQ(m.GetToolTipPos(), P3(10, 20, 5));
         const auto& given = m.GetGivenFlags();
         // The flags for X, Y and Z of the tool tip are the first ones in the array, so exactly
         // the flags up to hbMoveGivenToolTipPosZ may be set. A flag raised by a neighbouring
         // option would show up with its index.
         for (std::size_t i = 0; i < given.size(); ++i)
             EXPECT_EQ(given[i], i <= hbMoveGivenToolTipPosZ) << "flag " << i;
         EXPECT_FALSE(m.GetRapid());
     }},
    {"MoveWithEveryOption",
     "MOVE X 1 Y 2 Z 3 TX 0 TY 1 TZ 0 CX 4 CY 5 CZ 6 NX 0 NY 0 NZ 1 U 7 V 8 A 90 ROLL 15 THREADPITCH 2 "
     "THREADOFFSET 0.5 RAPID X 11 ;",
     "HandleMove",
     [](const auto& h) {
         const auto& m = As<hbMoveInstruction>(h);
         // X comes twice, first as 1 and at the end as 11. The second value replaces the first,
         // while Y and Z keep theirs.
         EXPECT_EQ(m.GetToolTipPos(), P3(11, 2, 3)) << "an option given twice keeps its last value";
         EXPECT_EQ(m.GetToolOrientation(), P3(0, 1, 0));
         EXPECT_EQ(m.GetArcCenter(), P3(4, 5, 6));
         EXPECT_EQ(m.GetArcNormal(), P3(0, 0, 1));
         // U and V are the x and y of the upper wire position, which has no z of its own.
         EXPECT_EQ(m.GetWireUpperPos(), cadcam::hbTPoint2d<float>(7, 8));
         EXPECT_EQ(m.GetSpindle(), 90.0f);
         EXPECT_EQ(m.GetRollAngle(), 15.0f);
         EXPECT_EQ(m.GetThreadPitch(), 2.0f);
         EXPECT_EQ(m.GetThreadOffset(), 0.5f);
         EXPECT_TRUE(m.GetRapid());
         // Counterpart of MoveOfType: with each option in the text no flag may stay unset, so an
         // option that stores its value but forgets its flag fails here.
         for (bool given : m.GetGivenFlags())
             EXPECT_TRUE(given);
     }},
    {"ArcCut", "ARCCUT CX 1 CY 2 CZ 3 NX 0 NY 0 NZ 1 SWEEP 90 HCHANGE 2 RCHANGE -1 CW RAPID ;", "HandleArcMove",
     [](const auto& h) {
         const auto& a = As<hbArcMoveInstruction>(h);
         EXPECT_EQ(a.GetArcCenter(), P3(1, 2, 3));
         EXPECT_EQ(a.GetArcNormal(), P3(0, 0, 1));
         // The centre and the normal are both complete in this statement, so all flags have to be
         // set.
         for (bool given : a.GetGivenFlags())
             EXPECT_TRUE(given);
         EXPECT_EQ(a.GetSweepAngle(), 90.0f);
         EXPECT_EQ(a.GetHeightChange(), 2.0f);
         EXPECT_EQ(a.GetRadiusChange(), -1.0f);
         // CW and RAPID carry no number; the word itself switches the flag on.
         EXPECT_TRUE(a.GetClockwise());
         EXPECT_TRUE(a.GetRapid());
     }},
    {"SpindleModeMilling", "SETTURNINGSPINDLEMODE 0 ;", "HandleTurningSpindleMode",
     [](const auto& h) { EXPECT_EQ(As<hbTurningSpindleModeInstruction>(h).GetMode(), hbNCTurningSpindleMode::Milling); }},
    {"SpindleModeTurning", "SETTURNINGSPINDLEMODE 1 ;", "HandleTurningSpindleMode",
     [](const auto& h) { EXPECT_EQ(As<hbTurningSpindleModeInstruction>(h).GetMode(), hbNCTurningSpindleMode::Turning); }},
    {"SpindleModeAuto", "SETTURNINGSPINDLEMODE 2 ;", "HandleTurningSpindleMode",
     [](const auto& h) { EXPECT_EQ(As<hbTurningSpindleModeInstruction>(h).GetMode(), hbNCTurningSpindleMode::Auto); }},
    {"MaxMoveLength", "MAXMOVELENGTH 2.5 ;", "HandleMaxMoveLength",
     [](const auto& h) { EXPECT_EQ(As<hbMaxMoveLengthInstruction>(h).GetMaxMoveLength(), 2.5f); }},
    {"AddCollisionMesh", "ADDCOLLISIONMESH m.stl ;", "HandleAddCollisionMesh",
     [](const auto& h) { EXPECT_EQ(As<hbAddCollisionMeshInstruction>(h).GetFileName(), U"m.stl"); }},
    {"CollisionMeshSafety", "COLLISIONMESHSAFETY 0.5 ;", "HandleCollisionMeshSafety",
     [](const auto& h) { EXPECT_EQ(As<hbCollisionMeshSafetyInstruction>(h).GetSafety(), 0.5f); }},
    {"WirePlanes", "WIREPLANES 0 0 1 -5 5 ;", "HandleWirePlanes",
     [](const auto& h) {
         const auto& w = As<hbWirePlanesInstruction>(h);
         // The first three numbers are the normal that both planes share, and the last two are the
         // positions of the planes along it.
         EXPECT_EQ(w.GetNormal(), P3(0, 0, 1));
         EXPECT_EQ(w.GetPosition1(), -5.0f);
         EXPECT_EQ(w.GetPosition2(), 5.0f);
     }},
    {"EccentricOn", "ECCENTRICTOOLSPINDLE ON X 1 Y 2 Z 3 NX 0 NY 1 NZ 0 ;", "HandleEccentricToolSpindleMode",
     [](const auto& h) {
         const auto& e = As<hbEccentricToolSpindleModeInstruction>(h);
         EXPECT_TRUE(e.GetOn());
         // X, Y and Z give the position of the axis and NX, NY and NZ its direction; different
         // numbers in each keep the two from being confused.
         EXPECT_EQ(e.GetAxisPosition(), P3(1, 2, 3));
         EXPECT_EQ(e.GetAxisDirection(), P3(0, 1, 0));
     }},
    {"EccentricOff", "ECCENTRICTOOLSPINDLE OFF;", "HandleEccentricToolSpindleMode",
     [](const auto& h) { EXPECT_FALSE(As<hbEccentricToolSpindleModeInstruction>(h).GetOn()); }},
    {"AdditiveBox", "ADDITIVEBOX 10 10 10 0 0 0 ;", "HandleAdditiveBox",
     [](const auto& h) {
         const auto& b = As<hbAdditiveBoxInstruction>(h);
         // The corners are stored in the order given and are not sorted: the first three numbers
         // stay the bottom left corner even though they are the larger ones.
         EXPECT_EQ(b.GetBottomLeft(), P3(10, 10, 10));
         EXPECT_EQ(b.GetUpperRight(), P3(0, 0, 0));
     }},
};

class TranslatedStatement : public testing::TestWithParam<StatementCase> {};

// Sends a statement in two pieces, first everything up to the ";" and then the ";" itself, to pin
// down that the ";" is what hands the instruction on.
TEST_P(TranslatedStatement, ReachesItsHandlerWithItsValues) {
    const StatementCase& c = GetParam();
    nctest::TranslatorFixture f;
    // Nothing reaches the interpreter before the ";".
    f.Run(c.text.substr(0, c.text.size() - 1));
    EXPECT_TRUE(f.interpreter.received.empty());
    // The instruction exists from the statement's keyword on and collects its values while it is
    // pending.
    EXPECT_TRUE(f.translator.IsInstructionPending());
    // In ECCENTRICTOOLSPINDLE OFF; there is no blank before the ";", so there this character also
    // ends the last word.
    f.Run(";");
    ASSERT_EQ(f.interpreter.received.size(), 1u);
    EXPECT_EQ(f.interpreter.received[0].handler, c.handler);
    // The check works on the recorded instruction, so it sees what the handler was given and not
    // the translator's own state.
    c.check(f.interpreter.received[0].instruction);
    // Output clears the pending state but keeps the instruction, so these two properties have to
    // be read separately.
    EXPECT_FALSE(f.translator.IsInstructionPending());
    EXPECT_EQ(f.translator.GetCurrentKind(), GetKind(f.interpreter.received[0].instruction))
        << "the instruction stays current after output";
}

INSTANTIATE_TEST_SUITE_P(Statements, TranslatedStatement, testing::ValuesIn(statementCases),
                         [](const testing::TestParamInfo<StatementCase>& info) { return info.param.name; });

// Runs all statements through a single translator, so values, points or parts left over from one
// statement would meet the next one.
TEST(TranslatedStatement, EveryKindReachesTheHandlerOfItsPosition) {
    // The handler table: kind k goes to the handler named here.
    const char* const handlerOfKind[hbNCInstructionKindCount] = {
        "HandleCubeStock", "HandleCylinderStock", "HandleProfileStock", "HandleFileStock", "HandleBasicTool",
        "HandleCylinderLatheTool", "HandleDiamondLatheTool", "HandleDrillLatheTool", "HandleTrapezLatheTool",
        "HandleGenericLatheTool", "HandleGenericTool", "HandleWireTool", "HandleTurningRotaryAxis",
        "HandleFileTarget", "HandleFileCombineStock", "HandleFileSubstractStock", "HandleFileCollision",
        "HandleEngagementOutputFile", "HandleEngagementPrecision", "HandleMove", "HandleArcMove",
        "HandleTurningSpindleMode", "HandleMaxMoveLength", "HandleAddCollisionMesh", "HandleCollisionMeshSafety",
        "HandleWirePlanes", "HandleEccentricToolSpindleMode", "HandleAdditiveBox"};
    std::string all;
    for (const StatementCase& c : statementCases)
        all += c.text + "\n";
    nctest::TranslatorFixture f;
    f.Run(all);
    // Each row holds one statement, so the counts have to match. A statement that was swallowed or
    // output twice stops the test here.
    ASSERT_EQ(f.interpreter.received.size(), std::size(statementCases));
    bool seen[hbNCInstructionKindCount] = {};
    for (const nctest::Received& r : f.interpreter.received) {
        // The index of the type held by the variant is the kind number, so the order of the
        // variant's types has to match the order of handlerOfKind.
        const int32_t kind = r.instruction.which();
        // Several rows share a kind: CUT, RAPID, ARCCL and the other plain move words are all kind
        // 19 and go to HandleMove, while ARCCUT is kind 20 with a handler of its own.
        EXPECT_EQ(r.handler, handlerOfKind[kind]) << "kind " << kind;
        seen[kind] = true;
    }
    // A new kind therefore needs both an entry in handlerOfKind and a row in statementCases before
    // this test passes again.
    for (int32_t kind = 0; kind < hbNCInstructionKindCount; ++kind)
        EXPECT_TRUE(seen[kind]) << "kind " << kind << " has no statement case";
}

} // namespace
