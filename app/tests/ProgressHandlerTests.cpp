// The progress dialog's core on a scripted window and a hand-driven clock, and the two small
// progress handlers.
#include <gtest/gtest.h>

#include <map>

#include "app/hbProgressHandlers.h"
#include "app/hbZPSProgress.h"

namespace {

// Two separate time sources that a test moves by hand: the tick drives delays, refresh intervals
// and the remaining time, the calendar seconds the elapsed time. Advancing one leaves the other
// still, so a test has to move both where it checks both.
class ManualClock : public hbProgressClock {
public:
    int64_t GetTickMilliseconds() override { return tick; }
    int64_t GetCalendarSeconds() override { return seconds; }
    int64_t tick = 1000;
    int64_t seconds = 5000;
};

// Keeps the last value written to each part of the dialog and counts text writes, repaints and
// pumped events, so a test sees whether a refresh happened as well as what it wrote.
class ScriptedWindow : public hbProgressWindow {
public:
    void SetCancelCallback(std::function<void()> callback) override { cancel = std::move(callback); }
    // The dialog takes this width as the bar's range, so bar positions in the tests are counted in
    // 200ths.
    int GetBarWidth() override { return 200; }
    void SetBarRange(int maximum) override { barRange = maximum; }
    void SetBarPosition(int position) override { barPosition = position; }
    void SetControlText(int control, const misc::hbString& text) override {
        texts[control] = text.GetText();
        ++textWrites;
    }
    void SetWindowText(const misc::hbString& text) override { caption = text.GetText(); }
    void ShowWindow(bool show) override { visible = show; }
    void RepaintNow() override { ++repaints; }
    bool Exists() const override { return true; }
    bool PumpOne() override {
        if (waitingEvents == 0)
            return false;
        // Counted before onPump runs, so a callback that checks pumped sees the event it is called
        // for already included.
        --waitingEvents;
        ++pumped;
        if (onPump)
            onPump();
        return true;
    }

    std::function<void()> cancel;
    std::function<void()> onPump;
    // -1 means never written. That keeps a bar set to 0, as without a range, apart from one that
    // no refresh has reached.
    int barRange = -1;
    int barPosition = -1;
    std::map<int, std::wstring> texts;
    // Counts writes to every control together; an unchanged count between two calls shows that no
    // refresh wrote any text.
    int textWrites = 0;
    std::wstring caption;
    bool visible = false;
    int repaints = 0;
    int waitingEvents = 0;
    int pumped = 0;
};

class Progress : public ::testing::Test {
protected:
    ManualClock clock;
    ScriptedWindow window;
    // Declared last because it is built with references to the window and the clock: members are
    // constructed in this order and destroyed in reverse, so both outlive it.
    ZPSProgress progress{window, clock};
};

TEST_F(Progress, AStepBeyondTheRangeExtendsIt) {
    progress.SetRange(100);
    progress.SetPosition(95);
    progress.Step(10);
    EXPECT_EQ(progress.position, 105);
    // The range moves past the new position by one more step: 95 + 10 = 105, and 105 + 10 = 115.
    // The bar therefore does not stand at its end while steps still come.
    EXPECT_EQ(progress.range, 115);
}

TEST_F(Progress, ARefreshWritesTimesCaptionAndBarAndShowsTheDialog) {
    progress.SetTitle(misc::hbString(L"Loading"));  // stored only: not initialised yet
    EXPECT_EQ(window.caption, L"");
    progress.InitDialog();
    EXPECT_EQ(window.barRange, 200);
    progress.SetRange(400);
    // The two clocks are moved by different amounts on purpose: 65 calendar seconds must appear as
    // elapsed time, while the remaining time is projected from the 1000 ms of ticks.
    clock.tick += 1000;
    clock.seconds += 65;
    progress.SetPosition(100);
    EXPECT_EQ(window.texts[hbProgressWindow::ElapsedTime], L"0:00:01:05");
    // 1000 ms for 100 units: 300 units remain, 3 s.
    EXPECT_EQ(window.texts[hbProgressWindow::RemainingTime], L"0:00:00:03");
    EXPECT_EQ(window.caption, L"Loading (25%)");
    // 100 of 400 units is a quarter, hence 25% in the caption and 50 of the bar's 200.
    EXPECT_EQ(window.barPosition, 50);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(progress.shown);
    EXPECT_EQ(window.repaints, 1);
}

TEST_F(Progress, ResetTimersCountsTheDelayAndTheElapsedTimeFromNow) {
    progress.InitDialog();
    progress.showDelay = 500;
    // Time passed before the reset must not count. Without the reset, these 10 s would already
    // exceed the 500 ms delay and the elapsed time would start at an hour.
    clock.tick += 10000;
    clock.seconds += 3600;
    progress.ResetTimers();
    EXPECT_EQ(progress.startTick, clock.tick);
    EXPECT_EQ(progress.lastRefreshTick, clock.tick);
    EXPECT_EQ(progress.lastCallTick, clock.tick);
    EXPECT_EQ(progress.startTime, clock.seconds);
    progress.SetRange(100);
    clock.tick += 400;  // within the delay: nothing
    progress.SetPosition(10);
    EXPECT_FALSE(window.visible);
    // Now 600 ms since the reset, beyond the delay of 500, so this call shows the dialog.
    clock.tick += 200;
    clock.seconds += 1;
    progress.SetPosition(20);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.texts[hbProgressWindow::ElapsedTime], L"0:00:00:01");
}

