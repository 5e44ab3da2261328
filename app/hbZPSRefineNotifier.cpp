/*
 * Turns the course of a refinement into status texts and repaint requests for the window side. One
 * mutex guards both the window pointer and the start time, and it stays held during each post, so
 * notifications from different threads and Detach take turns. The two closing notifications take
 * it twice, first to read the stopwatch and then to post.
 */
#include "app/hbZPSRefineNotifier.h"

#include <sstream>
#include <string>

ZPSRefineNotifier::ZPSRefineNotifier(hbRefineWindows* windows) : m_windows(windows) {}

void ZPSRefineNotifier::Redraw() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_windows)
        m_windows->PostRepaint();
}

void ZPSRefineNotifier::RefineStarted() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_start = std::chrono::steady_clock::now();
    }
    // Posted only after the block above has released the mutex: PostStatus locks it again, and a
    // std::mutex must not be locked twice by one thread.
    PostStatus(misc::hbString(L"Starting detail rendering"));
}

void ZPSRefineNotifier::RefineFinished() { PostStatus(ElapsedText(L"Refine successful after ", ElapsedSeconds())); }

void ZPSRefineNotifier::RefineAborted() { PostStatus(ElapsedText(L"Refine aborted after ", ElapsedSeconds())); }

void ZPSRefineNotifier::RefineProgress(float a, float b) { PostStatus(ProgressText(a, b)); }

void ZPSRefineNotifier::Detach() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_windows = nullptr;
}

misc::hbString ZPSRefineNotifier::ProgressText(float a, float b) {
    std::wstring text = L"Refining (";
    // With a = 0.5 and b = 0.25 the text is "Refining (25% | 50%)"; with b = 1 it is "Refining
    // (50%)".
    if (a != b && b < 1)
        text += std::to_wstring(static_cast<int>(b * 100)) + L"% | " + std::to_wstring(static_cast<int>(a * 100)) + L"%)";
    else
        text += std::to_wstring(static_cast<int>(a * 100)) + L"%)";
    return misc::hbString(text);
}

misc::hbString ZPSRefineNotifier::ElapsedText(const wchar_t* prefix, double seconds) {
    std::wostringstream text;
    text << prefix << seconds << L" s";
    return misc::hbString(text.str());
}

void ZPSRefineNotifier::PostStatus(const misc::hbString& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_windows)
        m_windows->PostStatusText(text);
}

double ZPSRefineNotifier::ElapsedSeconds() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Until RefineStarted has run, m_start holds the time of the notifier's construction.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}
