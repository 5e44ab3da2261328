// Rotation, pan, zoom drags and the wheel, with a scripted picker.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "view/tests/NavigationTestSupport.h"

namespace {

using namespace CalvexTest;

using NavigationDrag = NavigationTest;

constexpr float kPi = 3.14159265358979f;

// One pixel turns by a quarter of a degree, so 36 moves of 10 pixels make 36 * 2.5 = 90 degrees.
// The test also shows that many small steps about a pivot away from the origin add up without
// drifting beyond the tolerances.
TEST_F(NavigationDrag, HorizontalDragOf360PixelsTurnsNinetyDegreesAboutTheStartAxis) {
    const Point pivot(10, 0, 5);
    picker.surface = pivot;
    // The place of the pivot in the view is taken before the camera moves, to be compared at the
    // end.
    const Point pivotInView = InView(pivot);
    PressLeft(400, 300);
    // 36 steps of 10 pixels, the cursor put back after each.
    for (int step = 0; step < 36; ++step) {
        // The same event can be sent again and again because the pointer is put back to the press
        // point, which stays the last point.
        controller.OnMouseMove(Left(410, 300));
        ASSERT_EQ(controller.GetState().lastMousePoint, (hbPixel{400, 300})) << step;
    }
    // The pivot is picked on the first move of the drag, at the press point, and kept; picking
    // again would let it wander over the turning scene.
    EXPECT_EQ(picker.surfacePicks, 1);
    EXPECT_EQ(picker.pickedPixels.front(), (hbPixel{400, 300}));
    EXPECT_EQ(window.warps.size(), 36u);
    // The warp is given in screen coordinates, here the client point (400, 300) shifted by (1000,
    // 500).
    EXPECT_EQ(window.warps.back(), (hbPixel{1400, 800}));
    // Dragging to the right turns the scene by 90 degrees about +z through the pivot: the eye
    // moves by -90 degrees about it.
    const Point eye0 = Point(0, -100, 0) - pivot;
    // A turn by -90 degrees about z maps (x, y) to (y, -x). The offset (-10, -100, -5) becomes
    // (-100, 10, -5), and adding the pivot gives the eye (-90, 10, 0).
    const Point expectedEye = pivot + Point(eye0.y, -eye0.x, eye0.z);
    ExpectNear(host.camera.eyePosition, expectedEye, 1e-3f, "eye");
    ExpectNear(host.camera.upDirection, Point(0, 0, 1), 1e-5f, "up");
    // The grabbed point keeps its place on the screen.
    ExpectNear(InView(pivot), pivotInView, 1e-3f, "pivot in view");
    EXPECT_EQ(window.sizingCursors, 36);
}

// The move is 40 pixels at a quarter of a degree, so 10 degrees. The eye goes from (0, -100, 0) to
// about (0, -98.5, -17.4), and the up direction tilts with it.
TEST_F(NavigationDrag, VerticalDragTurnsAboutTheRightHandSide) {
    PressLeft(400, 300);
    // Upwards by 40 pixels: -10 degrees... av = -0.25 dy = +10 degrees about r = (1, 0, 0).
    controller.OnMouseMove(Left(400, 260));
    const float a = 10 * kPi / 180;
    ExpectNear(host.camera.eyePosition, Point(0, -100 * std::cos(a), -100 * std::sin(a)), 1e-3f, "eye");
    ExpectNear(host.camera.upDirection, Point(0, -std::sin(a), std::cos(a)), 1e-5f, "up");
}

// The camera looks at (20, 0, 0), yet without a picked surface the pivot is the origin. One move
// of 360 pixels is 90 degrees and carries the centre to (0, -20, 0); a turn about the centre would
// have left it in place.
TEST_F(NavigationDrag, PressOnEmptyBackgroundTurnsAboutTheOrigin) {
    host.camera.sceneCenter = Point(20, 0, 0);
    host.camera.eyePosition = Point(20, -100, 0);
    PressLeft(400, 300);
    controller.OnMouseMove(Left(760, 300));
    EXPECT_EQ(controller.GetState().rotationCenter, Point(0, 0, 0));
    ExpectNear(host.camera.sceneCenter, Point(0, -20, 0), 1e-3f, "centre");
}

// After the first move the pointer is back at (400, 300), so an event there is what the warp
// itself can produce. Treating it as a drag would redraw for nothing.
TEST_F(NavigationDrag, MoveOntoTheLastPointIsIgnored) {
    PressLeft(400, 300);
    controller.OnMouseMove(Left(410, 300));
    const Point eye = host.camera.eyePosition;
    const int invalidations = window.invalidations;
    controller.OnMouseMove(Left(400, 300));
    EXPECT_EQ(host.camera.eyePosition, eye);
    EXPECT_EQ(window.invalidations, invalidations);
}

// When the pointer cannot be put back, the last point has to follow the events. Measuring the
// second move from the press would count 10 + 20 pixels instead of 20.
TEST_F(NavigationDrag, WithoutPointerWarpsTheEventPointBecomesTheLastPoint) {
    window.canWarp = false;
    PressLeft(400, 300);
    controller.OnMouseMove(Left(410, 300));
    EXPECT_EQ(controller.GetState().lastMousePoint, (hbPixel{410, 300}));
    controller.OnMouseMove(Left(420, 300));
    // Two steps of 10 pixels: 5 degrees.
    const float a = 5 * kPi / 180;
    ExpectNear(host.camera.eyePosition, Point(-100 * std::sin(a), -100 * std::cos(a), 0), 1e-3f, "eye");
}

TEST_F(NavigationDrag, PanMovesAtTheSpeedOfTheGrabbedSurface) {
    // The grabbed point at the origin; the ray one pixel off meets its plane (y = 0) half a
    // unit away on x and z: one pixel is 0.5 units.
    picker.surface = Point(0, 0, 0);
    picker.ray = [](const hbPixel&, Point& origin, Point& direction) {
        origin = Point(0.5f, -99, -0.5f);
        direction = Point(0, 1, 0);
    };
    PressRight(400, 300);
    hbMouseInput move = Right(410, 296);
    // The pointer goes 10 pixels right and 4 up; at 0.5 units per pixel the camera moves 5 to the
    // left and 2 down. Eye and centre shift together, so the surface follows the pointer and the
    // line of sight keeps its direction.
    controller.OnMouseMove(move);
    EXPECT_FLOAT_EQ(controller.GetState().panScale, 0.5f);
    // The ray goes through the pixel diagonally next to the press point, which is how the size of
    // one pixel at the depth of the surface is measured.
    EXPECT_EQ(picker.rayPixels.front(), (hbPixel{401, 301}));
    ExpectNear(host.camera.eyePosition, Point(-5, -100, -2), 1e-4f, "eye");
    ExpectNear(host.camera.sceneCenter, Point(-5, 0, -2), 1e-4f, "centre");
    // No warp: the next step is measured from the event point.
    EXPECT_TRUE(window.warps.empty());
    EXPECT_EQ(controller.GetState().lastMousePoint, (hbPixel{410, 296}));
}

// With nothing under the cursor the scale comes from the distance between eye and centre, 100 /
// 601 here, and no ray is asked for.
TEST_F(NavigationDrag, PanWithoutSurfaceUsesTheDistanceOfTheCentre) {
    PressRight(400, 300);
    controller.OnMouseMove(Right(401, 300));
    EXPECT_FLOAT_EQ(controller.GetState().panScale, 100.0f / 601.0f);
    EXPECT_EQ(picker.rayPicks, 0);
}

// Without a surface the scale needs that distance, which is zero here. The exception leaves before
// the drag mode or the last point is changed, so a later move can try again.
TEST_F(NavigationDrag, PanWithTheEyeOnTheCentreRaises2189AndChangesNothing) {
    host.camera.eyePosition = host.camera.sceneCenter;
    PressRight(400, 300);
    EXPECT_EQ(CadcamCode([&] { controller.OnMouseMove(Right(401, 300)); }), 2189);
    EXPECT_EQ(controller.GetState().dragMode, kDragNone);
    EXPECT_EQ(controller.GetState().lastMousePoint, (hbPixel{400, 300}));
    EXPECT_EQ(window.invalidations, 0);
}

TEST_F(NavigationDrag, ZoomStopsAtATenthAndAtTenTimesUntilReversed) {
    picker.surface = Point(0, 0, 0);
    PressRight(400, 300);
    hbMouseInput input = Right(400, 300);
    input.left = true;
    // Far upwards: the factor reaches 0.1, the camera a tenth of its distance.
    input.point = {400, 100};
    // Moving up by 200 pixels would give 1 - 200 * 4 / 601, about -0.33, which would carry the eye
    // past the surface; it is held at 0.1.
    controller.OnMouseMove(input);
    EXPECT_FLOAT_EQ(controller.GetState().zoomFactor, 0.1f);
    ExpectNear(host.camera.eyePosition, Point(0, -10, 0), 1e-4f, "eye at 0.1");
    EXPECT_FLOAT_EQ(host.camera.zoom, 0.1f);
    EXPECT_FLOAT_EQ(*host.zoomReferenceDistance, 10.0f);
    EXPECT_EQ(window.warps.back(), (hbPixel{1400, 800}));
    // Further up: stays.
    input.point = {400, 290};
    // The pointer was put back to (400, 300), so this is another 10 pixels up, and the factor is
    // already at its lower limit.
    controller.OnMouseMove(input);
    ExpectNear(host.camera.eyePosition, Point(0, -10, 0), 1e-4f, "eye still at 0.1");
    // Reversed: moves at once.
    input.point = {400, 310};
    // The 10 pixels downwards take effect in full: the overshoot beyond the limit was not stored
    // and need not be undone first.
    controller.OnMouseMove(input);
    EXPECT_NEAR(controller.GetState().zoomFactor, 0.1f * (1 + 40.0f / 601), 1e-6f);
    // Far downwards, three times (each step multiplies the factor by 1 + 700 * 4 / 601): ten
    // times the distance.
    input.point = {400, 1000};
    // Each step multiplies by about 5.66, so the factor runs from 0.107 over 0.60 and 3.4 to about
    // 19, which is held at 10. The eye distance and the reference distance are the starting 100
    // times that factor.
    for (int step = 0; step < 3; ++step)
        controller.OnMouseMove(input);
    EXPECT_FLOAT_EQ(controller.GetState().zoomFactor, 10.0f);
    ExpectNear(host.camera.eyePosition, Point(0, -1000, 0), 1e-2f, "eye at 10");
    EXPECT_NEAR(host.camera.zoom, 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(*host.zoomReferenceDistance, 1000.0f);
}

// The eye (0, -30, 40) lies 50 units from the origin, and that becomes the zoom distance when no
// surface is picked.
TEST_F(NavigationDrag, ZoomWithoutSurfaceUsesTheDistanceOfTheEyeFromTheOrigin) {
    host.camera.eyePosition = Point(0, -30, 40);
    hbMouseInput input;
    input.middle = true;
    controller.OnRightOrMiddleButtonDown({400, 300});
    input.point = {400, 301};
    controller.OnMouseMove(input);
    EXPECT_FLOAT_EQ(controller.GetState().zoomDistance, 50.0f);
    EXPECT_FLOAT_EQ(controller.GetState().zoomSensitivity, 4.0f / 601.0f);
}

struct WheelCase {
    const char* name;
    int delta;
    bool surface;
    float move;  // along the ray
    float zoom;
    float reference;
};

class NavigationWheel : public NavigationTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(NavigationWheel, MovesAlongTheRayThroughTheCursor) {
    const WheelCase& c = GetParam();
    if (c.surface)
        picker.surface = Point(0, 0, 0);
    host.camera.eyePosition = Point(0, -100, 0);
    // The direction has length 1 and is not the line of sight, so the test can tell a move along
    // the ray from one straight ahead.
    picker.ray = [](const hbPixel&, Point& origin, Point& direction) {
        origin = Point(0, -99, 0);
        direction = Point(0, 0.6f, 0.8f);
    };
    controller.OnMouseWheel(c.delta, {300, 200});
    ExpectNear(host.camera.eyePosition, Point(0, -100 + 0.6f * c.move, 0.8f * c.move), 1e-3f, "eye");
    // The centre is shifted by the same vector as the eye, so the wheel does not turn the view.
    ExpectNear(host.camera.sceneCenter, Point(0, 0.6f * c.move, 0.8f * c.move), 1e-3f, "centre");
    EXPECT_NEAR(host.camera.zoom, c.zoom, 1e-6f);
    EXPECT_FLOAT_EQ(*host.zoomReferenceDistance, c.reference);
    EXPECT_EQ(picker.rayPixels.front(), (hbPixel{300, 200}));
    EXPECT_EQ(window.sizingCursors, 1);
    EXPECT_EQ(window.invalidations, 1);
}

// One notch of 120 changes the factor by 0.2, and the move is the distance 100 times (1 - factor).
// Six notches forward would give -0.2 and are held at 0.1, a move of 90; fifty back would give 11
// and are held at 10, a move of -900. The reference distance stays at 100 throughout.
INSTANTIATE_TEST_SUITE_P(
    Navigation, NavigationWheel,
    ::testing::Values(WheelCase{"NotchForwardMovesAFifth", 120, true, 20, 0.8f, 100},
                      WheelCase{"NotchBackMovesAFifthAway", -120, true, -20, 1.2f, 100},
                      WheelCase{"NoSurfaceUsesTheEyeDistance", 120, false, 20, 0.8f, 100},
                      // Six notches in one event would give a negative factor: held at 0.1.
                      WheelCase{"ManyNotchesForwardStopAtATenth", 720, true, 90, 0.1f, 100},
                      WheelCase{"ManyNotchesBackStopAtTen", -6000, true, -900, 10.0f, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationDrag, WheelWithoutDocumentDoesNothing) {
    host.hasDocument = false;
    controller.OnMouseWheel(120, {300, 200});
    EXPECT_EQ(picker.rayPicks, 0);
    EXPECT_EQ(window.invalidations, 0);
}

// The zoom start fails in the middle of a running rotation. The pick has to come before any
// change, so that the camera, the drag mode and the last point are still those of the rotation and
// no reference distance has been set.
TEST_F(NavigationDrag, FailedPickLeavesCameraAndDragUnchanged) {
    PressLeft(400, 300);
    controller.OnMouseMove(Left(410, 300));
    // Both are copies taken after the first move, so the comparison is with the rotated camera and
    // not with the starting one.
    const ZpsOglViewer before = host.camera;
    const hbNavigationState state = controller.GetState();
    // A zoom start whose ray cannot be made.
    picker.ray = [](const hbPixel&, Point&, Point&) { throw hbcadcamException(2189); };
    hbMouseInput input = Left(420, 300);
    input.right = true;
    EXPECT_EQ(CadcamCode([&] { controller.OnMouseMove(input); }), 2189);
    EXPECT_EQ(host.camera.eyePosition, before.eyePosition);
    EXPECT_EQ(host.camera.zoom, before.zoom);
    EXPECT_EQ(controller.GetState().dragMode, state.dragMode);
    EXPECT_EQ(controller.GetState().lastMousePoint, state.lastMousePoint);
    EXPECT_FALSE(host.zoomReferenceDistance.has_value());
}

} // namespace
