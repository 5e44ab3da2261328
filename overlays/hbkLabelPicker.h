#pragma once
// CalvexUtil::hbkLabelPicker: what the label handler needs of the view to turn a mouse position
// into a surface point and window coordinates. The view implements it over its GL context (the
// depth buffer of the last drawn frame); tests script it.
//
// Cursor positions are window pixels with y counted down from the top row, as mouse events
// give them; GL window coordinates count y up from the bottom of the viewport.
#include "geometry/hbTPoint3d.h"

namespace CalvexUtil {

class hbkLabelPicker {
public:
    virtual ~hbkLabelPicker() = default;

    // The world point of the surface drawn under the cursor (x, y); false when nothing was
    // drawn there (point is then unchanged).
    virtual bool PickSurfacePoint(int x, int y, cadcam::hbTPoint3d<float>& point) = 0;
    // (x, viewport height - y): the cursor in GL window coordinates.
    virtual void WindowToViewport(int x, int y, int& viewportX, int& viewportY) = 0;
    // The viewport's height in pixels.
    virtual int GetViewportHeight() = 0;
};

} // namespace CalvexUtil
