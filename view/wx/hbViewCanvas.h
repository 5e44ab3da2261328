#pragma once
// hbViewCanvas: the window of the 3D view, a wxGLCanvas with an OpenGL compatibility-profile
// context (RGBA, double buffer, depth 24, stencil 8; Mesa offers no 32-bit depth together
// with stencil). It owns the frame core (CCalvexApplicationSampleView) and is its surface.
//
// The context is made only once the window is shown on screen (GLX needs its drawable): the
// first paint then runs the view's OnInitialUpdate, hands it the client size and draws. The
// context-creation failures are told with the texts of the steps of the same role:
//   "GetDC failed"             the window is not on screen yet (no drawable)
//   "ChoosePixelFormat failed" the display offers no such pixel format
//   "SetPixelFormat failed"    the canvas window was not created
//   "wglCreateContext failed"  wxGLContext refused
//   "wglMakeCurrent failed"    SetCurrent refused
//
// Every handler runs through the core's RunGuarded (hbViewCanvasCore): no exception reaches
// wx. A paint always validates its region (wxPaintDC first), also when the frame fails.
// ShutDown (from the main frame's close handler, before the window goes, while the core
// lives) runs the view's OnDestroy once: the core's shut-down with the context current, then
// the GL objects, then the context. A canvas destroyed without it only releases its context.
//
// The mouse navigation: the canvas binds the view's navigation (rotate, pan, zoom, wheel,
// section-plane drags) to its mouse events through hbWxNavigationGlue, with the view's context
// made current for the depth picks and errors reported through the application core. The glue
// goes at ShutDown (no event reaches the navigation after the core has shut down) or with the
// canvas.
//
// The view's draw progress is the program's progress dialog (hbWxDrawProgressWindow), made at
// the first frame as a hidden child of the main window.
//
// The canvas is the refine notifier's window side (hbRefineWindows): a repaint request or a
// status text from any thread is queued to the GUI thread (wxEvtHandler::CallAfter) and
// carried out there: Refresh of the canvas, the frame host's status text. The view detaches
// the notifier before the canvas goes, and wx drops the canvas's queued calls with it.
#include <functional>
#include <memory>

#include <wx/glcanvas.h>

#include "app/hbHosts.h"
#include "app/hbZPSRefineNotifier.h"
#include "view/hbViewSurface.h"
#include "view/wx/hbViewCanvasCore.h"
#include "view/wx/hbWxNavigationGlue.h"

class CCalvexApplicationSampleApp;

class hbViewCanvas : public wxGLCanvas, public hbViewSurface, public hbRefineWindows, public hbViewWindow {
public:
    hbViewCanvas(wxWindow* parent, CCalvexApplicationSampleApp& application, hbFrameHost& frame);
    ~hbViewCanvas() override;

    CCalvexApplicationSampleView& GetView() { return m_core->View(); }
    hbViewFlags& GetViewFlags() { return m_core->Flags(); }
    // The view host's work in the view's context (hbViewCanvasCore).
    void RunInContext(const std::function<void()>& work) { m_core->RunInContext(work); }
    void DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists) { m_core->DeleteToolPathLists(lists); }
    bool DrawsSectionPlanes() const { return m_core->DrawsSectionPlanes(); }
    void ShutDown();
    // Draws a frame now, outside a paint event (once the context exists); without one, asks
    // for a repaint.
    void PaintNow();

    // The attributes asked of the display.
    static wxGLAttributes PixelFormat();

    // hbViewSurface
    hbViewContextSetup CreateContext() override;
    bool HasContext() const override { return m_context != nullptr; }
    bool MakeCurrent() override;
    void ShowBackBuffer() override;
    void DestroyContext() override;
    hbRefineWindows* GetRefineWindows() override { return this; }

    // hbViewWindow: a repaint; the main window's outer size; the automatic testing through the
    // function the main window sets (nothing without one).
    void Invalidate() override { Refresh(true); }
    void ResizeMainWindow(int width, int height) override;
    void RunAutomaticTesting() override {
        if (m_automaticTesting)
            m_automaticTesting();
    }
    void SetAutomaticTesting(std::function<void()> run) { m_automaticTesting = std::move(run); }
    // Compare with Stock's wxFileDialog and the modal CZpsTestDialog, over the main window.
    misc::hbString ChooseStockFile() override;
    void EditTestSettings(hbkTestSettings& settings) override;

    // hbRefineWindows (any thread)
    void PostRepaint() override;
    void PostStatusText(const misc::hbString& text) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    // A character the accelerators left (the main window's key handler skipped its key down).
    void OnChar(wxKeyEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    wxSize ClientPixels() const;

    hbFrameHost& m_frame;
    std::unique_ptr<hbViewCanvasCore> m_core;
    // After the core: it goes first.
    std::unique_ptr<hbWxNavigationGlue> m_navigation;
    std::unique_ptr<wxGLContext> m_context;
    std::function<void()> m_automaticTesting;
    bool m_initialised = false;
    bool m_shutDown = false;
};
