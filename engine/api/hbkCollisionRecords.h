#pragma once
// Collision results of the engine.
//
// hbkCrashRecord (32 bytes, hbMotraxCalvex::GetCrashRecords): one collision of a move; a record
// whose flags are 0 reports nothing. flags: bit 0 a rapid move touched the stock with the
// cutting edge, bit 1 the non-cutting part of the edge touched it, bit 2 the arbor, bit 3 the
// holder, bit 4 a moving collision mesh. moveNumber is the value of the last
// hbMotraxCalvex::SetMoveNumber; toolNumber the index of the tool given with
// hbMotraxCalvex::SetMoveTool (-1 for a collision mesh). The program's CollisionReport shares
// this layout.
//
// hbkChunkCollisionRecord (hbMotraxCalvex::GetChunkCollisions): for each tool part, the ids of
// the chunks of the stock that the part touched during one move; unsorted, each list may be
// empty.
#include <cstddef>
#include <cstdint>
#include <vector>

struct hbkCrashRecord {
    uint32_t flags = 0;
    int32_t reserved4 = 0;
    float moveNumber = 0;
    int32_t toolNumber = -1;
    uint8_t reserved16[16] = {};

    static constexpr uint32_t kRapidEdge = 1u << 0;
    static constexpr uint32_t kNonCuttingEdge = 1u << 1;
    static constexpr uint32_t kArbor = 1u << 2;
    static constexpr uint32_t kHolder = 1u << 3;
    // This engine's own: a moving collision mesh came closer to the stock than its safety
    // distance (hbMotraxCalvex::MoveCollisionMesh).
    static constexpr uint32_t kCollisionMesh = 1u << 4;
};

static_assert(sizeof(hbkCrashRecord) == 32);
static_assert(offsetof(hbkCrashRecord, flags) == 0);
static_assert(offsetof(hbkCrashRecord, moveNumber) == 8);
static_assert(offsetof(hbkCrashRecord, toolNumber) == 12);

struct hbkChunkCollisionRecord {
    std::vector<int32_t> flute;
    std::vector<int32_t> shaft;
    std::vector<int32_t> arbor;
    std::vector<int32_t> holder;
};
