#pragma once
// Colours between the document and its dialogs: one 24-bit value, red in the low byte, then
// green, then blue. Each channel goes in as the float (0 to 1) times 255, truncated, and comes
// back as the byte divided by 255.
#include <cstdint>

inline uint32_t DialogColorValue(float red, float green, float blue) {
    const auto byte = [](float channel) { return static_cast<uint32_t>(static_cast<int>(channel * 255.0f)) & 0xFFu; };
    return byte(red) | (byte(green) << 8) | (byte(blue) << 16);
}

// The channel of color at shift 0 (red), 8 (green) or 16 (blue), from 0 to 1.
inline float DialogColorChannel(uint32_t color, int shift) { return static_cast<float>((color >> shift) & 0xFFu) / 255.0f; }
