/*
 * Tests the GL error checks, the caching of view matrices and picking with them, the window
 * projections and the attributes guard on headless contexts. The pick tests draw a quad, cache its
 * matrices and then pick, some with another context or none current, to show that the pick
 * switches to the cached context and puts the previous state back. The projection tests work on
 * the matrices that are current at the time. Direct GL calls need a context made current first and
 * a wrapper alive around them. One test replaces glGetError by a fake that answers from a global
 * queue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "render/hbGLAttributesGuard.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/hbGLLoader.h"
#include "render/hbkUtilityHelper.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/QuadScene.h"
#include "render/tests/support/hbGLTestFixture.h"

using CalvexTest::hbColourImage;
using CalvexUtil::hbGLContextWrapper;
using Point = cadcam::hbTPoint3d<float>;

namespace {

class GL : public CalvexUtil::hbGLFunctions {};

using CalvexTest::kQuadTranslation;

class UtilityHelper : public CalvexTest::hbGLTestFixture {
protected:
    void SetUp() override {
        CalvexTest::hbGLTestFixture::SetUp();
        // The expected pixels and sizes are worked out for the scene's dimensions, so contexts of
        // another size must not even compile.
        static_assert(kWidth == CalvexTest::kQuadSceneWidth && kHeight == CalvexTest::kQuadSceneHeight);
    }

    // A half width of 4 spreads 8 units over 160 pixels, 0.05 units each; the numbers expected
    // below follow from this.
    void SetView(double halfWidth) { scene.SetView(halfWidth); }

    // Draws the quad into A, caches its matrices, then forgets the matrices so that a pick can
    // only be right with the cached ones.
    void DrawAndCacheInA(double halfWidth) {
        // The order counts: the matrices must be cached after drawing has set them and before they
        // are forgotten. The wrapper ends with this method, while A stays current.
        A().MakeCurrent();
        hbGLContextWrapper a;
        scene.Draw(halfWidth);
        CalvexUtil::CacheViewMatrices();
        scene.ForgetMatrices();
    }

    CalvexTest::hbQuadScene scene;
    GL gl;
};

void ExpectNear(const Point& actual, const Point& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Global because the fake is installed as a plain function pointer and cannot carry state of its
// own.
std::vector<unsigned int> g_errors;  // what the fake glGetError answers, first to last

unsigned int FakeGetError() {
    // An exhausted queue answers 0, GL_NO_ERROR, which is what lets a loop that drains errors come
    // to an end.
    if (g_errors.empty())
        return 0;
    unsigned int error = g_errors.front();
    g_errors.erase(g_errors.begin());
    return error;
}

// Replaces only glGetError; other names go to the default lookup, so the context keeps its real
// functions.
void FakeGetErrorWith(std::vector<unsigned int> errors) {
    g_errors = std::move(errors);
    CalvexUtil::SetGLSymbolLookup([](const char* name) {
        if (std::strcmp(name, "glGetError") == 0)
            return reinterpret_cast<CalvexUtil::hbGLProc>(&FakeGetError);
        return CalvexUtil::DefaultGLSymbolLookup(name);
    });
}

std::string MessageOf(const misc::hbException& e) { return e.GetMessage().ToNarrow(); }

} // namespace

TEST_F(UtilityHelper, TwoPendingErrorsGiveOneThrowNamingTheFirst) {
    A().MakeCurrent();
    hbGLContextWrapper a;
    gl.glEnable(0xFFFF);  // GL_INVALID_ENUM
    gl.glEnd();           // outside glBegin: GL_INVALID_OPERATION
    testing::internal::CaptureStderr();
    try {
        CalvexUtil::CheckGLError("Caller.cpp", 12);
        ADD_FAILURE() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        // The message carries the caller's file and line, the code in decimal (1280 is 0x0500) and
        // its text.
        EXPECT_EQ(MessageOf(e), "glError at Caller.cpp 12: 1280 invalid enumerant");
    }
    std::string diagnostic = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(diagnostic.rfind("HBKUtil: ", 0), 0u) << diagnostic;
    EXPECT_NE(diagnostic.find("hbkUtilityHelper.cpp ("), std::string::npos) << diagnostic;
    EXPECT_NE(diagnostic.find("):\t glError at Caller.cpp 12: 1280 invalid enumerant\n"), std::string::npos) << diagnostic;
    // The one throw has also consumed the second error; left pending, it would make the next check
    // throw for a call that did nothing wrong.
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
    EXPECT_NO_THROW(CalvexUtil::CheckGLError("Caller.cpp", 13));
}

TEST_F(UtilityHelper, OutOfMemoryCheckDrainsOtherErrorsSilently) {
    A().MakeCurrent();
    hbGLContextWrapper a;
    gl.glEnable(0xFFFF);
    gl.glEnd();
    testing::internal::CaptureStderr();
    // Neither pending error is out of memory, so both are read and dropped without a throw or a
    // diagnostic.
    EXPECT_NO_THROW(CalvexUtil::CheckGLOutOfMemory("Caller.cpp", 20));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
}

TEST_F(UtilityHelper, OutOfMemoryIsRaisedAndTheRestDrained) {
    // Real memory exhaustion cannot be produced on demand, so the answers are scripted, with a
    // second error behind the first.
    FakeGetErrorWith({GL::GL_OUT_OF_MEMORY, GL::GL_INVALID_OPERATION});
    A().MakeCurrent();
    hbGLContextWrapper a;
    testing::internal::CaptureStderr();
    try {
        CalvexUtil::CheckGLOutOfMemory("Upload.cpp", 7);
        ADD_FAILURE() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(MessageOf(e), "glError at Upload.cpp 7: 1285 out of memory");
    }
    testing::internal::GetCapturedStderr();
    // An empty queue shows that the error after the out of memory one was read before the throw.
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(UtilityHelper, PickFindsTheDrawnPointWithTheCachedMatricesAndRestoresTheContext) {
    DrawAndCacheInA(4.0);
    {
        A().MakeCurrent();
        CalvexTest::SaveFramePng(A().ReadColour(), "pick_quad");
        CalvexTest::SaveDepthPng(A().ReadDepth(), "pick_quad_depth");
        // Confirms that the quad really was drawn under the pixel to be picked, so a failing pick
        // cannot be blamed on the drawing.
        EXPECT_EQ(A().ReadColour().At(60, 69), (hbColourImage::Pixel{255, 128, 0, 255}));
        EXPECT_NEAR(A().ReadDepth().At(60, 69), 0.2f, 1e-6f);
    }
    // With B current, the pick can succeed only by switching to A, and has to switch back
    // afterwards.
    B().MakeCurrent();
    Point point;
    float pixelSize = 0;
    // Window (60, 50) is GL row 120 - 50 - 1 = 69; its corner in eye coordinates is
    // (-4 + 60 * 0.05, -3 + 69 * 0.05, -5), and the modelview's translation is taken off.
    ASSERT_TRUE(CalvexUtil::PickSurfacePoint(60, 50, point, pixelSize));
    // The translation is (1, 0.5, -5), so the eye point (-1, 0.45, -5) becomes (-2, -0.05, 0) in
    // the quad's own coordinates.
    ExpectNear(point, Point(-1.0f - kQuadTranslation[0], 0.45f - kQuadTranslation[1], 0.0f), 1e-4f);
    // The size is the diagonal of a pixel, not its side: 0.05 times the root of 2, about 0.0707.
    EXPECT_NEAR(pixelSize, 0.05f * std::sqrt(2.0f), 1e-5f);
    EXPECT_TRUE(B().IsCurrent());
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 0);

    // With nothing current before, nothing is current after.
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
    ASSERT_TRUE(CalvexUtil::PickSurfacePoint(60, 50, point, pixelSize));
    EXPECT_FALSE(CalvexUtil::HasCurrentGLContext());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UtilityHelper, PickOverTheBackgroundLeavesTheOutputs) {
    DrawAndCacheInA(4.0);
    // Recognisable values, so that any write to the outputs on a miss is noticed.
    Point point(7, 8, 9);
    float pixelSize = 3;
    EXPECT_FALSE(CalvexUtil::PickSurfacePoint(5, 5, point, pixelSize));
    EXPECT_EQ(point, Point(7, 8, 9));
    EXPECT_EQ(pixelSize, 3);
}

TEST_F(UtilityHelper, PickInsideTheCachedContextsOwnSelectionNests) {
    DrawAndCacheInA(4.0);
    hbGLContextWrapper a;  // A is still current from drawing
    Point point;
    float pixelSize = 0;
    ASSERT_TRUE(CalvexUtil::PickSurfacePoint(80, 60, point, pixelSize));
    // The pick's own selection has been undone and only this test's wrapper is left.
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 1);
    EXPECT_TRUE(A().IsCurrent());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UtilityHelper, PixelSizeDoublesWithTheViewExtent) {
    float sizes[2] = {};
    Point points[2];
    for (int i = 0; i < 2; ++i) {
        // Doubling the half width from 4 to 8 doubles the side of a pixel from 0.05 to 0.1 units,
        // hence the ratio of 2.
        DrawAndCacheInA(i == 0 ? 4.0 : 8.0);
        if (i == 1) {
            A().MakeCurrent();
            CalvexTest::SaveFramePng(A().ReadColour(), "pick_quad_zoomed_out");
        }
        ASSERT_TRUE(CalvexUtil::PickSurfacePoint(80, 60, points[i], sizes[i]));
    }
    EXPECT_NEAR(sizes[1] / sizes[0], 2.0f, 1e-4f);
    EXPECT_NEAR(points[0].z, 0.0f, 1e-4f);
    EXPECT_NEAR(points[1].z, 0.0f, 1e-4f);
}

TEST_F(UtilityHelper, WindowToViewportCountsRowsFromTheTop) {
    A().MakeCurrent();
    hbGLContextWrapper a;
    gl.glViewport(0, 0, 800, 600);
    int x = -1, y = -1;
    EXPECT_TRUE(CalvexUtil::WindowToViewport(10, 0, x, y));
    EXPECT_EQ(x, 10);
    // The top row maps to the full height, 600, and not to 599; the pick above, in contrast, turns
    // row 50 of 120 into 69.
    EXPECT_EQ(y, 600);
}

TEST_F(UtilityHelper, ProjectionAndUnprojectionUseTheCurrentMatrices) {
    A().MakeCurrent();
    hbGLContextWrapper a;
    SetView(4.0);
    Point window;
    // The object origin is eye (1, 0.5, -5): window (100, 70) at depth 0.2.
    EXPECT_EQ(CalvexUtil::ProjectToWindow(Point(0, 0, 0), window), GL::GL_TRUE);
    ExpectNear(window, Point(100.0f, 70.0f, 0.2f), 1e-4f);
    Point world;
    // Backwards: pixel (40, 30) is eye (-2, -1.5), and taking off (1, 0.5) leaves (-3, -2).
    EXPECT_EQ(CalvexUtil::UnProjectFromWindow(Point(40.0f, 30.0f, 0.2f), world), GL::GL_TRUE);
    ExpectNear(world, Point(-3.0f, -2.0f, 0.0f), 1e-4f);
}

TEST_F(UtilityHelper, MovingPointsTowardsEachOtherByScreenDistances) {
    A().MakeCurrent();
    hbGLContextWrapper a;
    SetView(4.0);
    // 20 pixels per unit: B moves to 10 pixels from A towards B, A 4 pixels the same way.
    Point from(-2, 0, 0);
    Point to(2, 0, 0);
    // Each distance is measured from the first point's old position, and the first distance places
    // the second point: 10 pixels give -2 + 0.5 = -1.5, 4 pixels give -2 + 0.2 = -1.8.
    CalvexUtil::MovePointTowardsInWindow(from, 10.0f, to, 4.0f);
    ExpectNear(to, Point(-1.5f, 0, 0), 1e-4f);
    ExpectNear(from, Point(-1.8f, 0, 0), 1e-4f);

    // On the same window position the move runs along the depth axis: 0.25 of the depth
    // range is 5 units away from the viewer.
    Point same(0, 0, 0);
    Point other(0, 0, 0);
    // Depth 0.2 becomes 0.45 over a range 20 units deep, so the point goes from eye z = -5 to -10.
    CalvexUtil::MovePointTowardsInWindow(same, 0.25f, other, 0.0f);
    ExpectNear(other, Point(0, 0, -5.0f), 1e-4f);
    ExpectNear(same, Point(0, 0, 0), 1e-4f);
}

TEST_F(UtilityHelper, AttributesGuardRestoresTheStateAlsoOnAnException) {
    A().MakeCurrent();
    hbGLContextWrapper a;
    {
        CalvexUtil::hbGLAttributesGuard guard;
        gl.glEnable(GL::GL_BLEND);
        EXPECT_EQ(gl.glIsEnabled(GL::GL_BLEND), GL::GL_TRUE);
    }
    EXPECT_EQ(gl.glIsEnabled(GL::GL_BLEND), GL::GL_FALSE);
    try {
        CalvexUtil::hbGLAttributesGuard guard;
        gl.glEnable(GL::GL_LIGHTING);
        // Unwinding destroys the guard before the handler runs, so lighting must already be off
        // again when it is checked.
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(gl.glIsEnabled(GL::GL_LIGHTING), GL::GL_FALSE);
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
}

TEST_F(UtilityHelper, PickOnAContextDestroyedSinceCachingThrowsAndKeepsTheCurrentOne) {
    {
        // Declared before the wrapper, so the wrapper goes first and the context last. The cached
        // matrices then refer to a context that no longer exists.
        CalvexTest::hbHeadlessGLContext gone(kWidth, kHeight);
        gone.MakeCurrent();
        hbGLContextWrapper wrapper;
        scene.Draw(4.0);
        CalvexUtil::CacheViewMatrices();
    }
    B().MakeCurrent();
    Point point;
    float pixelSize = 0;
    try {
        CalvexUtil::PickSurfacePoint(60, 50, point, pixelSize);
        ADD_FAILURE() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(MessageOf(e), "PickSurfacePoint: the context of the cached view matrices cannot be made current");
    }
    // The failed switch must leave B current and no selection open, or later drawing would go
    // astray.
    EXPECT_TRUE(B().IsCurrent());
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 0);
}
