// The tool manager over the recording engine, with a mesh builder that counts its calls: tool
// identity by shared object, poses, colours, registration and the builder's errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"
#include "overlays/hbkToolManager.h"
#include "overlays/tests/ToolManagerTestSupport.h"
#include "render/hbGLResourceManager.h"

namespace {

using CalvexTesting::RecordingEngine;
using CalvexUtil::hbkColor;
using CalvexUtil::hbkToolManager;
using Calls = std::vector<std::string>;
using namespace tooltest;

// Passed to GetCalls to keep just the tool queries, so registration and other recorded calls do
// not disturb the comparison.
const Calls kToolCalls = {"GetActiveTool", "GetActiveToolPose"};

// Each test makes its manager as a local, so it dies before the fixture's engine, from which its
// destructor unregisters. Answers queued with Offer and OfferPose serve one call each. They must
// be queued before Make or FinishMove, since both read the tool at once.
class ToolManager : public ::testing::Test {
protected:
    // The engine answers tool (and pose) to the next GetActiveTool (GetActiveToolPose).
    void Offer(const ToolPointer& tool) { engine.AnswerOutputs("GetActiveTool", tool); }
    void OfferPose(const hbkMovePose& pose) { engine.Answer("GetActiveToolPose", pose); }
    // The engine's call after a move.
    void FinishMove() {
        // A failed ASSERT_EQ leaves FinishMove alone, not the test. That is enough to keep front()
        // from running on an empty list.
        ASSERT_EQ(engine.GetMoveFinishedHandlers().size(), 1u);
        engine.GetMoveFinishedHandlers().front()->OnMoveFinished();
    }
    std::unique_ptr<hbkToolManager> Make() {
        return std::make_unique<hbkToolManager>(std::vector<hbMotraxCalvex*>{&engine}, &meshResources,
                                                builder.Function());
    }
    // Null when the engine had no tool at the last update. at() throws if the manager has no entry
    // for the engine.
    const CalvexUtil::ToolDrawData* Data(const hbkToolManager& manager) { return manager.GetTools().at(&engine).get(); }

