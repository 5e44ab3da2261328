#pragma once
// hbViewSurface: the window side of the view's OpenGL context, as the frame core needs it. The
// wx canvas implements it over wxGLCanvas and wxGLContext; tests over a headless context.
//
// The context is created once (compatibility profile, RGBA, double buffer, depth 24, stencil
// 8) and only on a window that is shown; MakeCurrent makes it current on the calling (GUI)
// thread.
#include "foundation/hbString.h"

class hbRefineWindows;

// The outcome of CreateContext: ok, or the failure text the view shows in a box (one of
// "GetDC failed", "ChoosePixelFormat failed", "SetPixelFormat failed", "wglCreateContext
// failed", "wglMakeCurrent failed", by the step of the same role).
struct hbViewContextSetup {
    bool ok = false;
    bool created = false;  // the context is new (made by this call)
    misc::hbString failure;
};

class hbViewSurface {
public:
    virtual ~hbViewSurface() = default;
    // Creates the context when there is none, then makes it current.
    virtual hbViewContextSetup CreateContext() = 0;
    // The context exists (the view draws nothing without it).
    virtual bool HasContext() const = 0;
    // Makes the context current; false when there is none or it cannot be made current.
    virtual bool MakeCurrent() = 0;
    // Shows the back buffer.
    virtual void ShowBackBuffer() = 0;
    // Releases the context (no context current afterwards); nothing when there is none.
    virtual void DestroyContext() = 0;
    // The windows the refine notifier posts to (the view's repaint, the main frame's status
    // bar); none without a window system.
    virtual hbRefineWindows* GetRefineWindows() { return nullptr; }
};
