// The move-list handlers: the modal current move, the type and flags of each move statement,
// arc sweeps and the stock combine and subtract entries.
#include <gtest/gtest.h>

#include <cmath>

#include "nc/tests/HandlerTestSupport.h"

using namespace CalvexUtil;

namespace {

using Point = cadcam::hbTPoint3d<float>;

// Feeds short job texts to a HandlingInterpreter and compares the move records it appends with
// expected ones. A statement starts from the interpreter's current move, overwrites the fields it
// gives and is appended to the move list, so later expectations depend on the statements before
// them. The arc tests build on this: the start point is the position of the preceding move, and
// the end becomes the position the next move carries on. Error tests check that a failed statement
// leaves the list unchanged. Computed end points are compared with a tolerance, copied values
// exactly.
void ExpectNear(const Point& actual, const Point& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Runs two statements per case through a fresh interpreter, so no modal value leaks from one case
// into the next. The first statement gives a coordinate, the second just the keyword RAPID, which
// separates what the statement itself sets from what the keyword and the coordinate set.
TEST(MoveHandler, EachStatementSetsTypeAndFlags) {
    struct Case {
        const char* statement;
        hbNCMoveRecordType type;
        bool cutting;
        bool positioningOnly;
    };
    const Case cases[] = {
        {"ARCCL", hbNCMoveRecordType::ClockwiseCircular, true, false},
        {"ARCCC", hbNCMoveRecordType::CounterClockwiseCircular, true, false},
        {"CUT", hbNCMoveRecordType::Linear, true, false},
        {"MOVE", hbNCMoveRecordType::Linear, false, true},
        {"RAPID", hbNCMoveRecordType::Linear, false, false},
        {"TURN", hbNCMoveRecordType::Linear, true, false},
        {"THREAD", hbNCMoveRecordType::Thread, true, false},
        {"WCUT", hbNCMoveRecordType::Wire, true, false},
        {"WMOVE", hbNCMoveRecordType::Wire, false, true},
        {"MOVECOLLISIONMESH", hbNCMoveRecordType::CollisionMeshMove, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        nctest::HandlingInterpreter interpreter;
        nctest::ParseJob(interpreter, std::string(c.statement) + " X 1 ;\n" + c.statement + " RAPID ;\n");
        // The check must come before the indexing below, which would read past the end of a
        // shorter list. ASSERT returns from the test function, so a wrong count also ends the
        // remaining cases.
        ASSERT_EQ(interpreter.moves.size(), 2u);
        const hbNCMoveRecord& plain = interpreter.moves[0];
        EXPECT_EQ(plain.type, c.type);
        EXPECT_EQ(plain.cutting, c.cutting);
        EXPECT_EQ(plain.positioningOnly, c.positioningOnly);
        EXPECT_TRUE(plain.changed);
        const hbNCMoveRecord& rapid = interpreter.moves[1];
        EXPECT_EQ(rapid.type, c.type);
        EXPECT_FALSE(rapid.cutting) << "the keyword RAPID inside the statement";
        // The keyword clears cutting but leaves positioningOnly to the statement: MOVE RAPID still
        // has it set, CUT RAPID still has it clear.
        EXPECT_EQ(rapid.positioningOnly, c.positioningOnly);
        EXPECT_FALSE(rapid.changed) << "nothing given";
    }
}

// One job in which later statements leave out most values, so that a record shows which fields
// come from earlier moves and which are reset per statement.
TEST(MoveHandler, ValuesAreCarriedFromMoveToMove) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter,
                     "MOVE X 1 Y 2 Z 3 ;\n"
                     "RAPID Z 10 ;\n"
                     "THREAD THREADPITCH 2.5 THREADOFFSET 0.5 A 90 CX 4 NY 1 ;\n"
                     "CUT ROLL 15 TX 0.6 TZ 0.8 ;\n"
                     "COMBINEFILE add.stl ;\n"
                     "THREAD Y 7 ;\n");
    ASSERT_EQ(interpreter.moves.size(), 6u);
    const auto& m = interpreter.moves;
    EXPECT_EQ(m[0].position, (Point{1, 2, 3}));
    EXPECT_FALSE(m[0].cutting);
    EXPECT_TRUE(m[0].positioningOnly);
    EXPECT_EQ(m[1].position, (Point{1, 2, 10})) << "x and y kept";
    EXPECT_FALSE(m[1].cutting);
    EXPECT_FALSE(m[1].positioningOnly);
    EXPECT_FALSE(m[2].changed) << "pitch, offset, spindle, centre and normal do not count as a change";
    EXPECT_EQ(m[2].threadPitch, 2.5f);
    // CX was the one centre coordinate given, so y and z keep their start value 0. Coordinates of
    // a point are carried singly, not as a whole point.
    EXPECT_EQ(m[2].arcCenter, (Point{4, 0, 0}));
    EXPECT_EQ(m[2].arcNormal, (Point{0, 1, 0}));
    EXPECT_EQ(m[3].orientation, (Point{0.6f, 0, 0.8f}));
    EXPECT_EQ(m[3].rollAngle, 15.0f);
    EXPECT_TRUE(m[3].changed);
    // The combine entry keeps the modal values; the next move carries them on.
    EXPECT_EQ(m[4].position, (Point{1, 2, 10}));
    EXPECT_EQ(m[4].orientation, (Point{0.6f, 0, 0.8f}));
    EXPECT_FALSE(m[4].changed);
    const hbNCMoveRecord& last = m[5];
    // Three statements make up this position: x = 1 from MOVE, z = 10 from RAPID and y = 7 from
    // this THREAD itself.
    EXPECT_EQ(last.position, (Point{1, 7, 10}));
    EXPECT_EQ(last.threadPitch, 2.5f) << "a pitch given three moves earlier";
    EXPECT_EQ(last.threadOffset, 0.5f);
    EXPECT_EQ(last.spindle, 90.0f);
    EXPECT_EQ(last.rollAngle, 15.0f);
    EXPECT_EQ(last.arcCenter, (Point{4, 0, 0}));
    EXPECT_TRUE(last.fileName.IsEmpty()) << "the file name is reset per statement";
    EXPECT_EQ(m[0].spindle, hbNCSpindleNotGiven);
    EXPECT_EQ(m[0].threadPitch, 1.0f);
    // The stock entry counts as a handled instruction just like the moves, giving 6 for the six
    // statements.
    EXPECT_EQ(interpreter.handledInstructions, 6u);
}

// U and V are written into x and y of the same orientation that TX and TY set. In the second
// statement U is missing, so x stays 5 and z stays 1 from the first, while V 2 replaces the 9 of
// TY.
TEST(MoveHandler, WireGuideOverwritesOrientation) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "WCUT TX 0 TY 0 TZ 1 U 5 V 6 ;\nWCUT V 2 TY 9 ;\n");
    ASSERT_EQ(interpreter.moves.size(), 2u);
    EXPECT_EQ(interpreter.moves[0].orientation, (Point{5, 6, 1}));
    EXPECT_EQ(interpreter.moves[1].orientation, (Point{5, 2, 1})) << "V wins over TY whatever the order";
}

