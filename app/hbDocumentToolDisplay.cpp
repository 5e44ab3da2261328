// The tool display of the document: the "T&ool" command and the release of the overlays that
// the engine calls back.
#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "overlays/ZpsLabelHandler.h"
#include "overlays/hbkToolManager.h"

void CCalvexApplicationSampleDoc::OnViewTool() {
    showTool = !showTool;
    if (!GetEngine())
        return;
    if (toolManager)
        toolManager->UpdateAllTools();
    m_views.RedrawAll();
}

void CCalvexApplicationSampleDoc::ReleaseEngineOverlays() {
    m_views.RunInViewContext([this] {
        toolManager.reset();
        labelHandler.reset();
    });
}
