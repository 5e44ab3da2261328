// Arc, arc sweep, thread, five-axis moves and motions through the library: the volumes they
// cut against closed forms and against each other, and the input they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"

namespace calvex_test {
namespace {

constexpr double kPi = std::numbers::pi;

class CalvexCurvedMovesTest : public CalvexEngineTest {
protected:
    // A stock over [x0, x1] x [y0, y1] x [-5, 0] at a pitch of 0.2 mm.
    void Box(hbMotraxCalvex& e, float x0, float y0, float x1, float y1) {
        e.SetPrecision(0.2f);
        e.SetBoxStock({x0, y0, -5}, {x1, y1, 0}, {}, {});
    }
    static float Removed(hbMotraxCalvex& e) { return e.GetInitialVolume() - e.GetCurrentVolume(); }
};

// The orientation tilting +z by degrees about +y.
hbkMovePose Tilted(float x, float y, float z, double degrees) {
    const double half = degrees * kPi / 360;
    return {{x, y, z}, {float(std::cos(half)), 0, float(std::sin(half)), 0}};
}

TEST_F(CalvexCurvedMovesTest, BallGroovesAlongArcsAndSweepsAreHalfDiscsTimesTheirCentrePaths) {
    // Ball of radius 2 with its centre on the top face, path radius 8 about the z axis. On the
    // stock's half y >= 0 the arc from (8, 0) to (-8, 0) about +z is the half groove (its end
    // caps lie outside), about -z only the end caps' quarter balls reach into the stock.
    const double R = 2, rho = 8;
    struct Case {
        const char* name;
        std::function<void(hbMotraxCalvex&)> move;
        float y0;
        double exact;
    };
    const std::vector<Case> cases = {
        {"half circle through +y",
         [](hbMotraxCalvex& e) { e.SimulateArcMove(At(8, 0, -2), At(-8, 0, -2), {0, 0, -2}, {0, 0, 3}); }, 0,
         kPi * kPi * R * R * rho / 2},
        {"half circle through -y",
         [](hbMotraxCalvex& e) { e.SimulateArcMove(At(8, 0, -2), At(-8, 0, -2), {0, 0, -2}, {0, 0, -1}); }, 0,
         2 * kPi * R * R * R / 3},
        {"full circle sweep",
         [](hbMotraxCalvex& e) { e.SimulateArcSweepMove(At(8, 0, -2), 360, {0, 0, 0}, {0, 0, 1}, 0, 0); }, -12,
         kPi * kPi * R * R * rho},
        {"full circle sweep clockwise",
         [](hbMotraxCalvex& e) { e.SimulateArcSweepMove(At(8, 0, -2), -360, {0, 0, 0}, {0, 0, 1}, 0, 0); }, -12,
         kPi * kPi * R * R * rho},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = library.Create();
        Box(*e, -12, c.y0, 12, 12);
        e->SetMoveTool({{BallTool(2, 20), 0}});
        c.move(*e);
        EXPECT_NEAR(Removed(*e), c.exact, 1e-2 * c.exact);
    }
}

TEST_F(CalvexCurvedMovesTest, FiveAxisMovesCutWhatManyShortFixedMovesCut) {
    // A ball-end mill tilting from -20 to 25 degrees along a 16 mm line, 1.5 mm deep.
    const hbkMovePose start = Tilted(-8, 5, -1.5f, -20), end = Tilted(8, 6, -1.5f, 25);
    Box(engine, -12, 0, 12, 12);
    engine.SetMoveTool({{BallTool(2, 20), 0}});
    engine.Simulate5AxisMove(start, end);
    const float fiveAxis = Removed(engine);

    auto linear = library.Create();
    Box(*linear, -12, 0, 12, 12);
    linear->SetMoveTool({{BallTool(2, 20), 0}});
    linear->SimulateLinearMove(start, end);
    EXPECT_EQ(Removed(*linear), fiveAxis);

    auto shortMoves = library.Create();
    Box(*shortMoves, -12, 0, 12, 12);
    shortMoves->SetMoveTool({{BallTool(2, 20), 0}});
    const int count = 400;
    for (int i = 0; i < count; ++i) {
        const float t0 = float(i) / count, t1 = float(i + 1) / count;
        const double degrees = -20 + 45 * (t0 + t1) / 2;
        shortMoves->SimulateLinearMove(Tilted(-8 + 16 * t0, 5 + t0, -1.5f, degrees),
                                       Tilted(-8 + 16 * t1, 5 + t1, -1.5f, degrees));
    }
    EXPECT_NEAR(Removed(*shortMoves), fiveAxis, 2e-3 * fiveAxis);
    EXPECT_GT(fiveAxis, 50.0f);
}

// Tells the positions it is given of the last operation (building the stock reports too);
// never aborts.
class PositionsProgress : public hbMotraxCalvexProgressHandler {
public:
    bool IsAborted() override { return false; }
    void SetAborted(bool) override {}
    void SetRange(int32_t units) override { ranges.push_back(units); }
    int32_t SetPosition(int32_t position) override {
        positions.push_back(position);
        return position;
    }
    void SetOperation(int32_t) override {
        ranges.clear();
        positions.clear();
    }
    std::vector<int32_t> ranges, positions;
};

TEST_F(CalvexCurvedMovesTest, MixedMovesReportedInRunsCutWhatOneFlushCuts) {
    // Buffered moves removed with and without a progress handler (in runs, batch by batch, or
    // at once): the same bits.
    struct Case {
        const char* name;
        std::function<void(hbMotraxCalvex&)> moves;
    };
    const std::vector<Case> cases = {
        // five-axis moves of a ball-end mill (cut about its ball's centre), arcs and linear
        // moves between them
        {"mixed moves",
         [](hbMotraxCalvex& e) {
             for (int k = 0; k < 40; ++k) {
                 const float x = -10 + 0.5f * k;
                 e.Simulate5AxisMove(Tilted(x, -6, -1.5f, -15 + k), Tilted(x + 0.5f, -6, -1.5f, -14 + k));
             }
             e.SimulateLinearMove(Tilted(10, -6, -1.5f, 25), Tilted(10, 0, -1.5f, 25));
             hbkMovePose at = At(8, 0, -1);
             for (int k = 1; k <= 20; ++k) {
                 const hbkMovePose next =
                     At(float(8 * std::cos(kPi * k / 20)), float(8 * std::sin(kPi * k / 20)), -1);
                 e.SimulateArcMove(at, next, {0, 0, -1}, {0, 0, 1});
                 e.SimulateLinearMove(next, next);
                 at = next;
             }
         }},
        // five-axis moves of two ball-end mills in turn, four moves each: batches of groups of
        // two sets of pieces, one after another
        {"two tools in turn",
         [](hbMotraxCalvex& e) {
             for (int k = 0; k < 40; ++k) {
                 if (k % 4 == 0) {
                     e.SetMoveTool({{k % 8 == 0 ? BallTool(2, 20) : BallTool(1.5, 12), 0}});
                 }
                 const float x = -10 + 0.5f * k;
                 e.Simulate5AxisMove(Tilted(x, -6, -1.5f, -15 + k), Tilted(x + 0.5f, -6, -1.5f, -14 + k));
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto job = [&](hbMotraxCalvex& e) {
            Box(e, -12, -12, 12, 12);
            e.SetMoveTool({{BallTool(2, 20), 0}});
            c.moves(e);
        };
        auto flushed = library.Create();
        job(*flushed);
        auto reported = library.Create();
        PositionsProgress progress;
        reported->SetProgressHandler(&progress);
        job(*reported);
        reported->FlushMoves();
        reported->SetProgressHandler(nullptr);
        ASSERT_EQ(progress.ranges.size(), 1u);
        ASSERT_FALSE(progress.positions.empty());
        EXPECT_EQ(progress.positions.back(), progress.ranges.front());
        EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
        EXPECT_EQ(reported->GetCurrentVolume(), flushed->GetCurrentVolume());
        RecordingIndexedRenderer expected, actual;
        flushed->Draw(&expected);
        reported->Draw(&actual);
        EXPECT_EQ(actual.log.groups, expected.log.groups);
        EXPECT_GT(Removed(*flushed), 20.0f);
    }
}

TEST_F(CalvexCurvedMovesTest, ManyFlushesOfMixedMovesCutWhatOneFlushCuts) {
    // Five-axis moves of two tools in turn, arcs and linear moves, flushed after every few moves
    // (each flush reusing the buffer the one before emptied), with and without a progress
    // handler: the same bits as one flush at the end, and every flush reports each of its own
    // moves and no others.
    const auto job = [](hbMotraxCalvex& e, int flushEvery, PositionsProgress* progress) {
        e.SetPrecision(0.2f);
        e.SetBoxStock({-12, -12, -5}, {12, 12, 0}, {}, {});
        e.SetProgressHandler(progress);
        int moves = 0;
        const auto moved = [&] {
            if (flushEvery > 0 && ++moves % flushEvery == 0) {
                e.FlushMoves();
                if (progress && !progress->ranges.empty()) {
                    ASSERT_EQ(progress->ranges.size(), 1u);
                    ASSERT_FALSE(progress->positions.empty());
                    EXPECT_EQ(progress->positions.back(), progress->ranges.front());
                    EXPECT_TRUE(std::is_sorted(progress->positions.begin(), progress->positions.end()));
                    progress->ranges.clear();
                    progress->positions.clear();
                }
            }
        };
        for (int k = 0; k < 24; ++k) {
            if (k % 3 == 0) {
                e.SetMoveTool({{k % 6 == 0 ? BallTool(2, 20) : BallTool(1.5, 12), 0}});
            }
            const float x = -10 + 0.75f * k;
            e.Simulate5AxisMove(Tilted(x, -6, -1.5f, -15 + k), Tilted(x + 0.75f, -6, -1.5f, -14 + k));
            moved();
            if (k % 5 == 4) {
                e.SimulateLinearMove(Tilted(x + 0.75f, -6, -1.5f, -14 + k), Tilted(x + 0.75f, -4, -1.5f, -14 + k));
                moved();
            }
        }
        hbkMovePose at = At(8, 0, -1);
        for (int k = 1; k <= 10; ++k) {
            const hbkMovePose next = At(float(8 * std::cos(kPi * k / 10)), float(8 * std::sin(kPi * k / 10)), -1);
            e.SimulateArcMove(at, next, {0, 0, -1}, {0, 0, 1});
            moved();
            at = next;
        }
        e.FlushMoves();
        e.SetProgressHandler(nullptr);
    };
    auto once = library.Create();
    job(*once, 0, nullptr);
    RecordingIndexedRenderer expected;
    once->Draw(&expected);
    EXPECT_GT(Removed(*once), 20.0f);
    for (int flushEvery : {1, 3, 7}) {
        for (bool reported : {false, true}) {
            SCOPED_TRACE(std::to_string(flushEvery) + (reported ? " reported" : ""));
            auto many = library.Create();
            PositionsProgress progress;
            job(*many, flushEvery, reported ? &progress : nullptr);
            EXPECT_EQ(many->GetCurrentVolume(), once->GetCurrentVolume());
            RecordingIndexedRenderer actual;
            many->Draw(&actual);
            EXPECT_EQ(actual.log.groups, expected.log.groups);
        }
    }
}

TEST_F(CalvexCurvedMovesTest, ThreadPassesWithOnePitchAndOffsetCutOneGroove) {
    // A cylinder of radius 6 about x, a ball of radius 0.5 touching 0.3 mm deep from above.
    // A second pass from elsewhere along the same thread removes nothing new; a pass with
    // another offset cuts its own groove.
    const auto job = [&](std::vector<std::pair<float, float>> passes) {
        auto e = library.Create();
        e->SetPrecision(0.1f);
        e->SetCylinderStock(12, 6, {0, 0, 0}, {1, 0, 0}, {}, {});
        e->SetMoveTool({{BallTool(0.5, 10), 0}});
        for (const auto& [from, offset] : passes)
            e->SimulateThreadMove(At(from, 0, 5.7f), At(9, 0, 5.7f), 1.5f, offset, true);
        return Removed(*e);
    };
    const float one = job({{2, 0}});
    EXPECT_GT(one, 5.0f);
    EXPECT_NEAR(job({{2, 0}, {4.1f, 0}}), one, 1e-3f * one);
    EXPECT_GT(job({{2, 0}, {2, 0.75f}}), 1.5f * one);
}

TEST_F(CalvexCurvedMovesTest, AZeroLengthMoveAndAZeroAngleArcRemoveTheToolAtThePose) {
    const hbkMovePose pose = Tilted(0, 6, -1, 15);
    Box(engine, -12, 0, 12, 12);
    engine.SetMoveTool({{FlatTool(2, 20), 0}});
    engine.SimulateLinearMove(pose, pose);
    const float shape = Removed(engine);
    EXPECT_GT(shape, 5.0f);
    const std::vector<std::pair<const char*, std::function<void(hbMotraxCalvex&)>>> cases = {
        {"five-axis of zero length", [&](hbMotraxCalvex& e) { e.Simulate5AxisMove(pose, pose); }},
        {"arc of zero angle", [&](hbMotraxCalvex& e) { e.SimulateArcMove(pose, pose, {5, 6, -1}, {0, 0, 1}); }},
        {"sweep of zero angle", [&](hbMotraxCalvex& e) { e.SimulateArcSweepMove(pose, 0, {5, 6, -1}, {0, 0, 1}, 0, 0); }},
        {"motion of one pose", [&](hbMotraxCalvex& e) {
             hbkMotionResult result;
             e.SimulateMotion({{0, {pose, pose}}}, {}, result);
             EXPECT_EQ(result.count, 1u);
         }},
    };
    for (const auto& [name, move] : cases) {
        SCOPED_TRACE(name);
        auto e = library.Create();
        Box(*e, -12, 0, 12, 12);
        e->SetMoveTool({{FlatTool(2, 20), 0}});
        move(*e);
        EXPECT_EQ(Removed(*e), shape);
    }
}

TEST_F(CalvexCurvedMovesTest, TheCuttingToleranceBoundsTheChordsOfAnArc) {
    // Chords lie inside the circle: a coarse tolerance leaves visibly less groove, the default
    // (a tenth of the pitch) the closed form.
    const double exact = kPi * kPi * 4 * 8;
    const auto groove = [&](float tolerance) {
        auto e = library.Create();
        Box(*e, -12, -12, 12, 12);
        e->SetCutParameter(tolerance);
        e->SetMoveTool({{BallTool(2, 20), 0}});
        e->SimulateArcSweepMove(At(8, 0, -2), 360, {0, 0, 0}, {0, 0, 1}, 0, 0);
        return Removed(*e);
    };
    EXPECT_NEAR(groove(0), exact, 1e-2 * exact);
    // chords of a tolerance of 0.5 mm: about a third of it off on average over the groove's floor
    const float coarse = groove(0.5f);
    EXPECT_LT(coarse, 0.99 * exact);
    EXPECT_GT(coarse, 0.9 * exact);
}

TEST_F(CalvexCurvedMovesTest, BadInputIsRefusedWithANumberedError) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        std::function<void()> action;
        int32_t code;
        const wchar_t* says;
    };
    const std::vector<Case> cases = {
        {"an arc axis of zero length",
         [&] { engine.SimulateArcMove(At(5, 5, -1), At(0, 10, -1), {0, 5, -1}, {0, 0, 0}); }, 20002, L"no direction"},
        {"a sweep axis of zero length",
         [&] { engine.SimulateArcSweepMove(At(5, 5, -1), 90, {0, 5, -1}, {0, 0, 0}, 0, 0); }, 20002, L"no direction"},
        {"an arc end on the axis",
         [&] { engine.SimulateArcMove(At(5, 5, -1), At(0, 5, 3), {0, 5, -1}, {0, 0, 1}); }, 20002, L"axis"},
        {"a NaN position in a five-axis move",
         [&] { engine.Simulate5AxisMove(At(5, 5, -1), Tilted(nan, 5, -1, 10)); }, 20002, L"not finite"},
        {"a NaN orientation in an arc",
         [&] { engine.SimulateArcMove(At(5, 5, -1), {{0, 10, -1}, {nan, 0, 0, 0}}, {0, 5, -1}, {0, 0, 1}); }, 20002,
         L"not finite"},
        {"a zero orientation", [&] { engine.Simulate5AxisMove(At(5, 5, -1), {{0, 10, -1}, {0, 0, 0, 0}}); }, 20002,
         L"no orientation"},
        {"a NaN centre",
         [&] { engine.SimulateArcMove(At(5, 5, -1), At(0, 10, -1), {nan, 5, -1}, {0, 0, 1}); }, 20002, L"centre"},
        {"a NaN sweep", [&] { engine.SimulateArcSweepMove(At(5, 5, -1), nan, {0, 5, -1}, {0, 0, 1}, 0, 0); }, 20002,
         L"sweep"},
        {"a zero pitch", [&] { engine.SimulateThreadMove(At(0, 0, 5), At(4, 0, 5), 0, 0, true); }, 20002, L"pitch"},
        {"an infinite offset",
         [&] { engine.SimulateThreadMove(At(0, 0, 5), At(4, 0, 5), 1, INFINITY, true); }, 20002, L"offset"},
        {"a thread with spindle angles", [&] { engine.SimulateThreadMove(At(0, 0, 5), At(4, 0, 5), 1, 0, false); },
         20001, L"spindle angles"},
        {"a negative cutting tolerance", [&] { engine.SetCutParameter(-0.01f); }, 20002, L"cutting tolerance"},
        {"a NaN cutting tolerance", [&] { engine.SetCutParameter(nan); }, 20002, L"cutting tolerance"},
        {"a tolerance too fine for the turn",
         [&] {
             engine.SetCutParameter(1e-9f);
             engine.Simulate5AxisMove(Tilted(0, 5, -1, -40), Tilted(1, 5, -1, 40));
         },
         20002, L"pieces"},
        {"a motion with a NaN pose",
         [&] {
             hbkMotionResult result;
             engine.SimulateMotion({{0, {At(0, 5, -1), At(nan, 5, -1)}}}, {}, result);
         },
         20002, L"not finite"},
    };
    Box(engine, -12, 0, 12, 12);
    engine.SetMoveTool({{BallTool(2, 20), 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Error error = ErrorOf(c.action);
        EXPECT_EQ(error.code, c.code);
        EXPECT_NE(error.message.find(c.says), std::wstring::npos)
            << std::string(error.message.begin(), error.message.end());
    }
    // Nothing of the refused moves reached the stock.
    EXPECT_EQ(engine.GetCurrentVolume(), engine.GetInitialVolume());
}

} // namespace
} // namespace calvex_test
