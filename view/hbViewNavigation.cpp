// The view as the mouse navigation's host: what the controller reads and writes of the view
// and its document.
#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "view/hbCalvexApplicationSampleView.h"

ZpsOglViewer* CCalvexApplicationSampleView::GetCamera() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    return document ? &document->viewer : nullptr;
}

hbMotraxCalvex* CCalvexApplicationSampleView::GetEngine() { return m_application.GetEngine(); }

bool CCalvexApplicationSampleView::GetAutoAlignment() const {
    const CCalvexApplicationSampleDoc* document = GetDocument();
    return document && document->autoAlignment;
}

void CCalvexApplicationSampleView::GetSceneBox(Point& min, Point& max) const {
    const CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document) {
        min = max = Point(0, 0, 0);
        return;
    }
    min = document->sceneBoxMin;
    max = document->sceneBoxMax;
}

CalvexUtil::hbkSectionPlaneHandler* CCalvexApplicationSampleView::GetSectionPlaneHandler() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    return document ? document->sectionPlaneHandler.get() : nullptr;
}

// The main frame's close handler ends the main window first: from then on the alignment
// timer only stops.
bool CCalvexApplicationSampleView::ApplicationClosing() const { return !m_frame.HasMainWindow(); }
