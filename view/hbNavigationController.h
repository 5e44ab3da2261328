#pragma once
// hbNavigationController: the mouse navigation of the 3D view without wx. Mouse, wheel and
// timer events come in; the document's camera, the section planes (the engine's or the
// application's) and the label handler are moved; the window is asked for capture, cursor,
// pointer warps, the alignment timer and redraws.
//
// Actions of a move with the capture held, chosen by the exact buttons and modifiers:
//   left only, Alt down: label drag      left only: rotation      right only: pan
//   left and right, or middle only: zoom
//   left + Shift: turn the secondary section plane (application planes only)
//   right + Shift: move the secondary section plane (application planes only)
//   left + Ctrl: turn section planes      right + Ctrl: move section planes
//   anything else: idle (dragMode -1)
// Application planes (renderer kind not 0) are the document's section-plane handler's; with
// kind 0 the planes are the engine's (normal . x = shift).
//
// Units: rotation 0.25 degree per pixel about the grabbed surface point (the origin when none);
// engine planes turn one degree per pixel and move 0.1 world units per pixel; application
// planes move 0.01 stock diagonals per pixel. Zoom drag factor within [0.1, 10], the wheel's
// g = 1 - delta / 600 within [0.1, 10] (delta in multiples of 120). With auto alignment the
// rotation snaps to a world axis that is clearly the most vertical on screen and, once the
// left button is up, the alignment timer (20 ms) rolls the view upright in 4.5 degree steps.
//
// Errors (a camera that cannot be normalised raises hbcadcamException 2189; the picks'
// errors) leave the handler: each step works on a copy of the camera and of the navigation
// state and commits them only when it succeeds, so a failed step changes neither. The wx glue
// reports them.
#include "view/hbNavigationHost.h"
#include "view/hbNavigationState.h"

class ZpsOglViewer;

class hbNavigationController {
public:
    using Point = cadcam::hbTPoint3d<float>;

    static constexpr int kAlignmentTimerId = 1;
    static constexpr int kAlignmentTimerMilliseconds = 20;

    // host and picker must outlive the controller. No window until AttachWindow.
    hbNavigationController(hbNavigationHost& host, hbNavigationPicker& picker);

    // The window the events come from (null detaches; without a window the events do nothing).
    void AttachWindow(hbNavigationWindow* window) { m_window = window; }
    hbNavigationWindow* GetWindow() const { return m_window; }

    // The view's initial update: idle, rotation axis (0, 0, 1).
    void OnInitialUpdate();

    // Left button down: with a document, the label handler's EndDrag; then, unless the window
    // holds the capture, lastMousePoint = point and the capture is taken.
    void OnLeftButtonDown(const hbPixel& point);
    // Right or middle button down: as the left button, without the label handler and without
    // needing a document.
    void OnRightOrMiddleButtonDown(const hbPixel& point);
    // Any button up: when left, right and middle are all up and the window holds the capture,
    // the capture is released and the drag ends.
    void OnButtonUp(const hbMouseInput& input);
    // The capture was taken away (another window, a grab): the drag ends.
    void OnCaptureLost();
    void OnMouseMove(const hbMouseInput& input);
    // delta: wheel rotation, 120 per notch forward; point in client pixels.
    void OnMouseWheel(int delta, const hbPixel& point);
    // A timer fired; leftButtonDown: the left button's state now.
    void OnTimer(int timerId, bool leftButtonDown);

    const hbNavigationState& GetState() const { return m_state; }

private:
    // The camera values a step changes.
    struct CameraPose {
        Point eye, centre, up;
        float zoom = 1;
    };

    bool HasDocument() { return m_host.GetCamera() != nullptr; }
    void Rotate(int dx, int dy, hbNavigationState& state, CameraPose& pose);
    void Pan(int dx, int dy, hbNavigationState& state, CameraPose& pose);
    float Zoom(int dy, hbNavigationState& state, CameraPose& pose);
    void TurnEnginePlanes(int dx, int dy);
    void MoveEnginePlanes(int dx, int dy);
    void TurnApplicationPlane(int dx, int dy, bool primary);
    void MoveApplicationPlane(int dy, bool primary);
    // Puts the cursor back to state.dragScreenPoint; the point the next move is measured from.
    hbPixel PutCursorBack(const hbNavigationState& state, const hbPixel& eventPoint);
    int MinClientSide() const;

    hbNavigationHost& m_host;
    hbNavigationPicker& m_picker;
    hbNavigationWindow* m_window = nullptr;
    hbNavigationState m_state;
};
