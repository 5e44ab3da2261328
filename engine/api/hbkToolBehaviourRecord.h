#pragma once
// ToolBehaviourRecord: how the four parts of the current tool act on the stock (64 bytes),
// read with hbMotraxCalvex::GetAddMaterial and written back with hbMotraxCalvex::AddMaterial.
// Callers zero-fill it, set toleranceAppliesTo to 1, read it, change the fields they own and
// write it back; bytes they do not own (engineOwned, carried) go back as read.
//
// Byte layout: four part entries of 7 bytes (flute at 0, shaft at 7, arbor at 14, holder at
// 21); the eccentric spindle at 28 (int32 on flag), 32 (axis position, 3 floats, mm) and 44
// (axis direction, 3 floats); the tolerance mode at 56 (int32: 1 tool tip, 2 full tool);
// 4 bytes at 60 carried unchanged. Flag bytes hold 0 or 1.
#include <cstddef>
#include <cstdint>

// The four parts of a tool, in the order of every per-part list the engine exchanges.
enum class hbkToolPart : int32_t { Flute = 0, Shaft = 1, Arbor = 2, Holder = 3 };

struct hbkToolPartBehaviour {
    uint8_t removesMaterial = 0;
    uint8_t collisionCheck = 0;
    uint8_t engineOwned[3] = {0, 0, 0};
    uint8_t safetyDistanceCheck = 0;
    uint8_t addsMaterial = 0;
};

struct ToolBehaviourRecord {
    hbkToolPartBehaviour parts[4];  // indexed by hbkToolPart
    int32_t eccentricSpindleOn = 0;
    float eccentricAxisPosition[3] = {0, 0, 0};
    float eccentricAxisDirection[3] = {0, 0, 0};
    int32_t toleranceAppliesTo = 1;
    uint8_t carried[4] = {0, 0, 0, 0};

    hbkToolPartBehaviour& Part(hbkToolPart part) { return parts[static_cast<int32_t>(part)]; }
    const hbkToolPartBehaviour& Part(hbkToolPart part) const { return parts[static_cast<int32_t>(part)]; }
};

static_assert(sizeof(hbkToolPartBehaviour) == 7);
static_assert(offsetof(hbkToolPartBehaviour, removesMaterial) == 0);
static_assert(offsetof(hbkToolPartBehaviour, collisionCheck) == 1);
static_assert(offsetof(hbkToolPartBehaviour, engineOwned) == 2);
static_assert(offsetof(hbkToolPartBehaviour, safetyDistanceCheck) == 5);
static_assert(offsetof(hbkToolPartBehaviour, addsMaterial) == 6);
static_assert(sizeof(ToolBehaviourRecord) == 64);
static_assert(offsetof(ToolBehaviourRecord, parts) == 0);
static_assert(offsetof(ToolBehaviourRecord, eccentricSpindleOn) == 28);
static_assert(offsetof(ToolBehaviourRecord, eccentricAxisPosition) == 32);
static_assert(offsetof(ToolBehaviourRecord, eccentricAxisDirection) == 44);
static_assert(offsetof(ToolBehaviourRecord, toleranceAppliesTo) == 56);
static_assert(offsetof(ToolBehaviourRecord, carried) == 60);
