// hbNavigationController: the camera drags (rotation, pan, zoom). Each works on the copies of
// the navigation state and the camera pose that OnMouseMove commits when the step succeeds.
#include <algorithm>
#include <cmath>

#include "foundation/hbcadcamException.h"
#include "geometry/hbkVectorFunctions.h"
#include "render/ZpsOglViewer.h"
#include "view/hbAxisSnapping.h"
#include "view/hbNavigationController.h"
#include "view/hbNavigationMath.h"

namespace {

using Point = cadcam::hbTPoint3d<float>;

constexpr int32_t kNullVectorError = 2189;
// Rotation: a quarter degree per pixel.
constexpr float kDegreesPerPixel = 0.25f;
constexpr float kDegreesToRadians = static_cast<float>(0.017453292519943295);
constexpr float kSmallestZoomFactor = 0.1f;
constexpr float kLargestZoomFactor = 10.0f;

} // namespace

// The first step of a drag fixes the centre, the cursor's anchor and the start axis in the state;
// each step then turns the current pose by that event's pixels alone. A mode other than
// kDragRotate is what marks the first step.
void hbNavigationController::Rotate(int dx, int dy, hbNavigationState& state, CameraPose& pose) {
    using namespace hbNavigationMath;
    const bool start = state.dragMode != kDragRotate;
    if (start) {
        Point picked;
        // Picks at the last point, not at the event's, so the centre is the surface point under
        // the cursor before this move.
        state.rotationCenter = m_picker.PickSurfacePoint(state.lastMousePoint, picked) ? picked : Point();
        state.dragScreenPoint = m_window->ClientToScreen(state.lastMousePoint);
        state.dragMode = kDragRotate;
    }
    const CameraFrame frame = GetCameraFrame(pose.eye, pose.centre, pose.up);
    const float verticalAngle = -kDegreesPerPixel * static_cast<float>(dy);
    // A move of 40 pixels to the right gives -10 degrees.
    const float horizontalAngle = -kDegreesPerPixel * static_cast<float>(dx);

    if (!m_host.GetAutoAlignment()) {
        state.rotationAxis = frame.v;
    } else {
        ZpsOglViewer* camera = m_host.GetCamera();
        float modelView[16];
        // The camera itself still matches pose here, because OnMouseMove writes the pose back only
        // after this method returns.
        camera->GetModelViewMatrix(modelView);
        hbAxisSnappingInput snapping;
        snapping.v = frame.v;
        snapping.currentAxis = state.rotationAxis;
        snapping.orthographic = m_host.IsOrthoProjection();
        snapping.modelView = modelView;
        snapping.projection = m_host.GetProjectionMatrix();
        snapping.pivot = state.rotationCenter;
        m_host.GetSceneBox(snapping.sceneBoxMin, snapping.sceneBoxMax);
        state.rotationAxis = SnapRotationAxis(snapping);
    }
    // Horizontal turns keep the axis of the first step for the whole drag, so a change of snapping
    // does not make the motion jump. The axis in rotationAxis goes on being updated and is the one
    // OnTimer aligns to.
    if (start)
        state.dragStartAxis = state.rotationAxis;

    const hbkQuaternion qv = AxisRotation(verticalAngle * kDegreesToRadians, frame.r);
    const hbkQuaternion qh = AxisRotation(horizontalAngle * kDegreesToRadians, state.dragStartAxis);
    const TurnedCamera turned = TurnCameraAbout(qh * qv, state.rotationCenter, pose.eye, pose.centre, frame.v);
    pose.eye = turned.eye;
    pose.centre = turned.centre;
    pose.up = turned.up;
}

// The world length of a pixel is fixed on the first step and kept until the mode changes, so the
// pan does not change speed as the cursor crosses nearer or farther surfaces.
void hbNavigationController::Pan(int dx, int dy, hbNavigationState& state, CameraPose& pose) {
    using namespace hbNavigationMath;
    if (state.dragMode != kDragPan) {
        const Point sight = pose.centre - pose.eye;
        if (sight.x == 0 && sight.y == 0 && sight.z == 0)
            throw hbcadcamException(kNullVectorError);
        // Fallback when no surface is hit: a sight length of 500 and a smaller client side of 499
        // give 1 unit per pixel.
        float scale = cadcam::Length(sight) / static_cast<float>(MinClientSide() + 1);
        Point grabbed;
        if (m_picker.PickSurfacePoint(state.lastMousePoint, grabbed)) {
            Point origin, direction;
            // The second ray passes one pixel right and one down, a diagonal of the square root of
            // 2 pixels, hence the division below. It is cut with the plane through the grabbed
            // point facing the eye; if it misses, the fallback scale stays.
            m_picker.PickRay(hbPixel{state.lastMousePoint.x + 1, state.lastMousePoint.y + 1}, origin, direction);
            const Point n = sight * (-1.0f / cadcam::Length(sight));
            float t = 0;
            if (RayHitsPlane(origin, direction, grabbed, n, t))
                scale = cadcam::Distance(origin + direction * t, grabbed) / std::sqrt(2.0f);
        }
        state.panScale = scale;
        state.dragMode = kDragPan;
    }
    const CameraFrame frame = GetCameraFrame(pose.eye, pose.centre, pose.up);
    // The camera moves against the pointer: right gives a negative share of frame.r, and down,
    // where dy is positive, a positive share of up, so the scene follows the hand.
    const Point move = frame.r * (-static_cast<float>(dx) * state.panScale) +
                       pose.up * (static_cast<float>(dy) * state.panScale);
    pose.eye += move;
    pose.centre += move;
}

// Keeps the ray and the distance of the first step and expresses the whole drag as one factor of
// that distance. The result is the distance left after this step, which OnMouseMove hands to the
// host.
float hbNavigationController::Zoom(int dy, hbNavigationState& state, CameraPose& pose) {
    if (state.dragMode != kDragZoom) {
        Point origin, direction;
        m_picker.PickRay(state.lastMousePoint, origin, direction);
        Point grabbed;
        state.zoomRay = direction;
        state.zoomDistance = m_picker.PickSurfacePoint(state.lastMousePoint, grabbed)
                                 ? cadcam::Distance(grabbed, pose.eye)
                                 : cadcam::Length(pose.eye);
        // With a smaller client side of 399 this is 0.01 per pixel, so 10 pixels down turn a
        // factor of 1 into 1.1.
        state.zoomSensitivity = 4.0f / static_cast<float>(MinClientSide() + 1);
        state.zoomFactor = 1.0f;
        state.dragScreenPoint = m_window->ClientToScreen(state.lastMousePoint);
        state.dragMode = kDragZoom;
    }
    const float f0 = state.zoomFactor;
    // The limits apply to the factor of the whole drag, not to one step. At a limit f1 equals f0,
    // so the camera stands still and zoom is multiplied by 1.
    const float f1 = std::clamp((static_cast<float>(dy) * state.zoomSensitivity + 1.0f) * f0, kSmallestZoomFactor,
                                kLargestZoomFactor);
    state.zoomFactor = f1;
    // From 1 to 1.1 at distance 200 the camera backs off by 20 times the ray's direction. The
    // differences add up, so returning to factor 1 returns the eye to its start, apart from
    // rounding.
    const Point move = state.zoomRay * ((f0 - f1) * state.zoomDistance);
    pose.eye += move;
    pose.centre += move;
    // The lower limit keeps f0 at 0.1 or more, so this never divides by zero.
    pose.zoom *= f1 / f0;
    return f1 * state.zoomDistance;
}
