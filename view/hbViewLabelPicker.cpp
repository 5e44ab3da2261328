/*
 * Passes the surface pick to the camera and returns its result.
 */
#include "view/hbViewLabelPicker.h"

#include "render/ZpsOglViewer.h"

bool hbViewLabelPicker::PickSurfacePoint(int x, int y, cadcam::hbTPoint3d<float>& point) {
    return m_camera.PickSurfacePoint(x, y, point);
}
