// The view's menu commands and update rules against the recording engine (headless context
// for the ones that draw): renderer choice, section planes, frame rates, the deviation range,
// refinement, auto refinement, collision flags, Compare with Stock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hbDocument.h"
#include "foundation/hbException.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "view/hbViewCommands.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using Calls = std::vector<std::string>;
namespace id = hbViewCommandId;

class CountingWindow : public hbViewWindow {
public:
    void Invalidate() override { ++invalidations; }
    void ResizeMainWindow(int, int) override {}
    void RunAutomaticTesting() override {}
    int invalidations = 0;
};

// The recording engine that keeps the address the collision flags arrive at.
class FlagAddressEngine : public CalvexTesting::RecordingEngine {
public:
    void SetCollisionColoring(const bool* flags) override {
        RecordingEngine::SetCollisionColoring(flags);
        address = flags;
    }
    const bool* address = nullptr;
};

class ViewCommands : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        UseEngine(&flagEngine);
        view->SetWindow(&window);
        OpenView();
    }
    Calls Run(int32_t command) {
        flagEngine.ClearCalls();
        RunViewCommand(command, *view);
        return flagEngine.GetCalls();
    }
    hbViewCommandState State(int32_t command) { return ViewCommandState(command, *view); }
    CountingWindow window;
    FlagAddressEngine flagEngine;
};

TEST_F(ViewCommands, TheTwoRendererItemsSwitchBetweenTheirKindAndZeroAndNeverBothCarryTheCheck) {
    struct Step {
        int32_t command;
        int32_t kind;
    };
    for (const Step& s : {Step{id::AbstractRenderer, 1}, Step{id::AbstractRenderer, 0}, Step{id::IndexedAbstractRenderer, 2},
                          Step{id::AbstractRenderer, 1}, Step{id::IndexedAbstractRenderer, 2},
                          Step{id::IndexedAbstractRenderer, 0}}) {
        Run(s.command);
        EXPECT_EQ(view->rendererKind, s.kind);
        EXPECT_EQ(State(id::AbstractRenderer).checked, s.kind == 1);
        EXPECT_EQ(State(id::IndexedAbstractRenderer).checked, s.kind == 2);
    }
    EXPECT_EQ(window.invalidations, 6);
}

TEST_F(ViewCommands, SectionPlaneWithMixedEngineFlagsTurnsBothOffThenBothOn) {
    Document().stockDefined = true;
    flagEngine.AnswerOutputs("GetPrimarySectionPlane", hbkPoint3f(0, 0, 1), 2.0f, true);
    flagEngine.AnswerOutputs("GetSecondarySectionPlane", hbkPoint3f(1, 0, 0), -1.0f, false);
    EXPECT_EQ(Run(id::SectionPlane), (Calls{"GetPrimarySectionPlane()", "GetSecondarySectionPlane()",
                                            "SetPrimarySectionPlane((0, 0, 1), 2, false)",
                                            "SetSecondarySectionPlane((1, 0, 0), -1, false)"}));
    flagEngine.AnswerOutputs("GetPrimarySectionPlane", hbkPoint3f(0, 0, 1), 2.0f, false);
    flagEngine.AnswerOutputs("GetSecondarySectionPlane", hbkPoint3f(1, 0, 0), -1.0f, false);
    const Calls calls = Run(id::SectionPlane);
    EXPECT_EQ(calls.back(), "SetSecondarySectionPlane((1, 0, 0), -1, true)");
    EXPECT_EQ(window.invalidations, 2);
    // Without a stock the engine's planes stay.
    Document().stockDefined = false;
    EXPECT_TRUE(Run(id::SectionPlane).empty());
}

