// The "Select chunk id" dialog with the recording engine: the engine's ids sorted as text
// (gaps left by splits kept), the chosen id handed back, no chunks leaving only Cancel, OK
// without a choice keeping the dialog open.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/testing.h>

#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "view/wx/CChunkDialog.h"
#include "view/wx/tests/WxTestSupport.h"

namespace {

class ChunkDialog : public CalvexTest::WxTest {
protected:
    void TearDown() override { prompt.VerifyAllShown(); }
    // Runs the dialog modally; while it runs, act picks in the list and presses OK (Cancel when
    // the dialog is still open after it).
    int Run(CChunkDialog& dialog, std::function<void(wxChoice&)> act) {
        int code = 0;
        wxTEST_DIALOG(code = dialog.ShowModal(), CalvexTest::ExpectModalDoing<CChunkDialog>([&](CChunkDialog& shown) {
                          act(List(shown));
                          return CalvexTest::PressOk(shown);
                      }));
        return code;
    }
    static wxChoice& List(wxDialog& dialog) {
        return *dynamic_cast<wxChoice*>(dialog.FindWindow(CChunkDialog::kChunkListId));
    }

    CalvexTesting::RecordingEngine engine;
    apptest::ScriptedPrompt prompt;
};

TEST_F(ChunkDialog, TwelveIdsListAsTextAndTheChosenOneComesBack) {
    std::vector<int32_t> ids;
    for (int32_t id = 1; id <= 12; ++id)
        ids.push_back(id);
    engine.AnswerOutputs("GetChunkIds", ids);
    engine.Answer("GetChunkIds", true);
    CChunkDialog dialog(nullptr, engine, prompt);
    EXPECT_EQ(dialog.GetTitle(), "Select chunk id");
    wxChoice& list = List(dialog);
    std::vector<std::string> items;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetString(i).ToStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(list.GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Run(dialog, [](wxChoice& choice) { choice.SetStringSelection("11"); }), wxID_OK);
    EXPECT_EQ(dialog.GetChunkId(), 11);
}

TEST_F(ChunkDialog, IdsWithGapsAreListedAsTheEngineHasThem) {
    engine.AnswerOutputs("GetChunkIds", std::vector<int32_t>{3, 7, 20});
    engine.Answer("GetChunkIds", true);
    CChunkDialog dialog(nullptr, engine, prompt);
    ASSERT_EQ(List(dialog).GetCount(), 3u);
    EXPECT_EQ(List(dialog).GetString(0), "20");
    EXPECT_EQ(Run(dialog, [](wxChoice& choice) { choice.SetSelection(0); }), wxID_OK);
    EXPECT_EQ(dialog.GetChunkId(), 20);
}

TEST_F(ChunkDialog, OkWithoutAChoiceSaysSoAndStaysOpen) {
    engine.AnswerOutputs("GetChunkIds", std::vector<int32_t>{1, 2});
    engine.Answer("GetChunkIds", true);
    CChunkDialog dialog(nullptr, engine, prompt);
    prompt.Expect(L"Please choose a chunk id.");
    EXPECT_EQ(Run(dialog, [](wxChoice&) {}), wxID_CANCEL);
}

TEST_F(ChunkDialog, WithoutChunksOnlyCancelIsLeft) {
    engine.Answer("GetChunkIds", true);
    CChunkDialog dialog(nullptr, engine, prompt);
    wxChoice& list = List(dialog);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetString(0), "No Chunks found");
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_FALSE(list.IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
}

TEST_F(ChunkDialog, AnEngineThatCannotListItsIdsIsAnError) {
    engine.Answer("GetChunkIds", false);
    EXPECT_THROW(CChunkDialog(nullptr, engine, prompt), misc::hbException);
}

} // namespace
