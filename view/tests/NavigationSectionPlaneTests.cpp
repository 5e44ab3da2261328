// Ctrl and Shift drags on the engine's section planes (through the recording engine) and on the
// application's planes (the document's section-plane handler).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbAutoPointer.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "overlays/hbkSectionPlaneMouseController.h"
#include "render/hbkSectionPlaneRenderable.h"
#include "view/tests/NavigationTestSupport.h"

namespace {

using namespace CalvexTest;

constexpr float kPi = 3.14159265358979f;

// The recording engine that also keeps the planes it is given.
class PlaneEngine : public CalvexTesting::RecordingEngine {
public:
    // The call goes to the base class first, so the log that PlaneCalls() and GetCalls() read
    // still gets its entry. The copy keeps the values as numbers, which lets a test compare a
    // turned normal with a tolerance.
    void SetPrimarySectionPlane(const hbkPoint3f& normal, float shift, bool enabled) override {
        RecordingEngine::SetPrimarySectionPlane(normal, shift, enabled);
        primary = {normal, shift, enabled};
    }
    void SetSecondarySectionPlane(const hbkPoint3f& normal, float shift, bool enabled) override {
        RecordingEngine::SetSecondarySectionPlane(normal, shift, enabled);
        secondary = {normal, shift, enabled};
    }
    struct Plane {
        Point normal;
        float shift = 0;
        bool enabled = false;
    };
    Plane primary, secondary;
};

// A renderer kind of 0 with an engine set sends the plane drags to the engine. The host gets no
// section-plane handler here.
class EnginePlanes : public NavigationTest {
protected:
    EnginePlanes() {
        host.engine = &engine;
        host.rendererKind = 0;
    }
    // The primary is answered as enabled and the secondary as disabled, so a test can tell that
    // each flag is written back as it was read.
    void Planes(const Point& primary, float primaryShift, const Point& secondary, float secondaryShift) {
        engine.AnswerOutputs("GetPrimarySectionPlane", primary, primaryShift, true);
        engine.AnswerOutputs("GetSecondarySectionPlane", secondary, secondaryShift, false);
    }
    // Keeps the logged order and leaves out other engine calls. The stock box is in the filter
    // because an engine-plane drag must not ask for it.
    std::vector<std::string> PlaneCalls() {
        return engine.GetCalls({"GetPrimarySectionPlane", "SetPrimarySectionPlane", "GetSecondarySectionPlane",
                                "SetSecondarySectionPlane", "GetStockBoundingBox"});
    }

