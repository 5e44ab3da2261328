// The view as the mouse navigation's host: what the navigation reads and writes is the view's
// and its document's, and the view's first update makes the navigation idle.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/tests/support/hbScriptedHosts.h"
#include "view/tests/NavigationTestSupport.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

class ViewNavigationHost : public ViewTest {};

using Point = cadcam::hbTPoint3d<float>;

TEST_F(ViewNavigationHost, TheNavigationReadsAndWritesTheViewAndItsDocument) {
    hbNavigationHost& host = *view;
    EXPECT_EQ(host.GetCamera(), &Document().viewer);
    EXPECT_EQ(host.GetEngine(), &engine);
    view->rendererKind = 2;
    view->orthoProjection = true;
    EXPECT_EQ(host.GetRendererKind(), 2);
    EXPECT_TRUE(host.IsOrthoProjection());
    EXPECT_EQ(host.GetProjectionMatrix(), view->projectionMatrix.data());
    host.SetZoomReferenceDistance(42.5f);
    EXPECT_EQ(view->zoomReferenceDistance, 42.5f);
    for (bool alignment : {true, false}) {
        Document().autoAlignment = alignment;
        EXPECT_EQ(host.GetAutoAlignment(), alignment);
    }
    Document().sceneBoxMin = {-1, -2, -3};
    Document().sceneBoxMax = {4, 5, 6};
    Point min, max;
    host.GetSceneBox(min, max);
    EXPECT_EQ(min, Point(-1, -2, -3));
    EXPECT_EQ(max, Point(4, 5, 6));
    EXPECT_EQ(host.GetLabelHandler(), nullptr);
    EXPECT_EQ(host.GetSectionPlaneHandler(), Document().sectionPlaneHandler.get());
    EXPECT_EQ(host.GetSectionPlaneMouseController(), nullptr);
    EXPECT_FALSE(host.ApplicationClosing());
    frame.mainWindow = false;  // the main frame's close handler has begun
    EXPECT_TRUE(host.ApplicationClosing());
}

TEST_F(ViewNavigationHost, TheFirstUpdateMakesTheNavigationIdleAndTheClosingApplicationStopsTheTimer) {
    OpenView();
    CalvexTest::ScriptedWindow window;
    hbNavigationController& navigation = view->GetNavigation();
    navigation.AttachWindow(&window);
    // A pan under way: the capture is held and the drag mode set.
    navigation.OnRightOrMiddleButtonDown({100, 100});
    hbMouseInput move;
    move.point = {110, 100};
    move.right = true;
    navigation.OnMouseMove(move);
    ASSERT_EQ(navigation.GetState().dragMode, kDragPan);
    const Point eyeAfterPan = Document().viewer.eyePosition;
    EXPECT_NE(eyeAfterPan, Point(70, 70, 70));  // the document's camera moved

    const std::wstring folder = apptest::MakeTemporaryFolder();
    Document().settingsFilePath = misc::hbString((std::filesystem::path(folder) / "CalvexApplicationSample.ini").wstring());
    view->OnInitialUpdate();
    EXPECT_EQ(navigation.GetState().dragMode, kDragNone);
    EXPECT_EQ(navigation.GetState().rotationAxis, Point(0, 0, 1));

    // While the main window closes, the alignment timer only stops.
    window.calls.clear();
    frame.mainWindow = false;
    navigation.OnTimer(hbNavigationController::kAlignmentTimerId, false);
    EXPECT_EQ(window.calls, std::vector<std::string>{"StopAlignmentTimer"});
    EXPECT_EQ(Document().viewer.eyePosition, eyeAfterPan);
    navigation.AttachWindow(nullptr);
}

} // namespace
} // namespace viewtest
