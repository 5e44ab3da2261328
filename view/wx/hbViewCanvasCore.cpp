/*
 * Creates and owns the view and its draw progress, and passes the canvas's calls on to the view.
 * Start-up, sizing, shut-down, typed characters and double clicks go through WindowProc, so
 * whatever they throw ends in RunGuarded. Painting, context work, list deletion and the accessors
 * call the view directly, with no guard added here.
 */
#include "view/wx/hbViewCanvasCore.h"

#include <utility>

#include "app/hbApplication.h"
#include "app/hbRunGuarded.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbDrawProgress.h"
#include "view/hbZPSDrawProgress.h"

// The view is built on *m_progress, so m_progress has to be declared, and thus initialised, before
// m_view. application is kept by reference and must outlive this object.
hbViewCanvasCore::hbViewCanvasCore(CCalvexApplicationSampleApp& application, hbFrameHost& frame,
                                   hbViewSurface& surface,
                                   std::function<std::unique_ptr<hbProgressWindow>()> makeProgressWindow)
    : m_application(application), m_progress(std::make_unique<hbZPSDrawProgress>(std::move(makeProgressWindow))),
      m_view(std::make_unique<CCalvexApplicationSampleView>(application, frame, surface, *m_progress)) {}

// Defaulted here because deleting through the unique_ptrs needs the complete types, which the
// header only declares. Members go in reverse order, so the view is destroyed before the progress
// it was given.
hbViewCanvasCore::~hbViewCanvasCore() = default;

hbViewFlags& hbViewCanvasCore::Flags() { return *m_view; }

hbNavigationController& hbViewCanvasCore::Navigation() { return m_view->GetNavigation(); }

hbPrompt& hbViewCanvasCore::Prompt() { return m_application.GetPrompt(); }

template <class Work>
void hbViewCanvasCore::WindowProc(Work&& work) {
    RunGuarded(&m_application, std::forward<Work>(work));
}

void hbViewCanvasCore::InitialUpdate(int width, int height) {
    // One guard covers both steps: when OnInitialUpdate throws, OnSize is not run.
    WindowProc([&] {
        m_view->OnInitialUpdate();
        m_view->OnSize(width, height);
    });
}

void hbViewCanvasCore::Paint() { m_view->PaintFrame(); }

bool hbViewCanvasCore::DrawsSectionPlanes() const { return m_view->GetRendererKind() != 0; }

void hbViewCanvasCore::Size(int width, int height) {
    WindowProc([&] { m_view->OnSize(width, height); });
}

void hbViewCanvasCore::Destroy() {
    WindowProc([&] { m_view->OnDestroy(); });
}

void hbViewCanvasCore::RunInContext(const std::function<void()>& work) { m_view->RunInContext(work); }

void hbViewCanvasCore::DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists) {
    m_view->DeleteToolPathLists(lists);
}

void hbViewCanvasCore::SetWindow(hbViewWindow* window) { m_view->SetWindow(window); }

void hbViewCanvasCore::Char(wchar_t character) {
    WindowProc([&] { m_view->OnChar(character); });
}

void hbViewCanvasCore::DoubleClick(int x, int y) {
    WindowProc([&] { m_view->OnLButtonDblClk(x, y); });
}
