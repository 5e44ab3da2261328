#pragma once
// Colours handed to the engine: channels are floats in [0, 1].
#include <cstddef>

struct hbkColorRGB {
    float red = 0;
    float green = 0;
    float blue = 0;
};

struct hbkColorRGBA {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;
};

static_assert(sizeof(hbkColorRGB) == 12);
static_assert(sizeof(hbkColorRGBA) == 16);
static_assert(offsetof(hbkColorRGBA, alpha) == 12);
