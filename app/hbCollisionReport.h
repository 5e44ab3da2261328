#pragma once
// CollisionReport: one collision the simulation loop reports in its Yes/No box after a move.
// Laid out like the engine's crash record (hbkCrashRecord, 32 bytes): flags at byte 0 (bit 0 a
// rapid move touched the stock with the edge, bit 1 the non-cutting part of the edge, bit 2 the
// arbor, bit 3 the holder), the move number as a float at byte 8, the tool number at byte 12.
//
// CollisionReportText: "Simulation detected that, \n", one phrase per bit set, in bit order,
// "\ncollided with the actual stock!", "\n\nTool number   : <tool>" ("%d"), "\nMove number : <move>"
// ("%f"), "\n\nContinue an ignore next? ".
#include <cstddef>
#include <cstdint>

#include "engine/api/hbkCollisionRecords.h"
#include "foundation/hbString.h"

struct CollisionReport {
    uint32_t flags = 0;
    int32_t reserved4 = 0;
    float moveNumber = 0;
    int32_t toolNumber = -1;
    uint8_t reserved16[16] = {};

    static constexpr uint32_t kRapidEdge = 1u << 0;
    static constexpr uint32_t kNonCuttingEdge = 1u << 1;
    static constexpr uint32_t kArbor = 1u << 2;
    static constexpr uint32_t kHolder = 1u << 3;

    static CollisionReport FromCrashRecord(const hbkCrashRecord& record);
};

static_assert(sizeof(CollisionReport) == 32);
static_assert(offsetof(CollisionReport, flags) == 0);
static_assert(offsetof(CollisionReport, moveNumber) == 8);
static_assert(offsetof(CollisionReport, toolNumber) == 12);

misc::hbString CollisionReportText(const CollisionReport& report);
