/*
 * Checks the functions that return copies of planar geometry moved by a vector, from single lines
 * and arcs up to nested contours. Most tests compare the moved end points with the original ones
 * plus d, and the last one covers the kinds that are refused. TranslateContour and
 * TranslateGeometry are tested separately because they treat a closed contour differently.
 */
#include <gtest/gtest.h>

#include "geometry/transform/hbTranslator.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace cadcam::hb2dTranslator;
using namespace planar_test;

namespace {

const Error notImplemented{0, L"Not implemented"};
// Both components are exact in binary, which lets the sums below be compared without a tolerance.
const P d(0.5, -2);

} // namespace

TEST(TranslatorTest, LinesAndArcsKeepTheirShape) {
    const hb2dLine<double> line = TranslateLine(hb2dLine<double>({1, 1}, {2, 3}), d);
    EXPECT_EQ(line.GetStartPoint(), P(1.5, -1));
    EXPECT_EQ(line.GetEndPoint(), P(2.5, 1));
    const hb2dArc<double> arc({1, 1}, 2, 30, 120);
    const hb2dArc<double> moved = TranslateArc(arc, d);
    EXPECT_EQ(moved.GetCentre(), arc.GetCentre() + d);
    EXPECT_EQ(moved.GetStartPoint(), arc.GetStartPoint() + d);
    EXPECT_EQ(moved.GetEndPoint(), arc.GetEndPoint() + d);
    EXPECT_EQ(moved.GetRadius(), 2.0);
    EXPECT_EQ(moved.GetStartAngle(), 30.0);
    EXPECT_EQ(moved.GetSweepAngle(), 120.0);
}

TEST(TranslatorTest, ReversedArcBecomesForwardArcWithTheSameCourse) {
    hb2dArc<double> arc({0, 0}, 1, 0, 90);
    arc.Reverse();
    // Reversed, the arc runs from 90 degrees back to 0. The copy states this course directly, with
    // start angle 90 and sweep -90, and needs no reversed flag.
    const hb2dArc<double> moved = TranslateArc(arc, d);
    EXPECT_FALSE(moved.IsReversed());
    EXPECT_EQ(moved.GetStartPoint(), arc.GetStartPoint() + d);
    EXPECT_EQ(moved.GetEndPoint(), arc.GetEndPoint() + d);
    EXPECT_EQ(moved.GetSweepAngle(), -90.0);
    EXPECT_EQ(moved.GetStartAngle(), 90.0);
}

TEST(TranslatorTest, PolyLineDropsPointsThatCoincideWithThePreviousOne) {
    // Each point is compared with the last one kept. (1e-13, 0) falls to (0, 0), and both copies
    // of (1, 1e-13) fall to (1, 0), which leaves three points.
    const hb2dPolyLine<double> polyLine({{0, 0}, {1e-13, 0}, {1, 0}, {1, 1e-13}, {1, 1e-13}, {1, 1}});
    EXPECT_EQ(TranslatePolyLine(polyLine, d).GetPoints(),
              (hb2dPolyLine<double>::Points{{0.5, -2}, {1.5, -2}, {1.5, -1}}));
    EXPECT_TRUE(TranslatePolyLine(hb2dPolyLine<double>(), d).GetPoints().empty());
}

TEST(TranslatorTest, ContourMembersAreMovedInOrderAndNestedContoursStayNested) {
    // The members join end to end: a line to (1, 0), an arc to (2, 1), a polyline to (2, 2) and a
    // nested contour of two lines back to the origin.
    hb2dContour<double> contour = Chain({{0, 0}, {1, 0}});
    contour.AddGeometry(Arc({1, 1}, 1, 270, 90));
    contour.AddGeometry(Pointer(new hb2dPolyLine<double>({{2, 1}, {2, 2}})));
    contour.AddGeometry(Pointer(new hb2dContour<double>(Chain({{2, 2}, {0, 2}, {0, 0}}))));
    const hb2dContour<double> moved = TranslateContour(contour, d);
    // Must stop the test on a mismatch, since the loop below advances a second iterator in step
    // with the moved members.
    ASSERT_EQ(moved.GetMemberCount(), 4u);
    auto original = contour.begin();
    for (const Pointer& member : moved) {
        EXPECT_EQ(member->GetStartPoint(), (*original)->GetStartPoint() + d);
        EXPECT_EQ(member->GetEndPoint(), (*original)->GetEndPoint() + d);
        ++original;
    }
    EXPECT_EQ(dynamic_cast<const hb2dContour<double>&>(*moved.GetLastMember()).GetMemberCount(), 2u);
    const Pointer geometry = TranslateGeometry(contour, d);
    EXPECT_EQ(dynamic_cast<const hb2dContour<double>&>(*geometry).GetMemberCount(), 4u);
}

TEST(TranslatorTest, PointsClosedContoursAndEmptyMembersAreRefused) {
    EXPECT_EQ(ErrorOf([] { TranslateGeometry(hb2dPoint<double>({1, 1}), d); }), notImplemented);
    hb2dClosedContour<double> closed(Chain({{0, 0}, {1, 0}, {1, 1}}));
    // Closing adds the line from (1, 1) back to (0, 0), the third member counted at the end of
    // this test.
    closed.Close();
    EXPECT_EQ(ErrorOf([&] { TranslateGeometry(closed, d); }), notImplemented);
    hb2dContour<double> withPoint = Chain({{0, 0}, {1, 0}});
    withPoint.AddGeometry(Point({1, 0}));
    EXPECT_EQ(ErrorOf([&] { TranslateContour(withPoint, d); }), notImplemented);
    hb2dContour<double> withEmpty;
    withEmpty.AddGeometry(Pointer());
    EXPECT_EQ(ErrorOf([&] { TranslateContour(withEmpty, d); }), Error(0, L"Accessing HB_NULL pointer"));
    // A closed contour given as a whole is moved member by member.
    EXPECT_EQ(TranslateContour(closed, d).GetMemberCount(), 3u);
}
