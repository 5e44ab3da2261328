// Hidden chunks and chunk picking through the library: a slot cuts a bar 100 x 20 x 20 in two
// (chunk 1: x 0..27, chunk 2: x 33..100); a hidden chunk's triangles are not pushed nor drawn
// and it stays hidden while other chunks appear; PickChunk finds the chunk under a pixel of
// the last draw's camera (orthographic and perspective), passing through hidden chunks.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbHeadlessGLContext.h"

namespace calvex_test {
namespace {

class CalvexChunkViewTest : public CalvexEngineTest {
protected:
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {100, 20, 20}, {}, {});
        engine.SetMoveTool({{FlatTool(3, 40), 0}});
        Slot(30);
    }
    void Slot(float x) { engine.SimulateLinearMove(At(x, -10, -1), At(x, 30, -1)); }
    // The smallest and largest x of the triangles a new renderer gets.
    std::pair<float, float> DrawnXRange() {
        RecordingIndexedRenderer renderer;
        engine.Draw(&renderer);
        float lo = 1e9f, hi = -1e9f;
        for (const auto& [id, corners] : renderer.log.groups)
            for (std::size_t k = 0; k < corners.size(); k += 3)
                lo = std::min(lo, corners[k]), hi = std::max(hi, corners[k]);
        return {lo, hi};
    }
    // Whether a new renderer gets a triangle with a corner in x [lo, hi].
    bool DrawsBetween(float lo, float hi) {
        RecordingIndexedRenderer renderer;
        engine.Draw(&renderer);
        for (const auto& [id, corners] : renderer.log.groups)
            for (std::size_t k = 0; k < corners.size(); k += 3)
                if (corners[k] >= lo && corners[k] <= hi)
                    return true;
        return false;
    }
};

TEST_F(CalvexChunkViewTest, AHiddenChunkIsNotDrawnUntilShownAgain) {
    ASSERT_EQ(engine.GetNumberOfChunks(), 2);
    EXPECT_TRUE(DrawsBetween(0, 26) && DrawsBetween(34, 100));
    engine.GetChunkSet().SetChunkVisible(1, false);
    EXPECT_FALSE(DrawsBetween(-1, 27.5f));
    EXPECT_TRUE(DrawsBetween(34, 100));
    EXPECT_NEAR(DrawnXRange().first, 33, 0.3);
    EXPECT_EQ(engine.GetNumberOfChunks(), 2) << "hiding removes nothing";
    EXPECT_NEAR(engine.GetChunkSet().GetChunkVolume(1), 27 * 400, 27 * 400 * 1e-3);
    engine.GetChunkSet().SetChunkVisible(1, false);  // hidden already
    engine.GetChunkSet().SetChunkVisible(1, true);
    EXPECT_NEAR(DrawnXRange().first, 0, 0.3);
}

TEST_F(CalvexChunkViewTest, ARendererThatHoldsTheStockLosesAndRegainsTheHiddenChunksGroups) {
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    const auto whole = renderer.log.groups;
    engine.GetChunkSet().SetChunkVisible(2, false);
    EXPECT_TRUE(engine.Draw(&renderer));
    EXPECT_FALSE(renderer.log.deleted.empty()) << "groups holding only chunk 2 are deleted";
    for (const auto& [id, corners] : renderer.log.groups)
        for (std::size_t k = 0; k < corners.size(); k += 3)
            ASSERT_LT(corners[k], 27.5f) << "group " << id;
    engine.GetChunkSet().SetChunkVisible(2, true);
    engine.Draw(&renderer);
    EXPECT_EQ(renderer.log.groups, whole);
}

TEST_F(CalvexChunkViewTest, AHiddenChunkStaysHiddenWhenOtherChunksAppearAndItsIdChanges) {
    engine.GetChunkSet().SetChunkVisible(2, false);  // x 33..100
    Slot(10);                                        // chunks x 0..7, 13..27, 33..100
    ASSERT_EQ(engine.GetNumberOfChunks(), 3);
    EXPECT_FALSE(DrawsBetween(28, 101));
    EXPECT_TRUE(DrawsBetween(0, 6) && DrawsBetween(14, 26));
    engine.GetChunkSet().SetChunkVisible(2, true);  // now x 13..27, which is shown
    EXPECT_FALSE(DrawsBetween(28, 101));
    engine.GetChunkSet().SetChunkVisible(3, true);
    EXPECT_TRUE(DrawsBetween(34, 100));
}

TEST_F(CalvexChunkViewTest, AResetOrANewStockShowsEverything) {
    engine.GetChunkSet().SetChunkVisible(1, false);
    engine.SetBoxStock({0, 0, 0}, {100, 20, 20}, {}, {});
    EXPECT_NEAR(DrawnXRange().first, 0, 0.3);
}

