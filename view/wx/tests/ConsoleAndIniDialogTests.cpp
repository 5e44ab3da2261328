// The engine command console and the engine ini editor: modeless windows without a parent that
// Close only hides; Execute runs the console's language on the engine; the ini editor reloads
// and saves its file; keys typed while a button has the focus go to the main window, keys typed
// in the edit stay there (Xvfb, real key events).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"
#include "view/wx/CCalvecEngineDialog.h"
#include "view/wx/CCalvexCommandDialog.h"
#include "view/wx/tests/WxTestSupport.h"

namespace {

class ModelessDialogs : public CalvexTest::WxTest {
protected:
    void TearDown() override {
        if (console)
            console->Destroy();
        if (editor)
            editor->Destroy();
        prompt.VerifyAllShown();
    }
    hbWxGuard Guard() {
        return [this](const std::function<void()>& work) {
            try {
                work();
            } catch (const misc::hbException& exception) {
                errors.push_back(exception.GetMessage().GetText());
            }
        };
    }
    // The main window's side of the keys: records each key it is handed and takes 'O'.
    hbModelessTextDialog::MainKeyRunner MainKeys() {
        return [this](const wxKeyEvent& key) {
            mainKeys.push_back(key.GetKeyCode());
            return key.GetKeyCode() == 'O';
        };
    }
    static void Press(wxWindow& window, int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(window.FindWindow(id));
        window.GetEventHandler()->ProcessEvent(click);
    }
    static void Settle() {
        CalvexTest::DispatchUntil([] { return false; }, 200);
    }

    CalvexTesting::RecordingEngine engine;
    apptest::ScriptedPrompt prompt;
    std::vector<std::wstring> errors;
    std::vector<int> mainKeys;
    CCalvexCommandDialog* console = nullptr;
    CCalvecEngineDialog* editor = nullptr;
};

TEST_F(ModelessDialogs, TheConsoleRunsItsCommandsAndCloseOnlyHidesIt) {
    console = new CCalvexCommandDialog([this] { return &engine; }, prompt, Guard(), MainKeys());
    EXPECT_EQ(console->GetTitle(), "Calvex Commands");
    EXPECT_EQ(console->GetParent(), nullptr);
    console->ShowConsole();
    EXPECT_TRUE(console->IsShown());
    console->GetEdit().ChangeValue("StopRefine ( )\nStartAutoRefine(3)");
    Press(*console, CCalvexCommandDialog::kExecuteId);
    EXPECT_EQ(engine.GetCalls({"StopRefine", "StartAutoRefine"}),
              (std::vector<std::string>{"StopRefine()", "StartAutoRefine(3, [0])"}));
    EXPECT_FALSE(wxIsBusy());

    Press(*console, hbModelessTextDialog::kCloseId);
    EXPECT_FALSE(console->IsShown());
    // Typed and not executed: the next showing puts the executed text back.
    console->GetEdit().ChangeValue("StopAutoRefine()");
    console->ShowConsole();
    EXPECT_EQ(console->GetEdit().GetValue(), "StopRefine ( )\nStartAutoRefine(3)");
    // The window's close box hides it too.
    EXPECT_FALSE(console->Close());
    EXPECT_FALSE(console->IsShown());
}

TEST_F(ModelessDialogs, ASyntaxErrorIsToldAndAnEngineErrorGoesToTheGuard) {
    console = new CCalvexCommandDialog([this] { return &engine; }, prompt, Guard(), MainKeys());
    console->GetEdit().ChangeValue("refine(ComputeFeatureLayout())");
    prompt.Expect(L"Syntax error.");
    Press(*console, CCalvexCommandDialog::kExecuteId);
    engine.ThrowOn("StartAutoRefine", 0, [] { throw misc::hbException(20001, misc::hbString(L"not available")); });
    console->GetEdit().ChangeValue("StartAutoRefine(1)");
    Press(*console, CCalvexCommandDialog::kExecuteId);
    EXPECT_EQ(errors, (std::vector<std::wstring>{L"not available"}));
    EXPECT_FALSE(wxIsBusy());
}

TEST_F(ModelessDialogs, TheIniEditorCreatesReloadsAndSavesItsFile) {
    const std::wstring path = apptest::MakeTemporaryFolder() + L"CalvexEngine.ini";
    editor = new CCalvecEngineDialog(path, Guard(), MainKeys());
    EXPECT_EQ(editor->GetTitle(), "Calvex Engine Dlg");
    editor->ReloadFile();
    EXPECT_EQ(editor->GetEdit().GetValue(), "[DebugEngine]\nShowDebugMessages = 1\niniwatcher = 1\n");
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(path)));

    editor->GetEdit().ChangeValue("[DebugEngine]\nShowDebugMessages = 0");
    Press(*editor, CCalvecEngineDialog::kSaveFileId);
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string text = "[DebugEngine]\r\nShowDebugMessages = 0\n";
    std::string expected = "\xFF\xFE";
    for (char c : text)
        expected += std::string{c, '\0'};
    EXPECT_EQ(bytes, expected);

    // Unsaved text is replaced by the file at the next reload.
    editor->GetEdit().ChangeValue("typed");
    editor->ReloadFile();
    EXPECT_EQ(editor->GetEdit().GetValue(), "[DebugEngine]\nShowDebugMessages = 0\n\n");
    EXPECT_TRUE(errors.empty());

    Press(*editor, hbModelessTextDialog::kCloseId);
    EXPECT_FALSE(editor->IsShown());
}

TEST_F(ModelessDialogs, KeysWithAButtonFocusedGoToTheMainWindowAndInTheEditTheyType) {
    CalvexTest::PointerLock lock;
    console = new CCalvexCommandDialog([this] { return &engine; }, prompt, Guard(), MainKeys());
    console->ShowConsole();
    console->Raise();
    CalvexTest::DispatchUntil([&] { return console->IsActive(); }, 2000);
    wxUIActionSimulator keys;
    // Without a window manager the keyboard follows the pointer: keep it over the console.
    const wxRect area = console->GetScreenRect();
    keys.MouseMove(area.GetLeft() + area.GetWidth() / 2, area.GetTop() + 10);

    console->FindWindow(CCalvexCommandDialog::kExecuteId)->SetFocus();
    Settle();
    keys.Char('o');
    Settle();
    EXPECT_EQ(mainKeys, (std::vector<int>{'O'}));
    EXPECT_EQ(engine.GetCalls().size(), 0u) << "the button was not pressed";

    mainKeys.clear();
    console->GetEdit().SetFocus();
    Settle();
    keys.Char('o');
    Settle();
    EXPECT_TRUE(mainKeys.empty());
    EXPECT_EQ(console->GetEdit().GetValue(), "o");
}

} // namespace