TEST_F(ViewCommands, SectionPlaneOnTheViewsHandlerInvertsTheFirstAndCopiesItToTheSecond) {
    MakeStockHandler();
    Document().sectionPlaneHandler.Reset(new CalvexUtil::hbkSectionPlaneHandler(Document().stockHandler));
    CalvexUtil::hbkSectionPlaneHandler& handler = *Document().sectionPlaneHandler;
    handler.PrimaryPlane().enabled = false;
    handler.SecondaryPlane().enabled = true;
    view->rendererKind = 1;
    Run(id::SectionPlane);
    EXPECT_TRUE(handler.PrimaryPlane().enabled);
    EXPECT_TRUE(handler.SecondaryPlane().enabled);
    Run(id::SectionPlane);
    EXPECT_FALSE(handler.PrimaryPlane().enabled);
    EXPECT_FALSE(handler.SecondaryPlane().enabled);
    EXPECT_TRUE(flagEngine.GetCalls({"SetPrimarySectionPlane", "SetSecondarySectionPlane"}).empty());
}

TEST_F(ViewCommands, SectionPlaneIsCheckedWhileEitherEnginePlaneIsOnAndNeedsTheEngine) {
    flagEngine.AnswerOutputs("GetPrimarySectionPlane", hbkPoint3f(0, 0, 1), 0.0f, false);
    flagEngine.AnswerOutputs("GetSecondarySectionPlane", hbkPoint3f(0, 0, 1), 0.0f, true);
    EXPECT_TRUE(State(id::SectionPlane).checked);
    EXPECT_FALSE(State(id::SectionPlane).checked);
    UseEngine(nullptr);
    EXPECT_FALSE(State(id::SectionPlane).enabled);
    EXPECT_FALSE(State(id::AdjustGradient).enabled);
}

TEST_F(ViewCommands, ShowFrameratesTogglesWithoutARedraw) {
    Document().showFrameRates = true;
    Run(id::ShowFramerates);
    EXPECT_FALSE(Document().showFrameRates);
    EXPECT_FALSE(State(id::ShowFramerates).checked);
    Run(id::ShowFramerates);
    EXPECT_TRUE(State(id::ShowFramerates).checked);
    EXPECT_EQ(window.invalidations, 0);
}

TEST_F(ViewCommands, AdjustGradientKeepsAReversedRangeAndTracesIt) {
    flagEngine.AnswerOutputs("GetDeviationRange", 0.25f, -0.125f);
    ::testing::internal::CaptureStderr();
    const Calls calls = Run(id::AdjustGradient);
    const std::string traces = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls.front(), "GetDeviationRange(13)");
    EXPECT_EQ(Document().deviationMinRange, 0.25f);
    EXPECT_EQ(Document().deviationMaxRange, -0.125f);
    EXPECT_NE(traces.find("ZPS: DEVMAX -0.125\nZPS: DEVMIN 0.25\n"), std::string::npos) << traces;
    EXPECT_EQ(window.invalidations, 1);
}

TEST_F(ViewCommands, RefineStopsTheRunningRefinementBeforeStartingOnTheVisibleStock) {
    flagEngine.Answer("GetPrecision", 0.1f);
    Run(id::Refine);
    const Calls refine = flagEngine.GetCalls({"StopRefine", "StartRefine"});
    ASSERT_EQ(refine.size(), 2u);
    EXPECT_EQ(refine[0], "StopRefine()");
    EXPECT_TRUE(refine[1].starts_with("StartRefine([") && refine[1].ends_with("], 500)")) << refine[1];
    EXPECT_EQ(Run(id::RefineFeaturesOnly), (Calls{"StopRefine()", "StartRefine([1], 500)"}));
}

TEST_F(ViewCommands, RefineReportsTheEnginesNotAvailableErrorThroughTheCaller) {
    flagEngine.ThrowOn("StartRefine", 0, [] { throw misc::hbException(20001, L"not available"); });
    EXPECT_THROW(Run(id::RefineFeaturesOnly), misc::hbException);
}

