#pragma once
// cadcam::hbSTLColorInfo: the colour and material that a binary STL header may carry, as the
// reader returns them.
//
// ReadSTLHeaderColor scans the 80 header bytes: the first offset o from 0 to 70 at which the
// six bytes "COLOR=" stand gives the colour, the bytes o+6 to o+9 (red, green, blue, alpha).
// When o is 48 or lower and the ten bytes after the colour are ",MATERIAL=", the twelve bytes
// after those are the material (three colours of four bytes, kept raw). Both flags are set,
// false when nothing was found; the colour and material bytes are written only when found. A
// zero byte in the header is a byte like any other here: it simply does not match.
#include <cstdint>

namespace cadcam {

struct hbSTLColorInfo {
    bool hasColor = false;
    uint8_t color[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    bool hasMaterial = false;
    uint8_t material[12] = {};
};

inline constexpr int hbSTLHeaderSize = 80;

void ReadSTLHeaderColor(const uint8_t (&header)[hbSTLHeaderSize], hbSTLColorInfo& colorInfo);

} // namespace cadcam
