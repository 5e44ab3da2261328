#pragma once
// hbWxNavigationGlue: attaches the mouse navigation (hbNavigationController) to a wx window,
// normally the view's GL canvas. It binds the window's button, motion, wheel and capture-lost
// events, hands them to the controller as client pixels with the buttons and modifiers held,
// and implements the controller's window: mouse capture, the size-all cursor (wxCURSOR_SIZING,
// given back to the window's own cursor on the next move without capture), pointer warps (X11;
// none under Wayland, where programs cannot move the pointer), the 20 ms alignment timer (a
// wxTimer with id 1) and redraws without erasing.
//
// Each event first lets the window's own handling run (the event is skipped on), then makes
// the view's GL context current (makeContextCurrent, for the depth picks) and runs the
// controller inside the guard, which reports errors.
//
// The glue detaches itself (unbinds, stops the timer, gives the capture back, detaches the
// controller's window) when it is destroyed; it must be destroyed before the window.
#include <functional>

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "view/hbNavigationController.h"
#include "view/wx/hbWxGuard.h"

class hbWxNavigationGlue : public wxEvtHandler, public hbNavigationWindow {
public:
    hbWxNavigationGlue(wxWindow& window, hbNavigationController& controller, hbWxGuard guard,
                       std::function<void()> makeContextCurrent = {});
    ~hbWxNavigationGlue() override;
    hbWxNavigationGlue(const hbWxNavigationGlue&) = delete;
    hbWxNavigationGlue& operator=(const hbWxNavigationGlue&) = delete;

    // hbNavigationWindow
    bool HasCapture() const override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void SetSizingCursor() override;
    void GetClientSize(int& width, int& height) const override;
    hbPixel ClientToScreen(const hbPixel& client) const override;
    hbPixel ScreenToClient(const hbPixel& screen) const override;
    bool WarpPointer(const hbPixel& screen) override;
    void StartAlignmentTimer(int milliseconds) override;
    void StopAlignmentTimer() override;
    void Invalidate() override;

    bool IsAlignmentTimerRunning() const { return m_timer.IsRunning(); }

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnRightOrMiddleDown(wxMouseEvent& event);
    void OnButtonUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnTimer(wxTimerEvent& event);
    void Run(const std::function<void()>& work);

    wxWindow& m_window;
    hbNavigationController& m_controller;
    hbWxGuard m_guard;
    std::function<void()> m_makeContextCurrent;
    wxTimer m_timer;
    bool m_sizingCursor = false;
};
