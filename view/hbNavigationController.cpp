// hbNavigationController: buttons, the dispatch of mouse moves, the wheel and the alignment
// timer. The drags themselves are in hbNavigationDrags.cpp and hbNavigationSectionPlanes.cpp.
#include "view/hbNavigationController.h"

#include <algorithm>

#include "render/ZpsOglViewer.h"
#include "view/hbNavigationMath.h"

namespace {

// The wheel's factor is kept within these bounds: wx may deliver several notches in one event,
// and five or more forward notches would give a zero or negative factor.
constexpr float kSmallestWheelFactor = 0.1f;
constexpr float kLargestWheelFactor = 10.0f;
// One forward notch of 120 gives 1 - 120 / 600 = 0.8, one backward notch 1.2.
constexpr float kWheelUnitsPerFactor = 600.0f;

} // namespace

hbNavigationController::hbNavigationController(hbNavigationHost& host, hbNavigationPicker& picker)
    : m_host(host), m_picker(picker) {}

void hbNavigationController::OnInitialUpdate() {
    m_state.dragMode = kDragNone;
    m_state.rotationAxis = Point(0, 0, 1);
}

// EndDrag is called even when another button already holds the capture, because it comes before
// the capture test.
void hbNavigationController::OnLeftButtonDown(const hbPixel& point) {
    if (!m_window || !HasDocument())
        return;
    if (hbNavigationLabelDrag* labels = m_host.GetLabelHandler())
        labels->EndDrag();
    // A second button pressed during a drag finds the capture held and leaves the last point
    // alone, so the next move is still measured without a jump.
    if (!m_window->HasCapture()) {
        m_state.lastMousePoint = point;
        m_window->CaptureMouse();
    }
}

void hbNavigationController::OnRightOrMiddleButtonDown(const hbPixel& point) {
    if (!m_window)
        return;
    if (!m_window->HasCapture()) {
        m_state.lastMousePoint = point;
        m_window->CaptureMouse();
    }
}

// Releasing one of two buttons changes nothing here; the next move picks its action from the
// button that is still down.
void hbNavigationController::OnButtonUp(const hbMouseInput& input) {
    if (!m_window || input.left || input.right || input.middle || !m_window->HasCapture())
        return;
    m_window->ReleaseMouse();
    m_state.dragMode = kDragNone;
}

void hbNavigationController::OnCaptureLost() { m_state.dragMode = kDragNone; }

// Picks one action from the exact buttons and modifiers, lets it change copies of the state and
// the pose, and writes them back at the end. An exception from a camera drag skips the write-back,
// so the next move starts again from the old values.
void hbNavigationController::OnMouseMove(const hbMouseInput& input) {
    ZpsOglViewer* camera = m_host.GetCamera();
    // Plain hovering ends here too, since the capture is taken only by a button press.
    if (!m_window || !camera || !m_window->HasCapture()) {
        m_state.dragMode = kDragNone;
        return;
    }
    // The pointer warp produces moves onto the last point.
    if (input.point == m_state.lastMousePoint)
        return;

    const int dx = input.point.x - m_state.lastMousePoint.x;
    const int dy = input.point.y - m_state.lastMousePoint.y;
    const bool applicationPlanes = m_host.GetRendererKind() != 0;
    hbNavigationState state = m_state;
    CameraPose pose{camera->eyePosition, camera->sceneCenter, camera->upDirection, camera->zoom};
    bool cameraMoved = false;
    bool sizingCursor = true;
    bool zoomReference = false;
    float zoomReferenceDistance = 0;
    hbPixel nextPoint = input.point;

    // Packs the buttons into bits so that combinations are compared exactly: left and right give
    // 3, while left and middle give 5, which no branch accepts, and the drag becomes idle.
    const int buttons = (input.left ? 1 : 0) | (input.right ? 2 : 0) | (input.middle ? 4 : 0);
    const int modifiers = (input.shift ? 1 : 0) | (input.control ? 2 : 0);
    constexpr int kLeft = 1, kRight = 2, kMiddle = 4, kShift = 1, kControl = 2;
    // Must come before the plain left branch, which does not look at Alt. Pressing Alt during a
    // rotation does not start a label drag: the mode stays and only the last point advances.
    if (buttons == kLeft && modifiers == 0 && input.alt) {
        sizingCursor = false;
        hbNavigationLabelDrag* labels = m_host.GetLabelHandler();
        if (labels && (state.dragMode == kDragNone || state.dragMode == kDragLabel)) {
            labels->DragLabel(input.point.x, input.point.y, m_state.lastMousePoint.x, m_state.lastMousePoint.y);
            state.dragMode = kDragLabel;
        }
    } else if (buttons == kLeft && modifiers == 0) {
        Rotate(dx, dy, state, pose);
        // The pointer returns to where the drag began, so a rotation is not limited by the edge of
        // the screen.
        nextPoint = PutCursorBack(state, input.point);
        cameraMoved = true;
    } else if (buttons == kRight && modifiers == 0) {
        Pan(dx, dy, state, pose);
        cameraMoved = true;
    } else if ((buttons == (kLeft | kRight) || buttons == kMiddle) && modifiers == 0) {
        zoomReferenceDistance = Zoom(dy, state, pose);
        zoomReference = true;
        nextPoint = PutCursorBack(state, input.point);
        cameraMoved = true;
    } else if ((buttons == kLeft || buttons == kRight) && (modifiers == kShift || modifiers == kControl)) {
        const bool turn = buttons == kLeft;
        const bool primary = modifiers == kControl;
        // The mode is set after the plane call, so an error raised there leaves the old mode in
        // place.
        if (applicationPlanes) {
            if (turn)
                TurnApplicationPlane(dx, dy, primary);
            else
                MoveApplicationPlane(dy, primary);
            state.dragMode = turn ? kDragTurnPlane : kDragMovePlane;
        } else if (primary) {
            if (turn)
                TurnEnginePlanes(dx, dy);
            else
                MoveEnginePlanes(dx, dy);
            state.dragMode = turn ? kDragTurnPlane : kDragMovePlane;
        }
        // Shift with engine planes: nothing, the drag under way stays as it is.
    } else {
        sizingCursor = false;
        state.dragMode = kDragNone;
    }

    // The step succeeded: commit it.
    if (cameraMoved) {
        // The drags read the last point through m_state or the copied state, so it is replaced
        // only now, together with the pose.
        camera->eyePosition = pose.eye;
        camera->sceneCenter = pose.centre;
        camera->upDirection = pose.up;
        camera->zoom = pose.zoom;
    }
    if (zoomReference)
        m_host.SetZoomReferenceDistance(zoomReferenceDistance);
    state.lastMousePoint = nextPoint;
    m_state = state;
    if (sizingCursor)
        m_window->SetSizingCursor();
    // The timer is started during the drag, but OnTimer does nothing while the left button is
    // down, so the roll begins after the release.
    if (cameraMoved && m_state.dragMode == kDragRotate && m_host.GetAutoAlignment())
        m_window->StartAlignmentTimer(kAlignmentTimerMilliseconds);
    m_window->Invalidate();
}