    RecordingEngine engine;
    CalvexUtil::hbGLResourceManager meshResources;
    CountingBuilder builder;
};

// The tool and its pose are read before anything is registered, and the two registrations are
// undone in reverse order. The exact call lists pin both orders.
TEST_F(ToolManager, ConstructionReadsTheToolThenRegistersAndDestructionUnregistersResettableFirst) {
    const ToolPointer tool = SmallEndMill();
    Offer(tool);
    OfferPose(Pose(1, 2, 3));
    auto manager = Make();
    EXPECT_EQ(engine.GetCalls(), (Calls{"GetActiveTool()", "GetActiveToolPose()", "AddMoveFinishedHandler(ptr)",
                                        "AddResettable(ptr)"}));
    ASSERT_NE(Data(*manager), nullptr);
    EXPECT_TRUE(Data(*manager)->tool.SharesCountWith(tool));
    EXPECT_EQ(Data(*manager)->pose.position[2], 3.0f);
    EXPECT_EQ(builder.flags, (std::vector<int>{1, 2, 4, 8}));

    // Drops the constructor's calls, so that the next list holds the destructor's alone.
    engine.ClearCalls();
    manager.reset();
    EXPECT_EQ(engine.GetCalls(), (Calls{"RemoveResettable(ptr)", "RemoveMoveFinishedHandler(ptr)"}));
    EXPECT_TRUE(engine.GetResettables().empty());
    EXPECT_TRUE(engine.GetMoveFinishedHandlers().empty());
}

TEST_F(ToolManager, TheBuilderGetsEveryPartFlagInOrderWithTheFixedFloatTolerance) {
    const ToolPointer tool = SmallEndMill();
    Offer(tool);
    auto manager = Make();
    EXPECT_EQ(builder.flags, (std::vector<int>{1, 2, 4, 8}));
    // 0.04363323 radians is 2.5 degrees: 1 - cos is about 0.00095178, and times 10 times 0.5 that
    // gives about 0.0047589. The tolerances are compared with EXPECT_EQ, so the product must stay
    // in float and in this form; double arithmetic could differ in the last bit.
    const float expected = (1.0f - std::cos(0.04363323f)) * 10.0f * 0.5f;
    for (float tolerance : builder.tolerances)
        EXPECT_EQ(tolerance, expected);
    // Ties the formula to a plain number, so that a slip in the expression above cannot go
    // unnoticed.
    EXPECT_NEAR(expected, 0.0047589f, 1e-7f);
    for (const cadcam::hbTool* seen : builder.tools)
        EXPECT_EQ(seen, tool.get());
}

TEST_F(ToolManager, TheSameToolObjectIsNeverMeshedAgainOnlyAMovedPoseIsStored) {
    const ToolPointer tool = SmallEndMill();
    Offer(tool);
    OfferPose(Pose(0, 0, 0));
    auto manager = Make();
    ASSERT_EQ(builder.Builds(), 4);
    const auto* data = Data(*manager);
    // The rows run in order on one manager, each starting from the pose the row before left. In
    // the third row the step of about 5e-7 squares to about 2.3e-13, below 1e-12, so the stored x
    // stays exactly 5 and the pose is read just once.
    const struct {
        const char* name;
        hbkMovePose pose;
        int poseReads;  // GetActiveToolPose calls: a moved pose is read twice
        float storedX;
    } moves[] = {
        {"moved along x", Pose(5, 0, 0), 2, 5},
        {"the same pose", Pose(5, 0, 0), 1, 5},
        {"moved by less than 1e-6 (squared 1e-12)", Pose(5.0000005f, 0, 0), 1, 5},
        {"only the orientation turned", Pose(5, 0, 0, Turned90AboutX()), 2, 5},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        engine.ClearCalls();
        Offer(tool);  // a copy of the engine's pointer: the same count record
        // One answer is queued for each expected read, because an answer is used up by the call it
        // serves.
        for (int i = 0; i < move.poseReads; ++i)
            OfferPose(move.pose);
        FinishMove();
        Calls expected = {"GetActiveTool()"};
        for (int i = 0; i < move.poseReads; ++i)
            expected.push_back("GetActiveToolPose()");
        EXPECT_EQ(engine.GetCalls(kToolCalls), expected);
        EXPECT_EQ(builder.Builds(), 4);
        // The same address shows that the entry was updated in place and not replaced by an equal
        // one.
        EXPECT_EQ(Data(*manager), data);
        // In the last row the position does not change, so there the second pose read is the sign
        // that the turn was noticed.
        EXPECT_EQ(Data(*manager)->pose.position[0], move.storedX);
    }
}

TEST_F(ToolManager, AnotherToolObjectIsMeshedAgainAndKeepsTheColoursOfTheOldMeshes) {
    Offer(SmallEndMill());
    auto manager = Make();
    manager->SetPartColors({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, 1.0f);
    // An equal tool that is another object is another tool: identity is the shared object.
    Offer(SmallEndMill());
    OfferPose(Pose(7, 0, 0));
    FinishMove();
    // Four parts for the first tool and four more for the second, although both tools have equal
    // dimensions.
    EXPECT_EQ(builder.Builds(), 8);
    EXPECT_EQ(Data(*manager)->pose.position[0], 7.0f);
    EXPECT_EQ(Data(*manager)->GetPartColors(), (Colors{hbkColor(1.0f, 0.0f, 0.0f), hbkColor(0.0f, 1.0f, 0.0f),
                                                       hbkColor(0.0f, 0.0f, 1.0f), hbkColor(1.0f, 1.0f, 0.0f)}));
}

// Colours set while no meshes exist are kept by the manager and given to the first tool that
// appears. Without a tool the map still has an entry for the engine, but a null one, and the pose
// is not asked for.
TEST_F(ToolManager, WithoutAToolTheEntryIsNullAndAFirstToolTakesTheManagersColours) {
    auto manager = Make();  // the engine answers no tool
    ASSERT_EQ(manager->GetTools().size(), 1u);
    EXPECT_EQ(Data(*manager), nullptr);
    EXPECT_EQ(builder.Builds(), 0);
    EXPECT_EQ(engine.Count("GetActiveToolPose"), 0);
    manager->SetPartColors({0.2f, 0.2f, 0.2f}, {0.4f, 0.4f, 0.4f}, {0.6f, 0.6f, 0.6f}, {0.8f, 0.8f, 0.8f}, 0.5f);

    Offer(SmallEndMill());
    FinishMove();
    ASSERT_NE(Data(*manager), nullptr);
    EXPECT_EQ(Data(*manager)->GetPartColors(), manager->GetPartColors());
    // The last argument of SetPartColors, 0.5, becomes the alpha of each part's colour.
    EXPECT_EQ(Data(*manager)->GetPartColors()[0], hbkColor(0.2f, 0.2f, 0.2f, 0.5f));

    // The tool goes (a reset without a tool): the entry is emptied again.
    engine.ResetSimulation();
    // The reset reaches the manager through its registered resettable. No tool answer is queued,
    // so the entry becomes null, and the build count stays at 4.
    EXPECT_EQ(Data(*manager), nullptr);
    EXPECT_EQ(builder.Builds(), 4);
}

TEST_F(ToolManager, DefaultColoursAreTheTableInPartOrder) {
    Offer(SmallEndMill());
    auto manager = Make();
    const Colors expected = {RGBA(227, 200, 127, 255), RGBA(111, 111, 111, 255), RGBA(227, 227, 227, 255),
                             RGBA(0, 51, 153, 255)};
    EXPECT_EQ(manager->GetPartColors(), expected);
    EXPECT_EQ(Data(*manager)->GetPartColors(), expected);
}

// A channel is multiplied by 255 and cut off, not rounded: 0.1 gives 25.5 and so 25, 0.5 gives
// 127.5 and so 127. Rounding to nearest would turn several of these bytes one higher. The row
// index is also the index into meshes and into the manager's colours.
TEST_F(ToolManager, SetPartColorsReachesEachPartInApiOrderWithTruncatedBytes) {
    Offer(SmallEndMill());
    auto manager = Make();
    manager->SetPartColors({0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}, {1.0f, 0.0f, 0.5f}, 0.5f);
    const struct {
        const char* part;
        hbkColor expected;
    } parts[] = {
        {"flute", RGBA(25, 51, 76, 127)},
        {"shaft", RGBA(102, 127, 153, 127)},
        {"arbor", RGBA(178, 204, 229, 127)},
        {"holder", RGBA(255, 0, 127, 127)},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(parts[i].part);
        EXPECT_EQ(Data(*manager)->meshes[i]->color, parts[i].expected);
        EXPECT_EQ(manager->GetPartColors()[i], parts[i].expected);
    }
}

TEST_F(ToolManager, UpdateAllToolsReadsEveryEngineAndAnUnknownEngineIsAnError) {
    RecordingEngine second;
    second.AnswerOutputs("GetActiveTool", SmallEndMill());
    hbkToolManager manager({&engine, &second}, &meshResources, builder.Function());
    EXPECT_EQ(manager.GetTools().size(), 2u);
    // Only the second engine offered a tool, hence one set of four parts for two engines.
    EXPECT_EQ(builder.Builds(), 4);
    engine.ClearCalls();
    second.ClearCalls();
    manager.UpdateAllTools();
    EXPECT_EQ(engine.GetCalls(kToolCalls), Calls{"GetActiveTool()"});
    EXPECT_EQ(second.GetCalls(kToolCalls), Calls{"GetActiveTool()"});
    EXPECT_TRUE(manager.GetTools().at(&second).IsNull());  // second answers no tool any more

    RecordingEngine stranger;
    // A try block instead of EXPECT_THROW, because the message is checked too. Only a fragment of
    // it is compared, which leaves the rest of the wording free.
    try {
        manager.UpdateTool(&stranger);
        FAIL() << "no error";
    } catch (const misc::hbException& error) {
        EXPECT_NE(error.GetMessage().GetText().find(L"not one the tool manager was made over"), std::wstring::npos);
    }
}

TEST_F(ToolManager, AMeshErrorLeavesTheMoveCallbackUnchangedAndTheOldToolStays) {
    Offer(SmallEndMill());
    auto manager = Make();
    const auto* data = Data(*manager);
    // Flag 4 is the third part, so two parts of the new tool are already built when the error
    // comes. The half-made set must not replace the old entry.
    builder.failOnFlag = 4;
    Offer(SmallEndMill());
    try {
        FinishMove();
        FAIL() << "no error";
    } catch (const misc::hbException& error) {
        EXPECT_EQ(error.GetCode(), kBuilderErrorCode);
        EXPECT_EQ(error.GetMessage().GetText(), kBuilderErrorText);
    }
    EXPECT_EQ(Data(*manager), data);
}

// A constructor that throws has no destructor run for its object, so a handler registered before
// the failing build would stay behind in the engine. Reading the tool before registering avoids
// that.
TEST_F(ToolManager, AMeshErrorInTheConstructorLeavesNothingRegistered) {
    Offer(SmallEndMill());
    builder.failOnFlag = 1;
    EXPECT_THROW(Make(), misc::hbException);
    EXPECT_TRUE(engine.GetResettables().empty());
    EXPECT_TRUE(engine.GetMoveFinishedHandlers().empty());
}

TEST_F(ToolManager, AnEngineFreedFirstDetachesBothCallbacksOnceAndTheManagerThenCallsNothing) {
    auto owner = std::make_unique<RecordingEngine>();
    RecordingEngine* going = owner.get();
    // Made over the local engine alone, so that no live engine is left once that one is freed.
    hbkToolManager manager({going}, &meshResources, builder.Function());
    owner.reset();  // detaches the resettable and the handler (each unregisters, once)
    // Destroying the manager now must not reach the freed engine (the sanitizer would see it).
}

// The orientation is w, x, y, z, and the angle is twice the arc cosine of w: w = 0 gives 180
// degrees, w = sqrt(0.5) gives 90 and w = -1 gives 360. With a zero vector part there is no axis
// to normalise, and z is expected.
TEST(ToolOrientation, RotationIsTheQuaternionsFullAngleAboutItsAxis) {
    const float s = std::sqrt(0.5f);
    const struct {
        const char* name;
        float orientation[4];
        double angle;
        double axis[3];
    } cases[] = {
        {"identity", {1, 0, 0, 0}, 0, {0, 0, 1}},
        {"zero vector part, w -1", {-1, 0, 0, 0}, 360, {0, 0, 1}},
        {"90 degrees about x", {s, s, 0, 0}, 90, {1, 0, 0}},
        {"180 degrees about y", {0, 0, 1, 0}, 180, {0, 1, 0}},
        {"90 degrees about -z, axis made unit", {s, 0, 0, -s}, 90, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CalvexUtil::hbkAxisAngle rotation = CalvexUtil::OrientationAxisAngle(c.orientation);
        EXPECT_NEAR(rotation.angleDegrees, c.angle, 1e-4);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(rotation.axis[i], c.axis[i], 1e-6);
    }
}

} // namespace
