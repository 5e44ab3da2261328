#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::LineContour;
using tooltest::Point;

namespace {

// The start points of the stored members followed by the end point of the last one.
std::vector<Point> Course(const hb2dContour<double>& contour) {
    std::vector<Point> points;
    for (const auto& member : contour)
        points.push_back(member->GetStartPoint());
    if (!contour.IsEmpty())
        points.push_back(contour.GetEndPoint());
    return points;
}

// Twice the signed area of the closed course (positive counter-clockwise).
double SignedArea(const std::vector<Point>& points) {
    double area = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        area += Cross(points[i], points[i + 1]);
    return area;
}

} // namespace

TEST(RevolvedSolid, ClosedClockwiseProfileIsStoredCounterClockwise) {
    const hb2dContour<double> clockwise = LineContour({{1, 0}, {1, 2}, {3, 2}, {3, 0}, {1, 0}});
    const hbRevolvedSolidDefinition<double> solid(clockwise, 1);
    const std::vector<Point> course = Course(solid.GetProfile());
    ASSERT_EQ(course.size(), 5u);
    EXPECT_GT(SignedArea(course), 0);
    EXPECT_EQ(course.front(), course.back());
    // The caller's contour is not touched.
    EXPECT_EQ(Course(clockwise), (std::vector<Point>{{1, 0}, {1, 2}, {3, 2}, {3, 0}, {1, 0}}));

    const hbRevolvedSolidDefinition<double> counterClockwise(
        LineContour({{1, 0}, {3, 0}, {3, 2}, {1, 2}, {1, 0}}), 1);
    EXPECT_EQ(Course(counterClockwise.GetProfile()), (std::vector<Point>{{1, 0}, {3, 0}, {3, 2}, {1, 2}, {1, 0}}));
}

TEST(RevolvedSolid, ProfileWithBothEndsOnTheAxisRunsCounterClockwiseWithoutTheClosingLine) {
    // Up the outside and back to the axis: closed along the axis it runs counter-clockwise.
    const std::vector<Point> kept{{0, 0}, {5, 0}, {5, 10}, {0, 10}};
    const hbRevolvedSolidDefinition<double> forward(LineContour({{0, 0}, {5, 0}, {5, 10}, {0, 10}}), 1);
    EXPECT_EQ(Course(forward.GetProfile()), kept);
    // The same profile given the other way round is reversed.
    const hbRevolvedSolidDefinition<double> backward(LineContour({{0, 10}, {5, 10}, {5, 0}, {0, 0}}), 1);
    EXPECT_EQ(Course(backward.GetProfile()), kept);
}

TEST(RevolvedSolid, DescendingOpenProfileIsReversed) {
    const hbRevolvedSolidDefinition<double> solid(LineContour({{3, 10}, {3, 0}, {5, 0}}), 1);
    EXPECT_EQ(Course(solid.GetProfile()), (std::vector<Point>{{5, 0}, {3, 0}, {3, 10}}));
    // A rising profile stays as it is.
    const hbRevolvedSolidDefinition<double> rising(LineContour({{3, 0}, {3, 10}, {5, 10}}), 1);
    EXPECT_EQ(Course(rising.GetProfile()), (std::vector<Point>{{3, 0}, {3, 10}, {5, 10}}));
}

TEST(RevolvedSolid, ProfileAcrossTheAxisKeepsItsRightPart) {
    const hbRevolvedSolidDefinition<double> solid(LineContour({{-2, 0}, {4, 0}, {4, 6}, {-2, 6}}), 1);
    const hb2dBoundingBox<double> box = solid.GetPlanarBoundingBox();
    EXPECT_EQ(box.min, (Point(0, 0)));
    EXPECT_EQ(box.max, (Point(4, 6)));
    for (const auto& member : solid.GetProfile()) {
        EXPECT_GE(member->GetStartPoint().x, 0);
        EXPECT_GE(member->GetEndPoint().x, 0);
    }
    EXPECT_EQ(solid.GetProfile().GetMemberCount(), 3u);
    // A member lying on the axis cannot be split and is kept.
    const hbRevolvedSolidDefinition<double> onAxis(LineContour({{0, 0}, {0, 5}, {3, 5}}), 1);
    EXPECT_EQ(onAxis.GetProfile().GetMemberCount(), 2u);
}

