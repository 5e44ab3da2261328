/*
 * Checks the application's command table: its rows, their keys and menus, and the rules that
 * enable, check and run a command. A command goes through GetCommandTable().Run, which asks the
 * row's enabled rule and then acts on the document or hands the id to the window in the context.
 * The fixture supplies scripted hosts, a window that records ids and an engine whose presence and
 * stock can be switched. Plain tests that look at rows alone do without the application.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/hbApplication.h"
#include "app/hbCommandTable.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"

namespace {

// An engine whose stock is there or not, as the test says.
class WorkpieceEngine : public CalvexTesting::RecordingEngine {
public:
    // Answers from the flag below and leaves the recording base out, so asking does not add to the
    // call log.
    bool HasWorkpiece() override { return hasWorkpiece; }
    bool hasWorkpiece = false;
};

// Stands in for the window: it lists the ids it was asked to run, in order, and reports one chosen
// id as checked. With the start value -1 none of the commands used here is checked.
class RecordingWindow : public hbCommandWindow {
public:
    void RunWindowCommand(int32_t commandId) override { ran.push_back(commandId); }
    bool IsWindowCommandChecked(int32_t commandId) override { return commandId == checkedCommand; }
    std::vector<int32_t> ran;
    int32_t checkedCommand = -1;
};

// The application with scripted hosts; its engine is set by the test.
class CommandTableTest : public ::testing::Test {
protected:
    // The engine is a fixture member, so the loader must let go of it before the application is
    // destroyed.
    void TearDown() override { application->engineLoader.engine = nullptr; }

    // Carries the application and the window but no engine: the rules find that through the
    // application, which is why tests switch engines on the loader.
    hbCommandContext Context() {
        hbCommandContext context;
        context.application = application.get();
        context.window = &window;
        return context;
    }
    // The enabled rule of id with no engine, an engine without stock and one with a stock.
    std::vector<bool> EnabledOverEngineStates(int32_t id) {
        const hbCommand* command = FindCommand(id);
        // EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value.
        // The loop condition then skips an unknown id, and the empty result fails the caller's
        // comparison.
        EXPECT_NE(command, nullptr) << id;
        std::vector<bool> answers;
        // State 0 has no engine, state 1 an engine without stock, state 2 one with stock.
        // Afterwards the loader still holds the engine with its stock, so a test that needs
        // another state must set it again.
        for (int state = 0; state < 3 && command; ++state) {
            application->engineLoader.engine = state == 0 ? nullptr : &engine;
            engine.hasWorkpiece = state == 2;
            answers.push_back(hbCommandTable::IsEnabled(*command, Context()));
        }
        return answers;
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    WorkpieceEngine engine;
    RecordingWindow window;
    // Has to stay below the hosts: the initializer runs in declaration order and passes them to
    // SetHosts. Being last, the application is also destroyed before them.
    std::unique_ptr<CCalvexApplicationSampleApp> application = [this] {
        auto app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
        app->SetHosts(prompt, frame, views, pump);
        return app;
    }();
};

// The three answers of EnabledOverEngineStates in its order, for a rule that asks for nothing, for
// an engine, and for an engine with a stock.
const std::vector<bool> kAlways = {true, true, true};
const std::vector<bool> kEngine = {false, true, true};
const std::vector<bool> kWorkpiece = {false, false, true};

} // namespace

TEST(CommandTableRowsTest, IdsAreUniqueAndTheApplicationCommandsArePresent) {
    std::set<int32_t> ids;
    for (const hbCommand& command : GetCommandTable().Rows())
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
    ASSERT_NE(FindCommand(hbCommandId::FileOpen), nullptr);
    EXPECT_STREQ(FindCommand(hbCommandId::FileOpen)->accelerator, L"Ctrl+O");
    EXPECT_STREQ(FindCommand(hbCommandId::AppAbout)->text, L"&About Calvex Application Sample...");
    EXPECT_STREQ(FindCommand(hbCommandId::KeyWords)->text, L"Calvex Application Sample Key Words");
    // A row may have an empty text and still be found by its id.
    EXPECT_STREQ(FindCommand(hbCommandId::LoadEngineLibrary)->text, L"");
    // An unknown id gives null, which callers have to check before they use the row.
    EXPECT_EQ(FindCommand(12345), nullptr);
}

// Texts are compared to the last character, including the blank that ends "Center view ". The two
// viewer settings rows are in no menu and can be reached by their key.
TEST(CommandTableRowsTest, TheCameraCommandsAndTheTargetItemHaveTheirKeys) {
    struct Row {
        int32_t id;
        hbCommandMenu menu;
        const wchar_t* text;
        const wchar_t* accelerator;
    };
    const Row rows[] = {
        {hbCommandId::Target, hbCommandMenu::View, L"T&arget", L"F10"},
        {hbCommandId::Tool, hbCommandMenu::View, L"T&ool", L"F7"},
        {hbCommandId::SideView, hbCommandMenu::View, L"Side view", L"V"},
        {hbCommandId::FrontView, hbCommandMenu::View, L"Front View", L"F"},
        {hbCommandId::TopView, hbCommandMenu::View, L"Top view", L"T"},
        {hbCommandId::CenterView, hbCommandMenu::View, L"Center view ", L"C"},
        {hbCommandId::SaveViewerSettings, hbCommandMenu::None, L"", L"Ctrl+Shift+S"},
        {hbCommandId::LoadViewerSettings, hbCommandMenu::None, L"", L"Ctrl+Shift+L"},
    };
    for (const Row& row : rows) {
        const hbCommand* command = FindCommand(row.id);
        ASSERT_NE(command, nullptr) << row.id;
        EXPECT_EQ(command->menu, row.menu) << row.id;
        EXPECT_STREQ(command->text, row.text);
        EXPECT_STREQ(command->accelerator, row.accelerator);
    }
}

// A text can show a key after a tab while the row's own accelerator stays empty, as with Save Mesh
// and Ctrl+S. The key lookup reads the accelerator, so such a row does not take the key from
// another command.
TEST_F(CommandTableTest, TheLoadSaveAndExportCommandsAreInTheFileMenuWithTheirKeysAndEnableRules) {
    const struct {
        int32_t id;
        const wchar_t* text;
        const wchar_t* accelerator;
        std::vector<bool> enabled;  // no engine, engine without stock, engine with stock
    } rows[] = {
        {hbCommandId::LoadRecord, L"Load record...", L"Ctrl+A", kEngine},
        {hbCommandId::LoadSimulation, L"Loa&d simulation ...", L"Ctrl+D", kEngine},
        // Ctrl+O stays File Open's key; the item only shows it.
        {hbCommandId::LoadProcessDefinition, L"&Load process definition ...\tCtrl+O", L"", kEngine},
        {hbCommandId::LoadTargetMesh, L"Load target mesh", L"", kWorkpiece},
        // Ctrl+E is not the command's own key; the item only shows it.
        {hbCommandId::SaveSimulation, L"Sav&e simulation ...\tCtrl+E", L"", kEngine},
        {hbCommandId::SaveMesh, L"&Save Mesh...\tCtrl+S", L"", kWorkpiece},
        {hbCommandId::SaveRotationalProfile, L"Save Rotational Profile", L"", kWorkpiece},
        {hbCommandId::SaveInterpolatedRotationalProfile, L"Save Interpolated Rotational Profile", L"", kWorkpiece},
        {hbCommandId::SaveSplitOffMesh, L"Save split off mesh...", L"", kEngine},
    };
    for (const auto& row : rows) {
        const hbCommand* command = FindCommand(row.id);
        ASSERT_NE(command, nullptr) << row.id;
        EXPECT_EQ(command->menu, hbCommandMenu::File) << row.id;
        EXPECT_STREQ(command->text, row.text) << row.id;
        EXPECT_STREQ(command->accelerator, row.accelerator) << row.id;
        // For example, Load target mesh needs a stock to work on: false, false, true.
        EXPECT_EQ(EnabledOverEngineStates(row.id), row.enabled) << row.id;
    }
}

TEST_F(CommandTableTest, TheOtherApplicationRowsHaveTheirEnableRulesAndCheckMarks) {
    const struct {
        int32_t id;
        std::vector<bool> enabled;
        bool hasCheckMark;
    } rows[] = {
        {hbCommandId::FileOpen, kAlways, false},   {hbCommandId::Exit, kAlways, false},
        {hbCommandId::Tool, kEngine, true},        {hbCommandId::SideView, kAlways, false},
        {hbCommandId::Parameters, kEngine, false}, {hbCommandId::Play, kAlways, true},
        {hbCommandId::Fast, kAlways, false},       {hbCommandId::DoLoop, kAlways, true},
        {hbCommandId::DialogBar, kAlways, true},   {hbCommandId::RecordFrameRates, kAlways, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(EnabledOverEngineStates(row.id), row.enabled) << row.id;
        // Tests whether the row has a check rule at all, not whether the command is checked now.
        EXPECT_EQ(static_cast<bool>(FindCommand(row.id)->checked), row.hasCheckMark) << row.id;
    }
}

TEST_F(CommandTableTest, RunAsksTheEnabledRuleAgainSoThatAKeyCannotRunADisabledCommand) {
    application->engineLoader.engine = nullptr;
    // Load record needs the engine: refused, the window is not asked.
    EXPECT_FALSE(GetCommandTable().Run(hbCommandId::LoadRecord, Context()));
    EXPECT_TRUE(window.ran.empty());
    application->engineLoader.engine = &engine;
    EXPECT_TRUE(GetCommandTable().Run(hbCommandId::LoadRecord, Context()));
    EXPECT_EQ(window.ran, std::vector<int32_t>{hbCommandId::LoadRecord});
    // An id the table does not have runs nothing.
    EXPECT_FALSE(GetCommandTable().Run(12345, Context()));
}

TEST_F(CommandTableTest, DocumentRowsWorkOnTheDocumentAndTheToolCheckMarkFollowsIt) {
    application->engineLoader.engine = &engine;
    const hbCommand& tool = *FindCommand(hbCommandId::Tool);
    // The start value is read, not assumed, so the test holds whichever default the document has.
    const bool before = application->GetDocument()->showTool;
    EXPECT_EQ(hbCommandTable::IsChecked(tool, Context()), before);
    // The views may have been redrawn before, so the counts below are relative: the tool switch
    // makes it redraws + 1, the top view redraws + 2.
    const int redraws = views.redraws;
    ASSERT_TRUE(GetCommandTable().Run(hbCommandId::Tool, Context()));
    EXPECT_EQ(application->GetDocument()->showTool, !before);
    EXPECT_EQ(hbCommandTable::IsChecked(tool, Context()), !before);
    EXPECT_EQ(views.redraws, redraws + 1);
    // The preset views redraw after the camera moved; the store's save does not.
    ASSERT_TRUE(GetCommandTable().Run(hbCommandId::TopView, Context()));
    EXPECT_EQ(views.redraws, redraws + 2);
}

// These rows have no effect of their own: the window receives the id and decides. Comparing the
// whole list proves that each id arrived once and in order.
TEST_F(CommandTableTest, WindowRowsReachTheWindowAndTheDialogBarCheckMarkIsTheWindows) {
    const std::vector<int32_t> ids = {hbCommandId::FileNew,   hbCommandId::FileOpen,    hbCommandId::AppAbout,
                                      hbCommandId::DialogBar, hbCommandId::CommandLine, hbCommandId::OpenCalvexEngine};
    for (int32_t id : ids)
        EXPECT_TRUE(GetCommandTable().Run(id, Context())) << id;
    EXPECT_EQ(window.ran, ids);
    // The engine's console and ini editor: Debug items, always enabled.
    for (const auto& [id, text, accelerator] : {std::tuple(hbCommandId::CommandLine, L"Command Line", L"Shift+F4"),
                                                std::tuple(hbCommandId::OpenCalvexEngine, L"Open Calvex Engine", L"Ctrl+N")}) {
        EXPECT_EQ(FindCommand(id)->menu, hbCommandMenu::Debug);
        EXPECT_STREQ(FindCommand(id)->text, text);
        EXPECT_STREQ(FindCommand(id)->accelerator, accelerator);
        EXPECT_EQ(EnabledOverEngineStates(id), kAlways) << id;
    }
    const hbCommand& dialogBar = *FindCommand(hbCommandId::DialogBar);
    EXPECT_FALSE(hbCommandTable::IsChecked(dialogBar, Context()));
    // The window's answer is changed, not the table, and the check mark follows at once because
    // the rule asks each time.
    window.checkedCommand = hbCommandId::DialogBar;
    EXPECT_TRUE(hbCommandTable::IsChecked(dialogBar, Context()));
    // Without a window (and without a run) the rows do nothing and check nothing.
    hbCommandContext bare;
    // True says that the row exists and its rule allowed it, not that something was done: this
    // context has neither window nor application.
    EXPECT_TRUE(GetCommandTable().Run(hbCommandId::FileOpen, bare));
    EXPECT_TRUE(GetCommandTable().Run(hbCommandId::Play, bare));
    EXPECT_FALSE(hbCommandTable::IsChecked(dialogBar, bare));
}

TEST(CommandTableAddTest, RowsOfAnotherAreaAreAppendedAndARepeatedIdIsRefusedWhole) {
    // Works on a copy, so the added rows do not show up in the shared table.
    hbCommandTable table = GetCommandTable();
    const std::size_t size = table.Rows().size();
    int runs = 0;
    // After the accelerator come the action, the enabled rule and the check rule, and each may be
    // empty. The first row has no enabled rule and counts as enabled; the second has a rule that
    // says no and no action.
    table.Add({{40001, hbCommandMenu::View, L"First", L"", [&](const hbCommandContext&) { ++runs; }, {}, {}},
               {40002, hbCommandMenu::View, L"Second", L"Ctrl+9", {}, [](const hbCommandContext&) { return false; }, {}}});
    ASSERT_EQ(table.Rows().size(), size + 2);
    EXPECT_TRUE(table.Run(40001, {}));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(table.Run(40002, {}));
    // A repeat of a row in the table, and a repeat inside the new rows: nothing is added.
    const std::vector<std::vector<hbCommand>> refused = {
        {{40003, hbCommandMenu::View, L"Third", L"", {}, {}, {}},
         {hbCommandId::Play, hbCommandMenu::View, L"Again", L"", {}, {}, {}}},
        {{40004, hbCommandMenu::View, L"Fourth", L"", {}, {}, {}},
         {40004, hbCommandMenu::View, L"Fourth again", L"", {}, {}, {}}},
    };
    for (const std::vector<hbCommand>& rows : refused) {
        try {
            // Both lists begin with a row that would be fine alone. The size must still be size +
            // 2 afterwards, which shows that a refused list leaves no part of itself behind.
            table.Add(rows);
            ADD_FAILURE() << "a repeated id was added";
        } catch (const misc::hbException& exception) {
            // The refusal has to say that a command id is the reason.
            EXPECT_NE(exception.GetFullMessage().GetText().find(L"command id"), std::wstring::npos);
        }
        EXPECT_EQ(table.Rows().size(), size + 2);
    }
}
