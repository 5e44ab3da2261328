// Tools and linear moves through the library: the volumes cut against their closed forms,
// buffered and unbuffered removal alike, and the moves and tools the engine refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "tools/tests/TestTools.h"

namespace calvex_test {
namespace {

class CalvexMovesTest : public CalvexEngineTest {
protected:
    // A 100 x 50 x 20 box at a pitch of 0.25 mm: its faces lie on cell boundaries.
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
    }
    float Removed() { return engine.GetInitialVolume() - engine.GetCurrentVolume(); }
};

TEST_F(CalvexMovesTest, ASlotOfAFlatToolIsItsWidthTimesDepthTimesLength) {
    // Radius 3 from y = 22 to 28 (cell boundaries), 5 deep, through the whole length.
    engine.SetMoveTool({{FlatTool(3, 30), 0}});
    engine.SetMoveNumber(1);
    engine.SimulateLinearMove(At(-10, 25, 15), At(110, 25, 15));
    EXPECT_NEAR(Removed(), 6.0f * 5 * 100, 6.0f * 5 * 100 * 1e-4f);
}

TEST_F(CalvexMovesTest, AGrooveOfABallToolIsAHalfDiscTimesLength) {
    // The ball's centre at the top face: a half disc of radius 3 along the whole length.
    engine.SetMoveTool({{BallTool(3, 30), 0}});
    engine.SimulateLinearMove(At(-10, 25, 17), At(110, 25, 17));
    const double exact = std::numbers::pi * 9 / 2 * 100;
    EXPECT_NEAR(Removed(), exact, exact * 5e-3);
}

TEST_F(CalvexMovesTest, TheToolBehaviourSaysWhichPartsRemoveMaterial) {
    // A generic tool of a cutting part of radius 3 up to 10 and a non-cutting shaft of radius
    // 5 above it, plunged 15 deep: the flute alone removes a hole of radius 3, 15 deep; with
    // the shaft the top 5 of it are of radius 5.
    using namespace cadcam;
    Contour flute, shaft;
    AddLine(flute, {0, 0}, {3, 0});
    AddLine(flute, {3, 0}, {3, 10});
    AddLine(flute, {3, 10}, {0, 10});
    AddLine(shaft, {0, 0}, {5, 0});
    AddLine(shaft, {5, 0}, {5, 20});
    AddLine(shaft, {5, 20}, {0, 20});
    hbToolShaft::Shaft parts{
        misc::hbAutoPointer<hbToolPartDefinition<double>>(
            new hbCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(flute, measures::metric))),
        misc::hbAutoPointer<hbToolPartDefinition<double>>(
            new hbNonCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(shaft, measures::metric)))};
    const hbkToolPointer tool(new hbGenericRevolvedTool(CreateCylindricalHolder(40, 60, measures::metric),
                                                        CreateCylindricalArbor(20, 40, measures::metric), parts,
                                                        measures::metric));
    struct Case {
        bool flute, shaft;
        double removed;
    };
    const double pi = std::numbers::pi;
    const std::vector<Case> cases = {
        {true, false, pi * 9 * 15}, {false, false, 0.0}, {true, true, pi * (9 * 10 + 25 * 5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flute " << c.flute << ", shaft " << c.shaft);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
        engine.SetMoveTool({{tool, 0}});
        ToolBehaviourRecord behaviour;
        engine.GetAddMaterial(behaviour, 0);
        behaviour.Part(hbkToolPart::Flute).removesMaterial = c.flute;
        behaviour.Part(hbkToolPart::Shaft).removesMaterial = c.shaft;
        engine.AddMaterial(behaviour, 0);
        engine.SimulateLinearMove(At(50, 25, 30), At(50, 25, 5));
        EXPECT_NEAR(Removed(), c.removed, c.removed * 1e-2 + 1e-3);
    }
}

TEST_F(CalvexMovesTest, AToolThinnerThanThePitchIsWarnedAboutInTheLog) {
    struct Case {
        double radius;
        bool warned;
    };
    for (const Case c : {Case{0.2, true}, Case{0.25, false}, Case{3, false}}) {
        SCOPED_TRACE(c.radius);
        testing::internal::CaptureStderr();
        engine.SetMoveTool({{BallTool(c.radius, 10), 0}});
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("hbCalvex: the tool's radius of 0.2 mm is below the stock's pitch of 0.25 mm") !=
                      std::string::npos,
                  c.warned)
            << log;
        EXPECT_EQ(log.empty(), !c.warned);
    }
}

