#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "foundation/hbException.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbViewUpdater.h"
#include "render/tests/QuadScene.h"
#include "render/tests/support/hbGLTestFixture.h"

using CalvexUtil::hbRefineHelpers::ViewUpdater;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Every wait of these tests ends at the latest after this long; none of them sleeps.
constexpr auto kPatience = 5s;

// Counts Redraw calls (when each began) and runs an optional hook inside them.
class FakeNotifier : public CalvexUtil::RefineNotifier {
public:
    void Redraw() override {
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_starts.push_back(Clock::now());
            hook = m_hook;
        }
        try {
            if (hook)
                hook();
        } catch (...) {
            Finish();
            throw;
        }
        Finish();
    }
    void RefineStarted() override {}
    void RefineFinished() override {}
    void RefineAborted() override {}

    void SetHook(std::function<void()> hook) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hook = std::move(hook);
    }
    // Waits until count Redraw calls have returned; false when they did not within timeout.
    bool WaitForRedraws(int count, Clock::duration timeout = kPatience) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_done.wait_for(lock, timeout, [&] { return m_finished >= count; });
    }
    int Finished() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_finished;
    }
    std::vector<Clock::time_point> Starts() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_starts;
    }

private:
    void Finish() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_finished;
        }
        m_done.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_done;
    std::vector<Clock::time_point> m_starts;
    std::function<void()> m_hook;
    int m_finished = 0;
};

class ViewUpdaterTest : public ::testing::Test {
protected:
    ViewUpdaterTest() : notifier(new FakeNotifier), share(notifier) {}

    FakeNotifier* notifier;
    misc::hbAutoPointer<CalvexUtil::RefineNotifier> share;
    ViewUpdater updater;
};

// Nothing draws in these tests: no context is current, so a depth capture leaves its image empty.
class NoScene : public CalvexUtil::hbRefineHelpers::DrawCallback {
public:
    void Draw() override { ++draws; }
    int draws = 0;
};

TEST_F(ViewUpdaterTest, AStoppedUpdaterStopsAtOnceAndStaysStopped) {
    EXPECT_FALSE(updater.IsRunning());
    updater.Stop();
    EXPECT_FALSE(updater.IsRunning());
    updater.Start(20);
    EXPECT_TRUE(updater.IsRunning());
    updater.Stop();
    EXPECT_FALSE(updater.IsRunning());
    updater.Stop();
    EXPECT_FALSE(updater.IsRunning());
}

TEST_F(ViewUpdaterTest, RepaintsAreRequestedOnceTheViewRestedForTheIntervalThenEveryPause) {
    updater.SetNotifier(share);
    const Clock::time_point started = Clock::now();
    updater.Start(200);
    ASSERT_TRUE(notifier->WaitForRedraws(2));
    const std::vector<Clock::time_point> starts = notifier->Starts();
    EXPECT_GT(starts[0] - started, 200ms);
    // The thread pauses 100 ms after a request.
    EXPECT_GE(starts[1] - starts[0], 100ms);
    EXPECT_TRUE(updater.IsRunning());
}

TEST_F(ViewUpdaterTest, RequestsEndWhenAPaintHasComputedTheRegions) {
    updater.SetNotifier(share);
    updater.Start(20);
    ASSERT_TRUE(notifier->WaitForRedraws(1));
    NoScene scene;
    // The view has rested for longer than 20 ms: the regions of the (empty) depth image.
    const std::vector<CalvexUtil::RefineBox> boxes = updater.GetRefineBoxes(scene, 0.01f);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].level, -32);
    EXPECT_EQ(boxes[1].level, -32);
    EXPECT_EQ(scene.draws, 0);
    // A request already under way may still end; no further one comes.
    const int finished = notifier->Finished();
    EXPECT_FALSE(notifier->WaitForRedraws(finished + 2, 500ms));
    // Asked again with the same view and resolution, nothing is recomputed.
    EXPECT_EQ(updater.GetRefineBoxes(scene, 0.01f).size(), 2u);
    // A new resolution is computed at once: the view has rested.
    EXPECT_EQ(updater.GetRefineBoxes(scene, 0.02f).size(), 2u);
}

TEST_F(ViewUpdaterTest, WithoutANotifierNothingIsRequested) {
    updater.SetNotifier(share);
    updater.Start(0);
    ASSERT_TRUE(notifier->WaitForRedraws(1));
    updater.SetNotifier({});
    const int finished = notifier->Finished();
    EXPECT_FALSE(notifier->WaitForRedraws(finished + 2, 500ms));
    EXPECT_TRUE(updater.IsRunning());
}

TEST_F(ViewUpdaterTest, RedrawRunsWithoutTheLock) {
    updater.SetNotifier(share);
    std::mutex mutex;
    std::condition_variable answered;
    bool inRedraw = false, guiAnswered = false;
    notifier->SetHook([&] {
        std::unique_lock<std::mutex> lock(mutex);
        inRedraw = true;
        answered.notify_all();
        // The GUI thread reads the running flag under the updater's lock meanwhile.
        answered.wait_for(lock, kPatience, [&] { return guiAnswered; });
    });
    updater.Start(0);
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(answered.wait_for(lock, kPatience, [&] { return inRedraw; }));
    }
    EXPECT_TRUE(updater.IsRunning());
    {
        std::lock_guard<std::mutex> lock(mutex);
        guiAnswered = true;
    }
    answered.notify_all();
    ASSERT_TRUE(notifier->WaitForRedraws(1));
    updater.Stop();
}

