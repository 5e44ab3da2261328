/*
 * Checks the construction of arcs that join the end of one line to the start of the next. The
 * centre is either given by the caller or found from the normals at those two points, and the
 * arc's direction follows from the heading of the first line. CreateConnectingArc builds such an
 * arc directly, while CreateArcFromEndPointsAndRadius also compares the radius with an expected
 * one and can turn a clockwise arc round. Touching ends give an empty pointer, whereas a missing
 * centre or unequal radii raise an error.
 */
#include <gtest/gtest.h>

#include "geometry/construction/hbTangentArc.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

const Error noCentre{0, L"Arc creator - the center cannot be computed"};

using Segment = hb2dLine<double>;

hb2dPoint<double> Pt(double x, double y) { return hb2dPoint<double>(P(x, y)); }

} // namespace

TEST(TangentCircleCenterTest, CentreFromNormalsOrMidpoint) {
    struct Case {
        const char* name;
        P d1, d2, p, q;
        bool found;
        P centre;
    };
    // The centre lies on the normal to d1 through p and on the normal to d2 through q. In the
    // first case these are y = 0 and x = 1, which meet at (1, 0). Parallel directions have a
    // centre only if both normals coincide, and then it is the midpoint of p and q. In the last
    // case the exact normals would meet at q itself, (0, 2); expecting (0, 1) shows that a
    // deviation of 1e-13 is treated as parallel.
    const Case cases[] = {
        {"perpendicular lines", {0, 1}, {1, 0}, {0, 0}, {1, 1}, true, {1, 0}},
        {"antiparallel, q across from p", {1, 0}, {-1, 0}, {0, 0}, {0, 2}, true, {0, 1}},
        {"parallel, q across from p", {1, 0}, {1, 0}, {3, 0}, {3, -4}, true, {3, -2}},
        {"parallel, q shifted along", {1, 0}, {-1, 0}, {0, 0}, {1, 2}, false, {}},
        {"nearly parallel within 1e-12", {1, 0}, {-1, 1e-13}, {0, 0}, {0, 2}, true, {0, 1}},
    };
    for (const Case& c : cases) {
        const hb2dPointPointer centre = GetTangentCircleCenter(Pt(c.d1.x, c.d1.y), Pt(c.d2.x, c.d2.y),
                                                               Pt(c.p.x, c.p.y), Pt(c.q.x, c.q.y));
        // Fatal, because the pointer is dereferenced below whenever a centre is expected.
        ASSERT_EQ(static_cast<bool>(centre), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(centre->GetPoint(), c.centre) << c.name;
        }
    }
}

TEST(TangentArcTest, GivenCentreIsSharedAndMissingCentreRaises) {
    const Segment l1({0, -1}, {0, 0});
    const Segment l2({1, 1}, {2, 1});
    const hb2dPointPointer given(new hb2dPoint<double>(P(5, 5)));
    // The same object comes back, not a copy. It is not examined either: (5, 5) is not equally far
    // from the two line ends.
    EXPECT_EQ(GetArcCenter(given, l1, l2).get(), given.get());
    // With an empty pointer the centre is computed from the end of l1 and the start of l2.
    EXPECT_EQ(GetArcCenter(hb2dPointPointer(), l1, l2)->GetPoint(), P(1, 0));
    // Parallel lines whose ends are not across from each other.
    EXPECT_EQ(ErrorOf([] { GetArcCenter(hb2dPointPointer(), Segment({0, 0}, {1, 0}), Segment({3, 1}, {4, 1})); }),
              noCentre);
}

