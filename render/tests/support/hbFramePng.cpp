/*
 * Turns read-back colour and depth images into PNG files. Both savers go through Write, which
 * flips the rows, makes sure the folder exists and throws if the file cannot be written.
 */
#include "render/tests/support/hbFramePng.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace CalvexTest {
namespace {

std::string Write(int width, int height, int channels, const std::vector<std::uint8_t>& bottomUp, const std::string& name) {
    std::string path = GetFrameFolder() + "/" + name + ".png";
    // Rows are tightly packed, so this is also the stride handed to the PNG writer.
    std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    // GL has the bottom row first and PNG the top row: with height 120, row 0 goes to row 119.
    std::vector<std::uint8_t> upright(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row), row,
                    upright.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
    if (stbi_write_png(path.c_str(), width, height, channels, upright.data(), static_cast<int>(row)) == 0)
        throw std::runtime_error("frame " + path + " could not be written");
    return path;
}

} // namespace

std::string GetFrameFolder() {
    std::string folder = HB_TEST_FRAME_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

std::string SaveFramePng(const hbColourImage& image, const std::string& name) {
    return Write(image.width, image.height, 4, image.rgba, name);
}

std::string SaveDepthPng(const hbDepthImage& image, const std::string& name) {
    std::vector<std::uint8_t> grey(image.depth.size());
    std::transform(image.depth.begin(), image.depth.end(), grey.begin(), [](float d) {
        // Adding 0.5 rounds to the nearest level instead of cutting off: 0.5 becomes 128. The
        // clamp keeps the result within a byte.
        return static_cast<std::uint8_t>(std::clamp(d, 0.0f, 1.0f) * 255.0f + 0.5f);
    });
    return Write(image.width, image.height, 1, grey, name);
}

} // namespace CalvexTest
