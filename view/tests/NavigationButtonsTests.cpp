// Buttons, capture and the choice of the action by buttons and modifiers.
#include <gtest/gtest.h>

#include "view/tests/NavigationTestSupport.h"

namespace {

using namespace CalvexTest;

using NavigationButtons = NavigationTest;

// The capture tells whether a drag is under way. A press that finds it already held neither
// captures again nor moves the start point, so pressing a second button in mid-drag causes no
// jump.
TEST_F(NavigationButtons, LeftPressEndsALabelDragAndTakesTheCapture) {
    RecordingLabels labels;
    host.labels = &labels;
    PressLeft(10, 20);
    EXPECT_EQ(labels.calls, std::vector<std::string>{"EndDrag()"});
    EXPECT_TRUE(window.capture);
    EXPECT_EQ(controller.GetState().lastMousePoint, (hbPixel{10, 20}));
    // A second press while the capture is held keeps the first point.
    PressLeft(30, 40);
    EXPECT_EQ(controller.GetState().lastMousePoint, (hbPixel{10, 20}));
    EXPECT_EQ(window.calls, std::vector<std::string>{"CaptureMouse"});
}

TEST_F(NavigationButtons, LeftPressWithoutDocumentDoesNothing) {
    host.hasDocument = false;
    PressLeft(10, 20);
    EXPECT_FALSE(window.capture);
}

// Unlike the left press, the right one takes the capture and records the point without looking for
// a document; the missing document is dealt with when the mouse moves.
TEST_F(NavigationButtons, RightPressNeedsNoDocument) {
    host.hasDocument = false;
    PressRight(10, 20);
    EXPECT_TRUE(window.capture);
    EXPECT_EQ(controller.GetState().lastMousePoint, (hbPixel{10, 20}));
}

// The input of OnButtonUp holds the buttons still down after the release, not the one let go.
// Right means that the drag goes on, and the capture is given back when none is left.
TEST_F(NavigationButtons, ReleasingTheLastButtonEndsTheDrag) {
    PressLeft(100, 100);
    controller.OnMouseMove(Left(110, 100));
    EXPECT_EQ(controller.GetState().dragMode, kDragRotate);
    // The right button is still down: nothing.
    controller.OnButtonUp(Right(110, 100));
    EXPECT_TRUE(window.capture);
    EXPECT_EQ(controller.GetState().dragMode, kDragRotate);
    controller.OnButtonUp(Released(110, 100));
    EXPECT_FALSE(window.capture);
    EXPECT_EQ(controller.GetState().dragMode, kDragNone);
}

// The capture can be lost without a button being released, so this path has to reset the drag mode
// on its own.
TEST_F(NavigationButtons, LostCaptureEndsTheDrag) {
    PressLeft(100, 100);
    controller.OnMouseMove(Left(110, 100));
    controller.OnCaptureLost();
    EXPECT_EQ(controller.GetState().dragMode, kDragNone);
}

// The two halves cover separate conditions: first a move with no capture, then one with the
// capture held but the document gone. In both the camera stays as it was and nothing is redrawn.
TEST_F(NavigationButtons, MoveWithoutCaptureOrDocumentOnlyEndsTheDrag) {
    controller.OnMouseMove(Left(110, 100));
    EXPECT_EQ(controller.GetState().dragMode, kDragNone);
    EXPECT_EQ(window.invalidations, 0);
    EXPECT_EQ(picker.surfacePicks, 0);

    PressLeft(100, 100);
    host.hasDocument = false;
    const Point eye = host.camera.eyePosition;
    controller.OnMouseMove(Left(110, 100));
    EXPECT_EQ(host.camera.eyePosition, eye);
    EXPECT_EQ(window.invalidations, 0);
}

// The point in the input is left unset here, because the test fills it in.
struct ActionCase {
    const char* name;
    hbMouseInput input;
    int dragMode;
};

// The input is passed by value, so the modifiers go onto a copy and calls can be nested around
// Buttons or Left.
hbMouseInput With(hbMouseInput input, bool shift, bool control, bool alt) {
    input.shift = shift;
    input.control = control;
    input.alt = alt;
    return input;
}

// NavigationTest is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second test base class.
class NavigationActions : public NavigationTest, public ::testing::WithParamInterface<ActionCase> {};

// The press serves just to take the capture. The action is chosen from the buttons and modifiers
// that arrive with the move, which is why cases for the right or middle button can start with a
// left press too.
TEST_P(NavigationActions, ButtonsAndModifiersChooseTheAction) {
    RecordingLabels labels;
    host.labels = &labels;
    // The plane actions depend on the renderer kind; the Shift case below is written for this one.
    host.rendererKind = 0;
    PressLeft(100, 100);
    hbMouseInput input = GetParam().input;
    // The point has to differ from the press at (100, 100), because a move onto the last point is
    // ignored.
    input.point = {104, 103};
    controller.OnMouseMove(input);
    EXPECT_EQ(controller.GetState().dragMode, GetParam().dragMode);
}

hbMouseInput Buttons(bool left, bool right, bool middle) {
    hbMouseInput input;
    input.left = left;
    input.right = right;
    input.middle = middle;
    return input;
}

// Left and right together act like the middle button. Ctrl turns a plane with the left button and
// moves it with the right, and Alt matters for the left button but not for the right. Combinations
// without an action leave the drag idle.
INSTANTIATE_TEST_SUITE_P(
    Navigation, NavigationActions,
    ::testing::Values(ActionCase{"LeftRotates", Buttons(true, false, false), kDragRotate},
                      ActionCase{"LeftAltDragsALabel", With(Buttons(true, false, false), false, false, true), kDragLabel},
                      ActionCase{"RightPans", Buttons(false, true, false), kDragPan},
                      ActionCase{"RightAltPans", With(Buttons(false, true, false), false, false, true), kDragPan},
                      ActionCase{"LeftAndRightZoom", Buttons(true, true, false), kDragZoom},
                      ActionCase{"MiddleZooms", Buttons(false, false, true), kDragZoom},
                      ActionCase{"LeftCtrlTurnsPlanes", With(Buttons(true, false, false), false, true, false), kDragTurnPlane},
                      ActionCase{"RightCtrlMovesPlanes", With(Buttons(false, true, false), false, true, false), kDragMovePlane},
                      // Engine planes: Shift does nothing and leaves the drag as it was (idle here).
                      ActionCase{"LeftShiftWithEnginePlanes", With(Buttons(true, false, false), true, false, false), kDragNone},
                      ActionCase{"ShiftCtrlIsIdle", With(Buttons(true, false, false), true, true, false), kDragNone},
                      ActionCase{"LeftMiddleIsIdle", Buttons(true, false, true), kDragNone},
                      ActionCase{"AllButtonsAreIdle", Buttons(true, true, true), kDragNone},
                      ActionCase{"NoButtonIsIdle", Buttons(false, false, false), kDragNone}),
    [](const auto& info) { return std::string(info.param.name); });

// DragLabel gets the new point followed by the last one. The second call starts from (104, 103),
// so the event point becomes the last point and the pointer is not put back as it is in a
// rotation.
TEST_F(NavigationButtons, LabelDragMovesTheHeldLabelWithoutCursorChange) {
    RecordingLabels labels;
    host.labels = &labels;
    PressLeft(100, 100);
    // The press has already recorded EndDrag, which would otherwise stand ahead of the two drag
    // calls.
    labels.calls.clear();
    hbMouseInput input = With(Left(104, 103), false, false, true);
    controller.OnMouseMove(input);
    input.point = {110, 90};
    controller.OnMouseMove(input);
    EXPECT_EQ(labels.calls, (std::vector<std::string>{"DragLabel(104, 103, 100, 100)", "DragLabel(110, 90, 104, 103)"}));
    EXPECT_EQ(window.sizingCursors, 0);
    EXPECT_EQ(window.invalidations, 2);
    EXPECT_TRUE(window.warps.empty());
}

// Pressing Alt in the middle of a rotation does not switch to the label: a label drag does not
// take over from a rotation already running.
TEST_F(NavigationButtons, LabelDragDoesNotInterruptAnotherDrag) {
    RecordingLabels labels;
    host.labels = &labels;
    PressLeft(100, 100);
    controller.OnMouseMove(Left(104, 100));
    labels.calls.clear();
    controller.OnMouseMove(With(Left(108, 100), false, false, true));
    EXPECT_TRUE(labels.calls.empty());
    EXPECT_EQ(controller.GetState().dragMode, kDragRotate);
}

} // namespace
