#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "render/hbDepthImage.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/hbRefineBoxes.h"
#include "render/hbViewSnapshot.h"
#include "render/hbkBoxConstants.h"
#include "render/tests/QuadScene.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"

using namespace CalvexUtil::hbRefineHelpers;
using CalvexUtil::RefineBox;
using CalvexUtil::hbGLContextWrapper;
using Box = cadcam::hb3dBoundingBox<float>;

namespace {

class GL : public CalvexUtil::hbGLFunctions {};

// Draws through a function, counting the calls.
class Scene : public DrawCallback {
public:
    explicit Scene(std::function<void()> draw) : m_draw(std::move(draw)) {}
    void Draw() override {
        ++draws;
        m_draw();
    }
    int draws = 0;

private:
    std::function<void()> m_draw;
};

// A quad in the plane z of the current modelview, counter-clockwise as seen from +z.
void DrawQuad(const GL& gl, float x0, float y0, float x1, float y1, float z) {
    gl.glBegin(GL::GL_QUADS);
    gl.glVertex3f(x0, y0, z);
    gl.glVertex3f(x1, y0, z);
    gl.glVertex3f(x1, y1, z);
    gl.glVertex3f(x0, y1, z);
    gl.glEnd();
}

auto Key(const RefineBox& b) {
    return std::make_tuple(b.pass, b.level, b.box.min.x, b.box.min.y, b.box.min.z, b.box.max.x, b.box.max.y,
                           b.box.max.z);
}

// The order of the cells depends on the threads; passes keep their order.
std::vector<RefineBox> Sorted(std::vector<RefineBox> boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const RefineBox& a, const RefineBox& b) { return Key(a) < Key(b); });
    return boxes;
}

void ExpectBoxNear(const Box& actual, const Box& expected, float tolerance) {
    EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
    EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
    EXPECT_NEAR(actual.min.z, expected.min.z, tolerance);
    EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
    EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
    EXPECT_NEAR(actual.max.z, expected.max.z, tolerance);
}

class DepthCapture : public CalvexTest::hbGLTestFixture {
protected:
    void SetUp() override {
        CalvexTest::hbGLTestFixture::SetUp();
        A().MakeCurrent();
        m_lock = std::make_unique<hbGLContextWrapper>();
    }
    void TearDown() override {
        m_lock.reset();
        CalvexTest::hbGLTestFixture::TearDown();
    }

    // Orthographic, 8 x 6 units over 160 x 120 pixels: one pixel is 0.05 units, five are 0.25.
    void OrthographicView() const {
        gl.glViewport(0, 0, kWidth, kHeight);
        gl.glMatrixMode(GL::GL_PROJECTION);
        gl.glLoadIdentity();
        gl.glOrtho(-4, 4, -3, 3, 1, 21);
        gl.glMatrixMode(GL::GL_MODELVIEW);
        gl.glLoadIdentity();
    }

    // Capture with a quad covering the orthographic view at distance 5.
    DepthImage CaptureWholeViewQuad() {
        OrthographicView();
        Scene scene([this] { DrawQuad(gl, -5, -4, 5, 4, -5); });
        DepthImage image;
        image.Capture(scene);
        EXPECT_EQ(scene.draws, 1);
        return image;
    }

    GL gl;
    CalvexTest::hbQuadScene quadScene;

private:
    std::unique_ptr<hbGLContextWrapper> m_lock;
};

struct GLState {
    GL::GLint depthFunc = 0, cullFaceMode = 0, drawBuffer = 0, matrixMode = 0;
    GL::GLboolean depthMask = 0, cullFace = 0, blend = 0, clipPlane = 0;
    GL::GLboolean colourMask[4] = {0, 0, 0, 0};
    float projection[16] = {}, modelview[16] = {};

