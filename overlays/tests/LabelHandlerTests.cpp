/*
 * Feeds a label handler scripted double clicks, drags and deviation reports, and checks the label
 * lists, their stacking order, the pending first end and the held label. A picker supplies the
 * surface point under the cursor and a recording engine supplies the mode and the point data, so
 * both must be scripted before the handler is called. No test draws here, so boxes are put around
 * the cursor by hand and stay there, even when a drag changes a label's offset. The fixture's
 * helpers recheck the consistency of the whole model after each click, drag and refresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "overlays/hbkLabelHandler.h"
#include "overlays/tests/LabelTestSupport.h"
#include "overlays/tests/OverlayTestSupport.h"

namespace {

using namespace labeltest;
using CalvexUtil::hbkDistanceLabelKind;
using CalvexUtil::hbkExcessLabelKind;
using CalvexUtil::hbkGougeLabelKind;
using CalvexUtil::hbkPointLabelKind;

using Order = std::vector<hbkLabelOrderEntry>;

// What one SelectAt call gave back. The result is 1 for an added label, 0 for a removed one and -1
// when neither happened, which includes the click that only takes a distance's first end.
struct Click {
    int32_t result;
    int32_t index;
    Point position;
};

// Holds the engine, the handler and the picker, and wraps the handler's entry points so that a
// broken order or index shows at the step that caused it.
class LabelHandlerTest : public ::testing::Test {
protected:
    // A double click at (x, y); the model must be whole afterwards.
    Click DoubleClick(int x, int y) {
        // Odd starting values, so that a test expecting index -1 or a real position fails if
        // SelectAt leaves its outputs unwritten.
        Point position(-7, -7, -7);
        int32_t index = 99;
        const int32_t result = handler.SelectAt(picker, x, y, position, index);
        EXPECT_TRUE(ModelIsConsistent(handler));
        return {result, index, position};
    }
    // A double click at (x, y) on the surface point p in the selection mode; the engine
    // knows p with the normal.
    Click SurfaceClick(int32_t mode, int x, int y, const Point& p, const Point& normal = Point(0, 0, 1)) {
        // Picker and engine are set separately: the picker only says where the surface was hit,
        // and the engine then answers what it knows of that point.
        picker.surface = p;
        ScriptClick(engine, mode, PointInfo(p, normal));
        return DoubleClick(x, y);
    }
    // A point label for the surface point p, added by a double click at (x, y) in point
    // mode, with its box drawn around the cursor.
    int32_t AddPoint(int x, int y, const Point& p) {
        // Needs a spot with no box under it, because a click on an existing box removes that label
        // and returns 0 instead of 1.
        const Click click = SurfaceClick(1, x, y, p);
        EXPECT_EQ(click.result, 1);
        // A new label starts with both box corners at the zero point, and only drawing would size
        // it. Without this step later clicks and drags at (x, y) would not hit it.
        PlaceBoxAt(handler.GetLabelHead(hbkPointLabelKind, click.index), x, y);
        return click.index;
    }
    // A distance from a to b measured by two double clicks at (x, y) in distance mode, with
    // its box drawn around the cursor.
    int32_t AddDistance(int x, int y, const Point& a, const Point& b) {
        // Needs no pending first end: with one waiting, this click would already complete a
        // distance and return 1.
        EXPECT_EQ(SurfaceClick(2, x, y, a).result, -1);
        const Click click = SurfaceClick(2, x, y, b);
        EXPECT_EQ(click.result, 1);
        PlaceBoxAt(handler.GetLabelHead(hbkDistanceLabelKind, click.index), x, y);
        return click.index;
    }
    // A copy as a plain vector, so that it compares with a literal list. The front entry is the
    // topmost label and new labels go in there.
    Order GetOrder() const { return Order(handler.GetLabelOrder().begin(), handler.GetLabelOrder().end()); }
    std::vector<Point> PointPositions() const {
        std::vector<Point> positions;
        for (const auto& label : handler.GetPointLabels())
            positions.push_back(label.position);
        return positions;
    }
    // The offset grows by (x - previousX, previousY - y): window y runs down while the offset's y
    // runs up. From (98, 101) to (100, 100) gives (2, 1).
    void Drag(int x, int y, int previousX, int previousY) {
        handler.DragLabel(picker, x, y, previousX, previousY);
        EXPECT_TRUE(ModelIsConsistent(handler));
    }
    // Shows gouge labels and lets the engine report the spots (with a target part).
    void RefreshGouges(std::vector<hbkDeviationRecord> spots) {
        // The flag comes first because a kind that is not shown is not refreshed, and the target
        // part must be answered with true or the update stops before it reads the records. The
        // flag stays on afterwards.
        handler.SetShowGougeLabels(true);
        engine.Answer("GetTargetPart", true);
        engine.Answer("GetGougeRecords", std::move(spots));
        handler.UpdateDeviationLabels();
        EXPECT_TRUE(ModelIsConsistent(handler));
    }

    // Declared before the handler, which is built on its address. Members are destroyed in reverse
    // order, so the handler goes first and the engine outlives it.
    CalvexTesting::RecordingEngine engine;
    hbkLabelHandler handler{&engine};
    ScriptedPicker picker;
};

// ---- Point selection ----

TEST_F(LabelHandlerTest, PointModeAddsLabelsOnTopAndAClickOnABoxRemovesItAndRenumbers) {
    // The points differ so that the survivors can be told apart by position after the indices have
    // moved.
    const Point p0(1, 2, 3), p1(4, 5, 6), p2(7, 8, 9);
    EXPECT_EQ(AddPoint(100, 100, p0), 0);
    EXPECT_EQ(AddPoint(200, 100, p1), 1);
    EXPECT_EQ(AddPoint(300, 100, p2), 2);
    EXPECT_EQ(GetOrder(), (Order{{hbkPointLabelKind, 2}, {hbkPointLabelKind, 1}, {hbkPointLabelKind, 0}}));
    EXPECT_EQ(engine.GetCalls({"GetPickedPointInfo"}).back(), "GetPickedPointInfo((7, 8, 9), 3e+38)");

    // There is still a surface under the cursor and the mode is still 1, so this click could also
    // add a point. The box hit must win.
    picker.surface = Point(0, 0, 0);
    ScriptClick(engine, 1);
    const Click removal = DoubleClick(200, 100);
    EXPECT_EQ(removal.result, 0);
    EXPECT_EQ(removal.index, 1);
    EXPECT_EQ(removal.position, p1);
    EXPECT_EQ(PointPositions(), (std::vector<Point>{p0, p2}));
    // Removing index 1 from the order 2, 1, 0 leaves 2, 0. The label that was at 2 has slid to 1
    // in the list, so its entry must follow and the order reads 1, 0.
    EXPECT_EQ(GetOrder(), (Order{{hbkPointLabelKind, 1}, {hbkPointLabelKind, 0}}));
    EXPECT_EQ(engine.Count("GetPickedPointInfo"), 3);  // a removal asks the engine nothing
}

// Each field gets a value different from its neighbours where it can, so that a mixed-up copy from
// the engine's answer shows.
TEST_F(LabelHandlerTest, AddedPointTakesWhatTheEngineKnowsOfIt) {
    hbkPickedPointInfo info = PointInfo(Point(1, 2, 3), Point(0, 1, 0));
    info.deviation = -0.25f;
    info.hasDeviation = true;
    info.moveNumber = 12;
    info.partNumber = 3;
    info.hasPartNumber = true;
    info.toolNumber = 5;
    info.targetId = 2;
    info.toolCollision = true;
    info.hasTool = true;
    // Slightly off the engine's (1, 2, 3): the question carries the picked 3.01, but the label and
    // the returned position take the engine's point.
    picker.surface = Point(1, 2, 3.01f);
    ScriptClick(engine, 1, info);
    const Click click = DoubleClick(50, 60);
    ASSERT_EQ(click.result, 1);
    EXPECT_EQ(click.position, Point(1, 2, 3));
    EXPECT_EQ(picker.picks, (std::vector<std::pair<int, int>>{{50, 60}}));
    EXPECT_EQ(engine.GetCalls({"GetPickedPointInfo"}), (std::vector<std::string>{"GetPickedPointInfo((1, 2, 3.01), 3e+38)"}));
    const CalvexUtil::hbkPointLabel& label = handler.GetPointLabels().at(0);
    EXPECT_EQ(label.normal, Point(0, 1, 0));
    EXPECT_EQ(label.deviation, -0.25f);
    EXPECT_TRUE(label.hasDeviation);
    // The engine gives the move number as 12 and the label holds it as a float.
    EXPECT_EQ(label.moveNumber, 12.0f);
    EXPECT_EQ(label.partNumber, 3);
    EXPECT_TRUE(label.hasPartNumber);
    EXPECT_EQ(label.toolNumber, 5);
    EXPECT_EQ(label.targetId, 2);
    EXPECT_TRUE(label.toolCollision);
    EXPECT_TRUE(label.hasTool);
    // A fresh label has an empty box and no drag offset until it is drawn or dragged.
    EXPECT_EQ(label.boxMin, Point());
    EXPECT_EQ(label.boxMax, Point());
    EXPECT_EQ(label.dragOffset, Point());
}

TEST_F(LabelHandlerTest, ClickOnEmptyBackgroundRemovesALabelUnderTheCursorAndElseDoesNothing) {
    AddPoint(100, 100, Point(1, 1, 1));
    engine.ClearCalls();
    // No surface under the cursor from here on. The box test must still run, since a label can
    // hang over the background.
    picker.surface.reset();

    // The only box reaches from x 80 to 120 around (100, 100), so this click is well outside it.
    const Click miss = DoubleClick(300, 300);
    EXPECT_EQ(miss.result, -1);
    EXPECT_EQ(miss.index, -1);
    EXPECT_EQ(handler.GetPointLabels().size(), 1u);

    const Click removal = DoubleClick(100, 100);
    EXPECT_EQ(removal.result, 0);
    EXPECT_EQ(removal.index, 0);
    EXPECT_TRUE(handler.GetPointLabels().empty());
    EXPECT_TRUE(engine.GetCalls().empty());  // neither the selection mode nor the surface was asked
}

TEST_F(LabelHandlerTest, SurfaceClickAddsNothingOutsideThePointAndDistanceModes) {
    picker.surface = Point(1, 1, 1);
    // The point data is scripted as for a valid click, so the mode alone can be what stops the
    // label.
    for (int32_t mode : {0, 3, 4, 5, 6}) {
        ScriptClick(engine, mode, PointInfo(Point(1, 1, 1)));
        EXPECT_EQ(DoubleClick(100, 100).result, -1) << "mode " << mode;
    }
    EXPECT_EQ(engine.Count("GetPickedPointInfo"), 0);
    EXPECT_TRUE(handler.GetLabelOrder().empty());
    EXPECT_FALSE(handler.IsDistancePending());
}

TEST_F(LabelHandlerTest, NoSurfaceFoundByTheEngineLeavesBothListsAsTheyAre) {
    picker.surface = Point(1, 1, 1);
    // The picker does hit a surface here but the engine finds no point for it. In mode 2 that must
    // not leave a first end behind either.
    for (int32_t mode : {1, 2}) {
        engine.Answer("GetSelectionMode", mode);
        engine.Answer("GetPickedPointInfo", false);
        EXPECT_EQ(DoubleClick(100, 100).result, -1) << "mode " << mode;
    }
    EXPECT_TRUE(handler.GetLabelOrder().empty());
    EXPECT_FALSE(handler.IsDistancePending());
}

// ---- Distance measurement ----

TEST_F(LabelHandlerTest, DistanceModeTakesAFirstEndThenAddsTheExactDistance) {
    // The ends differ by (3, 4, 0), which makes the distance exactly 5 and allows an exact
    // comparison.
    const Point a(1, 2, 3), b(4, 6, 3);
    const Click first = SurfaceClick(2, 100, 100, a, Point(0, 0, 1));
    EXPECT_EQ(first.result, -1);
    EXPECT_EQ(first.index, -1);
    EXPECT_EQ(first.position, a);
    EXPECT_TRUE(handler.IsDistancePending());
    EXPECT_EQ(handler.GetPendingDistance().firstEnd, a);
    EXPECT_EQ(handler.GetPendingDistance().direction, Point(0, 0, 1));
    EXPECT_TRUE(handler.GetLabelOrder().empty());

    const Click second = SurfaceClick(2, 150, 100, b, Point(0, 1, 0));
    EXPECT_EQ(second.result, 1);
    EXPECT_EQ(second.index, 0);
    EXPECT_EQ(second.position, b);
    EXPECT_FALSE(handler.IsDistancePending());
    const CalvexUtil::hbkDistanceLabel& distance = handler.GetDistanceLabels().at(0);
    EXPECT_EQ(distance.firstEnd, a);
    EXPECT_EQ(distance.secondEnd, b);
    EXPECT_EQ(distance.distance, 5.0f);
    // The direction is the mean of the two normals, (0, 0, 1) and (0, 1, 0), and is not scaled
    // back to length 1.
    EXPECT_EQ(distance.direction, Point(0, 0.5f, 0.5f));
    EXPECT_EQ(GetOrder(), (Order{{hbkDistanceLabelKind, 0}}));
}

TEST_F(LabelHandlerTest, ClickOnADistanceBoxRemovesItAndReportsItsFirstEnd) {
    // Lengths 1 and 2, so that the remaining distance can be recognised once it has moved from
    // index 1 to 0.
    AddDistance(100, 100, Point(0, 0, 0), Point(1, 0, 0));
    AddDistance(200, 100, Point(5, 0, 0), Point(5, 2, 0));
    picker.surface = Point(9, 9, 9);
    ScriptClick(engine, 2);
    const Click removal = DoubleClick(100, 100);
    EXPECT_EQ(removal.result, 0);
    EXPECT_EQ(removal.index, 0);
    EXPECT_EQ(removal.position, Point(0, 0, 0));
    ASSERT_EQ(handler.GetDistanceLabels().size(), 1u);
    EXPECT_EQ(handler.GetDistanceLabels()[0].distance, 2.0f);
    EXPECT_EQ(GetOrder(), (Order{{hbkDistanceLabelKind, 0}}));
    // The click that removed a distance must not also start a new one, although the mode is 2 and
    // a surface was hit.
    EXPECT_FALSE(handler.IsDistancePending());
}

TEST_F(LabelHandlerTest, PointBoxClickedInDistanceModeRemovesThePoint) {
    const Point p(1, 1, 1);
    AddPoint(100, 100, p);
    const Click click = SurfaceClick(2, 100, 100, Point(2, 2, 2));
    // Both lists handled the click. The point's removal is what gets reported, not the -1 of a
    // first end taken.
    EXPECT_EQ(click.result, 0);
    EXPECT_EQ(click.index, 0);
    EXPECT_EQ(click.position, p);
    EXPECT_TRUE(handler.GetPointLabels().empty());
    // The distance list was offered the same click and took its first end.
    EXPECT_TRUE(handler.IsDistancePending());
    EXPECT_EQ(handler.GetPendingDistance().firstEnd, Point(2, 2, 2));
}

TEST_F(LabelHandlerTest, ClickThatActsOnBothListsChangesTheOrderForBoth) {
    // A point removed while the same click completes a distance.
    AddPoint(100, 100, Point(1, 1, 1));
    AddPoint(300, 100, Point(3, 3, 3));
    // Away from both boxes, so it only takes the first end that the next click completes.
    SurfaceClick(2, 500, 500, Point(0, 0, 0));
    // Hits the first point's box and gives the second end (0, 3, 4), 5 away from the origin. The
    // removal's 0 is reported although a distance was added as well.
    const Click click = SurfaceClick(2, 100, 100, Point(0, 3, 4));
    EXPECT_EQ(click.result, 0);
    EXPECT_EQ(click.index, 0);
    ASSERT_EQ(handler.GetDistanceLabels().size(), 1u);
    EXPECT_EQ(handler.GetDistanceLabels()[0].distance, 5.0f);
    // The new distance is on top, and the remaining point's entry has gone from index 1 to 0. A
    // change applied for one list only would leave a stale entry here.
    EXPECT_EQ(GetOrder(), (Order{{hbkDistanceLabelKind, 0}, {hbkPointLabelKind, 0}}));

    // A point box over a distance box: one click removes both.
    PlaceBoxAt(handler.GetLabelHead(hbkDistanceLabelKind, 0), 300, 100);
    // With no surface the click can only remove, so neither list can gain a label or a first end.
    picker.surface.reset();
    const Click both = DoubleClick(300, 100);
    EXPECT_EQ(both.result, 0);
    EXPECT_EQ(both.index, 0);
    EXPECT_TRUE(handler.GetPointLabels().empty());
    EXPECT_TRUE(handler.GetDistanceLabels().empty());
    EXPECT_TRUE(handler.GetLabelOrder().empty());
}

// ---- Clearing and the engine's reset ----

TEST_F(LabelHandlerTest, ResetKeepsAPendingFirstEndAndClearingTheDistancesDropsIt) {
    RefreshGouges({Spot(1, 1, 1)});
    AddPoint(100, 100, Point(1, 1, 1));
    AddDistance(200, 100, Point(0, 0, 0), Point(1, 0, 0));
    SurfaceClick(2, 400, 400, Point(0, 0, 0));
    ASSERT_TRUE(handler.IsDistancePending());

    // Called on the engine, not on the handler: the reset must reach the handler through its
    // registration there.
    engine.ResetSimulation();
    EXPECT_TRUE(ModelIsConsistent(handler));
    EXPECT_TRUE(handler.GetPointLabels().empty());
    EXPECT_TRUE(handler.GetDistanceLabels().empty());
    EXPECT_EQ(GetOrder(), (Order{{hbkGougeLabelKind, 0}}));
    EXPECT_TRUE(handler.IsDistancePending());

    // The kept first end still completes a distance.
    EXPECT_EQ(SurfaceClick(2, 400, 400, Point(0, 0, 2)).result, 1);
    // The first end was (0, 0, 0) and the second is (0, 0, 2). A length of 2 shows that the end
    // from before the reset was used.
    EXPECT_EQ(handler.GetDistanceLabels().at(0).distance, 2.0f);

    // The distance just completed has no box placed around the cursor, so this click starts a new
    // measurement and removes nothing.
    SurfaceClick(2, 450, 400, Point(0, 0, 0));
    ASSERT_TRUE(handler.IsDistancePending());
    handler.ClearSelectedDistances();
    EXPECT_TRUE(ModelIsConsistent(handler));
    EXPECT_FALSE(handler.IsDistancePending());
    EXPECT_TRUE(handler.GetDistanceLabels().empty());
    EXPECT_EQ(GetOrder(), (Order{{hbkGougeLabelKind, 0}}));
}

TEST_F(LabelHandlerTest, ClearingThePointsLeavesDistancesAndDeviationLabels) {
    RefreshGouges({Spot(1, 1, 1)});
    AddPoint(100, 100, Point(1, 1, 1));
    AddDistance(200, 100, Point(0, 0, 0), Point(1, 0, 0));
    // Added after the distance, so point entries lie both above and below it in the order.
    // Clearing must take out both and keep the distance above the gouge label.
    AddPoint(300, 100, Point(2, 2, 2));
    handler.ClearSelectedPoints();
    EXPECT_TRUE(ModelIsConsistent(handler));
    EXPECT_TRUE(handler.GetPointLabels().empty());
    EXPECT_EQ(GetOrder(), (Order{{hbkDistanceLabelKind, 0}, {hbkGougeLabelKind, 0}}));
}

// ---- Dragging ----

TEST_F(LabelHandlerTest, DragGrabsTheTopmostBoxBringsItToTheFrontAndFollowsTillEndDrag) {
    // Boxes 40 x 20 around the clicks: a from x 80 to 120, b from 90 to 130; b lies on top.
    AddPoint(100, 100, Point(1, 1, 1));
    // Added at (300, 100) and its box moved next, because a click at (110, 100) would have hit the
    // first box and removed that label.
    AddPoint(300, 100, Point(2, 2, 2));
    PlaceBoxAt(handler.GetLabelHead(hbkPointLabelKind, 1), 110, 100);
    auto offsetOf = [&](int32_t index) { return handler.GetLabelHead(hbkPointLabelKind, index).dragOffset; };

    Drag(100, 100, 98, 101);  // over both boxes: the top one, b, moves by (2, 1)
    EXPECT_EQ(handler.GetHeldLabelIndex(), 1);
    EXPECT_EQ(offsetOf(1), Point(2, 1, 0));
    EXPECT_EQ(offsetOf(0), Point());
    handler.EndDrag();

    Drag(85, 100, 80, 102);  // over a alone: a is grabbed and brought to the front
    EXPECT_EQ(handler.GetHeldLabelKind(), hbkPointLabelKind);
    EXPECT_EQ(handler.GetHeldLabelIndex(), 0);
    EXPECT_EQ(offsetOf(0), Point(5, 2, 0));
    EXPECT_EQ(GetOrder(), (Order{{hbkPointLabelKind, 0}, {hbkPointLabelKind, 1}}));

    Drag(400, 300, 85, 100);  // far outside its box: the held label still follows
    // Offsets add up over a drag: 5 + (400 - 85) = 320 and 2 + (100 - 300) = -198.
    EXPECT_EQ(offsetOf(0), Point(320, -198, 0));
    handler.EndDrag();
    EXPECT_EQ(handler.GetHeldLabelIndex(), -1);

    Drag(400, 310, 400, 300);  // let go: nothing under the cursor moves
    EXPECT_EQ(offsetOf(0), Point(320, -198, 0));
    EXPECT_EQ(handler.GetHeldLabelIndex(), -1);

    // The boxes are still where they were placed, since nothing has been drawn, so the same spot
    // is over both. Only the order has changed.
    Drag(100, 100, 100, 101);  // over both boxes again: a lies on top now
    EXPECT_EQ(handler.GetHeldLabelIndex(), 0);
    EXPECT_EQ(offsetOf(0), Point(320, -197, 0));
    EXPECT_EQ(offsetOf(1), Point(2, 1, 0));
}

TEST_F(LabelHandlerTest, DragPassesOverInvalidAndHiddenDeviationLabels) {
    // Added first, so both gouge labels lie above it and it can be grabbed only when they are
    // passed over.
    AddPoint(100, 100, Point(5, 5, 5));
    RefreshGouges({Spot(1, 1, 1), Spot(2, 2, 2)});
    PlaceBoxAt(handler.GetLabelHead(hbkGougeLabelKind, 0), 100, 100);
    PlaceBoxAt(handler.GetLabelHead(hbkGougeLabelKind, 1), 100, 100);
    RefreshGouges({Spot(1, 1, 1)});  // the spot at (2, 2, 2) is no longer reported
    // An unreported spot keeps its entry and its box, so the drag has to check validity and not
    // just the hit.
    ASSERT_FALSE(handler.GetGougeLabels()[1].valid);

    Drag(100, 100, 99, 100);  // over the invalid spot's box: the valid one below it is taken
    EXPECT_EQ(handler.GetHeldLabelKind(), hbkGougeLabelKind);
    EXPECT_EQ(handler.GetHeldLabelIndex(), 0);
    handler.EndDrag();

    handler.SetShowGougeLabels(false);  // gouge labels are not drawn now
    Drag(100, 100, 99, 100);
    EXPECT_EQ(handler.GetHeldLabelKind(), hbkPointLabelKind);
    EXPECT_EQ(handler.GetHeldLabelIndex(), 0);
}

TEST_F(LabelHandlerTest, RemovingTheHeldLabelOrOneBeforeItKeepsTheHoldTrue) {
    AddPoint(100, 100, Point(0, 0, 0));
    AddPoint(200, 100, Point(1, 1, 1));
    AddPoint(300, 100, Point(2, 2, 2));
    // Holds the middle label and gives it an offset of 1. The hold stays on through the clicks
    // below, as there is no EndDrag.
    Drag(200, 100, 199, 100);
    ASSERT_EQ(handler.GetHeldLabelIndex(), 1);

    picker.surface.reset();
    DoubleClick(100, 100);  // removes the first label: the held one is now at index 0
    EXPECT_EQ(handler.GetHeldLabelIndex(), 0);
    Drag(210, 100, 200, 100);
    EXPECT_EQ(handler.GetPointLabels()[0].position, Point(1, 1, 1));
    // The 1 from the first drag plus 210 - 200. The offset belongs to the label and moves with it
    // to index 0.
    EXPECT_EQ(handler.GetPointLabels()[0].dragOffset, Point(11, 0, 0));

    // The box is still around (200, 100) despite the drag, so the click hits the held label. Its
    // hold must go, or index 0 would now mean the third label.
    DoubleClick(200, 100);  // removes the held label itself
    EXPECT_EQ(handler.GetHeldLabelIndex(), -1);
    Drag(300, 100, 290, 100);  // a new drag grabs what lies under the cursor
    EXPECT_EQ(handler.GetHeldLabelIndex(), 0);
    EXPECT_EQ(handler.GetPointLabels()[0].position, Point(2, 2, 2));

    engine.ResetSimulation();
    EXPECT_EQ(handler.GetHeldLabelIndex(), -1);
}

// ---- Deviation labels ----

TEST_F(LabelHandlerTest, RefreshUpdatesASpotAtTheSamePositionInPlaceAndInvalidatesUnreportedOnes) {
    RefreshGouges({Spot(1, 2, 3, -0.1f, 4), Spot(5, 6, 7, -0.2f, 5)});
    EXPECT_EQ(GetOrder(), (Order{{hbkGougeLabelKind, 1}, {hbkGougeLabelKind, 0}}));
    handler.GetLabelHead(hbkGougeLabelKind, 0).dragOffset = Point(7, 8, 0);
    PlaceBoxAt(handler.GetLabelHead(hbkGougeLabelKind, 0), 50, 50);
    // A copy, because the refresh below writes into the labels and the old offset and box are
    // needed for comparison.
    const CalvexUtil::hbkLabelHead head = handler.GetGougeLabels()[0];

    // The known spot now comes second in the report and a new one first, so matching by index
    // instead of position would fail.
    RefreshGouges({Spot(9, 9, 9, -0.4f, 7), Spot(1, 2, 3, -0.3f, 6)});
    EXPECT_EQ(engine.GetCalls({"GetTargetPart", "GetGougeRecords", "GetExcessRecords"}),
              (std::vector<std::string>{"GetTargetPart(-1)", "GetGougeRecords()", "GetTargetPart(-1)", "GetGougeRecords()"}));
    const auto& labels = handler.GetGougeLabels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_TRUE(labels[0].valid);
    EXPECT_EQ(labels[0].record.deviation, -0.3f);
    EXPECT_EQ(labels[0].record.moveNumber, 6);
    EXPECT_EQ(labels[0].dragOffset, head.dragOffset);
    EXPECT_EQ(labels[0].boxMin, head.boxMin);
    EXPECT_FALSE(labels[1].valid);
    // An unreported spot keeps its last record and only loses its valid flag.
    EXPECT_EQ(labels[1].record.deviation, -0.2f);
    EXPECT_TRUE(labels[2].valid);
    // Updated and invalidated labels keep their places, and just the new spot goes on top.
    EXPECT_EQ(GetOrder(), (Order{{hbkGougeLabelKind, 2}, {hbkGougeLabelKind, 1}, {hbkGougeLabelKind, 0}}));
    // The records are the latest report in its own order, two entries, while the labels also keep
    // the spot that was left out.
    ASSERT_EQ(handler.GetGougeRecords().size(), 2u);
    EXPECT_EQ(handler.GetGougeRecords()[0].moveNumber, 7);

    RefreshGouges({Spot(5, 6, 7, -0.5f)});  // an unreported spot comes back valid
    EXPECT_TRUE(handler.GetGougeLabels()[1].valid);
    EXPECT_FALSE(handler.GetGougeLabels()[0].valid);
    EXPECT_EQ(handler.GetGougeLabels().size(), 3u);
}

TEST_F(LabelHandlerTest, OnlyExactlyEqualPositionsAreOneSpot) {
    const float z = 3.0f;
    // Three spots, two labels: comparing bits would separate 0 from -0, and a tolerance would
    // merge the third spot too.
    RefreshGouges({Spot(0.0f, 2, z), Spot(-0.0f, 2, z), Spot(0.0f, 2, std::nextafter(z, 4.0f))});
    ASSERT_EQ(handler.GetGougeLabels().size(), 2u);  // 0 and -0 are equal, the next float is not
    EXPECT_EQ(handler.GetGougeLabels()[1].record.position[2], std::nextafter(z, 4.0f));
}

TEST_F(LabelHandlerTest, WithoutATargetPartTheLabelsStayAsTheyAre) {
    RefreshGouges({Spot(1, 1, 1)});
    engine.ClearCalls();
    engine.Answer("GetTargetPart", false);
    // An empty report would invalidate the label if it were read, so the label staying valid shows
    // that the update stopped at the target part.
    engine.Answer("GetGougeRecords", std::vector<hbkDeviationRecord>{});
    handler.UpdateDeviationLabels();
    EXPECT_EQ(engine.GetCalls(), (std::vector<std::string>{"GetTargetPart(-1)"}));
    ASSERT_EQ(handler.GetGougeLabels().size(), 1u);
    EXPECT_TRUE(handler.GetGougeLabels()[0].valid);
}

TEST_F(LabelHandlerTest, AKindNotShownIsNotRefreshedAndNothingShownAsksTheEngineNothing) {
    RefreshGouges({Spot(1, 1, 1)});
    // Hiding a kind leaves its labels and their order entries in place, as the order at the end
    // shows.
    handler.SetShowGougeLabels(false);
    handler.SetShowExcessLabels(false);
    engine.ClearCalls();
    handler.UpdateDeviationLabels();
    EXPECT_TRUE(engine.GetCalls().empty());

    handler.SetShowExcessLabels(true);
    engine.Answer("GetTargetPart", true);
    engine.Answer("GetExcessRecords", std::vector<hbkDeviationRecord>{Spot(1, 1, 1, 0.2f)});
    handler.UpdateDeviationLabels();
    EXPECT_TRUE(ModelIsConsistent(handler));
    EXPECT_EQ(engine.GetCalls(), (std::vector<std::string>{"GetTargetPart(-1)", "GetExcessRecords()"}));
    // The gouge records were not asked for, so the missing report must not count as the spot being
    // gone.
    EXPECT_TRUE(handler.GetGougeLabels()[0].valid);
    ASSERT_EQ(handler.GetExcessLabels().size(), 1u);  // the same position is another spot of another kind
    EXPECT_EQ(GetOrder(), (Order{{hbkExcessLabelKind, 0}, {hbkGougeLabelKind, 0}}));
}

TEST_F(LabelHandlerTest, AddingARecordReturnsTheLabelThatHoldsIt) {
    // Adds directly, without showing the kind or scripting the engine.
    CalvexUtil::hbkDeviationLabel& first = handler.AddExcessLabel(Spot(1, 1, 1, 0.1f));
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(first.record.deviation, 0.1f);
    CalvexUtil::hbkDeviationLabel& again = handler.AddExcessLabel(Spot(1, 1, 1, 0.3f));
    // The same position gives the same list element with its record replaced, not a second label.
    EXPECT_EQ(&again, &handler.GetExcessLabels()[0]);
    EXPECT_EQ(again.record.deviation, 0.3f);
    EXPECT_TRUE(ModelIsConsistent(handler));
    EXPECT_EQ(GetOrder(), (Order{{hbkExcessLabelKind, 0}}));
}

TEST_F(LabelHandlerTest, HeadOfAMissingLabelIsAClearError) {
    AddPoint(100, 100, Point(1, 1, 1));
    // Index 1 is one past the only label, the nearest index that must be refused. The message
    // gives the point kind as its number, 0.
    const overlaytest::Error error = overlaytest::ErrorOf([&] { handler.GetLabelHead(hbkPointLabelKind, 1); });
    EXPECT_EQ(error.second, L"hbkLabelHandler::GetLabelHead: no label of kind 0 at index 1 (there are 1)");
}

} // namespace
