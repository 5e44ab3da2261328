// The coordinate cross of the overlay pass: its geometry and labels, and on the headless
// context the lines drawn from GL buffers built once per view or, on old contexts, in
// immediate mode, with the same picture; the frame-rate recorder fed by each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "view/hbAxesGeometry.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using Pixel = CalvexTest::hbColourImage::Pixel;

TEST(AxesGeometry, EightyTwoVerticesInPairsPerAxisInItsColour) {
    const std::vector<hbAxesVertex> vertices = MakeAxesVertices();
    ASSERT_EQ(vertices.size(), 82u);
    struct Part {
        std::size_t first, end;
        float red, green, blue;
    };
    for (const Part& part : {Part{0, 26, 0.8f, 0, 0}, Part{26, 54, 0, 0.8f, 0}, Part{54, 82, 0, 0, 0.8f}})
        for (std::size_t i = part.first; i < part.end; ++i) {
            EXPECT_EQ(vertices[i].red, part.red) << i;
            EXPECT_EQ(vertices[i].green, part.green) << i;
            EXPECT_EQ(vertices[i].blue, part.blue) << i;
        }
    // Axis lines first, then the first tick, the letters and the arrow heads at their ends.
    auto at = [&](std::size_t i) { return cadcam::hbTPoint3d<float>(vertices[i].x, vertices[i].y, vertices[i].z); };
    using P = cadcam::hbTPoint3d<float>;
    EXPECT_EQ(at(0), P(50, 0, 0));
    EXPECT_EQ(at(1), P(-50, 0, 0));
    EXPECT_EQ(at(2), P(10, 0, 1));
    EXPECT_EQ(at(3), P(10, 0, -1));
    EXPECT_EQ(at(17), P(-40, 0, -1));
    EXPECT_EQ(at(18), P(55, 0, 2));
    EXPECT_EQ(at(25), P(50, 0, 0));
    EXPECT_EQ(at(26), P(0, 50, 0));
    EXPECT_EQ(at(44), P(0, 55, 2));
    EXPECT_EQ(at(49), P(0, 57, -2));
    EXPECT_EQ(at(54), P(0, 0, 50));
    EXPECT_EQ(at(56), P(0, 1, 10));
    EXPECT_EQ(at(72), P(0, 0, 57));
    EXPECT_EQ(at(80), P(0, -2, 48));
    EXPECT_EQ(at(81), P(0, 0, 50));
}

TEST(AxesGeometry, TickLabelsFromTenToFortyOnEveryAxisAndNoneAtTheOriginOrAtFifty) {
    const std::vector<hbAxesLabel> labels = MakeAxesLabels();
    ASSERT_EQ(labels.size(), 24u);
    std::set<std::wstring> texts;
    for (const hbAxesLabel& label : labels)
        texts.insert(label.text);
    EXPECT_EQ(texts, (std::set<std::wstring>{L"10", L"20", L"30", L"40", L"-10", L"-20", L"-30", L"-40"}));
    using P = cadcam::hbTPoint3d<float>;
    EXPECT_EQ(labels[0].position, P(10, 0, 2));
    EXPECT_EQ(labels[1].position, P(0, 10, 2));
    EXPECT_EQ(labels[2].position, P(0, 2, 10));
    EXPECT_EQ(labels[2].blue, 0.8f);
    EXPECT_EQ(labels[12].text, L"-10");
    EXPECT_EQ(labels[12].position, P(-10, 0, -2));
    EXPECT_EQ(labels[13].position, P(0, -10, -2));
    EXPECT_EQ(labels[14].position, P(0, -2, -10));
}

