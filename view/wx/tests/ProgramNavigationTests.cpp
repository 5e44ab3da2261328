// The mouse navigation of the program's view: the main frame's canvas over the engine library
// with a box stock on a display (Xvfb), real pointer drags made with wxUIActionSimulator and a
// wheel event handed to the canvas. The frames before and after are saved as PNG files in the
// build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/wx/hbMainFrame.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbNavigationMath.h"
#include "view/wx/tests/ProgramViewFixture.h"
#include "view/wx/tests/WxTestSupport.h"

namespace viewwxtest {
namespace {

using Point = cadcam::hbTPoint3d<float>;

// The box of the covered (not white) pixels in client pixels (y downwards).
struct CoveredBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

CoveredBox CoveredBoxOf(const hbFrameImage& image) {
    CoveredBox box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (!(AtClient(image, x, y) == kWhite)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

bool OnBoxSurface(const Point& p) {
    return std::fabs(std::fabs(p.x) - 30) < 0.6f || std::fabs(std::fabs(p.y) - 30) < 0.6f ||
           std::fabs(std::fabs(p.z) - 15) < 0.6f;
}

class ProgramNavigation : public ProgramView {
protected:
    void SetUp() override {
        ProgramView::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetBoxStock();
        if (HasFatalFailure())
            return;
        // The application's buffer renderer; no roll after the drags.
        view().rendererKind = 2;
        document().autoAlignment = false;
        // The covered box measures the stock: the job's path, which reaches past the client
        // area, is not drawn.
        document().showToolPath = false;
        frame->SetPosition(wxPoint(20, 20));
        before = Frame();
        ASSERT_GT(CoveredPixels(before), 0);
    }

    const hbNavigationState& state() { return view().GetNavigation().GetState(); }
    ZpsOglViewer& camera() { return document().viewer; }

    // The surface point of the stock under a client pixel of the last frame.
    bool Pick(const wxPoint& client, Point& point) {
        if (!view().GetSurface().MakeCurrent())
            return false;
        return camera().PickSurfacePoint(client.x, client.y, point);
    }

    // A drag with the button by the offset from the client point, made on the real pointer
    // while no other test moves it; the frame after it is captured.
    void Drag(int button, const wxPoint& grab, const wxPoint& offset, int mode) {
        CalvexTest::PointerLock pointer;
        frame->Raise();
        PumpUntil([] { return false; }, std::chrono::milliseconds(50));
        wxUIActionSimulator sim;
        const wxPoint screen = canvas().ClientToScreen(grab);
        ASSERT_EQ(wxFindWindowAtPoint(screen), &canvas()) << "another window covers the canvas";
        sim.MouseMove(screen);
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        sim.MouseDown(button);
        ASSERT_TRUE(PumpUntil([&] { return canvas().HasCapture(); })) << "no capture";
        sim.MouseMove(screen + offset);
        ASSERT_TRUE(PumpUntil([&] { return state().dragMode == mode; })) << "drag mode " << state().dragMode;
        sim.MouseUp(button);
        ASSERT_TRUE(PumpUntil([&] { return !canvas().HasCapture(); })) << "the capture stayed";
        EXPECT_EQ(state().dragMode, kDragNone);
        after = Frame();
    }

    // The angle in degrees by which the eye turned about the point.
    float TurnAbout(const Point& pivot, const Point& eyeBefore) {
        const Point d0 = eyeBefore - pivot, d1 = camera().eyePosition - pivot;
        return std::acos(std::clamp(cadcam::Dot(d0, d1) / (cadcam::Length(d0) * cadcam::Length(d1)), -1.0f, 1.0f)) *
               180 / 3.14159265f;
    }

    hbFrameImage before, after;
};

TEST_F(ProgramNavigation, LeftDragTurnsTheCameraAboutTheGrabbedPointOfTheStock) {
    const wxPoint grab(240, 190);
    ASSERT_FALSE(AtClient(before, grab.x, grab.y) == kWhite) << "the grab point must lie on the stock";
    SavePng(before, "view_navigation_rotate_before");
    const Point eyeBefore = camera().eyePosition;

    Drag(wxMOUSE_BTN_LEFT, grab, wxPoint(40, 0), kDragRotate);
    SavePng(after, "view_navigation_rotate_after");

    // 40 pixels turn the camera 10 degrees about a point of the stock's surface, which stays
    // under the cursor, put back where the drag began.
    const Point pivot = state().rotationCenter;
    EXPECT_TRUE(OnBoxSurface(pivot)) << "pivot " << pivot.x << ", " << pivot.y << ", " << pivot.z;
    EXPECT_NEAR(TurnAbout(pivot, eyeBefore), 10.0f, 0.5f);
    EXPECT_EQ(canvas().ScreenToClient(wxGetMousePosition()), grab);
    EXPECT_FALSE(AtClient(after, grab.x, grab.y) == kWhite);
    Point under;
    ASSERT_TRUE(Pick(grab, under));
    EXPECT_LT(cadcam::Distance(under, pivot), 1.5f);
    // The picture turned: the stock's outline moved.
    const CoveredBox b0 = CoveredBoxOf(before), b1 = CoveredBoxOf(after);
    EXPECT_GT(std::abs(b1.left - b0.left) + std::abs(b1.right - b0.right), 4);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ProgramNavigation, RightDragPansTheStockWithTheCursor) {
    // Sideways: the camera's right-hand side lies in the picture plane, so the grabbed point
    // follows the cursor exactly.
    const wxPoint grab(240, 190), offset(40, 0);
    Point grabbed;
    ASSERT_TRUE(Pick(grab, grabbed)) << "the grab point must lie on the stock";
    const Point eyeBefore = camera().eyePosition, centreBefore = camera().sceneCenter;
    const Point f = hbNavigationMath::NormalizedOrZero(centreBefore - eyeBefore);
    const Point r = hbNavigationMath::NormalizedOrZero(cadcam::Cross(f, camera().upDirection));
    SavePng(before, "view_navigation_pan_before");

    Drag(wxMOUSE_BTN_RIGHT, grab, offset, kDragPan);
    SavePng(after, "view_navigation_pan_after");

    // One pixel at the depth of the grabbed point: 2 d tan(20 degrees) / client height.
    int width = 0, height = 0;
    canvas().GetClientSize(&width, &height);
    const float pixel = 2 * cadcam::Distance(grabbed, eyeBefore) * std::tan(20 * 3.14159265f / 180) / static_cast<float>(height);
    EXPECT_NEAR(state().panScale, pixel, 0.02f * pixel);
    // The camera moved to the left by 40 such pixels, without turning.
    const Point moved = camera().eyePosition - eyeBefore;
    EXPECT_LT(cadcam::Distance(moved, r * (-40 * state().panScale)), 1e-3f);
    EXPECT_LT(cadcam::Distance(camera().sceneCenter - centreBefore, moved), 1e-3f);
    // The grabbed surface point is under the cursor now, and the picture moved to the right.
    Point under;
    ASSERT_TRUE(Pick(grab + offset, under));
    EXPECT_LT(cadcam::Distance(under, grabbed), 1.0f);
    const CoveredBox b0 = CoveredBoxOf(before), b1 = CoveredBoxOf(after);
    EXPECT_NEAR(b1.left - b0.left, offset.x, 8);
    EXPECT_NEAR(b1.right - b0.right, offset.x, 8);
    EXPECT_NEAR(b1.top, b0.top, 3);
    EXPECT_NEAR(b1.bottom, b0.bottom, 3);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ProgramNavigation, MiddleDragUpwardsZoomsTowardsTheGrabbedPoint) {
    const wxPoint grab(240, 190);
    Point grabbed;
    ASSERT_TRUE(Pick(grab, grabbed)) << "the grab point must lie on the stock";
    const float distance = cadcam::Distance(grabbed, camera().eyePosition);
    SavePng(before, "view_navigation_zoom_before");

    Drag(wxMOUSE_BTN_MIDDLE, grab, wxPoint(0, -40), kDragZoom);
    SavePng(after, "view_navigation_zoom_after");

    // 4 / (the shorter client side + 1) per pixel: 40 pixels up bring the eye that much closer.
    int width = 0, height = 0;
    canvas().GetClientSize(&width, &height);
    const float factor = 1 - 40 * 4.0f / static_cast<float>(std::min(width, height) + 1);
    EXPECT_NEAR(state().zoomFactor, factor, 1e-4f);
    EXPECT_NEAR(cadcam::Distance(grabbed, camera().eyePosition), factor * distance, 0.02f * distance);
    EXPECT_NEAR(view().zoomReferenceDistance, factor * distance, 0.02f * distance);
    EXPECT_EQ(canvas().ScreenToClient(wxGetMousePosition()), grab);
    EXPECT_GT(CoveredPixels(after), CoveredPixels(before) * 5 / 4);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ProgramNavigation, AWheelNotchZoomsAFifthTowardsThePointUnderTheCursor) {
    const wxPoint cursor(260, 170);
    Point grabbed;
    ASSERT_TRUE(Pick(cursor, grabbed)) << "the cursor must lie on the stock";
    const float distance = cadcam::Distance(grabbed, camera().eyePosition);
    SavePng(before, "view_navigation_wheel_before");

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(cursor);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    wheel.SetEventObject(&canvas());
    canvas().ProcessWindowEvent(wheel);
    after = Frame();
    SavePng(after, "view_navigation_wheel_after");

    EXPECT_NEAR(cadcam::Distance(grabbed, camera().eyePosition), 0.8f * distance, 0.02f * distance);
    EXPECT_NEAR(camera().zoom, 0.8f, 1e-6f);
    EXPECT_NEAR(view().zoomReferenceDistance, distance, 0.01f * distance);
    Point under;
    ASSERT_TRUE(Pick(cursor, under));
    EXPECT_LT(cadcam::Distance(under, grabbed), 1.0f);
    EXPECT_GT(CoveredPixels(after), CoveredPixels(before) * 5 / 4);
    EXPECT_TRUE(prompt.shown.empty());
}

} // namespace
} // namespace viewwxtest
