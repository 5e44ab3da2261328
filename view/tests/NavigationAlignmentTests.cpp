// Axis snapping and the alignment roll.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "view/hbAxisSnapping.h"
#include "view/tests/NavigationTestSupport.h"

namespace {

using namespace CalvexTest;

constexpr float kPi = 3.14159265358979f;

// The vector v is the direction that points up on the screen, and currentAxis is what the rotation
// falls back on when no axis wins. The name becomes part of the test's name, so it must consist of
// letters, digits or underscores.
struct SnapCase {
    const char* name;
    Point v;
    Point currentAxis;
    bool flatBox;
    Point expected;
};

class OrthographicSnapping : public ::testing::TestWithParam<SnapCase> {};

TEST_P(OrthographicSnapping, SnapsToAClearlyMostVerticalAxis) {
    const SnapCase& c = GetParam();
    hbAxisSnappingInput input;
    input.orthographic = true;
    input.v = c.v;
    input.currentAxis = c.currentAxis;
    input.sceneBoxMin = Point(0, 0, 0);
    // The flat box is a tenth as high as it is wide, which raises the weight of Z; the cube leaves
    // the three axes equal.
    input.sceneBoxMax = c.flatBox ? Point(100, 100, 10) : Point(100, 100, 100);
    EXPECT_EQ(SnapRotationAxis(input), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, OrthographicSnapping,
    ::testing::Values(
        SnapCase{"ZClearlyUp", {0.1f, 0.2f, 0.97f}, {0, 1, 0}, false, {0, 0, 1}},
        SnapCase{"ZClearlyDown", {0.1f, 0.2f, -0.97f}, {0, 1, 0}, false, {0, 0, -1}},
        SnapCase{"XClearlyUp", {0.9f, 0.1f, 0.42f}, {0, 0, 1}, false, {1, 0, 0}},
        // The flat box multiplies Z's measure by 5: 2.1 against 0.9.
        SnapCase{"FlatBoxPrefersZ", {0.9f, 0.1f, 0.42f}, {0, 1, 0}, true, {0, 0, 1}},
        SnapCase{"YOnlyTwiceIsNotClear", {0.2f, 0.8f, 0.4f}, {0, 0, 1}, false, {0, 0, 1}},
        SnapCase{"NoWinnerKeepsTheAxis", {0.6f, 0.5f, 0.62f}, {0, 0, 1}, false, {0, 0, 1}},
        SnapCase{"NoWinnerTurnsTheAxisWithV", {0.6f, 0.5f, -0.62f}, {0, 0, 1}, false, {-0.0f, -0.0f, -1}},
        SnapCase{"TiesGoToTheLaterAxis", {0.5f, 0.5f, 0.1f}, {1, 0, 0}, false, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The perspective measure with the matrices of a real camera: looking along +y with z up, Z is
// the only axis that extends vertically on the screen.
TEST(PerspectiveSnapping, MeasuresTheScreenExtentAtThePivot) {
    struct Camera {
        const char* name;
        Point eye, up, v, expected;
    };
    // In the tilted case v is the up direction made orthogonal to the line of sight (0, 100, -40):
    // 0.37 * 100 - 0.93 * 40 is about 0.
    for (const Camera& c : {Camera{"horizontal", {0, -100, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                            Camera{"from above", {0, 0, 100}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
                            Camera{"tilted", {0, -100, 40}, {0, 0, 1}, {0, 0.37f, 0.93f}, {0, 0, 1}}}) {
        double modelViewD[16];
        // The look-at matrix is built in double precision, while the snapping input takes floats,
        // hence the copy that follows.
        ZpsOglViewer::BuildLookAt(modelViewD, cadcam::hbTPoint3d<double>(c.eye), {0, 0, 0},
                                  cadcam::hbTPoint3d<double>(c.up));
        float modelView[16];
        for (int i = 0; i < 16; ++i)
            modelView[i] = static_cast<float>(modelViewD[i]);
        // gluPerspective(40, 4/3, 1, 1000).
        const float f = 1 / std::tan(20 * kPi / 180);
        // The matrix is stored column by column. The factor 0.75 divides by the aspect of 4/3, and
        // the last terms are (1000 + 1) / (1 - 1000) and 2 * 1000 * 1 / (1 - 1000).
        const float projection[16] = {f * 0.75f, 0, 0, 0, 0, f, 0, 0, 0, 0, -1001.0f / 999, -1, 0, 0, -2000.0f / 999, 0};
        hbAxisSnappingInput input;
        input.v = c.v;
        // X is not the expected result of any camera here, so merely keeping the current axis
        // would fail.
        input.currentAxis = Point(1, 0, 0);
        input.modelView = modelView;
        input.projection = projection;
        input.pivot = Point(0, 0, 0);
        input.sceneBoxMin = Point(0, 0, 0);
        input.sceneBoxMax = Point(10, 10, 10);
        EXPECT_EQ(SnapRotationAxis(input), c.expected) << c.name;
    }
}

using NavigationAlignment = NavigationTest;

// The snapped axis is stored both as the rotation axis and as the axis at the start of the drag,
// and the first move also starts the timer that later rolls the camera upright.
TEST_F(NavigationAlignment, RotationWithAutoAlignmentSnapsAndStartsTheTimer) {
    host.autoAlignment = true;
    host.orthoProjection = true;
    PressLeft(400, 300);
    controller.OnMouseMove(Left(410, 300));
    EXPECT_EQ(controller.GetState().rotationAxis, Point(0, 0, 1));
    EXPECT_EQ(controller.GetState().dragStartAxis, Point(0, 0, 1));
    EXPECT_EQ(window.calls.back(), "StartAlignmentTimer(20)");
}

// The up direction (0, 0.6, 0.8) leans into the line of sight +y. Taking that part away leaves (0,
// 0, 0.8), which has length 1 again as (0, 0, 1).
TEST_F(NavigationAlignment, RotationWithoutAutoAlignmentTurnsAboutTheScreenUp) {
    host.camera.upDirection = Point(0, 0.6f, 0.8f);
    PressLeft(400, 300);
    controller.OnMouseMove(Left(410, 300));
    // v: up made orthogonal to the line of sight.
    ExpectNear(controller.GetState().rotationAxis, Point(0, 0, 1), 1e-6f);
    for (const std::string& call : window.calls)
        EXPECT_EQ(call.find("StartAlignmentTimer"), std::string::npos);
}

// The camera rolled by the angle about its line of sight (+y): up = (sin a, 0, cos a).
void Roll(ScriptedHost& host, float degrees) {
    const float a = degrees * kPi / 180;
    host.camera.upDirection = Point(std::sin(a), 0, std::cos(a));
}

// The remainder goes from 10 to 5.5 to 1 degree, and the third step closes the last degree instead
// of turning past upright. That same step stops the timer.
TEST_F(NavigationAlignment, TimerRollsUprightInStepsOfFourAndAHalfDegrees) {
    Roll(host, 10);
    int steps = 0;
    // No drag has started the timer here, so the period is set by hand. Stopping it brings the
    // period to 0 and ends the loop; the limit of ten keeps a timer that does not stop from
    // hanging the test.
    window.timerPeriod = 20;
    while (window.timerPeriod != 0 && steps < 10) {
        controller.OnTimer(hbNavigationController::kAlignmentTimerId, false);
        ++steps;
        if (steps == 1) {
            // 10 - 4.5 degrees remain.
            const float remaining = std::atan2(host.camera.upDirection.x, host.camera.upDirection.z) * 180 / kPi;
            EXPECT_NEAR(remaining, 5.5f, 1e-3f);
        }
    }
    EXPECT_EQ(steps, 3);
    ExpectNear(host.camera.upDirection, Point(0, 0, 1), 1e-5f, "up");
    // The roll is about the line of sight, so the eye stays where it was while the up direction
    // turns.
    ExpectNear(host.camera.eyePosition, Point(0, -100, 0), 1e-3f, "eye");
    EXPECT_EQ(window.calls.back(), "StopAlignmentTimer");
    EXPECT_EQ(window.invalidations, 3);
}

// With 4.4 degrees left, less than one full step of 4.5, a single tick reaches upright and stops
// the timer.
TEST_F(NavigationAlignment, SmallRemainderIsClosedInOneStep) {
    Roll(host, 4.4f);
    window.timerPeriod = 20;
    controller.OnTimer(hbNavigationController::kAlignmentTimerId, false);
    EXPECT_EQ(window.timerPeriod, 0);
    ExpectNear(host.camera.upDirection, Point(0, 0, 1), 1e-5f, "up");
}

// The first tick comes with the left button held, the second has a foreign id. Neither may stop
// the timer, so the roll can still go on after the button is released.
TEST_F(NavigationAlignment, TimerWaitsForTheLeftButtonAndIgnoresOtherTimers) {
    Roll(host, 10);
    const Point up = host.camera.upDirection;
    controller.OnTimer(hbNavigationController::kAlignmentTimerId, true);
    controller.OnTimer(2, false);
    EXPECT_EQ(host.camera.upDirection, up);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(window.invalidations, 0);
}

// Closing is the one case here in which the timer is stopped with the roll unfinished and the
// camera left alone.
TEST_F(NavigationAlignment, TimerStopsWhileTheApplicationCloses) {
    Roll(host, 10);
    const Point up = host.camera.upDirection;
    host.closing = true;
    controller.OnTimer(hbNavigationController::kAlignmentTimerId, false);
    EXPECT_EQ(host.camera.upDirection, up);
    EXPECT_EQ(window.calls, std::vector<std::string>{"StopAlignmentTimer"});
}

// Without a document not even the stop is requested.
TEST_F(NavigationAlignment, TimerWithoutDocumentDoesNothing) {
    host.hasDocument = false;
    controller.OnTimer(hbNavigationController::kAlignmentTimerId, false);
    EXPECT_TRUE(window.calls.empty());
}

} // namespace
