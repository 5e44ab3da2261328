/*
 * Runs ZoomIntoViewport against a recording engine and checks which calls it makes and in what
 * order. With 0 as the second argument the engine finds the box through its selection mode and the
 * draw callback stays unused. With 1 or 2 the callback draws into a headless GL context, and the
 * box found in the depth image goes to SetZoomBox. RecordingHost logs the dialog and redraw
 * requests, with the engine's call count at the close, so that the two logs can be put in one
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/tests/support/hbGLTestFixture.h"
#include "view/hbZoomIntoViewport.h"

namespace {

using Point = cadcam::hbTPoint3d<float>;

// Keeps the last title for the tests to compare. IsAborted answers false, so the zoom is not cut
// short.
class TitledProgress : public hbMotraxCalvexProgressHandler {
public:
    bool IsAborted() override { return false; }
    void SetRange(int32_t) override {}
    int32_t SetPosition(int32_t) override { return 0; }
    void SetOperation(int32_t) override {}
    void SetTitle(const misc::hbString& text) override { title = text.GetText(); }
    std::wstring title;
};

// Holds a reference to the engine, which must therefore outlive the host.
class RecordingHost : public hbZoomIntoViewportHost {
public:
    explicit RecordingHost(CalvexTesting::RecordingEngine& engine) : m_engine(engine) {}
    hbMotraxCalvexProgressHandler& OpenProgress() override {
        events.push_back("OpenProgress");
        return progress;
    }
    // The engine's call count goes into the entry. "CloseProgress after 6" says that six calls
    // came before the close, the last of them SetProgressHandler(null), so the engine has let go
    // of the handler by then.
    void CloseProgress() override { events.push_back("CloseProgress after " + std::to_string(m_engine.GetCalls().size())); }
    void Invalidate() override { events.push_back("Invalidate"); }

    TitledProgress progress;
    std::vector<std::string> events;

private:
    CalvexTesting::RecordingEngine& m_engine;
};

// Counts its calls and leaves the depth buffer as it is, so it also serves as a scene with nothing
// in it.
class NoDrawing : public CalvexUtil::hbRefineHelpers::DrawCallback {
public:
    void Draw() override { ++draws; }
    int draws = 0;
};

struct ModeCase {
    const char* name;
    int32_t mode;
    // The engine's whole call log in order, so an extra call fails the case as much as a missing
    // one.
    std::vector<std::string> calls;
};

class ZoomIntoViewportEngineDraws : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ZoomIntoViewportEngineDraws, SelectsAndRestoresTheUsersMode) {
    CalvexTesting::RecordingEngine engine;
    engine.Answer("GetSelectionMode", GetParam().mode);
    RecordingHost host(engine);
    NoDrawing stock;
    ZoomIntoViewport(engine, 0, stock, host);
    EXPECT_EQ(engine.GetCalls(), GetParam().calls);
    EXPECT_EQ(host.progress.title, L"Zooming into viewport...");
    // Taking the count from the expected list places the close after the last engine call: 6 for
    // mode 2, 5 for mode 3.
    EXPECT_EQ(host.events, (std::vector<std::string>{"OpenProgress",
                                                     "CloseProgress after " + std::to_string(GetParam().calls.size()),
                                                     "Invalidate"}));
    EXPECT_EQ(stock.draws, 0);
}

// Mode 2 is switched to 6 for ClearSelection and set back afterwards. Mode 3 is not switched, yet
// it is still set again at the end.
INSTANTIATE_TEST_SUITE_P(
    ZoomIntoViewport, ZoomIntoViewportEngineDraws,
    ::testing::Values(ModeCase{"Mode2",
                               2,
                               {"SetProgressHandler(ptr)", "GetSelectionMode()", "SetSelectionMode(6)",
                                "ClearSelection()", "SetSelectionMode(2)", "SetProgressHandler(null)"}},
                      ModeCase{"Mode3KeepsItsMode",
                               3,
                               {"SetProgressHandler(ptr)", "GetSelectionMode()", "ClearSelection()",
                                "SetSelectionMode(3)", "SetProgressHandler(null)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoomIntoViewport, FailureStillRestoresTheModeAndClosesTheDialog) {
    CalvexTesting::RecordingEngine engine;
    engine.Answer("GetSelectionMode", 1);
    // The throw comes while mode 6 is in force. The log must still go on with SetSelectionMode(1)
    // and SetProgressHandler(null) before the exception reaches the caller.
    engine.ThrowOn("ClearSelection", 1, [] { throw std::runtime_error("no selection"); });
    RecordingHost host(engine);
    NoDrawing stock;
    EXPECT_THROW(ZoomIntoViewport(engine, 0, stock, host), std::runtime_error);
    EXPECT_EQ(engine.GetCalls(), (std::vector<std::string>{"SetProgressHandler(ptr)", "GetSelectionMode()",
                                                           "SetSelectionMode(6)", "ClearSelection()",
                                                           "SetSelectionMode(1)", "SetProgressHandler(null)"}));
    EXPECT_EQ(host.events.back(), "Invalidate");
}

// ---- the view draws the stock: a depth image of it gives the box ----

class BoxEngine : public CalvexTesting::RecordingEngine {
public:
    // The base call keeps the entry in the log; the corners are kept beside it as numbers, to be
    // compared with a tolerance.
    void SetZoomBox(const hbkPoint3f& min, const hbkPoint3f& max) override {
        RecordingEngine::SetZoomBox(min, max);
        boxMin = min;
        boxMax = max;
    }
    Point boxMin, boxMax;
};

class GL : public CalvexUtil::hbGLFunctions {};

// A square from (-10, -10) to (10, 10) in the plane z = 5, under an orthographic view of
// x, y in [-40, 40] looking down the z axis from z = 100.
class Square : public CalvexUtil::hbRefineHelpers::DrawCallback {
public:
    // The corners pass through the matrices current at the call, so the fixture's view decides
    // which pixels they cover.
    void Draw() override {
        ++draws;
        gl.glBegin(GL::GL_QUADS);
        gl.glVertex3f(-10, -10, 5);
        gl.glVertex3f(10, -10, 5);
        gl.glVertex3f(10, 10, 5);
        gl.glVertex3f(-10, 10, 5);
        gl.glEnd();
    }
    GL gl;
    int draws = 0;
};

class ZoomIntoViewportGL : public CalvexTest::hbGLTestFixture {
protected:
    // GL calls need a current context, so MakeCurrent and the wrapper come before the viewport and
    // the matrices are set.
    void SetUp() override {
        CalvexTest::hbGLTestFixture::SetUp();
        A().MakeCurrent();
        m_lock = std::make_unique<CalvexUtil::hbGLContextWrapper>();
        gl.glViewport(0, 0, kWidth, kHeight);
        gl.glMatrixMode(GL::GL_PROJECTION);
        gl.glLoadIdentity();
        gl.glOrtho(-40, 40, -30, 30, 1, 1000);
        gl.glMatrixMode(GL::GL_MODELVIEW);
        gl.glLoadIdentity();
        // Puts the plane z = 5 at 95 in front of the eye, inside the range 1 to 1000 of glOrtho.
        // Its window depth is (95 - 1) / 999, about 0.094, well apart from a cleared depth of 1.
        gl.glTranslatef(0, 0, -100);
    }
    // Undoes SetUp in reverse: the wrapper goes while the context is still current, then the
    // context is released, then the base cleans up.
    void TearDown() override {
        m_lock.reset();
        CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
        CalvexTest::hbGLTestFixture::TearDown();
    }
    GL gl;
    std::unique_ptr<CalvexUtil::hbGLContextWrapper> m_lock;
};

TEST_F(ZoomIntoViewportGL, ViewDrawnStockHandsTheVisibleBox) {
    BoxEngine engine;
    engine.Answer("GetSelectionMode", 4);
    RecordingHost host(engine);
    Square square;
    ZoomIntoViewport(engine, 1, square, host);
    EXPECT_EQ(square.draws, 1);
    // Three calls for four names: the mode is read, set once and the box handed over, which leaves
    // no room for ClearSelection.
    EXPECT_EQ(engine.GetCalls({"GetSelectionMode", "SetSelectionMode", "ClearSelection", "SetZoomBox"}).size(), 3u);
    EXPECT_EQ(engine.GetCalls({"SetSelectionMode"}), std::vector<std::string>{"SetSelectionMode(4)"});
    // The box encloses the square (the pixels' corners, to float precision) and no more than a
    // pixel (0.5 units) beyond it.
    constexpr float kEps = 1e-3f;
    EXPECT_LE(engine.boxMin.x, -10 + kEps);
    EXPECT_GE(engine.boxMin.x, -10.6f);
    EXPECT_LE(engine.boxMin.y, -10 + kEps);
    EXPECT_GE(engine.boxMin.y, -10.6f);
    EXPECT_GE(engine.boxMax.x, 10 - kEps);
    EXPECT_LE(engine.boxMax.x, 10.6f);
    EXPECT_GE(engine.boxMax.y, 10 - kEps);
    EXPECT_LE(engine.boxMax.y, 10.6f);
    // Depth values are rounded, so z need not be exactly 5: the box has to contain it and stay
    // thinner than 1.
    EXPECT_LE(engine.boxMin.z, 5);
    EXPECT_GE(engine.boxMax.z, 5);
    EXPECT_LT(engine.boxMax.z - engine.boxMin.z, 1);
}

// With nothing drawn SetZoomBox is still called, with each minimum above its maximum, which no
// visible point could give.
TEST_F(ZoomIntoViewportGL, NothingVisibleHandsTheEmptyBox) {
    BoxEngine engine;
    RecordingHost host(engine);
    NoDrawing nothing;
    ZoomIntoViewport(engine, 2, nothing, host);
    EXPECT_EQ(engine.boxMin, Point(3e38f, 3e38f, 3e38f));
    EXPECT_EQ(engine.boxMax, Point(-3e38f, -3e38f, -3e38f));
}

} // namespace
