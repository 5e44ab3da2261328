#pragma once
// hbViewCanvasCore: the canvas's hold on the view's frame core. The canvas's own files see the
// system's GL headers through wx/glcanvas.h, which cannot meet the GL layer's names; so the
// canvas reaches the core only through this header, which names no GL at all.
//
// Every call but Paint runs through WindowProc, the core's RunGuarded: a misc::hbException, a
// standard exception or anything else is reported through the document's report boxes and
// never reaches wx. Paint reports its own failures (once until a frame succeeds).
#include <functional>
#include <memory>

#include "app/hbHosts.h"
#include "view/hbViewSurface.h"
#include "view/hbViewWindow.h"

class CCalvexApplicationSampleApp;
class CCalvexApplicationSampleView;
class hbDrawProgress;
class hbNavigationController;
class hbPrompt;
namespace CalvexUtil {
struct hbToolPathDisplayLists;
} // namespace CalvexUtil

class hbViewCanvasCore {
public:
    // makeProgressWindow makes the window of the draw progress (the progress dialog), at the
    // first frame.
    hbViewCanvasCore(CCalvexApplicationSampleApp& application, hbFrameHost& frame, hbViewSurface& surface,
                     std::function<std::unique_ptr<hbProgressWindow>()> makeProgressWindow);
    ~hbViewCanvasCore();
    hbViewCanvasCore(const hbViewCanvasCore&) = delete;
    hbViewCanvasCore& operator=(const hbViewCanvasCore&) = delete;

    CCalvexApplicationSampleView& View() { return *m_view; }
    hbViewFlags& Flags();
    // The view's mouse navigation, for the canvas's wx glue.
    hbNavigationController& Navigation();

    // The application's message boxes (the canvas's dialogs report through them).
    hbPrompt& Prompt();
    // OnInitialUpdate, then the client size.
    void InitialUpdate(int width, int height);
    void Paint();
    void Size(int width, int height);
    // OnDestroy: the core's shut-down, the GL objects, the context.
    void Destroy();
    // For the view host: work with the view's context current and selected; the tool-path
    // lists deleted in it. Errors go to the caller (the document reports them).
    void RunInContext(const std::function<void()>& work);
    void DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists);
    // Whether the view draws the section planes itself (its renderer kind is not 0).
    bool DrawsSectionPlanes() const;
    // The window around the view (its redraws, the main window's resize, the automatic testing).
    void SetWindow(hbViewWindow* window);
    // A typed character and a double click at a client pixel (y down), to the view.
    void Char(wchar_t character);
    void DoubleClick(int x, int y);

private:
    template <class Work>
    void WindowProc(Work&& work);

    CCalvexApplicationSampleApp& m_application;
    // The progress dialog of the simulation as the frame's draw progress.
    std::unique_ptr<hbDrawProgress> m_progress;
    std::unique_ptr<CCalvexApplicationSampleView> m_view;
};
