// The document's analysis, simulation and debug commands through the command table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/hbApplication.h"
#include "app/hbCommandTable.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbCommandFixture.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"
#include "foundation/hbMeasures.h"
#include "mesh/hbTMesh.h"

namespace {

// Reports a stock and one target at all times, while the target's part mesh exists only if the
// test sets targetPart. The overrides that call the base keep their line in the log; HasWorkpiece,
// HasTarget and GetSelectionMode just answer and leave none.
class AnalysisEngine : public CalvexTesting::RecordingEngine {
public:
    bool HasWorkpiece() override { return true; }
    int32_t HasTarget() override { return 1; }
    bool GetTargetPart(hbkMeshPointer& part, int32_t index) override {
        RecordingEngine::GetTargetPart(part, index);
        // An empty mesh is enough here, as the tests look only at whether a part was delivered.
        if (targetPart)
            part = hbkMeshPointer(new cadcam::hbTMesh<float>(measures::metric));
        return targetPart;
    }
    void GetBoundingBox(const hbkPoint3f& lower, const hbkPoint3f& upper) override {
        RecordingEngine::GetBoundingBox(lower, upper);
        // The corners are stored by value, so they can be compared after the command has returned.
        boxes.push_back({lower, upper});
    }
    int32_t GetSelectionMode() override { return selectionMode; }
    void SetSelectionMode(int32_t mode) override {
        RecordingEngine::SetSelectionMode(mode);
        // Kept so that the next selection command reads back the mode the previous one set; the
        // toggle in the last test depends on it.
        selectionMode = mode;
    }
    bool targetPart = false;
    int32_t selectionMode = 0;
    std::vector<std::pair<hbkPoint3f, hbkPoint3f>> boxes;
};

// The zoom box dialog answers the corners of the test (or is cancelled).
class ZoomWindow : public hbCommandWindow {
public:
    void RunWindowCommand(int32_t) override {}
    bool RunZoomBoxDialog(hbkPoint3f& lower, hbkPoint3f& upper) override {
        // Recorded before the answer is written, because the same two references carry the shown
        // corners in and the chosen ones out.
        shown.push_back({lower, upper});
        if (!accept)
            return false;
        lower = answerLower;
        upper = answerUpper;
        return true;
    }
    bool accept = true;
    hbkPoint3f answerLower, answerUpper;
    std::vector<std::pair<hbkPoint3f, hbkPoint3f>> shown;
};

using AnalysisCommands = apptest::CommandFixture<AnalysisEngine, apptest::ScriptedViews, ZoomWindow>;

} // namespace

TEST_F(AnalysisCommands, ATargetComparisonNeedsATargetPartOutsideThePlayer) {
    struct Case {
        const char* name;
        int32_t command;
        bool targetPart;
        bool playerMode;
        int modeAfter;
        bool box;
    };
    // A missing part stops the comparison only outside the player: 32855 then shows the box and
    // leaves mode 2, but in the player it goes on to mode 1. With a part, 32977 reaches mode 13.
    const Case cases[] = {
        {"no part, no player: box, mode stays", 32855, false, false, 2, true},
        {"no part in the player: toggles", 32855, false, true, 1, false},
        {"with a part", 32977, true, false, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so that the mode left by one case does not turn the next toggle
        // around.
        document.workpieceColorMode = 2;
        document.playerMode = c.playerMode;
        engine.targetPart = c.targetPart;
        engine.ClearCalls();
        if (c.box)
            prompt.Expect(L"No target part defined! ");
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(document.workpieceColorMode, c.modeAfter);
        // A refused command must not send a draw mode; an accepted one sends exactly one.
        EXPECT_EQ(engine.GetCalls({"SetDrawMode"}).size(), c.box ? 0u : 1u);
        prompt.VerifyAllShown();
    }
}

TEST_F(AnalysisCommands, CheckForPartsTwiceShowsTheCountOnceAndReturnsToToolNumbers) {
    // The second run asks for no count, as its log holds only the draw mode, so one answer is
    // enough.
    engine.Answer("GetNumberOfChunks", int32_t{3});
    prompt.Expect(L"Number of Parts : 3");
    ASSERT_TRUE(Run(32788));
    EXPECT_EQ(document.workpieceColorMode, 7);
    EXPECT_EQ(Log(), "GetNumberOfChunks();SetDrawMode(7);");
    engine.ClearCalls();
    ASSERT_TRUE(Run(32788));
    EXPECT_EQ(document.workpieceColorMode, 2);
    EXPECT_EQ(Log(), "SetDrawMode(2);");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].icon, hbPromptIcon::Exclamation);
    // Its key is F9, as the menu shows.
    EXPECT_STREQ(FindCommand(32788)->accelerator, L"F9");
}

