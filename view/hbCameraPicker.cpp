/*
 * Asks the host for its camera on each call instead of keeping the pointer, so a pick uses the
 * camera of that moment; pixel coordinates are passed on unchanged.
 */
#include "view/hbCameraPicker.h"

#include "foundation/hbException.h"
#include "render/ZpsOglViewer.h"

bool hbCameraPicker::PickSurfacePoint(const hbPixel& pixel, Point& point) {
    ZpsOglViewer* camera = m_host.GetCamera();
    return camera && camera->PickSurfacePoint(pixel.x, pixel.y, point);
}

void hbCameraPicker::PickRay(const hbPixel& pixel, Point& origin, Point& direction) {
    ZpsOglViewer* camera = m_host.GetCamera();
    if (!camera)
        throw misc::hbException(0, L"hbCameraPicker::PickRay: the view has no document (no camera)");
    camera->PickRay(pixel.x, pixel.y, origin, direction);
}
