// Picking through the library: a box 60 x 40 x 20 (pitch 0.25) with a slot of move 3 (floor
// z 15, x 15..45 at y 15..25) deepened by move 7 (floor z 12, x 25..45). PickPoint takes the
// ray of a pixel in the last draw's camera; GetPickedPointInfo tells position, normal, the
// move and tool that cut there and the part. The selection modes act on the picked point.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "MeshTools.h"
#include "nc/hbNCProcessDefinition.h"
#include "render/tests/support/hbHeadlessGLContext.h"

namespace calvex_test {
namespace {

class CalvexPickingTest : public CalvexEngineTest {
protected:
    CalvexTest::hbHeadlessGLContext context{321, 321};
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {60, 40, 20}, {}, {});
        engine.SetMoveTool({{FlatTool(5, 40), 4}});
        engine.SetMoveNumber(3);
        engine.SimulateLinearMove(At(20, 20, 15), At(40, 20, 15));
        engine.SetMoveNumber(7);
        engine.SimulateLinearMove(At(30, 20, 12), At(40, 20, 12));
        context.MakeCurrent();
        glViewport(0, 0, 320, 240);
        TopView();
    }
    void TearDown() override { CalvexTest::hbHeadlessGLContext::ReleaseCurrent(); }
    // Looking down z: x -10 .. 70 over 320 pixels, y -10 .. 50 over 240 (0.25 mm a pixel).
    void TopView() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 70, -10, 50, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        engine.UpdateDisplay();
    }
    // The pixel whose centre lies over (x, y) in the top view (x and y on a pixel's centre).
    static std::pair<int32_t, int32_t> Pixel(double x, double y) {
        return {static_cast<int32_t>(std::lround((x + 10) * 4 - 0.5)), static_cast<int32_t>(std::lround((50 - y) * 4 - 0.5))};
    }
    bool PickAt(double x, double y, hbkPoint3f& position) {
        const auto [px, py] = Pixel(x, y);
        return engine.PickPoint(px, py, position);
    }
};

