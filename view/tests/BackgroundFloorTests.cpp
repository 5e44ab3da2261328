// The background gradient, the floor shadow, the mirror image and the texts of the overlay
// pass on the headless context, with the recording engine's UpdateDisplay drawing a lit box
// (the engine's own display as the capture expects it: lit, colour material honoured).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "render/hbGLContextWrapper.h"
#include "view/tests/ShadowTextureProbe.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using P = cadcam::hbTPoint3d<float>;
using Pixel = CalvexTest::hbColourImage::Pixel;

// A closed box with outward normals, lit through the colour material.
void DrawLitBox(const P& lo, const P& hi, float red, float green, float blue) {
    CalvexUtil::hbGLFunctions gl;
    gl.glEnable(gl.GL_COLOR_MATERIAL);
    gl.glColor3f(red, green, blue);
    gl.glBegin(gl.GL_QUADS);
    auto face = [&](const P& n, const P& a, const P& b, const P& c, const P& d) {
        gl.glNormal3f(n.x, n.y, n.z);
        for (const P* p : {&a, &b, &c, &d})
            gl.glVertex3f(p->x, p->y, p->z);
    };
    face(P(0, 0, 1), P(lo.x, lo.y, hi.z), P(hi.x, lo.y, hi.z), P(hi.x, hi.y, hi.z), P(lo.x, hi.y, hi.z));
    face(P(0, 0, -1), P(lo.x, lo.y, lo.z), P(lo.x, hi.y, lo.z), P(hi.x, hi.y, lo.z), P(hi.x, lo.y, lo.z));
    face(P(0, -1, 0), P(lo.x, lo.y, lo.z), P(hi.x, lo.y, lo.z), P(hi.x, lo.y, hi.z), P(lo.x, lo.y, hi.z));
    face(P(0, 1, 0), P(lo.x, hi.y, lo.z), P(lo.x, hi.y, hi.z), P(hi.x, hi.y, hi.z), P(hi.x, hi.y, lo.z));
    face(P(-1, 0, 0), P(lo.x, lo.y, lo.z), P(lo.x, lo.y, hi.z), P(lo.x, hi.y, hi.z), P(lo.x, hi.y, lo.z));
    face(P(1, 0, 0), P(hi.x, lo.y, lo.z), P(hi.x, hi.y, lo.z), P(hi.x, hi.y, hi.z), P(hi.x, lo.y, hi.z));
    gl.glEnd();
}

class SceneEffects : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        OpenView();
        view->showAxes = false;
        engine.SetObserver([this](const std::string& name) {
            if (name == "UpdateDisplay")
                DrawLitBox(boxMin, boxMax, 1, 0, 0);
        });
    }
    // The stock, the scene and the drawn box: (-10, -10, 0) to (10, 10, 10); a camera from the
    // front and above.
    void UseBoxScene() {
        Document().stockBoxMin = Document().sceneBoxMin = boxMin = P(-10, -10, 0);
        Document().stockBoxMax = Document().sceneBoxMax = boxMax = P(10, 10, 10);
        Document().viewer.eyePosition = {0, -100, 40};
        Document().viewer.sceneCenter = {0, 0, 0};
        Document().viewer.upDirection = {0, 0, 1};
    }
    Pixel ShadowTexel(int x, int y) { return ReadShadowTexel(A(), view->shadowTexture, x, y); }
    // Captures the shadow of the box lo..hi drawn by UpdateDisplay, over the stock box.
    void Capture(const P& stockMin, const P& stockMax, const P& lo, const P& hi) {
        Document().stockBoxMin = stockMin;
        Document().stockBoxMax = stockMax;
        boxMin = lo;
        boxMax = hi;
        A().MakeCurrent();
        CalvexUtil::hbGLContextWrapper lock;
        view->RenderFloorShadowTexture();
    }
    static bool Black(const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }
    static bool White(const Pixel& p) { return p.r == 255 && p.g == 255 && p.b == 255; }

    P boxMin, boxMax;
};

TEST_F(SceneEffects, TheGradientRunsFromItsColourAtTheBottomToTheBackgroundAtTheTop) {
    Document().useBackgroundGradient = true;
    Document().gradientRed = 1;
    Document().gradientGreen = 0;
    Document().gradientBlue = 0;
    Document().backgroundRed = 0;
    Document().backgroundGreen = 0;
    Document().backgroundBlue = 1;
    engine.SetObserver(nullptr);
    const CalvexTest::hbColourImage image = Paint();
    CalvexTest::SaveFramePng(image, "view_background_gradient");
    const Pixel bottom = image.At(kWidth / 2, 0);
    const Pixel top = image.At(kWidth / 2, kHeight - 1);
    EXPECT_GT(bottom.r, 245);
    EXPECT_LT(bottom.b, 10);
    EXPECT_LT(top.r, 10);
    EXPECT_GT(top.b, 245);
    const Pixel middle = image.At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(middle.r, 128, 4);
    EXPECT_NEAR(middle.b, 128, 4);
}

