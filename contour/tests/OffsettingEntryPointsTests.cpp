#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "contour/hbOffsetContours.h"
#include "contour/tests/ContourOffsetOracles.h"
#include "contour/tests/PolygonOffsetTestSupport.h"
#include "geometry/planar/hb2dPoint.h"

using namespace polygon_offset_test;
using planar_test::ErrorOf;
using Contours = std::vector<Contour>;
using Offseter = cadcam::hb2dPolygonOffseter<double, cadcam::hbOffsetGenerator<double>>;

namespace {

const std::vector<P> squareCcw{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

std::vector<P> Reversed(std::vector<P> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

const std::wstring openContourMessage = L"cadcam::hb2dContourOffsetter::ValidateInput: Doesn't support open contours.";

// A random simple counterclockwise polygon, star-shaped about its centre: one corner in each
// of `count` equal sectors, no two more than 168 degrees apart as seen from the centre (so that
// it winds once around it), at a random distance.
std::vector<P> RandomStarPolygon(std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    const int count = 3 + static_cast<int>(15 * unit(random));
    const P centre(40 * unit(random) - 20, 40 * unit(random) - 20);
    std::vector<P> points;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * (i + 0.4 * unit(random)) / count;
        const double r = 3 + 12 * unit(random);
        points.push_back(centre + P(r * std::cos(a), r * std::sin(a)));
    }
    points.push_back(points.front());
    return points;
}

double TotalLength(const Contours& contours) {
    double length = 0;
    for (const Contour& contour : contours) {
        length += contour.GetLength();
    }
    return length;
}

// The kind, ends and arc data of every member, in order.
std::string Describe(const Contours& contours) {
    std::ostringstream out;
    for (const Contour& contour : contours) {
        out << "[";
        for (const auto& member : contour) {
            const auto* arc = AsArc(*member);
            const bool point = dynamic_cast<const cadcam::hb2dPoint<double>*>(member.get()) != nullptr;
            out << (arc ? "arc" : point ? "point" : "line") << " (" << member->GetStartPoint().x << ", "
                << member->GetStartPoint().y << ")-(" << member->GetEndPoint().x << ", " << member->GetEndPoint().y << ")";
            if (arc) {
                out << " c (" << arc->GetCentre().x << ", " << arc->GetCentre().y << ") r " << arc->GetRadius() << " w "
                    << arc->GetSweepAngle();
            }
            out << "; ";
        }
        out << "]";
    }
    return out.str();
}

} // namespace

TEST(OffsettingEntryPointsTest, OffsetContoursCopiesDeeplyUpTo1em12) {
    // An open contour of a line, an arc and a point is copied without any check: the same
    // kinds in the same order, but new members.
    Contour open;
    open.AddGeometry(planar_test::Line({0, 0}, {10, 0}));
    open.AddGeometry(planar_test::Arc({10, 5}, 5, 270, 90));
    open.AddGeometry(planar_test::Point({15, 5}));
    const Contours input{open, Contour(), planar_test::Chain(squareCcw)};
    const std::string before = Describe(input);
    for (const double d : {0.0, 1e-13, 1e-12, -1e-12}) {
        const Contours copy = cadcam::OffsetContours(input, d);
        EXPECT_EQ(Describe(copy), before) << d;
        ASSERT_EQ(copy.size(), input.size()) << d;
        for (std::size_t i = 0; i < input.size(); ++i) {
            auto original = input[i].begin();
            for (const auto& member : copy[i]) {
                EXPECT_NE(member.get(), (original++)->get()) << d << ": contour " << i << " shares a member";
            }
        }
    }
    EXPECT_EQ(Describe(input), before);
}

TEST(OffsettingEntryPointsTest, OffsetContourSetMakesLinesOfEveryPointUpTo1em12AndForNoPolyLines) {
    // Points that the simplification at 1e-7 would drop are all kept; a single point becomes a
    // point member.
    const PolyLines input{MakePolyLine({{0, 0}, {5, 1e-8}, {10, 0}, {10, 10}, {10, 10}, {0, 0}}),
                          MakePolyLine({{3, 3}})};
    const std::string expected = "[line (0, 0)-(5, 1e-08); line (5, 1e-08)-(10, 0); line (10, 0)-(10, 10); "
                                 "line (10, 10)-(10, 10); line (10, 10)-(0, 0); ][point (3, 3)-(3, 3); ]";
    for (const double d : {0.0, 1e-12, -1e-12}) {
        EXPECT_EQ(Describe(cadcam::OffsetContourSet(input, d)), expected) << d;
    }
    EXPECT_EQ(input[0].GetPoints().size(), 6u);
    for (const double d : {0.0, 1.1e-12, 5.0, -5.0}) {
        EXPECT_TRUE(cadcam::OffsetContourSet({}, d).empty()) << d;
    }
}

TEST(OffsettingEntryPointsTest, OffsetGeometryWithCuttersOffsetsOnePolyLineToTheSideOfTheSettings) {
    // The counterclockwise square on its right and the clockwise one on its left give the same
    // outward offset, run in opposite directions: each member of one is a member of the other
    // reversed.
    const PolyLine ccw = MakePolyLine(squareCcw);
    const PolyLine cw = MakePolyLine(Reversed(squareCcw));
    const Contour a = *Offseter(true, true).OffsetGeometryWithCutters(ccw, 1);
    const Contour b = *Offseter(true, false).OffsetGeometryWithCutters(cw, 1);
    ASSERT_EQ(a.GetMemberCount(), 8u);
    ASSERT_EQ(b.GetMemberCount(), 8u);
    EXPECT_EQ(ArcCount(a), 4u);
    for (const auto& member : a) {
        bool found = false;
        for (const auto& other : b) {
            found = found || (Distance(member->GetStartPoint(), other->GetEndPoint()) <= 1e-12 &&
                              Distance(member->GetEndPoint(), other->GetStartPoint()) <= 1e-12 &&
                              (AsArc(*member) == nullptr) == (AsArc(*other) == nullptr));
        }
        EXPECT_TRUE(found) << "(" << member->GetStartPoint().x << ", " << member->GetStartPoint().y << ")";
    }
    // Each runs with its input: the first member starts beside the input's start.
    EXPECT_TRUE(MembersNear(a, {L({0, -1}, {10, -1}), A({10, 0}, 1, {10, -1}, {11, 0}, 90), L({11, 0}, {11, 10}),
                                A({10, 10}, 1, {11, 10}, {10, 11}, 90), L({10, 11}, {0, 11}),
                                A({0, 10}, 1, {0, 11}, {-1, 10}, 90), L({-1, 10}, {-1, 0}),
                                A({0, 0}, 1, {-1, 0}, {0, -1}, 90)}));
    ExpectOneSidedOffset({ccw}, a, 1, true, "counterclockwise");
    ExpectOneSidedOffset({cw}, b, 1, false, "clockwise");
    EXPECT_EQ(cw.GetPoints(), Reversed(squareCcw));

    // Its distance is never negative, and the offsetter must trim.
    EXPECT_EQ(ErrorOf([&] { Offseter(true, true).OffsetGeometryWithCutters(ccw, -1); }).first, 2181);
    EXPECT_EQ(ErrorOf([&] { Offseter(false, true).OffsetGeometryWithCutters(ccw, 1); }).first, 2180);
    // Up to 1e-12 it gives the segments as lines.
    EXPECT_TRUE(MembersNear(*Offseter(true, false).OffsetGeometryWithCutters(ccw, 1e-12),
                            {L({0, 0}, {10, 0}), L({10, 0}, {10, 10}), L({10, 10}, {0, 10}), L({0, 10}, {0, 0})}, 0));
}

TEST(OffsettingEntryPointsTest, DistancesAbove1em12RunTheContourOffsetter) {
    // The offsetter refuses an open contour, which the copy paths take as it is.
    const Contours open{planar_test::Chain({{0, 0}, {10, 0}, {10, 10}})};
    const PolyLines openPolyLine{MakePolyLine({{0, 0}, {10, 0}, {10, 10}})};
    for (const double d : {1.1e-12, -1.1e-12, 1.0}) {
        const auto error = ErrorOf([&] { cadcam::OffsetContours(open, d); });
        EXPECT_EQ(error, planar_test::Error(0, openContourMessage)) << d;
        EXPECT_EQ(ErrorOf([&] { cadcam::OffsetContourSet(openPolyLine, d); }), error) << d;
    }
    for (const double d : {1e-12, -1e-12}) {
        EXPECT_EQ(cadcam::OffsetContours(open, d).size(), 1u) << d;
        EXPECT_EQ(cadcam::OffsetContourSet(openPolyLine, d).size(), 1u) << d;
    }
}

TEST(OffsettingEntryPointsTest, SquaresOfSide10GrowWithRoundCornersAndShrinkToSide8EitherWay) {
    for (const auto& points : {squareCcw, Reversed(squareCcw)}) {
        const Contours contours{planar_test::Chain(points)};
        const PolyLines polyLines{MakePolyLine(points)};
        const std::string before = Describe(contours);
        const std::string name = points[1] == P(10, 0) ? "counterclockwise" : "clockwise";
        for (const Contours& grown : {cadcam::OffsetContours(contours, 1), cadcam::OffsetContourSet(polyLines, 1)}) {
            ASSERT_EQ(grown.size(), 1u) << name;
            EXPECT_EQ(grown[0].GetMemberCount(), 8u) << name;
            EXPECT_EQ(ArcCount(grown[0]), 4u) << name;
            for (const auto& member : grown[0]) {
                if (const auto* arc = AsArc(*member)) {
                    EXPECT_NEAR(arc->GetRadius(), 1, 1e-12) << name;
                    EXPECT_NEAR(std::abs(arc->GetSweepAngle()), 90, 1e-9) << name;
                }
            }
            offset_oracles::ExpectOffset(contours, grown, 1, name + " grown");
        }
        for (const Contours& shrunk : {cadcam::OffsetContours(contours, -1), cadcam::OffsetContourSet(polyLines, -1)}) {
            ASSERT_EQ(shrunk.size(), 1u) << name;
            EXPECT_EQ(shrunk[0].GetMemberCount(), 4u) << name;
            EXPECT_EQ(ArcCount(shrunk[0]), 0u) << name;
            EXPECT_NEAR(shrunk[0].GetLength(), 32, 1e-9) << name;
            offset_oracles::ExpectOffset(contours, shrunk, -1, name + " shrunk");
        }
        EXPECT_EQ(Describe(contours), before) << name;
        EXPECT_EQ(polyLines[0].GetPoints(), points) << name;
    }
}

TEST(OffsettingEntryPointsTest, OffsetContourSetSimplifiesAt1em7BeforeOffsetting) {
    // A point 1e-8 off a side would make a corner of its own; simplified away, the square
    // grows as the plain one does.
    const PolyLines bumpy{MakePolyLine({{0, 0}, {5, -1e-8}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})};
    const Contours grown = cadcam::OffsetContourSet(bumpy, 1);
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(grown[0].GetMemberCount(), 8u);
    EXPECT_EQ(bumpy[0].GetPoints().size(), 6u);
}

TEST(OffsettingEntryPointsTest, TheTwoOffsettersAgreeOnSimplePolygons) {
    // Grown by d, a simple counterclockwise polygon has the same boundary whether the material
    // is offset exactly or the polygon is offset on its right and trimmed; shrunk by d, the
    // same holds on its left.
    std::mt19937 random(44);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int n = 0; n < 25; ++n) {
        const std::vector<P> points = RandomStarPolygon(random);
        const double d = 0.1 + 2 * unit(random);
        const std::string name = "polygon " + std::to_string(n) + " d " + std::to_string(d);
        const PolyLine polyLine = MakePolyLine(points);
        const Contours contours{planar_test::Chain(points)};

        const Contours exact = cadcam::OffsetContours(contours, d);
        const Contour cut = *Offseter(true, true).OffsetGeometryWithCutters(polyLine, d);
        EXPECT_NEAR(TotalLength(exact), cut.GetLength(), 1e-6 * cut.GetLength()) << name;
        EXPECT_NEAR(TotalLength(cadcam::OffsetContourSet({polyLine}, d)), cut.GetLength(), 1e-6 * cut.GetLength())
            << name;
        ExpectOneSidedOffset({polyLine}, cut, d, true, name);

        const Contours exactInside = cadcam::OffsetContours(contours, -d);
        const Contour cutInside = *Offseter(true, false).OffsetGeometryWithCutters(polyLine, d);
        EXPECT_NEAR(TotalLength(exactInside), cutInside.GetLength(), 1e-6 * std::max(1.0, cutInside.GetLength()))
            << name << " inside";
    }
}