TEST_F(CalvexPickingTest, APickStraightDownHitsTheFaceExactlyAndNamesTheMoveThatCutIt) {
    struct Case {
        double x, y;
        float z;
        bool cut;
        float move;
    };
    const Case cases[] = {
        {20.125, 20.125, 15, true, 3}, {35.125, 18.125, 12, true, 7}, {44.625, 20.125, 12, true, 7},
        {5.125, 5.125, 20, false, 0},  {59.875, 39.875, 20, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        hbkPoint3f position;
        ASSERT_TRUE(PickAt(c.x, c.y, position));
        EXPECT_FLOAT_EQ(position.x, static_cast<float>(c.x));
        EXPECT_FLOAT_EQ(position.y, static_cast<float>(c.y));
        EXPECT_EQ(position.z, c.z);
        hbkPickedPointInfo info;
        ASSERT_TRUE(engine.GetPickedPointInfo(position, info, 3e38f));
        EXPECT_EQ(info.position.z, c.z);
        EXPECT_EQ(info.normal.x, 0);
        EXPECT_EQ(info.normal.y, 0);
        EXPECT_EQ(info.normal.z, 1);
        EXPECT_EQ(info.hasTool, c.cut);
        if (c.cut) {
            EXPECT_EQ(info.moveNumber, c.move);
            EXPECT_EQ(info.toolNumber, 4);
        }
        EXPECT_TRUE(info.hasPartNumber);
        EXPECT_EQ(info.partNumber, 1);
        EXPECT_FALSE(info.hasDeviation) << "no target";
    }
}

TEST_F(CalvexPickingTest, APickThatMissesTheStockLeavesThePositionAsItWas) {
    hbkPoint3f position{1, 2, 3};
    EXPECT_FALSE(PickAt(-5.125, 20.125, position));
    EXPECT_FALSE(PickAt(65.125, 45.125, position));
    EXPECT_EQ(position.x, 1);
    EXPECT_EQ(position.y, 2);
    EXPECT_EQ(position.z, 3);
    hbkPickedPointInfo info;
    info.moveNumber = 99;
    EXPECT_FALSE(engine.GetPickedPointInfo({100, 100, 100}, info, 1.0f)) << "farther than the limit";
    EXPECT_EQ(info.moveNumber, 99);
}

TEST_F(CalvexPickingTest, AnObliqueRayMeetsTheSlotFloorAndASideFaceExactly) {
    struct Case {
        double angle, ax, ay, az;  // the view turned by angle about (ax, ay, az)
        hbkPoint3f target, normal; // the point the centre pixel's ray passes, the face's normal
    };
    const Case cases[] = {
        {30, 1, 0, 0, {25, 20, 15}, {0, 0, 1}},     // down into the slot at 30 degrees
        {40, 0, 1, 0, {38.5, 21, 12}, {0, 0, 1}},   // along the slot, onto the deeper floor
        {-90, 1, 0, 0, {5, 0, 10}, {0, -1, 0}},     // level, onto the front face
        {-70, 0, 1, 0, {60, 30, 3}, {1, 0, 0}},     // steeply onto the right face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " about " << c.ax << " " << c.ay << " " << c.az);
        glViewport(0, 0, 321, 321);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-40, 40, -40, 40, -200, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(c.angle, c.ax, c.ay, c.az);
        glTranslated(-c.target.x, -c.target.y, -c.target.z);
        engine.UpdateDisplay();
        hbkPoint3f position;
        ASSERT_TRUE(engine.PickPoint(160, 160, position));
        EXPECT_NEAR(position.x, c.target.x, 1e-4);
        EXPECT_NEAR(position.y, c.target.y, 1e-4);
        EXPECT_NEAR(position.z, c.target.z, 1e-4);
        hbkPickedPointInfo info;
        ASSERT_TRUE(engine.GetPickedPointInfo(position, info, 3e38f));
        EXPECT_NEAR(info.normal.x, c.normal.x, 1e-6);
        EXPECT_NEAR(info.normal.y, c.normal.y, 1e-6);
        EXPECT_NEAR(info.normal.z, c.normal.z, 1e-6);
    }
}

TEST_F(CalvexPickingTest, NoPickWithoutAStockOrADraw) {
    hbkPoint3f position;
    auto fresh = library.Create();
    EXPECT_FALSE(fresh->PickPoint(10, 10, position)) << "no stock";
    fresh->SetPrecision(0.25f);
    fresh->SetBoxStock({0, 0, 0}, {60, 40, 20}, {}, {});
    EXPECT_FALSE(fresh->PickPoint(10, 10, position)) << "no draw: no camera";
    hbkPickedPointInfo info;
    EXPECT_TRUE(fresh->GetPickedPointInfo({5, 5, 20}, info, 3e38f)) << "the point needs no camera";
    EXPECT_FALSE(info.hasTool);
}

// Two targets side by side under the top face: x 0..30 up to z 19.3, x 30..60 up to 18.5. A
// picked point of the top face lies 0.7 and 1.5 above them: its deviation, less the target
// offset when one is set, and the target it was taken against.
TEST_F(CalvexPickingTest, APickedPointTellsItsDeviationFromTheTarget) {
    std::vector<CalvexUtil::hbNCTargetRecord> targets(2);
    targets[0].mesh = BoxMesh({0, 0, 0}, {30, 40, 19.3f});
    targets[1].mesh = BoxMesh({30, 0, 0}, {60, 40, 18.5f});
    engine.SetTargetMeshes(targets, false);
    struct Case {
        double x, y;
        float offset, deviation;
        int32_t target;
    };
    const Case cases[] = {
        {5.125, 5.125, 0, 0.7f, 0},
        {55.125, 35.125, 0, 1.5f, 1},
        {5.125, 5.125, 0.2f, 0.5f, 0},
        {55.125, 35.125, 0.5f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " offset " << c.offset);
        engine.SetTargetOffset(c.offset);
        hbkPoint3f position;
        ASSERT_TRUE(PickAt(c.x, c.y, position));
        hbkPickedPointInfo info;
        ASSERT_TRUE(engine.GetPickedPointInfo(position, info, 3e38f));
        ASSERT_TRUE(info.hasDeviation);
        EXPECT_NEAR(info.deviation, c.deviation, 1e-4);
        EXPECT_EQ(info.targetId, c.target);
    }
}

// The bar of the chunk tests: a slot cuts it in two (chunk 1 x 0..27, chunk 2 x 33..100).
class CalvexSelectionModeTest : public CalvexPickingTest {
protected:
    void SetUp() override {
        CalvexPickingTest::SetUp();
        engine.SetBoxStock({0, 0, 0}, {60, 40, 20}, {}, {});
        engine.SetMoveNumber(1);
        engine.SimulateLinearMove(At(30, -10, -1), At(30, 50, -1));
        TopView();
    }
    // The smallest and largest x of the triangles a new renderer gets: of their corners, or of
    // their centres.
    std::pair<float, float> DrawnXRange(bool centres = false) {
        RecordingIndexedRenderer renderer;
        engine.Draw(&renderer);
        float lo = 1e9f, hi = -1e9f;
        for (const auto& [id, corners] : renderer.log.groups)
            for (std::size_t t = 0; t + 8 < corners.size(); t += 9) {
                const float x[3] = {corners[t], corners[t + 3], corners[t + 6]};
                const float centre = (x[0] + x[1] + x[2]) / 3;
                lo = std::min(lo, centres ? centre : std::min({x[0], x[1], x[2]}));
                hi = std::max(hi, centres ? centre : std::max({x[0], x[1], x[2]}));
            }
        return {lo, hi};
    }
};

TEST_F(CalvexSelectionModeTest, DeletePartAndKeepPartCutAwayChunks) {
    ASSERT_EQ(engine.GetNumberOfChunks(), 2);
    const float whole = engine.GetCurrentVolume();
    hbkPoint3f position;
    engine.SetSelectionMode(5);
    ASSERT_TRUE(PickAt(10.125, 10.125, position));
    EXPECT_EQ(engine.GetNumberOfChunks(), 1);
    EXPECT_NEAR(engine.GetCurrentVolume(), whole - 25 * 40 * 20, 25 * 40 * 20 * 2e-3);
    EXPECT_NEAR(DrawnXRange().first, 35, 0.3);
    EXPECT_FALSE(PickAt(10.125, 10.125, position)) << "the part is gone";

    engine.SetBoxStock({0, 0, 0}, {60, 40, 20}, {}, {});
    engine.SimulateLinearMove(At(30, -10, -1), At(30, 50, -1));
    engine.SetSelectionMode(4);
    ASSERT_TRUE(PickAt(10.125, 10.125, position));
    EXPECT_EQ(engine.GetNumberOfChunks(), 1);
    EXPECT_NEAR(engine.GetCurrentVolume(), 25 * 40 * 20, 25 * 40 * 20 * 2e-3);
    EXPECT_NEAR(DrawnXRange().second, 25, 0.3);
}

TEST_F(CalvexSelectionModeTest, ZoomWindowShowsTheBoxOfTwoPicksUntilZoomToFit) {
    hbkPoint3f position;
    engine.SetSelectionMode(3);
    ASSERT_TRUE(PickAt(40.125, 10.125, position));
    EXPECT_NEAR(DrawnXRange().first, 0, 0.3) << "one corner zooms nothing";
    ASSERT_TRUE(PickAt(50.125, 30.125, position));
    const auto [lo, hi] = DrawnXRange(true);
    EXPECT_GE(lo, 40.125f);
    EXPECT_LE(hi, 50.125f);
    EXPECT_LT(DrawnXRange().second, 55.0f) << "the right end of the bar is not drawn";
    engine.ZoomToFit();
    EXPECT_NEAR(DrawnXRange().first, 0, 0.3);
    EXPECT_NEAR(DrawnXRange().second, 60, 0.3);
}

TEST_F(CalvexSelectionModeTest, ZoomDynamicHalvesAboutThePickAndClearSelectionZoomsToWhatIsSeen) {
    hbkPoint3f position;
    engine.SetSelectionMode(6);
    ASSERT_TRUE(PickAt(45.125, 20.125, position));
    auto [lo, hi] = DrawnXRange(true);
    EXPECT_GE(lo, 45.125 - 15);
    EXPECT_LE(hi, 45.125 + 15);
    EXPECT_GT(DrawnXRange().first, 20.0f) << "the left part is not drawn";
    // a camera that sees x 20 .. 40 only
    engine.ZoomToFit();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(20, 40, -10, 50, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    engine.UpdateDisplay();
    engine.ClearSelection();
    std::tie(lo, hi) = DrawnXRange(true);
    EXPECT_GE(lo, 20 - 0.25 - 0.3);
    EXPECT_LE(hi, 40 + 0.25 + 0.3);
    EXPECT_GT(DrawnXRange().first, 5.0f);
    EXPECT_LT(DrawnXRange().second, 55.0f);
}

} // namespace
} // namespace calvex_test
