/*
 * Checks the geometry helpers behind barrel-shaped cutters against worked numbers. The two fillet
 * calculations must agree on one shared circle and must refuse input for which no fillet exists,
 * each with its own error code. The last two tests pin down how angles are normalised and how
 * directions close to an axis are snapped to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "approximation/hbBarrelFillet.h"
#include "approximation/hbDirectionAngle.h"
#include "approximation/tests/ProfileBuilder.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::CodeOf;
using Point = hbTPoint2d<double>;

namespace {

::testing::AssertionResult Near(const Point& actual, const Point& expected, double tolerance) {
    // A NaN coordinate makes the comparison false and so counts as a failure.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x
                                         << ", " << expected.y << ")";
}

} // namespace

TEST(BarrelFillet, WorkedValuesOfBothComputations) {
    // D 20, p 0.01: maximum radius 9.99, barrel radius 24.99, fillet radius 0.99, centre height 0;
    // the advanced form with the centre at (-15, 0) describes the same circle.
    const hbBarrelFilletParameters plain = CalculateBarrelMillFillet(9.99, 24.99, 0.99, 0);
    // The centre at -15 is the plain form's maximum radius less its barrel radius, 9.99 - 24.99.
    const hbBarrelFilletParameters advanced = CalculateBarrelAdvancedMillFillet(24.99, 0.99, 0, -15);
    for (const hbBarrelFilletParameters& F : {plain, advanced}) {
        // The fillet centre lies 24.99 - 0.99 = 24 from the barrel centre and 0.99 above the
        // bottom, so x = -15 + sqrt(24 * 24 - 0.99 * 0.99) = 8.979573. Stretching that direction
        // from 24 to 24.99 gives the barrel point.
        EXPECT_TRUE(Near(F.filletCenter, {8.979573, 0.99}, 1e-6));
        EXPECT_TRUE(Near(F.barrelCenter, {-15, 0}, 1e-12));
        EXPECT_TRUE(Near(F.bottomPoint, {8.979573, 0}, 1e-6));
        EXPECT_EQ(F.bottomPoint.y, 0);
        EXPECT_TRUE(Near(F.barrelPoint, {9.968730, 1.030838}, 1e-6));
        // The fillet touches the barrel from inside at the barrel point.
        EXPECT_NEAR(std::hypot(F.barrelPoint.x - F.filletCenter.x, F.barrelPoint.y - F.filletCenter.y), 0.99, 1e-9);
        EXPECT_NEAR(std::hypot(F.barrelPoint.x - F.barrelCenter.x, F.barrelPoint.y - F.barrelCenter.y), 24.99, 1e-9);
    }
}

TEST(BarrelFillet, RefusesFilletsThatDoNotExist) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double maxRadius, profileRadius, cornerRadius, centerHeight;
        int code;
    };
    // The rows with -1 expect no error. The centres are 24 apart, so their height difference must
    // stay within 24. The limits differ: a barrel centre 24 below the fillet centre (0.99 - 24) is
    // refused, while one 24 above it (24.99) is accepted.
    const Case plain[] = {
        {"ordinary", 9.99, 24.99, 0.99, 0, -1},
        {"barrel and fillet radii within 1e-12", 9.99, 1 + 5e-13, 1, 0, 2294},
        {"fillet centre as high as the barrel allows", 9.99, 24.99, 0.99, 0.99 - 24, 2294},
        {"fillet centre just below that", 9.99, 24.99, 0.99, 0.99 - 24 * 0.99999999999, -1},
        {"barrel centre so high that the direction is straight down", 9.99, 24.99, 0.99, 24.99, -1},
        {"barrel centre above that: no fillet (square root of a negative number)", 9.99, 24.99, 0.99, 25.5, 2294},
        {"not a number", 9.99, 24.99, 0.99, nan, 2294},
    };
    for (const Case& c : plain) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeOf([&] { CalculateBarrelMillFillet(c.maxRadius, c.profileRadius, c.cornerRadius, c.centerHeight); }),
                  c.code);
    }
    struct AdvancedCase {
        const char* name;
        double profileRadius, cornerRadius, centerHeight, centerRadialPosition;
        int code;
    };
    // The upper limit on the centre height is the barrel radius itself, with 1e-12 of slack. At
    // -30 the height difference is 30.99, more than the 24 between the centres. A NaN radial
    // position is expected to pass without an error, unlike a NaN radius.
    const AdvancedCase advanced[] = {
        {"ordinary", 24.99, 0.99, 0, -15, -1},
        {"centre at the barrel radius", 24.99, 0.99, 24.99, -15, -1},
        {"centre above the barrel radius by more than 1e-12", 24.99, 0.99, 24.99 + 1e-11, -15, 2295},
        {"centre far below: no fillet (square root of a negative number)", 24.99, 0.99, -30, -15, 2295},
        {"barrel and fillet radii within 1e-12", 1 + 5e-13, 1, 1, -15, 2295},
        {"not a number", 24.99, 0.99, 0, nan, -1},
        {"radius not a number", nan, 0.99, 0, -15, 2295},
    };
    for (const AdvancedCase& c : advanced) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeOf([&] {
                      CalculateBarrelAdvancedMillFillet(c.profileRadius, c.cornerRadius, c.centerHeight,
                                                        c.centerRadialPosition);
                  }),
                  c.code);
    }
}

TEST(BarrelFillet, NormalizeAngleAddsOneTurnOnce) {
    struct Case {
        double angle, expected;
    };
    // The result need not lie in [0, 360): -400 becomes -40 after its single turn, and 370 is left
    // alone.
    for (const Case& c : {Case{-90, 270}, Case{0, 0}, Case{-360, 0}, Case{-400, -40}, Case{370, 370}, Case{45, 45}}) {
        // NormalizeAngle changes its argument in place, so it gets a copy and the row keeps its
        // input for the failure text.
        double angle = c.angle;
        approximationtest::ProfileBuilder::NormalizeAngle(angle);
        EXPECT_EQ(angle, c.expected) << c.angle;
    }
}

TEST(BarrelFillet, DirectionAngleSnapsToTheAxes) {
    struct Case {
        double dx, dy, expected;
    };
    // Components of 1e-13 count as zero and 2e-12 does not. Without the snap, (3, -1e-13) would
    // give a tiny negative angle instead of 0. The zero vector is expected to point straight down.
    const Case cases[] = {
        {0, 0, -90},    {1e-13, 5, 90},   {1e-13, -5, -90}, {-3, 1e-13, 180}, {3, -1e-13, 0},
        {1, 1, 45},     {-1, -1, -135},   {1, -1, -45},     {-1, 1, 135},     {2e-12, 1, 90 - 2e-12 * 180 / M_PI},
    };
    // The tolerance has to be this fine: the last row differs from 90 by only about 1.1e-10
    // degrees.
    for (const Case& c : cases)
        EXPECT_NEAR(DirectionAngle(c.dx, c.dy), c.expected, 1e-12) << c.dx << ", " << c.dy;
}