TEST(RevolvedSolid, PolylineProfileBecomesLines) {
    const hbRevolvedSolidDefinition<double> solid(tooltest::PolyLine({{2, 0}, {2, 5}, {4, 8}}), 1);
    EXPECT_EQ(Course(solid.GetProfile()), (std::vector<Point>{{2, 0}, {2, 5}, {4, 8}}));
    const hbRevolvedSolidDefinition<double> single(tooltest::PolyLine({{2, 0}}), 1);
    EXPECT_TRUE(single.GetProfile().IsEmpty());
}

TEST(RevolvedSolid, Measures) {
    hb2dContour<double> profile = LineContour({{0, -2}, {3, -2}, {3, 4}});
    profile.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({0, 4}, 3, 0, 90)));
    const hbRevolvedSolidDefinition<double> solid(profile, 1);
    EXPECT_EQ(solid.GetHeight(), 9);
    EXPECT_EQ(solid.GetMaxRadius(), 3);
    EXPECT_EQ(solid.GetLowestPoint(), -2);
    const hb3dBoundingBox<double> box = solid.GetBoundingBox3d();
    EXPECT_EQ(box.min, (hbTPoint3d<double>(-3, -3, -2)));
    EXPECT_EQ(box.max, (hbTPoint3d<double>(3, 3, 7)));
    EXPECT_TRUE(solid.GetPlanarContour().IsNull());
    EXPECT_GT(solid.GetProfilePolyline(0.001).GetPoints().size(), solid.GetProfilePolyline().GetPoints().size());

    const hbRevolvedSolidDefinition<double> empty(1);
    EXPECT_EQ(empty.GetHeight(), 0);
    EXPECT_EQ(empty.GetMaxRadius(), 0);
    EXPECT_EQ(empty.GetLowestPoint(), 0);
    EXPECT_FALSE(empty.GetPlanarBoundingBox().IsInitialized());
}

TEST(RevolvedSolid, UnitChangeRoundTrip) {
    hb2dContour<double> profile = LineContour({{0, 0}, {3, 0}, {3, 4}});
    profile.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({0, 4}, 3, 0, 90)));
    hbRevolvedSolidDefinition<double> solid(profile, 1);
    solid.ChangeUnits(measures::inch, false);
    EXPECT_EQ(solid.GetUnitSystem(), measures::inch);
    EXPECT_NEAR(solid.GetHeight(), 7 / 25.4, 1e-12);
    EXPECT_NEAR(solid.GetMaxRadius(), 3 / 25.4, 1e-12);
    solid.ChangeUnits(measures::metric, false);
    EXPECT_NEAR(solid.GetHeight(), 7, 1e-12);
    EXPECT_NEAR(solid.GetMaxRadius(), 3, 1e-12);
    EXPECT_NEAR(solid.GetProfile().GetEndPoint().x, 0, 1e-12);
    EXPECT_NEAR(solid.GetProfile().GetEndPoint().y, 7, 1e-12);
}

TEST(RevolvedSolid, ArcsAreCutAtTheAxis) {
    // A full circle about (1, 0) of radius 2 crosses the axis at 120 and 240 degrees, away
    // from its start: the cut at the axis cannot order the two crossings on a circle whose
    // start is its end, and the profile is refused.
    hb2dContour<double> circle;
    circle.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({1, 0}, 2, 0, 360)));
    try {
        const hbRevolvedSolidDefinition<double> solid(circle, 1);
        ADD_FAILURE() << "a full circle crossing the axis twice was cut";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"Inner point is equal with start point or end point.");
    }
    // A circle crossed at its start and once more is cut into its halves; the right one stays.
    hb2dContour<double> fromAxis;
    fromAxis.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({0, 0}, 2, 90, 360)));
    const hbRevolvedSolidDefinition<double> half(fromAxis, 1);
    ASSERT_EQ(half.GetProfile().GetMemberCount(), 1u);
    EXPECT_NEAR(half.GetMaxRadius(), 2, 1e-12);
    EXPECT_GE(half.GetPlanarBoundingBox().min.x, -1e-12);

    // A clockwise arc from (2, -3) over the left side to (2, 3), centre (2, 0), radius 3:
    // its middle part lies left of the axis and is dropped; the two ends remain.
    hb2dContour<double> open;
    open.AddGeometry(hb2dContour<double>::GeometryPointer(
        new hb2dArc<double>({2, 0}, {2, -3}, {2, 3}, true)));
    const hbRevolvedSolidDefinition<double> clipped(open, 1);
    EXPECT_EQ(clipped.GetProfile().GetMemberCount(), 2u);
    EXPECT_LE(clipped.GetPlanarBoundingBox().min.x, 1e-9);
    EXPECT_GE(clipped.GetPlanarBoundingBox().min.x, -1e-12);
}
