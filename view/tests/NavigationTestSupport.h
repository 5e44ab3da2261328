/*
 * Lets hbNavigationController run in a test without a real window, document or GL context. The
 * fixture hands the scripted host and picker to the controller, attaches the window and runs the
 * initial update before the test body starts. A test then sets the doubles' public members, sends
 * mouse input built by the small helpers, and reads the results from the camera, the counters and
 * the call lists. The doubles look up their members at each call, so a test may change an answer
 * between two moves.
 */
#pragma once
// What the navigation tests share: a scripted host (a camera of its own, the view's flags and
// the document's handlers), a scripted window that records capture, cursor, warps, the timer
// and redraws, and a scripted picker.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/hbcadcamException.h"
#include "render/ZpsOglViewer.h"
#include "render/ZpsOglViewerGL.h"
#include "view/hbNavigationController.h"
#include "view/hbNavigationHost.h"

namespace CalvexTest {

using Point = cadcam::hbTPoint3d<float>;

// A camera that touches no GL.
class NoGL : public ZpsOglViewerGL {
public:
    // The one read that may happen: it answers that there is no matrix. The other reads fail the
    // test, since the camera must do without GL.
    bool ReadModelView(double[16]) override { return false; }
    void ReadProjection(double[16]) override { ADD_FAILURE() << "GL read"; }
    void ReadViewport(int[4]) override { ADD_FAILURE() << "GL read"; }
    void ReadDepths(int, int, int, int, float*) override { ADD_FAILURE() << "GL read"; }
    // ADD_FAILURE() does not leave the function, so a result is still needed.
    bool UnProject(const double[3], const double[16], const double[16], const int[4], double[3]) override {
        ADD_FAILURE() << "GL read";
        return false;
    }
    void LoadMatrix(const double[16]) override {}
};

// One object serves all hosts, in all test files that include this header. It has no data, so
// tests cannot affect each other through it.
inline NoGL& GetNoGL() {
    static NoGL gl;
    return gl;
}

class RecordingLabels : public hbNavigationLabelDrag {
public:
    void DragLabel(int x, int y, int lastX, int lastY) override {
        calls.push_back("DragLabel(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(lastX) +
                        ", " + std::to_string(lastY) + ")");
    }
    void EndDrag() override { calls.push_back("EndDrag()"); }
    std::vector<std::string> calls;
};

// The pointers are borrowed: the test owns what they point to. Null, their default, means that the
// host has no such object.
class ScriptedHost : public hbNavigationHost {
public:
    // The camera itself always exists; clearing hasDocument only hides it from the controller.
    ZpsOglViewer* GetCamera() override { return hasDocument ? &camera : nullptr; }
    hbMotraxCalvex* GetEngine() override { return engine; }
    int32_t GetRendererKind() const override { return rendererKind; }
    bool IsOrthoProjection() const override { return orthoProjection; }
    const float* GetProjectionMatrix() const override { return projection; }
    void SetZoomReferenceDistance(float distance) override { zoomReferenceDistance = distance; }
    bool GetAutoAlignment() const override { return autoAlignment; }
    void GetSceneBox(Point& min, Point& max) const override {
        min = sceneBoxMin;
        max = sceneBoxMax;
    }
    hbNavigationLabelDrag* GetLabelHandler() override { return labels; }
    CalvexUtil::hbkSectionPlaneHandler* GetSectionPlaneHandler() override { return planes; }
    hbkSectionPlaneMouseController* GetSectionPlaneMouseController() override { return planeMouse; }
    bool ApplicationClosing() const override { return closing; }

    // The eye stands 100 in front of the origin and looks along +y, with z up.
    ZpsOglViewer camera{{0, -100, 0}, {0, 0, 0}, {0, 0, 1}, GetNoGL()};
    bool hasDocument = true;
    hbMotraxCalvex* engine = nullptr;
    int32_t rendererKind = 0;
    bool orthoProjection = false;
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Empty until the controller sets a distance, so a test can tell "not set" from a distance of
    // 0.
    std::optional<float> zoomReferenceDistance;
    bool autoAlignment = false;
    Point sceneBoxMin{-50, -50, -50};
    Point sceneBoxMax{50, 50, 50};
    hbNavigationLabelDrag* labels = nullptr;
    CalvexUtil::hbkSectionPlaneHandler* planes = nullptr;
    hbkSectionPlaneMouseController* planeMouse = nullptr;
    bool closing = false;
};

// Screen = client + (1000, 500).
class ScriptedWindow : public hbNavigationWindow {
public:
    bool HasCapture() const override { return capture; }
    void CaptureMouse() override {
        capture = true;
        calls.push_back("CaptureMouse");
    }
    // Logged even without a capture, so a superfluous release shows up in the list.
    void ReleaseMouse() override {
        capture = false;
        calls.push_back("ReleaseMouse");
    }
    // Cursor changes, warps and redraws are kept apart from calls, so a comparison with that list
    // sees only capture and timer calls in their order.
    void SetSizingCursor() override { ++sizingCursors; }
    void GetClientSize(int& w, int& h) const override {
        w = width;
        h = height;
    }
    // The two conversions undo each other: client (100, 100) is screen (1100, 600). The offsets
    // are large and unequal, so mixed-up coordinates or axes show in the results.
    hbPixel ClientToScreen(const hbPixel& p) const override { return {p.x + 1000, p.y + 500}; }
    hbPixel ScreenToClient(const hbPixel& p) const override { return {p.x - 1000, p.y - 500}; }
    // The attempt is recorded even when canWarp is false. No pointer really moves, so the test has
    // to send the mouse move that would follow.
    bool WarpPointer(const hbPixel& screen) override {
        warps.push_back(screen);
        return canWarp;
    }
    // Nothing ticks here: only the period is kept, and it is 0 while the timer is stopped.
    void StartAlignmentTimer(int milliseconds) override {
        timerPeriod = milliseconds;
        calls.push_back("StartAlignmentTimer(" + std::to_string(milliseconds) + ")");
    }
    void StopAlignmentTimer() override {
        timerPeriod = 0;
        calls.push_back("StopAlignmentTimer");
    }
    void Invalidate() override { ++invalidations; }

