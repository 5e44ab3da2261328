// The view's window events without wx: the viewport follows the size, and the view's end shuts
// the application core down before its GL objects and its context go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/hbkStockHandler.h"
#include "view/tests/ToolPathMoves.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

class ViewLifetime : public ViewTest {};

// The viewport of the current context.
std::array<int, 4> Viewport() {
    CalvexUtil::hbGLFunctions gl;
    std::array<int, 4> viewport{};
    gl.glGetIntegerv(gl.GL_VIEWPORT, viewport.data());
    return viewport;
}

TEST_F(ViewLifetime, TheViewportFollowsTheSizeButNotASizeOfZeroOrASizeBeforeTheContext) {
    view->OnSize(100, 80);  // no context yet
    EXPECT_EQ(view->viewportWidth, 0);
    OpenView();
    view->OnSize(100, 80);
    view->OnSize(0, 80);
    view->OnSize(100, 0);
    EXPECT_EQ(view->viewportWidth, 100);
    EXPECT_EQ(view->viewportHeight, 80);
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    EXPECT_EQ(Viewport(), (std::array<int, 4>{0, 0, 100, 80}));
}

// The engine's draw runs queued window events (its progress reports pump them); a close among
// them lets the engine go. Nothing of the frame reaches it afterwards.
TEST_F(ViewLifetime, AnEngineLetGoDuringItsDrawIsNotCalledAgainByTheFrame) {
    OpenView();
    bool gone = false;
    std::vector<std::string> after;
    engine.SetObserver([&](const std::string& name) {
        if (gone)
            after.push_back(name);
        if (name == "UpdateDisplay") {
            gone = true;
            UseEngine(nullptr);
        }
    });
    view->PaintFrame();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(after.empty()) << after.front();
}

// A close among the events the stock pass serves shuts the view down, and its context goes
// while the frame is still on the stack. The frame ends there: no box, no swap, no tool-path
// list compiled without a context (GL gave no list name, shown as a failed frame).
TEST_F(ViewLifetime, AFrameWhoseViewWasShutDownDuringTheStockPassEndsThere) {
    OpenView();
    Document().showToolPath = true;
    Document().showMoves = true;
    Document().GetInterpreter().moves = {LinearMove(0, 0, 0), LinearMove(10, 0, 0), LinearMove(10, 10, 0)};
    bool closed = false;
    engine.SetObserver([&](const std::string& name) {
        if (name == "UpdateDisplay" && !closed) {
            closed = true;
            view->OnDestroy();
        }
    });
    view->PaintFrame();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(surface->swaps, 0);
    EXPECT_EQ(view->drawDepth, 0);
    EXPECT_FALSE(Document().toolPathLists.valid[CalvexUtil::hbToolPathDisplayLists::kMoves]);
}

TEST_F(ViewLifetime, TheEndShutsTheCoreDownThenReleasesTheGLObjectsThenTheContext) {
    OpenView();
    MakeStockHandler();
    A().MakeCurrent();
    {
        CalvexUtil::hbGLContextWrapper lock;
        CalvexUtil::hbGLFunctions gl;
        gl.glGenTextures(1, &view->shadowTexture);
        gl.glBindTexture(gl.GL_TEXTURE_2D, view->shadowTexture);
        gl.glGenTextures(4, view->environmentTextures.data());
        for (uint32_t texture : view->environmentTextures)
            gl.glBindTexture(gl.GL_TEXTURE_2D, texture);
        gl.glGenBuffers(1, &view->axesVertexBuffer);
        gl.glBindBuffer(gl.GL_ARRAY_BUFFER, view->axesVertexBuffer);
    }
    const uint32_t shadow = view->shadowTexture;
    const uint32_t buffer = view->axesVertexBuffer;
    view->OnDestroy();
    EXPECT_EQ(frame.stops, 1);  // the simulation stopped
    EXPECT_EQ(app->GetEngine(), nullptr);
    EXPECT_FALSE(Document().stockHandler);
    EXPECT_FALSE(surface->HasContext());
    EXPECT_EQ(view->shadowTexture, 0u);
    EXPECT_EQ(view->axesVertexBuffer, 0u);
    EXPECT_EQ(view->environmentTextures, (std::array<uint32_t, 4>{}));
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    CalvexUtil::hbGLFunctions gl;
    EXPECT_FALSE(gl.glIsBuffer(buffer));
    EXPECT_EQ(gl.glGetError(), 0u);
    (void)shadow;
}

} // namespace
} // namespace viewtest

namespace viewtest {
namespace {

TEST_F(ViewLifetime, TheFirstUpdateReadsTheSettingsWithTheViewsFlagsAndMakesTheContextEvenWhenTheyFail) {
    const std::wstring folder = apptest::MakeTemporaryFolder();
    const std::filesystem::path path = std::filesystem::path(folder) / "CalvexApplicationSample.ini";
    std::ofstream(path) << "[Display]\r\nBackgroundRed=0.25\r\nBackgroundGreen=abc\r\n";
    Document().settingsFilePath = misc::hbString(path.wstring());
    Document().settingsLoaded = true;  // as the program has read it before the window showed
    prompt.Expect(L"2579", hbPromptAnswer::Cancel);
    try {
        view->OnInitialUpdate();
        ADD_FAILURE() << "the malformed colour was not reported";
    } catch (const misc::hbException& exception) {
        Document().ReportException(exception);
    }
    EXPECT_TRUE(surface->HasContext());
    EXPECT_EQ(Document().backgroundRed, 0.25f);  // read, and not written over first
    EXPECT_EQ(view->zoomReferenceDistance, 3e38f);
}

} // namespace
} // namespace viewtest
