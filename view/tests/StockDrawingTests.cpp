// The stock by renderer kind and the section-plane hand-over, against the recording engine.
#include <gtest/gtest.h>

#include "render/hbkStockHandler.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using Calls = std::vector<std::string>;

// Kind 1 gives mode 0 and kind 2 gives mode 1, and the display-list switch adds 2 to either, so
// kind 2 with lists is 1 + 2 = 3. The other kinds tried, 3 and -1, give mode 1 even with lists on.
TEST(StockHandlerMode, FollowsTheKindAndTheDisplayListSwitch) {
    struct Case {
        int32_t kind;
        bool lists;
        int32_t mode;
    };
    for (const Case& c : {Case{1, false, 0}, Case{1, true, 2}, Case{2, false, 1}, Case{2, true, 3}, Case{3, false, 1},
                          Case{3, true, 1}, Case{-1, true, 1}})
        EXPECT_EQ(CCalvexApplicationSampleView::StockHandlerMode(c.kind, c.lists), c.mode)
            << "kind " << c.kind << " lists " << c.lists;
}

// Opens the view and gives the document a stock handler. Handler() and Mode() dereference that
// handler, so a test that resets it must not call them afterwards.
class StockDrawing : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        OpenView();
        MakeStockHandler();
    }
    CalvexUtil::hbkStockHandler& Handler() { return *Document().stockHandler; }
    int32_t Mode() { return static_cast<int32_t>(Handler().rendererMode); }
};

// The first frame after a change of kind invalidates the workpiece before it draws; the next frame
// of the same kind only draws. UpdateDisplay is absent from the first frame's calls, since the
// handler draws the stock here and not the engine itself.
TEST_F(StockDrawing, KindOneAndTwoDrawThroughTheStockHandlerAndAChangeRebuildsOnce) {
    view->rendererKind = 1;
    FrameCalls();
    EXPECT_EQ(Mode(), 0);
    EXPECT_EQ(engine.GetCalls({"UpdateDisplay", "InvalidateWorkpiece", "Draw"}),
              (Calls{"InvalidateWorkpiece()", "Draw(ptr)"}));  // from kind 0 at construction
    FrameCalls();
    EXPECT_EQ(engine.GetCalls({"InvalidateWorkpiece", "Draw"}), Calls{"Draw(ptr)"});

    view->rendererKind = 2;
    FrameCalls();
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(engine.GetCalls({"InvalidateWorkpiece", "Draw"}), (Calls{"InvalidateWorkpiece()", "Draw(ptr)"}));
    FrameCalls();
    EXPECT_EQ(engine.GetCalls({"InvalidateWorkpiece", "Draw"}), Calls{"Draw(ptr)"});
    EXPECT_EQ(view->lastRendererKind, 2);
}

TEST_F(StockDrawing, TheDisplayListSwitchChangesTheModeOnlyOutsideKindZero) {
    view->rendererKind = 2;
    FrameCalls();
    view->rendererKind = 0;
    view->useDisplayLists = true;
    // The whole log of a kind 0 frame, order included: the engine draws by UpdateDisplay, with the
    // progress handler set before it and taken away after it. There is no Draw and no
    // InvalidateWorkpiece, although the kind has just changed.
    EXPECT_EQ(FrameCalls(), (Calls{"SetProgressHandler(ptr)", "SetShowTool(false)", "SetTargetVisible(false, -1)",
                                   "SetDrawFlag(true)", "SetReflectionPass(true)", "UpdateDisplay()",
                                   "SetProgressHandler(null)", "GetPrimarySectionPlane()"}));
    // Still the mode of the earlier kind 2 frame: the switch turned on under kind 0 has not
    // reached the handler. The next kind 2 frame takes it over, and the mode goes from 1 to 3.
    EXPECT_EQ(Mode(), 1);
    view->rendererKind = 2;
    FrameCalls();
    EXPECT_EQ(Mode(), 3);
    // Counted over all three frames: one from the first and one from the last, none from the kind
    // 0 frame between them.
    EXPECT_EQ(engine.Count("InvalidateWorkpiece"), 2);
}