// Tool statements append a tool but no move, so six statements give four moves. The index is
// zero-based and -1 stands for no tool yet; the subtract entry takes the index too.
TEST(MoveHandler, ToolIndexIsTheLastToolDefinedBeforeTheMove) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "CUT ;\nWTOOL 0.2 40 ;\nCUT ;\nLTOOL 0.1 30 ;\nCUT ;\nSUBTRACTFILE s.stl ;\n");
    ASSERT_EQ(interpreter.moves.size(), 4u);
    EXPECT_EQ(interpreter.moves[0].toolIndex, -1);
    EXPECT_EQ(interpreter.moves[1].toolIndex, 0);
    EXPECT_EQ(interpreter.moves[2].toolIndex, 1);
    EXPECT_EQ(interpreter.moves[3].toolIndex, 1);
}

TEST(MoveHandler, CombineAndSubtractEntriesKeepTheNameAsWritten) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "CUT X 3 ;\nCOMBINEFILE sub\\a.stl ;\nSUBTRACTFILE '../b c.stl' ;\n");
    ASSERT_EQ(interpreter.moves.size(), 3u);
    EXPECT_EQ(interpreter.moves[1].type, hbNCMoveRecordType::StockCombine);
    // The backslash is neither converted nor taken as an escape, and in the quoted name below only
    // the quotes go: the space and the leading ../ stay.
    EXPECT_EQ(interpreter.moves[1].fileName.GetText(), L"sub\\a.stl");
    EXPECT_EQ(interpreter.moves[1].position, (Point{3, 0, 0}));
    // The stock entry does not set this flag itself; true is carried over from CUT.
    EXPECT_TRUE(interpreter.moves[1].cutting);
    EXPECT_EQ(interpreter.moves[2].type, hbNCMoveRecordType::StockSubtract);
    EXPECT_EQ(interpreter.moves[2].fileName.GetText(), L"../b c.stl");
}

