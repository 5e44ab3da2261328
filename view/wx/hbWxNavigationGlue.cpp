/*
 * Turns wx mouse and timer events into controller calls, and carries out what the controller asks
 * of the window. A handler copies what it needs out of the event and gives Run a lambda; Run
 * enters the guard, makes the context current and then calls the controller. The controller
 * answers through the capture, cursor, pointer, timer and redraw methods. m_sizingCursor links
 * SetSizingCursor, which sets it, with OnMotion, which clears it.
 */
#include "view/wx/hbWxNavigationGlue.h"

#include <wx/cursor.h>
#include <wx/utils.h>

namespace {

hbMouseInput InputOf(const wxMouseEvent& event) {
    hbMouseInput input;
    input.point = {event.GetX(), event.GetY()};
    input.left = event.LeftIsDown();
    input.right = event.RightIsDown();
    input.middle = event.MiddleIsDown();
    input.shift = event.ShiftDown();
    input.control = event.ControlDown();
    input.alt = event.AltDown();
    return input;
}

} // namespace

hbWxNavigationGlue::hbWxNavigationGlue(wxWindow& window, hbNavigationController& controller, hbWxGuard guard,
                                       std::function<void()> makeContextCurrent)
    : m_window(window), m_controller(controller), m_guard(std::move(guard)),
      m_makeContextCurrent(std::move(makeContextCurrent)), m_timer(this, hbNavigationController::kAlignmentTimerId) {
    m_window.Bind(wxEVT_LEFT_DOWN, &hbWxNavigationGlue::OnLeftDown, this);
    m_window.Bind(wxEVT_RIGHT_DOWN, &hbWxNavigationGlue::OnRightOrMiddleDown, this);
    m_window.Bind(wxEVT_MIDDLE_DOWN, &hbWxNavigationGlue::OnRightOrMiddleDown, this);
    m_window.Bind(wxEVT_LEFT_UP, &hbWxNavigationGlue::OnButtonUp, this);
    m_window.Bind(wxEVT_RIGHT_UP, &hbWxNavigationGlue::OnButtonUp, this);
    m_window.Bind(wxEVT_MIDDLE_UP, &hbWxNavigationGlue::OnButtonUp, this);
    m_window.Bind(wxEVT_MOTION, &hbWxNavigationGlue::OnMotion, this);
    m_window.Bind(wxEVT_MOUSEWHEEL, &hbWxNavigationGlue::OnWheel, this);
    m_window.Bind(wxEVT_MOUSE_CAPTURE_LOST, &hbWxNavigationGlue::OnCaptureLost, this);
    // The timer's owner is this object, not the window, so its events are bound here. This binding
    // goes with the object and needs no Unbind in the destructor.
    Bind(wxEVT_TIMER, &hbWxNavigationGlue::OnTimer, this, hbNavigationController::kAlignmentTimerId);
    // Attached last, when all members and bindings are ready for the controller to use.
    m_controller.AttachWindow(this);
}

hbWxNavigationGlue::~hbWxNavigationGlue() {
    // Ticks end and the controller lets go of this object before the bindings are taken down.
    m_timer.Stop();
    m_controller.AttachWindow(nullptr);
    // An Unbind finds its binding only with the same event type, method and handler, so these
    // lines must mirror the constructor's.
    m_window.Unbind(wxEVT_LEFT_DOWN, &hbWxNavigationGlue::OnLeftDown, this);
    m_window.Unbind(wxEVT_RIGHT_DOWN, &hbWxNavigationGlue::OnRightOrMiddleDown, this);
    m_window.Unbind(wxEVT_MIDDLE_DOWN, &hbWxNavigationGlue::OnRightOrMiddleDown, this);
    m_window.Unbind(wxEVT_LEFT_UP, &hbWxNavigationGlue::OnButtonUp, this);
    m_window.Unbind(wxEVT_RIGHT_UP, &hbWxNavigationGlue::OnButtonUp, this);
    m_window.Unbind(wxEVT_MIDDLE_UP, &hbWxNavigationGlue::OnButtonUp, this);
    m_window.Unbind(wxEVT_MOTION, &hbWxNavigationGlue::OnMotion, this);
    m_window.Unbind(wxEVT_MOUSEWHEEL, &hbWxNavigationGlue::OnWheel, this);
    m_window.Unbind(wxEVT_MOUSE_CAPTURE_LOST, &hbWxNavigationGlue::OnCaptureLost, this);
    // wx asserts when a window without the capture releases it, hence the test.
    if (m_window.HasCapture())
        m_window.ReleaseMouse();
}

