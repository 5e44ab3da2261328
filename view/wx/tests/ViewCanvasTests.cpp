// The view in the program's main frame on a display (Xvfb under scripts/test), over the engine
// library with a box stock: frames captured before the swap, saved as PNG files in the build
// tree and probed; resizing; closing shuts the core down before the context goes.
#include <gtest/gtest.h>

#include <thread>

#include <wx/app.h>
#include <wx/statusbr.h>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/wx/hbMainFrame.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/wx/tests/CanvasAccess.h"
#include "view/wx/tests/ProgramViewFixture.h"

namespace viewwxtest {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ViewCanvas : public ProgramView {};

TEST_F(ViewCanvas, TheFirstFrameCoversTheWholeClientAreaAndShowsTheJobsStock) {
    // The opened job's stock, drawn by the engine itself (kind 0, the default), fills the
    // middle of the frame.
    SavePng(captured, "view_canvas_first_frame");
    // Asked of the canvas itself, not taken from the 480 x 360 set on the frame, since the frame's
    // client area and the canvas are different windows.
    const wxSize size = CanvasOf(*frame).GetClientSize();
    EXPECT_EQ(captured.width, size.GetWidth());
    EXPECT_EQ(captured.height, size.GetHeight());
    EXPECT_NE(At(captured, captured.width / 2, captured.height / 2), kWhite);
}

TEST_F(ViewCanvas, TheBoxStockCoversTheSamePixelsWhicheverApplicationRendererDrawsIt) {
    SetBoxStock();
    struct Case {
        int32_t kind;
        bool lists;
        const char* name;
    };
    for (const Case& c : {Case{1, false, "view_canvas_kind1"}, Case{2, false, "view_canvas_kind2"},
                          Case{2, true, "view_canvas_kind2_lists"}}) {
        view().rendererKind = c.kind;
        view().useDisplayLists = c.lists;
        // Each round gets the same stored image with new contents, so it is saved and probed
        // before the next frame is drawn.
        const hbFrameImage& image = Frame();
        SavePng(image, c.name);
        // GL rows run upwards: (1, 1) is next to the bottom left corner and the next probe next to
        // the top right. Both must show background, while the centre, where the camera looks, must
        // show stock.
        EXPECT_EQ(At(image, 1, 1), kWhite) << c.name;
        EXPECT_EQ(At(image, image.width - 2, image.height - 2), kWhite) << c.name;
        EXPECT_NE(At(image, image.width / 2, image.height / 2), kWhite) << c.name;
    }
}

TEST_F(ViewCanvas, KindZeroDrawsTheStockThroughTheEnginesOwnDisplay) {
    SetBoxStock();
    view().rendererKind = 0;
    const hbFrameImage& image = Frame();
    SavePng(image, "view_canvas_kind0");
    // Drawing brought up no message for the user.
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(At(image, 1, 1), kWhite);
    EXPECT_EQ(At(image, image.width - 2, image.height - 2), kWhite);
    EXPECT_NE(At(image, image.width / 2, image.height / 2), kWhite);
}

TEST_F(ViewCanvas, TheFrameFollowsTheWindowsSize) {
    SetBoxStock();
    view().rendererKind = 2;
    frame->SetClientSize(640, 300);
    const wxSize size = CanvasOf(*frame).GetClientSize();
    // Waits for the size and not just for one more frame, because a frame of the old size may
    // still come first.
    ASSERT_TRUE(PumpUntil([&] { return captured.width == size.GetWidth() && captured.height == size.GetHeight(); }))
        << captured.width << " x " << captured.height;
    const hbFrameImage& image = Frame();
    SavePng(image, "view_canvas_resized");
    EXPECT_EQ(image.width, size.GetWidth());
    EXPECT_EQ(At(image, 1, 1), kWhite);
    EXPECT_NE(At(image, image.width / 2, image.height / 2), kWhite);
}

TEST_F(ViewCanvas, TheRefineNotifierRepaintsTheCanvasAndWritesTheStatusBarFromAnotherThread) {
    ASSERT_TRUE(document().refineNotifier);
    // Read before the thread starts, so a repaint it asks for can't be missed.
    const int before = captures;
    // The thread gets its own copy of the notifier and touches neither the fixture nor the
    // document.
    std::thread worker([notifier = document().refineNotifier] {
        notifier->Redraw();
        notifier->RefineStarted();
    });
    // No events are served during the join, so the notifier's calls must return without waiting
    // for this thread; the repaint and the status text are awaited afterwards by PumpUntil.
    worker.join();
    wxStatusBar* statusBar = frame->GetStatusBar();
    ASSERT_NE(statusBar, nullptr);
    EXPECT_TRUE(PumpUntil([&] {
        return captures > before && statusBar->GetStatusText(0) == wxString(L"Starting detail rendering");
    })) << captures - before << " frames, status \"" << statusBar->GetStatusText(0) << "\"";
}

TEST_F(ViewCanvas, ClosingFreesTheEngineAndTheDocumentsHandlersWithTheContextCurrent) {
    SetBoxStock();
    view().rendererKind = 1;
    Frame();
    frame->Close(true);
    // TearDown must not close the window a second time, as wx deletes it once events are served.
    frame = nullptr;
    // Checked before any event is served: the engine has to be gone when Close returns, not when
    // the window is deleted later. The application still owns the document, so its handler can be
    // looked at.
    EXPECT_EQ(app->GetEngine(), nullptr);
    EXPECT_FALSE(document().stockHandler);
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
}

} // namespace
} // namespace viewwxtest
