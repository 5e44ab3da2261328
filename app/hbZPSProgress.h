#pragma once
// ZPSProgress: the progress dialog of long engine operations (loading and saving simulations,
// view operations). The caller constructs it over a progress window (hbHosts.h; the wx dialog
// in the program), creates the window (InitDialog), registers it with
// hbMotraxCalvex::SetProgressHandler, runs the engine operation, removes it again and destroys
// the window. It lives for one engine operation.
//
// The engine calls it on the GUI thread from inside the engine call. Its refresh serves that
// thread's events (the window's PumpOne), so Cancel, repaints and menus work while the engine
// runs; Cancel sets `aborted`, which the engine reads through IsAborted.
//
// Times: ticks are milliseconds of a monotonic clock, the elapsed time counts calendar seconds
// (both from the injected clock). The refresh runs at most every 25 ms however often the
// engine reports. `showDelay` (0.05) is compared with milliseconds, as it always was: it holds
// off only a refresh in the very millisecond of construction.
//
// Progress hook (after SetPosition and Step): while the dialog is initialised (`active`) the
// refresh runs; otherwise, once there is progress, the projected duration range * elapsed /
// position (milliseconds, 64-bit) above 10 ms with more than 1 ms elapsed shows the window.
//
// Refresh: the delay check; lastInterval = ms since the last call; at most every 25 ms and not
// after Cancel: the elapsed time (control 1054) and the remaining time (1055), both as
// "%D:%H:%M:%S" (days, then two digits each: 0:00:01:05), the caption "%s (%i%%)" (title and
// percentage, 0 while the range is 0), the bar position; with progress, repaint and show; then
// the waiting events are served one by one until none waits, the window is gone or Cancel was
// pressed.
//
// Arithmetic: projected durations, percentages and bar positions are computed in 64 bits
// (a range up to 2^31 - 1 computes right); the time per unit is a fraction of milliseconds; a
// remaining time below 0 (position beyond the range) shows as 0. Step extends the range to
// position + 10 when the position passes it; positions saturate at the largest int.
#include <cstdint>
#include <string>

#include "app/hbHosts.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"

// The two clocks of the progress dialog; tests inject their own.
class hbProgressClock {
public:
    virtual ~hbProgressClock() = default;
    // Milliseconds of a monotonic clock.
    virtual int64_t GetTickMilliseconds() = 0;
    // Calendar time in seconds.
    virtual int64_t GetCalendarSeconds() = 0;
};

// steady_clock and the system clock.
hbProgressClock& GetSystemProgressClock();

// "%D:%H:%M:%S" of a time span in whole seconds (negative spans show as 0:00:00:00).
std::wstring FormatProgressTimeSpan(int64_t seconds);

// The name of an operation type of SetOperation; empty for 10 and unknown types.
misc::hbString GetProgressOperationName(int32_t operation);

class ZPSProgress : public hbMotraxCalvexProgressHandler {
public:
    ZPSProgress(hbProgressWindow& window, hbProgressClock& clock = GetSystemProgressClock());
    ~ZPSProgress() override;
    ZPSProgress(const ZPSProgress&) = delete;
    ZPSProgress& operator=(const ZPSProgress&) = delete;

    // The dialog initialisation, run when the caller has created the window: `active` is set,
    // the bar width taken from the window, the bar's range and position set and the texts
    // refreshed.
    void InitDialog();
    // The Cancel button.
    void OnCancel() { aborted = true; }
    // The show delay and the elapsed time count from now: the start time and the three tick
    // counts are set to the clocks' values (the view before each draw).
    void ResetTimers();

    // hbMotraxCalvexProgressHandler
    bool IsAborted() override { return aborted; }
    void SetAborted(bool value) override { aborted = value; }
    void SetRange(int32_t units) override { range = units; }
    int32_t SetPosition(int32_t value) override;
    int32_t Step(int32_t increment) override;
    void Reset() override;
    void SetInfoText(const misc::hbString& text) override;
    void Show() override;
    void Hide() override;
    void SetTitle(const misc::hbString& text) override;
    void SetFlags(int32_t value) override { flags = value; }
    void AddFlags(int32_t value) override { flags |= value; }
    void SetOperation(int32_t operation) override;

    bool aborted = false;
    bool shown = false;
    int32_t range = 0;
    int32_t position = 0;
    int32_t barWidth = 0;
    int32_t lastInterval = 0;
    bool active = false;
    int64_t startTick = 0;
    int64_t lastRefreshTick = 0;
    int64_t lastCallTick = 0;
    int32_t flags = 0;
    int64_t startTime = 0;
    float showDelay = 0.05f;
    misc::hbString title;
    misc::hbString info;

private:
    void ProgressHook();
    void Refresh();
    void WriteTexts();
    int32_t BarPosition() const;

    hbProgressWindow& m_window;
    hbProgressClock& m_clock;
};