TEST(TangentArcTest, ConnectingArcLeavesTheFirstLineInItsDirection) {
    // Up the y axis, then right along y = 1: a clockwise quarter about (1, 0).
    const hb2dArcPointer clockwise =
        CreateConnectingArc(Segment({0, -1}, {0, 0}), Segment({1, 1}, {2, 1}), hb2dPointPointer());
    ASSERT_TRUE(clockwise);
    EXPECT_EQ(clockwise->GetCentre(), P(1, 0));
    EXPECT_EQ(clockwise->GetStartPoint(), P(0, 0));
    EXPECT_EQ(clockwise->GetEndPoint(), P(1, 1));
    // The centre lies to the right of the upward heading, so the sweep is negative.
    EXPECT_DOUBLE_EQ(clockwise->GetSweepAngle(), -90);

    // Down the y axis, then right along y = -1: a counterclockwise quarter about (1, 0).
    const hb2dArcPointer counterclockwise =
        CreateConnectingArc(Segment({0, 1}, {0, 0}), Segment({1, -1}, {2, -1}), hb2dPointPointer());
    ASSERT_TRUE(counterclockwise);
    EXPECT_EQ(counterclockwise->GetCentre(), P(1, 0));
    // Heading down, the same centre lies to the left, which makes the sweep positive.
    EXPECT_DOUBLE_EQ(counterclockwise->GetSweepAngle(), 90);

    // A U-turn between parallel lines: the half circle about the midpoint.
    const hb2dArcPointer uTurn = CreateConnectingArc(Segment({-3, 0}, {0, 0}), Segment({0, 2}, {-3, 2}), hb2dPointPointer());
    ASSERT_TRUE(uTurn);
    // Both normals are the line x = 0, so the midpoint of (0, 0) and (0, 2) serves as the centre.
    EXPECT_EQ(uTurn->GetCentre(), P(0, 1));
    EXPECT_DOUBLE_EQ(uTurn->GetSweepAngle(), 180);
}

TEST(TangentArcTest, ConnectingArcOfTouchingLinesIsNone) {
    // The ends are 1e-13 apart, which counts as touching: there is nothing to connect, and callers
    // must be ready for an empty pointer.
    EXPECT_FALSE(CreateConnectingArc(Segment({0, -1}, {0, 0}), Segment({1e-13, 0}, {2, 0}), hb2dPointPointer()));
}

TEST(TangentArcTest, ConnectingArcWithACentreNotEquallyFarRaisesTheArcError) {
    // The distances are 5 to (0, 0) and sqrt(17), about 4.12, to (1, 1). The error is that of the
    // arc class, as its text tells.
    const hb2dPointPointer centre(new hb2dPoint<double>(P(5, 0)));
    EXPECT_EQ(ErrorOf([&] { CreateConnectingArc(Segment({0, -1}, {0, 0}), Segment({1, 1}, {2, 1}), centre); }),
              Error(0, L"Provided start/end points to Arc constructor are in different distance from center."));
}

TEST(ArcFromEndPointsAndRadiusTest, TangentQuarterArcAndItsReversedForm) {
    const Segment up({0, -1}, {0, 0});
    const Segment right({1, 1}, {2, 1});
    // With true as the last argument the clockwise arc is returned as it is, from the first line
    // to the second.
    const hb2dArcPointer clockwise = CreateArcFromEndPointsAndRadius(up, right, 1, 1e-12, hb2dPointPointer(), true);
    ASSERT_TRUE(clockwise);
    EXPECT_EQ(clockwise->GetCentre(), P(1, 0));
    EXPECT_EQ(clockwise->GetStartPoint(), P(0, 0));
    EXPECT_EQ(clockwise->GetEndPoint(), P(1, 1));
    EXPECT_DOUBLE_EQ(clockwise->GetRadius(), 1);
    EXPECT_DOUBLE_EQ(clockwise->GetSweepAngle(), -90);

    // With false the same curve comes back counterclockwise: its ends are swapped and it now runs
    // from the second line to the first. A caller that chains pieces must allow for that.
    const hb2dArcPointer counterclockwise =
        CreateArcFromEndPointsAndRadius(up, right, 1, 1e-12, hb2dPointPointer(), false);
    ASSERT_TRUE(counterclockwise);
    EXPECT_EQ(counterclockwise->GetStartPoint(), P(1, 1));
    EXPECT_EQ(counterclockwise->GetEndPoint(), P(0, 0));
    EXPECT_DOUBLE_EQ(counterclockwise->GetSweepAngle(), 90);
}

