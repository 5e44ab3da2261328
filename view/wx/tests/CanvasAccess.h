#pragma once
// The main frame's view and canvas window for the GUI tests, reached from a file that does not
// see the system's GL headers (wx/glcanvas.h) beside the GL layer's names.
class CCalvexApplicationSampleView;
class hbMainFrame;
class wxWindow;

namespace viewwxtest {

CCalvexApplicationSampleView& ViewOf(hbMainFrame& frame);
wxWindow& CanvasOf(hbMainFrame& frame);

} // namespace viewwxtest
