// The navigation glue on a GL canvas on a display (Xvfb): a real left drag made with
// wxUIActionSimulator and a wheel event, on a camera that looks at a cube with one flat colour
// per face. The frames are saved as PNG files in the build tree.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/uiaction.h>

#include "engine/calvex/tests/CalvexLibrary.h"
#include "foundation/hbException.h"
#include "render/ZpsOglViewer.h"
#include "render/tests/support/hbFramePng.h"
#include "view/hbCameraPicker.h"
#include "view/hbNavigationController.h"
#include "view/wx/hbWxNavigationGlue.h"
#include "view/wx/tests/CubeScene.h"
#include "view/wx/tests/EngineStockScene.h"
#include "view/wx/tests/WxTestSupport.h"

namespace {

using Point = cadcam::hbTPoint3d<float>;
using Colour = CalvexTest::hbColourImage::Pixel;

// The view's part for the navigation: a camera, a perspective projection, auto alignment off.
class CanvasHost : public hbNavigationHost {
public:
    ZpsOglViewer* GetCamera() override { return &camera; }
    hbMotraxCalvex* GetEngine() override { return nullptr; }
    int32_t GetRendererKind() const override { return 0; }
    bool IsOrthoProjection() const override { return false; }
    const float* GetProjectionMatrix() const override { return projection; }
    void SetZoomReferenceDistance(float distance) override { zoomReferenceDistance = distance; }
    bool GetAutoAlignment() const override { return false; }
    void GetSceneBox(Point& min, Point& max) const override {
        min = Point(-20, -20, -20);
        max = Point(20, 20, 20);
    }
    hbNavigationLabelDrag* GetLabelHandler() override { return nullptr; }
    CalvexUtil::hbkSectionPlaneHandler* GetSectionPlaneHandler() override { return nullptr; }
    hbkSectionPlaneMouseController* GetSectionPlaneMouseController() override { return nullptr; }
    bool ApplicationClosing() const override { return false; }

    ZpsOglViewer camera{{70, -90, 50}, {0, 0, 0}, {0, 0, 1}};
    float projection[16] = {};
    float zoomReferenceDistance = 3e38f;
};

// A canvas that draws a cube of side 40 about the origin, one flat colour per face, and keeps
// the colour buffer of its last frame.
class CubeCanvas : public wxGLCanvas {
public:
    CubeCanvas(wxWindow* parent, const wxGLAttributes& attributes, CanvasHost& host)
        : wxGLCanvas(parent, attributes, wxID_ANY, wxDefaultPosition, wxSize(400, 300)), m_host(host) {
        // The default context is a compatibility-profile one.
        context = std::make_unique<wxGLContext>(this);
        Bind(wxEVT_PAINT, &CubeCanvas::OnPaint, this);
    }

    void MakeCurrent() { SetCurrent(*context); }

    std::unique_ptr<wxGLContext> context;
    // The engine's stock instead of the cube, when set.
    CalvexTest::EngineStockScene* stock = nullptr;
    CalvexTest::hbColourImage frame;
    int frames = 0;

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        MakeCurrent();
        const wxSize size = GetClientSize();
        hbProjectionInput input;
        input.eye = m_host.camera.eyePosition;
        input.centre = m_host.camera.sceneCenter;
        input.zoom = m_host.camera.zoom;
        m_host.GetSceneBox(input.sceneBoxMin, input.sceneBoxMax);
        input.zoomReferenceDistance = m_host.zoomReferenceDistance;
        input.width = size.x;
        input.height = size.y;
        if (stock)
            stock->DrawFrame(m_host.camera, input, m_host.projection, frame);
        else
            CalvexTest::DrawCubeFrame(m_host.camera, input, m_host.projection, frame);
        SwapBuffers();
        ++frames;
    }

    CanvasHost& m_host;
};

