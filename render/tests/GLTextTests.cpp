/*
 * Draws short strings with hbGLText into a cleared frame, reads the frame back and judges the text
 * by the number and extent of its lit pixels. The fixture keeps context A current and held by a
 * wrapper for the whole test, and owns the resource manager that the texts take their display
 * lists from. List counts from that manager show when glyphs are built, shared between texts of
 * one size and freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "render/hbGLContextWrapper.h"
#include "render/hbGLResourceManager.h"
#include "render/hbGLText.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"

using CalvexUtil::hbGLContextWrapper;
using CalvexUtil::hbGLText;

namespace {

class GL : public CalvexUtil::hbGLFunctions {};

// The lit pixels of a frame, in window coordinates (y downwards from the top row).
struct Lit {
    // With nothing lit, count is 0 and the edges keep these start values, which any lit pixel
    // replaces through min and max. The edges mean something only when count is above 0.
    int count = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Lit LitPixels(const CalvexTest::hbColourImage& image) {
    Lit lit;
    for (int glRow = 0; glRow < image.height; ++glRow)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, glRow).r > 128) {
                // OpenGL's row 0 is the bottom one, so rows are turned round: in a frame 120
                // pixels high, row 0 becomes y 119.
                const int y = image.height - 1 - glRow;
                ++lit.count;
                lit.left = std::min(lit.left, x);
                lit.right = std::max(lit.right, x);
                lit.top = std::min(lit.top, y);
                lit.bottom = std::max(lit.bottom, y);
            }
    return lit;
}

class GLTextTest : public CalvexTest::hbGLTestFixture {
protected:
    void SetUp() override {
        CalvexTest::hbGLTestFixture::SetUp();
        A().MakeCurrent();
        // The wrapper works on the context that is current, so MakeCurrent has to come first.
        m_lock = std::make_unique<hbGLContextWrapper>();
        gl.glViewport(0, 0, kWidth, kHeight);
        manager = std::make_unique<CalvexUtil::hbGLResourceManager>();
    }
    void TearDown() override {
        // The manager goes while the wrapper still holds the context, because deleting display
        // lists needs one. The texts are locals of the tests and are gone by now, so none outlives
        // the manager it points to.
        manager.reset();
        m_lock.reset();
        CalvexTest::hbGLTestFixture::TearDown();
    }

    // Clears to black and draws white text, so the lit pixels are those of the text. It starts at
    // column 20 with its baseline 40 pixels below the top; a null frame name saves no PNG.
    Lit DrawInWindow(hbGLText& text, const std::wstring& s, const char* frame = nullptr) {
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(GL::GL_COLOR_BUFFER_BIT | GL::GL_DEPTH_BUFFER_BIT);
        text.DrawTextInWindow(20, 40, 1, 1, 1, 1, s);
        gl.glFinish();
        const CalvexTest::hbColourImage image = A().ReadColour();
        if (frame)
            CalvexTest::SaveFramePng(image, frame);
        return LitPixels(image);
    }

    GL gl;
    std::unique_ptr<CalvexUtil::hbGLResourceManager> manager;

private:
    std::unique_ptr<hbGLContextWrapper> m_lock;
};

TEST_F(GLTextTest, ALetterLightsPixelsOnlyInItsCell) {
    hbGLText text(manager.get(), 12);
    // 12 points at 96 dots per inch: 12 * 96 / 72 = 16.
    EXPECT_EQ(text.GetPixelHeight(), 16);
    const hbGLText::TextMetrics metrics = text.QueryTextMetrics();
    const Lit lit = DrawInWindow(text, L"A", "GLText_A");
    EXPECT_GT(lit.count, 10);
    EXPECT_GE(lit.left, 20);
    EXPECT_LT(lit.right, 20 + metrics.averageCharWidth);
    EXPECT_GE(lit.top, 40 - 16);
    EXPECT_LT(lit.bottom, 40);  // "A" stands on the baseline
    EXPECT_EQ(manager->GetListCount(), 96u);
    GL::GLint depthFunc = 0;
    gl.glGetIntegerv(GL::GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, static_cast<GL::GLint>(GL::GL_LESS));
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
}

TEST_F(GLTextTest, ACharacterAbove127GetsAListOfItsOwnAndControlCharactersDrawTheBlank) {
    hbGLText text(manager.get(), 12);
    const Lit accented = DrawInWindow(text, L"\u00e9", "GLText_e_acute");
    EXPECT_GT(accented.count, 5);
    EXPECT_EQ(manager->GetListCount(), 97u);
    // The accent reaches above the x height of a plain e.
    const Lit plain = DrawInWindow(text, L"e");
    // y grows downwards, so the higher top edge is the smaller number.
    EXPECT_LT(accented.top, plain.top);
    EXPECT_EQ(DrawInWindow(text, L"\t").count, 0);
    // A tab in a text of the per-glyph path advances by the blank.
    const Lit shifted = DrawInWindow(text, L"\t\u00e9");
    // The tab adds no pixels of its own; it only moves the accented letter right by one cell.
    EXPECT_EQ(shifted.count, accented.count);
    EXPECT_EQ(shifted.left, accented.left + text.QueryTextMetrics().averageCharWidth);
    EXPECT_EQ(DrawInWindow(text, L"").count, 0);
    // Drawing the accented letter a second time reuses its list, so the count stays at 96 + 1.
    EXPECT_EQ(manager->GetListCount(), 97u);
}

// The average width is the cell every character takes: "x" then "xxxx" starts the fourth x
// three widths to the right, and a label box of that width per character fits its text.
TEST_F(GLTextTest, TheAverageWidthIsTheCellOfEveryCharacter) {
    hbGLText text(manager.get(), 12);
    const int width = text.QueryTextMetrics().averageCharWidth;
    EXPECT_EQ(width, 10);  // DejaVu Sans Mono at 16 pixels
    const Lit one = DrawInWindow(text, L"x");
    const Lit four = DrawInWindow(text, L"xxxx", "GLText_xxxx");
    EXPECT_EQ(four.left, one.left);
    // The last x starts 3 * 10 = 30 pixels after the first, so the right edge moves by just that.
    EXPECT_EQ(four.right, one.right + 3 * width);
    EXPECT_EQ(four.count, 4 * one.count);
    EXPECT_LT(four.right, 20 + 4 * width);
    const hbGLText::TextMetrics large = hbGLText(manager.get(), 24).QueryTextMetrics();
    EXPECT_EQ(large.averageCharWidth, 19);  // 32 pixels: 1233 / 2048 of the em, hinted
}

TEST_F(GLTextTest, SizesHaveGlyphsOfTheirOwnAndTheLastTextFreesThem) {
    auto small = std::make_unique<hbGLText>(manager.get(), 12);
    auto large = std::make_unique<hbGLText>(manager.get(), 20);
    const Lit smallA = DrawInWindow(*small, L"A");
    const Lit largeA = DrawInWindow(*large, L"A", "GLText_A_20pt");
    EXPECT_GT(largeA.bottom - largeA.top, smallA.bottom - smallA.top + 5);
    EXPECT_GT(large->QueryTextMetrics().height, small->QueryTextMetrics().height);
    // Two sizes with 96 lists each. A further text of 12 points below adds none, and its end frees
    // none while small still uses them.
    EXPECT_EQ(manager->GetListCount(), 192u);
    {
        hbGLText another(manager.get(), 12);
        EXPECT_EQ(DrawInWindow(another, L"A").count, smallA.count);
        EXPECT_EQ(manager->GetListCount(), 192u);
    }
    EXPECT_EQ(manager->GetListCount(), 192u);
    small.reset();
    EXPECT_EQ(manager->GetListCount(), 96u);
    large.reset();
    EXPECT_EQ(manager->GetListCount(), 0u);
    // The context is held here, so the freed lists need not wait for it to become current.
    EXPECT_EQ(manager->GetPendingListArrayCount(), 0u);
}

TEST_F(GLTextTest, TextAtAnAnchorLeftOfTheViewportShowsItsVisiblePart) {
    gl.glMatrixMode(GL::GL_PROJECTION);
    gl.glLoadIdentity();
    // One unit is one pixel, so the anchor at x = -4 lies four pixels left of the viewport. OpenGL
    // drops a whole bitmap whose raster position is clipped, so lit pixels show that the text
    // avoids this.
    gl.glOrtho(0, kWidth, 0, kHeight, -1, 1);
    gl.glMatrixMode(GL::GL_MODELVIEW);
    gl.glLoadIdentity();
    gl.glClearColor(0, 0, 0, 1);
    gl.glClear(GL::GL_COLOR_BUFFER_BIT);
    hbGLText text(manager.get(), 20);
    text.DrawTextAt({-4, 60, 0}, 1, 1, 1, 1, L"MMMM");
    gl.glFinish();
    const CalvexTest::hbColourImage image = A().ReadColour();
    CalvexTest::SaveFramePng(image, "GLText_left_of_viewport");
    const Lit lit = LitPixels(image);
    EXPECT_GT(lit.count, 20);
    EXPECT_EQ(lit.left, 0);
    // Four cells starting at -4 end at 4 * width - 4.
    EXPECT_LT(lit.right, 4 * text.QueryTextMetrics().averageCharWidth - 4);
}

} // namespace