bool hbWxNavigationGlue::HasCapture() const { return m_window.HasCapture(); }

void hbWxNavigationGlue::CaptureMouse() { m_window.CaptureMouse(); }

void hbWxNavigationGlue::ReleaseMouse() { m_window.ReleaseMouse(); }

void hbWxNavigationGlue::SetSizingCursor() {
    // The flag saves setting the cursor again on repeated calls during one drag.
    if (!m_sizingCursor)
        m_window.SetCursor(wxCursor(wxCURSOR_SIZING));
    m_sizingCursor = true;
}

void hbWxNavigationGlue::GetClientSize(int& width, int& height) const { m_window.GetClientSize(&width, &height); }

hbPixel hbWxNavigationGlue::ClientToScreen(const hbPixel& client) const {
    const wxPoint p = m_window.ClientToScreen(wxPoint(client.x, client.y));
    return {p.x, p.y};
}

hbPixel hbWxNavigationGlue::ScreenToClient(const hbPixel& screen) const {
    const wxPoint p = m_window.ScreenToClient(wxPoint(screen.x, screen.y));
    return {p.x, p.y};
}

bool hbWxNavigationGlue::WarpPointer(const hbPixel& screen) {
    // False tells the controller that the pointer has not moved.
    if (wxGetDisplayInfo().type == wxDisplayWayland)
        return false;
    // wxWindow::WarpPointer takes client pixels. With the client area's origin at screen (100,
    // 50), screen (130, 70) becomes client (30, 20).
    const hbPixel client = ScreenToClient(screen);
    m_window.WarpPointer(client.x, client.y);
    return true;
}

// Without the one-shot flag the timer repeats until stopped; starting it while it runs restarts it
// with the new interval.
void hbWxNavigationGlue::StartAlignmentTimer(int milliseconds) { m_timer.Start(milliseconds); }

void hbWxNavigationGlue::StopAlignmentTimer() { m_timer.Stop(); }

void hbWxNavigationGlue::Invalidate() { m_window.Refresh(false); }

// The context is made current inside the guard, so a failure there is reported too, and work is
// then not run. An empty m_makeContextCurrent is allowed and skips that step.
void hbWxNavigationGlue::Run(const std::function<void()>& work) {
    m_guard([&] {
        if (m_makeContextCurrent)
            m_makeContextCurrent();
        work();
    });
}

void hbWxNavigationGlue::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    const hbPixel point{event.GetX(), event.GetY()};
    Run([&] { m_controller.OnLeftButtonDown(point); });
}

void hbWxNavigationGlue::OnRightOrMiddleDown(wxMouseEvent& event) {
    event.Skip();
    const hbPixel point{event.GetX(), event.GetY()};
    Run([&] { m_controller.OnRightOrMiddleButtonDown(point); });
}

void hbWxNavigationGlue::OnButtonUp(wxMouseEvent& event) {
    event.Skip();
    const hbMouseInput input = InputOf(event);
    Run([&] { m_controller.OnButtonUp(input); });
}

void hbWxNavigationGlue::OnMotion(wxMouseEvent& event) {
    event.Skip();
    // The size-all cursor lasts for the drag or wheel step, as a cursor set during a step does
    // until the pointer moves on.
    if (m_sizingCursor && !m_window.HasCapture()) {
        m_window.SetCursor(wxNullCursor);
        m_sizingCursor = false;
    }
    // The cursor was reset before the controller runs, so a step started by this move can set it
    // again.
    const hbMouseInput input = InputOf(event);
    Run([&] { m_controller.OnMouseMove(input); });
}

void hbWxNavigationGlue::OnWheel(wxMouseEvent& event) {
    event.Skip();
    // Horizontal scrolling is left to the window's own handling, as the event is already skipped.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL)
        return;
    // This is the signed raw rotation, not a count of notches: with the usual wheel delta of 120,
    // two notches give 240 or -240.
    const int delta = event.GetWheelRotation();
    const hbPixel point{event.GetX(), event.GetY()};
    Run([&] { m_controller.OnMouseWheel(delta, point); });
}

// Not skipped, unlike the mouse events: wx asserts when a window that captured the mouse leaves
// this event unhandled.
void hbWxNavigationGlue::OnCaptureLost(wxMouseCaptureLostEvent&) {
    Run([&] { m_controller.OnCaptureLost(); });
}

void hbWxNavigationGlue::OnTimer(wxTimerEvent& event) {
    const int id = event.GetId();
    // A timer event carries no button state, so the left button is polled at the tick.
    const bool leftDown = wxGetMouseState().LeftIsDown();
    Run([&] { m_controller.OnTimer(id, leftDown); });
}