TEST(MoveHandler, UnknownMoveTypeSaysWhatIsWrong) {
    nctest::HandlingInterpreter interpreter;
    // A copy taken before the call, to prove that the X 5 of the rejected instruction does not
    // reach the modal state.
    const hbNCMoveRecord before = interpreter.currentMove;
    hbMoveInstruction move(static_cast<hbNCMoveType>(12));
    move.SetToolTipPosX(5);
    try {
        interpreter.HandleMove(move);
        ADD_FAILURE() << "no error";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"Move statement of unknown move type 12; the move types are 0 to 9");
    }
    EXPECT_TRUE(interpreter.moves.empty());
    EXPECT_EQ(interpreter.currentMove, before);
    EXPECT_EQ(interpreter.handledInstructions, 0u);
}

TEST(ArcSweep, EndPoints) {
    struct Case {
        const char* name;
        const char* arc;  // after CUT X 10 Y 0 Z 0
        Point end;
        hbNCMoveRecordType type;
    };
    // The arcs start at (10, 0, 0). With RCHANGE 2 the radius grows from 10 to 12, so a quarter
    // turn ends at (0, 12, 0). For NormalAlongX the start lies 5 below the centre (10, 0, 5), and
    // turning that offset about +x leads to +y, hence (10, 5, 5). The full turn returns to z = 0
    // although its centre has z = 2, because the offset along the axis is kept.
    const Case cases[] = {
        {"CounterClockwise", "ARCCUT CX 0 CY 0 CZ 0 SWEEP 90 ;", {0, 10, 0}, hbNCMoveRecordType::CounterClockwiseArcSweep},
        {"Clockwise", "ARCCUT CX 0 CY 0 CZ 0 SWEEP 90 CW ;", {0, -10, 0}, hbNCMoveRecordType::ClockwiseArcSweep},
        {"ClockwiseHeightRunsAgainstTheNormal", "ARCCUT CX 0 CY 0 CZ 0 SWEEP 90 HCHANGE 5 CW ;", {0, -10, -5},
         hbNCMoveRecordType::ClockwiseArcSweep},
        {"HeightAlongTheNormal", "ARCCUT SWEEP 180 HCHANGE 5 ;", {-10, 0, 5},
         hbNCMoveRecordType::CounterClockwiseArcSweep},
        {"RadiusChange", "ARCCUT SWEEP 90 RCHANGE 2 ;", {0, 12, 0}, hbNCMoveRecordType::CounterClockwiseArcSweep},
        {"NormalAlongX", "ARCCUT CX 10 CY 0 CZ 5 NX 1 SWEEP 90 ;", {10, 5, 5},
         hbNCMoveRecordType::CounterClockwiseArcSweep},
        {"NormalAlongYNotUnit", "ARCCUT CX 0 CY 0 CZ 0 NY 4 SWEEP 90 ;", {0, 0, -10},
         hbNCMoveRecordType::CounterClockwiseArcSweep},
        {"OffsetCentreFullTurn", "ARCCUT CX 5 CY 0 CZ 2 SWEEP 360 ;", {10, 0, 0},
         hbNCMoveRecordType::CounterClockwiseArcSweep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nctest::HandlingInterpreter interpreter;
        nctest::ParseJob(interpreter, std::string("CUT X 10 Y 0 Z 0 ;\n") + c.arc + "\n");
        ASSERT_EQ(interpreter.moves.size(), 2u);
        const hbNCMoveRecord& arc = interpreter.moves[1];
        EXPECT_EQ(arc.type, c.type);
        ExpectNear(arc.position, c.end);
        // The computed end must also become the current move, since the next statement starts from
        // it.
        EXPECT_EQ(interpreter.currentMove, arc);
        EXPECT_TRUE(arc.cutting);
    }
}

TEST(ArcSweep, ValuesOfTheArcAndTheMoveAfterIt) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter,
                     "CUT X 10 TX 0 TY 1 TZ 0 ROLL 30 ;\n"
                     "ARCCUT CX 0 CY 0 CZ 0 SWEEP 90 HCHANGE 1 RCHANGE -5 RAPID ;\n"
                     "CUT Z 4 ;\n"
                     "ARCCUT SWEEP -90 ;\n");
    ASSERT_EQ(interpreter.moves.size(), 4u);
    const hbNCMoveRecord& arc = interpreter.moves[1];
    EXPECT_EQ(arc.sweepAngle, 90.0f);
    EXPECT_EQ(arc.heightChange, 1.0f);
    EXPECT_EQ(arc.radiusChange, -5.0f);
    EXPECT_FALSE(arc.cutting);
    EXPECT_EQ(arc.arcNormal, (Point{0, 0, 1})) << "a normal never given becomes +z";
    EXPECT_EQ(arc.orientation, (Point{0, 1, 0}));
    EXPECT_EQ(arc.rollAngle, 30.0f);
    // The radius shrinks from 10 to 10 - 5 = 5, the quarter turn leads from +x to +y, and the
    // height change adds 1 along +z.
    ExpectNear(arc.position, {0, 5, 1});
    const hbNCMoveRecord& cut = interpreter.moves[2];
    ExpectNear(cut.position, {0, 5, 4});
    EXPECT_EQ(cut.sweepAngle, 0.0f) << "reset per statement";
    EXPECT_EQ(cut.heightChange, 0.0f);
    EXPECT_TRUE(cut.cutting);
    // The second arc uses the centre of the first and starts at the cut's end.
    ExpectNear(interpreter.moves[3].position, {5, 0, 4});
}

