/*
 * Puts a process definition into its starting state and answers queries about its targets. The
 * constructor runs Reset, so a new definition and a reset one begin with the same values for the
 * members set there. The target getters all go through TargetField, which picks a record by index
 * and reads one field through a member pointer; they differ only in field, fallback value and
 * error text.
 */
#include "nc/hbNCProcessDefinition.h"

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"

namespace CalvexUtil {

namespace {

// The field of the target that idx selects, or none when there are no targets.
template <class R>
R TargetField(const std::vector<hbNCTargetRecord>& targets, int32_t idx, R hbNCTargetRecord::*field, const R& none,
              const wchar_t* message) {
    // Tested before the index, so without targets even index 7 gives the fallback instead of an
    // exception.
    if (targets.empty()) {
        return none;
    }
    // -1 stands for the first target and has to be caught before the range check, which would
    // reject it.
    if (idx == -1) {
        return targets.front().*field;
    }
    // With 3 targets, 0 to 2 pass, while 3 and -2 raise. The sign is tested before the cast, which
    // would turn -2 into a huge unsigned number.
    if (idx >= 0 && static_cast<std::size_t>(idx) < targets.size()) {
        return targets[static_cast<std::size_t>(idx)].*field;
    }
    throw misc::hbException(0, message + misc::ToString(idx));
}

} // namespace

hbNCProcessDefinition::hbNCProcessDefinition() { Reset(); }

void hbNCProcessDefinition::Reset() {
    // Moves refer to tools by index, so both lists are emptied together.
    moves.clear();
    tools.clear();
    stockMesh.Reset();
    collisionMeshes.clear();
    stockKind = hbNCStockKind::None;
    profileStockAxis = hbNCTurningRotaryAxis::X;
    profileStockContour.RemoveAllMembers();  // marks its box for recomputation
    cylinderHeight = 0;
    cylinderRadius = 0;
    cylinderBase = {};
    cylinderAxis = {};
    stockBoxMin = {};
    stockBoxMax = {};
    turningRotaryAxis = hbNCTurningRotaryAxis::X;
    // Both maps are keyed by move index and keep the first value per key. An entry left at key 0
    // would make the next program's first mode, given before any move, be dropped.
    spindleModes.Clear();
    toolAddingModes.Clear();
    engagementOutput = false;
    engagementOutputFile = misc::hbFileName();
    engagementPrecision = 0;
    maxMoveLengthGiven = false;
    maxMoveLength = 0;
    targets.clear();
    collisionMeshSafety = 0;
    wirePlanesNormal = {};
    wirePlanesPosition1 = 0;
    wirePlanesPosition2 = 0;
    addedCollisionMesh.Reset();
    eccentricSpindleOn = false;
    additiveBoxCorner1 = {};
    additiveBoxCorner2 = {};
}

// The fallback without targets is -1 for both thresholds and 0 for the colour parts.
float hbNCProcessDefinition::GetTargetGougeTreshold(int32_t idx) const {
    return TargetField(targets, idx, &hbNCTargetRecord::gougeThreshold, -1.0f,
                       L"GetTargetGougeTreshold - Could not get target gouge treshold with idx: ");
}

float hbNCProcessDefinition::GetTargetExcessTreshold(int32_t idx) const {
    return TargetField(targets, idx, &hbNCTargetRecord::excessThreshold, -1.0f,
                       L"GetTargetExcessTreshold - Could not get target excess treshold with idx: ");
}

float hbNCProcessDefinition::GetTargetColorRed(int32_t idx) const {
    return TargetField(targets, idx, &hbNCTargetRecord::red, 0.0f,
                       L"GetTargetColorRed - Could not get target color red with idx: ");
}

float hbNCProcessDefinition::GetTargetColorGreen(int32_t idx) const {
    return TargetField(targets, idx, &hbNCTargetRecord::green, 0.0f,
                       L"GetTargetColorGreen - Could not get target color green with idx: ");
}

float hbNCProcessDefinition::GetTargetColorBlue(int32_t idx) const {
    return TargetField(targets, idx, &hbNCTargetRecord::blue, 0.0f,
                       L"GetTargetColorBlue - Could not get target color blue with idx: ");
}

float hbNCProcessDefinition::GetTargetColorAlpha(int32_t idx) const {
    return TargetField(targets, idx, &hbNCTargetRecord::alpha, 0.0f,
                       L"GetTargetColorAlpha - Could not get target color alpha with idx: ");
}

// Without targets the result is a default-constructed pointer, so test it before use.
hbNCMeshPointer hbNCProcessDefinition::GetTargetMesh(int32_t idx) const {
    return TargetField(targets, idx, &hbNCTargetRecord::mesh, hbNCMeshPointer(),
                       L"GetTargetMesh - Could not get target mesh with idx: ");
}

} // namespace CalvexUtil
