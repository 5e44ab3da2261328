// The document's refine notifier: its status texts, the repaint request, and silence once its
// windows are gone, also while another thread notifies.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/hbZPSRefineNotifier.h"

namespace {

// Records what the notifier posts. The mutex is needed because one test posts from a second thread
// while the main thread reads the counts.
class Windows : public hbRefineWindows {
public:
    void PostRepaint() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++repaints;
    }
    void PostStatusText(const misc::hbString& text) override {
        std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(text.GetText());
    }
    std::mutex mutex;
    int repaints = 0;
    std::vector<std::wstring> texts;
};

// The second value is printed first, and percentages are cut off, not rounded: 0.999 gives 99 and
// 0.126 gives 12. With 0.999 and 1.0 the values differ, but the second is not below one, so only
// the first is shown.
TEST(ZPSRefineNotifier, ProgressTextsShowBothValuesOnlyWhileTheyDifferAndTheSecondIsBelowOne) {
    struct Case {
        float a, b;
        const wchar_t* text;
    };
    for (const Case& c : {Case{0.5f, 0.25f, L"Refining (25% | 50%)"}, Case{0.5f, 0.5f, L"Refining (50%)"},
                          Case{0.999f, 1.0f, L"Refining (99%)"}, Case{0.126f, 0.0f, L"Refining (0% | 12%)"},
                          Case{1.0f, 1.0f, L"Refining (100%)"}})
        EXPECT_EQ(ZPSRefineNotifier::ProgressText(c.a, c.b).GetText(), c.text) << c.a << " " << c.b;
}

// The form is that of a stream's default output: 2.0 loses its decimals, and a value of a million
// or more changes to exponent notation.
TEST(ZPSRefineNotifier, ElapsedSecondsAreWrittenWithSixSignificantDigits) {
    EXPECT_EQ(ZPSRefineNotifier::ElapsedText(L"Refine successful after ", 1.23456789).GetText(),
              L"Refine successful after 1.23457 s");
    EXPECT_EQ(ZPSRefineNotifier::ElapsedText(L"Refine aborted after ", 2.0).GetText(), L"Refine aborted after 2 s");
    EXPECT_EQ(ZPSRefineNotifier::ElapsedText(L"Refine aborted after ", 1234567.0).GetText(),
              L"Refine aborted after 1.23457e+06 s");
}

TEST(ZPSRefineNotifier, EachNotificationGoesToTheWindowsInItsForm) {
    Windows windows;
    ZPSRefineNotifier notifier(&windows);
    notifier.Redraw();
    notifier.RefineStarted();
    notifier.RefineProgress(0.3f, 0.3f);
    notifier.RefineFinished();
    notifier.RefineAborted();
    EXPECT_EQ(windows.repaints, 1);
    ASSERT_EQ(windows.texts.size(), 4u);
    EXPECT_EQ(windows.texts[0], L"Starting detail rendering");
    EXPECT_EQ(windows.texts[1], L"Refining (30%)");
    // The measured time varies from run to run, so only the start of the text and the unit at its
    // end are compared; rfind from position 0 finds a match at the beginning only.
    EXPECT_EQ(windows.texts[2].rfind(L"Refine successful after ", 0), 0u);
    EXPECT_EQ(windows.texts[2].substr(windows.texts[2].size() - 2), L" s");
    EXPECT_EQ(windows.texts[3].rfind(L"Refine aborted after ", 0), 0u);
    // The engine's fallback for progress stays the base's (nothing).
    notifier.RefineProgressFallback(0.1f, 0.2f);
    EXPECT_EQ(windows.texts.size(), 4u);
}

TEST(ZPSRefineNotifier, NothingReachesTheWindowsAfterDetachAlsoFromAnotherThread) {
    Windows windows;
    ZPSRefineNotifier notifier(&windows);
    std::atomic<bool> stop{false};
    std::thread caller([&] {
        while (!stop) {
            notifier.Redraw();
            notifier.RefineProgress(0.5f, 0.25f);
        }
    });
    // Waits until the other thread has posted more than ten repaints, so Detach meets a caller
    // that is really running. The lock is released on each pass, or the caller could never post.
    while (true) {
        std::lock_guard<std::mutex> lock(windows.mutex);
        if (windows.repaints > 10)
            break;
    }
    // Called without holding the windows' mutex, because a notification in progress needs that
    // mutex to finish.
    notifier.Detach();
    int repaints = 0;
    std::size_t texts = 0;
    {
        // The counts are taken after Detach has returned, so a notification finished before that
        // is allowed and a later one is not.
        std::lock_guard<std::mutex> lock(windows.mutex);
        repaints = windows.repaints;
        texts = windows.texts.size();
    }
    // The caller goes on notifying during this time, which gives a late post the chance to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
    // The join comes before the comparison: afterwards no other thread touches the windows, so
    // they are read without the lock.
    caller.join();
    EXPECT_EQ(windows.repaints, repaints);
    EXPECT_EQ(windows.texts.size(), texts);
}

TEST(ZPSRefineNotifier, WithoutWindowsEveryNotificationDoesNothing) {
    // A null pointer is a valid argument and behaves like a detached notifier; the test passes
    // when no call crashes.
    ZPSRefineNotifier notifier(nullptr);
    notifier.Redraw();
    notifier.RefineStarted();
    notifier.RefineProgress(0.1f, 0.2f);
    notifier.RefineFinished();
    notifier.RefineAborted();
}

} // namespace
