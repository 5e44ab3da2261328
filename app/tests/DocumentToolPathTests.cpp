// The document's side of the tool-path display: the lists deleted through the view host with
// the stock handler's reset, the options and the move statistics the display reads.
#include <gtest/gtest.h>

#include <cmath>

#include "app/tests/EngineSetUpFixture.h"
#include "render/hbkStockHandler.h"

namespace {

using setuptest::EngineSetUp;

// Fills in the two fields the statistics tests depend on and leaves the rest of the record as it
// is constructed.
CalvexUtil::hbNCMoveRecord Move(cadcam::hbTPoint3d<float> position, cadcam::hbTPoint3d<float> orientation) {
    CalvexUtil::hbNCMoveRecord move;
    move.position = position;
    move.orientation = orientation;
    return move;
}

// The fixture's view host notes the address of the lists and then runs the base host's deletion,
// so the test sees both the request and its effect on slot 0.
TEST_F(EngineSetUp, DeletingTheToolPathListsGoesThroughTheViewHostAndResetsTheStockHandlerThere) {
    document.toolPathLists.valid[0] = true;
    document.toolPathLists.id[0] = 7;
    document.DeleteToolPathDisplayList();
    ASSERT_EQ(views.deletedToolPathLists.size(), 1u);
    EXPECT_EQ(views.deletedToolPathLists[0], &document.toolPathLists);
    EXPECT_EQ(views.contextRuns, 0);  // no stock handler: nothing to reset
    // The host without a view only marks them invalid.
    EXPECT_FALSE(document.toolPathLists.valid[0]);
    EXPECT_EQ(document.toolPathLists.id[0], CalvexUtil::hbToolPathDisplayLists::kNoList);

    // With a stock handler in place the second deletion has something to reset, and that work has
    // to run inside the view context. The count therefore goes from 0 to 1, while the lists are
    // handed over a second time.
    document.stockHandler.Reset(new CalvexUtil::hbkStockHandler(
        &engine, cadcam::hb3dBoundingBox<float>(cadcam::hbTPoint3d<float>(-1, -1, -1), cadcam::hbTPoint3d<float>(1, 1, 1))));
    document.DeleteToolPathDisplayList();
    EXPECT_EQ(views.deletedToolPathLists.size(), 2u);
    EXPECT_EQ(views.contextRuns, 1);
}

TEST_F(EngineSetUp, LoadingAProcessDefinitionDeletesTheToolPathLists) {
    document.toolPathLists.valid[1] = true;
    document.toolPathLists.id[1] = 3;
    document.LoadProcessDefinition(misc::hbString(apptest::SamplesFolder() + L"pocket-linear.nc"));
    EXPECT_FALSE(views.deletedToolPathLists.empty());
    EXPECT_FALSE(document.toolPathLists.valid[1]);
}

TEST_F(EngineSetUp, TheToolPathOptionsAreTheDocumentsSwitchesRangeAndCurrentMove) {
    document.showMoves = false;
    document.showOrientations = true;
    document.showPoints = true;
    document.pathRange = 3;
    document.currentMove = 42;
    const CalvexUtil::hbToolPathOptions options = document.GetToolPathOptions();
    EXPECT_FALSE(options.showMoves);
    EXPECT_TRUE(options.showOrientations);
    EXPECT_TRUE(options.showPoints);
    EXPECT_EQ(options.pathRange, 3);
    EXPECT_EQ(options.currentMove, 42);
}

// The four positions give move lengths 5 (3-4-5 triangle), 8 (straight down from z 10 to z 2) and
// 0 (same point), hence the maximum 8 and the minimum 0. A zero orientation has no direction, so
// the pairs on both sides of the third move give no angle and 45 degrees remains the largest.
TEST_F(EngineSetUp, TheMoveStatisticsHoldTheLargestOrientationChangeLeavingZeroOrientationsOut) {
    const float kQuarter = 3.14159265f / 4;
    job.moves = {Move({0, 0, 10}, {0, 0, 1}), Move({3, 4, 10}, {1, 0, 1}),  // 45 degrees
                 Move({3, 4, 2}, {0, 0, 0}),                                 // no angle either side
                 Move({3, 4, 2}, {0, 0, 5})};
    const CalvexUtil::hbToolPathMoveStatistics statistics = document.GetToolPathMoveStatistics();
    EXPECT_TRUE(document.moveStatsValid);
    EXPECT_NEAR(statistics.maxOrientationChange, kQuarter, 1e-6f);
    EXPECT_EQ(statistics.maxMoveLength, 8.0f);
    EXPECT_EQ(statistics.minMoveLength, 0.0f);
    EXPECT_EQ(statistics.minZ, 2.0f);
    EXPECT_EQ(statistics.maxZ, 10.0f);

    // Equal orientations everywhere: no change.
    job.moves = {Move({0, 0, 0}, {0, 0, 1}), Move({1, 0, 0}, {0, 0, 2})};
    // The first call left the flag true and the moves were replaced behind the document's back, so
    // the flag is cleared by hand to have the statistics worked out again.
    document.moveStatsValid = false;
    // (0, 0, 1) and (0, 0, 2) differ in length but not in direction, so the angle is zero.
    EXPECT_EQ(document.GetToolPathMoveStatistics().maxOrientationChange, 0.0f);
}

} // namespace
