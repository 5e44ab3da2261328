// Where a revolved tool engages the stock at the end of a move: the side's angle intervals by
// height, the bottom's by radius, and the engaged depth.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkToolEngagement.h"

namespace calvex::test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;

// A block 40 x 30 x 10 mm at 0.2 mm.
hbkTriDexelStock Block() {
    const hbkVec3 lo{0, 0, 0}, hi{40, 30, 10};
    hbkTriDexelStock stock(lo, hi, 0.2);
    stock.Fill(hbkBoxSolid(lo, hi));
    return stock;
}

void Cut(hbkTriDexelStock& stock, const hbkProfile& tool, std::vector<hbkLinearMove> moves) {
    stock.RemoveLinearMoves(CuttingTool(tool), moves.data(), moves.size());
}

using Slice = hbkToolEngagement::Slice;

// Every slice of the list whose middle (k + 0.5) w lies below limit holds exactly the
// intervals expected (within tolerance radians), every other slice none.
void ExpectSlices(const std::vector<Slice>& slices, double width, double limit, const Slice& expected,
                  double tolerance, const std::string& name) {
    for (std::size_t k = 0; k < slices.size(); ++k) {
        const double middle = (k + 0.5) * width;
        if (middle >= limit) {
            EXPECT_TRUE(slices[k].empty()) << name << ", slice " << k;
            continue;
        }
        ASSERT_EQ(slices[k].size(), expected.size()) << name << ", slice " << k;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(slices[k][i].first, expected[i].first, tolerance) << name << ", slice " << k;
            EXPECT_NEAR(slices[k][i].second, expected[i].second, tolerance) << name << ", slice " << k;
        }
    }
}

TEST(ToolEngagement, SlotsAndPassesEngageTheFrontOfTheSideUpToTheirDepth) {
    // A flat end mill of radius 3 along +x with its tip at z = 7 in a block 10 high: 3 mm deep.
    // A full slot engages the front half [0, pi]; with a slot at y = 15 cut before, a pass
    // 3 mm to its side has material on one side only: down-milling (material towards -y, to
    // the right of the feed) [pi / 2, pi], up-milling [0, pi / 2].
    const hbkProfile mill = FlatEndMill(3, 20);
    const double width = 0.5;
    struct Case {
        const char* name;
        std::vector<hbkLinearMove> before;
        hbkLinearMove move;
        Slice expected;
    } cases[] = {
        {"full slot", {}, {{-5, 15, 7}, {20, 15, 7}}, {{0.0f, float(kPi)}}},
        {"down-milling", {{{-5, 15, 7}, {45, 15, 7}}}, {{-5, 12, 7}, {20, 12, 7}}, {{float(kPi / 2), float(kPi)}}},
        {"up-milling", {{{-5, 15, 7}, {45, 15, 7}}}, {{-5, 18, 7}, {20, 18, 7}}, {{0.0f, float(kPi / 2)}}},
        {"full slot along -y", {}, {{20, 35, 7}, {20, 10, 7}}, {{0.0f, float(kPi)}}},
    };
    for (const Case& c : cases) {
        hbkTriDexelStock stock = Block();
        if (!c.before.empty())
            Cut(stock, mill, c.before);
        Cut(stock, mill, {c.move});
        const hbkToolEngagement e =
            MeasureEngagement(stock, mill, c.move.end, {0, 0, 1}, c.move.end - c.move.start, width);
        ExpectSlices(e.side, width, 3.0, c.expected, 1.5 * kDegree, c.name);
        EXPECT_NEAR(e.depth, 3.0, 0.01) << c.name;
        // the bottom only rubs the floor it leaves
        ExpectSlices(e.bottom, width, 0, {}, 0, std::string(c.name) + ", bottom");
    }
}