TEST_F(Progress, WithoutARangeThePercentageAndTheRemainingTimeAreZero) {
    progress.SetTitle(misc::hbString(L"T"));
    progress.InitDialog();
    // More than the 25 ms between refreshes, so the next call does refresh and really meets the
    // range of 0 that it must not divide by.
    clock.tick += 30;
    progress.SetPosition(5);
    EXPECT_EQ(window.caption, L"T (0%)");
    EXPECT_EQ(window.texts[hbProgressWindow::RemainingTime], L"0:00:00:00");
    EXPECT_EQ(window.barPosition, 0);
}

TEST_F(Progress, TheDialogRefreshesAtMostEvery25Milliseconds) {
    progress.InitDialog();
    progress.SetRange(100);
    clock.tick += 30;
    progress.SetPosition(1);
    const int writes = window.textWrites;
    clock.tick += 10;
    EXPECT_EQ(progress.SetPosition(2), 10);  // the interval since the last call
    EXPECT_EQ(window.textWrites, writes);
    // 30 ms since the last refresh but only 20 since the last call: the interval is measured from
    // the refresh. Measured from the call, frequent small steps could hold the refresh back for
    // good.
    clock.tick += 20;
    progress.SetPosition(3);
    EXPECT_GT(window.textWrites, writes);
}

TEST_F(Progress, CancelAbortsTheEngineAndStopsTheRefreshes) {
    progress.InitDialog();
    progress.SetRange(100);
    // Presses Cancel through the callback the dialog registered; had none been registered, calling
    // the empty std::function would throw.
    window.cancel();
    EXPECT_TRUE(progress.IsAborted());
    const int writes = window.textWrites;
    // Well past the refresh interval, so only the abort can explain that nothing is written below.
    clock.tick += 100;
    progress.SetPosition(50);
    EXPECT_EQ(window.textWrites, writes);
    EXPECT_TRUE(progress.IsAborted());
}

TEST_F(Progress, TheRefreshServesEventsUntilCancelIsPressed) {
    progress.InitDialog();
    progress.SetRange(100);
    window.waitingEvents = 5;
    // Cancel arrives with the second of five waiting events. The refresh has to look at the abort
    // after each event and leave the other three in the queue.
    window.onPump = [&] {
        if (window.pumped == 2)
            window.cancel();
    };
    clock.tick += 30;
    progress.SetPosition(10);
    EXPECT_EQ(window.pumped, 2);
    EXPECT_TRUE(progress.aborted);
}

