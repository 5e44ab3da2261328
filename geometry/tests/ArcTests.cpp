/*
 * Pins down the behaviour of hb2dArc: angles in degrees, a signed sweep, and end points and a box
 * that are kept after being computed. The tests build arcs from angles or from end points, then
 * reverse, change or copy them, and check that the cached values still agree with the angles.
 * Comparisons are exact where points must be bit-identical, such as the ends of a full circle or
 * points given by the caller, and use a small margin where rounding is expected. Range and
 * consistency errors are compared by their values or their full text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/hbRangeException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

const double halfPi = std::numbers::pi / 2;

// The range exception that action raises, as (minimum, maximum, value); NaNs when none.
template <class T>
std::tuple<T, T, T> RangeErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbRangeException<T>& e) {
        return {e.GetMinValue(), e.GetMaxValue(), e.GetValue()};
    }
    // NaN equals nothing, itself included, so when no exception is raised the result cannot match
    // an expected tuple.
    const T nan = std::numeric_limits<T>::quiet_NaN();
    return {nan, nan, nan};
}

} // namespace

TEST(ArcTest, QuarterArcHasExactEndsBoxAndLength) {
    const hb2dArc<double> arc({0, 0}, 1, 0, 90);
    EXPECT_EQ(arc.GetStartPoint(), P(1, 0));
    // std::cos of the double nearest to a quarter turn gives about 6e-17, not 0. The exact
    // comparison therefore requires multiples of 90 degrees to be treated without that rounding,
    // and the box corner (0, 0) below depends on it as well.
    EXPECT_EQ(arc.GetEndPoint().x, 0.0);
    EXPECT_DOUBLE_EQ(arc.GetEndPoint().y, 1.0);
    const hb2dBoundingBox<double>& box = arc.GetBoundingBox();
    EXPECT_EQ(box.min, P(0, 0));
    EXPECT_DOUBLE_EQ(box.max.x, 1.0);
    EXPECT_DOUBLE_EQ(box.max.y, 1.0);
    EXPECT_DOUBLE_EQ(arc.GetLength(), halfPi);
    EXPECT_TRUE(arc.IsContinuous(0));
}

TEST(ArcTest, ReversedQuarterArcIsSeenFromItsOtherEnd) {
    hb2dArc<double> arc({0, 0}, 1, 0, 90);
    const P start = arc.GetStartPoint();
    const P end = arc.GetEndPoint();
    // Copied before the reversal, since GetBoundingBox returns a reference and comparing that with
    // itself would prove nothing.
    const hb2dBoundingBox<double> box = arc.GetBoundingBox();
    arc.Reverse();
    EXPECT_TRUE(arc.IsReversed());
    EXPECT_EQ(arc.GetStartPoint(), end);
    EXPECT_EQ(arc.GetEndPoint(), start);
    // The reversed arc starts at the old end angle, 0 + 90, and its sweep changes sign; box and
    // length do not depend on the direction.
    EXPECT_EQ(arc.GetStartAngle(), 90.0);
    EXPECT_EQ(arc.GetSweepAngle(), -90.0);
    EXPECT_EQ(arc.GetBoundingBox(), box);
    EXPECT_DOUBLE_EQ(arc.GetLength(), halfPi);
}

TEST(ArcTest, ReversedPointsComputedFreshMatchTheSwappedCache) {
    // Reverse before any point was read, then read: the points come from the reversed angles.
    hb2dArc<double> arc({2, -1}, 3, 30, 100);
    hb2dArc<double> fresh = arc;
    // These reads fill the point cache of arc alone; fresh was copied earlier and has to compute
    // its points after the reversal. Both ways must give the same bits.
    arc.GetStartPoint();
    arc.GetEndPoint();
    arc.Reverse();
    fresh.Reverse();
    EXPECT_EQ(fresh.GetStartPoint(), arc.GetStartPoint());
    EXPECT_EQ(fresh.GetEndPoint(), arc.GetEndPoint());
    // A second reversal must bring back exactly 30 and 100 degrees, not values that drifted
    // through the end angle 130.
    arc.Reverse();
    EXPECT_FALSE(arc.IsReversed());
    EXPECT_EQ(arc.GetStartAngle(), 30.0);
    EXPECT_EQ(arc.GetSweepAngle(), 100.0);
}

TEST(ArcTest, ArcAcrossZeroDegreesCoversTheRightmostPoint) {
    // The arc runs from 350 to 370 degrees and so passes the rightmost point, x = 2 + 5 = 7. Seen
    // from the other end its start is 370 - 360 = 10, brought back into the allowed range of 0 to
    // 360.
    hb2dArc<double> arc({2, 3}, 5, 350, 20);
    EXPECT_EQ(arc.GetBoundingBox().max.x, 7.0);
    arc.Reverse();
    EXPECT_EQ(arc.GetStartAngle(), 10.0);
    EXPECT_EQ(arc.GetSweepAngle(), -20.0);
    EXPECT_EQ(arc.GetBoundingBox().max.x, 7.0);
}

TEST(ArcTest, FullCircleEndsWhereItStartsBitForBit) {
    // Taking the sine and cosine of start and of start + 360 separately could round differently,
    // which would leave a tiny gap in the circle. Starts off the axes and both directions are
    // tried for that reason.
    for (double start : {0.0, 30.0, 123.456, 359.9}) {
        for (double sweep : {360.0, -360.0}) {
            hb2dArc<double> arc({1, 2}, 3, start, sweep);
            SCOPED_TRACE(testing::Message() << "start " << start << " sweep " << sweep);
            EXPECT_EQ(arc.GetStartPoint(), arc.GetEndPoint());
            const hb2dBoundingBox<double>& box = arc.GetBoundingBox();
            EXPECT_NEAR(box.min.x, -2, 1e-14);
            EXPECT_NEAR(box.max.x, 4, 1e-14);
            EXPECT_NEAR(box.min.y, -1, 1e-14);
            EXPECT_NEAR(box.max.y, 5, 1e-14);
            const P point = arc.GetStartPoint();
            arc.Reverse();
            EXPECT_EQ(arc.GetSweepAngle(), -sweep);
            EXPECT_EQ(arc.GetStartPoint(), point);
            EXPECT_EQ(arc.GetEndPoint(), point);
        }
    }
    // A fresh reversed full circle computes its points from the end angle: the same angle.
    hb2dArc<double> arc({1, 2}, 3, 30, 360);
    // The point is read from a temporary copy, so arc itself has no cached points when it is
    // reversed.
    const P point = hb2dArc<double>(arc).GetStartPoint();
    arc.Reverse();
    EXPECT_EQ(arc.GetStartPoint(), point);
    EXPECT_EQ(arc.GetEndPoint(), point);
}

// Start and sweep are in degrees. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct BoxCase {
    const char* name;
    double start;
    double sweep;
};

class ArcBoxTest : public testing::TestWithParam<BoxCase> {};

// The box must hold every point of the arc and touch its extreme points: checked against a
// dense sampling of the arc with the standard library's sine and cosine.
TEST_P(ArcBoxTest, BoxIsTheTightBoxOfTheArc) {
    const BoxCase& c = GetParam();
    const P centre(-1.5, 2.5);
    const double r = 2;
    for (bool reversed : {false, true}) {
        hb2dArc<double> arc(centre, r, c.start, c.sweep);
        if (reversed) {
            arc.Reverse();
        }
        SCOPED_TRACE(reversed ? "reversed" : "as built");
        const hb2dBoundingBox<double> box = arc.GetBoundingBox();
        hb2dBoundingBox<double> sampled;
        // For a full circle a step is 0.018 degrees, so the nearest sample misses an extreme by at
        // most about 2.5e-8 at radius 2, far inside the 1e-6 allowed below.
        const int steps = 20000;
        for (int i = 0; i <= steps; ++i) {
            // The samples follow the angles as built even for the reversed arc, because reversing
            // does not change which points the arc covers.
            const double a = (c.start + c.sweep * i / steps) * std::numbers::pi / 180;
            const P p = centre + r * P(std::cos(a), std::sin(a));
            hb2dBoundingBox<double> one;
            one.SetFromPoints(p, p);
            sampled.Unite(one);
            // These four checks show that the box is large enough; the four after the loop show
            // that it is no larger than needed.
            EXPECT_GE(p.x, box.min.x - 1e-12);
            EXPECT_LE(p.x, box.max.x + 1e-12);
            EXPECT_GE(p.y, box.min.y - 1e-12);
            EXPECT_LE(p.y, box.max.y + 1e-12);
        }
        EXPECT_NEAR(box.min.x, sampled.min.x, 1e-6);
        EXPECT_NEAR(box.min.y, sampled.min.y, 1e-6);
        EXPECT_NEAR(box.max.x, sampled.max.x, 1e-6);
        EXPECT_NEAR(box.max.y, sampled.max.y, 1e-6);
    }
}

// The cases differ in which axis extremes they pass. AlmostFull misses just the one at 0 degrees,
// so its box ends about 3e-4 short of the full circle's on the right, which the 1e-6 margin can
// tell apart. ZeroSweep is a single point with a box of no size.
INSTANTIATE_TEST_SUITE_P(Quadrants, ArcBoxTest,
                         testing::Values(BoxCase{"WithinFirstQuadrant", 10, 70},
                                         BoxCase{"AcrossNinety", 45, 90},
                                         BoxCase{"AcrossNinetyClockwise", 135, -90},
                                         BoxCase{"AcrossZeroClockwise", 10, -20},
                                         BoxCase{"AcrossThreeSixty", 300, 120},
                                         BoxCase{"ThreeQuarters", 0, 270},
                                         BoxCase{"HalfFromNinety", 90, 180},
                                         BoxCase{"AlmostFull", 1, 358},
                                         BoxCase{"AlmostFullClockwise", 359, -358},
                                         BoxCase{"FullFromTwenty", 20, 360},
                                         BoxCase{"FullClockwise", 200, -360},
                                         BoxCase{"WrappingFromThreeSixty", 360, 200},
                                         BoxCase{"ZeroSweep", 45, 0}),
                         [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST(ArcTest, SettersCheckTheFixedLimits) {
    hb2dArc<double> arc;
    // The tuple holds minimum, maximum and rejected value, in that order.
    EXPECT_EQ(RangeErrorOf<double>([&] { arc.SetSweepAngle(360.5); }), std::make_tuple(-360.0, 360.0, 360.5));
    EXPECT_EQ(RangeErrorOf<double>([&] { arc.SetStartAngle(-0.1); }), std::make_tuple(0.0, 360.0, -0.1));
    EXPECT_EQ(RangeErrorOf<double>([&] { arc.SetRadius(-1); }), std::make_tuple(0.0, 1e308, -1.0));
    // The limits themselves are allowed, and a start of 360 is kept as given, not turned into 0.
    EXPECT_EQ(ErrorOf([&] { arc.SetStartAngle(360); }), noError);
    EXPECT_EQ(ErrorOf([&] { arc.SetSweepAngle(-360); }), noError);
    EXPECT_EQ(arc.GetStartAngle(), 360.0);
    const std::wstring message = ErrorOf([&] { arc.SetSweepAngle(361); }).second;
    EXPECT_EQ(message, L"Given value (361.000000) is greater than allowed max value (360.000000)");

    // The float arc has its own upper radius limit, 3e38, as 1e308 does not fit in a float.
    hb2dArc<float> floatArc;
    EXPECT_EQ(RangeErrorOf<float>([&] { floatArc.SetRadius(-2); }), std::make_tuple(0.0f, 3e38f, -2.0f));
}

TEST(ArcTest, ConstructorRejectsOutOfRangeValues) {
    // One argument is out of range at a time, radius, then start, then sweep, so the reported
    // limits show which check raised the error.
    EXPECT_EQ(RangeErrorOf<double>([] { hb2dArc<double>({0, 0}, -1, 0, 90); }), std::make_tuple(0.0, 1e308, -1.0));
    EXPECT_EQ(RangeErrorOf<double>([] { hb2dArc<double>({0, 0}, 1, 400, 90); }), std::make_tuple(0.0, 360.0, 400.0));
    EXPECT_EQ(RangeErrorOf<double>([] { hb2dArc<double>({0, 0}, 1, 0, -400); }), std::make_tuple(-360.0, 360.0, -400.0));
}

TEST(ArcTest, SettersMarkTheCachesStale) {
    hb2dArc<double> arc({0, 0}, 1, 0, 90);
    // Reading the box first fills the cache; without that the setters would have nothing stale to
    // replace. From 180 degrees the quarter ends at (0, -1), while a stale box would still have
    // its lower edge at 0.
    arc.GetBoundingBox();
    arc.SetStartAngle(180);
    EXPECT_DOUBLE_EQ(arc.GetStartPoint().x, -1);
    EXPECT_DOUBLE_EQ(arc.GetEndPoint().y, -1);
    EXPECT_DOUBLE_EQ(arc.GetBoundingBox().min.y, -1);
    arc.SetRadius(2);
    EXPECT_DOUBLE_EQ(arc.GetStartPoint().x, -2);
    // The setters add up: radius 2, start 180 and sweep -90 put the end at 90 degrees, which is
    // (0, 2).
    arc.SetSweepAngle(-90);
    EXPECT_DOUBLE_EQ(arc.GetEndPoint().y, 2);
}

// The ends lie on the unit circle about the origin, to within 1e-13; startAngle and sweep are the
// expected results, in degrees.
struct EndPointCase {
    const char* name;
    P start;
    P end;
    bool clockwise;
    double startAngle;
    double sweep;
};

class ArcFromEndPointsTest : public testing::TestWithParam<EndPointCase> {};

TEST_P(ArcFromEndPointsTest, SweepFollowsTheDirection) {
    const EndPointCase& c = GetParam();
    const hb2dArc<double> arc({0, 0}, c.start, c.end, c.clockwise);
    EXPECT_NEAR(arc.GetStartAngle(), c.startAngle, 1e-12);
    EXPECT_NEAR(arc.GetSweepAngle(), c.sweep, 1e-12);
    EXPECT_NEAR(arc.GetRadius(), 1, 1e-13);
    // The given points are the cached ends, bit for bit.
    EXPECT_EQ(arc.GetStartPoint(), c.start);
    EXPECT_EQ(arc.GetEndPoint(), c.end);
}

// The direction decides which way round the arc goes: (1, 0) to (0, 1) is 90 degrees
// counterclockwise but -270 clockwise. For coinciding ends the two directions differ in kind:
// counterclockwise gives an empty sweep of 0, clockwise a full circle of -360.
INSTANTIATE_TEST_SUITE_P(Directions, ArcFromEndPointsTest,
                         testing::Values(EndPointCase{"QuarterCounterclockwise", {1, 0}, {0, 1}, false, 0, 90},
                                         EndPointCase{"QuarterClockwise", {1, 0}, {0, 1}, true, 0, -270},
                                         EndPointCase{"BackwardsCounterclockwise", {0, 1}, {1, 0}, false, 90, 270},
                                         EndPointCase{"BackwardsClockwise", {0, 1}, {1, 0}, true, 90, -90},
                                         EndPointCase{"SameDirectionCounterclockwise", {0, -1}, {0, -1}, false, 270, 0},
                                         EndPointCase{"SameDirectionClockwise", {0, -1}, {0, -1}, true, 270, -360},
                                         EndPointCase{"WithinTolerance", {1 + 1e-13, 0}, {-1, 0}, false, 0, 180}),
                         [](const testing::TestParamInfo<EndPointCase>& info) { return info.param.name; });

TEST(ArcTest, EndPointsAtDifferentDistancesAreRejected) {
    const Error distance{0, L"Provided start/end points to Arc constructor are in different distance from center."};
    EXPECT_EQ(ErrorOf([] { hb2dArc<double>({0, 0}, {1, 0}, {0, 1.001}, false); }), distance);
    // At radius 1 a difference of 1e-10 is already too much, while the WithinTolerance case above
    // passes with 1e-13.
    EXPECT_EQ(ErrorOf([] { hb2dArc<double>({0, 0}, {1, 0}, {0, 1 + 1e-10}, true); }), distance);
}

TEST(ArcTest, ExplicitEndPointsMustAgreeWithTheValues) {
    const P start(1e-14, 1);
    const P end(-1, 1e-14);
    // Both points are 1e-14 away from the computed ones, (0, 1) and (-1, 0). They are accepted and
    // then returned as given, which lets an arc share exact coordinates with its neighbour.
    const hb2dArc<double> arc({0, 0}, 1, 90, 90, start, end);
    EXPECT_EQ(arc.GetStartPoint(), start);
    EXPECT_EQ(arc.GetEndPoint(), end);
    const Error conflict{0, L"cadcam::hb2dArc<double>::hb2dArc: Arc end points are in conflict with other data."};
    // From 90 degrees a sweep of 90 ends at (-1, 0), so the end (0, -1) contradicts the angles.
    // The next case has the right end but a start that is 1e-9 off, which is also refused.
    EXPECT_EQ(ErrorOf([] { hb2dArc<double>({0, 0}, 1, 90, 90, {0, 1}, {0, -1}); }), conflict);
    EXPECT_EQ(ErrorOf([] { hb2dArc<double>({0, 0}, 1, 90, 90, {1e-9, 1}, {-1, 0}); }), conflict);
    EXPECT_EQ(ErrorOf([] { hb2dArc<float>({0, 0}, 1, 90, 90, {1, 0}, {-1, 0}); }).second,
              L"cadcam::hb2dArc<float>::hb2dArc: Arc end points are in conflict with other data.");
}

TEST(ArcTest, CopiesKeepCachesAndDirection) {
    // The given points differ slightly from those the angles would yield, so the exact comparisons
    // below fail if a copy recomputes its points instead of taking them over.
    hb2dArc<double> arc({0, 0}, 1, 90, 90, {1e-14, 1}, {-1, 1e-14});
    arc.Reverse();
    const hb2dArc<double> copy(arc);
    EXPECT_TRUE(copy.IsReversed());
    EXPECT_EQ(copy.GetStartPoint(), P(-1, 1e-14));
    EXPECT_EQ(copy.GetEndPoint(), P(1e-14, 1));
    EXPECT_EQ(copy.GetStartAngle(), 180.0);
    hb2dArc<double> assigned;
    assigned = arc;
    EXPECT_EQ(assigned.GetStartPoint(), P(-1, 1e-14));
    EXPECT_EQ(assigned.GetSweepAngle(), -90.0);
}

TEST(ArcTest, FloatArcBehavesLikeTheDoubleOne) {
    hb2dArc<float> arc({0, 0}, 2, 0, 90);
    EXPECT_EQ(arc.GetStartPoint(), hbTPoint2d<float>(2, 0));
    EXPECT_EQ(arc.GetEndPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(arc.GetLength(), static_cast<float>(std::numbers::pi));
    const hb2dArc<float> full({1, 1}, 1, 45, -360);
    EXPECT_EQ(full.GetStartPoint(), full.GetEndPoint());
    const hb2dArc<float> fromPoints({0, 0}, {1, 0}, {0, 1}, true);
    // Near 270 neighbouring floats are about 3e-5 apart, so the margin allows roughly three steps
    // of rounding.
    EXPECT_NEAR(fromPoints.GetSweepAngle(), -270.0f, 1e-4f);
}
