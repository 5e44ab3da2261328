// A close of the main window, or a new job, served while a frame is on the stack. The stock
// pass serves window events (the draw progress pumps them once a frame takes longer than its
// delay, the engine's reports and boxes do too); the close would free the engine, the
// document's stock handler and the view's context under the engine's draw, the new job's
// set-up would replace the stock handler under its draw. The main frame's run holds both until
// the frame has returned, then posts the close once and runs the job.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/hbSimulationLoop.h"
#include "app/tests/support/hbScriptedRunWindow.h"
#include "foundation/hbException.h"
#include "render/hbkStockHandler.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

// The view test with the main frame's run (CMainFrame) over a scripted window: the close
// handler's question and the commands that replace the job.
class FrameHeldClose : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        closeRequested = false;
        run = std::make_unique<CMainFrame>(*app, window, views, rewind);
    }
    void TearDown() override {
        ViewTest::TearDown();
        run.reset();
        closeRequested = false;
    }

    // What the main window's close handler does (app/wx/hbMainFrame.cpp): it asks the run, and
    // when the window may go it closes the document, shuts the view down (the core's shut-down
    // with the view's context current, the document's handlers, the view's GL objects, the
    // context) and the application. True when the window went.
    bool ServeWindowClose() {
        if (!run->OnClose())
            return false;
        Document().OnCloseDocument();
        view->OnDestroy();
        app->Shutdown();
        return true;
    }

    // The view drawing the stock in kind (0: the engine's own display, 1 and 2 through the
    // document's stock handler).
    void DrawStockIn(int kind) {
        OpenView();
        MakeStockHandler();
        view->rendererKind = kind;
    }

    // The engine call inside which the stock pass of kind serves events.
    static std::string StockDrawCall(int kind) { return kind == 0 ? "UpdateDisplay" : "Draw"; }

    apptest::ScriptedRunWindow window;
    apptest::RecordingRewind rewind;
    std::unique_ptr<CMainFrame> run;
};

// Seen from inside the engine's draw, once the close was served there.
struct InsideTheDraw {
    bool served = false;
    std::vector<bool> windowWent;
    hbMotraxCalvex* engine = nullptr;
    CalvexUtil::hbkStockHandler* stockHandler = nullptr;
    bool context = false;
    int postedCloses = -1;
};

class FrameHeldCloseByKind : public FrameHeldClose, public ::testing::WithParamInterface<int> {};

TEST_P(FrameHeldCloseByKind, AWindowCloseServedInsideTheStockDrawWaitsForTheFrameAndIsPostedOnce) {
    const int kind = GetParam();
    DrawStockIn(kind);
    CalvexUtil::hbkStockHandler* const handler = Document().stockHandler.get();
    InsideTheDraw inside;
    engine.SetObserver([&](const std::string& name) {
        if (name != StockDrawCall(kind) || inside.served)
            return;
        inside.served = true;
        // Asked twice (the close button pressed again while the frame still draws).
        inside.windowWent.push_back(ServeWindowClose());
        inside.windowWent.push_back(ServeWindowClose());
        inside.engine = app->GetEngine();
        inside.stockHandler = Document().stockHandler.get();
        inside.context = surface->HasContext();
        inside.postedCloses = window.postedCloses;
    });
    view->PaintFrame();

    ASSERT_TRUE(inside.served);
    EXPECT_EQ(inside.windowWent, (std::vector<bool>{false, false}));
    EXPECT_EQ(inside.engine, &engine);
    EXPECT_EQ(inside.stockHandler, handler);
    EXPECT_TRUE(inside.context);
    EXPECT_EQ(inside.postedCloses, 0);
    EXPECT_TRUE(closeRequested);
    // The frame went on to its end, then posted the close once.
    EXPECT_EQ(surface->swaps, 1);
    EXPECT_EQ(view->drawDepth, 0);
    EXPECT_EQ(window.postedCloses, 1);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_FALSE(run->IsCloseHeld());

    // The posted close: the window goes as any close lets it, with the engine and the handler.
    engine.SetObserver(nullptr);
    EXPECT_TRUE(ServeWindowClose());
    EXPECT_EQ(app->GetEngine(), nullptr);
    EXPECT_FALSE(Document().stockHandler);
    EXPECT_FALSE(surface->HasContext());
    EXPECT_EQ(window.postedCloses, 1);
}

