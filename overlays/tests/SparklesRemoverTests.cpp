// The sparkle filter: the neighbourhood rule on pixel buffers (a table of cases), and on the
// headless context a one-pixel hole in a drawn square closed and drawn back, a frame without
// holes left alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "overlays/hbkSparklesRemover.h"
#include "render/hbGLContextWrapper.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"

namespace {

using CalvexUtil::PackSparklePixel;
using CalvexUtil::RemoveSparkles;

const uint32_t kBackground = PackSparklePixel(255, 255, 255, 255);
const uint32_t kStock = PackSparklePixel(100, 150, 200, 255);

// A picture from rows of characters, the first string the top row: '.' background, '#' the
// stock colour, 'a' .. 'c' other colours, '0' the stock colour with alpha 0, 'w' the
// background colour with alpha 0, 'b' background red, green and blue with alpha 128.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // rows from the bottom up
    uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

uint32_t PixelOf(char c) {
    switch (c) {
    case '.': return kBackground;
    case '#': return kStock;
    case 'a': return PackSparklePixel(10, 20, 30, 255);
    case 'c': return PackSparklePixel(11, 21, 31, 200);
    case '0': return PackSparklePixel(100, 150, 200, 0);
    case 'w': return PackSparklePixel(255, 255, 255, 0);
    case 'b': return PackSparklePixel(255, 255, 255, 128);
    default: ADD_FAILURE() << "unknown pixel " << c; return 0;
    }
}

Picture Make(const std::vector<std::string>& rows) {
    Picture picture;
    picture.height = static_cast<int>(rows.size());
    picture.width = static_cast<int>(rows.front().size());
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        for (char c : *row)
            picture.pixels.push_back(PixelOf(c));
    return picture;
}

struct FilterCase {
    const char* name;
    std::vector<std::string> rows;  // top row first
    int64_t replaced;
    // Pixels expected after the filter (x, y from the bottom), the others unchanged.
    std::vector<std::pair<std::pair<int, int>, uint32_t>> changed;
};

TEST(SparkleFilter, TableOfNeighbourhoods) {
    const FilterCase cases[] = {
        {"eight stock neighbours take the stock colour", {"###", "#.#", "###"}, 1, {{{1, 1}, kStock}}},
        {"seven neighbours are enough", {"###", "#..", "###"}, 1, {{{1, 1}, kStock}}},
        {"six neighbours are not", {"###", "...", "###"}, 0, {}},
        {"the mean of the counted pixels, truncated channel by channel",
         {"#aa", "a.a", "aaa"}, 1,
         // seven of a and one stock: (7 * 10 + 100) / 8 = 21, (140 + 150) / 8 = 36, (210 + 200) / 8 = 51
         {{{1, 1}, PackSparklePixel(21, 36, 51, 255)}}},
        {"alpha is averaged like the colours", {"ccc", "c.c", "ccc"}, 1, {{{1, 1}, PixelOf('c')}}},
        {"neighbours with alpha 0 do not count", {"#0#", "#.#", "#0#"}, 0, {}},
        {"one neighbour with alpha 0 leaves seven", {"#0#", "#.#", "###"}, 1, {{{1, 1}, kStock}}},
        {"background colour with another alpha does not count", {"#b#", "#.#", "#w#"}, 0, {}},
        {"a pixel of background colour but another alpha is no background", {"###", "#b#", "###"}, 0, {}},
        {"border pixels never change", {".##", "###", "##."}, 0, {}},
        {"a picture two rows high is never changed", {"###", "#.#"}, 0, {}},
        {"a picture two columns wide is never changed", {"##", "#.", "##"}, 0, {}},
        // Bottom row first, in place: the lower hole has seven neighbours and is closed; the
        // upper one then has seven too (six plus the closed hole). Scanned from the top, the
        // upper hole would keep six and stay.
        {"in place from the bottom row up", {"#.##", "#.##", "#.##", "####"}, 2,
         {{{1, 1}, kStock}, {{1, 2}, kStock}}},
        // Left to right: the left hole, scanned first, has six neighbours and stays; the
        // right one has seven. Scanned from the right, both would close.
        {"left to right within a row", {"#####", "#..##", ".####"}, 1, {{{2, 1}, kStock}}},
        // The left hole has seven; the right one six plus the closed left hole.
        {"in place within a row", {"###.#", "#..##", "#####"}, 2, {{{1, 1}, kStock}, {{2, 1}, kStock}}},
    };
    for (const FilterCase& c : cases) {
        Picture picture = Make(c.rows);
        Picture expected = picture;
        for (const auto& [at, value] : c.changed)
            expected.At(at.first, at.second) = value;
        EXPECT_EQ(RemoveSparkles(picture.pixels.data(), picture.width, picture.height, kBackground), c.replaced)
            << c.name;
        EXPECT_EQ(picture.pixels, expected.pixels) << c.name;
    }
}

class SparklesRemoverGL : public CalvexTest::hbGLTestFixture {
protected:
    // A stock-coloured square (40..119, 30..89) over a white frame, with a hole of one pixel
    // at (80, 60) when asked.
    void DrawFrame(bool hole) {
        CalvexUtil::hbGLFunctions gl;
        gl.glViewport(0, 0, kWidth, kHeight);
        gl.glClearColor(1, 1, 1, 1);
        gl.glClear(gl.GL_COLOR_BUFFER_BIT | gl.GL_DEPTH_BUFFER_BIT);
        gl.glDisable(gl.GL_DEPTH_TEST);
        gl.glDisable(gl.GL_LIGHTING);
        gl.glMatrixMode(gl.GL_PROJECTION);
        gl.glLoadIdentity();
        gl.glOrtho(0, kWidth, 0, kHeight, -1, 1);
        gl.glMatrixMode(gl.GL_MODELVIEW);
        gl.glLoadIdentity();
        auto square = [&](float x0, float y0, float x1, float y1) {
            gl.glBegin(gl.GL_QUADS);
            gl.glVertex3f(x0, y0, 0);
            gl.glVertex3f(x1, y0, 0);
            gl.glVertex3f(x1, y1, 0);
            gl.glVertex3f(x0, y1, 0);
            gl.glEnd();
        };
        gl.glColor3f(100 / 255.0f, 150 / 255.0f, 200 / 255.0f);
        square(40, 30, 120, 90);
        if (hole) {
            gl.glColor3f(1, 1, 1);
            square(80, 60, 81, 61);
        }
    }
    int MatrixMode() {
        CalvexUtil::hbGLFunctions gl;
        int mode = 0;
        gl.glGetIntegerv(gl.GL_MATRIX_MODE, &mode);
        return mode;
    }
};

TEST_F(SparklesRemoverGL, AOnePixelHoleIsClosedAndDrawnBack) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    DrawFrame(true);
    ASSERT_EQ(A().ReadColour().At(80, 60), (CalvexTest::hbColourImage::Pixel{255, 255, 255, 255}));
    CalvexUtil::hbkSparklesRemover remover;
    remover.Apply(255, 255, 255, 255);
    const CalvexTest::hbColourImage image = A().ReadColour();
    CalvexTest::SaveFramePng(image, "sparkles_closed");
    EXPECT_EQ(remover.LastReplaced(), 1);
    EXPECT_EQ(image.At(80, 60), (CalvexTest::hbColourImage::Pixel{100, 150, 200, 255}));
    EXPECT_EQ(image.At(10, 10), (CalvexTest::hbColourImage::Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(40, 30), (CalvexTest::hbColourImage::Pixel{100, 150, 200, 255}));
    CalvexUtil::hbGLFunctions gl;
    EXPECT_EQ(MatrixMode(), static_cast<int>(gl.GL_PROJECTION));
}

TEST_F(SparklesRemoverGL, AFrameWithoutHolesIsNotDrawnBack) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    DrawFrame(false);
    CalvexUtil::hbkSparklesRemover remover;
    remover.Apply(255, 255, 255, 255);
    EXPECT_EQ(remover.LastReplaced(), 0);
    // Nothing drawn back: the matrix mode is the one the frame left.
    CalvexUtil::hbGLFunctions gl;
    EXPECT_EQ(MatrixMode(), static_cast<int>(gl.GL_MODELVIEW));
    EXPECT_EQ(A().ReadColour().At(80, 60), (CalvexTest::hbColourImage::Pixel{100, 150, 200, 255}));
}

TEST_F(SparklesRemoverGL, AViewportTwoPixelsHighIsReadButNeverChanged) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    DrawFrame(true);
    CalvexUtil::hbGLFunctions gl;
    gl.glViewport(79, 59, 3, 2);
    CalvexUtil::hbkSparklesRemover remover;
    remover.Apply(255, 255, 255, 255);
    EXPECT_EQ(remover.LastReplaced(), 0);
    EXPECT_EQ(A().ReadColour().At(80, 60), (CalvexTest::hbColourImage::Pixel{255, 255, 255, 255}));
}

} // namespace
