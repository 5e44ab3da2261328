#pragma once
// hbkTestSettings (12 bytes): the tolerances and switches with which
// hbMotraxCalvex::CompareWithStock compares the current stock with a stored one.
#include <cstddef>
#include <cstdint>

struct hbkTestSettings {
    float relativeNailTolerance = 1e-6f;   // relative to the stock size
    float normalAngleTolerance = 0.001f;   // radians
    uint8_t ignoreMoveNumbers = 0;
    uint8_t ignoreCollisionStatus = 0;
    uint8_t ignoreAdditionalValue = 0;
    uint8_t ignoreChunkId = 0;
};

static_assert(sizeof(hbkTestSettings) == 12);
static_assert(offsetof(hbkTestSettings, relativeNailTolerance) == 0);
static_assert(offsetof(hbkTestSettings, normalAngleTolerance) == 4);
static_assert(offsetof(hbkTestSettings, ignoreMoveNumbers) == 8);
static_assert(offsetof(hbkTestSettings, ignoreCollisionStatus) == 9);
static_assert(offsetof(hbkTestSettings, ignoreAdditionalValue) == 10);
static_assert(offsetof(hbkTestSettings, ignoreChunkId) == 11);
