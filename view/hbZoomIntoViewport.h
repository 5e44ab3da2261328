#pragma once
// ZoomIntoViewport (key 'w'): asks the engine to concentrate on the part of the stock that is
// visible now.
//
// A progress dialog titled "Zooming into viewport..." is registered with the engine for the
// call. With renderer kind not 0 (the view draws the stock) a depth image of the stock, drawn
// through drawStock with the current context and matrices, gives the visible box
// (GetDepthImageBoundingBox; the empty box when nothing is drawn), handed to SetZoomBox. With
// kind 0 (the engine draws the stock) the selection mode becomes 6 (unless it is 3) and the
// engine's selection is cleared. Either way the selection mode read at the start is set again,
// the progress handler is unregistered, the dialog closed and the view redrawn, also when a
// step fails (the error then goes on).
#include <cstdint>

#include "render/hbDrawCallback.h"

class hbMotraxCalvex;
class hbMotraxCalvexProgressHandler;

// The view's part: the progress dialog for one call, and the redraw.
class hbZoomIntoViewportHost {
public:
    virtual ~hbZoomIntoViewportHost() = default;
    // Creates and shows-on-delay the progress dialog for this call; it lives until
    // CloseProgress.
    virtual hbMotraxCalvexProgressHandler& OpenProgress() = 0;
    virtual void CloseProgress() = 0;
    // Invalidates the view's whole client area.
    virtual void Invalidate() = 0;
};

void ZoomIntoViewport(hbMotraxCalvex& engine, int32_t rendererKind,
                      CalvexUtil::hbRefineHelpers::DrawCallback& drawStock, hbZoomIntoViewportHost& host);
