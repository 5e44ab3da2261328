// The frame's projection: the view's projection (hbSetupProjection.h) from the document's
// camera and scene box and the view's own state.
#include "app/hbDocument.h"
#include "render/hbkStockHandler.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbSetupProjection.h"

void CCalvexApplicationSampleView::SetupProjection() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document)
        return;
    hbProjectionInput input;
    input.eye = document->viewer.eyePosition;
    input.centre = document->viewer.sceneCenter;
    input.zoom = document->viewer.zoom;
    input.sceneBoxMin = document->sceneBoxMin;
    input.sceneBoxMax = document->sceneBoxMax;
    input.zoomReferenceDistance = zoomReferenceDistance;
    input.useFloorReflection = document->useFloorReflection;
    input.orthoProjection = orthoProjection;
    input.width = viewportWidth;
    input.height = viewportHeight;
    ::SetupProjection(input, projectionMatrix.data());
}
