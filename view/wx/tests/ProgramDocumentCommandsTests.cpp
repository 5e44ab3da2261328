// The document's commands in the program (Xvfb, the engine library): "Zoom to Bounding Box"
// from the Analysis menu through its dialog to the picture, and the engine's console from the
// Debug menu. The frames are saved as PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <wx/testing.h>

#include "app/hbApplication.h"
#include "app/hbCommandTable.h"
#include "app/hbDocument.h"
#include "app/wx/hbMainFrame.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/wx/CCalvexCommandDialog.h"
#include "view/wx/CZoomToBB.h"
#include "view/wx/tests/ProgramViewFixture.h"
#include "view/wx/tests/WxTestSupport.h"

namespace viewwxtest {
namespace {

// The first and the last column of image that hold a pixel other than the background.
std::pair<int, int> CoveredColumns(const hbFrameImage& image) {
    int first = image.width, last = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (!(At(image, x, y) == kWhite)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

class ProgramDocumentCommands : public ProgramView {
protected:
    void SetUp() override {
        ProgramView::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetBoxStock();
    }
    void SendMenuCommand(int32_t command) {
        wxCommandEvent event(wxEVT_MENU, hbMainFrame::WxIdOf(command));
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(ProgramDocumentCommands, TheZoomBoxShowsOnlyTheStockInsideTheBoxEnteredInItsDialog) {
    document().showToolPath = false;
    view().showAxes = false;
    const int whole = CoveredPixels(Frame());
    SavePng(captured, "zoom_box_before");
    ASSERT_GT(whole, 1000);
    const auto [leftBefore, rightBefore] = CoveredColumns(captured);

    // The box covers the half x > 0 of the stock; its lower z lies above its upper z, so the
    // corners change places before the engine gets them.
    const double corners[] = {0, -40, 20, 40, 40, -20};
    int shown = 0;
    wxTEST_DIALOG(SendMenuCommand(32861), CalvexTest::ExpectModalDoing<CZoomToBB>([&](CZoomToBB& dialog) {
                      ++shown;
                      for (int k = 0; k < 6; ++k)
                          dialog.GetEdit(k).SetValue(wxString::Format("%g", corners[k]));
                      // OK would close it now (ShowModal is intercepted: the dialog is not modal).
                      EXPECT_TRUE(dialog.GetCoordinates().CanAccept());
                      return wxID_OK;
                  }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(document().zoomBoxLower, hbkPoint3f(40, 40, -20));
    EXPECT_EQ(document().zoomBoxUpper, hbkPoint3f(0, -40, 20));

    const int half = CoveredPixels(Frame());
    SavePng(captured, "zoom_box_half");
    EXPECT_LT(half, whole * 3 / 4);
    EXPECT_GT(half, whole / 4);
    // Seen from (60, -100, 120) the stock's left end is its corner (-30, -30) and its right end
    // the corner (30, 30): the left end moves to the right by about a third of the stock's
    // width, the right end stays.
    const auto [leftAfter, rightAfter] = CoveredColumns(captured);
    EXPECT_GT(leftAfter - leftBefore, (rightBefore - leftBefore) / 5);
    EXPECT_NEAR(rightAfter, rightBefore, 3);
}

TEST_F(ProgramDocumentCommands, CommandLineShowsTheOneEngineConsole) {
    const auto consoles = [] {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* console = dynamic_cast<CCalvexCommandDialog*>(window); console && console->IsShown())
                ++count;
        return count;
    };
    EXPECT_EQ(consoles(), 0);
    SendMenuCommand(hbCommandId::CommandLine);
    EXPECT_EQ(consoles(), 1);
    SendMenuCommand(hbCommandId::CommandLine);
    EXPECT_EQ(consoles(), 1);
}

} // namespace
} // namespace viewwxtest