class NavigationCanvas : public CalvexTest::WxTest {
protected:
    void SetUp() override {
        CalvexTest::WxTest::SetUp();
        if (IsSkipped())
            return;
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
        if (!wxGLCanvas::IsDisplaySupported(attributes))
            GTEST_SKIP() << "no GL visual with depth 24 and stencil 8";
        // Away from the centre, where the dialogs of other tests on the same display appear.
        frame = new wxFrame(nullptr, wxID_ANY, "navigation", wxPoint(820, 660));
        canvas = new CubeCanvas(frame, attributes, host);
        frame->SetClientSize(400, 300);
        frame->Show();
        frame->Raise();
        glue = std::make_unique<hbWxNavigationGlue>(
            *canvas, controller,
            [this](const std::function<void()>& work) {
                try {
                    work();
                } catch (const misc::hbException& exception) {
                    ADD_FAILURE() << exception.GetFullMessage().ToNarrow();
                }
            },
            [this] { canvas->MakeCurrent(); });
        controller.OnInitialUpdate();
        ASSERT_TRUE(NextFrame());
    }
    void TearDown() override {
        glue.reset();
        if (!frame)
            return;
        frame->Destroy();
        CalvexTest::DispatchUntil([] { return false; }, 50);
    }

    bool NextFrame() {
        const int before = canvas->frames;
        canvas->Refresh(false);
        return CalvexTest::DispatchUntil([&] { return canvas->frames > before; });
    }
    // A left drag by the offset from the client point, made with wxUIActionSimulator while no
    // other test moves the pointer.
    void LeftDrag(const wxPoint& grab, const wxPoint& offset) {
        CalvexTest::PointerLock pointer;
        frame->Raise();
        CalvexTest::DispatchUntil([] { return false; }, 50);
        wxUIActionSimulator sim;
        const wxPoint screen = canvas->ClientToScreen(grab);
        ASSERT_EQ(wxFindWindowAtPoint(screen), canvas) << "another window covers the canvas";
        sim.MouseMove(screen);
        CalvexTest::DispatchUntil([] { return false; }, 100);
        sim.MouseDown();
        ASSERT_TRUE(CalvexTest::DispatchUntil([&] { return canvas->HasCapture(); }));
        sim.MouseMove(screen + offset);
        ASSERT_TRUE(CalvexTest::DispatchUntil([&] { return controller.GetState().dragMode == kDragRotate; }));
        sim.MouseUp();
        ASSERT_TRUE(CalvexTest::DispatchUntil([&] { return !canvas->HasCapture(); }));
        // The cursor was put back where the drag started.
        EXPECT_EQ(canvas->ScreenToClient(wxGetMousePosition()), grab);
        ASSERT_TRUE(NextFrame());
    }
    // The angle in degrees by which the eye turned about the point.
    float TurnAbout(const Point& pivot, const Point& eyeBefore) {
        const Point d0 = eyeBefore - pivot, d1 = host.camera.eyePosition - pivot;
        return std::acos(cadcam::Dot(d0, d1) / (cadcam::Length(d0) * cadcam::Length(d1))) * 180 / 3.14159265f;
    }
    // The colour at a client pixel (y downwards) of the last frame.
    Colour At(const wxPoint& client) { return canvas->frame.At(client.x, canvas->frame.height - 1 - client.y); }

    CanvasHost host;
    hbCameraPicker picker{host};
    hbNavigationController controller{host, picker};
    wxFrame* frame = nullptr;
    CubeCanvas* canvas = nullptr;
    std::unique_ptr<hbWxNavigationGlue> glue;
};

TEST_F(NavigationCanvas, LeftDragKeepsTheGrabbedSurfaceUnderTheCursor) {
    const wxPoint grab(170, 170);
    const Colour before = At(grab);
    ASSERT_NE(before, (Colour{255, 255, 255, 255})) << "the grab point must lie on the cube";
    CalvexTest::SaveFramePng(canvas->frame, "Navigation_drag_before");
    const Point eyeBefore = host.camera.eyePosition;

    LeftDrag(grab, wxPoint(40, 0));
    CalvexTest::SaveFramePng(canvas->frame, "Navigation_drag_after");

    // The camera turned by 40 pixels' worth (10 degrees) about the grabbed point, which lies on
    // the cube's surface; the surface under the cursor is the same face.
    const Point pivot = controller.GetState().rotationCenter;
    const float largest = std::max({std::fabs(pivot.x), std::fabs(pivot.y), std::fabs(pivot.z)});
    EXPECT_NEAR(largest, 20.0f, 0.5f) << "pivot " << pivot.x << ", " << pivot.y << ", " << pivot.z;
    EXPECT_NEAR(TurnAbout(pivot, eyeBefore), 10.0f, 0.5f);
    EXPECT_EQ(At(grab), before);
}

