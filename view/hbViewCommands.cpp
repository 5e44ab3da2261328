/*
 * Carries out the view's menu commands and reports the state of their menu items. RunViewCommand
 * works in three stages: commands that need just the view, then those that need the document, then
 * those that need the document and the engine; a missing object ends the call before its stage.
 * The longer commands are handed to the helpers in the unnamed namespace. ViewCommandState reads
 * the same view, document and engine settings without changing them, so a menu update shows what
 * the last command left.
 */
#include "view/hbViewCommands.h"

#include <sstream>
#include <string>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbZpsDiagnostic.h"
#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbException.h"
#include "render/hbDepthImage.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbRefineBoxes.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbViewDrawCallback.h"

namespace {

constexpr int32_t kDeviationRangeKind = 13;
constexpr int32_t kRefineIntervalMs = 500;
constexpr int32_t kAutoRefineIntervalMs = 1000;

// Uses the stream's default format of six significant digits, so 0.1234567 is traced as 0.123457.
// The document gets the unrounded float.
std::wstring FloatText(float value) {
    std::wostringstream stream;
    stream << value;
    return stream.str();
}

// Both values are traced and stored before ApplyDeviationParameters runs. The redraw is left to
// RunViewCommand.
void AdjustGradient(CCalvexApplicationSampleDoc& document, hbMotraxCalvex& engine) {
    float min = 0, max = 0;
    engine.GetDeviationRange(kDeviationRangeKind, min, max);
    WriteZpsDiagnostic(L"DEVMAX " + FloatText(max));
    WriteZpsDiagnostic(L"DEVMIN " + FloatText(min));
    // Kept as the engine gives it, also reversed or empty.
    document.deviationMaxRange = max;
    document.deviationMinRange = min;
    document.ApplyDeviationParameters();
}

void ToggleSectionPlanes(CCalvexApplicationSampleView& view, CCalvexApplicationSampleDoc& document,
                         hbMotraxCalvex& engine) {
    // With a renderer kind other than 0 the planes of the document's handler are switched and the
    // engine's stay untouched.
    if (view.rendererKind != 0) {
        if (!document.sectionPlaneHandler)
            return;
        CalvexUtil::hbkSectionPlaneHandler& handler = *document.sectionPlaneHandler;
        handler.PrimaryPlane().enabled = !handler.PrimaryPlane().enabled;
        // The secondary takes the primary's new value instead of flipping its own, so primary off
        // and secondary on become both on, and the next call turns both off.
        handler.SecondaryPlane().enabled = handler.PrimaryPlane().enabled;
        view.Invalidate();
        return;
    }
    if (!document.stockDefined)
        return;
    hbkPoint3f primaryNormal, secondaryNormal;
    float primaryShift = 0, secondaryShift = 0;
    bool primaryEnabled = false, secondaryEnabled = false;
    // The setters take normal, shift and flag together, so the present values are read first and
    // written back with just the flag changed.
    engine.GetPrimarySectionPlane(primaryNormal, primaryShift, primaryEnabled);
    engine.GetSecondarySectionPlane(secondaryNormal, secondaryShift, secondaryEnabled);
    // Both planes end with the primary's flag inverted, whatever the secondary's was.
    engine.SetPrimarySectionPlane(primaryNormal, primaryShift, !primaryEnabled);
    engine.SetSecondarySectionPlane(secondaryNormal, secondaryShift, !primaryEnabled);
    view.Invalidate();
}

// Choosing the current kind again returns to 0: from 1, choosing 2 gives 2, and choosing 2 once
// more gives 0. The new kind is stored before SyncSectionPlanes is called.
void ChooseRenderer(CCalvexApplicationSampleView& view, int32_t kind) {
    view.rendererKind = view.rendererKind == kind ? 0 : kind;
    view.SyncSectionPlanes();
    view.Invalidate();
}

// flag has to be one of the document's three collision flags, since the engine is handed those and
// not flag itself. Without an engine the flag still flips, but nothing is passed on or redrawn.
void ToggleCollisionFlag(CCalvexApplicationSampleView& view, CCalvexApplicationSampleDoc& document, bool& flag) {
    flag = !flag;
    if (hbMotraxCalvex* engine = view.GetEngine()) {
        // The engine reads the three consecutive flags from the first one's address.
        engine->SetCollisionColoring(&document.collisionColoring);
        view.Invalidate();
    }
}

void Refine(CCalvexApplicationSampleView& view, CCalvexApplicationSampleDoc& document, hbMotraxCalvex& engine) {
    // The capture below draws with OpenGL and needs this view's context current. On failure the
    // method leaves before StopRefine, so a refinement already running goes on.
    if (!view.GetSurface().MakeCurrent())
        return;
    engine.StopRefine();
    CalvexUtil::hbRefineHelpers::DepthImage image;
    {
        // The wrapper lives just for the capture and is released before the boxes are computed.
        // Projection and model view are loaded before the drawing, because the depth image has to
        // show the stock through the view's present camera.
        CalvexUtil::hbGLContextWrapper lock;
        view.SetupProjection();
        document.viewer.LoadModelView();
        DrawCallback drawStock(view);
        image.Capture(drawStock);
    }
    engine.StartRefine(CalvexUtil::hbRefineHelpers::ComputeRefineBoxes(image, engine.GetPrecision()), kRefineIntervalMs);
}

void ToggleAutoRefinement(CCalvexApplicationSampleDoc& document, hbMotraxCalvex& engine) {
    if (engine.IsAutoRefineRunning()) {
        engine.StopAutoRefine();
        document.viewUpdater.Stop();
    } else {
        // The engine and the view updater get the same interval, and both are stopped together
        // above.
        engine.StartAutoRefine(kAutoRefineIntervalMs, CalvexUtil::RefineLayout());
        document.viewUpdater.Start(kAutoRefineIntervalMs);
    }
    // The flag is read back from the engine rather than inverted, so it stays false if the start
    // did not take effect.
    document.autoRefinement = engine.IsAutoRefineRunning();
}

} // namespace

