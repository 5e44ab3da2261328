#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "contour/hb2dPolygonOffseter.h"
#include "contour/tests/PolygonOffsetTestSupport.h"

using namespace polygon_offset_test;
using planar_test::ErrorOf;
using Offseter = cadcam::hb2dPolygonOffseter<double, cadcam::hbOffsetGenerator<double>>;

namespace {

// The offset of the polylines, which must come back unchanged.
Contour Offset(const PolyLines& input, double x, bool positive) {
    const PolyLines before = input;
    const Offseter::ContourPointer result = Offseter(true, positive).OffsetPolyLines(input, x);
    for (std::size_t i = 0; i < input.size(); ++i) {
        EXPECT_EQ(input[i].GetPoints(), before[i].GetPoints()) << "input polyline " << i << " changed";
    }
    return *result;
}

const std::vector<P> squareCcw{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

std::vector<P> Reversed(std::vector<P> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

TEST(PolygonOffseterTest, TrimmingModeIsCheckedFirstThenTheSignOfTheDistance) {
    struct Case {
        bool trimming;
        double x;
        bool withPolyLines;
        int32_t code;
    };
    const Case cases[] = {
        {false, -1, true, 2180}, {false, 0, true, 2180},  {false, 1, true, 2180},    {false, 1, false, 2180},
        {true, -1, true, 2181},  {true, -1, false, 2181}, {true, -1e-300, true, 2181},
    };
    const std::wstring texts[] = {L"Line crossover handling is not implemented yet",
                                  L"Negative offset distance not allowed"};
    for (const Case& c : cases) {
        const PolyLines input = c.withPolyLines ? PolyLines{MakePolyLine(squareCcw)} : PolyLines{};
        const auto error = ErrorOf([&] { Offseter(c.trimming, true).OffsetPolyLines(input, c.x); });
        EXPECT_EQ(error.first, c.code) << c.trimming << " " << c.x;
        EXPECT_EQ(error.second, texts[c.code - 2180]) << c.trimming << " " << c.x;
    }
}

TEST(PolygonOffseterTest, DistancesUpTo1em12GiveTheInputSegmentsUnreversed) {
    // Repeated points give lines of length 0; a single point gives no line; an empty polyline
    // nothing. Even with the positive side clear nothing is reversed.
    const PolyLines input{MakePolyLine({{0, 0}, {10, 0}, {10, 0}, {10, 10}}), MakePolyLine({{3, 3}}), PolyLine(),
                          MakePolyLine({{5, 5}, {6, 5}})};
    const std::vector<Member> expected{L({0, 0}, {10, 0}), L({10, 0}, {10, 0}), L({10, 0}, {10, 10}),
                                       L({5, 5}, {6, 5})};
    for (const double x : {0.0, 1e-13, 1e-12}) {
        for (const bool positive : {true, false}) {
            EXPECT_TRUE(MembersNear(Offset(input, x, positive), expected, 0)) << x << " " << positive;
        }
    }
    // 2e-12 already offsets: the segment moves to its left when the positive side is clear.
    EXPECT_TRUE(MembersNear(Offset({MakePolyLine({{0, 0}, {10, 0}})}, 2e-12, false), {L({0, 2e-12}, {10, 2e-12})}, 1e-15));
    EXPECT_TRUE(MembersNear(Offset({MakePolyLine({{0, 0}, {10, 0}})}, 2e-12, true), {L({0, -2e-12}, {10, -2e-12})}, 1e-15));
}

TEST(PolygonOffseterTest, NoPolyLinesGiveAnEmptyContour) {
    EXPECT_TRUE(Offset({}, 1, true).IsEmpty());
    EXPECT_TRUE(Offset({PolyLine()}, 1, false).IsEmpty());
}

TEST(PolygonOffseterTest, SquaresOfSide10AtDistance1UnderMovesAndScales) {
    // The counterclockwise square offset on its right is the outward offset with a quarter arc
    // about every corner, on its left the inner square of side 8; the clockwise square the
    // other way round. Every result runs in the input's direction.
    const std::vector<Member> outwardCcw{
        L({0, -1}, {10, -1}),   A({10, 0}, 1, {10, -1}, {11, 0}, 90), L({11, 0}, {11, 10}),
        A({10, 10}, 1, {11, 10}, {10, 11}, 90), L({10, 11}, {0, 11}), A({0, 10}, 1, {0, 11}, {-1, 10}, 90),
        L({-1, 10}, {-1, 0}),   A({0, 0}, 1, {-1, 0}, {0, -1}, 90)};
    const std::vector<Member> inwardCcw{L({1, 1}, {9, 1}), L({9, 1}, {9, 9}), L({9, 9}, {1, 9}), L({1, 9}, {1, 1})};
    // The clockwise square from (0, 0) runs (0, 0), (0, 10), (10, 10), (10, 0).
    const std::vector<Member> outwardCwExpected{
        A({0, 0}, 1, {0, -1}, {-1, 0}, -90),   L({-1, 0}, {-1, 10}), A({0, 10}, 1, {-1, 10}, {0, 11}, -90),
        L({0, 11}, {10, 11}),                  A({10, 10}, 1, {10, 11}, {11, 10}, -90), L({11, 10}, {11, 0}),
        A({10, 0}, 1, {11, 0}, {10, -1}, -90), L({10, -1}, {0, -1})};
    const std::vector<Member> inwardCw{L({1, 1}, {1, 9}), L({1, 9}, {9, 9}), L({9, 9}, {9, 1}), L({9, 1}, {1, 1})};

    struct Move {
        double scale;
        P shift;
    };
    for (const Move& move : {Move{1, {0, 0}}, Move{1, {1000, -500}}, Move{1e-3, {0, 0}}, Move{1e3, {-2e3, 7e3}}}) {
        const auto moved = [&](const std::vector<Member>& members) {
            std::vector<Member> out;
            for (Member m : members) {
                m.start = m.start * move.scale + move.shift;
                m.end = m.end * move.scale + move.shift;
                m.centre = m.centre * move.scale + move.shift;
                m.radius *= move.scale;
                out.push_back(m);
            }
            return out;
        };
        const auto polyLine = [&](const std::vector<P>& points) {
            std::vector<P> out;
            for (const P& p : points) {
                out.push_back(p * move.scale + move.shift);
            }
            return PolyLines{MakePolyLine(out)};
        };
        const double x = move.scale;
        const double tolerance = 1e-12 * std::max(1.0, 20 * (move.scale + Length(move.shift)));
        const std::string name = "scale " + std::to_string(move.scale) + " shift " + std::to_string(move.shift.x);

        const Contour outward = Offset(polyLine(squareCcw), x, true);
        EXPECT_TRUE(MembersNear(outward, moved(outwardCcw), tolerance)) << name;
        EXPECT_TRUE(outward.IsClosed()) << name;
        EXPECT_TRUE(MembersNear(Offset(polyLine(squareCcw), x, false), moved(inwardCcw), tolerance)) << name;
        const Contour outwardClockwise = Offset(polyLine(Reversed(squareCcw)), x, false);
        EXPECT_TRUE(MembersNear(outwardClockwise, moved(outwardCwExpected), tolerance)) << name;
        EXPECT_TRUE(outwardClockwise.IsClosed()) << name;
        EXPECT_TRUE(MembersNear(Offset(polyLine(Reversed(squareCcw)), x, true), moved(inwardCw), tolerance)) << name;
    }
}

TEST(PolygonOffseterTest, CornerArcsOnlyWhereTheOffsetSideIsConvex) {
    // Open polylines get no arcs at their ends; a corner gets an arc only where it turns away
    // from the offset side by less than 179.999999999999 degrees.
    const double a = 2e-12 * std::numbers::pi / 180;   // just inside the limit
    const double b = 0.5e-12 * std::numbers::pi / 180; // just beyond it
    struct Case {
        const char* name;
        std::vector<P> points;
        bool positive;
        std::vector<Member> expected; // empty: only the arc count is checked
        std::size_t arcs;
    };
    const Case cases[] = {
        {"left turn, right side", {{0, 0}, {10, 0}, {10, 10}}, true,
         {L({0, -1}, {10, -1}), A({10, 0}, 1, {10, -1}, {11, 0}, 90), L({11, 0}, {11, 10})}, 1},
        {"left turn, left side", {{0, 0}, {10, 0}, {10, 10}}, false, {L({0, 1}, {9, 1}), L({9, 1}, {9, 10})}, 0},
        {"right turn, right side", {{0, 0}, {10, 0}, {10, -10}}, true, {L({0, -1}, {9, -1}), L({9, -1}, {9, -10})}, 0},
        {"right turn, left side", {{0, 0}, {10, 0}, {10, -10}}, false,
         {L({0, 1}, {10, 1}), A({10, 0}, 1, {10, 1}, {11, 0}, -90), L({11, 0}, {11, -10})}, 1},
        // The doubled-back stretch lies on the boundary of the other segment's band on either
        // side, so the trimming takes it away.
        {"reversal, right side", {{0, 0}, {10, 0}, {5, 0}}, true, {L({0, -1}, {5, -1})}, 0},
        {"reversal, left side", {{0, 0}, {10, 0}, {5, 0}}, false, {L({0, 1}, {5, 1})}, 0},
        {"hairpin inside the limit", {{0, 0}, {10, 0}, {10 - 10 * std::cos(a), 10 * std::sin(a)}}, true, {}, 1},
        {"hairpin beyond the limit", {{0, 0}, {10, 0}, {10 - 10 * std::cos(b), 10 * std::sin(b)}}, true, {}, 0},
        {"straight run", {{0, 0}, {10, 0}, {20, 0}}, true, {L({0, -1}, {20, -1})}, 0},
    };
    for (const Case& c : cases) {
        const PolyLines input{MakePolyLine(c.points)};
        const Contour result = Offset(input, 1, c.positive);
        EXPECT_EQ(ArcCount(result), c.arcs) << c.name;
        if (!c.expected.empty()) {
            EXPECT_TRUE(MembersNear(result, c.expected, 1e-12)) << c.name;
        }
        ExpectOneSidedOffset(input, result, 1, c.positive, c.name);
    }
}

TEST(PolygonOffseterTest, CleaningDropsNearPointsAndStraightRunsRelativeToTheSmallestPolyLine) {
    // The cleaning tolerance is 1e-8 times the box diagonal (here about 1.4e-7 times the
    // scale): each of these polylines offsets as the plain left turn does, at every scale.
    const std::vector<Member> leftTurn{L({0, -1}, {10, -1}), A({10, 0}, 1, {10, -1}, {11, 0}, 90),
                                       L({11, 0}, {11, 10})};
    const std::vector<std::vector<P>> inputs{
        {{0, 0}, {10, 0}, {10, 0}, {10, 10}},
        {{0, 0}, {10, 0}, {10 + 1e-9, 1e-9}, {10, 10}},
        {{0, 0}, {5, 0}, {10, 0}, {10, 10}},
        {{0, 0}, {5, 1e-9}, {10, 0}, {10, 5e-10}, {10, 10}},
    };
    for (const double scale : {1e-4, 1.0, 1e4}) {
        std::vector<Member> expected = leftTurn;
        for (Member& m : expected) {
            m.start = m.start * scale;
            m.end = m.end * scale;
            m.centre = m.centre * scale;
            m.radius *= scale;
        }
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            std::vector<P> points;
            for (const P& p : inputs[i]) {
                points.push_back(p * scale);
            }
            EXPECT_TRUE(MembersNear(Offset({MakePolyLine(points)}, scale, true), expected, 1e-11 * scale))
                << "input " << i << " at scale " << scale;
        }
    }
    // The smallest polyline sets the tolerance for all: alone, a point 1e-9 off the chord is
    // dropped; beside a tiny polyline it is kept and its two segments get two offsets.
    const PolyLine bent = MakePolyLine({{0, 0}, {5, 1e-9}, {10, 0}});
    EXPECT_EQ(Offset({bent}, 1, true).GetMemberCount(), 1u);
    EXPECT_EQ(Offset({bent, MakePolyLine({{0, -50}, {1e-3, -50}})}, 1, true).GetMemberCount(), 3u);
}

TEST(PolygonOffseterTest, ASegmentOfLengthZeroAfterCleaningIsRefused) {
    const auto error = ErrorOf([] { Offseter(true, true).OffsetPolyLines({MakePolyLine({{1, 1}, {1, 1}})}, 1); });
    EXPECT_EQ(error.first, 2189);
    EXPECT_EQ(error.second, L"Can't normalize null vector.");
}

TEST(PolygonOffseterTest, DistancesThatAreNotNumbersAreRefusedByTheCutters) {
    for (const double x : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_NE(ErrorOf([&] { Offseter(true, true).OffsetPolyLines({MakePolyLine({{0, 0}, {10, 0}})}, x); }),
                  planar_test::noError)
            << x;
    }
}

TEST(PolygonOffseterTest, EveryPolyLineTrimsTheOffsetsOfAll) {
    // The right-hand offset of the upper segment comes within 1 of the lower one and is cut
    // away; a single point is a disc that cuts a gap into the offset of the segment.
    EXPECT_TRUE(MembersNear(Offset({MakePolyLine({{0, 0}, {10, 0}}), MakePolyLine({{0, 3}, {10, 3}})}, 2, true),
                            {L({0, -2}, {10, -2})}));
    const double h = std::sqrt(0.75);
    EXPECT_TRUE(MembersNear(Offset({MakePolyLine({{0, 0}, {10, 0}}), MakePolyLine({{5, -1.5}})}, 1, true),
                            {L({0, -1}, {5 - h, -1}), L({5 + h, -1}, {10, -1})}));
    // Offsets come in the order of the polylines.
    EXPECT_TRUE(MembersNear(Offset({MakePolyLine({{0, 0}, {10, 0}}), MakePolyLine({{0, 10}, {-10, 10}})}, 1, true),
                            {L({0, -1}, {10, -1}), L({0, 11}, {-10, 11})}));
}

TEST(PolygonOffseterTest, ConvexPolygonsGrowByTheirPerimeterAndAFullTurn) {
    // A convex polygon offset outward by x is a closed chain of length perimeter + 2 pi x: the
    // counterclockwise polygon on its right, the clockwise one on its left.
    std::mt19937 random(4401);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int n = 0; n < 20; ++n) {
        std::vector<double> angles;
        const int count = 3 + n % 9;
        for (int i = 0; i < count; ++i) {
            angles.push_back(360 * unit(random));
        }
        std::sort(angles.begin(), angles.end());
        const P centre(100 * unit(random) - 50, 100 * unit(random) - 50);
        const double rx = 1 + 20 * unit(random);
        const double ry = 1 + 20 * unit(random);
        std::vector<P> points;
        for (const double angle : angles) {
            const double r = angle * std::numbers::pi / 180;
            points.push_back(centre + P(rx * std::cos(r), ry * std::sin(r)));
        }
        points.push_back(points.front());
        double perimeter = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            perimeter += Distance(points[i - 1], points[i]);
        }
        const double x = 0.05 + 3 * unit(random);
        const std::string name = "polygon " + std::to_string(n);
        for (const bool counterclockwise : {true, false}) {
            const PolyLines input{MakePolyLine(counterclockwise ? points : Reversed(points))};
            const Contour result = Offset(input, x, counterclockwise);
            // The trimming rebuilds pieces from their end parameters, so joints meet up to rounding.
            EXPECT_TRUE(result.IsContinuous(1e-12)) << name;
            EXPECT_LE(Distance(result.GetStartPoint(), result.GetEndPoint()), 1e-12) << name;
            EXPECT_NEAR(result.GetLength(), perimeter + 2 * std::numbers::pi * x, 1e-9 * perimeter) << name;
            ExpectOneSidedOffset(input, result, x, counterclockwise, name);
        }
    }
}

TEST(PolygonOffseterTest, RandomPolyLinesOffsetOnTheChosenSideAtTheDistance) {
    // Random walks, open and closed, that may cross themselves; both sides, distances from
    // small to larger than the steps.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int n = 0; n < 40; ++n) {
        const int count = 2 + static_cast<int>(12 * unit(random));
        std::vector<P> points{P(20 * unit(random), 20 * unit(random))};
        for (int i = 1; i < count; ++i) {
            points.push_back(points.back() + P(8 * unit(random) - 4, 8 * unit(random) - 4));
        }
        if (n % 3 == 0 && points.size() > 2) {
            points.push_back(points.front());
        }
        const double x = n % 2 == 0 ? 0.05 + unit(random) : 1 + 4 * unit(random);
        const bool positive = n % 4 < 2;
        const PolyLines input{MakePolyLine(points)};
        const Contour result = Offset(input, x, positive);
        ExpectOneSidedOffset(input, result, x, positive, "walk " + std::to_string(n));
    }
}