    static GLState Read(const GL& gl) {
        GLState s;
        gl.glGetIntegerv(GL::GL_DEPTH_FUNC, &s.depthFunc);
        gl.glGetIntegerv(GL::GL_CULL_FACE_MODE, &s.cullFaceMode);
        gl.glGetIntegerv(GL::GL_DRAW_BUFFER, &s.drawBuffer);
        gl.glGetIntegerv(GL::GL_MATRIX_MODE, &s.matrixMode);
        gl.glGetBooleanv(GL::GL_DEPTH_WRITEMASK, &s.depthMask);
        gl.glGetBooleanv(GL::GL_COLOR_WRITEMASK, s.colourMask);
        s.cullFace = gl.glIsEnabled(GL::GL_CULL_FACE);
        s.blend = gl.glIsEnabled(GL::GL_BLEND);
        s.clipPlane = gl.glIsEnabled(GL::GL_CLIP_PLANE0);
        gl.glGetFloatv(GL::GL_PROJECTION_MATRIX, s.projection);
        gl.glGetFloatv(GL::GL_MODELVIEW_MATRIX, s.modelview);
        return s;
    }
    auto Tie() const {
        return std::make_tuple(depthFunc, cullFaceMode, drawBuffer, matrixMode, depthMask, cullFace, blend, clipPlane,
                               colourMask[0], colourMask[1], colourMask[2], colourMask[3],
                               std::vector<float>(projection, projection + 16),
                               std::vector<float>(modelview, modelview + 16));
    }
};

TEST_F(DepthCapture, CaptureLeavesTheBuffersAndTheStateAsTheyWere) {
    // The view: the orange quad at depth 0.2, and unusual state, with a section plane that
    // clips the eye's origin, where the depth buffer is written back from.
    quadScene.Draw(4);
    gl.glMatrixMode(GL::GL_MODELVIEW);
    gl.glPushMatrix();
    gl.glLoadIdentity();
    const double keepNearerThanOne[4] = {0, 0, -1, -1};
    gl.glClipPlane(GL::GL_CLIP_PLANE0, keepNearerThanOne);
    gl.glPopMatrix();
    gl.glEnable(GL::GL_CLIP_PLANE0);
    gl.glEnable(GL::GL_BLEND);
    gl.glDepthMask(GL::GL_FALSE);
    gl.glDepthFunc(GL::GL_GEQUAL);
    gl.glCullFace(GL::GL_FRONT);
    gl.glMatrixMode(GL::GL_PROJECTION);
    const GLState before = GLState::Read(gl);
    const CalvexTest::hbColourImage colourBefore = A().ReadColour();
    const CalvexTest::hbDepthImage depthBefore = A().ReadDepth();

    // The capture draws a quad over the whole view at distance 3 (depth 0.1) and, nearer, a
    // back face, which culling drops.
    Scene scene([this] {
        gl.glMatrixMode(GL::GL_MODELVIEW);
        gl.glPushMatrix();
        gl.glLoadIdentity();
        DrawQuad(gl, -5, -4, 5, 4, -3);
        DrawQuad(gl, 1, -1, -1, 1, -2);
        gl.glPopMatrix();
        gl.glMatrixMode(GL::GL_PROJECTION);
    });
    DepthImage image;
    image.Capture(scene);

    EXPECT_EQ(GLState::Read(gl).Tie(), before.Tie());
    EXPECT_EQ(A().ReadColour().rgba, colourBefore.rgba);
    EXPECT_EQ(A().ReadDepth().depth, depthBefore.depth);
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
    EXPECT_TRUE(Reports().empty());

    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    ASSERT_EQ(image.depth.size(), static_cast<std::size_t>(kWidth * kHeight));
    EXPECT_EQ(image.depthBits, 24);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{80, 60}, std::pair{159, 119}})
        EXPECT_NEAR(image.depth[static_cast<std::size_t>(y) * kWidth + x], 0.1f, 1e-6f) << x << ", " << y;
    // Stored row by row: the translation of the modelview is in column 3.
    EXPECT_EQ(image.modelview.m[0][3], CalvexTest::kQuadTranslation[0]);
    EXPECT_EQ(image.modelview.m[2][3], CalvexTest::kQuadTranslation[2]);
    EXPECT_FLOAT_EQ(image.projection.m[0][0], 0.25f);
    EXPECT_FLOAT_EQ(image.projection.m[2][3], -1.1f);
    CalvexTest::SaveDepthPng(A().ReadDepth(), "DepthImage_after_capture");
}

TEST_F(DepthCapture, ADrawThatThrowsLeavesTheBuffersTheStateAndTheImageAsTheyWere) {
    quadScene.Draw(4);
    const GLState before = GLState::Read(gl);
    const CalvexTest::hbDepthImage depthBefore = A().ReadDepth();
    Scene scene([this] {
        DrawQuad(gl, -5, -4, 5, 4, -3);
        throw std::runtime_error("scene lost");
    });
    DepthImage image;
    EXPECT_THROW(image.Capture(scene), std::runtime_error);
    EXPECT_EQ(GLState::Read(gl).Tie(), before.Tie());
    EXPECT_EQ(A().ReadDepth().depth, depthBefore.depth);
    EXPECT_TRUE(image.depth.empty());
    EXPECT_EQ(image.width, 0);
}