// Has to list the same ids as hbViewCommandId and the cases of RunViewCommand; a new command left
// out here is answered with false.
bool IsViewCommand(int32_t id) {
    switch (id) {
    case hbViewCommandId::SwitchProjection:
    case hbViewCommandId::CoordinateAxes:
    case hbViewCommandId::AdjustGradient:
    case hbViewCommandId::SectionPlane:
    case hbViewCommandId::ShowFramerates:
    case hbViewCommandId::AbstractRenderer:
    case hbViewCommandId::RemoveSparkles:
    case hbViewCommandId::IndexedAbstractRenderer:
    case hbViewCommandId::Refine:
    case hbViewCommandId::RefineFeaturesOnly:
    case hbViewCommandId::UseOpenGLLists:
    case hbViewCommandId::CollisionColoring:
    case hbViewCommandId::ProjectCollisionColor:
    case hbViewCommandId::MarkCollidingToolElementsOnly:
    case hbViewCommandId::CompareWithStock:
    case hbViewCommandId::TestSettings:
    case hbViewCommandId::AutoAlignment:
    case hbViewCommandId::AutoRefinement: return true;
    default: return false;
    }
}

// A case that is handled returns at once, and an id unknown to one switch falls through to the
// next. A new command therefore belongs in the first switch whose preceding null tests cover the
// pointers it uses.
void RunViewCommand(int32_t id, CCalvexApplicationSampleView& view) {
    CCalvexApplicationSampleDoc* document = view.GetDocument();
    hbMotraxCalvex* engine = view.GetEngine();
    switch (id) {
    case hbViewCommandId::SwitchProjection:
        view.orthoProjection = !view.orthoProjection;
        view.Invalidate();
        return;
    case hbViewCommandId::CoordinateAxes:
        view.showAxes = !view.showAxes;
        view.Invalidate();
        return;
    case hbViewCommandId::RemoveSparkles:
        view.removeSparkles = !view.removeSparkles;
        view.OnDraw();
        return;
    case hbViewCommandId::AbstractRenderer: ChooseRenderer(view, 1); return;
    case hbViewCommandId::IndexedAbstractRenderer: ChooseRenderer(view, 2); return;
    case hbViewCommandId::UseOpenGLLists:
        view.useDisplayLists = !view.useDisplayLists;
        view.SyncSectionPlanes();
        view.Invalidate();
        return;
    case hbViewCommandId::CompareWithStock:
        if (hbViewWindow* window = view.GetWindow()) {
            const misc::hbString path = window->ChooseStockFile();
            // An empty path means the dialog was cancelled.
            if (!path.IsEmpty())
                view.CompareWithStock(path);
        }
        return;
    case hbViewCommandId::TestSettings:
        if (hbViewWindow* window = view.GetWindow())
            window->EditTestSettings(view.testSettings);
        return;
    default: break;
    }
    // From here on document may be dereferenced; engine may still be null until the next test.
    if (!document)
        return;
    switch (id) {
    case hbViewCommandId::ShowFramerates: document->showFrameRates = !document->showFrameRates; return;
    case hbViewCommandId::AutoAlignment: document->autoAlignment = !document->autoAlignment; return;
    case hbViewCommandId::CollisionColoring: ToggleCollisionFlag(view, *document, document->collisionColoring); return;
    case hbViewCommandId::ProjectCollisionColor:
        ToggleCollisionFlag(view, *document, document->projectCollisionColor);
        return;
    case hbViewCommandId::MarkCollidingToolElementsOnly:
        ToggleCollisionFlag(view, *document, document->markCollidingToolElementsOnly);
        return;
    default: break;
    }
    if (!engine)
        return;
    switch (id) {
    case hbViewCommandId::AdjustGradient:
        AdjustGradient(*document, *engine);
        view.Invalidate();
        return;
    case hbViewCommandId::SectionPlane: ToggleSectionPlanes(view, *document, *engine); return;
    case hbViewCommandId::Refine: Refine(view, *document, *engine); return;
    case hbViewCommandId::RefineFeaturesOnly:
        // Unlike Refine, this takes no depth image, so it neither makes the context current nor
        // sets up the camera.
        engine->StopRefine();
        engine->StartRefine(CalvexUtil::hbRefineHelpers::ComputeFeatureLayout(), kRefineIntervalMs);
        return;
    case hbViewCommandId::AutoRefinement: ToggleAutoRefinement(*document, *engine); return;
    default: return;
    }
}