TEST(ArcFromEndPointsAndRadiusTest, CounterclockwiseArcsAreNotReversed) {
    const hb2dArcPointer arc = CreateArcFromEndPointsAndRadius(Segment({0, 1}, {0, 0}), Segment({1, -1}, {2, -1}), 1, 1e-12,
                                                               hb2dPointPointer(), false);
    ASSERT_TRUE(arc);
    // This arc is counterclockwise from the outset, so false leaves its ends in place.
    EXPECT_EQ(arc->GetStartPoint(), P(0, 0));
    EXPECT_DOUBLE_EQ(arc->GetSweepAngle(), 90);
}

TEST(ArcFromEndPointsAndRadiusTest, CoincidingEndsGiveNone) {
    // The empty result comes without an error, although no circle through these ends was compared
    // with the radius.
    EXPECT_FALSE(CreateArcFromEndPointsAndRadius(Segment({0, -1}, {0, 0}), Segment({0, 0}, {1, 0}), 1, 1e-12,
                                                 hb2dPointPointer(), true));
}

TEST(ArcFromEndPointsAndRadiusTest, GivenCentreIsUsed) {
    // A centre given by the caller: the lines' ends are 1 from it, as the tangent centre.
    const hb2dPointPointer centre(new hb2dPoint<double>(P(1, 0)));
    const hb2dArcPointer arc =
        CreateArcFromEndPointsAndRadius(Segment({0, -1}, {0, 0}), Segment({1, 1}, {2, 1}), 1, 1e-12, centre, true);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->GetCentre(), P(1, 0));
}

TEST(ArcFromEndPointsAndRadiusTest, RadiusMismatchesRaise) {
    const Segment up({0, -1}, {0, 0});
    const Segment right({1, 1}, {2, 1});
    // The lines determine a radius of 1, which does not match the given 1.5.
    EXPECT_EQ(ErrorOf([&] { CreateArcFromEndPointsAndRadius(up, right, 1.5, 1e-12, hb2dPointPointer(), true); }),
              Error(0, L"Arc creator - calculated and given radii are different"));
    // A centre nearer to the second line than to the first.
    const hb2dPointPointer lopsided(new hb2dPoint<double>(P(1, 0.5)));
    // The centre is about 1.118 from the first line and 0.5 from the second. Neither equals the
    // given 1, yet the error is about the computed radii, so those two are compared with each
    // other first.
    EXPECT_EQ(ErrorOf([&] { CreateArcFromEndPointsAndRadius(up, right, 1, 1e-12, lopsided, true); }),
              Error(0, L"Arc creator - computed radii are different"));
    EXPECT_EQ(ErrorOf([&] {
                  CreateArcFromEndPointsAndRadius(Segment({0, 0}, {1, 0}), Segment({3, 1}, {4, 1}), 1, 1e-12,
                                                  hb2dPointPointer(), true);
              }),
              Error(0, L"Arc creator - the center cannot be computed"));
}

TEST(ArcFromEndPointsAndRadiusTest, CheckArcRadiiMeasuresToTheSegments) {
    // The centre (3, 0) is 3 from both carriers, but 5 from the first line's nearest end.
    const Segment short1({0, 4}, {0, 5});
    const Segment l2({3, 3}, {4, 3});
    // The nearest point of the first segment is (0, 4), at distance 5, against 3 for the second,
    // so the radii differ.
    EXPECT_EQ(ErrorOf([&] { CheckArcRadii(short1, l2, hb2dPoint<double>(P(3, 0)), 1e-9); }),
              Error(0, L"Arc creator - computed radii are different"));
    // Extended down to (0, 0), the first segment contains the foot of the perpendicular. Both
    // distances are then 3 and nothing is raised.
    EXPECT_EQ(ErrorOf([&] { CheckArcRadii(Segment({0, 0}, {0, 5}), Segment({3, 3}, {4, 3}), hb2dPoint<double>(P(3, 0)), 1e-9); }),
              noError);
}