INSTANTIATE_TEST_SUITE_P(RendererKinds, FrameHeldCloseByKind, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Kind" + std::to_string(info.param); });

TEST_F(FrameHeldClose, AFrameLeftByAnExceptionStillPostsTheHeldClose) {
    // The engine's switches of the stock pass come before its guarded scene content: a failure
    // there leaves the frame by the exception.
    DrawStockIn(1);
    bool served = false;
    engine.SetObserver([&](const std::string& name) {
        if (name != "SetDrawFlag" || served)
            return;
        served = true;
        EXPECT_FALSE(ServeWindowClose());
        throw misc::hbException(2189, misc::hbString(L"the switch failed"));
    });
    prompt.Expect(L"the switch failed");
    view->PaintFrame();
    ASSERT_TRUE(served);
    EXPECT_EQ(window.postedCloses, 1);
    EXPECT_EQ(view->drawDepth, 0);
    EXPECT_EQ(surface->swaps, 0);
    EXPECT_EQ(app->GetEngine(), &engine);
    EXPECT_TRUE(Document().stockHandler);
}

TEST_F(FrameHeldClose, ACloseOutsideAFrameGoesAtOnceAndNothingIsPosted) {
    DrawStockIn(1);
    view->PaintFrame();
    EXPECT_TRUE(ServeWindowClose());
    EXPECT_EQ(app->GetEngine(), nullptr);
    EXPECT_EQ(window.postedCloses, 0);
}

// A new job (File Open, New, the load commands, recent and dropped files all go through
// ReplaceJob) chosen while the frame draws: its set-up makes a new stock handler, which must
// not replace the one drawing.
TEST_F(FrameHeldClose, AJobReplacedInsideTheStockDrawIsOpenedOnceTheFrameHasReturned) {
    DrawStockIn(1);
    views.activeView = true;
    CalvexUtil::hbkStockHandler* const handler = Document().stockHandler.get();
    int opens = 0;
    bool openedAtOnce = true;
    CalvexUtil::hbkStockHandler* insideHandler = nullptr;
    bool served = false;
    engine.SetObserver([&](const std::string& name) {
        if (name != "Draw" || served)
            return;
        served = true;
        openedAtOnce = run->ReplaceJob({}, [&](const misc::hbString&) {
            ++opens;
            // The step of the job's set-up that makes the stock handler of the new stock.
            A().MakeCurrent();
            CalvexUtil::hbGLContextWrapper lock;
            Document().CreateStockHandler();
        });
        insideHandler = Document().stockHandler.get();
    });
    view->PaintFrame();

    ASSERT_TRUE(served);
    EXPECT_FALSE(openedAtOnce);
    EXPECT_EQ(insideHandler, handler);
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(surface->swaps, 1);
    // Nothing asked: no run was going.
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_GE(window.deferredRequests, 1);

    // The event loop's idle time after the frame.
    engine.SetObserver(nullptr);
    EXPECT_TRUE(run->RunDeferred());
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(Document().stockHandler);
    EXPECT_FALSE(run->RunDeferred());
    EXPECT_EQ(opens, 1);
}

// Work deferred during the frame waits for its end even when the event loop is idle inside
// the frame (a box's own loop serves idle events).
TEST_F(FrameHeldClose, DeferredWorkDoesNotRunWhileAFrameIsOnTheStack) {
    DrawStockIn(1);
    int opens = 0;
    bool ranInside = true;
    engine.SetObserver([&](const std::string& name) {
        if (name != "Draw" || opens > 0 || !ranInside)
            return;
        run->ReplaceJob({}, [&](const misc::hbString&) { ++opens; });
        ranInside = run->RunDeferred();
    });
    view->PaintFrame();
    EXPECT_FALSE(ranInside);
    EXPECT_EQ(opens, 0);
    engine.SetObserver(nullptr);
    EXPECT_TRUE(run->RunDeferred());
    EXPECT_EQ(opens, 1);
}

} // namespace
} // namespace viewtest
