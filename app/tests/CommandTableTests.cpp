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