TEST_F(DepthCapture, WithoutAContextTheImageAndTheSnapshotStayFresh) {
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
    Scene scene([] {});
    DepthImage image;
    image.Capture(scene);
    EXPECT_EQ(scene.draws, 0);
    EXPECT_TRUE(image.depth.empty());
    ViewSnapshot snapshot;
    snapshot.Capture();
    EXPECT_EQ(snapshot.renderingContext, 0u);
    EXPECT_TRUE(snapshot.ShowsSameViewAs(ViewSnapshot()));
}

TEST_F(DepthCapture, SnapshotsCompareMatricesAndViewportButNotHandles) {
    quadScene.SetView(4);
    ViewSnapshot snapshot;
    snapshot.Capture();
    EXPECT_EQ(snapshot.renderingContext, reinterpret_cast<std::uintptr_t>(A().GetEGLContext()));
    EXPECT_EQ(snapshot.modelview.m[1][3], CalvexTest::kQuadTranslation[1]);
    EXPECT_EQ(snapshot.viewport[2], kWidth);
    EXPECT_EQ(snapshot.viewport[3], kHeight);

    ViewSnapshot other = snapshot;
    other.deviceContext = other.renderingContext = 0;
    EXPECT_TRUE(snapshot.ShowsSameViewAs(other));
    other.viewport[0] = 1;
    EXPECT_FALSE(snapshot.ShowsSameViewAs(other));
    other = snapshot;
    other.projection.m[3][2] = std::nextafter(other.projection.m[3][2], 1.0f);
    EXPECT_FALSE(snapshot.ShowsSameViewAs(other));
    other = snapshot;
    other.modelview.m[0][0] = std::nanf("");
    EXPECT_FALSE(other.ShowsSameViewAs(other));
}

TEST_F(DepthCapture, TheBoundingBoxOfTheImageHoldsTheVisibleQuad) {
    quadScene.SetView(4);
    Scene scene([this] { quadScene.Draw(4); });
    DepthImage image;
    image.Capture(scene);
    // The quad spans x from -3 to 1 and y from -2 to 1.5 at z = 0 of the world; depth 0.2 of
    // the 20 units between near and far, give or take the depth tolerance 2e-6 (2e-5 units).
    ExpectBoxNear(GetDepthImageBoundingBox(image), Box({-3, -2, -2e-5f}, {1, 1.5f, 2e-5f}), 2e-5f);
}

TEST_F(DepthCapture, LevelsAndPassesFollowTheSizeOfFivePixelsAgainstThePrecision) {
    const DepthImage image = CaptureWholeViewQuad();
    // 160 x 120 pixels give 32 x 30 cells of 5 x 4 pixels, each one slab at distance 5. Five
    // pixels are 0.25 units; the level is precision / 0.25 taken up to a power of two.
    struct Case {
        float precision;
        int level;
    };
    for (const Case& c : {Case{0.2f, 1}, Case{0.4f, 2}, Case{0.9f, 4}, Case{1.7f, 8}, Case{3.3f, 16}, Case{5.0f, 32},
                          Case{50.0f, 32}}) {
        SCOPED_TRACE(c.precision);
        const std::vector<RefineBox> layout = Sorted(ComputeRefineBoxes(image, c.precision));
        const int doublings = static_cast<int>(std::log2(c.level));
        ASSERT_EQ(layout.size(), 960u * doublings + 2);
        for (int pass = 0; pass < doublings; ++pass)
            for (int i = 0; i < 960; ++i) {
                const RefineBox& slab = layout[static_cast<std::size_t>(pass) * 960 + i];
                ASSERT_EQ(slab.pass, pass);
                ASSERT_EQ(slab.level, 2 << pass);
            }
        const RefineBox& all = layout[layout.size() - 2];
        const RefineBox& infinite = layout.back();
        EXPECT_EQ(all.pass, doublings);
        EXPECT_EQ(all.level, -32);
        ExpectBoxNear(all.box, Box({-4, -3, -5.00003f}, {4, 3, -4.99997f}), 3e-5f);
        EXPECT_EQ(infinite.pass, doublings + 1);
        EXPECT_EQ(infinite.level, -32);
        EXPECT_EQ(infinite.box, hbkBoxConstants<float>::Infinite);
    }
}