TEST_F(AnalysisCommands, CollidingChunksNeedContinuousPartChecking) {
    // The dependency works in both directions: switching the collision check on brings part
    // checking with it, and switching part checking off takes the collision check away, in the
    // engine too.
    ASSERT_TRUE(Run(32987));
    EXPECT_TRUE(document.checkCollidingChunks);
    EXPECT_TRUE(document.continuousPartChecking);
    engine.ClearCalls();
    ASSERT_TRUE(Run(32859));
    EXPECT_FALSE(document.continuousPartChecking);
    EXPECT_FALSE(document.checkCollidingChunks);
    EXPECT_EQ(engine.GetCalls({"SetChunkCollisionCheck"}), std::vector<std::string>{"SetChunkCollisionCheck(false)"});
    EXPECT_EQ(views.redraws, 0);
}

TEST_F(AnalysisCommands, ZoomBoxCornersAreExchangedWholeAndEqualCoordinatesAreRefused) {
    // The lower z of 5 is above the upper z of 1, so the two corners swap as a whole. Sorting each
    // coordinate by itself would give (0, 0, 1) and (10, 10, 5) instead.
    window.answerLower = {0, 0, 5};
    window.answerUpper = {10, 10, 1};
    ASSERT_TRUE(Run(32861));
    ASSERT_EQ(engine.boxes.size(), 1u);
    EXPECT_EQ(engine.boxes[0].first, hbkPoint3f(10, 10, 1));
    EXPECT_EQ(engine.boxes[0].second, hbkPoint3f(0, 0, 5));
    // The dialog shows the last corners again.
    window.answerLower = {3, 0, 0};
    // Both x values are 3, so the box has no width. The exception comes after the corners are
    // stored in the document but before the engine gets them, which is why the engine still has
    // one box.
    window.answerUpper = {3, 1, 1};
    EXPECT_THROW(Run(32861), misc::hbException);
    EXPECT_EQ(window.shown[1].first, hbkPoint3f(10, 10, 1));
    EXPECT_EQ(engine.boxes.size(), 1u);
    EXPECT_EQ(document.zoomBoxLower, hbkPoint3f(3, 0, 0));
    // Cancel redraws and changes nothing.
    window.accept = false;
    const int redraws = views.redraws;
    ASSERT_TRUE(Run(32861));
    EXPECT_EQ(views.redraws, redraws + 1);
    EXPECT_EQ(engine.boxes.size(), 1u);
}

TEST_F(AnalysisCommands, SingleTargetsFlipTheirVisibilityAndAnIdWithoutEntryIsIgnored) {
    document.targetParameters.Insert(0, -0.1f, 0.1f, 1, 0, 0, 1);
    document.targetParameters.Insert(2, -0.1f, 0.1f, 0, 1, 0, 1);
    document.targetParameters.SetCurrentId(0);
    // The command id is the first id plus the target id, so this one acts on entry 2. It also
    // switches the target display on, and it has to put the current id back to 0.
    ASSERT_TRUE(Run(hbCommandId::FirstSingleTarget + 2));
    EXPECT_TRUE(document.targetParameters.IsVisible(2));
    EXPECT_FALSE(document.targetParameters.IsVisible(0));
    EXPECT_TRUE(document.showTarget);
    EXPECT_EQ(document.targetParameters.GetCurrentId(), 0);
    EXPECT_TRUE(IsChecked(hbCommandId::FirstSingleTarget + 2));
    const int redraws = views.redraws;
    // Id 1 lies between the two entries but has none of its own. The command still counts as
    // handled, yet nothing is redrawn and no check mark appears.
    ASSERT_TRUE(Run(hbCommandId::FirstSingleTarget + 1));
    EXPECT_EQ(views.redraws, redraws);
    EXPECT_FALSE(IsChecked(hbCommandId::FirstSingleTarget + 1));
}

TEST_F(AnalysisCommands, RecordingAndSelectionFollowTheEngine) {
    // The two answers are used in order: false before the start, so recording begins, and true
    // afterwards, which the document takes over as its own state.
    engine.Answer("IsRecording", false);
    engine.Answer("IsRecording", true);
    ASSERT_TRUE(Run(32785));
    EXPECT_TRUE(document.recording);
    EXPECT_EQ(Log(), "IsRecording();StartRecording();IsRecording();");
    ASSERT_TRUE(Run(32850));
    EXPECT_EQ(engine.selectionMode, 1);
    // A different selection command changes the mode directly from 1 to 2, while repeating the
    // same command goes back to 0.
    ASSERT_TRUE(Run(32851));
    EXPECT_EQ(engine.selectionMode, 2);
    ASSERT_TRUE(Run(32851));
    EXPECT_EQ(engine.selectionMode, 0);
}
