// The pure parts of the scene's texts and floor: the statistics lines and the frame-rate line
// (formats, the chunk table, the empty box, the "C" conventions whatever the global locale),
// the floor decision and the floor's geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "app/hbFrameRateRecorder.h"
#include "foundation/hbcadcamException.h"
#include "view/hbFloorShadow.h"
#include "view/hbSceneStatistics.h"

namespace {

using P = cadcam::hbTPoint3d<float>;
// The parentheses matter: with braces the string would hold two characters, the one with code 25
// and a dash, instead of 25 dashes.
const std::string kSeparator(25, '-');
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The chunks are listed with id 2 before id 1 so that the sorting is seen. Their sum is 750.5,
// which makes the shares 500 / 750.5 = 67 % and 250.5 / 750.5 = 33 % after rounding.
hbSceneStatistics Typical() {
    hbSceneStatistics s;
    s.initialVolume = 1000;
    s.currentVolume = 750.5f;
    s.chunkVolumes = {{2, 250.5f}, {1, 500}};
    s.drawnTriangles = 12;
    s.boxMin = P(-10, -20, 0);
    s.boxMax = P(10, 20, 5.5f);
    return s;
}

TEST(StatisticsLines, EveryLineInOrderWithItsFormat) {
    const std::vector<std::string> expected = {
        "Volume Statistics", kSeparator, "Initial volume : 1000.000", "Current volume : 750.500", "",
        "Chunk Volumes:", kSeparator, " sum :        750.5",
        // ascending ids whatever the engine's order
        "   1 :        500.0    67 %", "   2 :        250.5    33 %", "", "Triangle Statistics", kSeparator,
        "Drawn Triangles : 12", "", "Stock Bounding Box:", kSeparator, "Min: -10.000/-20.000/0.000",
        "Max: 10.000/20.000/5.500"};
    EXPECT_EQ(MakeStatisticsLines(Typical()), expected);
}

// The chunk lines: from " sum" up to the empty line after the table.
std::vector<std::string> ChunkLines(const hbSceneStatistics& s) {
    const std::vector<std::string> lines = MakeStatisticsLines(s);
    std::vector<std::string> chunk;
    // Seven lines come before the sum: title, separator, two volumes, an empty line, the table's
    // title and its separator. A line added above the table moves this index.
    for (std::size_t i = 7; i < lines.size() && !lines[i].empty(); ++i)
        chunk.push_back(lines[i]);
    return chunk;
}

TEST(StatisticsLines, TableOfChunkVolumes) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, float>> volumes;
        std::vector<std::string> expected;
    };
    // Numbers are right-aligned in 13 characters after the colon and shares in 6, so the spaces in
    // the expected texts count. With the repeated id the sum is 10 + 30 = 40 but only the 30 has a
    // row, so the shares shown add up to 75 % and not 100 %.
    const Case cases[] = {
        {"no chunks: sum 0.0 and no rows", {}, {" sum :          0.0"}},
        {"a NaN volume is left out of the table and the sum",
         {{1, 10}, {2, kNaN}, {3, 30}},
         {" sum :         40.0", "   1 :         10.0    25 %", "   3 :         30.0    75 %"}},
        {"a repeated id keeps its last volume, the sum counts both",
         {{2, 10}, {2, 30}},
         {" sum :         40.0", "   2 :         30.0    75 %"}},
        {"a zero sum gives 0 %, not nan", {{7, 0}}, {" sum :          0.0", "   7 :          0.0     0 %"}},
    };
    for (const Case& c : cases) {
        hbSceneStatistics s = Typical();
        s.chunkVolumes = c.volumes;
        EXPECT_EQ(ChunkLines(s), c.expected) << c.name;
    }
}

