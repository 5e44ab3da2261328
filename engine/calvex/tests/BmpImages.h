#pragma once
// Small 24-bit BMP images written for the texture draw modes' tests.
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace calvex_test {

using Texel = std::array<uint8_t, 3>;

// A 24-bit BMP of rows (top row first) of red, green, blue texels.
inline void WriteBmp(const std::string& path, const std::vector<std::vector<Texel>>& rows) {
    const uint32_t height = uint32_t(rows.size()), width = uint32_t(rows[0].size());
    const uint32_t stride = (3 * width + 3) / 4 * 4, size = 54 + stride * height;
    std::vector<uint8_t> bytes(size, 0);
    const auto put = [&](std::size_t at, uint32_t value, int count) {
        for (int k = 0; k < count; ++k) bytes[at + std::size_t(k)] = uint8_t(value >> (8 * k));
    };
    bytes[0] = 'B', bytes[1] = 'M';
    put(2, size, 4), put(10, 54, 4), put(14, 40, 4), put(18, width, 4), put(22, height, 4), put(26, 1, 2),
        put(28, 24, 2);
    for (uint32_t r = 0; r < height; ++r)  // bottom row first, blue green red
        for (uint32_t c = 0; c < width; ++c) {
            const Texel& t = rows[height - 1 - r][c];
            const std::size_t at = 54 + std::size_t(r) * stride + 3 * std::size_t(c);
            bytes[at] = t[2], bytes[at + 1] = t[1], bytes[at + 2] = t[0];
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
}

inline std::array<float, 3> Colour(const Texel& t) { return {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f}; }

} // namespace calvex_test
