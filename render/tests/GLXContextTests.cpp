/*
 * Runs the context wrapper, the drawing functions and surface picking on a GLX context, alone and
 * alongside the fixture's EGL contexts A and B. The second test draws a view in one kind of
 * context, caches its matrices, makes the other kind current and picks. The pick has to reach back
 * into the view's own context and afterwards leave the caller's context current.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/hbGLLoader.h"
#include "render/hbGLWindowSystem.h"
#include "render/hbkUtilityHelper.h"
#include "render/tests/QuadScene.h"
#include "render/tests/support/hbGLTestFixture.h"
#include "render/tests/support/hbGLXTestContext.h"

using CalvexUtil::hbGLApi;
using CalvexUtil::hbGLContextKey;
using CalvexUtil::hbGLContextWrapper;
using CalvexTest::hbGLXTestContext;
using Point = cadcam::hbTPoint3d<float>;

// The program's canvas runs on GLX under X11. These tests need an X display (scripts/test
// runs them under Xvfb) and skip without one.
namespace {

class GLXContext : public CalvexTest::hbGLTestFixture {
protected:
    void SetUp() override {
        CalvexTest::hbGLTestFixture::SetUp();
        glx = hbGLXTestContext::TryCreate(CalvexTest::kQuadSceneWidth, CalvexTest::kQuadSceneHeight);
        // A skip in SetUp keeps the test body from running, but TearDown still runs, which is why
        // it checks glx for null.
        if (!glx)
            GTEST_SKIP() << "no X display with GLX pbuffers";
    }
    void TearDown() override {
        if (glx)
            glx->ReleaseCurrent();
        glx.reset();
        CalvexTest::hbGLTestFixture::TearDown();
    }

    std::unique_ptr<hbGLXTestContext> glx;
    CalvexTest::hbQuadScene scene;
};

std::uintptr_t Handle(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

} // namespace

TEST_F(GLXContext, AGLXContextIsSelectedAndDrawnThrough) {
    glx->MakeCurrent();
    hbGLContextKey key = hbGLContextKey::GetCurrent();
    EXPECT_EQ(key.context, Handle(glx->GetContext()));
    EXPECT_EQ(key.device, glx->GetDrawable());
    EXPECT_EQ(CalvexUtil::GetCurrentGLHandles().api, hbGLApi::Glx);

    hbGLContextWrapper wrapper;
    ASSERT_TRUE(wrapper.IsSelecting());
    scene.Draw(4.0);
    unsigned char pixel[4] = {};
    // glReadPixels counts rows from the bottom: row 69 of 120 is y 50 from the top, the pixel
    // picked in the next test.
    scene.glReadPixels(60, 69, 1, 1, scene.GL_RGBA, scene.GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    // The orange's green of 0.5 is 127.5 of 255, stored as 128.
    EXPECT_EQ(pixel[1], 128);
    EXPECT_EQ(pixel[2], 0);
    // A buffer entry point comes through glXGetProcAddressARB.
    CalvexUtil::hbGLFunctions::GLuint buffer = 0;
    scene.glGenBuffers(1, &buffer);
    EXPECT_NE(buffer, 0u);
    scene.glDeleteBuffers(1, &buffer);
    EXPECT_EQ(CalvexUtil::hbGLFunctions::GetCurrentTable().level, 3);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(GLXContext, PickSwitchesBetweenGLXAndEGLAndBack) {
    {
        glx->MakeCurrent();
        // The wrapper ends with this block, before the context changes, so that the nesting count
        // can return to 0.
        hbGLContextWrapper wrapper;
        scene.Draw(4.0);
        CalvexUtil::CacheViewMatrices();
        scene.ForgetMatrices();
    }
    glx->ReleaseCurrent();  // a thread holds one current context: GLX's must go before EGL's
    B().MakeCurrent();
    Point point;
    float pixelSize = 0;
    ASSERT_TRUE(CalvexUtil::PickSurfacePoint(60, 50, point, pixelSize));
    // The view shows 8 units over 160 pixels, 0.05 each. Column 60 is (60 - 80) * 0.05 = -1 from
    // the middle and GL row 69 is (69 - 60) * 0.05 = 0.45 above it; taking off the modelview's
    // translation gives world coordinates.
    EXPECT_NEAR(point.x, -1.0f - CalvexTest::kQuadTranslation[0], 1e-4f);
    EXPECT_NEAR(point.y, 0.45f - CalvexTest::kQuadTranslation[1], 1e-4f);
    EXPECT_NEAR(point.z, 0.0f, 1e-4f);
    EXPECT_TRUE(B().IsCurrent());

    // And the other way: an EGL view picked while the GLX context is current.
    {
        A().MakeCurrent();
        hbGLContextWrapper wrapper;
        scene.Draw(8.0);
        CalvexUtil::CacheViewMatrices();
    }
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
    glx->MakeCurrent();
    ASSERT_TRUE(CalvexUtil::PickSurfacePoint(80, 60, point, pixelSize));
    // Draw(8.0) shows twice the width, 0.1 units per pixel; the expected size is the pixel's
    // diagonal, 0.1 times the root of 2.
    EXPECT_NEAR(pixelSize, 0.1f * 1.41421356f, 1e-5f);
    EXPECT_TRUE(glx->IsCurrent());
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 0);
    EXPECT_TRUE(Reports().empty());
}