TEST(StatisticsLines, AnEmptyBoxIsUninitialized) {
    hbSceneStatistics s = Typical();
    // The minimum lies above the maximum on every axis, so no point can be inside.
    s.boxMin = P(3e38f, 3e38f, 3e38f);
    s.boxMax = P(-3e38f, -3e38f, -3e38f);
    const std::vector<std::string> lines = MakeStatisticsLines(s);
    // Stops here if there are fewer than two lines, as size() - 2 would wrap round to a huge
    // index.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Min: Uninitialized");
    EXPECT_EQ(lines.back(), "Max: Uninitialized");
}

// A global locale with a decimal comma does not reach the texts.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(StatisticsLines, NumbersKeepTheDotWhateverTheGlobalLocale) {
    // The new locale owns the facet and deletes it, so there is no delete here. The call returns
    // the locale it replaces, which is kept for putting back.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::vector<std::string> lines = MakeStatisticsLines(Typical());
    const std::string rate = MakeFrameRateLine(59.996);
    // Put back before the comparisons, so that neither their messages nor later tests run with the
    // comma.
    std::locale::global(previous);
    EXPECT_EQ(lines[3], "Current volume : 750.500");
    EXPECT_EQ(rate, "60.00 FPS");
}

TEST(FrameRateLine, ZeroBeforeAnyFrameThenTheAverage) {
    FrameRateRecorder recorder;
    EXPECT_EQ(MakeFrameRateLine(recorder.GetAverageFrameRate()), "0.00 FPS");
    // One frame of 0.04 seconds gives 1 / 0.04 = 25 frames per second.
    recorder.AddFrameTime(0.04);
    EXPECT_EQ(MakeFrameRateLine(recorder.GetAverageFrameRate()), "25.00 FPS");
}

