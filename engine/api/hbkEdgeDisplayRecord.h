#pragma once
// EdgeDisplayRecord: how the engine shows the stock's edges (12 bytes), handed over whole by
// hbMotraxCalvex::SetShowColorEdges and filled by hbMotraxCalvex::GetEdgeParameters.
// flags: the low six bits carry the renderer attribute (0, 1, 2, 4, 8, 16 or 32); the other
// bits belong to the engine.
#include <cstddef>
#include <cstdint>

struct EdgeDisplayRecord {
    int32_t attribute = 0;
    uint8_t showEdges = 1;
    uint8_t showColorEdges = 1;
    uint8_t spare = 0;
    int32_t flags = 0;

    static constexpr int32_t kRendererAttributeMask = 0x3F;
};

static_assert(sizeof(EdgeDisplayRecord) == 12);
static_assert(offsetof(EdgeDisplayRecord, attribute) == 0);
static_assert(offsetof(EdgeDisplayRecord, showEdges) == 4);
static_assert(offsetof(EdgeDisplayRecord, showColorEdges) == 5);
static_assert(offsetof(EdgeDisplayRecord, spare) == 6);
static_assert(offsetof(EdgeDisplayRecord, flags) == 8);
