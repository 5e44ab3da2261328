#pragma once
// hbZPSDrawProgress: the frame's draw progress (hbDrawProgress) as the progress dialog of the
// simulation (ZPSProgress) over a window that Create makes (in the program the wx dialog,
// child of the main window). The dialog shows itself once the engine reports progress after
// the show delay, counted from ResetTimers; its Cancel sets the abort flag that the frame reads.
//
// One dialog serves every frame. Hiding it at the end of a frame ends its initialised state,
// in which alone it waits for the show delay (otherwise it would show as soon as the engine
// projects more than 10 ms of work); so ResetTimers, before each draw, initialises it again
// when it was hidden.
#include <functional>
#include <memory>

#include "app/hbHosts.h"
#include "app/hbZPSProgress.h"
#include "view/hbDrawProgress.h"

class hbZPSDrawProgress : public hbDrawProgress {
public:
    using WindowFactory = std::function<std::unique_ptr<hbProgressWindow>()>;

    // makeWindow makes the dialog's window (hidden); clock must outlive the progress.
    explicit hbZPSDrawProgress(WindowFactory makeWindow, hbProgressClock& clock = GetSystemProgressClock());
    ~hbZPSDrawProgress() override;
    hbZPSDrawProgress(const hbZPSDrawProgress&) = delete;
    hbZPSDrawProgress& operator=(const hbZPSDrawProgress&) = delete;

    bool HasWindow() const override { return m_progress != nullptr; }
    // Makes the window and initialises the dialog; a factory that makes none raises
    // misc::hbException. Nothing when the window exists.
    void Create() override;
    // The calls below need the window (Create first); without it they raise misc::hbException.
    hbMotraxCalvexProgressHandler& Handler() override;
    void SetShowDelay(float milliseconds) override;
    void ResetTimers() override;
    void Hide() override;

    // The dialog, null before Create.
    ZPSProgress* GetDialog() { return m_progress.get(); }

private:
    ZPSProgress& Dialog(const wchar_t* operation);

    WindowFactory m_makeWindow;
    hbProgressClock& m_clock;
    std::unique_ptr<hbProgressWindow> m_window;
    // After the window: it goes first.
    std::unique_ptr<ZPSProgress> m_progress;
};