TEST_F(SceneEffects, TheShadowIsTheLitStockBlackOnWhiteOverTheExactStockLimits) {
    // The stock from x 0.5 to 4.5; the box drawn over its left half. Truncated to whole
    // numbers (0 to 4) the silhouette would cover columns 8 to 39 instead of 0 to 31.
    Capture(P(0.5f, 0, 0), P(4.5f, 4, 4), P(0.5f, 0, 0), P(2.5f, 4, 4));
    EXPECT_TRUE(Black(ShadowTexel(2, 32)));
    EXPECT_TRUE(Black(ShadowTexel(30, 32)));
    EXPECT_TRUE(White(ShadowTexel(34, 32)));
    EXPECT_TRUE(White(ShadowTexel(60, 32)));
    // The frame's viewport and the light model's ambient are back.
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    CalvexUtil::hbGLFunctions gl;
    view->RenderFloorShadowTexture();
    std::array<int, 4> viewport{};
    gl.glGetIntegerv(gl.GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<int, 4>{0, 0, kWidth, kHeight}));
    std::array<float, 4> ambient{};
    gl.glGetFloatv(gl.GL_LIGHT_MODEL_AMBIENT, ambient.data());
    EXPECT_FLOAT_EQ(ambient[0], 0.2f);  // GL's default
}

TEST_F(SceneEffects, AStockNarrowerThanOneStillCastsAShadow) {
    Capture(P(0.2f, 0.2f, 0), P(0.8f, 0.8f, 1), P(0.2f, 0.2f, 0), P(0.8f, 0.8f, 1));
    EXPECT_TRUE(Black(ShadowTexel(32, 32)));
}

TEST_F(SceneEffects, AStockWithoutExtentLeavesTheShadowWhiteWithoutDrawing) {
    const int before = engine.Count("UpdateDisplay");
    Capture(P(0, 0, 0), P(0, 0, 0), P(-1, -1, 0), P(1, 1, 1));
    EXPECT_EQ(engine.Count("UpdateDisplay"), before);
    EXPECT_TRUE(White(ShadowTexel(32, 32)));
}

// Rows of the middle column whose colour differs between two frames (the blended floor
// leaves its alpha in the frame everywhere it lies).
std::vector<int> DifferingRows(const CalvexTest::hbColourImage& a, const CalvexTest::hbColourImage& b) {
    std::vector<int> rows;
    for (int y = 0; y < a.height; ++y) {
        const Pixel p = a.At(a.width / 2, y), q = b.At(b.width / 2, y);
        if (p.r != q.r || p.g != q.g || p.b != q.b)
            rows.push_back(y);
    }
    return rows;
}

// Rows of the middle column where the red box is drawn.
std::vector<int> BoxRows(const CalvexTest::hbColourImage& image) {
    std::vector<int> rows;
    for (int y = 0; y < image.height; ++y) {
        const Pixel p = image.At(image.width / 2, y);
        if (p.r > 100 && p.g < 60 && p.b < 60)
            rows.push_back(y);
    }
    return rows;
}

TEST_F(SceneEffects, TheMirrorImageLiesBelowTheStockInTheFloor) {
    UseBoxScene();
    const CalvexTest::hbColourImage plain = Paint();
    Document().useFloorReflection = true;
    const CalvexTest::hbColourImage mirrored = Paint();
    CalvexTest::SaveFramePng(mirrored, "view_floor_reflection");
    const std::vector<int> box = BoxRows(plain);
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(BoxRows(mirrored), box);  // the real stock unchanged, in front of everything
    const std::vector<int> mirror = DifferingRows(plain, mirrored);
    ASSERT_GT(mirror.size(), 5u);
    // Under the stock on the screen, about as tall as it, and seen through the floor: the red
    // shows faintly through the background colour of alpha f (0.81 here).
    EXPECT_LT(mirror.back(), box.front());
    EXPECT_NEAR(static_cast<double>(mirror.size()), static_cast<double>(box.size()), 6.0);
    const Pixel through = mirrored.At(kWidth / 2, mirror[mirror.size() / 2]);
    EXPECT_GT(through.r, 200);
    EXPECT_LT(through.g, 240);
    EXPECT_GT(through.g, 150);
}

TEST_F(SceneEffects, TheGradientStaysBehindTheFloorAndTheMirrorImage) {
    UseBoxScene();
    Document().useBackgroundGradient = true;
    Document().gradientRed = Document().gradientGreen = Document().gradientBlue = 0.6f;
    const CalvexTest::hbColourImage plain = Paint();
    Document().useFloorReflection = true;
    const CalvexTest::hbColourImage mirrored = Paint();
    CalvexTest::SaveFramePng(mirrored, "view_floor_reflection_gradient");
    const std::vector<int> box = BoxRows(plain);
    ASSERT_FALSE(box.empty());
    // The mirror image shows red through the floor under the stock: it is not painted over by
    // the gradient.
    int tinted = 0;
    for (int y = 0; y < box.front(); ++y) {
        const Pixel p = mirrored.At(kWidth / 2, y);
        tinted += p.r > p.g + 15 ? 1 : 0;
    }
    EXPECT_GT(tinted, 5);
}