TEST_F(DepthCapture, NothingDrawnGivesTheEmptyUnionAndTheInfiniteBox) {
    OrthographicView();
    Scene scene([] {});
    DepthImage image;
    image.Capture(scene);
    EXPECT_EQ(image.depth.size(), static_cast<std::size_t>(kWidth * kHeight));
    const std::vector<RefineBox> layout = ComputeRefineBoxes(image, 1.0f);
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0].box, hbkBoxConstants<float>::Empty);
    EXPECT_EQ(std::make_pair(layout[0].level, layout[0].pass), std::make_pair(-32, 0));
    EXPECT_EQ(layout[1].box, hbkBoxConstants<float>::Infinite);
    EXPECT_EQ(std::make_pair(layout[1].level, layout[1].pass), std::make_pair(-32, 1));
}

TEST_F(DepthCapture, ACellSeeingTwoDistancesGetsASlabForEach) {
    // Perspective with 90 degrees vertically: at distance D one pixel is D / 60 units, five
    // pixels D / 12. With precision 1 a quad at distance 2 needs level ceil(6) -> 8, one at
    // distance 8 level ceil(1.5) -> 2. The near quad ends at pixel column 82, inside the cells
    // of columns 80 to 84.
    gl.glViewport(0, 0, kWidth, kHeight);
    gl.glMatrixMode(GL::GL_PROJECTION);
    gl.glLoadIdentity();
    gl.gluPerspective(90, 160.0 / 120.0, 1, 21);
    gl.glMatrixMode(GL::GL_MODELVIEW);
    gl.glLoadIdentity();
    const float edge = 0.025f;  // normalised x of pixel column 82
    const auto drawBoth = [this, edge] {
        gl.glColor3f(1, 0.5f, 0);
        DrawQuad(gl, -4, -3, edge * 2 * 4 / 3, 3, -2);
        gl.glColor3f(0.2f, 0.5f, 1);
        DrawQuad(gl, edge * 8 * 4 / 3, -12, 16, 12, -8);
    };
    Scene scene(drawBoth);
    DepthImage image;
    image.Capture(scene);

    gl.glClearColor(0.2f, 0.2f, 0.25f, 1);
    gl.glClear(GL::GL_COLOR_BUFFER_BIT | GL::GL_DEPTH_BUFFER_BIT);
    gl.glEnable(GL::GL_DEPTH_TEST);
    drawBoth();
    CalvexTest::SaveFramePng(A().ReadColour(), "DepthImage_near_and_far_quads");
    CalvexTest::SaveDepthPng(A().ReadDepth(), "DepthImage_near_and_far_quads_depth");

    std::vector<RefineBox> cells;
    CollectDepthCells(cells, image, 5.0f, 32, 0);
    cells = Sorted(cells);
    // 30 rows of cells: 16 columns near (level 8), 15 far (level 2), and column 16 with both.
    const auto count = [&cells](int level) {
        return std::count_if(cells.begin(), cells.end(), [level](const RefineBox& b) { return b.level == level; });
    };
    EXPECT_EQ(count(1), 960);
    EXPECT_EQ(count(8), 17 * 30);
    EXPECT_EQ(count(2), 16 * 30);
    // The slabs of the shared column: the near one ends and the far one begins at the edge.
    for (const RefineBox& b : cells) {
        if (b.level == 8 && b.box.max.x > 0.05f) {
            EXPECT_NEAR(b.box.max.x, edge * 2 * 4 / 3, 1e-3f);
            EXPECT_NEAR(b.box.max.z, -2, 1e-3f);
        }
        if (b.level == 2 && b.box.min.x < 0.3f) {
            EXPECT_NEAR(b.box.min.x, edge * 8 * 4 / 3, 1e-3f);
            EXPECT_NEAR(b.box.min.z, -8, 1e-2f);
        }
    }
    // Passes: all slabs at 2, the near ones at 4 and at 8, nothing at 16 and 32; then the union
    // and the Infinite box.
    const std::vector<RefineBox> layout = ComputeRefineBoxes(image, 1.0f);
    const auto inPass = [&layout](int pass) {
        return std::count_if(layout.begin(), layout.end(), [pass](const RefineBox& b) { return b.pass == pass; });
    };
    EXPECT_EQ(inPass(0), 33 * 30);
    EXPECT_EQ(inPass(1), 17 * 30);
    EXPECT_EQ(inPass(2), 17 * 30);
    EXPECT_EQ(inPass(3), 1);
    EXPECT_EQ(inPass(4), 1);
    EXPECT_EQ(layout.size(), 67u * 30 + 2);
}

} // namespace
