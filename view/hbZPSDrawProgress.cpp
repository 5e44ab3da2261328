/*
 * Delays the making of the progress dialog until Create, and routes every later call through
 * Dialog, which turns a missing dialog into an exception naming the operation. Create is harmless
 * to repeat, and each frame then runs from ResetTimers to Hide on the same dialog.
 */
#include "view/hbZPSDrawProgress.h"

#include <string>
#include <utility>

#include "foundation/hbException.h"

hbZPSDrawProgress::hbZPSDrawProgress(WindowFactory makeWindow, hbProgressClock& clock)
    : m_makeWindow(std::move(makeWindow)), m_clock(clock) {}

hbZPSDrawProgress::~hbZPSDrawProgress() = default;

void hbZPSDrawProgress::Create() {
    if (m_progress)
        return;
    std::unique_ptr<hbProgressWindow> window = m_makeWindow ? m_makeWindow() : nullptr;
    if (!window)
        throw misc::hbException(0, L"hbZPSDrawProgress::Create: the progress dialog's window could not be made");
    // Built over the local window first: if this throws, both members stay null and Create can be
    // tried again. Moving the pointer afterwards does not move the window, so the dialog's
    // reference to it stays valid.
    auto progress = std::make_unique<ZPSProgress>(*window, m_clock);
    m_window = std::move(window);
    m_progress = std::move(progress);
    m_progress->InitDialog();
}

ZPSProgress& hbZPSDrawProgress::Dialog(const wchar_t* operation) {
    if (!m_progress)
        throw misc::hbException(0, std::wstring(L"hbZPSDrawProgress::") + operation +
                                       L": the progress dialog has no window yet (Create first)");
    return *m_progress;
}

hbMotraxCalvexProgressHandler& hbZPSDrawProgress::Handler() { return Dialog(L"Handler"); }

void hbZPSDrawProgress::SetShowDelay(float milliseconds) { Dialog(L"SetShowDelay").showDelay = milliseconds; }

void hbZPSDrawProgress::ResetTimers() {
    ZPSProgress& dialog = Dialog(L"ResetTimers");
    dialog.ResetTimers();
    if (!dialog.active)
        dialog.InitDialog();
}

void hbZPSDrawProgress::Hide() { Dialog(L"Hide").Hide(); }
