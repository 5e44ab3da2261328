/*
 * Checks the colour chosen for a tool-path move in each display mode, and the ramp and angle
 * functions behind it. Most cases build a previous and a current move and pass them through
 * ColorOf, since a move's colour may depend on its change from the one before. Shared tool colours
 * and statistics supply the table and the ranges against which lengths, heights and angles are
 * scaled. Alpha tells ramp ends, 0.5, from the other colours, 0.2.
 */
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <vector>

#include "OverlayTestSupport.h"
#include "overlays/hbToolPathMoveColor.h"

using namespace overlaytest;
using CalvexUtil::ColorRamp;
using CalvexUtil::GetToolPathMoveColor;
using CalvexUtil::hbNCMoveRecord;
using CalvexUtil::hbNCMoveRecordType;
using CalvexUtil::hbToolPathMoveStatistics;


namespace {

// The defaults describe a straight cutting move with tool 0 and the axis along z, so a case names
// only what it varies.
hbNCMoveRecord Move(const hbkVector3& position, const hbkVector3& orientation = {0, 0, 1},
                    hbNCMoveRecordType type = hbNCMoveRecordType::Linear, bool cutting = true, int32_t tool = 0) {
    hbNCMoveRecord m;
    m.position = position;
    m.orientation = orientation;
    m.type = type;
    m.cutting = cutting;
    m.toolIndex = tool;
    return m;
}

const std::vector<hbkColorRGB> toolColors{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const hbToolPathMoveStatistics statistics{1, 5, 0, 10, 0.5f};

// Index 1 is the current move; index 0 is there only to be compared with.
hbkColorRGBA ColorOf(int32_t mode, const hbNCMoveRecord& previous, const hbNCMoveRecord& current) {
    return GetToolPathMoveColor(mode, {previous, current}, 1, toolColors, statistics);
}

void ExpectColorEq(const hbkColorRGBA& actual, const hbkColorRGBA& expected) {
    EXPECT_EQ(actual.red, expected.red);
    EXPECT_EQ(actual.green, expected.green);
    EXPECT_EQ(actual.blue, expected.blue);
    EXPECT_EQ(actual.alpha, expected.alpha);
}

// Alpha is compared exactly even here: it is picked as one of two constants and never mixed,
// unlike the colour channels.
void ExpectColorNear(const hbkColorRGBA& actual, const hbkColorRGBA& expected) {
    EXPECT_NEAR(actual.red, expected.red, 1e-6f);
    EXPECT_NEAR(actual.green, expected.green, 1e-6f);
    EXPECT_NEAR(actual.blue, expected.blue, 1e-6f);
    EXPECT_EQ(actual.alpha, expected.alpha);
}

} // namespace

// The arguments are low value, value, low colour, high value, high colour and the alpha for the
// inside. Value 3 lies a quarter of the way from 2 to 6, so it mixes 0.75 of red with 0.25 of
// blue. Values beyond an end take that end's colour and its alpha of 0.5.
TEST(ColorRamp, EndsHaveAlphaHalfTheInsideIsMixed) {
    const hbkColorRGB a{1, 0, 0}, b{0, 0, 1};
    ExpectColorEq(ColorRamp(2, 2, a, 6, b, 0.2f), {1, 0, 0, 0.5f});
    ExpectColorEq(ColorRamp(2, -7, a, 6, b, 0.2f), {1, 0, 0, 0.5f});
    ExpectColorEq(ColorRamp(2, 6, a, 6, b, 0.2f), {0, 0, 1, 0.5f});
    ExpectColorEq(ColorRamp(2, 60, a, 6, b, 0.2f), {0, 0, 1, 0.5f});
    ExpectColorNear(ColorRamp(2, 3, a, 6, b, 0.2f), {0.75f, 0, 0.25f, 0.2f});
    // An empty range: the low end wins at its value.
    ExpectColorEq(ColorRamp(4, 4, a, 4, b, 0.2f), {1, 0, 0, 0.5f});
}

TEST(ToolPathMoveColor, EachModeOnAMove) {
    struct Case {
        const char* name;
        int32_t mode;
        hbNCMoveRecord previous, current;
        hbkColorRGBA expected;
    };
    // The tilted vector stands 45 degrees from up and is not of unit length, so these cases also
    // depend on the orientations being normalised.
    const hbkVector3 up(0, 0, 1), tilted(0, 1, 1);
    // In mode 0, tool 5 of 3 colours gives 5 mod 3 = 2, blue, and tool -1 also lands on the last
    // entry. In mode 1 arcs are green whether cutting or not, while a thread counts as a line. In
    // mode 4 a length of 3 gives (3 - 1) / (5 - 1) = 0.5. In mode 5, 45 degrees is 0.785 radians,
    // above the largest change of 0.5. In mode 6 a height of 2.5 out of 10 leaves 0.75 of white.
    const Case cases[] = {
        {"0: tool colour", 0, Move({0, 0, 0}), Move({1, 0, 0}, up, hbNCMoveRecordType::Linear, true, 1), {0, 1, 0, 0.2f}},
        {"0: tool index modulo the table", 0, Move({0, 0, 0}), Move({1, 0, 0}, up, hbNCMoveRecordType::Linear, true, 5),
         {0, 0, 1, 0.2f}},
        {"0: no tool yet counts from the end", 0, Move({0, 0, 0}),
         Move({1, 0, 0}, up, hbNCMoveRecordType::Linear, true, -1), {0, 0, 1, 0.2f}},
        {"outside 1..7 like 0", 8, Move({0, 0, 0}), Move({1, 0, 0}), {1, 0, 0, 0.2f}},
        {"negative like 0", -1, Move({0, 0, 0}), Move({1, 0, 0}), {1, 0, 0, 0.2f}},
        {"1: cutting line red", 1, Move({0, 0, 0}), Move({1, 0, 0}), {1, 0, 0, 0.2f}},
        {"1: rapid blue", 1, Move({0, 0, 0}), Move({1, 0, 0}, up, hbNCMoveRecordType::Linear, false), {0, 0, 1, 0.2f}},
        {"1: clockwise circle green", 1, Move({0, 0, 0}), Move({1, 0, 0}, up, hbNCMoveRecordType::ClockwiseCircular),
         {0, 1, 0, 0.2f}},
        {"1: rapid arc sweep green", 1, Move({0, 0, 0}),
         Move({1, 0, 0}, up, hbNCMoveRecordType::CounterClockwiseArcSweep, false), {0, 1, 0, 0.2f}},
        {"1: cutting thread red", 1, Move({0, 0, 0}), Move({1, 0, 0}, up, hbNCMoveRecordType::Thread), {1, 0, 0, 0.2f}},
        {"2: three axes green", 2, Move({0, 0, 0}, {0, 0, 3}), Move({1, 0, 0}, {0, 0, 2}), {0, 1, 0, 0.2f}},
        {"2: fixed tilt orange", 2, Move({0, 0, 0}, tilted), Move({1, 0, 0}, tilted), {1, 0.5f, 0, 0.2f}},
        {"2: changing orientation red", 2, Move({0, 0, 0}), Move({1, 0, 0}, tilted), {1, 0, 0, 0.2f}},
        {"4: shortest move", 4, Move({0, 0, 0}), Move({1, 0, 0}), {1, 0, 0, 0.5f}},
        {"4: middle length", 4, Move({0, 0, 0}), Move({0, 3, 0}), {0.5f, 0.5f, 0.5f, 0.2f}},
        {"5: no change", 5, Move({0, 0, 0}), Move({1, 0, 0}), {0.2f, 1, 0.2f, 0.5f}},
        {"5: 45 degrees beyond the largest change", 5, Move({0, 0, 0}), Move({1, 0, 0}, tilted), {1, 0.2f, 0, 0.5f}},
        {"6: lowest", 6, Move({0, 0, 5}), Move({1, 0, 0}), {1, 1, 1, 0.5f}},
        {"6: 2.5 of 10", 6, Move({0, 0, 5}), Move({1, 0, 2.5f}), {0.75f, 0.75f, 0.75f, 0.2f}},
        {"7: level grey", 7, Move({0, 0, 5}), Move({1, 0, 5}), {0.5f, 0.5f, 0.5f, 0.2f}},
        {"7: rising green", 7, Move({0, 0, 5}), Move({1, 0, 6}), {0, 1, 0, 0.2f}},
        {"7: plunging orange", 7, Move({0, 0, 5}), Move({0, 0, 4}), {1, 0.5f, 0, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColorNear(ColorOf(c.mode, c.previous, c.current), c.expected);
    }
}

// The ramp runs over index divided by list size. Index 5 of 10 is halfway; index 9 gives 0.9, so
// green, which falls from 1 to 0.2, is 1 - 0.9 * 0.8 = 0.28. As 0.9 stays below the end, alpha
// remains 0.2.
TEST(ToolPathMoveColor, OrderRampsOverTheMoveList) {
    const std::deque<hbNCMoveRecord> moves(10, Move({0, 0, 0}));
    ExpectColorNear(GetToolPathMoveColor(3, moves, 5, toolColors, statistics), {0.2f, 0.6f, 0.6f, 0.2f});
    // The last move is nearly, not quite, the end colour.
    const hbkColorRGBA last = GetToolPathMoveColor(3, moves, 9, toolColors, statistics);
    EXPECT_EQ(last.alpha, 0.2f);
    EXPECT_NEAR(last.green, 0.28f, 1e-6f);
}

// The largest change is 0 here, so the ramp's range is empty and only a change of exactly 0 gets
// the low colour. Any rounding left from normalising (1, 1, 1) and (2, 2, 2) would show as the
// high colour.
TEST(ToolPathMoveColor, EqualOrientationsEverywhereGiveTheLowerColourInMode5) {
    const hbToolPathMoveStatistics flat{1, 5, 0, 10, 0};
    const std::deque<hbNCMoveRecord> moves{Move({0, 0, 0}, {1, 1, 1}), Move({1, 0, 0}, {2, 2, 2}),
                                           Move({2, 0, 0}, {1, 1, 1})};
    for (uint32_t i = 1; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectColorEq(GetToolPathMoveColor(5, moves, i, toolColors, flat), {0.2f, 1, 0.2f, 0.5f});
    }
}

TEST(ToolPathMoveColor, ErrorsSayWhy) {
    const Error nullVector{2189, L"Can't normalize null vector."};
    // These two modes compare directions, so a zero orientation on either side, previous or
    // current, must raise the error.
    for (int32_t mode : {2, 5}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(ErrorOf([&] { ColorOf(mode, Move({0, 0, 0}, {0, 0, 0}), Move({1, 0, 0})); }), nullVector);
        EXPECT_EQ(ErrorOf([&] { ColorOf(mode, Move({0, 0, 0}), Move({1, 0, 0}, {0, 0, 0})); }), nullVector);
    }
    // Modes that do not read the orientation do not mind a zero one.
    EXPECT_EQ(ErrorOf([&] { ColorOf(7, Move({0, 0, 0}, {0, 0, 0}), Move({1, 0, 0}, {0, 0, 0})); }), noError);

    // Move 0 has no predecessor and index 3 is one past the end of three moves; both are refused.
    const std::deque<hbNCMoveRecord> moves(3, Move({0, 0, 0}));
    EXPECT_EQ(ErrorOf([&] { GetToolPathMoveColor(1, moves, 0, toolColors, statistics); }),
              Error(0, L"GetToolPathMoveColor: move index 0 is outside the coloured moves 1 to n - 1 of a list of 3 moves"));
    EXPECT_EQ(ErrorOf([&] { GetToolPathMoveColor(1, moves, 3, toolColors, statistics); }).first, 0);
    // Mode 0 takes the tool index modulo the table size, which an empty table would make a
    // division by zero.
    EXPECT_EQ(ErrorOf([&] { GetToolPathMoveColor(0, moves, 1, {}, statistics); }),
              Error(0, L"GetToolPathMoveColor: the tool colour table is empty"));
}

// Parallel vectors of different length must give exactly 0, since mode 5 relies on it. The result
// is in radians: 45 degrees gives pi / 4 and opposite directions give pi.
TEST(ToolPathMoveColor, OrientationChangeOfUnitVectors) {
    EXPECT_EQ(CalvexUtil::GetOrientationChange({1, 1, 1}, {2, 2, 2}), 0.0f);
    EXPECT_EQ(CalvexUtil::GetOrientationChange({0, 0, 1}, {0, 0, 5}), 0.0f);
    EXPECT_NEAR(CalvexUtil::GetOrientationChange({0, 0, 1}, {0, 1, 1}), 3.14159265f / 4, 1e-6f);
    EXPECT_NEAR(CalvexUtil::GetOrientationChange({0, 0, 1}, {0, 0, -1}), 3.14159265f, 1e-6f);
    EXPECT_EQ(ErrorOf([] { CalvexUtil::GetOrientationChange({0, 0, 1}, {0, 0, 0}); }).first, 2189);
}
