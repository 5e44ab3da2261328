// The options of the move statements and of ARCCUT: each fires its store on the blank that
// ends its value (RAPID and CW, which take none, on their last letter), in any order and any
// number, under every statement that has them.
#include "TraceCase.h"

namespace CalvexUtil::tests {
namespace {

// The beginnings of the ten move statements, up to the options.
const char* const kMoveStatements[] = {
    "CUT{CreateLinearCut} ",
    "MOVE {CreateToolMove}",
    "RAPID{CreateRapidMove} ",
    "TURN{CreateTurnMove} ",
    "THREAD{CreateThreadMove} ",
    "WCUT{CreateWireCut} ",
    "WMOVE{CreateWireMove} ",
    "ARCCL{CreateClockwiseCircularCut} ",
    "ARCCC{CreateCounterClockwiseCircularCut} ",
    "MOVECOLLISIONMESH{CreateMoveCollisionMesh} ",
};

// Kept apart from ArcOptionTrace because the two sets of options differ: X, which moves take, is
// refused after ARCCUT, and CW, which ARCCUT takes, is refused after CUT.
class MoveOptionTrace : public testing::TestWithParam<TraceCase> {};

// The parameter holds only the option, without keyword or semicolon. The beginnings therefore end
// where an option may start: after a blank, or for MOVE after the action that its blank fires.
TEST_P(MoveOptionTrace, FiresItsStoreInEveryMoveStatement) { ExpectTraceInEach(kMoveStatements, GetParam().annotated); }

// A fragment ends so that a semicolon may follow at once. In "X <10> {F SetToolTipPosX}" the blank
// already stands before the action, while RAPID fires on its D and still needs a blank behind it,
// since "CUT RAPID;" is an error. GivenTwice shows that a repeated option is no error: both stores
// fire, 1 first and then 2. AllInAnotherOrder gives the options in reverse with the distinct
// values 0 to 17, so a value that reached another store would show.
INSTANTIATE_TEST_SUITE_P(
    Options, MoveOptionTrace,
    testing::Values(
        TraceCase{"X", "X <10> {F SetToolTipPosX}"},
        TraceCase{"Y", "Y <-2.5> {F SetToolTipPosY}"},
        TraceCase{"Z", "Z <1e2> {F SetToolTipPosZ}"},
        TraceCase{"TX", "TX <0> {F SetToolOrientationX}"},
        TraceCase{"TY", "TY <0.7071> {F SetToolOrientationY}"},
        TraceCase{"TZ", "TZ <1> {F SetToolOrientationZ}"},
        TraceCase{"CX", "CX <5> {F SetArcCenterX}"},
        TraceCase{"CY", "CY <6> {F SetArcCenterY}"},
        TraceCase{"CZ", "CZ <7> {F SetArcCenterZ}"},
        TraceCase{"NX", "NX <0> {F SetArcNormalX}"},
        TraceCase{"NY", "NY <0> {F SetArcNormalY}"},
        TraceCase{"NZ", "NZ <1> {F SetArcNormalZ}"},
        TraceCase{"U", "U <3> {F SetWireUpperPosX}"},
        TraceCase{"V", "V <4> {F SetWireUpperPosY}"},
        TraceCase{"A", "A <90> {F SetSpindle}"},
        TraceCase{"Roll", "ROLL <45> {F SetRollAngle}"},
        TraceCase{"ThreadPitch", "THREADPITCH <1.5> {F SetThreadPitch}"},
        TraceCase{"ThreadOffset", "THREADOFFSET <0.2> {F SetThreadOffset}"},
        TraceCase{"Rapid", "RAPID{SetMoveToRapid} "},
        TraceCase{"GivenTwice", "X <1> {F SetToolTipPosX}X <2> {F SetToolTipPosX}"},
        TraceCase{"AllInAnotherOrder",
                  "RAPID{SetMoveToRapid} THREADOFFSET <0> {F SetThreadOffset}THREADPITCH <1> {F SetThreadPitch}"
                  "ROLL <2> {F SetRollAngle}A <3> {F SetSpindle}V <4> {F SetWireUpperPosY}U <5> {F SetWireUpperPosX}"
                  "NZ <6> {F SetArcNormalZ}NY <7> {F SetArcNormalY}NX <8> {F SetArcNormalX}"
                  "CZ <9> {F SetArcCenterZ}CY <10> {F SetArcCenterY}CX <11> {F SetArcCenterX}"
                  "TZ <12> {F SetToolOrientationZ}TY <13> {F SetToolOrientationY}TX <14> {F SetToolOrientationX}"
                  "Z <15> {F SetToolTipPosZ}Y <16> {F SetToolTipPosY}X <17> {F SetToolTipPosX}"}),
    TraceCaseName);

class ArcOptionTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(ArcOptionTrace, FiresItsStoreInArcCut) {
    // The semicolon is joined directly to the option, so the fragment must bring its own closing
    // blank. Sweep, for example, becomes "ARCCUT{CreateArcMove} SWEEP <270> {F
    // SetSweepAngle};{Out}".
    ExpectTrace("ARCCUT{CreateArcMove} " + GetParam().annotated + ";{Out}");
}

// CW follows the same rule as RAPID: its action comes before the blank that must still follow.
// SWEEP given twice fires its store for 90 and again for 180. The last case starts with the two
// options without a value and then numbers the other nine from 1 to 9.
INSTANTIATE_TEST_SUITE_P(
    Options, ArcOptionTrace,
    testing::Values(
        TraceCase{"CX", "CX <5> {F SetArcCenterX}"},
        TraceCase{"CY", "CY <6> {F SetArcCenterY}"},
        TraceCase{"CZ", "CZ <7> {F SetArcCenterZ}"},
        TraceCase{"NX", "NX <0> {F SetArcNormalX}"},
        TraceCase{"NY", "NY <-1> {F SetArcNormalY}"},
        TraceCase{"NZ", "NZ <0> {F SetArcNormalZ}"},
        TraceCase{"Sweep", "SWEEP <270> {F SetSweepAngle}"},
        TraceCase{"HeightChange", "HCHANGE <-3> {F SetHeightChange}"},
        TraceCase{"RadiusChange", "RCHANGE <0.5> {F SetRadiusChange}"},
        TraceCase{"Clockwise", "CW{SetClockwise} "},
        TraceCase{"Rapid", "RAPID{SetMoveToRapid} "},
        TraceCase{"GivenTwice", "SWEEP <90> {F SetSweepAngle}SWEEP <180> {F SetSweepAngle}"},
        TraceCase{"AllInAnotherOrder",
                  "RAPID{SetMoveToRapid} CW{SetClockwise} RCHANGE <1> {F SetRadiusChange}"
                  "HCHANGE <2> {F SetHeightChange}SWEEP <3> {F SetSweepAngle}NZ <4> {F SetArcNormalZ}"
                  "NY <5> {F SetArcNormalY}NX <6> {F SetArcNormalX}CZ <7> {F SetArcCenterZ}"
                  "CY <8> {F SetArcCenterY}CX <9> {F SetArcCenterX}"}),
    TraceCaseName);

} // namespace
} // namespace CalvexUtil::tests
