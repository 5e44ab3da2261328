#include <gtest/gtest.h>

#include <set>

#include "app/hbCommandTable.h"

TEST(CommandTableTest, IdsAreUniqueAndTheApplicationCommandsArePresent) {
    std::set<int32_t> ids;
    for (const hbCommand& command : GetCommandTable())
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
    ASSERT_NE(FindCommand(hbCommandId::FileOpen), nullptr);
    EXPECT_STREQ(FindCommand(hbCommandId::FileOpen)->accelerator, L"Ctrl+O");
    EXPECT_STREQ(FindCommand(hbCommandId::AppAbout)->text, L"&About Calvex Application Sample...");
    EXPECT_STREQ(FindCommand(hbCommandId::KeyWords)->text, L"Calvex Application Sample Key Words");
    EXPECT_STREQ(FindCommand(hbCommandId::LoadEngineLibrary)->text, L"");
    EXPECT_EQ(FindCommand(12345), nullptr);
}

TEST(CommandTableTest, TheCameraCommandsAndTheTargetItemHaveTheirKeys) {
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

TEST(CommandTableTest, TheLoadSaveAndExportCommandsAreInTheFileMenuWithTheirKeysAndEnableRules) {
    const struct {
        int32_t id;
        const wchar_t* text;
        const wchar_t* accelerator;
        hbCommandEnable enable;
    } rows[] = {
        {hbCommandId::LoadRecord, L"Load record...", L"Ctrl+A", hbCommandEnable::EngineExists},
        {hbCommandId::LoadSimulation, L"Loa&d simulation ...", L"Ctrl+D", hbCommandEnable::EngineExists},
        // Ctrl+O stays File Open's key; the item only shows it.
        {hbCommandId::LoadProcessDefinition, L"&Load process definition ...\tCtrl+O", L"",
         hbCommandEnable::EngineExists},
        {hbCommandId::LoadTargetMesh, L"Load target mesh", L"", hbCommandEnable::EngineWithWorkpiece},
        // Ctrl+E is not the command's own key; the item only shows it.
        {hbCommandId::SaveSimulation, L"Sav&e simulation ...\tCtrl+E", L"", hbCommandEnable::EngineExists},
        {hbCommandId::SaveMesh, L"&Save Mesh...\tCtrl+S", L"", hbCommandEnable::EngineWithWorkpiece},
        {hbCommandId::SaveRotationalProfile, L"Save Rotational Profile", L"", hbCommandEnable::EngineWithWorkpiece},
        {hbCommandId::SaveInterpolatedRotationalProfile, L"Save Interpolated Rotational Profile", L"",
         hbCommandEnable::EngineWithWorkpiece},
        {hbCommandId::SaveSplitOffMesh, L"Save split off mesh...", L"", hbCommandEnable::EngineExists},
    };
    for (const auto& row : rows) {
        const hbCommand* command = FindCommand(row.id);
        ASSERT_NE(command, nullptr) << row.id;
        EXPECT_EQ(command->menu, hbCommandMenu::File) << row.id;
        EXPECT_STREQ(command->text, row.text) << row.id;
        EXPECT_STREQ(command->accelerator, row.accelerator) << row.id;
        EXPECT_EQ(command->enable, row.enable) << row.id;
    }
}
