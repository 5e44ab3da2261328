#pragma once
// hbCameraPicker: the navigation's picks through the document's camera (ZpsOglViewer's
// PickSurfacePoint and PickRay), which read the GL context current on the calling thread; the
// view makes its context current before it hands mouse events to the navigation.
#include "view/hbNavigationHost.h"

class hbCameraPicker : public hbNavigationPicker {
public:
    explicit hbCameraPicker(hbNavigationHost& host) : m_host(host) {}

    // Without a camera (no document): no point.
    bool PickSurfacePoint(const hbPixel& pixel, Point& point) override;
    // Without a camera: raises misc::hbException.
    void PickRay(const hbPixel& pixel, Point& origin, Point& direction) override;

private:
    hbNavigationHost& m_host;
};
