// The frame's draw progress as the progress dialog of the simulation (hbZPSDrawProgress) over a
// scripted window and clock: one window for all frames, titled "Draw preparation ..."; the
// dialog appears only when a draw lasts longer than the show delay (500 ms, 10000 ms while the
// simulation runs), counted from the start of each frame; Cancel aborts the draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/hbException.h"
#include "view/hbZPSDrawProgress.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

class ManualClock : public hbProgressClock {
public:
    int64_t GetTickMilliseconds() override { return tick; }
    int64_t GetCalendarSeconds() override { return tick / 1000; }
    int64_t tick = 1000000;
};

class DialogWindow : public hbProgressWindow {
public:
    void SetCancelCallback(std::function<void()> callback) override { cancel = std::move(callback); }
    int GetBarWidth() override { return 200; }
    void SetBarRange(int maximum) override { barRange = maximum; }
    void SetBarPosition(int) override {}
    void SetControlText(int, const misc::hbString&) override {}
    void SetWindowText(const misc::hbString& text) override { caption = text.GetText(); }
    void ShowWindow(bool show) override { visible = show; }
    void RepaintNow() override {}
    bool Exists() const override { return true; }
    bool PumpOne() override { return false; }

    std::function<void()> cancel;
    int barRange = -1;
    std::wstring caption;
    bool visible = false;
};

class DrawProgressDialog : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view = std::make_unique<CCalvexApplicationSampleView>(*app, frame, *surface, drawProgress);
        // The engine's draw reports half its work after drawMilliseconds.
        engine.SetObserver([this](const std::string& name) {
            if (name != "UpdateDisplay")
                return;
            clock.tick += drawMilliseconds;
            drawProgress.Handler().SetRange(100);
            drawProgress.Handler().SetPosition(50);
            shownDuringDraw = window->visible;
            if (cancelDuringDraw)
                window->cancel();
        });
    }

    ManualClock clock;
    DialogWindow* window = nullptr;
    int windowsMade = 0;
    hbZPSDrawProgress drawProgress{[this] {
                                       ++windowsMade;
                                       auto made = std::make_unique<DialogWindow>();
                                       window = made.get();
                                       return made;
                                   },
                                   clock};
    int64_t drawMilliseconds = 0;
    bool shownDuringDraw = false;
    bool cancelDuringDraw = false;
};

TEST_F(DrawProgressDialog, TheFirstFrameMakesOneTitledDialogForAllFramesAndEachFrameHidesIt) {
    OpenView();
    const std::vector<std::string> calls = FrameCalls();
    ASSERT_EQ(windowsMade, 1);
    EXPECT_EQ(window->barRange, 200);  // initialised
    EXPECT_EQ(window->caption.rfind(L"Draw preparation ...", 0), 0u) << window->caption;
    EXPECT_EQ(drawProgress.GetDialog()->title.GetText(), L"Draw preparation ...");
    EXPECT_EQ(calls.front(), "SetProgressHandler(ptr)");
    EXPECT_EQ(calls.back(), "GetPrimarySectionPlane()");  // the overlay pass
    EXPECT_FALSE(window->visible);
    FrameCalls();
    EXPECT_EQ(windowsMade, 1);
    EXPECT_FALSE(window->visible);
}

TEST_F(DrawProgressDialog, TheDialogShowsOnlyForADrawLongerThanTheDelayCountedFromTheFramesStart) {
    OpenView();
    struct Case {
        bool running;
        int64_t drawMilliseconds;
        bool shown;
    };
    // One view, frame after frame: each frame starts the delay anew, also after a frame that
    // showed and hid the dialog.
    for (const Case& c : {Case{false, 100, false}, Case{false, 600, true}, Case{false, 100, false},
                          Case{true, 600, false}, Case{true, 10100, true}, Case{false, 0, false}}) {
        clock.tick += 20000;  // long after the last frame
        frame.running = c.running;
        drawMilliseconds = c.drawMilliseconds;
        shownDuringDraw = false;
        FrameCalls();
        EXPECT_EQ(shownDuringDraw, c.shown) << "running " << c.running << ", " << c.drawMilliseconds << " ms";
        EXPECT_FALSE(window->visible) << "hidden after the frame";
    }
    EXPECT_EQ(windowsMade, 1);
}

TEST_F(DrawProgressDialog, CancelInTheDialogAbortsTheDrawOnce) {
    OpenView();
    drawMilliseconds = 700;
    cancelDuringDraw = true;
    prompt.Expect(L"Aborted Draw");
    FrameCalls();
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_FALSE(drawProgress.GetDialog()->aborted);  // cleared for the next frame
    cancelDuringDraw = false;
    FrameCalls();
    EXPECT_EQ(prompt.shown.size(), 1u);
}

TEST(DrawProgressDialogWithoutWindow, IsRefusedWithAClearError) {
    hbZPSDrawProgress progress([] { return std::unique_ptr<hbProgressWindow>(); });
    EXPECT_FALSE(progress.HasWindow());
    EXPECT_THROW(progress.Handler(), misc::hbException);
    EXPECT_THROW(progress.ResetTimers(), misc::hbException);
    try {
        progress.Create();
        ADD_FAILURE() << "no window, no error";
    } catch (const misc::hbException& exception) {
        EXPECT_NE(exception.GetFullMessage().GetText().find(L"window could not be made"), std::wstring::npos);
    }
    EXPECT_FALSE(progress.HasWindow());
}

} // namespace
} // namespace viewtest
