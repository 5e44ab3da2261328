// The view's keyboard and double-click input: OnChar hands the character to the key
// dispatcher (hbViewKeys.h) with the view as its host; OnLButtonDblClk picks under the cursor;
// ShowStatusText and ZoomIntoViewport serve both.
#include <memory>
#include <string>

#include "app/hbApplication.h"
#include "app/hbChunkUndo.h"
#include "app/hbDocument.h"
#include "app/hbEngineProgressScope.h"
#include "app/hbRunGuarded.h"
#include "app/hbZPSProgress.h"
#include "engine/api/hbMotraxCalvex.h"
#include "overlays/ZpsLabelHandler.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbViewDrawCallback.h"
#include "view/hbViewKeys.h"
#include "view/hbViewLabelPicker.h"
#include "view/hbZoomIntoViewport.h"

namespace {

// The view as the keys' host: redraws, the resize and the automatic testing go to its window.
class ViewKeyHost : public hbViewKeyHost {
public:
    explicit ViewKeyHost(CCalvexApplicationSampleView& view) : m_view(view) {}
    void Invalidate() override { m_view.Invalidate(); }
    void ShowStatusText(const misc::hbString& text) override { m_view.ShowStatusText(text); }
    void ResizeMainWindow(int width, int height) override {
        if (hbViewWindow* window = m_view.GetWindow())
            window->ResizeMainWindow(width, height);
    }
    void ToggleFloorShadow() override { m_view.showFloorShadow = !m_view.showFloorShadow; }
    void RunAutomaticTesting() override {
        if (hbViewWindow* window = m_view.GetWindow())
            window->RunAutomaticTesting();
    }
    void ZoomIntoViewport() override { m_view.ZoomIntoViewport(); }

private:
    CCalvexApplicationSampleView& m_view;
};

// The zoom's progress dialog for one call (a window of the frame host, hidden when it has
// none) and the view's redraw.
class ZoomHost : public hbZoomIntoViewportHost {
public:
    ZoomHost(hbFrameHost& frame, CCalvexApplicationSampleView& view) : m_frame(frame), m_view(view) {}
    hbMotraxCalvexProgressHandler& OpenProgress() override {
        m_window = CreateProgressWindowOf(m_frame);
        m_progress = std::make_unique<ZPSProgress>(*m_window);
        m_progress->InitDialog();
        return *m_progress;
    }
    void CloseProgress() override {
        m_progress.reset();
        m_window.reset();
    }
    void Invalidate() override { m_view.Invalidate(); }

private:
    hbFrameHost& m_frame;
    CCalvexApplicationSampleView& m_view;
    std::unique_ptr<hbProgressWindow> m_window;
    std::unique_ptr<ZPSProgress> m_progress;
};

} // namespace

void CCalvexApplicationSampleView::OnChar(wchar_t character) {
    ViewKeyHost host(*this);
    DispatchViewKey(character, m_application, host);
}

void CCalvexApplicationSampleView::ShowStatusText(const misc::hbString& text) { m_frame.SetStatusText(text); }

void CCalvexApplicationSampleView::ZoomIntoViewport() {
    hbMotraxCalvex* engine = GetEngine();
    if (!GetDocument() || !engine || !m_surface.HasContext() || !m_surface.MakeCurrent())
        return;
    ScopedLock lock;
    // The depth image is taken with the projection and camera of the picture on screen.
    SetupProjection();
    GetDocument()->viewer.LoadModelView();
    DrawCallback drawStock(*this);
    ZoomHost host(m_frame, *this);
    ::ZoomIntoViewport(*engine, rendererKind, drawStock, host);
}

void CCalvexApplicationSampleView::OnLButtonDblClk(int x, int y) {
    CCalvexApplicationSampleDoc* document = GetDocument();
    hbMotraxCalvex* engine = GetEngine();
    if (!document || !engine || !m_surface.HasContext() || !m_surface.MakeCurrent())
        return;
    RunGuarded(&m_application, [&] {
        ScopedLock lock;
        // The stock alone once more, so that the depth buffer and the engine's selection state
        // match the camera now; the picture on screen stays until the redraw at the end.
        SetupProjection();
        document->viewer.LoadModelView();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        engine->SetShowTool(false);
        engine->SetTargetVisible(false, -1);
        engine->SetReflectionPass(false);
        engine->SetDrawFlag(true);
        DrawStock();

        if (document->splitMode || document->visibilityMode) {
            int32_t id = -1;
            engine->PickChunk(x, y, id);
            if (document->splitMode) {
                id = SplitChunkAt(*engine, GetAppData(), x, y);
                if (id > 0)
                    ShowStatusText(misc::hbString(L"Split off chunk with id " + std::to_wstring(id) +
                                                  L". Press 'u' to undo."));
            } else if (id > 0) {
                HideChunkWithUndo(*engine, GetAppData(), id);
                ShowStatusText(misc::hbString(L"Switched visibility for part " + std::to_wstring(id) +
                                              L" to hidden. Press 'u' to undo"));
            }
        } else {
            int32_t selected = -1;
            hbkPoint3f position;
            if (document->labelHandler) {
                hbViewLabelPicker picker(document->viewer, viewportHeight);
                int32_t index = -1;
                selected = document->labelHandler->SelectAt(picker, x, y, position, index);
            }
            if (selected == -1)
                engine->PickPoint(x, y, position);
        }
        Invalidate();
    });
}