TEST(ToolEngagement, APlungeEngagesTheWholeBottomAndNotTheSide) {
    const hbkProfile mill = FlatEndMill(3, 20);
    hbkTriDexelStock stock = Block();
    const hbkLinearMove plunge{{20, 15, 12}, {20, 15, 7}};
    Cut(stock, mill, {plunge});
    const double width = 0.5;
    const hbkToolEngagement e = MeasureEngagement(stock, mill, plunge.end, {0, 0, 1}, plunge.end - plunge.start, width);
    ASSERT_EQ(e.bottom.size(), 6u);
    ExpectSlices(e.bottom, width, 3.0, {{0.0f, float(2 * kPi)}}, 1e-6, "bottom");
    ExpectSlices(e.side, width, 0, {}, 0, "side");
    EXPECT_EQ(e.depth, 0);
}

TEST(ToolEngagement, ABallEndMillHasNoBottomAndEngagesItsFrontUpToTheDepth) {
    // a ball of radius 3 along +x, its tip 2 mm below the top: the side engages up to 2 mm,
    // the front half in every slice (the slices' ends lie on the ball's curve)
    const hbkProfile ball = BallEndMill(3, 20);
    hbkTriDexelStock stock = Block();
    const hbkLinearMove slot{{-5, 15, 8}, {20, 15, 8}};
    Cut(stock, ball, {slot});
    const double width = 0.5;
    const hbkToolEngagement e = MeasureEngagement(stock, ball, slot.end, {0, 0, 1}, slot.end - slot.start, width);
    EXPECT_TRUE(e.bottom.empty());
    ExpectSlices(e.side, width, 2.0, {{0.0f, float(kPi)}}, 2 * kDegree, "ball");
    EXPECT_NEAR(e.depth, 2.0, 0.01);
}

TEST(ToolEngagement, AMoveInTheAirOrWithoutDirectionEngagesNothing) {
    const hbkProfile mill = FlatEndMill(3, 20);
    const hbkTriDexelStock stock = Block();
    struct Case {
        const char* name;
        hbkVec3 tip, direction;
        double width;
    } cases[] = {
        {"above the block", {20, 15, 11}, {1, 0, 0}, 0.5},
        {"beside the block", {50, 15, 5}, {1, 0, 0}, 0.5},
        {"no direction", {20, 15, 7}, {0, 0, 0}, 0.5},
        {"no width", {20, 15, 7}, {1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        const hbkToolEngagement e = MeasureEngagement(stock, mill, c.tip, {0, 0, 1}, c.direction, c.width);
        for (const Slice& s : e.side)
            EXPECT_TRUE(s.empty()) << c.name;
        for (const Slice& s : e.bottom)
            EXPECT_TRUE(s.empty()) << c.name;
        EXPECT_EQ(e.depth, 0) << c.name;
    }
}

TEST(ToolEngagement, ARampingBallEngagesMoreThanHalfItsLowSliceInTwoPartsThroughZero) {
    // A ball-end mill ramping down along +x: low on the ball the surface also faces down, so
    // it moves into the material a little beyond both sides of the front half. The interval
    // through 0 is given as [0, b] and [a, 2 pi]; all intervals sorted, inside [0, 2 pi].
    const hbkProfile ball = BallEndMill(3, 20);
    hbkTriDexelStock stock = Block();
    const hbkLinearMove ramp{{-5, 15, 10}, {20, 15, 7}};
    Cut(stock, ball, {ramp});
    const hbkToolEngagement e = MeasureEngagement(stock, ball, ramp.end, {0, 0, 1}, ramp.end - ramp.start, 0.5);
    ASSERT_FALSE(e.side.empty());
    const Slice& low = e.side.front();
    ASSERT_EQ(low.size(), 2u);
    EXPECT_EQ(low.front().first, 0.0f);
    EXPECT_EQ(low.back().second, float(2 * kPi));
    double span = 0;
    for (std::size_t i = 0; i < low.size(); ++i) {
        EXPECT_LT(low[i].first, low[i].second);
        if (i > 0) {
            EXPECT_GT(low[i].first, low[i - 1].second);
        }
        span += low[i].second - low[i].first;
    }
    EXPECT_GT(span, kPi + 2 * kDegree);
    EXPECT_LT(span, 1.5 * kPi);
}

} // namespace
} // namespace calvex::test
