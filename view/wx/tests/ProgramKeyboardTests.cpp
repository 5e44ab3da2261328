// Keys typed in the program's window (Xvfb, real key events through wxUIActionSimulator): text
// typed into the update bar's edit stays in the edit, Ctrl+A there selects its text; the view's
// letter keys act when the view has the focus; characters the accelerators leave reach the view;
// the view's commands run from their keys (O, Ctrl+E, F4), also from the console's buttons;
// Ctrl+F plays while a record file plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbSimulationLoop.h"
#include "app/wx/hbMainFrame.h"
#include "engine/api/hbMotraxCalvex.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbViewCommands.h"
#include "view/wx/CCalvexCommandDialog.h"
#include "view/wx/CZpsTestDialog.h"
#include "view/wx/tests/CanvasAccess.h"
#include "view/wx/tests/ProgramViewFixture.h"
#include "view/wx/tests/WxTestSupport.h"

namespace viewwxtest {
namespace {

using Point = cadcam::hbTPoint3d<float>;

class ProgramKeyboard : public ProgramView {
protected:
    void SetUp() override {
        ProgramView::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        frame->Raise();
        PumpUntil([&] { return frame->IsActive(); }, std::chrono::milliseconds(2000));
    }
    // Types keys and serves the events they make.
    void Settle() {
        wxTheApp->Yield(true);
        PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    }
    Point Eye() { return document().viewer.eyePosition; }
};

TEST_F(ProgramKeyboard, LettersTypedIntoTheUpdateFieldStayThereAndTheCameraStays) {
    CalvexTest::PointerLock lock;
    wxTextCtrl* edit = frame->GetUpdateBar()->GetValueEdit();
    edit->SetFocus();
    edit->Clear();
    Settle();
    const Point eye = Eye();
    wxUIActionSimulator keys;
    // No dialog may open (Ctrl+A is also "Load record..."): an unexpected one fails the test.
    {
        wxTestingModalHook noDialog(__FILE__, __LINE__, __WXFUNCTION__);
        keys.Text("tvc5");
        Settle();
        EXPECT_EQ(edit->GetValue(), "tvc5");
        EXPECT_EQ(Eye(), eye) << "a letter reached the view's commands";
        keys.Char('A', wxMOD_CONTROL);
        Settle();
        long from = 0, to = 0;
        edit->GetSelection(&from, &to);
        EXPECT_EQ(to - from, 4) << "Ctrl+A selects the edit's text";
        noDialog.CheckUnmetExpectations();
    }
}

TEST_F(ProgramKeyboard, TheViewsLetterKeysActWhenTheViewHasTheFocus) {
    CalvexTest::PointerLock lock;
    CanvasOf(*frame).SetFocus();
    Settle();
    wxUIActionSimulator keys;
    keys.Char('t');
    Settle();
    // Top view: the eye straight above the scene's centre.
    const Point eye = Eye(), centre = document().viewer.sceneCenter;
    EXPECT_NEAR(eye.x, centre.x, 1e-3f);
    EXPECT_NEAR(eye.y, centre.y, 1e-3f);
    EXPECT_GT(eye.z, centre.z);
    keys.Char('f');
    Settle();
    // Front view: the eye on -Y of the centre.
    EXPECT_NEAR(Eye().x, centre.x, 1e-3f);
    EXPECT_LT(Eye().y, centre.y);
    EXPECT_NEAR(Eye().z, centre.z, 1e-3f);
}

TEST_F(ProgramKeyboard, ShiftAReachesTheViewAsCapitalAAndTheFKeyNeverAsACharacter) {
    CalvexTest::PointerLock lock;
    CanvasOf(*frame).SetFocus();
    Settle();
    hbMotraxCalvex* engine = app->GetEngine();
    ASSERT_NE(engine, nullptr);
    const int32_t exportQuality = engine->GetMeshExportQuality();
    wxUIActionSimulator keys;
    // Shift+A is no accelerator (A is, without Shift): the character 'A' steps the record
    // player's abort position.
    keys.Char('a', wxMOD_SHIFT);
    Settle();
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "ProgressHandler will abort on next csb step: at or above rel pos 0.100000");
    // F is Front View; the character 'f' (a new mesh export quality) never arrives.
    keys.Char('f');
    Settle();
    EXPECT_EQ(engine->GetMeshExportQuality(), exportQuality);
    EXPECT_LT(Eye().y, document().viewer.sceneCenter.y);
}

TEST_F(ProgramKeyboard, OSwitchesTheProjectionOncePerPress) {
    CalvexTest::PointerLock lock;
    CanvasOf(*frame).SetFocus();
    Settle();
    const bool ortho = view().orthoProjection;
    wxUIActionSimulator keys;
    keys.Char('o');
    Settle();
    EXPECT_NE(view().orthoProjection, ortho);
    keys.Char('o');
    Settle();
    EXPECT_EQ(view().orthoProjection, ortho);
}

TEST_F(ProgramKeyboard, OTypedInTheConsoleSwitchesTheProjectionWithAButtonFocusedAndTypesInItsEdit) {
    CalvexTest::PointerLock lock;
    frame->ShowCommandConsole();
    CCalvexCommandDialog* console = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<CCalvexCommandDialog*>(window))
            console = found;
    ASSERT_NE(console, nullptr);
    console->Raise();
    PumpUntil([&] { return console->IsActive(); }, std::chrono::milliseconds(2000));
    wxUIActionSimulator keys;
    // Without a window manager the keyboard follows the pointer: keep it over the console.
    const wxRect area = console->GetScreenRect();
    keys.MouseMove(area.GetLeft() + area.GetWidth() / 2, area.GetTop() + 10);
    const bool ortho = view().orthoProjection;
    console->FindWindow(CCalvexCommandDialog::kExecuteId)->SetFocus();
    Settle();
    keys.Char('o');
    Settle();
    EXPECT_NE(view().orthoProjection, ortho);
    console->GetEdit().SetFocus();
    Settle();
    keys.Char('o');
    Settle();
    EXPECT_NE(view().orthoProjection, ortho);
    EXPECT_EQ(console->GetEdit().GetValue(), "o");
    console->Hide();
}