// The start (0, 0, 7) differs from the centre as a point but lies on the axis through it, so its
// radius is 0 and there is no direction to sweep from.
TEST(ArcSweep, StartOnTheAxisIsAnErrorAndAppendsNothing) {
    nctest::HandlingInterpreter interpreter;
    try {
        nctest::ParseJob(interpreter, "CUT X 0 Y 0 Z 7 ;\nARCCUT CX 0 CY 0 CZ 0 SWEEP 90 ;\n");
        ADD_FAILURE() << "no error";
    } catch (const hbNCFileInterpreter::SemanticErrorException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"Arc sweep cut center and start point must be different.");
    }
    EXPECT_EQ(interpreter.moves.size(), 1u);
    EXPECT_EQ(interpreter.currentMove, interpreter.moves[0]) << "the current move is left as it was";
    // Guards the call of back(), which is undefined on an empty log.
    ASSERT_FALSE(interpreter.log.empty());
    EXPECT_EQ(interpreter.log.back(), L"Arc sweep cut center and start point must be different.");
}

TEST(ArcSweep, BeforeAnyMoveIsAnErrorWithItsLine) {
    nctest::HandlingInterpreter interpreter;
    try {
        nctest::ParseJob(interpreter, "WTOOL 0.2 40 ;\n# no move yet\nARCCUT CX 0 CY 0 CZ 0 SWEEP 90 ;\n");
        ADD_FAILURE() << "no error";
    } catch (const hbNCFileInterpreter::SemanticErrorException& e) {
        EXPECT_EQ(e.GetMessage().GetText(),
                  L"ARCCUT at line 3 has no start point: no move comes before it in the move list");
    }
    EXPECT_TRUE(interpreter.moves.empty());
    EXPECT_EQ(interpreter.tools.size(), 1u) << "what came before stays";
}

TEST(ArcSweep, ComputeArcSweepEndDirectly) {
    nctest::HandlingInterpreter interpreter;
    // A zero normal means +z; the normal's length does not matter.
    ExpectNear(interpreter.ComputeArcSweepEnd({3, 0, 1}, 90, {0, 0, 0}, {0, 0, 0}, 0, 0), {0, 3, 1});
    // The reversed normal turns the sweep towards -y and the height downwards: radius 3 + 1 = 4
    // gives y = -4, and z = 1 - 2 = -1. The height change is thus the fifth argument and the
    // radius change the sixth.
    ExpectNear(interpreter.ComputeArcSweepEnd({3, 0, 1}, 90, {0, 0, 0}, {0, 0, -7}, 2, 1), {0, -4, -1});
    // Start and centre differ just along the normal, by 4 in z, so the radius is 0 here as well.
    EXPECT_THROW(interpreter.ComputeArcSweepEnd({1, 1, 1}, 45, {1, 1, 5}, {0, 0, 1}, 0, 0),
                 hbNCFileInterpreter::SemanticErrorException);
}

} // namespace