    PlaneEngine engine;
};

// Changes and returns its own copy, so the helpers nest: Ctrl(Shift(Left(140, 100))) holds the
// left button and both modifiers.
hbMouseInput Ctrl(hbMouseInput input) {
    input.control = true;
    return input;
}
hbMouseInput Shift(hbMouseInput input) {
    input.shift = true;
    return input;
}

TEST_F(EnginePlanes, CtrlLeftDragTurnsBothPlanesOneDegreePerPixel) {
    // Primary along x, secondary along z (its up vector comes from x).
    Planes(Point(1, 0, 0), 2, Point(0, 0, 1), -3);
    // The press sets the point from which the first move is measured: from (100, 100) to (100,
    // 110) is 0 across and 10 down.
    PressLeft(100, 100);
    const Point eye = host.camera.eyePosition;
    controller.OnMouseMove(Ctrl(Left(100, 110)));  // 10 pixels down: elevation 10 degrees
    const float a = 10 * kPi / 180;
    // The setter entries are taken from the log itself, so this fixes the number of calls and the
    // places of the two reads. The written values are checked below.
    EXPECT_EQ(PlaneCalls(), (std::vector<std::string>{"GetPrimarySectionPlane()", PlaneCalls()[1],
                                                      "GetSecondarySectionPlane()", PlaneCalls()[3]}));
    // The primary's up vector is x cross z = (0, -1, 0); elevation turns the normal towards it.
    ExpectNear(engine.primary.normal, Point(std::cos(a), -std::sin(a), 0), 1e-6f, "primary");
    // Turning rewrites the normal only; the shift and the enabled flag go back as they came.
    EXPECT_EQ(engine.primary.shift, 2);
    EXPECT_TRUE(engine.primary.enabled);
    // The secondary's up vector is z cross x = (0, 1, 0).
    ExpectNear(engine.secondary.normal, Point(0, std::sin(a), std::cos(a)), 1e-6f, "secondary");
    EXPECT_EQ(engine.secondary.shift, -3);
    EXPECT_FALSE(engine.secondary.enabled);
    EXPECT_EQ(controller.GetState().dragMode, kDragTurnPlane);
    EXPECT_EQ(host.camera.eyePosition, eye);
}

TEST_F(EnginePlanes, HorizontalCtrlDragTurnsTheNormalSideways) {
    Planes(Point(1, 0, 0), 0, Point(1, 0, 0), 0);
    PressLeft(100, 100);
    // 10 pixels to the right turn the normal (1, 0, 0) to about (0.985, 0, -0.174), so the
    // vertical part of the drag has no share in it.
    controller.OnMouseMove(Ctrl(Left(110, 100)));  // azimuth -10 degrees
    const float a = 10 * kPi / 180;
    ExpectNear(engine.primary.normal, Point(std::cos(a), 0, -std::sin(a)), 1e-6f, "primary");
}

TEST_F(EnginePlanes, CtrlRightDragMovesThePlanesATenthPerPixel) {
    Planes(Point(1, 0, 0), 2, Point(0, 0, 1), -3);
    PressRight(100, 100);
    // The primary follows the horizontal distance and the secondary the vertical one, upwards
    // counting as positive: 2 + 5 * 0.1 = 2.5 and -3 + 3 * 0.1 = -2.7.
    controller.OnMouseMove(Ctrl(Right(105, 97)));
    EXPECT_FLOAT_EQ(engine.primary.shift, 2.5f);
    EXPECT_FLOAT_EQ(engine.secondary.shift, -2.7f);
    EXPECT_EQ(engine.primary.normal, Point(1, 0, 0));
    EXPECT_EQ(engine.secondary.normal, Point(0, 0, 1));
    EXPECT_EQ(controller.GetState().dragMode, kDragMovePlane);
    EXPECT_EQ(engine.GetCalls({"SetPrimarySectionPlane", "GetSecondarySectionPlane"}).size(), 2u);
}

TEST_F(EnginePlanes, ShiftKeepsTheRotationAndShiftCtrlEndsIt) {
    picker.surface = Point(1, 2, 3);
    PressLeft(100, 100);
    // The first plain move starts the rotation, with the scripted surface point as its pivot.
    controller.OnMouseMove(Left(110, 100));
    const Point eye = host.camera.eyePosition;
    // Shift: nothing happens to the camera or the planes, the rotation stays under way.
    controller.OnMouseMove(Shift(Left(120, 100)));
    EXPECT_EQ(host.camera.eyePosition, eye);
    EXPECT_EQ(controller.GetState().dragMode, kDragRotate);
    EXPECT_TRUE(PlaneCalls().empty());
    controller.OnMouseMove(Left(130, 100));
    // Still one pick after the second plain move: the rotation went on with its old pivot instead
    // of starting again.
    EXPECT_EQ(picker.surfacePicks, 1);
    EXPECT_EQ(controller.GetState().rotationCenter, Point(1, 2, 3));
    // Shift and Ctrl: idle; the next plain move starts a new rotation with a new pivot.
    controller.OnMouseMove(Ctrl(Shift(Left(140, 100))));
    EXPECT_EQ(controller.GetState().dragMode, kDragNone);
    // A different surface point makes a newly picked pivot distinguishable from the old one.
    picker.surface = Point(4, 5, 6);
    controller.OnMouseMove(Left(150, 100));
    EXPECT_EQ(picker.surfacePicks, 2);
    EXPECT_EQ(controller.GetState().rotationCenter, Point(4, 5, 6));
}

TEST_F(EnginePlanes, WithoutEngineNothingIsTurned) {
    // Only the host's pointer is cleared. The fixture's engine still records, so its empty log
    // shows that nothing reached it.
    host.engine = nullptr;
    PressLeft(100, 100);
    controller.OnMouseMove(Ctrl(Left(100, 110)));
    EXPECT_TRUE(engine.GetCalls().empty());
}

TEST_F(EnginePlanes, ZeroNormalRaises2189) {
    Planes(Point(0, 0, 0), 0, Point(0, 0, 1), 0);
    PressLeft(100, 100);
    EXPECT_EQ(CadcamCode([&] { controller.OnMouseMove(Ctrl(Left(100, 110))); }), 2189);
    // The error comes before the first write, so a plane that cannot be turned leaves the engine's
    // planes as they were.
    EXPECT_EQ(engine.Count("SetPrimarySectionPlane"), 0);
}

// Draw() does nothing, so a section-plane handler can be built around this box without a GL
// context.
class BoxRenderable : public CalvexUtil::hbkSectionPlaneRenderable {
public:
    BoxRenderable() : hbkSectionPlaneRenderable(cadcam::hb3dBoundingBox<float>(Point(0, 0, 0), Point(10, 10, 10))) {}
    void Draw() override {}
};

// A renderer kind of 1 sends the drags to the document's handler instead of the engine's planes.
// The engine is still needed for the stock box, whose diagonal scales the shift: sqrt(30² + 40² +
// 0²) = 50.
class ApplicationPlanes : public NavigationTest {
protected:
    ApplicationPlanes() {
        host.engine = &engine;
        host.rendererKind = 1;
        host.planes = &planes;
        host.planeMouse = &planeMouse;
        engine.AnswerOutputs("GetStockBoundingBox", Point(0, 0, 0), Point(30, 40, 0));
    }
    // Makes a new renderable at each call, so the fixture's handler and a test's own handler do
    // not share one.
    static misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneRenderable> Box() {
        return misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneRenderable>(new BoxRenderable);
    }

