#pragma once
// ZPSRefineNotifier: the document's refine notifier (CCalvexApplicationSampleDoc::refineNotifier),
// made by the view at its first update. The background view updater calls Redraw when the
// refine regions must be computed again; the engine reports the course of a refinement
// through the other notifications. Both may call from threads other than the GUI thread, so
// the notifier never touches a window itself: it hands each request to the window side
// (hbRefineWindows), which posts it to the GUI thread's event queue.
//
//   Redraw                 a repaint of the view's window
//   RefineStarted          the stopwatch starts; "Starting detail rendering"
//   RefineFinished         "Refine successful after <seconds> s"
//   RefineAborted          "Refine aborted after <seconds> s"
//   RefineProgress(a, b)   "Refining (<b %> % | <a %>%)" when a and b differ and b < 1, else
//                          "Refining (<a %>%)" (percentages truncated to integers)
// The seconds since RefineStarted are written as a wide text stream writes a double by
// default (up to six significant digits). The status texts go to the main frame's status bar.
//
// Posting never blocks the caller, so no text has to be dropped for a time-out. Once the
// windows go (Detach, from the view's end) every notification does nothing; Detach waits
// for a notification that is posting at that moment.
#include <chrono>
#include <mutex>

#include "engine/api/hbkRefineNotifier.h"
#include "foundation/hbString.h"

// The window side of the refine notifier. Both calls come from any thread and must only post
// work to the GUI thread.
class hbRefineWindows {
public:
    virtual ~hbRefineWindows() = default;
    // Asks for a repaint of the view's window (it follows through the event loop).
    virtual void PostRepaint() = 0;
    // Shows text in the main frame's status bar.
    virtual void PostStatusText(const misc::hbString& text) = 0;
};

class ZPSRefineNotifier : public CalvexUtil::RefineNotifier {
public:
    // windows must stay valid until Detach (or the notifier's end); null: a notifier whose
    // notifications do nothing (a view without a window system).
    explicit ZPSRefineNotifier(hbRefineWindows* windows);
    ZPSRefineNotifier(const ZPSRefineNotifier&) = delete;
    ZPSRefineNotifier& operator=(const ZPSRefineNotifier&) = delete;

    void Redraw() override;
    void RefineStarted() override;
    void RefineFinished() override;
    void RefineAborted() override;
    void RefineProgress(float a, float b) override;

    // The windows go: no notification reaches them afterwards.
    void Detach();

    // The status texts, without posting them.
    static misc::hbString ProgressText(float a, float b);
    static misc::hbString ElapsedText(const wchar_t* prefix, double seconds);

private:
    void PostStatus(const misc::hbString& text);
    double ElapsedSeconds();

    std::mutex m_mutex;
    hbRefineWindows* m_windows;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