// Returns the anchor in client pixels, so the move that the warp itself causes equals the last
// point and is dropped by OnMouseMove. With the anchor at x = 300, a move to 304 gives dx = 4 and
// the next one is again measured from 300. When the warp is refused, the event's own point is used
// and the steps simply follow the pointer.
hbPixel hbNavigationController::PutCursorBack(const hbNavigationState& state, const hbPixel& eventPoint) {
    if (!m_window->WarpPointer(state.dragScreenPoint))
        return eventPoint;
    return m_window->ScreenToClient(state.dragScreenPoint);
}

// Can be 0 for a collapsed window; the drags add 1 before dividing by it.
int hbNavigationController::MinClientSide() const {
    int width = 0, height = 0;
    m_window->GetClientSize(width, height);
    return std::min(width, height);
}

// Needs no capture and leaves the drag state alone. Both picks come before the first change to the
// camera, so an error in them leaves it as it was.
void hbNavigationController::OnMouseWheel(int delta, const hbPixel& point) {
    ZpsOglViewer* camera = m_host.GetCamera();
    if (!m_window || !camera)
        return;
    m_window->SetSizingCursor();
    Point origin, direction;
    m_picker.PickRay(point, origin, direction);
    Point grabbed;
    // When no surface lies under the pointer, the eye's distance from the world origin stands in.
    const float distance = m_picker.PickSurfacePoint(point, grabbed) ? cadcam::Distance(grabbed, camera->eyePosition)
                                                                      : cadcam::Length(camera->eyePosition);
    const float g = std::clamp(1.0f - static_cast<float>(delta) / kWheelUnitsPerFactor, kSmallestWheelFactor,
                               kLargestWheelFactor);
    // At distance 100 one forward notch gives g = 0.8 and moves eye and centre by 20 times the
    // ray's direction; a backward notch moves them the other way. Moving both by the same vector
    // keeps the direction of view.
    const Point move = direction * ((1.0f - g) * distance);
    camera->eyePosition += move;
    camera->sceneCenter += move;
    camera->zoom *= g;
    m_host.SetZoomReferenceDistance(distance);
    m_window->Invalidate();
}

void hbNavigationController::OnTimer(int timerId, bool leftButtonDown) {
    if (!m_window)
        return;
    // Tested before the camera is fetched, so while the application closes a tick only stops the
    // timer.
    if (m_host.ApplicationClosing()) {
        if (timerId == kAlignmentTimerId)
            m_window->StopAlignmentTimer();
        return;
    }
    ZpsOglViewer* camera = m_host.GetCamera();
    // While the left button is held the tick is skipped but the timer keeps running, so the roll
    // can start on a later tick.
    if (timerId != kAlignmentTimerId || !camera || leftButtonDown)
        return;
    using namespace hbNavigationMath;
    const CameraFrame frame = GetCameraFrame(camera->eyePosition, camera->sceneCenter, camera->upDirection);
    // Uses the axis and the centre left by the last rotation, so the roll turns about the point
    // that was grabbed.
    const AlignmentStep step = GetAlignmentStep(frame, m_state.rotationAxis);
    const TurnedCamera turned =
        TurnCameraAbout(step.rotation, m_state.rotationCenter, camera->eyePosition, camera->sceneCenter, frame.v);
    camera->eyePosition = turned.eye;
    camera->sceneCenter = turned.centre;
    camera->upDirection = turned.up;
    // The last step is already applied to the camera when the timer stops.
    if (step.last)
        m_window->StopAlignmentTimer();
    m_window->Invalidate();
}
