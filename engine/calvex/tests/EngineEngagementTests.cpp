// Engagement of the piece just simulated, asked after every piece as the program does when its
// job writes engagement output: the removed volume per piece, the side's slices by height and
// the bottom's by radius, the depth and the slice width.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"

namespace calvex_test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegree = kPi / 180;

class CalvexEngagementTest : public CalvexEngineTest {
protected:
    void SetUp() override {
        engine.SetPrecision(0.2f);
        engine.SetBoxStock({0, 0, 0}, {40, 30, 10}, {}, {});
        engine.SetMoveTool({{FlatTool(3, 20), 1}});
    }
    struct Cut {
        float volume = 0;
        hbkEngagementSlices h, r;
        float depth = 0;
    };
    Cut Fetch() {
        Cut cut;
        engine.GetCutInfo(cut.volume, cut.h, cut.r);
        cut.depth = engine.GetCutDepth();
        return cut;
    }
};

TEST_F(CalvexEngagementTest, ASlotInPiecesEngagesTheFrontHalfAndItsVolumesAddUpToTheRemovedVolume) {
    engine.SetEngagementOutputPrecision(0.5f, 0, 0);
    EXPECT_EQ(engine.GetEngagementSliceWidth(), 0.5f);
    const float before = engine.GetCurrentVolume();
    // a rapid approach above the block, a plunge 3 mm deep, then a slot along +x in 1 mm pieces
    engine.SimulateLinearMove(At(-5, 15, 12), At(10, 15, 12));
    const Cut air = Fetch();
    EXPECT_EQ(air.volume, 0.0f);
    for (const auto& slice : air.h)
        EXPECT_TRUE(slice.empty());
    EXPECT_EQ(air.depth, 0.0f);

    engine.SimulateLinearMove(At(10, 15, 12), At(10, 15, 7));
    const Cut plunge = Fetch();
    EXPECT_NEAR(plunge.volume, kPi * 9 * 3, 0.02f * kPi * 9 * 3);
    ASSERT_EQ(plunge.r.size(), 6u);
    for (const auto& ring : plunge.r) {
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_EQ(ring.front().first, 0.0f);
        EXPECT_EQ(ring.front().second, 2 * kPi);
    }

    float pieces = air.volume + plunge.volume;
    for (int x = 10; x < 20; ++x) {
        engine.SimulateLinearMove(At(float(x), 15, 7), At(float(x + 1), 15, 7));
        const Cut piece = Fetch();
        pieces += piece.volume;
        // a piece of 1 mm takes 6 x 1 x 3 mm^3
        EXPECT_NEAR(piece.volume, 18.0f, 0.5f) << "x " << x;
        EXPECT_NEAR(piece.depth, 3.0f, 0.02f) << "x " << x;
        ASSERT_GE(piece.h.size(), 6u);
        for (std::size_t k = 0; k < piece.h.size(); ++k) {
            if (k >= 6) {
                EXPECT_TRUE(piece.h[k].empty()) << "x " << x << ", slice " << k;
                continue;
            }
            ASSERT_EQ(piece.h[k].size(), 1u) << "x " << x << ", slice " << k;
            EXPECT_NEAR(piece.h[k].front().first, 0, kDegree);
            EXPECT_NEAR(piece.h[k].front().second, kPi, kDegree);
        }
        for (const auto& ring : piece.r)
            EXPECT_TRUE(ring.empty()) << "x " << x;
    }
    const float removed = before - engine.GetCurrentVolume();
    EXPECT_NEAR(pieces, removed, 0.005f * removed);

    // asked again without a move: nothing more was removed
    EXPECT_EQ(Fetch().volume, 0.0f);
}

TEST_F(CalvexEngagementTest, TheSliceWidthIsThePitchUntilAPrecisionIsGivenAndANegativeOneIsRefused) {
    EXPECT_EQ(engine.GetEngagementSliceWidth(), 0.2f);
    engine.SetEngagementOutputPrecision(0.25f, 0, 0);
    EXPECT_EQ(engine.GetEngagementSliceWidth(), 0.25f);
    const Error refused = ErrorOf([&] { engine.SetEngagementOutputPrecision(-1, 0, 0); });
    EXPECT_EQ(refused.code, 20002);
    EXPECT_EQ(engine.GetEngagementSliceWidth(), 0.25f);
}

TEST_F(CalvexEngagementTest, AnArcPieceIsMeasuredAlongItsDirectionAtItsEnd) {
    // a quarter circle of radius 10 about (10, 0) from (20, 0) to (10, 10), 3 mm deep: at its
    // end the tool moves along -x, and the front half is still engaged
    engine.SetEngagementOutputPrecision(0.5f, 0, 0);
    engine.SimulateLinearMove(At(25, 0, 7), At(20, 0, 7));
    Fetch();
    engine.SimulateArcMove(At(20, 0, 7), At(10, 10, 7), {10, 0, 7}, {0, 0, 1});
    const Cut arc = Fetch();
    EXPECT_GT(arc.volume, 0.0f);
    ASSERT_GE(arc.h.size(), 1u);
    ASSERT_EQ(arc.h.front().size(), 1u);
    EXPECT_NEAR(arc.h.front().front().first, 0, 3 * kDegree);
    EXPECT_NEAR(arc.h.front().front().second, kPi, 3 * kDegree);
}

} // namespace
} // namespace calvex_test
