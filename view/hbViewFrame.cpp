// The frame sequence of CCalvexApplicationSampleView: OnDraw, its failure report and the
// hand-over of the refine regions.
#include <cstdio>
#include <exception>
#include <string>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbFrameDepth.h"
#include "render/hbkStockHandler.h"
#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbException.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbViewDrawCallback.h"

namespace {

constexpr wchar_t kDrawProgressTitle[] = L"Draw preparation ...";
constexpr wchar_t kAbortedDrawText[] = L"Aborted Draw";
// The dialog shows itself only after this much drawing; while a simulation runs, much later.
constexpr float kShowDelayMs = 500.0f;
constexpr float kShowDelayRunningMs = 10000.0f;

// drawDepth up for the life of the frame, down again on every way out.
class DrawDepthScope {
public:
    explicit DrawDepthScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~DrawDepthScope() { --m_depth; }
    DrawDepthScope(const DrawDepthScope&) = delete;
    DrawDepthScope& operator=(const DrawDepthScope&) = delete;

private:
    int& m_depth;
};

} // namespace

void CCalvexApplicationSampleView::OnDraw() {
    if (drawDepth > 0)
        return;
    DrawDepthScope depth(drawDepth);
    // The stock pass serves window events; a close of the window among them would free the
    // engine, the document's handlers and this view's context under the frame, a new job
    // would replace the stock handler under its draw. Both wait for the frame's end.
    hbFrameScope frame;
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (document && document->showFrameRates) {
        m_frameStart = std::chrono::steady_clock::now();
        m_lastFrameTime = 0;
    }
    if (!m_surface.HasContext())
        return;
    if (document && document->busyCounter > 0) {
        document->drawCompleted = true;
        return;
    }
    if (document)
        document->drawCompleted = false;
    if (!m_surface.MakeCurrent())
        return;
    ScopedLock lock;

    // Left by an exception: the engine keeps no handler of this frame, the dialog goes, and
    // the modelview pushed by ClearBackground is popped, so that failing frames do not fill
    // the matrix stack.
    bool progressRegistered = false;
    struct FrameExit {
        CCalvexApplicationSampleView& view;
        bool& progressRegistered;
        ~FrameExit() {
            if (std::uncaught_exceptions() == 0)
                return;
            try {
                if (progressRegistered) {
                    view.drawProgress.Hide();
                    if (hbMotraxCalvex* engine = view.GetEngine())
                        engine->SetProgressHandler(nullptr);
                }
                if (view.m_modelViewPushed) {
                    view.glMatrixMode(GL_MODELVIEW);
                    view.glPopMatrix();
                    view.m_modelViewPushed = false;
                }
            } catch (...) {
                std::fputs("ZPS: cleaning up after a failed frame failed\n", stderr);
            }
        }
    } frameExit{*this, progressRegistered};

    ClearBackground();
    if (showFloorShadow)
        RenderFloorShadowTexture();
    SetupProjection();
    if (document) {
        glMatrixMode(GL_MODELVIEW);
        document->viewer.LoadModelView();
    }
    SetupLighting();

    // The engine is asked for at each use: the progress dialog, the engine's own progress
    // reports and message boxes run queued window events, and a close among them frees it.
    if (hbMotraxCalvex* engine = GetEngine(); document && document->useTransparency && engine) {
        float red = 0, green = 0, blue = 0, alpha = 0;
        engine->GetWorkpieceColor(red, green, blue, alpha);
        engine->SetWorkpieceColor(red, green, blue, document->transparencyAlpha);
    }

    if (!drawProgress.HasWindow()) {
        drawProgress.Create();
        drawProgress.Handler().SetTitle(misc::hbString(kDrawProgressTitle));
    }
    drawProgress.SetShowDelay(m_frame.IsRunning() ? kShowDelayRunningMs : kShowDelayMs);
    drawProgress.ResetTimers();
    if (hbMotraxCalvex* engine = GetEngine()) {
        engine->SetProgressHandler(&drawProgress.Handler());
        progressRegistered = true;
    }

    DrawStockPass();

    if (drawProgress.Handler().IsAborted()) {
        drawProgress.Handler().SetAborted(false);
        m_application.GetPrompt().ShowOk(misc::hbString(kAbortedDrawText));
    } else {
        UpdateRefineLayout();
    }

    drawProgress.Hide();
    if (hbMotraxCalvex* engine = GetEngine())
        engine->SetProgressHandler(nullptr);
    progressRegistered = false;

    // The stock pass serves window events (the progress dialog, the engine's reports, the
    // boxes). The main window holds its close until the frame's end, but a view shut down by
    // other means loses its context, and the pushed modelview with it. The frame ends there
    // instead of going on with no context current (the overlays' lists got no names); a
    // context that can no longer be made current ends it too. A handler that left another
    // context current gets this one made current again.
    if (!m_surface.HasContext() || !m_surface.MakeCurrent()) {
        m_modelViewPushed = false;
        return;
    }
    DrawOverlays(document);
    if (sectionPlaneMouseController)
        sectionPlaneMouseController->UpdateModelView();
    FinishFrame();

    if (document && document->showFrameRates) {
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_frameStart).count();
        document->frameRateRecorder.AddFrameTime(t - m_lastFrameTime);
        m_lastFrameTime = t;
    }
}

void CCalvexApplicationSampleView::UpdateRefineLayout() {
    hbMotraxCalvex* engine = GetEngine();
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!m_surface.HasContext() || !engine || !document || !document->viewUpdater.IsRunning())
        return;
    DrawCallback callback(*this);
    engine->UpdateAutoRefineLayout(document->viewUpdater.GetRefineBoxes(callback, engine->GetPrecision()));
}

void CCalvexApplicationSampleView::ReportFrameFailure(const std::wstring& text, const std::function<void()>& report) {
    m_frameFailed = true;
    if (!m_failureReported) {
        m_failureReported = true;
        report();
        return;
    }
    std::fprintf(stderr, "ZPS: frame failed: %ls\n", text.c_str());
}

void CCalvexApplicationSampleView::PaintFrame() {
    m_frameFailed = false;
    try {
        OnDraw();
    } catch (const misc::hbException& exception) {
        ReportFrameFailure(exception.GetFullMessage().GetText(), [&] {
            if (CCalvexApplicationSampleDoc* document = GetDocument())
                document->ReportException(exception);
            else
                m_application.GetPrompt().ShowOk(exception.GetFullMessage());
        });
    } catch (const std::exception& exception) {
        ReportFrameFailure(misc::hbString(std::string(exception.what())).GetText(), [&] {
            if (CCalvexApplicationSampleDoc* document = GetDocument())
                document->ReportStdException(exception);
            else
                m_application.GetPrompt().ShowOk(misc::hbString(std::string(exception.what())));
        });
    } catch (...) {
        ReportFrameFailure(L"unknown exception", [&] {
            if (CCalvexApplicationSampleDoc* document = GetDocument())
                document->ReportUnknownException();
        });
    }
    if (!m_frameFailed)
        m_failureReported = false;
}