// Starts from the defaults, enabled and without a mark, and each case changes what differs.
// Enabled does not promise an effect: Refine is reported enabled without an engine, and
// RunViewCommand then does nothing.
hbViewCommandState ViewCommandState(int32_t id, CCalvexApplicationSampleView& view) {
    CCalvexApplicationSampleDoc* document = view.GetDocument();
    hbMotraxCalvex* engine = view.GetEngine();
    hbViewCommandState state;
    // Sets both fields, so an item that is off still counts as checkable.
    const auto check = [&](bool checked) {
        state.checkable = true;
        state.checked = checked;
    };
    switch (id) {
    case hbViewCommandId::CoordinateAxes: check(view.showAxes); break;
    case hbViewCommandId::AdjustGradient: state.enabled = engine != nullptr; break;
    case hbViewCommandId::SectionPlane:
        state.enabled = engine != nullptr;
        if (engine) {
            // The second call overwrites normal and shift; just the two flags are used. One plane
            // on is enough for the mark, and without an engine the item is disabled and has no
            // mark.
            hbkPoint3f normal;
            float shift = 0;
            bool primary = false, secondary = false;
            engine->GetPrimarySectionPlane(normal, shift, primary);
            engine->GetSecondarySectionPlane(normal, shift, secondary);
            check(primary || secondary);
        }
        break;
    // A missing document reads as unchecked, while the item stays enabled and checkable.
    case hbViewCommandId::ShowFramerates: check(document && document->showFrameRates); break;
    case hbViewCommandId::AbstractRenderer: check(view.rendererKind == 1); break;
    case hbViewCommandId::IndexedAbstractRenderer: check(view.rendererKind == 2); break;
    case hbViewCommandId::RemoveSparkles: check(view.removeSparkles); break;
    case hbViewCommandId::UseOpenGLLists: check(view.useDisplayLists); break;
    case hbViewCommandId::CollisionColoring: check(document && document->collisionColoring); break;
    case hbViewCommandId::ProjectCollisionColor: check(document && document->projectCollisionColor); break;
    case hbViewCommandId::MarkCollidingToolElementsOnly:
        check(document && document->markCollidingToolElementsOnly);
        break;
    case hbViewCommandId::AutoAlignment:
        state.enabled = document != nullptr;
        check(document && document->autoAlignment);
        break;
    case hbViewCommandId::AutoRefinement:
        // Without an engine the update leaves the item as the framework has it.
        if (engine)
            check(engine->IsAutoRefineRunning());
        break;
    default: break;
    }
    return state;
}

// A misc::hbException from the comparison ends here as a message to the user; exceptions of other
// types go on to the caller.
void CCalvexApplicationSampleView::CompareWithStock(const misc::hbString& path) {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    try {
        bool equal = false;
        engine->CompareWithStock(equal, path, testSettings, true);
    } catch (const misc::hbException& exception) {
        m_application.GetPrompt().ShowOk(exception.GetFullMessage());
    }
}
