#include "overlays/hbkSparklesRemover.h"

#include <cstddef>

namespace CalvexUtil {
namespace {

constexpr uint32_t kColourMask = 0xFFFFFF00u;
constexpr uint32_t kAlphaMask = 0x000000FFu;
// A background pixel needs this many counting pixels of its 3 x 3 neighbourhood; it never
// counts itself, so at most 9 - kNeeded = 2 of its 8 neighbours may fail.
constexpr int kNeeded = 7;
constexpr int kMayFail = 8 - kNeeded;

} // namespace

uint32_t PackSparklePixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return (uint32_t{red} << 24) | (uint32_t{green} << 16) | (uint32_t{blue} << 8) | uint32_t{alpha};
}

int64_t RemoveSparkles(uint32_t* pixels, int32_t width, int32_t height, uint32_t background) {
    if (width < 3 || height < 3)
        return 0;
    const uint32_t backgroundColour = background & kColourMask;
    const std::ptrdiff_t w = width;
    int64_t replaced = 0;
    for (int32_t y = 1; y + 1 < height; ++y) {
        uint32_t* row = pixels + y * w;
        for (int32_t x = 1; x + 1 < width; ++x) {
            if (row[x] != background)
                continue;
            // The pixel itself equals the background and never counts: its 8 neighbours,
            // given up as soon as too many fail.
            const uint32_t* neighbours[8] = {row - w + x - 1, row - w + x, row - w + x + 1, row + x - 1,
                                             row + x + 1,     row + w + x - 1, row + w + x, row + w + x + 1};
            int count = 0;
            int failed = 0;
            uint32_t sums[4] = {0, 0, 0, 0};
            for (const uint32_t* neighbour : neighbours) {
                const uint32_t p = *neighbour;
                if ((p & kColourMask) == backgroundColour || (p & kAlphaMask) == 0) {
                    if (++failed > kMayFail)
                        break;
                    continue;
                }
                ++count;
                sums[0] += p >> 24;
                sums[1] += (p >> 16) & 0xFFu;
                sums[2] += (p >> 8) & 0xFFu;
                sums[3] += p & 0xFFu;
            }
            if (count < kNeeded)
                continue;
            const uint32_t n = static_cast<uint32_t>(count);
            row[x] = PackSparklePixel(static_cast<uint8_t>(sums[0] / n), static_cast<uint8_t>(sums[1] / n),
                                      static_cast<uint8_t>(sums[2] / n), static_cast<uint8_t>(sums[3] / n));
            ++replaced;
        }
    }
    return replaced;
}

void hbkSparklesRemover::Apply(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t width = viewport[2];
    const int32_t height = viewport[3];
    m_lastReplaced = 0;
    if (width <= 0 || height <= 0)
        return;
    const int64_t count = int64_t{width} * int64_t{height};
    if (count != m_pixelCount) {
        m_pixels.assign(static_cast<std::size_t>(count), 0u);
        m_pixelCount = count;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, m_pixels.data());
    m_lastReplaced = RemoveSparkles(m_pixels.data(), width, height, PackSparklePixel(red, green, blue, alpha));
    if (m_lastReplaced == 0)
        return;
    // The image goes back as it is: no depth written, and neither the depth test nor blending
    // nor a texture left on by the frame may change or drop a pixel of it.
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRasterPos2i(0, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, m_pixels.data());
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

} // namespace CalvexUtil