TEST_F(StockDrawing, WithoutAStockHandlerKindOneDrawsNothingAndWithoutAnEngineNothingIsAsked) {
    Document().stockHandler.Reset();
    view->rendererKind = 1;
    // Nothing is logged before the first frame, so the empty list after it is not hiding calls
    // from the set-up.
    EXPECT_EQ(engine.GetCalls({"UpdateDisplay", "InvalidateWorkpiece", "Draw"}), Calls{});
    FrameCalls();
    EXPECT_EQ(engine.GetCalls({"UpdateDisplay", "InvalidateWorkpiece", "Draw"}), Calls{});
    UseEngine(nullptr);
    view->PaintFrame();
    // Both frames are still presented, the one without a stock handler and the one without an
    // engine.
    EXPECT_EQ(surface->swaps, 2);
}

// Adds a section plane handler that works on the document's stock handler, which is why the base
// set-up has to run first.
class SectionPlanes : public StockDrawing {
protected:
    void SetUp() override {
        StockDrawing::SetUp();
        Document().sectionPlaneHandler.Reset(new CalvexUtil::hbkSectionPlaneHandler(
            misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneRenderable>(Document().stockHandler)));
    }
    CalvexUtil::hbkSectionPlaneHandler& Planes() { return *Document().sectionPlaneHandler; }
};

// The renderer kind sets the direction of SyncSectionPlanes: under kind 1 the engine's planes are
// copied into the handler, under kind 0 the handler's go back to the engine. The two planes differ
// in normal, shift and enabled flag, so swapping them would show.
TEST_F(SectionPlanes, LeaveTheEngineForTheHandlerUnchanged) {
    engine.AnswerOutputs("GetPrimarySectionPlane", hbkPoint3f(0, 0, 1), 7.5f, true);
    engine.AnswerOutputs("GetSecondarySectionPlane", hbkPoint3f(1, 0, 0), -2.0f, false);
    // The record holds one colour and one fill flag for both planes: the true goes to fillPrimary
    // and fillSecondary alike, the false to addHalfspaces.
    engine.AnswerOutputs("GetSectionRecord", 0.2f, 0.4f, 0.6f, 0.8f, true, false);
    view->rendererKind = 1;
    view->SyncSectionPlanes();
    hbkPoint3f normal;
    float shift = 0;
    Planes().GetPrimaryPlane(normal, shift);
    EXPECT_EQ(normal, hbkPoint3f(0, 0, 1));
    EXPECT_EQ(shift, 7.5f);
    EXPECT_TRUE(Planes().PrimaryPlane().enabled);
    Planes().GetSecondaryPlane(normal, shift);
    EXPECT_EQ(normal, hbkPoint3f(1, 0, 0));
    EXPECT_EQ(shift, -2.0f);
    EXPECT_FALSE(Planes().SecondaryPlane().enabled);
    const CalvexUtil::hbkColor colour(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(Planes().primaryFillColor, colour);
    EXPECT_EQ(Planes().secondaryFillColor, colour);
    EXPECT_TRUE(Planes().fillPrimary);
    EXPECT_TRUE(Planes().fillSecondary);
    EXPECT_FALSE(Planes().addHalfspaces);

    // Back to the engine's own drawing: the same planes, flags and colour go back.
    engine.ClearCalls();
    view->rendererKind = 0;
    view->SyncSectionPlanes();
    EXPECT_EQ(engine.GetCalls(), (Calls{"SetPrimarySectionPlane((0, 0, 1), 7.5, true)",
                                        "SetSecondarySectionPlane((1, 0, 0), -2, false)",
                                        "SetSectionRecord(0.2, 0.4, 0.6, 0.8, true, false)"}));
}

// First the engine is there without a section plane handler, then the handler without an engine;
// neither call may reach the engine. The recorder can still be read after the view has lost it, so
// one check at the end covers both.
TEST_F(SectionPlanes, NeedTheDocumentsHandlerAndTheEngine) {
    Document().sectionPlaneHandler.Reset();
    view->SyncSectionPlanes();
    UseEngine(nullptr);
    Document().sectionPlaneHandler.Reset(new CalvexUtil::hbkSectionPlaneHandler(
        misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneRenderable>(Document().stockHandler)));
    view->SyncSectionPlanes();
    EXPECT_EQ(engine.GetCalls(), Calls{});
}

} // namespace
} // namespace viewtest
