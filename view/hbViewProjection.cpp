// A plain perspective projection for the frame until the view's projection with its zoom
// rules (near plane bounded by the zoom reference, orthographic mode, floor reflection) takes
// its place: 40 degrees vertically, the window's aspect, near and far planes around the scene
// box as seen along the line of sight.
#include <algorithm>
#include <cmath>

#include "app/hbDocument.h"
#include "render/hbkStockHandler.h"
#include "view/hbCalvexApplicationSampleView.h"

void CCalvexApplicationSampleView::SetupProjection() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document || viewportWidth <= 0 || viewportHeight <= 0)
        return;
    const ZpsOglViewer& camera = document->viewer;
    double d[3] = {double(camera.sceneCenter.x) - camera.eyePosition.x, double(camera.sceneCenter.y) - camera.eyePosition.y,
                   double(camera.sceneCenter.z) - camera.eyePosition.z};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    double nearPlane = 1e-4, farPlane = 5000.0;
    if (length > 0) {
        double nearest = 3e38, farthest = -3e38;
        for (int corner = 0; corner < 8; ++corner) {
            const double p[3] = {(corner & 1) ? document->sceneBoxMax.x : document->sceneBoxMin.x,
                                 (corner & 2) ? document->sceneBoxMax.y : document->sceneBoxMin.y,
                                 (corner & 4) ? document->sceneBoxMax.z : document->sceneBoxMin.z};
            const double depth = ((p[0] - camera.eyePosition.x) * d[0] + (p[1] - camera.eyePosition.y) * d[1] +
                                  (p[2] - camera.eyePosition.z) * d[2]) / length;
            nearest = std::min(nearest, depth);
            farthest = std::max(farthest, depth);
        }
        if (farthest > 0) {
            nearPlane = std::max(1e-4, nearest * 0.5);
            farPlane = std::max(nearPlane * 2.0, farthest * 2.0);
        }
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, double(viewportWidth) / double(viewportHeight), nearPlane, farPlane);
    glGetFloatv(GL_PROJECTION_MATRIX, projectionMatrix.data());
    glMatrixMode(GL_MODELVIEW);
}
