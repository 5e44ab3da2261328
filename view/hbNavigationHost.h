#pragma once
// The interfaces through which the wx-free mouse navigation (hbNavigationController) reaches
// the view, its window and the scene:
// - hbNavigationHost: the view and its document (camera, engine, renderer kind, projection,
//   scene box, section-plane handler and mouse controller, label handler);
// - hbNavigationWindow: the window (capture, cursor, pointer warp, alignment timer, redraw),
//   implemented by the wx glue (view/wx/hbWxNavigationGlue.h);
// - hbNavigationPicker: depth picks and picking rays (by default the camera's, with the view's
//   GL context current; tests script them);
// - hbNavigationLabelDrag: the label handler's drag.
// Everything is called on the GUI thread.
#include <cstdint>

#include "geometry/hbTPoint3d.h"
#include "view/hbNavigationState.h"

class ZpsOglViewer;
class hbMotraxCalvex;
class hbkSectionPlaneMouseController;
namespace CalvexUtil {
class hbkSectionPlaneHandler;
}

// The label handler's part in the navigation: DragLabel moves the held label by the mouse
// movement from (lastX, lastY) to (x, y) (client pixels); EndDrag lets go of it.
class hbNavigationLabelDrag {
public:
    virtual ~hbNavigationLabelDrag() = default;
    virtual void DragLabel(int x, int y, int lastX, int lastY) = 0;
    virtual void EndDrag() = 0;
};

class hbNavigationHost {
public:
    using Point = cadcam::hbTPoint3d<float>;
    virtual ~hbNavigationHost() = default;

    // The document's camera; null while the view has no document.
    virtual ZpsOglViewer* GetCamera() = 0;
    // Null when no engine is loaded.
    virtual hbMotraxCalvex* GetEngine() = 0;
    // 0: the engine draws the stock (engine section planes); 1, 2: the view's renderers
    // (application section planes).
    virtual int32_t GetRendererKind() const = 0;
    virtual bool IsOrthoProjection() const = 0;
    // The last GL_PROJECTION_MATRIX of the view (16 floats, column-major).
    virtual const float* GetProjectionMatrix() const = 0;
    // The bound of the projection's near plane (the distance of the grabbed point).
    virtual void SetZoomReferenceDistance(float distance) = 0;
    // The document's auto alignment switch.
    virtual bool GetAutoAlignment() const = 0;
    // The document's scene box.
    virtual void GetSceneBox(Point& min, Point& max) const = 0;
    // The document's handlers; null when there are none.
    virtual hbNavigationLabelDrag* GetLabelHandler() = 0;
    virtual CalvexUtil::hbkSectionPlaneHandler* GetSectionPlaneHandler() = 0;
    // The view's section-plane mouse controller; null until the document hands one over.
    virtual hbkSectionPlaneMouseController* GetSectionPlaneMouseController() = 0;
    // True once the main frame has begun to close.
    virtual bool ApplicationClosing() const = 0;
};

class hbNavigationWindow {
public:
    virtual ~hbNavigationWindow() = default;

    virtual bool HasCapture() const = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // The size-all cursor.
    virtual void SetSizingCursor() = 0;
    // Client size in pixels.
    virtual void GetClientSize(int& width, int& height) const = 0;
    virtual hbPixel ClientToScreen(const hbPixel& client) const = 0;
    virtual hbPixel ScreenToClient(const hbPixel& screen) const = 0;
    // Puts the cursor at the screen point. False when the window system does not let a program
    // move the pointer (Wayland); the cursor then stays where the user has it.
    virtual bool WarpPointer(const hbPixel& screen) = 0;
    // (Re)starts the alignment timer with the period; StopAlignmentTimer kills it.
    virtual void StartAlignmentTimer(int milliseconds) = 0;
    virtual void StopAlignmentTimer() = 0;
    // Asks for a redraw without erasing the background.
    virtual void Invalidate() = 0;
};

class hbNavigationPicker {
public:
    using Point = cadcam::hbTPoint3d<float>;
    virtual ~hbNavigationPicker() = default;
    // The surface point drawn at the client pixel; false when there is none.
    virtual bool PickSurfacePoint(const hbPixel& pixel, Point& point) = 0;
    // The ray through the client pixel from the near plane: origin and unit direction.
    virtual void PickRay(const hbPixel& pixel, Point& origin, Point& direction) = 0;
};

// The mouse state of one event: its point (client pixels), the buttons held and the modifier
// keys.
struct hbMouseInput {
    hbPixel point;
    bool left = false;
    bool right = false;
    bool middle = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
};