    bool capture = false;
    int width = 800;
    int height = 600;
    bool canWarp = true;
    std::vector<hbPixel> warps;
    std::vector<std::string> calls;
    int sizingCursors = 0;
    int timerPeriod = 0;
    int invalidations = 0;
};

// Picks answered by functions; counted.
class ScriptedPicker : public hbNavigationPicker {
public:
    // Counts and notes the pixel before looking for an answer, so a miss counts as a pick too. On
    // a miss the caller's point stays unchanged.
    bool PickSurfacePoint(const hbPixel& pixel, Point& point) override {
        ++surfacePicks;
        pickedPixels.push_back(pixel);
        if (!surface)
            return false;
        point = *surface;
        return true;
    }
    void PickRay(const hbPixel& pixel, Point& origin, Point& direction) override {
        ++rayPicks;
        rayPixels.push_back(pixel);
        ray(pixel, origin, direction);
    }

    std::optional<Point> surface;
    // Ignores the pixel and the camera: the ray starts one unit in front of the default eye and
    // runs along +y through the origin. A test that moves the camera or needs different rays
    // replaces it.
    std::function<void(const hbPixel&, Point&, Point&)> ray = [](const hbPixel&, Point& origin, Point& direction) {
        origin = Point(0, -99, 0);
        direction = Point(0, 1, 0);
    };
    int surfacePicks = 0;
    int rayPicks = 0;
    std::vector<hbPixel> pickedPixels;
    std::vector<hbPixel> rayPixels;
};

inline hbMouseInput Left(int x, int y) {
    hbMouseInput input;
    input.point = {x, y};
    input.left = true;
    return input;
}
inline hbMouseInput Right(int x, int y) {
    hbMouseInput input;
    input.point = {x, y};
    input.right = true;
    return input;
}
// Sets no button, as when the last one has just been let go.
inline hbMouseInput Released(int x, int y) {
    hbMouseInput input;
    input.point = {x, y};
    return input;
}

// A controller on a scripted host, window and picker.
class NavigationTest : public ::testing::Test {
protected:
    // Runs before the constructor of a derived fixture, so the initial update sees the host's
    // defaults: no engine and renderer kind 0.
    NavigationTest() {
        controller.AttachWindow(&window);
        controller.OnInitialUpdate();
    }

    // Presses the left button at the point (takes the capture).
    void PressLeft(int x, int y) { controller.OnLeftButtonDown({x, y}); }
    void PressRight(int x, int y) { controller.OnRightOrMiddleButtonDown({x, y}); }

    // The camera's view-space coordinates of a world point.
    Point InView(const Point& p) {
        // The matrix is stored column by column: x takes m[0], m[4] and m[8], and m[12] is its
        // offset. The sums are formed in double and narrowed only at the end.
        double m[16];
        ZpsOglViewer::BuildLookAt(m, cadcam::hbTPoint3d<double>(host.camera.eyePosition),
                                  cadcam::hbTPoint3d<double>(host.camera.sceneCenter),
                                  cadcam::hbTPoint3d<double>(host.camera.upDirection));
        return Point(static_cast<float>(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]),
                     static_cast<float>(m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]),
                     static_cast<float>(m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]));
    }

    ScriptedHost host;
    ScriptedWindow window;
    ScriptedPicker picker;
    // Declared last because it takes the host and the picker: it is built after them and destroyed
    // before them and the window.
    hbNavigationController controller{host, picker};
};

// The tolerance holds for each coordinate by itself, not for the distance. A failing coordinate
// does not stop the others from being checked.
inline void ExpectNear(const Point& actual, const Point& expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

} // namespace CalvexTest

namespace CalvexTest {

// The code of the hbcadcamException the action raises, -1 when it raises none.
inline int CadcamCode(const std::function<void()>& action) {
    // Other exception types pass through to the test framework, which reports them as failures.
    try {
        action();
    } catch (const hbcadcamException& e) {
        return e.GetCode();
    }
    return -1;
}

} // namespace CalvexTest