class ViewAxes : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        OpenView();
        // Looking down on the origin: x to the right, y upwards on the screen.
        Document().viewer.eyePosition = {0, 0, 150};
        Document().viewer.sceneCenter = {0, 0, 0};
        Document().viewer.upDirection = {0, 1, 0};
    }
    static bool Reddish(const Pixel& p) { return p.r > 120 && p.g < 90 && p.b < 90; }
    static bool Greenish(const Pixel& p) { return p.g > 120 && p.r < 90 && p.b < 90; }
    // Pixels of the x axis's colour along the middle rows, and of the y axis's along the
    // middle columns.
    static int RedAcross(const CalvexTest::hbColourImage& image) {
        int count = 0;
        for (int x = 0; x < image.width; ++x)
            for (int y = image.height / 2 - 2; y <= image.height / 2 + 1; ++y)
                count += Reddish(image.At(x, y)) ? 1 : 0;
        return count;
    }
    static int GreenAlong(const CalvexTest::hbColourImage& image) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = image.width / 2 - 2; x <= image.width / 2 + 1; ++x)
                count += Greenish(image.At(x, y)) ? 1 : 0;
        return count;
    }
    bool ArrayBufferBound() {
        A().MakeCurrent();
        CalvexUtil::hbGLContextWrapper lock;
        CalvexUtil::hbGLFunctions gl;
        int arrayBuffer = -1, elementBuffer = -1;
        gl.glGetIntegerv(gl.GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        gl.glGetIntegerv(gl.GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        return arrayBuffer != 0 || elementBuffer != 0;
    }
};

TEST_F(ViewAxes, TheCrossIsDrawnFromBuffersBuiltOnceAndNotAtAllWhenSwitchedOff) {
    const CalvexTest::hbColourImage shown = Paint();
    CalvexTest::SaveFramePng(shown, "view_axes_buffers");
    // The x axis spans 100 units of the 110 visible across the width at this distance.
    EXPECT_GT(RedAcross(shown), shown.width / 2);
    EXPECT_GT(GreenAlong(shown), shown.height / 2);
    const uint32_t vertexBuffer = view->axesVertexBuffer;
    ASSERT_NE(vertexBuffer, 0u);
    EXPECT_NE(view->axesIndexBuffer, 0u);
    EXPECT_EQ(view->axesIndexCount, 82);
    EXPECT_FALSE(ArrayBufferBound()) << "buffers left bound after the frame";

    view->showAxes = false;
    const CalvexTest::hbColourImage hidden = Paint();
    EXPECT_EQ(RedAcross(hidden), 0);
    EXPECT_EQ(GreenAlong(hidden), 0);
    view->showAxes = true;
    const CalvexTest::hbColourImage again = Paint();
    EXPECT_EQ(view->axesVertexBuffer, vertexBuffer);  // not built again
    EXPECT_EQ(again.rgba, shown.rgba);
}

TEST_F(ViewAxes, AnOldContextDrawsTheSameLinesInImmediateMode) {
    const CalvexTest::hbColourImage buffers = Paint();
    // Only the lines and labels, once from the buffers and once in immediate mode, over the
    // same cleared frame.
    auto linesOnly = [&](int32_t glLevel) {
        A().MakeCurrent();
        CalvexUtil::hbGLContextWrapper lock;
        CalvexUtil::hbGLFunctions gl;
        gl.glClearColor(1, 1, 1, 1);
        gl.glClear(gl.GL_COLOR_BUFFER_BIT | gl.GL_DEPTH_BUFFER_BIT);
        gl.glMatrixMode(gl.GL_MODELVIEW);
        Document().viewer.LoadModelView();
        gl.glDisable(gl.GL_LIGHTING);
        view->DrawAxes(glLevel);
        return A().ReadColour();
    };
    const CalvexTest::hbColourImage fromBuffers = linesOnly(3);
    const CalvexTest::hbColourImage immediate = linesOnly(1);
    CalvexTest::SaveFramePng(immediate, "view_axes_immediate");
    EXPECT_EQ(RedAcross(immediate), RedAcross(buffers));
    EXPECT_EQ(GreenAlong(immediate), GreenAlong(buffers));
    int differing = 0;
    for (std::size_t i = 0; i < immediate.rgba.size(); i += 4)
        differing += std::equal(immediate.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                                immediate.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3),
                                fromBuffers.rgba.begin() + static_cast<std::ptrdiff_t>(i))
                         ? 0
                         : 1;
    EXPECT_LE(differing, 4);
    // The x axis in its colour (0.8, 0, 0) exactly on both paths.
    auto exactRed = [](const CalvexTest::hbColourImage& image) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                count += image.At(x, y) == Pixel{204, 0, 0, 255} ? 1 : 0;
        return count;
    };
    EXPECT_GT(exactRed(fromBuffers), kWidth / 2);
    EXPECT_GT(exactRed(immediate), kWidth / 2);
}

TEST_F(ViewAxes, EachFrameGoesToTheFrameRateRecorderWhileFrameRatesAreShown) {
    Paint();
    EXPECT_TRUE(Document().frameRateRecorder.recentFrameTimes.empty());
    Document().showFrameRates = true;
    Paint();
    Paint();
    ASSERT_EQ(Document().frameRateRecorder.recentFrameTimes.size(), 2u);
    for (double t : Document().frameRateRecorder.recentFrameTimes) {
        EXPECT_GT(t, 0.0);
        EXPECT_LT(t, 60.0);
    }
}

} // namespace
} // namespace viewtest