TEST_F(ViewCommands, AutoRefinementsFlagFollowsTheEngine) {
    flagEngine.Answer("IsAutoRefineRunning", false);
    flagEngine.Answer("IsAutoRefineRunning", true);
    EXPECT_EQ(Run(id::AutoRefinement),
              (Calls{"IsAutoRefineRunning()", "StartAutoRefine(1000, [0])", "IsAutoRefineRunning()"}));
    EXPECT_TRUE(Document().autoRefinement);
    EXPECT_TRUE(Document().viewUpdater.IsRunning());
    flagEngine.Answer("IsAutoRefineRunning", true);
    flagEngine.Answer("IsAutoRefineRunning", false);
    EXPECT_EQ(Run(id::AutoRefinement), (Calls{"IsAutoRefineRunning()", "StopAutoRefine()", "IsAutoRefineRunning()"}));
    EXPECT_FALSE(Document().autoRefinement);
    EXPECT_FALSE(Document().viewUpdater.IsRunning());
    // The engine refuses to start: the flag stays off.
    flagEngine.Answer("IsAutoRefineRunning", false);
    flagEngine.Answer("IsAutoRefineRunning", false);
    Run(id::AutoRefinement);
    EXPECT_FALSE(Document().autoRefinement);
    Document().viewUpdater.Stop();
    flagEngine.Answer("IsAutoRefineRunning", true);
    EXPECT_TRUE(State(id::AutoRefinement).checked);
}

TEST_F(ViewCommands, CollisionFlagsGoToTheEngineAsOneAddress) {
    Document().collisionColoring = true;
    Document().projectCollisionColor = false;
    Document().markCollidingToolElementsOnly = false;
    EXPECT_EQ(Run(id::ProjectCollisionColor), Calls{"SetCollisionColoring(true, true, false)"});
    EXPECT_EQ(Run(id::MarkCollidingToolElementsOnly), Calls{"SetCollisionColoring(true, true, true)"});
    EXPECT_EQ(Run(id::CollisionColoring), Calls{"SetCollisionColoring(false, true, true)"});
    EXPECT_EQ(flagEngine.address, &Document().collisionColoring);
    EXPECT_FALSE(State(id::CollisionColoring).checked);
    EXPECT_TRUE(State(id::ProjectCollisionColor).checked);
    EXPECT_EQ(window.invalidations, 3);
    // Without an engine the flag still changes, nothing is sent, nothing redrawn.
    UseEngine(nullptr);
    RunViewCommand(id::CollisionColoring, *view);
    EXPECT_TRUE(Document().collisionColoring);
    EXPECT_EQ(window.invalidations, 3);
}

TEST_F(ViewCommands, ProjectionAxesListsAndAlignmentToggle) {
    const bool ortho = view->orthoProjection, axes = view->showAxes, lists = view->useDisplayLists,
               alignment = Document().autoAlignment;
    Run(id::SwitchProjection);
    Run(id::CoordinateAxes);
    Run(id::UseOpenGLLists);
    Run(id::AutoAlignment);
    EXPECT_NE(view->orthoProjection, ortho);
    EXPECT_NE(view->showAxes, axes);
    EXPECT_NE(view->useDisplayLists, lists);
    EXPECT_NE(Document().autoAlignment, alignment);
    EXPECT_EQ(State(id::CoordinateAxes).checked, view->showAxes);
    EXPECT_EQ(State(id::UseOpenGLLists).checked, view->useDisplayLists);
    EXPECT_EQ(State(id::AutoAlignment).checked, Document().autoAlignment);
    EXPECT_FALSE(State(id::SwitchProjection).checkable);
    EXPECT_EQ(window.invalidations, 3);
}

TEST_F(ViewCommands, CompareWithStockShowsAnEngineErrorInFullAndPassesTheTestSettings) {
    view->testSettings.ignoreChunkId = 1;
    flagEngine.ClearCalls();
    view->CompareWithStock(misc::hbString(L"/tmp/none.wp"));
    EXPECT_EQ(flagEngine.GetCalls(), Calls{"CompareWithStock(\"/tmp/none.wp\", {}, true)"});
    flagEngine.ThrowOn("CompareWithStock", 0, [] { throw misc::hbException(0, L"no such stock file"); });
    prompt.Expect(L"no such stock file");
    view->CompareWithStock(misc::hbString(L"/tmp/none.wp"));
}

} // namespace
} // namespace viewtest