    CalvexTesting::RecordingEngine engine;
    CalvexUtil::hbkSectionPlaneHandler planes{Box()};
    hbkSectionPlaneMouseController planeMouse;
};

TEST_F(ApplicationPlanes, RightDragsShiftOneHundredthOfTheStockDiagonalPerPixel) {
    struct Case {
        const char* name;
        bool control;
        bool primary;
    };
    for (const Case& c : {Case{"Ctrl moves the primary", true, true}, Case{"Shift moves the secondary", false, false}}) {
        engine.AnswerOutputs("GetStockBoundingBox", Point(0, 0, 0), Point(30, 40, 0));
        // The handler keeps its planes from one round to the next, so each round compares with the
        // shifts it starts from.
        const float before = planes.GetDirectedPlane(c.primary).shift;
        const float other = planes.GetDirectedPlane(!c.primary).shift;
        PressRight(100, 100);
        hbMouseInput input = Right(100, 96);  // 4 pixels up: +0.01 * 50 * 4
        input.control = c.control;
        input.shift = !c.control;
        controller.OnMouseMove(input);
        EXPECT_FLOAT_EQ(planes.GetDirectedPlane(c.primary).shift, before + 2.0f) << c.name;
        EXPECT_FLOAT_EQ(planes.GetDirectedPlane(!c.primary).shift, other) << c.name;
        EXPECT_EQ(controller.GetState().dragMode, kDragMovePlane) << c.name;
        // Ends this drag before the next round presses again with the other modifier.
        controller.OnButtonUp(Released(100, 96));
    }
}

TEST_F(ApplicationPlanes, LeftDragsTurnThroughTheMouseController) {
    for (const bool primary : {true, false}) {
        CalvexUtil::hbkSectionPlaneHandler expected{Box()};
        // The expected normal comes from a second handler given the same rotation. The arguments
        // are the drag from (100, 100) to (106, 97), 6 across and -3 down, so swapped or negated
        // distances would show.
        expected.RotatePlane(planeMouse.GetRotation(6, -3), primary);
        const Point other = planes.GetDirectedPlane(!primary).normal;

        PressLeft(100, 100);
        hbMouseInput input = Left(106, 97);
        input.control = primary;
        input.shift = !primary;
        controller.OnMouseMove(input);
        ExpectNear(planes.GetDirectedPlane(primary).normal, expected.GetDirectedPlane(primary).normal, 1e-6f,
                   primary ? "primary" : "secondary");
        EXPECT_NE(planes.GetDirectedPlane(primary).normal, other);
        EXPECT_EQ(planes.GetDirectedPlane(!primary).normal, other);
        EXPECT_EQ(controller.GetState().dragMode, kDragTurnPlane);
        controller.OnButtonUp(Released(106, 97));
        // The next round compares with a newly built handler, so the turned plane must not carry
        // over.
        planes.ResetPlanes();
    }
}

TEST_F(ApplicationPlanes, WithoutHandlerOrControllerNothingHappens) {
    host.planeMouse = nullptr;
    const Point normal = planes.GetDirectedPlane(true).normal;
    PressLeft(100, 100);
    controller.OnMouseMove(Ctrl(Left(110, 100)));
    EXPECT_EQ(planes.GetDirectedPlane(true).normal, normal);
    // Now the handler is missing too. A right drag must then stop before it asks the engine for
    // the stock box.
    host.planes = nullptr;
    controller.OnMouseMove(Ctrl(Right(120, 90)));
    EXPECT_EQ(engine.Count("GetStockBoundingBox"), 0);
}

} // namespace
