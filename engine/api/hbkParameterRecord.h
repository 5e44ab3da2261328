#pragma once
// ParameterRecord: the engine parameter record (48 bytes) handed by address to
// hbMotraxCalvex::SetParameterRecordA and SetParameterRecordB. The engine defines what the
// fields mean; the program fills in these values (defaults below, 18 fields) and changes single
// fields:
// field 1 (subVolumeSize, 64 for a finer sub-volume), field 3 (3.3), field 6
// (decimationTolerance in record B, 0.5 for a coarser display). Bytes not named are padding.
#include <cstddef>
#include <cstdint>

struct ParameterRecord {
    int32_t subVolumeSize = 32;          // field 1, offset 0
    uint8_t flag4 = 0;                   // field 2, offset 4
    float scale = 1.0f;                  // field 3, offset 8
    float limit = 3.0e38f;               // field 4, offset 12
    uint8_t flag16 = 0;                  // field 5, offset 16
    float decimationTolerance = 0;       // field 6, offset 20
    uint8_t flag24 = 0;                  // field 7, offset 24
    uint8_t flag25 = 1;                  // field 8, offset 25
    int32_t count28 = 1;                 // field 9, offset 28
    uint8_t flag32 = 0;                  // field 10, offset 32
    uint8_t flag33 = 1;                  // field 11, offset 33
    int32_t count36 = 0;                 // field 12, offset 36
    uint8_t flags40[4] = {0, 0, 0, 1};   // fields 13-16, offsets 40-43
    uint8_t bytes44[2] = {0, 0};         // fields 17-18, offsets 44-45 (also read as one 16-bit 0)
};

static_assert(sizeof(ParameterRecord) == 48);
static_assert(offsetof(ParameterRecord, subVolumeSize) == 0);
static_assert(offsetof(ParameterRecord, flag4) == 4);
static_assert(offsetof(ParameterRecord, scale) == 8);
static_assert(offsetof(ParameterRecord, limit) == 12);
static_assert(offsetof(ParameterRecord, flag16) == 16);
static_assert(offsetof(ParameterRecord, decimationTolerance) == 20);
static_assert(offsetof(ParameterRecord, flag24) == 24);
static_assert(offsetof(ParameterRecord, flag25) == 25);
static_assert(offsetof(ParameterRecord, count28) == 28);
static_assert(offsetof(ParameterRecord, flag32) == 32);
static_assert(offsetof(ParameterRecord, flag33) == 33);
static_assert(offsetof(ParameterRecord, count36) == 36);
static_assert(offsetof(ParameterRecord, flags40) == 40);
static_assert(offsetof(ParameterRecord, bytes44) == 44);
