// The active tool pose: where the last move handed over left the tool, as the move-finished
// handlers and the tool display read it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "engine/api/hbkMoveFinishedHandler.h"
#include "tools/base/hbWireTool.h"

namespace calvex_test {
namespace {

// The tolerance loosens the position only. The orientation must match exactly, and at the default
// of 0 so must the position.
void ExpectPose(const hbkMovePose& got, const hbkMovePose& wanted, float tolerance = 0) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got.position[i], wanted.position[i], tolerance) << "position " << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(got.orientation[i], wanted.orientation[i]) << "orientation " << i;
}

// Reads the engine's pose when it is told that a move finished.
class PoseReader : public CalvexUtil::hbkMoveFinishedHandler {
public:
    // Handing the engine to the base is the only link made between the two, so a test constructs
    // its reader before the move it wants to hear about.
    explicit PoseReader(hbMotraxCalvex& engine) : hbkMoveFinishedHandler(&engine), m_engine(engine) {}
    // Reading the pose inside the callback shows that it is already the new one while handlers
    // run, not merely once the move call has returned.
    void OnMoveFinished() override { seen.push_back(m_engine.GetActiveToolPose()); }
    std::vector<hbkMovePose> seen;

private:
    hbMotraxCalvex& m_engine;
};

TEST_F(CalvexEngineTest, EveryKindOfMoveLeavesTheToolAtItsEnd) {
    const float half = std::sqrt(0.5f);
    // A unit quaternion, scalar first as in At: half is both cos 45 and sin 45 degrees, so the
    // tool is turned 90 degrees about x.
    const hbkMovePose tilted{{4, 5, 6}, {half, half, 0, 0}};
    struct Case {
        const char* name;
        std::function<void(hbMotraxCalvex&)> move;
        hbkMovePose end;
        float tolerance;
    };
    // Moves given an end pose must report it exactly. The arc sweep is given an angle and
    // increments, so its end is computed: radius 8 + 2 = 10, height -2 + 1 = -1, hence its small
    // tolerance.
    const std::vector<Case> cases = {
        {"linear", [](hbMotraxCalvex& e) { e.SimulateLinearMove(At(1, 2, 3), At(4, 5, 6)); }, At(4, 5, 6), 0},
        {"five-axis", [&](hbMotraxCalvex& e) { e.Simulate5AxisMove(At(1, 2, 3), tilted); }, tilted, 0},
        {"arc",
         [](hbMotraxCalvex& e) { e.SimulateArcMove(At(10, 0, 5), At(0, 10, 5), {0, 0, 5}, {0, 0, 1}); },
         At(0, 10, 5), 0},
        // a quarter turn about z, rising by 1 and widening by 2: the start's orientation stays
        {"arc sweep",
         [](hbMotraxCalvex& e) { e.SimulateArcSweepMove(At(8, 0, -2), 90, {0, 0, 0}, {0, 0, 1}, 1, 2); },
         At(0, 10, -1), 1e-5f},
        {"thread", [](hbMotraxCalvex& e) { e.SimulateThreadMove(At(0, 0, 5), At(9, 0, 5), 1.5f, 0, true); },
         At(9, 0, 5), 0},
    };
    // The pose has to follow the moves even when there is nothing to cut.
    for (const bool withStock : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withStock ? " with a stock" : " without a stock"));
            // One engine serves every case, so the reset and the identity check keep an earlier
            // case's end from passing for this one's. Precision, stock and tool are then set anew.
            engine.ResetSimulation();
            ExpectPose(engine.GetActiveToolPose(), hbkMovePose::Identity());
            engine.SetPrecision(0.5f);
            if (withStock)
                engine.SetBoxStock({-20, -20, -10}, {20, 20, 10}, {}, {});
            engine.SetMoveTool({{FlatTool(2, 20), 0}});
            PoseReader reader(engine);
            c.move(engine);
            ExpectPose(engine.GetActiveToolPose(), c.end, c.tolerance);
            // Stops here if no move was reported, since front() on an empty vector is undefined.
            ASSERT_EQ(reader.seen.size(), 1u);
            ExpectPose(reader.seen.front(), c.end, c.tolerance);
        }
    }
}

TEST_F(CalvexEngineTest, AWireMoveLeavesTheWireAtItsEndAndKeepsHandingOutTheSameToolObject) {
    engine.SetPrecision(0.25f);
    engine.SetBoxStock({0, 0, 0}, {40, 40, 20}, {}, {});
    engine.SetWirePlanes({0, 0, 1}, 0, 20);
    const hbkToolPointer wire(new cadcam::hbWireTool(0.5f, 40, measures::metric, true));
    engine.SetMoveTool({{wire, 2}});
    PoseReader reader(engine);
    engine.SimulateLinearMove(At(-5, 20, 0), At(20, 20, 0));
    engine.SimulateLinearMove(At(20, 20, 0), At(20, 30, 0));
    ASSERT_EQ(reader.seen.size(), 2u);
    ExpectPose(reader.seen[0], At(20, 20, 0));
    ExpectPose(reader.seen[1], At(20, 30, 0));
    hbkToolPointer handed;
    engine.GetActiveTool(handed);
    // A shared count means the engine hands out the caller's own object after both moves, not an
    // equal copy.
    EXPECT_TRUE(handed.SharesCountWith(wire));
}

TEST_F(CalvexEngineTest, ARefusedMoveKeepsThePoseAndAResetForgetsIt) {
    engine.SetBoxStock({-20, -20, -10}, {20, 20, 10}, {}, {});
    engine.SetMoveTool({{FlatTool(2, 20), 0}});
    engine.SimulateLinearMove(At(1, 2, 3), At(4, 5, 6));
    const float nan = std::nanf("");
    // Only the end's x is not a number, so the refusal comes from that coordinate.
    EXPECT_EQ(ErrorOf([&] { engine.SimulateLinearMove(At(4, 5, 6), At(nan, 0, 0)); }).code, 20002);
    ExpectPose(engine.GetActiveToolPose(), At(4, 5, 6));
    engine.ResetSimulation();
    ExpectPose(engine.GetActiveToolPose(), hbkMovePose::Identity());
}

} // namespace
} // namespace calvex_test