TEST_F(Progress, LargeRangesComputeIn64Bits) {
    // Not yet initialised: the projected duration 2^30 * 4 ms wraps to 0 in 32 bits.
    progress.SetRange(1 << 30);
    clock.tick += 4;
    progress.SetPosition(1);
    EXPECT_TRUE(progress.shown);

    progress.InitDialog();
    progress.SetRange(2147483647);
    clock.tick += 30;
    progress.SetPosition(2147483646);
    // Both results are cut, not rounded: one unit short of the end gives 99% and 199 of 200.
    // Multiplying the position by 100 or by 200 would overflow 32 bits. The title is empty, which
    // leaves the leading space.
    EXPECT_EQ(window.caption, L" (99%)");
    EXPECT_EQ(window.barPosition, 199);
    progress.Step(2147483647);  // saturates instead of overflowing
    EXPECT_EQ(progress.position, 2147483647);
    EXPECT_EQ(progress.range, 2147483647);
}

TEST_F(Progress, OperationNamesGoToTheInfoLineAndType10ChangesNothing) {
    progress.InitDialog();
    progress.SetOperation(9);
    EXPECT_EQ(window.texts[hbProgressWindow::InfoText], L"Simulate moves");
    // Type 10 must leave the name set by type 9 in place instead of clearing the line.
    progress.SetOperation(10);
    EXPECT_EQ(progress.info.GetText(), L"Simulate moves");
    EXPECT_EQ(GetProgressOperationName(12).GetText(), L"Load simulation");
    EXPECT_EQ(GetProgressOperationName(0).GetText(), L"");
}

TEST_F(Progress, HideEndsTheInitialisedStateAndResetClearsTheCounts) {
    progress.InitDialog();
    progress.Show();
    progress.Hide();
    EXPECT_FALSE(window.visible);
    EXPECT_FALSE(progress.active);
    progress.SetRange(10);
    progress.SetPosition(3);
    progress.SetAborted(true);
    progress.AddFlags(4);
    progress.AddFlags(1);
    // Flags accumulate: 4 and then 1 give 5, so the second call does not replace the first.
    EXPECT_EQ(progress.flags, 5);
    progress.Reset();
    EXPECT_EQ(progress.range, 0);
    EXPECT_EQ(progress.position, 0);
    EXPECT_FALSE(progress.aborted);
}

TEST(ProgressTimeSpan, DaysHoursMinutesSeconds) {
    EXPECT_EQ(FormatProgressTimeSpan(0), L"0:00:00:00");
    EXPECT_EQ(FormatProgressTimeSpan(65), L"0:00:01:05");
    // 90061 = 86400 + 3600 + 60 + 1, one of each unit. The days are not padded, the other fields
    // have two digits.
    EXPECT_EQ(FormatProgressTimeSpan(90061), L"1:01:01:01");
    // A negative span, as when the calendar clock is set back, is shown as zero.
    EXPECT_EQ(FormatProgressTimeSpan(-5), L"0:00:00:00");
}

TEST(AbortingProgressHandler, AbortsOnceAtItsRelativePosition) {
    AbortingProgresshandler handler(0.5f);
    handler.SetRange(200);
    ::testing::internal::CaptureStderr();
    // The abort position is 0.5 * 200 = 100, so 99 is the last position that must pass without an
    // abort.
    EXPECT_EQ(handler.SetPosition(99), 99);
    EXPECT_FALSE(handler.IsAborted());
    EXPECT_EQ(handler.SetPosition(100), 100);
    EXPECT_TRUE(handler.IsAborted());
    // A step after the abort must not report it again: the captured text below holds a single
    // "Aborting" line.
    EXPECT_EQ(handler.Step(50), 1000);
    handler.SetOperation(9);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ZPS: Aborting at step 100 of 200\nZPS: debugProgressHandler: SetAborted\n"
              "ZPS: debugProgressHandler: SetJob \"9\"\n");
    handler.Reset();
    EXPECT_FALSE(handler.IsAborted());
}

TEST(DummyProgressHandler, DoesNothing) {
    DummyProgressHandlerForOverriding handler;
    EXPECT_FALSE(handler.IsAborted());
    EXPECT_EQ(handler.SetPosition(10), 0);
    EXPECT_EQ(handler.Step(10), 0);
    // The request is dropped, so an operation using this handler cannot be aborted through it.
    handler.SetAborted(true);
    EXPECT_FALSE(handler.IsAborted());
}

} // namespace