TEST_F(SceneEffects, TheShadowDarkensTheFloorBesideTheStock) {
    UseBoxScene();
    // Seen steeply from the side, the shadow's blurred edge shows beside the stock.
    Document().viewer.eyePosition = {60, -60, 60};
    Document().sceneBoxMax = P(10, 10, 50);  // a jitter of 10
    const CalvexTest::hbColourImage plain = Paint();
    view->showFloorShadow = true;
    const CalvexTest::hbColourImage shadowed = Paint();
    CalvexTest::SaveFramePng(shadowed, "view_floor_shadow");
    int darker = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Pixel a = plain.At(x, y), b = shadowed.At(x, y);
            darker += (b.r + b.g + b.b + 30 < a.r + a.g + a.b) ? 1 : 0;
        }
    EXPECT_GT(darker, 50);
}

TEST_F(SceneEffects, StatisticsInGreyFromTheThirdLineAndTheFrameRateInOrangeOnTheFirst) {
    engine.SetObserver(nullptr);
    auto count = [](const CalvexTest::hbColourImage& image, int y0, int y1, auto match) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.width; ++x)
                n += match(image.At(x, y)) ? 1 : 0;
        return n;
    };
    auto grey = [](const Pixel& p) { return p.r == 51 && p.g == 51 && p.b == 51; };
    auto orange = [](const Pixel& p) { return p.r == 255 && p.g > 120 && p.g < 135 && p.b == 0; };
    const CalvexTest::hbColourImage none = Paint();
    EXPECT_EQ(count(none, 0, kHeight, grey), 0);
    EXPECT_EQ(count(none, 0, kHeight, orange), 0);
    Document().showStatistics = true;
    Document().showFrameRates = true;
    const CalvexTest::hbColourImage texts = Paint();
    CalvexTest::SaveFramePng(texts, "view_statistics");
    // Window text positions count from the top: the frame rate's line stands on y = 12, the
    // block's first line on y = 36 (rows from the bottom here).
    EXPECT_EQ(count(texts, kHeight - 22, kHeight, grey), 0);
    EXPECT_GT(count(texts, 0, kHeight - 22, grey), 100);
    EXPECT_GT(count(texts, kHeight - 20, kHeight, orange), 20);
    EXPECT_EQ(count(texts, 0, kHeight - 22, orange), 0);
    EXPECT_GE(engine.Count("GetChunkIds"), 1);
}

TEST_F(SceneEffects, TheSparkleFilterClosesAHoleBeforeTheFrameIsShown) {
    UseBoxScene();
    Document().viewer.eyePosition = {0, 0, 100};
    Document().viewer.upDirection = {0, 1, 0};
    // A one-pixel hole in the middle of the box, written after it.
    engine.SetObserver([this](const std::string& name) {
        if (name != "UpdateDisplay")
            return;
        DrawLitBox(boxMin, boxMax, 1, 0, 0);
        CalvexUtil::hbGLFunctions gl;
        gl.glPushAttrib(gl.GL_ENABLE_BIT);
        gl.glDisable(gl.GL_DEPTH_TEST);
        gl.glDisable(gl.GL_LIGHTING);
        gl.glMatrixMode(gl.GL_PROJECTION);
        gl.glPushMatrix();
        gl.glLoadIdentity();
        gl.glOrtho(0, kWidth, 0, kHeight, -1, 1);
        gl.glMatrixMode(gl.GL_MODELVIEW);
        gl.glPushMatrix();
        gl.glLoadIdentity();
        gl.glRasterPos2i(kWidth / 2, kHeight / 2);
        const uint8_t white[4] = {255, 255, 255, 255};
        gl.glDrawPixels(1, 1, gl.GL_RGBA, gl.GL_UNSIGNED_BYTE, white);
        gl.glPopMatrix();
        gl.glMatrixMode(gl.GL_PROJECTION);
        gl.glPopMatrix();
        gl.glMatrixMode(gl.GL_MODELVIEW);
        gl.glPopAttrib();
    });
    const CalvexTest::hbColourImage holed = Paint();
    ASSERT_TRUE(White(holed.At(kWidth / 2, kHeight / 2)));
    view->removeSparkles = true;
    const CalvexTest::hbColourImage closed = Paint();
    EXPECT_EQ(closed.At(kWidth / 2, kHeight / 2), closed.At(kWidth / 2 + 1, kHeight / 2));
    EXPECT_GT(closed.At(kWidth / 2, kHeight / 2).r, 100);
    ASSERT_TRUE(view->sparklesRemover);
    EXPECT_EQ(view->sparklesRemover->LastReplaced(), 1);
}

} // namespace
} // namespace viewtest