TEST_F(NavigationCanvas, WheelZoomsTowardsThePointUnderTheCursor) {
    const wxPoint cursor(230, 120);
    const Colour before = At(cursor);
    ASSERT_NE(before, (Colour{255, 255, 255, 255})) << "the cursor must lie on the cube";
    canvas->MakeCurrent();
    Point grabbed;
    ASSERT_TRUE(host.camera.PickSurfacePoint(cursor.x, cursor.y, grabbed));
    const float distance = cadcam::Distance(grabbed, host.camera.eyePosition);

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(cursor);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    wheel.SetEventObject(canvas);
    canvas->ProcessWindowEvent(wheel);
    ASSERT_TRUE(NextFrame());
    CalvexTest::SaveFramePng(canvas->frame, "Navigation_wheel_after");

    EXPECT_NEAR(cadcam::Distance(grabbed, host.camera.eyePosition), 0.8f * distance, 0.02f * distance);
    EXPECT_NEAR(host.camera.zoom, 0.8f, 1e-6f);
    EXPECT_NEAR(host.zoomReferenceDistance, distance, 0.01f * distance);
    EXPECT_EQ(At(cursor), before);
    // The same surface point is still under the cursor.
    canvas->MakeCurrent();
    Point again;
    ASSERT_TRUE(host.camera.PickSurfacePoint(cursor.x, cursor.y, again));
    EXPECT_LT(cadcam::Distance(again, grabbed), 0.3f);
}

TEST_F(NavigationCanvas, AlignmentTimerRollsTheViewUprightAndStops) {
    // Roll the camera by 10 degrees about its line of sight.
    const Point f = host.camera.sceneCenter - host.camera.eyePosition;
    const Point r = cadcam::Cross(f, host.camera.upDirection) / cadcam::Length(cadcam::Cross(f, host.camera.upDirection));
    const Point v = cadcam::Cross(r, f) / cadcam::Length(f);
    const float a = 10 * 3.14159265f / 180;
    host.camera.upDirection = v * std::cos(a) + r * std::sin(a);

    glue->StartAlignmentTimer(hbNavigationController::kAlignmentTimerMilliseconds);
    ASSERT_TRUE(CalvexTest::DispatchUntil([&] { return !glue->IsAlignmentTimerRunning(); }));
    // Upright: the camera's right-hand side is horizontal again.
    const Point f1 = host.camera.sceneCenter - host.camera.eyePosition;
    const Point r1 = cadcam::Cross(f1, host.camera.upDirection);
    EXPECT_NEAR(r1.z / cadcam::Length(r1), 0.0f, 1e-5f);
    EXPECT_GT(host.camera.upDirection.z, 0);
}

TEST_F(NavigationCanvas, DragOnTheEnginesStockKeepsTheStockUnderTheGrabbedPixel) {
    calvex_test::CalvexLibrary library;
    auto engine = library.Create();
    CalvexTest::EngineStockScene stock(*engine, Point(-20, -20, -20), Point(20, 20, 10), 0.8f, 0.4f, 0.2f);
    canvas->stock = &stock;
    ASSERT_TRUE(NextFrame());
    CalvexTest::SaveFramePng(canvas->frame, "Navigation_stock_before");
    const wxPoint grab(150, 180);
    const Colour stockColour = At(grab);
    ASSERT_NE(stockColour, (Colour{255, 255, 255, 255})) << "the grab point must lie on the stock";
    const Point eyeBefore = host.camera.eyePosition;

    LeftDrag(grab, wxPoint(0, -40));
    CalvexTest::SaveFramePng(canvas->frame, "Navigation_stock_after");
    EXPECT_EQ(At(grab), stockColour);
    const Point pivot = controller.GetState().rotationCenter;
    const bool onSurface = std::fabs(std::fabs(pivot.x) - 20) < 0.5f || std::fabs(std::fabs(pivot.y) - 20) < 0.5f ||
                           std::fabs(pivot.z - 10) < 0.5f || std::fabs(pivot.z + 20) < 0.5f;
    EXPECT_TRUE(onSurface) << "pivot " << pivot.x << ", " << pivot.y << ", " << pivot.z;
    EXPECT_NEAR(TurnAbout(pivot, eyeBefore), 10.0f, 0.5f);

    canvas->MakeCurrent();
    stock.Release();
    canvas->stock = nullptr;
}

} // namespace
