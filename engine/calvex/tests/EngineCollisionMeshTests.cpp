// Moving collision meshes through the library: a box mesh moved towards, into and past a box
// stock with its safety distance, along straight and turning moves; the material left by
// buffered moves; refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "MeshTools.h"

namespace calvex_test {
namespace {

hbkMovePose Pose(float x, float y, float z, float w = 1, float qx = 0, float qy = 0, float qz = 0) {
    return {{x, y, z}, {w, qx, qy, qz}};
}

class CalvexCollisionMeshTest : public CalvexEngineTest {
protected:
    // A 100 x 50 x 20 box at a pitch of 0.25 mm.
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
    }
    std::vector<hbkCrashRecord> Records() {
        std::vector<hbkCrashRecord> records(1);  // replaced
        engine.GetCrashRecords(records);
        return records;
    }
};

TEST_F(CalvexCollisionMeshTest, AMeshCloserThanItsSafetyDistanceGivesACrashRecord) {
    // a 10 mm cube standing on its local origin: x, y -5..5, z 0..10
    const hbkMeshPointer cube = BoxMesh({-5, -5, 0}, {5, 5, 10});
    // a bar 40 long along local x, 2 thick, standing on its local origin
    const hbkMeshPointer bar = BoxMesh({-20, -1, 0}, {20, 1, 2});
    const float s = std::sqrt(0.5f);
    struct Case {
        std::string what;
        hbkMeshPointer mesh;
        float safety;
        hbkMovePose start, end;
        bool collides;
    };
    const std::vector<Case> cases = {
        {"lowered to 0.5 above the top, safety 0", cube, 0, Pose(50, 25, 40), Pose(50, 25, 20.5f), false},
        {"lowered to 0.5 above the top, safety 0.75", cube, 0.75f, Pose(50, 25, 40), Pose(50, 25, 20.5f), true},
        {"lowered to 0.5 above the top, safety 0.25", cube, 0.25f, Pose(50, 25, 40), Pose(50, 25, 20.5f), false},
        {"driven 1 mm into the stock", cube, 0, Pose(50, 25, 40), Pose(50, 25, 19), true},
        // the cube's side 1 mm from the stock's side x = 100
        {"1 mm beside, safety 1.5", cube, 1.5f, Pose(120, 25, 5), Pose(106, 25, 5), true},
        {"1 mm beside, safety 0.5", cube, 0.5f, Pose(120, 25, 5), Pose(106, 25, 5), false},
        // the cube's edge x = 101, y = 51 is sqrt(2) = 1.41 from the stock's edge x = 100, y = 50
        {"diagonally 1.41 off, safety 2", cube, 2, Pose(120, 70, 5), Pose(106, 56, 5), true},
        {"diagonally 1.41 off, safety 1", cube, 1, Pose(120, 70, 5), Pose(106, 56, 5), false},
        {"through the stock, both ends outside", cube, 0, Pose(-30, 25, 5), Pose(130, 25, 5), true},
        {"past the stock", cube, 0, Pose(-30, 70, 5), Pose(130, 70, 5), false},
        // the bar 2 above the top turns about y by 90 degrees: it then stands 20 deep in it
        {"a bar turned down into the stock", bar, 0, Pose(50, 25, 22), Pose(50, 25, 22, s, 0, s, 0), true},
        {"a bar turned about z above the stock", bar, 0, Pose(50, 25, 22), Pose(50, 25, 22, s, 0, 0, s), false},
    };
    float number = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.ResetSimulation();
        SetUp();
        const int32_t handle = engine.AddMovingCollisionMesh(c.mesh, c.safety, c.start);
        engine.SetMoveNumber(number);
        engine.MoveCollisionMesh(handle, c.end);
        const std::vector<hbkCrashRecord> records = Records();
        if (!c.collides) {
            EXPECT_TRUE(records.empty());
        } else {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].flags, hbkCrashRecord::kCollisionMesh);
            EXPECT_EQ(records[0].moveNumber, number);
            EXPECT_EQ(records[0].toolNumber, -1);
        }
        number += 1;
    }
}

TEST_F(CalvexCollisionMeshTest, TheMeshMeetsTheMaterialThatBufferedMovesLeftAndRemovesNothing) {
    // a pocket x 32..68, y 17..33 down to z = 10 (a flat tool of radius 8)
    engine.SetMoveTool({{FlatTool(8, 40), 0}});
    const float before = engine.GetCurrentVolume();
    const int32_t handle = engine.AddMovingCollisionMesh(BoxMesh({-5, -5, 0}, {5, 5, 10}), 1, Pose(50, 25, 40));
    engine.SimulateLinearMove(At(40, 25, 10), At(60, 25, 10));
    const float pocket = engine.GetCurrentVolume();
    EXPECT_LT(pocket, before);
    engine.SimulateLinearMove(At(60, 25, 30), At(60, 25, 30));  // buffered, in the air
    engine.MoveCollisionMesh(handle, Pose(50, 25, 12));          // 2 above the pocket's floor
    EXPECT_TRUE(Records().empty());
    engine.MoveCollisionMesh(handle, Pose(50, 25, 10.5f));  // 0.5 above the floor
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_EQ(engine.GetCurrentVolume(), pocket) << "the mesh removes nothing";
}

TEST_F(CalvexCollisionMeshTest, MeshesThatCannotBeCheckedAreRefused) {
    const std::vector<std::pair<std::string, std::function<void()>>> refused = {
        {"a zero orientation", [&] { engine.AddMovingCollisionMesh(BoxMesh({0, 0, 0}, {1, 1, 1}), 0, Pose(0, 0, 0, 0)); }},
        {"a safety distance that is not a number", [&] { engine.AddMovingCollisionMesh(BoxMesh({0, 0, 0}, {1, 1, 1}), NAN, Pose(0, 0, 0)); }},
    };
    for (const auto& [what, action] : refused) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ErrorOf(action).code, 20002);
    }
    const int32_t handle = engine.AddMovingCollisionMesh(BoxMesh({0, 0, 0}, {1, 1, 1}), 0, Pose(0, 0, 40));
    EXPECT_EQ(handle, 0) << "nothing was added before";
    // an open mesh is kept, with a line on the log, and never collides
    testing::internal::CaptureStderr();
    const int32_t open =
        engine.AddMovingCollisionMesh(BoxMesh({0, 0, 0}, {1, 1, 1}, measures::metric, true), 0, Pose(50, 25, 30));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("collision mesh 1 is not checked"), std::string::npos);
    engine.MoveCollisionMesh(open, Pose(50, 25, 10));
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(ErrorOf([&] { engine.MoveCollisionMesh(handle, Pose(0, 0, 0, 0)); }).code, 20002);
}

} // namespace
} // namespace calvex_test
