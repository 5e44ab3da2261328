#pragma once
// hbNavigationState: what the mouse navigation of the view remembers between events.
//
// Points are client pixels (x to the right, y downwards) except dragScreenPoint (screen
// pixels). Vectors and points in world coordinates.
#include "geometry/hbTPoint3d.h"

// A window or screen pixel.
struct hbPixel {
    int x = 0;
    int y = 0;
    bool operator==(const hbPixel&) const = default;
};

// The drags, as dragMode holds them.
enum hbDragMode : int {
    kDragNone = -1,
    kDragRotate = 0,
    kDragPan = 1,
    kDragZoom = 2,
    kDragTurnPlane = 3,
    kDragMovePlane = 4,
    kDragLabel = 6,
};

struct hbNavigationState {
    using Point = cadcam::hbTPoint3d<float>;

    // -1 idle, else the hbDragMode of the drag under way. A handler takes another value as the
    // start of its drag.
    int dragMode = kDragNone;
    // The press point, then the point of the last handled move.
    hbPixel lastMousePoint;
    // Where the cursor is put back after each rotation or zoom step (screen pixels).
    hbPixel dragScreenPoint;
    // Axis of horizontal turning as last computed; read by the alignment timer.
    Point rotationAxis{0, 0, 1};
    // rotationAxis when the current rotation started; the horizontal turn of the whole drag.
    Point dragStartAxis{0, 0, 1};
    // Surface point under the press point of the current rotation, the origin when none.
    Point rotationCenter;
    // World units per pixel of the current pan.
    float panScale = 0;
    // Unit direction of the picking ray through the press point of the current zoom.
    Point zoomRay;
    // Distance from the eye to the grabbed point of the current zoom.
    float zoomDistance = 0;
    // 4 / (min(client width, client height) + 1).
    float zoomSensitivity = 0;
    // Accumulated factor of the current zoom drag, within [0.1, 10].
    float zoomFactor = 1;
};
