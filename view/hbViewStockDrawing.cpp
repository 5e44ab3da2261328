// The stock of CCalvexApplicationSampleView by renderer kind, and the hand-over of the section
// planes between the engine and the application's handler when the kind changes.
#include "app/hbDocument.h"
#include "render/hbkStockHandler.h"
#include "engine/api/hbMotraxCalvex.h"
#include "view/hbCalvexApplicationSampleView.h"

// The display-list flag adds 2 to the mode of kinds 1 and 2: kind 1 gives 0 or 2, kind 2 gives 1
// or 3. Other kinds ignore the flag and give 1, so different kinds can share a mode.
int32_t CCalvexApplicationSampleView::StockHandlerMode(int32_t kind, bool displayLists) {
    switch (kind) {
    case 1: return displayLists ? 2 : 0;
    case 2: return displayLists ? 3 : 1;
    default: return 1;
    }
}

void CCalvexApplicationSampleView::DrawStock() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    if (rendererKind == 0) {
        engine->UpdateDisplay();
    } else if (CCalvexApplicationSampleDoc* document = GetDocument(); document && document->stockHandler) {
        CalvexUtil::hbkStockHandler& handler = *document->stockHandler;
        const auto mode = static_cast<CalvexUtil::hbkRendererMode>(StockHandlerMode(rendererKind, useDisplayLists));
        // Comparing the mode alone is not enough: going from kind 1 to kind 0 and back leaves the
        // handler's mode as it was, and only the remembered kind shows the switch. Comparing the
        // kind alone would miss a change of useDisplayLists.
        if (mode != handler.rendererMode || rendererKind != lastRendererKind) {
            handler.Reset();
            handler.GetEngine()->InvalidateWorkpiece();
            handler.rendererMode = mode;
        }
        handler.Draw();
    }
    // Stored for kind 0 too, so that a later return to the application's drawing counts as a
    // change.
    lastRendererKind = rendererKind;
}

// The direction of the copy follows rendererKind as it stands at the call, so the new kind must be
// set before: a non-zero kind takes the planes from the engine, kind 0 gives them back to it.
// Called earlier, it would overwrite the current planes with the other side's old ones.
void CCalvexApplicationSampleView::SyncSectionPlanes() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    hbMotraxCalvex* engine = GetEngine();
    if (!document || !document->sectionPlaneHandler || !engine)
        return;
    CalvexUtil::hbkSectionPlaneHandler& handler = *document->sectionPlaneHandler;
    hbkPoint3f normal;
    float shift = 0;
    bool enabled = false;
    if (rendererKind != 0) {
        engine->GetPrimarySectionPlane(normal, shift, enabled);
        handler.SetPrimaryPlane(normal, shift);
        handler.PrimaryPlane().enabled = enabled;
        engine->GetSecondarySectionPlane(normal, shift, enabled);
        handler.SetSecondaryPlane(normal, shift);
        handler.SecondaryPlane().enabled = enabled;
        float red = 0, green = 0, blue = 0, alpha = 0;
        bool fill = false, halfspaces = false;
        engine->GetSectionRecord(red, green, blue, alpha, fill, halfspaces);
        // The engine's record has one colour and one fill flag, while the handler keeps them per
        // plane, so both planes receive the same values.
        const CalvexUtil::hbkColor colour(red, green, blue, alpha);
        handler.primaryFillColor = colour;
        handler.secondaryFillColor = colour;
        handler.fillPrimary = fill;
        handler.fillSecondary = fill;
        handler.addHalfspaces = halfspaces;
    } else {
        handler.GetPrimaryPlane(normal, shift);
        engine->SetPrimarySectionPlane(normal, shift, handler.PrimaryPlane().enabled);
        handler.GetSecondaryPlane(normal, shift);
        engine->SetSecondarySectionPlane(normal, shift, handler.SecondaryPlane().enabled);
        // On the way back the primary plane's colour and fill flag stand for both planes.
        const CalvexUtil::hbkColor& colour = handler.primaryFillColor;
        engine->SetSectionRecord(colour.GetRedF(), colour.GetGreenF(), colour.GetBlueF(), colour.GetAlphaF(),
                                 handler.fillPrimary, handler.addHalfspaces);
    }
}
