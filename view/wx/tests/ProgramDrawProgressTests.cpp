// The draw progress of the program's view: the progress dialog of the simulation, a hidden
// child of the main window made at the first frame, shown by the engine's progress after the
// delay, its Cancel read as the abort of the draw; it goes with the main window.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/utils.h>

#include "app/hbApplication.h"
#include "app/wx/hbMainFrame.h"
#include "app/wx/hbWxProgressDialog.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/wx/tests/ProgramViewFixture.h"

namespace viewwxtest {
namespace {

class ProgramDrawProgress : public ProgramView {};

TEST_F(ProgramDrawProgress, TheProgressDialogIsAHiddenChildOfTheMainWindowThatShowsAndCancelsTheDraw) {
    auto* dialog = dynamic_cast<hbWxProgressDialog*>(wxWindow::FindWindowById(146, frame));
    ASSERT_NE(dialog, nullptr) << "no progress dialog after the first frame";
    EXPECT_EQ(dialog->GetParent(), frame);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(dialog->GetTitle().StartsWith(L"Draw preparation ...")) << dialog->GetTitle();

    // The engine reports half of a draw after the delay: the dialog shows.
    hbDrawProgress& progress = view().drawProgress;
    progress.SetShowDelay(0);
    progress.ResetTimers();
    progress.Handler().SetRange(100);
    wxMilliSleep(30);
    progress.Handler().SetPosition(50);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->GetTitle().StartsWith(L"Draw preparation ... (50%)")) << dialog->GetTitle();

    // Cancel aborts the draw.
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(dialog);
    dialog->ProcessWindowEvent(cancel);
    EXPECT_TRUE(progress.Handler().IsAborted());
    progress.Handler().SetAborted(false);
    progress.Hide();
    EXPECT_FALSE(dialog->IsShown());

    // The next frame draws without showing it.
    Frame();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(prompt.shown.empty());
}

} // namespace
} // namespace viewwxtest
