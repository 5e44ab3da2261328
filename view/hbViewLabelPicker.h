#pragma once
// hbViewLabelPicker: the label handler's picks (hbkLabelPicker) over the view's GL context:
// the surface point under the cursor through the document's camera (the depth buffer of what
// was drawn last, with the camera's cached modelview), the cursor as GL window coordinates
// (x, viewport height - y). The view's context must be current.
#include "overlays/hbkLabelPicker.h"

class ZpsOglViewer;

class hbViewLabelPicker : public CalvexUtil::hbkLabelPicker {
public:
    hbViewLabelPicker(ZpsOglViewer& camera, int viewportHeight) : m_camera(camera), m_viewportHeight(viewportHeight) {}

    bool PickSurfacePoint(int x, int y, cadcam::hbTPoint3d<float>& point) override;
    void WindowToViewport(int x, int y, int& viewportX, int& viewportY) override {
        viewportX = x;
        viewportY = m_viewportHeight - y;
    }
    int GetViewportHeight() override { return m_viewportHeight; }

private:
    ZpsOglViewer& m_camera;
    int m_viewportHeight;
};
