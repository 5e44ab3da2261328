/*
 * Reaches the view and the window through the frame's canvas, which must already exist.
 */
#include "view/wx/tests/CanvasAccess.h"

#include "app/wx/hbMainFrame.h"
#include "view/wx/hbViewCanvas.h"

namespace viewwxtest {

CCalvexApplicationSampleView& ViewOf(hbMainFrame& frame) { return frame.GetCanvas()->GetView(); }
wxWindow& CanvasOf(hbMainFrame& frame) { return *frame.GetCanvas(); }

} // namespace viewwxtest
