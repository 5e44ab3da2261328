// The stock of the scene content with the section planes: the document's section plane handler
// cuts it open and caps it when the application draws the stock and the primary plane is
// enabled; the engine's own display (kind 0) cuts itself with the planes the view handed it.
#include "app/hbDocument.h"
#include "overlays/ZpsLabelHandler.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "view/hbCalvexApplicationSampleView.h"

void CCalvexApplicationSampleView::DrawStockLabelsAndPlanes() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document)
        return;
    CalvexUtil::hbkSectionPlaneHandler* sections = document->sectionPlaneHandler.get();
    const bool cut = sections && rendererKind != 0 && sections->PrimaryPlane().enabled;
    if (cut)
        sections->Draw();
    else
        DrawStock();
    if (document->labelHandler)
        document->labelHandler->Draw();
    if (cut)
        sections->DrawPlanes();
}
