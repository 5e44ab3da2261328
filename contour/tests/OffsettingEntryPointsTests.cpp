#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "contour/hbOffsetContours.h"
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
