#pragma once
// CalvexUtil::hbkSparklesRemover: closes single background pixels that shine through gaps
// between the stock's triangles ("sparkles") in the finished frame.
//
// Pixels are 32-bit values as glReadPixels gives them with GL_RGBA and
// GL_UNSIGNED_INT_8_8_8_8: red in the highest byte, then green, blue, and alpha in the lowest
// byte. A pixel "counts" when its red, green and blue are not all those of the background and
// its alpha is not 0.
//
// RemoveSparkles scans the interior (rows 1 to h - 2, columns 1 to w - 2), the bottom row
// first, left to right: a pixel equal to the background (all four bytes) whose 3 x 3
// neighbourhood holds at least 7 counting pixels becomes their channel-wise mean (each sum
// divided by the count, truncated). The scan works in place, so a pixel replaced earlier
// counts for the pixels after it. Border pixels never change; images below 3 rows or columns
// do not change at all. Cost: one pass, at most 9 reads per background pixel.
#include <cstdint>
#include <vector>

#include "render/hbGLFunctions.h"

namespace CalvexUtil {

// The four bytes packed as a pixel of the layout above.
uint32_t PackSparklePixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

// Filters width x height pixels (rows from the bottom up) in place; returns the number of
// pixels replaced.
int64_t RemoveSparkles(uint32_t* pixels, int32_t width, int32_t height, uint32_t background);

class hbkSparklesRemover : public hbGLFunctions {
public:
    hbkSparklesRemover() = default;

    // Reads the current viewport back, filters it with the background colour's bytes and,
    // when a pixel was replaced, draws the image back over the viewport without touching the
    // depth buffer (depth test, blending and 2D texturing off for the draw, as found after).
    // Leaves the matrix mode at GL_PROJECTION. The pixel buffer is kept between calls and made
    // again only when the viewport's pixel count changes.
    void Apply(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha);

    // The pixels replaced by the last Apply (0 when nothing was drawn back).
    int64_t LastReplaced() const { return m_lastReplaced; }

private:
    std::vector<uint32_t> m_pixels;
    int64_t m_pixelCount = -1;
    int64_t m_lastReplaced = 0;
};

} // namespace CalvexUtil
