/*
 * Drives a progress window from the position reports of long work. Until InitDialog makes the
 * dialog active, a report only measures time and shows the window once the projected duration is
 * long enough. After that, reports go through Refresh, which limits redraws and pumps window
 * events so that a cancel can arrive while the work is still on the stack. Ticks measure the
 * intervals and projections, calendar seconds the displayed elapsed time.
 */
#include "app/hbZPSProgress.h"
#include "app/hbPumpDepth.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

class SystemProgressClock : public hbProgressClock {
public:
    int64_t GetTickMilliseconds() override {
        // The steady clock does not jump when the system time is changed, so differences between
        // ticks never go negative.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int64_t GetCalendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
};

// Clamps to the 32-bit limits, where a plain cast would lose the high bits.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

constexpr int64_t kRefreshIntervalMs = 25;

} // namespace

hbProgressClock& GetSystemProgressClock() {
    static SystemProgressClock clock;
    return clock;
}

std::wstring FormatProgressTimeSpan(int64_t seconds) {
    // Calendar time can be set back during the work; the span then shows as zero.
    seconds = std::max<int64_t>(seconds, 0);
    wchar_t text[64];
    // Days, hours, minutes, seconds: 93784 gives 1:02:03:04.
    std::swprintf(text, 64, L"%lld:%02d:%02d:%02d", static_cast<long long>(seconds / 86400),
                  static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    return text;
}

misc::hbString GetProgressOperationName(int32_t operation) {
    switch (operation) {
    case 1: return misc::hbString(L"Prepare target mesh");
    case 2: return misc::hbString(L"Create workpiece mesh");
    case 3: return misc::hbString(L"Collecting gouges ..");
    case 4: return misc::hbString(L"Collecting excess material ..");
    case 5: return misc::hbString(L"Preparing deviation ..");
    case 6: return misc::hbString(L"Redraw");
    case 7: return misc::hbString(L"Free workpiece mesh");
    case 8: return misc::hbString(L"Free target mesh");
    case 9: return misc::hbString(L"Simulate moves");
    case 11: return misc::hbString(L"Save simulation");
    case 12: return misc::hbString(L"Load simulation");
    default: return misc::hbString();
    }
}

ZPSProgress::ZPSProgress(hbProgressWindow& window, hbProgressClock& clock) : m_window(window), m_clock(clock) {
    startTick = lastRefreshTick = lastCallTick = m_clock.GetTickMilliseconds();
    startTime = m_clock.GetCalendarSeconds();
    // The callback captures this object, so the destructor has to detach it, and the window must
    // outlive the object.
    m_window.SetCancelCallback([this] { OnCancel(); });
}

ZPSProgress::~ZPSProgress() {
    // An exception leaving a destructor would end the program, so a failure is only logged.
    try {
        m_window.SetCancelCallback({});
    } catch (...) {
        std::fputs("ZPS: detaching the progress dialog from its window failed\n", stderr);
    }
}

void ZPSProgress::ResetTimers() {
    startTime = m_clock.GetCalendarSeconds();
    // Reset leaves these times alone; without this call the elapsed time and the projection run on
    // from the earlier start.
    startTick = lastRefreshTick = lastCallTick = m_clock.GetTickMilliseconds();
}

void ZPSProgress::InitDialog() {
    active = true;
    barWidth = m_window.GetBarWidth();
    // The bar's range is its own width, so barWidth must be read before BarPosition scales to it.
    m_window.SetBarRange(barWidth);
    m_window.SetBarPosition(BarPosition());
    m_window.SetControlText(hbProgressWindow::InfoText, info);
    WriteTexts();
}

int32_t ZPSProgress::SetPosition(int32_t value) {
    position = value;
    ProgressHook();
    return lastInterval;
}

int32_t ZPSProgress::Step(int32_t increment) {
    position = Saturated(int64_t{position} + increment);
    // Work that outruns its estimate pushes the range ahead: range 100, position 95 and a step of
    // 10 give position 105 and range 115, or 91%. SetPosition does not extend the range.
    if (range < position)
        range = Saturated(int64_t{position} + 10);
    ProgressHook();
    return lastInterval;
}

void ZPSProgress::Reset() {
    range = 0;
    position = 0;
    barWidth = 0;
    lastInterval = 0;
    aborted = false;
}

void ZPSProgress::SetInfoText(const misc::hbString& text) {
    info = text;
    // Before the dialog is active the text is only kept; InitDialog writes it later.
    if (active) {
        m_window.SetControlText(hbProgressWindow::InfoText, info);
        Refresh();
    }
}

void ZPSProgress::Show() {
    m_window.ShowWindow(true);
    shown = true;
}

void ZPSProgress::Hide() {
    m_window.ShowWindow(false);
    shown = false;
    active = false;
}

void ZPSProgress::SetTitle(const misc::hbString& text) {
    title = text;
    if (active) {
        m_window.SetWindowText(title);
        Refresh();
    }
}

void ZPSProgress::SetOperation(int32_t operation) {
    const misc::hbString name = GetProgressOperationName(operation);
    if (!name.GetText().empty())
        SetInfoText(name);
}

void ZPSProgress::ProgressHook() {
    if (active) {
        Refresh();
        return;
    }
    // The projection below divides by position.
    if (position <= 0)
        return;
    const int64_t now = m_clock.GetTickMilliseconds();
    lastCallTick = now;
    lastInterval = Saturated(now - lastRefreshTick);
    lastRefreshTick = now;
    const int64_t elapsed = now - startTick;
    // The projected duration of the whole operation in milliseconds.
    if (elapsed > 1 && int64_t{range} * elapsed / position > 10)
        Show();
}

void ZPSProgress::Refresh() {
    const int64_t now = m_clock.GetTickMilliseconds();
    if (static_cast<double>(now - startTick) < showDelay)
        return;
    // Taken before the redraw limit, so the interval returned to the caller measures the time
    // between calls, not between redraws.
    lastInterval = Saturated(now - lastCallTick);
    lastCallTick = now;
    if (now - lastRefreshTick < kRefreshIntervalMs)
        return;
    // Must precede WriteTexts, which computes the remaining time from this tick.
    lastRefreshTick = now;
    if (aborted)
        return;
    WriteTexts();
    m_window.SetBarPosition(BarPosition());
    if (position > 0) {
        m_window.RepaintNow();
        Show();
    }
    hbPumpScope pumping;
    // A pumped event can cancel the work or close the window, so both are checked again before
    // each further event.
    while (m_window.Exists() && !aborted && m_window.PumpOne()) {
    }
}

void ZPSProgress::WriteTexts() {
    m_window.SetControlText(hbProgressWindow::ElapsedTime,
                            misc::hbString(FormatProgressTimeSpan(m_clock.GetCalendarSeconds() - startTime)));
    // With 25 of 100 units done after 10000 ms, a unit takes 400 ms and 75 * 400 * 0.001 = 30
    // seconds remain. Position 0 gives no estimate and shows zero.
    const double msPerUnit =
        position != 0 ? static_cast<double>(lastRefreshTick - startTick) / static_cast<double>(position) : 0.0;
    const double remaining = static_cast<double>(int64_t{range} - position) * msPerUnit * 0.001;
    m_window.SetControlText(hbProgressWindow::RemainingTime,
                            misc::hbString(FormatProgressTimeSpan(static_cast<int64_t>(std::max(remaining, 0.0)))));
    const int64_t percent = range != 0 ? int64_t{position} * 100 / range : 0;
    m_window.SetWindowText(misc::hbString(title.GetText() + L" (" + std::to_wstring(percent) + L"%)"));
}

int32_t ZPSProgress::BarPosition() const {
    // The product is formed in 64 bits, since position times width can exceed 32; an unset range
    // leaves the bar at 0.
    return range != 0 ? Saturated(int64_t{position} * barWidth / range) : 0;
}