// The floor shows when reflection or shadow is on, the eye is above the floor and the view goes
// down steeply enough. With d the unit vector from eye to centre, the opacity is 1 - 0.5 * |d.z|:
// at 45 degrees |d.z| is 0.707 and the opacity 0.646. It is worked out for hidden floors too. The
// limit of steepness lies between the horizontal row's 5 / 100.12 = 0.05, hidden, and 0.11, shown.
TEST(FloorDecision, TableOfViews) {
    struct Case {
        const char* name;
        P eye, centre;
        bool reflection, shadow;
        bool shown;
        float opacity;
    };
    const float floorZ = FloorHeight(0);  // -5
    const Case cases[] = {
        {"looking down at 45 degrees", P(0, -10, 10), P(0, 0, 0), true, false, true, 1 - 0.5f * std::sqrt(0.5f)},
        {"straight down: half transparent", P(0, 0, 10), P(0, 0, 0), true, true, true, 0.5f},
        {"the shadow without reflection", P(0, -10, 10), P(0, 0, 0), false, true, true, 1 - 0.5f * std::sqrt(0.5f)},
        {"neither switched on", P(0, -10, 10), P(0, 0, 0), false, false, false, 1 - 0.5f * std::sqrt(0.5f)},
        {"horizontal view", P(100, 0, 5), P(0, 0, 0), true, true, false,
         1 - 0.5f * 5 / std::sqrt(10025.0f)},
        {"just steep enough (|d.z| 0.11)", P(std::sqrt(1 - 0.11f * 0.11f), 0, 0.11f), P(0, 0, 0), true, false, true,
         0.945f},
        {"eye below the floor", P(0, -10, -10), P(0, 0, -20), true, true, false, 1 - 0.5f * std::sqrt(0.5f)},
        {"looking upwards", P(0, -10, 0), P(0, 0, 10), true, true, false, 1 - 0.5f * std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        const hbFloorDecision decision = DecideFloor(c.eye, c.centre, floorZ, c.reflection, c.shadow);
        EXPECT_EQ(decision.shown, c.shown) << c.name;
        EXPECT_NEAR(decision.opacity, c.opacity, 1e-5f) << c.name;
    }
}

// The eye is above the floor and both switches are on, so the missing view direction is all that
// is wrong with this input.
TEST(FloorDecision, EyeOnTheCentreRaises2189) {
    try {
        DecideFloor(P(1, 2, 3), P(1, 2, 3), -5, true, true);
        FAIL() << "no exception";
    } catch (const hbcadcamException& e) {
        EXPECT_EQ(e.GetCode(), 2189);
    }
}

// The eye stands on the z axis, 2 above the stock's top: 7 + 2 = 9. As its x and y are 0, left,
// right, bottom and top are the stock's own coordinates. The planes at 1 and 15 reach from z = 8
// down to z = -6, past the stock's bottom at -3. The inputs are exact in binary, so the limits can
// be compared without a tolerance.
TEST(FloorGeometry, TheShadowIsCapturedOverTheExactStockLimits) {
    const hbShadowCapture capture = MakeShadowCapture(P(-10.5f, 0.25f, -3), P(9.5f, 0.75f, 7));
    EXPECT_EQ(capture.left, -10.5);
    EXPECT_EQ(capture.right, 9.5);
    EXPECT_EQ(capture.bottom, 0.25);
    EXPECT_EQ(capture.top, 0.75);  // narrower than 1: still a projection
    EXPECT_TRUE(capture.hasExtent);
    EXPECT_EQ(capture.nearPlane, 1.0);
    EXPECT_EQ(capture.farPlane, 15.0);
    EXPECT_EQ(capture.eye, P(0, 0, 9));
    EXPECT_EQ(capture.centre, P(0, 0, 8));  // straight down
    // A stock below z = -2 is still seen from above.
    const hbShadowCapture low = MakeShadowCapture(P(0, 0, -30), P(1, 1, -20));
    EXPECT_EQ(low.eye, P(0, 0, -18));
    EXPECT_LT(low.centre.z, low.eye.z);
    // A box without width or depth gives no area to project, which hasExtent reports.
    EXPECT_FALSE(MakeShadowCapture(P(0, 0, 0), P(0, 0, 0)).hasExtent);
}

// The step is 3 / 10 = 0.3 from -1.5, so the last offset is -1.5 + 9 * 0.3 = 1.2 and the upper end
// 1.5 is not reached. The copy for steps i of a and j of b sits at index 10 * i + j.
TEST(FloorGeometry, TenByTenOffsetsAcrossTheJitter) {
    const std::vector<hbShadowOffset> offsets = MakeShadowOffsets(10, 3.0f);
    ASSERT_EQ(offsets.size(), 100u);
    EXPECT_FLOAT_EQ(offsets.front().a, -1.5f);
    EXPECT_FLOAT_EQ(offsets.front().b, -1.5f);
    EXPECT_FLOAT_EQ(offsets[1].b, -1.2f);  // the inner loop runs over b
    EXPECT_FLOAT_EQ(offsets.back().a, 1.2f);
    EXPECT_FLOAT_EQ(offsets.back().b, 1.2f);
    // A flat scene: every copy in place; no copies for n below 1.
    EXPECT_EQ(MakeShadowOffsets(10, 0).size(), 100u);
    EXPECT_TRUE(MakeShadowOffsets(0, 3).empty());
}

// The box's centre is ((100 + 300) / 2, (-40 + 0) / 2) = (200, -20), and the square reaches 200000
// from it each way. The corners run counter-clockwise seen from above, which a change of order
// would turn round. Whole numbers of this size are exact in a float, so equality holds.
TEST(FloorGeometry, TheFloorSquareIsCentredUnderTheSceneBox) {
    const auto corners = MakeFloorSquare(P(100, -40, 0), P(300, 0, 50), -5);
    EXPECT_EQ(corners[0], P(200 - 200000, -20 + 200000, -5));
    EXPECT_EQ(corners[1], P(200 - 200000, -20 - 200000, -5));
    EXPECT_EQ(corners[2], P(200 + 200000, -20 - 200000, -5));
    EXPECT_EQ(corners[3], P(200 + 200000, -20 + 200000, -5));
}

} // namespace
