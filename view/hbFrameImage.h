#pragma once
// hbFrameImage: the back buffer of a finished frame, read before the buffers are swapped, for
// the capture hook of the view (tests save it as PNG and probe its pixels).
#include <cstdint>
#include <functional>
#include <vector>

struct hbFrameImage {
    int width = 0;
    int height = 0;
    // RGBA bytes in GL row order: row 0 is the bottom row of the window.
    std::vector<std::uint8_t> rgba;
};

using hbFrameCaptureHook = std::function<void(const hbFrameImage&)>;