TEST_F(ProgramKeyboard, F4EditsTheTestSettingsAndCtrlEOpensTheCompareDialog) {
    CalvexTest::PointerLock lock;
    CanvasOf(*frame).SetFocus();
    Settle();
    wxUIActionSimulator keys;
    // F4: Cancel keeps the record; OK with "Ignore chunk id:" ticked stores it.
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        wxTEST_DIALOG(
            {
                keys.Char(WXK_F4);
                Settle();
            },
            CalvexTest::ExpectModalDoing<CZpsTestDialog>([&](CZpsTestDialog& dialog) {
                dynamic_cast<wxCheckBox*>(dialog.FindWindow(CZpsTestDialog::kIgnoreChunkIdId))->SetValue(true);
                return button == wxID_OK ? CalvexTest::PressOk(dialog) : wxID_CANCEL;
            }));
        EXPECT_EQ(view().testSettings.ignoreChunkId, button == wxID_OK ? 1 : 0);
    }
    // Ctrl+E: the compare dialog with its filter (not the save-simulation dialog); cancelled,
    // nothing is compared.
    wxString wildcard;
    wxTEST_DIALOG(
        {
            keys.Char('e', wxMOD_CONTROL);
            Settle();
        },
        CalvexTest::ExpectModalDoing<wxFileDialog>([&](wxFileDialog& dialog) {
            wildcard = dialog.GetWildcard();
            return wxID_CANCEL;
        }));
    EXPECT_EQ(wildcard, wxString(kCompareWithStockFilter));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ProgramKeyboard, CtrlEComparesWithTheChosenFileAndShowsTheEnginesErrorInFull) {
    CalvexTest::PointerLock lock;
    CanvasOf(*frame).SetFocus();
    Settle();
    // A file of the right name that is no stock file: the engine refuses it with the file's
    // name, the byte and the reason.
    const std::wstring stock = apptest::MakeTemporaryFolder() + L"not-a-stock.wp";
    std::ofstream(std::filesystem::path(stock), std::ios::binary) << "plain text";
    prompt.Expect(L"not-a-stock.wp\", byte 0: the file does not begin with the engine files' mark");
    wxUIActionSimulator keys;
    wxTEST_DIALOG(
        {
            keys.Char('e', wxMOD_CONTROL);
            Settle();
        },
        CalvexTest::ExpectModalDoing<wxFileDialog>(
            [&](wxFileDialog& dialog) { return CalvexTest::ChooseFile(dialog, wxString(stock)); }));
    ASSERT_EQ(prompt.shown.size(), 1u);
    // The box shows the engine's whole message, as the engine itself gives it.
    misc::hbString expected;
    try {
        bool equal = false;
        app->GetEngine()->CompareWithStock(equal, misc::hbString(stock), view().testSettings, true);
    } catch (const misc::hbException& exception) {
        expected = exception.GetFullMessage();
    }
    EXPECT_FALSE(expected.IsEmpty());
    EXPECT_EQ(prompt.shown[0].text.GetText(), expected.GetText());
}

TEST_F(ProgramKeyboard, CtrlFPlaysWhileARecordFilePlaysAndIsFastOtherwise) {
    CalvexTest::PointerLock lock;
    CanvasOf(*frame).SetFocus();
    Settle();
    // A run that is marked running but never started: Play stops it at once (running cleared,
    // the record player halted) without starting a run; Fast is disabled while it runs.
    CMainFrame& run = frame->GetRun();
    wxUIActionSimulator keys;
    struct Case {
        bool playerMode;
        bool runningAfter;
    };
    const Case cases[] = {
        {true, false},  // Ctrl+F is Play while a record file plays
        {false, true},  // Ctrl+F is Fast otherwise: disabled while running
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerMode ? "record player" : "job");
        document().playerMode = c.playerMode;
        document().playerRunning = c.playerMode;
        run.started = false;
        run.running = true;
        run.fast = false;
        keys.Char('f', wxMOD_CONTROL);
        Settle();
        EXPECT_EQ(run.running, c.runningAfter);
        EXPECT_FALSE(run.fast);
        EXPECT_FALSE(run.started) << "a run was started";
        EXPECT_EQ(document().playerRunning, c.playerMode && c.runningAfter);
    }
    // Ctrl+P plays in the same state outside the record player: the key reaches the commands.
    run.running = true;
    keys.Char('p', wxMOD_CONTROL);
    Settle();
    EXPECT_FALSE(run.running);
    EXPECT_FALSE(run.started);
}

} // namespace
} // namespace viewwxtest
