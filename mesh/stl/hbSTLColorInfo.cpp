/*
 * Searches the header byte by byte for the colour tag and for a material tag directly behind it,
 * stopping at the first colour tag.
 */
#include "mesh/stl/hbSTLColorInfo.h"

#include <cstring>

namespace cadcam {

void ReadSTLHeaderColor(const uint8_t (&header)[hbSTLHeaderSize], hbSTLColorInfo& colorInfo) {
    static constexpr char kColor[] = "COLOR=";
    static constexpr char kMaterial[] = ",MATERIAL=";
    constexpr int kColorLength = 6;
    constexpr int kMaterialLength = 10;
    // 70 + 6 + 4 = 80, the header size; in the same way 48 + 6 + 4 + 10 + 12 = 80 for the
    // material.
    constexpr int kLastColorOffset = 70;     // the colour's four bytes still fit
    constexpr int kLastMaterialOffset = 48;  // ",MATERIAL=" and twelve bytes still fit
    colorInfo.hasColor = false;
    colorInfo.hasMaterial = false;
    for (int offset = 0; offset <= kLastColorOffset; ++offset) {
        if (std::memcmp(header + offset, kColor, kColorLength) != 0)
            continue;
        colorInfo.hasColor = true;
        std::memcpy(colorInfo.color, header + offset + kColorLength, 4);
        const int materialAt = offset + kColorLength + 4;
        // The offset is tested first: at offset 70 materialAt is 80, past the header, where memcmp
        // must not read.
        if (offset <= kLastMaterialOffset && std::memcmp(header + materialAt, kMaterial, kMaterialLength) == 0) {
            colorInfo.hasMaterial = true;
            std::memcpy(colorInfo.material, header + materialAt + kMaterialLength, 12);
        }
        return;
    }
}

} // namespace cadcam
