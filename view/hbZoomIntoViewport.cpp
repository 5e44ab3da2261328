/*
 * Runs one zoom request between opening and closing a progress dialog, with two nested levels of
 * clean-up. The inner level puts the selection mode back, the outer one detaches the progress
 * handler, closes the dialog and asks for a redraw. Each level undoes only what had been reached
 * when the error came, and then passes the error on.
 */
#include "view/hbZoomIntoViewport.h"

#include <exception>
#include <iostream>

#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "foundation/hbException.h"
#include "render/hbDepthImage.h"
#include "render/hbRefineBoxes.h"

namespace {

constexpr int32_t kZoomSelectionMode = 6;
constexpr int32_t kKeptSelectionMode = 3;

// Runs a clean-up step while an earlier error is on its way out: a failure of the step is
// written to the debug output so that the first error is the one reported.
template <class Step>
void CleanUpAfterError(const char* what, Step&& step) {
    try {
        step();
    } catch (const misc::hbException& exception) {
        std::cerr << "ZPS: ZoomIntoViewport: " << what << " failed: " << exception.GetFullMessage().ToNarrow() << "\n";
    } catch (const std::exception& exception) {
        std::cerr << "ZPS: ZoomIntoViewport: " << what << " failed: " << exception.what() << "\n";
    } catch (...) {
        std::cerr << "ZPS: ZoomIntoViewport: " << what << " failed\n";
    }
}

} // namespace

void ZoomIntoViewport(hbMotraxCalvex& engine, int32_t rendererKind,
                      CalvexUtil::hbRefineHelpers::DrawCallback& drawStock, hbZoomIntoViewportHost& host) {
    // Outside the try block: if opening fails, there is no dialog to close and no handler to
    // unregister.
    hbMotraxCalvexProgressHandler& progress = host.OpenProgress();
    try {
        progress.SetTitle(misc::hbString(L"Zooming into viewport..."));
        engine.SetProgressHandler(&progress);
        // Read before the inner try block, whose handler needs a valid mode to put back.
        const int32_t mode = engine.GetSelectionMode();
        try {
            if (rendererKind != 0) {
                CalvexUtil::hbRefineHelpers::DepthImage image;
                image.Capture(drawStock);
                const cadcam::hb3dBoundingBox<float> box =
                    CalvexUtil::hbRefineHelpers::GetDepthImageBoundingBox(image);
                engine.SetZoomBox(box.min, box.max);
            } else {
                // For example, mode 1 becomes 6 for the clearing and 1 again afterwards, while
                // mode 3 stays 3 throughout.
                if (mode != kKeptSelectionMode)
                    engine.SetSelectionMode(kZoomSelectionMode);
                engine.ClearSelection();
            }
        } catch (...) {
            // A failure in here is caught and finished inside the helper, so the bare throw that
            // follows still rethrows the first error.
            CleanUpAfterError("restoring the selection mode", [&] { engine.SetSelectionMode(mode); });
            throw;
        }
        // Kept out of the inner try block, so a failure here is not answered by a second attempt
        // but goes straight to the outer clean-up.
        engine.SetSelectionMode(mode);
    } catch (...) {
        CleanUpAfterError("unregistering the progress handler", [&] { engine.SetProgressHandler(nullptr); });
        CleanUpAfterError("closing the progress dialog", [&] { host.CloseProgress(); });
        host.Invalidate();
        throw;
    }
    // The engine must let go of the handler before CloseProgress ends its life, or it would keep a
    // dangling pointer.
    engine.SetProgressHandler(nullptr);
    host.CloseProgress();
    host.Invalidate();
}
