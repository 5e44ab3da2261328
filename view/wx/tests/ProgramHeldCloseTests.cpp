// The program's main window closed while the view's frame is on the stack: the window keeps the
// engine, the document's handlers and the view's context until the frame has returned, then
// closes as any close does.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/wx/hbMainFrame.h"
#include "render/hbkStockHandler.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/wx/tests/ProgramViewFixture.h"

namespace viewwxtest {
namespace {

class ProgramHeldClose : public ProgramView {};

// What the frame still had once the closes were asked inside it.
struct InsideTheFrame {
    bool asked = false;
    bool engine = false;
    bool stockHandler = false;
    bool context = false;
    bool shown = false;
};

TEST_F(ProgramHeldClose, ClosesAskedInsideAFrameCloseTheWindowOnceTheFrameHasReturned) {
    SetBoxStock();
    view().rendererKind = 1;
    InsideTheFrame inside;
    hbMainFrame* const window = frame;
    CCalvexApplicationSampleView& drawing = view();
    // The capture hook runs inside the frame, before the swap: the closes the user and the
    // window system ask there are served as the stock pass serves them.
    drawing.SetFrameCaptureHook([&](const hbFrameImage&) {
        if (inside.asked)
            return;
        inside.asked = true;
        window->Close();      // the close button, File > Exit, a report box's OK
        window->Close(true);  // a close that cannot be vetoed (the session ends)
        inside.engine = app->GetEngine() != nullptr;
        inside.stockHandler = static_cast<bool>(document().stockHandler);
        inside.context = drawing.GetSurface().HasContext();
        inside.shown = window->IsShown();
    });
    canvas().Refresh(false);
    frame = nullptr;  // the window goes by itself, not by the fixture's close
    ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); })) << "the window did not close";
    ASSERT_TRUE(inside.asked) << "no frame was drawn";
    EXPECT_TRUE(inside.engine);
    EXPECT_TRUE(inside.stockHandler);
    EXPECT_TRUE(inside.context);
    EXPECT_TRUE(inside.shown);
    EXPECT_EQ(app->GetEngine(), nullptr);
    EXPECT_FALSE(document().stockHandler);
    EXPECT_TRUE(prompt.shown.empty());
}

} // namespace
} // namespace viewwxtest