// A GL context whose camera the engine notes at its draws.
class CalvexChunkPickTest : public CalvexChunkViewTest {
protected:
    CalvexTest::hbHeadlessGLContext context{240, 80};
    void SetUp() override {
        CalvexChunkViewTest::SetUp();
        context.MakeCurrent();
        glViewport(0, 0, 240, 80);
    }
    void TearDown() override { CalvexTest::hbHeadlessGLContext::ReleaseCurrent(); }
    // Looking down z: x -10 .. 110 over 240 pixels, y -10 .. 30 over 80 (0.5 mm a pixel).
    void TopView() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 110, -10, 30, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // The pixel over (x, y) in the top view, y counted down.
    static std::pair<int32_t, int32_t> Pixel(float x, float y) {
        return {static_cast<int32_t>((x + 10) * 2), static_cast<int32_t>((30 - y) * 2)};
    }
    int32_t Pick(float x, float y, bool& hit) {
        int32_t id = -1;
        const auto [px, py] = Pixel(x, y);
        hit = engine.PickChunk(px, py, id);
        return id;
    }
    void DrawIntoRenderer() {
        RecordingIndexedRenderer renderer;
        engine.Draw(&renderer);
    }
};

TEST_F(CalvexChunkPickTest, PicksTheChunkUnderThePixel) {
    TopView();
    DrawIntoRenderer();
    struct Case {
        float x, y;
        bool hit;
        int32_t id;
    };
    const Case cases[] = {
        {10, 10, true, 1},  {1, 1, true, 1},     {26, 19, true, 1}, {60, 10, true, 2},
        {99, 19, true, 2},  {30, 10, false, -1},  // the slot
        {-5, 10, false, -1}, {50, 25, false, -1}, // beside the bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        bool hit = false;
        EXPECT_EQ(Pick(c.x, c.y, hit), c.id);
        EXPECT_EQ(hit, c.hit);
    }
}

TEST_F(CalvexChunkPickTest, PicksThroughAPerspectiveCameraOfTheEnginesOwnDisplay) {
    // the eye at (50, 10, 60) looking down z, 90 degrees wide
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1.0 / 3, 1.0 / 3, 1, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(-50, -10, -60);
    engine.UpdateDisplay();
    int32_t id = -1;
    EXPECT_TRUE(engine.PickChunk(120, 40, id));  // straight down onto x 50
    EXPECT_EQ(id, 2);
    // pixel 10: x_eye = -0.9125 at the near plane, -36.5 at the top face 40 below: x 13.5
    id = -1;
    EXPECT_TRUE(engine.PickChunk(10, 40, id));
    EXPECT_EQ(id, 1);
}

TEST_F(CalvexChunkPickTest, AHiddenChunkIsPickedThroughAndNothingWithoutACamera) {
    bool hit = true;
    EXPECT_EQ(Pick(10, 10, hit), -1) << "no draw yet: no camera";
    EXPECT_FALSE(hit);
    TopView();
    DrawIntoRenderer();
    engine.GetChunkSet().SetChunkVisible(1, false);
    EXPECT_EQ(Pick(10, 10, hit), -1);
    EXPECT_FALSE(hit);
    EXPECT_EQ(Pick(60, 10, hit), 2);
    EXPECT_TRUE(hit);
}

TEST_F(CalvexChunkPickTest, TheEnginesOwnDisplayLeavesAHiddenChunkOut) {
    TopView();
    const auto frame = [&](const char* name) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        engine.UpdateDisplay();
        glFinish();
        CalvexTest::hbColourImage image = context.ReadColour();
        CalvexTest::SaveFramePng(image, name);
        return image;
    };
    const auto at = [](const CalvexTest::hbColourImage& image, float x, float y) {
        const auto [px, py] = Pixel(x, y);
        return image.At(px, 79 - py).r;  // GL rows count up
    };
    const CalvexTest::hbColourImage both = frame("chunk_view_both");
    EXPECT_GT(at(both, 10, 10), 100);
    EXPECT_GT(at(both, 60, 10), 100);
    EXPECT_EQ(at(both, 30, 10), 0) << "the slot";
    engine.GetChunkSet().SetChunkVisible(1, false);
    const CalvexTest::hbColourImage hidden = frame("chunk_view_first_hidden");
    EXPECT_EQ(at(hidden, 10, 10), 0);
    EXPECT_EQ(at(hidden, 1, 1), 0);
    EXPECT_GT(at(hidden, 60, 10), 100);
}

} // namespace
} // namespace calvex_test