TEST_F(ViewUpdaterTest, StopInsideRedrawReturnsAndEndsTheThread) {
    updater.SetNotifier(share);
    bool stopped = false;
    notifier->SetHook([&] {
        updater.Stop();
        stopped = true;
    });
    updater.Start(0);
    ASSERT_TRUE(notifier->WaitForRedraws(1));
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(updater.IsRunning());
    notifier->SetHook({});
    // The ended thread is waited for by the next Start, which runs a new one.
    updater.Start(0);
    EXPECT_TRUE(updater.IsRunning());
    ASSERT_TRUE(notifier->WaitForRedraws(2));
    updater.Stop();
    EXPECT_FALSE(updater.IsRunning());
}

TEST_F(ViewUpdaterTest, StartInsideRedrawIsRefused) {
    updater.SetNotifier(share);
    bool refused = false;
    notifier->SetHook([&] {
        try {
            updater.Start(0);
        } catch (const misc::hbException&) {
            refused = true;
        }
    });
    updater.Start(0);
    ASSERT_TRUE(notifier->WaitForRedraws(1));
    EXPECT_TRUE(refused);
    updater.Stop();
}

TEST_F(ViewUpdaterTest, AFailingRedrawEndsTheThreadAndStopRaisesItOnce) {
    updater.SetNotifier(share);
    notifier->SetHook([] { throw misc::hbException(7, L"no view"); });
    updater.Start(0);
    ASSERT_TRUE(notifier->WaitForRedraws(1));
    try {
        updater.Stop();
        ADD_FAILURE() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 7);
        EXPECT_EQ(e.GetMessage().GetText(), L"no view");
    }
    EXPECT_EQ(notifier->Finished(), 1);
    EXPECT_FALSE(updater.IsRunning());
    EXPECT_NO_THROW(updater.Stop());
}

TEST_F(ViewUpdaterTest, TheDestructorStopsARunningThread) {
    auto running = std::make_unique<ViewUpdater>();
    running->SetNotifier(share);
    running->Start(0);
    ASSERT_TRUE(notifier->WaitForRedraws(1));
    running.reset();
    const int finished = notifier->Finished();
    EXPECT_FALSE(notifier->WaitForRedraws(finished + 1, 300ms));
}

TEST_F(ViewUpdaterTest, ANegativeIntervalIsRefused) {
    EXPECT_THROW(updater.Start(-1), misc::hbException);
    EXPECT_FALSE(updater.IsRunning());
}

} // namespace

namespace {

class ViewUpdaterGL : public CalvexTest::hbGLTestFixture {
protected:
    ViewUpdaterGL() : notifier(new FakeNotifier), share(notifier) {}

    // Paints once the next repaint request has come: the boxes GetRefineBoxes gives.
    std::vector<CalvexUtil::RefineBox> PaintAfterRequest(CalvexUtil::hbRefineHelpers::DrawCallback& scene) {
        EXPECT_TRUE(notifier->WaitForRedraws(notifier->Finished() + 1));
        return updater.GetRefineBoxes(scene, 0.2f);
    }

    FakeNotifier* notifier;
    misc::hbAutoPointer<CalvexUtil::RefineNotifier> share;
    ViewUpdater updater;
};

class QuadPaint : public CalvexUtil::hbRefineHelpers::DrawCallback {
public:
    explicit QuadPaint(ViewUpdater& updater) : m_updater(updater) {}
    void Draw() override {
        ++draws;
        // A nested call gives the stored boxes at once.
        nestedSize = m_updater.GetRefineBoxes(*this, 0.2f).size();
        scene.Draw(4);
    }
    CalvexTest::hbQuadScene scene;
    int draws = 0;
    std::size_t nestedSize = 99;

private:
    ViewUpdater& m_updater;
};

TEST_F(ViewUpdaterGL, ACameraMovementOrAResizeOutdatesTheRegionsAndRequestsResume) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    QuadPaint paint(updater);
    paint.scene.SetView(4);
    updater.SetNotifier(share);
    updater.Start(20);

    // The first paint sees a new view (the stored snapshot is the fresh one): it waits for the
    // view to rest. The next one computes: the quad's 16 x 18 cells at precision 0.2 need no
    // refinement, so the union and the Infinite box.
    EXPECT_TRUE(PaintAfterRequest(paint).empty());
    EXPECT_EQ(paint.draws, 0);
    EXPECT_EQ(PaintAfterRequest(paint).size(), 2u);
    EXPECT_EQ(paint.draws, 1);
    EXPECT_EQ(paint.nestedSize, 0u);
    const int finished = notifier->Finished();
    EXPECT_FALSE(notifier->WaitForRedraws(finished + 2, 400ms));

    for (const auto& change : std::vector<std::function<void()>>{
             [&paint] { paint.scene.glTranslatef(0.5f, 0, 0); },
             [&paint] { paint.scene.glViewport(0, 0, 80, 60); }}) {
        change();
        const int draws = paint.draws;
        EXPECT_EQ(updater.GetRefineBoxes(paint, 0.2f).size(), 2u);  // the old boxes
        EXPECT_EQ(paint.draws, draws);
        EXPECT_EQ(PaintAfterRequest(paint).size(), 2u);
        EXPECT_EQ(paint.draws, draws + 1);
        EXPECT_EQ(paint.nestedSize, 2u);
    }
    updater.Stop();
}

} // namespace
