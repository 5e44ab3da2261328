#pragma once
// hbViewWindow: what the view's keys, double click and commands need of the window around the
// view and of the main window. The wx canvas implements it; a view without one (the frame
// tests) lets these requests do nothing.
#include "engine/api/hbkTestSettings.h"
#include "foundation/hbString.h"

class hbViewWindow {
public:
    virtual ~hbViewWindow() = default;
    // Asks for a repaint of the view's whole client area.
    virtual void Invalidate() = 0;
    // The main window's outer size; its position, stacking and focus stay as they are.
    virtual void ResizeMainWindow(int width, int height) = 0;
    // The automatic testing over the program's dialogs (hbAutomaticTesting.h); returns when it
    // has ended.
    virtual void RunAutomaticTesting() = 0;
    // Compare with Stock's open-file dialog (kCompareWithStockFilter); the chosen path, empty
    // when it was cancelled (and without a dialog).
    virtual misc::hbString ChooseStockFile() { return {}; }
    // The "Test settings" dialog on settings, copied back only when OK closes it.
    virtual void EditTestSettings(hbkTestSettings& /*settings*/) {}
};
