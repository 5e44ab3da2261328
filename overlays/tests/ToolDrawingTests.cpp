// The tool manager's drawing, offscreen: each part of a real end mill meshed by the tool mesh
// creator, placed at the pose and turned by its orientation, in its own colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/api/testing/hbRecordingEngine.h"
#include "overlays/hbkToolManager.h"
#include "overlays/tests/ToolManagerTestSupport.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLResourceManager.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"
#include "tools/revolved/hbEndMill.h"

namespace {

using namespace tooltest;

// Orthographic: x in [-80, 80], y in [-60, 60] over the 160 x 120 surface, one pixel per unit.
constexpr float kHalfWidth = 80, kHalfHeight = 60;

class ToolDrawing : public CalvexTest::hbGLTestFixture, public CalvexUtil::hbGLFunctions {
protected:
    void BeginFrame() const {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kHalfWidth, kHalfWidth, -kHalfHeight, kHalfHeight, -200, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);  // the parts show their colours unshaded
    }
    static std::string Bytes(const CalvexTest::hbColourImage& image, float x, float y) {
        const auto p = image.At(static_cast<int>(x + kHalfWidth), static_cast<int>(y + kHalfHeight));
        return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
    }
    static std::string Bytes(const CalvexUtil::hbkColor& c) {
        return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," + std::to_string(c.GetBlue());
    }
};

// The centre of the mesh's bounding box in the tool's own frame.
cadcam::hbTPoint3d<float> Centre(const CalvexUtil::hbkMeshHandler& handler) {
    const float inf = std::numeric_limits<float>::infinity();
    cadcam::hbTPoint3d<float> low(inf, inf, inf), high(-inf, -inf, -inf);
    for (const auto& p : handler.mesh->GetPoints()) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    return {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
}

TEST_F(ToolDrawing, AnEndMillWithArborAndHolderTurned90DegreesAboutXShowsEachPartInItsColourAtItsCentre) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper selected;
    CalvexUtil::hbGLResourceManager meshResources;
    CalvexTesting::RecordingEngine engine;
    // Diameter 10, flute length 15, length 30; arbor 16 x 20, holder 30 x 30: 80 long in all.
    engine.AnswerOutputs("GetActiveTool",
                         ToolPointer(new cadcam::hbEndMill(10, cadcam::CreateCylindricalHolder(30, 30, 1), 30, 15,
                                                           cadcam::CreateCylindricalArbor(16, 20, 1), 1)));
    // The tip at y = 40; turned +90 degrees about x the tool's +z axis points along -y.
    engine.Answer("GetActiveToolPose", Pose(0, 40, 0, Turned90AboutX()));
    CalvexUtil::hbkToolManager manager({&engine}, &meshResources);
    const CalvexUtil::ToolDrawData& data = *manager.GetTools().at(&engine);

    BeginFrame();
    manager.DrawTools(true, true, true, true);
    glFinish();
    const auto frame = A().ReadColour();
    CalvexTest::SaveFramePng(frame, "tool_end_mill_turned_about_x");
    const char* names[] = {"flute", "shaft", "arbor", "holder"};
    for (int part = 0; part < CalvexUtil::hbkToolPartCount; ++part) {
        SCOPED_TRACE(names[part]);
        const CalvexUtil::hbkMeshHandler& handler = *data.meshes[static_cast<std::size_t>(part)];
        ASSERT_FALSE(handler.mesh->GetTriangles().empty());
        // (x, y, z) turned +90 degrees about x is (x, -z, y); then moved by the position.
        const auto c = Centre(handler);
        EXPECT_EQ(Bytes(frame, c.x, 40 - c.z), Bytes(handler.color));
    }
    EXPECT_EQ(Bytes(frame, 0, 50), "0,0,0");   // beyond the tip
    EXPECT_EQ(Bytes(frame, 20, 30), "0,0,0");  // beside the flute
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ToolDrawing, OnlyThePartsAskedForAreDrawnAndTheModelviewIsLeftAsItWas) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper selected;
    CalvexUtil::hbGLResourceManager meshResources;
    CalvexTesting::RecordingEngine engine;
    engine.AnswerOutputs("GetActiveTool", EndMill(10, 15, 30));
    engine.Answer("GetActiveToolPose", Pose(0, -50, 0));  // upright: the tool's axis is +z
    CalvexUtil::hbkToolManager manager({&engine}, &meshResources);
    const CalvexUtil::ToolDrawData& data = *manager.GetTools().at(&engine);

    BeginFrame();
    // Turned -90 degrees about x, the view shows world (x, y, z) at screen (x, z) and depth -y:
    // the tool stands on the screen's x axis, pointing up.
    glRotated(-90, 1, 0, 0);
    double before[16], after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    manager.DrawTools(true, false, false, true);
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    glFinish();
    EXPECT_TRUE(std::equal(before, before + 16, after));
    const auto frame = A().ReadColour();
    CalvexTest::SaveFramePng(frame, "tool_flute_and_holder_only");
    const auto flute = Centre(*data.meshes[0]);
    const auto shaft = Centre(*data.meshes[1]);
    EXPECT_EQ(Bytes(frame, 0, flute.z), Bytes(data.meshes[0]->color));
    EXPECT_EQ(Bytes(frame, 0, shaft.z), "0,0,0");
    EXPECT_TRUE(Reports().empty());
}

} // namespace