TEST_F(CalvexMovesTest, BufferedAndUnbufferedRemovalGiveTheSameStock) {
    engine.SetMoveTool({{BallTool(2.5, 30), 0}});
    std::vector<hbkMovePose> path;
    for (int i = 0; i <= 60; ++i)
        path.push_back(At(5 + 1.5f * i, 25 + 15 * std::sin(0.3f * i), 16 - 0.05f * i));
    for (std::size_t i = 1; i < path.size(); ++i) {
        engine.SetMoveNumber(float(i));
        engine.SimulateLinearMove(path[i - 1], path[i]);
    }
    RecordingIndexedRenderer buffered;
    engine.Draw(&buffered);
    const float bufferedVolume = engine.GetCurrentVolume();

    auto other = library.Create();
    other->SetPrecision(0.25f);
    other->SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
    other->SetMoveTool({{BallTool(2.5, 30), 0}});
    for (std::size_t i = 1; i < path.size(); ++i) {
        other->SimulateLinearMove(path[i - 1], path[i]);
        other->FlushMoves();
    }
    RecordingIndexedRenderer unbuffered;
    other->Draw(&unbuffered);
    EXPECT_EQ(other->GetCurrentVolume(), bufferedVolume);
    EXPECT_GT(engine.GetInitialVolume() - bufferedVolume, 1000.0f);
    EXPECT_EQ(buffered.log.groups, unbuffered.log.groups);
}

TEST_F(CalvexMovesTest, ATiltedButFixedOrientationCutsAlongItsAxis) {
    // The tool turned by -90 degrees about y has its axis along -x (its tip faces +x): a move
    // into the stock's -x face cuts a round hole of radius 3, 10 deep.
    engine.SetMoveTool({{FlatTool(3, 30), 0}});
    const float s = std::sqrt(0.5f);
    const hbkMovePose start{{-5, 25, 10}, {s, 0, -s, 0}};
    hbkMovePose end = start;
    end.position[0] = 10;
    engine.SimulateLinearMove(start, end);
    const double exact = std::numbers::pi * 9 * 10;
    EXPECT_NEAR(Removed(), exact, exact * 1e-2);
}

TEST_F(CalvexMovesTest, MovesWithoutAStockRemoveNothingAndResetDropsTheTool) {
    engine.ResetSimulation();
    hbkToolPointer tool;
    engine.GetActiveTool(tool);
    EXPECT_TRUE(tool.IsNull());
    engine.SetMoveTool({{FlatTool(3, 30), 0}});
    engine.SimulateLinearMove(At(0, 0, 0), At(10, 0, 0));
    engine.FlushMoves();
    EXPECT_EQ(engine.GetCurrentVolume(), 0.0f);
}

TEST_F(CalvexMovesTest, ToolsAndMovesThatCannotBeCutAreRefused) {
    // A revolved tool that is neither typed nor generic has no half-profiles.
    const hbkToolPointer untyped(
        new tooltest::TestRevolvedTool(cadcam::CreateCylindricalHolder(40, 60, measures::metric),
                                       cadcam::CreateCylindricalArbor(20, 40, measures::metric), measures::metric));
    struct Case {
        const char* name;
        std::function<void()> action;
        int32_t code;
        const wchar_t* says;
    };
    const std::vector<Case> cases = {
        {"an untyped revolved tool", [&] { engine.SetMoveTool({{untyped, 0}}); }, 20002, L"neither typed nor generic"},
        {"two tools", [&] { engine.SetMoveTool({{FlatTool(3, 30), 0}, {FlatTool(3, 30), 1}}); }, 20002, L"one"},
        {"a null tool", [&] { engine.SetMoveTool({{hbkToolPointer(), 0}}); }, 20003, L"the tool"},
        {"a move before any tool", [&] { engine.SimulateLinearMove(At(0, 0, 30), At(10, 0, 30)); }, 20002,
         L"no tool"},
        {"a zero orientation",
         [&] {
             engine.SetMoveTool({{FlatTool(3, 30), 0}});
             engine.SimulateLinearMove(At(0, 0, 30), {{10, 0, 30}, {0, 0, 0, 0}});
         },
         20002, L"no orientation"},
        {"a NaN position", [&] { engine.SimulateLinearMove(At(0, 0, 30), At(std::nanf(""), 0, 30)); }, 20002,
         L"not finite"},
        {"a far position", [&] { engine.SimulateLinearMove(At(0, 0, 30), At(1e7f, 0, 30)); }, 20002,
         L"2^24 pitches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Error error = ErrorOf(c.action);
        EXPECT_EQ(error.code, c.code);
        EXPECT_NE(error.message.find(c.says), std::wstring::npos) << std::string(error.message.begin(),
                                                                                 error.message.end());
    }
    // Nothing of the refused moves reached the stock.
    EXPECT_EQ(engine.GetCurrentVolume(), engine.GetInitialVolume());
}

} // namespace
} // namespace calvex_test
