// The setting handlers of the file interpreter: each overwrites its members of the process
// definition (the per-move maps keep the first value given for a move index).
#include "foundation/hbNumberText.h"
#include "nc/hbNCFileInterpreter.h"

namespace CalvexUtil {

namespace {

std::wstring Number(int32_t value) { return misc::ToString(value).GetText(); }

} // namespace

void hbNCFileInterpreter::HandleAdditiveBox(const hbAdditiveBoxInstruction& instruction) {
    // The corners are kept as given, not sorted per coordinate as HandleCubeStock does, so a
    // coordinate of corner 1 can exceed that of corner 2.
    additiveBoxCorner1 = instruction.GetBottomLeft();
    additiveBoxCorner2 = instruction.GetUpperRight();
    CountHandled();
}

void hbNCFileInterpreter::HandleEccentricToolSpindleMode(const hbEccentricToolSpindleModeInstruction& instruction) {
    eccentricSpindleOn = instruction.GetOn();
    // Position and direction are overwritten even when the statement turns the mode off.
    eccentricAxisPosition = instruction.GetAxisPosition();
    eccentricAxisDirection = instruction.GetAxisDirection();
    CountHandled();
}

void hbNCFileInterpreter::HandleWirePlanes(const hbWirePlanesInstruction& instruction) {
    wirePlanesNormal = instruction.GetNormal();
    wirePlanesPosition1 = instruction.GetPosition1();
    wirePlanesPosition2 = instruction.GetPosition2();
    CountHandled();
}

void hbNCFileInterpreter::HandleCollisionMeshSafety(const hbCollisionMeshSafetyInstruction& instruction) {
    collisionMeshSafety = instruction.GetSafety();
    CountHandled();
}

void hbNCFileInterpreter::HandleMaxMoveLength(const hbMaxMoveLengthInstruction& instruction) {
    // The flag tells a given length of 0 from no length at all, since Reset leaves maxMoveLength
    // at 0 too.
    maxMoveLengthGiven = true;
    maxMoveLength = instruction.GetMaxMoveLength();
    CountHandled();
}

void hbNCFileInterpreter::HandleTurningSpindleMode(const hbTurningSpindleModeInstruction& instruction) {
    const int32_t mode = static_cast<int32_t>(instruction.GetMode());
    // An enum can hold a number outside its enumerators, so the range is checked before the store:
    // mode 3 raises, and neither the map nor the count changes.
    if (mode < 0 || mode > 2) {
        throw misc::hbException(0, L"SETTURNINGSPINDLEMODE" + StatementLine() + L": unknown spindle mode " +
                                       Number(mode) + L"; the mode is 0 (milling), 1 (turning) or 2 (auto)");
    }
    // From the next move on; a second mode before that move is dropped.
    spindleModes.Insert(static_cast<int32_t>(moves.size()), instruction.GetMode());
    CountHandled();
}

void hbNCFileInterpreter::HandleEngagementPrecision(const hbEngagementPrecisionDefInstruction& instruction) {
    engagementPrecision = instruction.GetPrecision();
    CountHandled();
}

void hbNCFileInterpreter::HandleEngagementOutputFile(const hbEngagementOutputFileDefInstruction& instruction) {
    // The name is resolved and stored before the flag is set, so an exception here does not switch
    // the output on.
    engagementOutputFile = misc::hbFileName(ResolveFileName(instruction.GetFileName()));
    engagementOutput = true;
    CountHandled();
}

void hbNCFileInterpreter::HandleTurningRotaryAxis(const hbTurningRotaryAxisInstruction& instruction) {
    const int32_t axis = static_cast<int32_t>(instruction.GetAxis());
    // Checked before the assignment, so a bad axis such as 3 leaves the previous one in force.
    if (axis < 0 || axis > 2) {
        throw misc::hbException(0, L"SETTURNINGROTARYAXIS" + StatementLine() + L": unknown axis " + Number(axis) +
                                       L"; the axis is 0 (X), 1 (Y) or 2 (Z)");
    }
    turningRotaryAxis = instruction.GetAxis();
    CountHandled();
}

} // namespace CalvexUtil
