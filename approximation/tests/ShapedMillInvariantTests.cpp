// What the dovetail, taper, lollipop, barrel, convex-tip mill and boring-bar profiles must
// satisfy whatever their sizes: one chain without gaps split at the cutting length, a finite
// profile right of the axis or a clean error across their parameter ranges, and at profile
// tolerance 0 the tool's closed-form volume.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "approximation/kinds/hbBarrelAdvancedMillApproximation.h"
#include "approximation/kinds/hbBarrelMillApproximation.h"
#include "approximation/kinds/hbBoreBarApproximation.h"
#include "approximation/kinds/hbConvexTipMillApproximation.h"
#include "approximation/kinds/hbDoveMillApproximation.h"
#include "approximation/kinds/hbLolMillApproximation.h"
#include "approximation/kinds/hbTaperMillApproximation.h"
#include "approximation/tests/MillTools.h"
#include "approximation/tests/ProfileChecks.h"
#include "approximation/tests/ProfileVolume.h"
#include "foundation/hbException.h"

using namespace cadcam;
using namespace approximationtest;
using Point = hbTPoint2d<double>;

namespace {

constexpr double pi = std::numbers::pi;

// The tool is built inside make and not when the table is filled. Errors from building a tool or
// its approximation thus arise where the test can catch them and name the case.
struct Case {
    std::string name;
    std::function<Approximated()> make;
};

// std::to_string prints six decimals, so 9.999999 and 10 stay apart in a trace, but values that
// differ by less than 1e-6 can end up with the same name.
std::string Name(const char* kind, double value, double pt) {
    return std::string(kind) + " " + std::to_string(value) + ", pt " + std::to_string(pt);
}

// The ordinary tools of each kind at profile tolerances 0 and 0.01, cut in the middle of their
// flank and at their top.
std::vector<Case> OrdinaryCases() {
    std::vector<Case> cases;
    // Tolerance 0 keeps the nominal outline and 0.01 pulls it in slightly. At 0.3 the tolerance is
    // larger than the 0.2 corners used below, so those corners have no radius left. The lambdas
    // capture by value because they run after pt has gone out of scope.
    for (const double pt : {0.0, 0.01, 0.3}) {
        cases.push_back({Name("dovetail, Lc", 8, pt), [=] {
                             return Approximate<hbDoveMillApproximation<double>>(DoveMill(20, 1, 45, 8, 30), pt);
                         }});
        cases.push_back({Name("taper, Lc", 20, pt), [=] {
                             return Approximate<hbTaperMillApproximation<double>>(TaperMill(10, 0.5, 10, 20, 40), pt);
                         }});
        // Here the cutting length equals the tool length, so the split falls on the top of the
        // profile and nothing remains for the non-cutting part.
        cases.push_back({Name("taper, Lc", 40, pt), [=] {
                             return Approximate<hbTaperMillApproximation<double>>(TaperMill(10, 0.5, 10, 40, 40), pt);
                         }});
        cases.push_back({Name("lollipop, Lc", 10, pt), [=] {
                             return Approximate<hbLolMillApproximation<double>>(LolMill(10, 6, 10, 30), pt);
                         }});
        // The ball's centre is at y = 5, so a cutting length of 4 splits the ball's arc below its
        // widest point instead of splitting a straight line.
        cases.push_back({Name("lollipop cut in the ball, Lc", 4, pt), [=] {
                             return Approximate<hbLolMillApproximation<double>>(LolMill(10, 6, 4, 30), pt);
                         }});
        cases.push_back({Name("barrel, Lc", 15, pt), [=] {
                             return Approximate<hbBarrelMillApproximation<double>>(
                                 BarrelMill(20, 5, 10, 25, 1, 15, 15, 40), pt);
                         }});
        cases.push_back({Name("barrel with a fillet smaller than pt, Lc", 15, pt), [=] {
                             return Approximate<hbBarrelMillApproximation<double>>(
                                 BarrelMill(20, 5, 10, 25, 0.2, 15, 15, 40), pt);
                         }});
        cases.push_back({Name("barrel without a fillet, Lc", 15, pt), [=] {
                             return Approximate<hbBarrelMillApproximation<double>>(
                                 BarrelMill(20, 5, 10, 25, 0, 15, 15, 40), pt);
                         }});
        cases.push_back({Name("advanced barrel, Lc", 15, pt), [=] {
                             return Approximate<hbBarrelAdvancedMillApproximation<double>>(
                                 BarrelAdvancedMill(20, 25, 1, 10, 0, -15, 15, 40), pt);
                         }});
        cases.push_back({Name("convex tip with a flat, Lc", 20, pt), [=] {
                             return Approximate<hbConvexTipMillApproximation<double>>(
                                 ConvexTipMill(20, 1, 15, 2, 20, 40), pt);
                         }});
        cases.push_back({Name("convex tip with a corner below pt, Lc", 20, pt), [=] {
                             return Approximate<hbConvexTipMillApproximation<double>>(
                                 ConvexTipMill(20, 0.2, 15, 2, 20, 40), pt);
                         }});
        cases.push_back({Name("boring bar, Lc", 30, pt), [=] {
                             return Approximate<hbBoreBarApproximation<double>>(BoreBar(20, 2, 10, 30, 50), pt);
                         }});
    }
    return cases;
}

::testing::AssertionResult IsFinite(const hb2dContour<double>& contour) {
    // Looks at the end points of the members and stops at the first that is NaN or infinite. An
    // empty contour passes.
    for (const auto& member : contour) {
        const Point a = member->GetStartPoint();
        const Point b = member->GetEndPoint();
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
            return ::testing::AssertionFailure() << "a member from (" << a.x << ", " << a.y << ") to (" << b.x << ", "
                                                 << b.y << ")";
    }
    return ::testing::AssertionSuccess();
}

// Builds the tool and its approximation: either a clean misc::hbException or a finite profile
// right of the axis.
void ExpectProfileOrCleanError(const Case& c) {
    SCOPED_TRACE(c.name);
    // Building the tool and the approximation belongs inside the try, since either may refuse the
    // parameters. An exception of another type is not caught here and makes the test fail.
    try {
        const Approximated a = c.make();
        EXPECT_TRUE(IsFinite(a.approximation->GetCuttingPartContour()));
        EXPECT_TRUE(IsFinite(a.approximation->GetNonCuttingPartContour()));
        // The half-profile check is binding for a cutting contour that is continuous within 1e-12.
        // One with gaps is let through here and is judged by the other checks.
        EXPECT_TRUE(IsHalfProfile(a.approximation->GetCuttingPartContour()) ||
                    !a.approximation->GetCuttingPartContour().IsContinuous(1e-12));
        // Tests both parts joined together, with room for rounding of 1e-12 to the left of the
        // axis.
        EXPECT_GE(a.approximation->BuildContour({.cuttingPart = true, .nonCuttingPart = true}, false)
                      .GetBoundingBox()
                      .min.x,
                  -1e-12);
    } catch (const misc::hbException&) {
        // A clean refusal.
    }
}

} // namespace

// The cutting and non-cutting parts have to be one chain cut in two at the cutting length: the
// first stays below it, the second above it, they meet in the same point, and the chain ends at
// the tool length.
TEST(ShapedMillInvariants, OneChainSplitAtTheCuttingLength) {
    for (const Case& c : OrdinaryCases()) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        const double lc = a.tool->GetCuttingLength();
        const hb2dContour<double>& cutting = a.approximation->GetCuttingPartContour();
        const hb2dContour<double>& nonCutting = a.approximation->GetNonCuttingPartContour();
        // The checks below use the start and end points of this contour, so an empty one has to
        // end the test at once.
        ASSERT_FALSE(cutting.IsEmpty());
        EXPECT_TRUE(IsHalfProfile(cutting));
        EXPECT_TRUE(IsHalfProfile(nonCutting));
        // The start must lie exactly on the axis. Its height is left open because it differs by
        // kind: a convex tip with a flat starts at y = 0, while other profiles start at the
        // profile tolerance.
        EXPECT_EQ(cutting.GetStartPoint().x, 0);
        EXPECT_LE(cutting.GetBoundingBox().max.y, lc + 1e-9);
        // With nothing above the cutting length, the cutting part itself has to reach the top of
        // the tool. There is no joint to compare, so the remaining checks are skipped.
        if (nonCutting.IsEmpty()) {
            EXPECT_NEAR(cutting.GetEndPoint().y, a.tool->GetToolLength(), 1e-9);
            continue;
        }
        EXPECT_GE(nonCutting.GetBoundingBox().min.y, lc - 1e-9);
        // The joint is held to 1e-12, tighter than the 1e-9 for heights, because both parts should
        // carry the same split point.
        EXPECT_NEAR(cutting.GetEndPoint().x, nonCutting.GetStartPoint().x, 1e-12);
        EXPECT_NEAR(cutting.GetEndPoint().y, nonCutting.GetStartPoint().y, 1e-12);
        EXPECT_NEAR(nonCutting.GetEndPoint().y, a.tool->GetToolLength(), 1e-9);
    }
}

// Runs the parameters through and beyond their useful ranges. It does not say which values must
// build and which must fail, just that the outcome is a finite profile right of the axis or an
// hbException.
TEST(ShapedMillInvariants, ParameterSweepsGiveProfilesOrCleanErrors) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Case> cases;
    for (const double pt : {0.0, 0.01}) {
        // The flank of a sharp dovetail leans in by 8 * tan(alpha) over the cutting length. At 51
        // degrees that is about 9.88 and still fits the radius 10, at 60 degrees it is about 13.86
        // and crosses the axis. The tangent grows without bound towards 90, and 200, 300, NaN and
        // infinity are no usable angles at all.
        for (const double alpha : {-89.0, -60.0, -30.0, 0.0, 10.0, 30.0, 45.0, 50.0, 51.0, 60.0, 80.0, 89.0, 90.0, 200.0,
                                   300.0, nan, inf}) {
            cases.push_back({Name("dovetail angle", alpha, pt), [=] {
                                 return Approximate<hbDoveMillApproximation<double>>(DoveMill(20, 1, alpha, 8, 30), pt);
                             }});
            cases.push_back({Name("boring-bar side angle", alpha, pt), [=] {
                                 return Approximate<hbBoreBarApproximation<double>>(BoreBar(20, 2, alpha, 30, 50), pt);
                             }});
        }
        // Steep tapers stay valid but get very wide: at 89 degrees a flank 40 high widens the
        // radius by about 40 * 57.29 = 2292.
        for (const double beta : {0.1, 1.0, 30.0, 60.0, 89.0}) {
            cases.push_back({Name("taper angle", beta, pt), [=] {
                                 return Approximate<hbTaperMillApproximation<double>>(TaperMill(10, 0.5, beta, 20, 40),
                                                                                      pt);
                             }});
        }
        // The values crowd around the ball's diameter of 10. The angle where the neck meets the
        // ball depends on the ratio of neck radius to ball radius, and a ratio just above 1 has no
        // arc sine.
        for (const double neck : {0.1, 1.0, 5.0, 9.0, 9.999999, 10.0, 10 + 5e-7, 10 + 1e-6}) {
            cases.push_back({Name("lollipop neck", neck, pt), [=] {
                                 return Approximate<hbLolMillApproximation<double>>(LolMill(10, neck, 10, 30), pt);
                             }});
            // The same necks with the cut at y = 3, below the ball's centre at 5, so that the
            // split goes through the arc.
            cases.push_back({Name("lollipop neck, cut in the ball", neck, pt), [=] {
                                 return Approximate<hbLolMillApproximation<double>>(LolMill(10, neck, 3, 30), pt);
                             }});
        }
        // The fillet radius near the barrel radius, the barrel circle reaching just past the
        // upper radius, and the fillet centre near its highest and lowest.
        for (const double k4 : {0.0, 0.5, 10.0, 24.9, 25.0, 25.01, 30.0})
            cases.push_back({Name("barrel fillet radius", k4, pt), [=] {
                                 return Approximate<hbBarrelMillApproximation<double>>(
                                     BarrelMill(20, 5, 10, 25, k4, 15, 15, 40), pt);
                             }});
        // The barrel's centre lies one barrel radius inside the maximum radius, at x = k2 - 25.
        // With 30 it stands at x = 5, exactly under the upper radius 5. With -20 it is at -45, and
        // the circle ends at x = -20 without reaching the upper radius.
        for (const double k2 : {-19.9, -20.0, -20.1, 10.0, 29.9, 30.0, 30.1})
            cases.push_back({Name("barrel maximum radius", k2, pt), [=] {
                                 return Approximate<hbBarrelMillApproximation<double>>(
                                     BarrelMill(20, 5, k2, 25, 1, 15, 15, 40), pt);
                             }});
        // The upper height fixes the height of the barrel's centre. The upper radius 5 lies 20
        // from the centre's x = -15, so the centre is sqrt(625 - 400) = 15 below the upper height:
        // 40 puts it at 25, 41 at 26.
        for (const double k5 : {-40.0, -24.0, -23.0, 0.0, 15.0, 39.0, 40.0, 41.0})
            cases.push_back({Name("barrel upper height", k5, pt), [=] {
                                 return Approximate<hbBarrelMillApproximation<double>>(
                                     BarrelMill(20, 5, 10, 25, 1, k5, 15, 40), pt);
                             }});
        // At tolerance 0 the fillet's centre is at y = 1 and has to be 25 - 1 = 24 away from the
        // barrel's centre. That is possible for centre heights from 1 - 24 = -23 to 1 + 24 = 25,
        // and the values sit on and around these limits.
        for (const double k6 : {-40.0, -23.0, 0.0, 24.0, 24.99, 25.0, 25.01})
            cases.push_back({Name("advanced barrel centre height", k6, pt), [=] {
                                 return Approximate<hbBarrelAdvancedMillApproximation<double>>(
                                     BarrelAdvancedMill(20, 25, 1, 10, k6, -15, 15, 40), pt);
                             }});
        // The corner's centre is at x = 10 - 1 = 9 and must lie within tip - 1 of the tip circle's
        // centre. Without a flat, a tip radius of 10 just allows this and 10 - 1e-6 does not. The
        // flat of 8.9 ends close to the corner's centre, and a radius of 1000 makes the tip nearly
        // level.
        for (const double tip : {10 - 1e-6, 10.0, 10.5, 15.0, 1000.0})
            for (const double flat : {0.0, 2.0, 8.9})
                cases.push_back({Name(("convex tip, flat " + std::to_string(flat) + ", tip radius").c_str(), tip, pt),
                                 [=] {
                                     return Approximate<hbConvexTipMillApproximation<double>>(
                                         ConvexTipMill(20, 1, tip, flat, 20, 40), pt);
                                 }});
    }
    for (const Case& c : cases)
        ExpectProfileOrCleanError(c);
}

TEST(ShapedMillInvariants, VolumeAtProfileToleranceZero) {
    const auto frustum = [](double h, double a, double b) { return pi * h * (a * a + a * b + b * b) / 3; };
    const auto cap = [](double h, double radius) { return pi * h * h * (3 * radius - h) / 3; };
    const double tan10 = std::tan(10 * pi / 180);
    const double tan30 = std::tan(30 * pi / 180);
    // Height of the tip sphere's cap at the tool radius: 15 - sqrt(225 - 100), about 3.81966.
    const double tipCap = 15 - std::sqrt(225.0 - 100.0);
    // The barrel circle of radius 25 about (-15, 0) from (10, 0) up to (5, 15): the integral of
    // pi x^2 dy with x = -15 + sqrt(625 - y^2), then the default shoulder's shank of radius 10.
    const double root = (15 * 20 + 625 * std::asin(0.6)) / 2;
    // Expands (-15 + sqrt(625 - y^2))^2 to 225 - 30 sqrt(625 - y^2) + 625 - y^2 and integrates
    // each term from 0 to 15. The variable root is the integral of the square root, with sqrt(625
    // - 225) = 20 and asin(15 / 25). The shank adds 40 - 15 = 25 of height.
    const double barrel = pi * (225 * 15 - 30 * root + 625 * 15 - 15.0 * 15 * 15 / 3) + pi * 100 * 25;
    struct VolumeCase {
        const char* name;
        std::function<Approximated()> make;
        double volume;
    };
    // Corner radii are 0 here, which leaves cones, caps and cylinders with simple formulas. For
    // the lollipop the ball of radius 5 meets the neck radius 3 at y = 5 + sqrt(25 - 9) = 9, the
    // cone widens to 5 at y = 10, and the shank fills the 20 up to the top.
    const VolumeCase cases[] = {
        {"barrel without a fillet through Ptop",
         [] { return Approximate<hbBarrelMillApproximation<double>>(BarrelMill(20, 5, 10, 25, 0, 15, 15, 40), 0); },
         barrel},
        {"advanced barrel without a fillet through Ptop",
         [] {
             return Approximate<hbBarrelAdvancedMillApproximation<double>>(
                 BarrelAdvancedMill(20, 25, 0, 10, 0, -15, 15, 40), 0);
         },
         barrel},
        {"dovetail D 20, 30 degrees, Lc 8, Lt 30: the cone, then the default shoulder",
         [] { return Approximate<hbDoveMillApproximation<double>>(DoveMill(20, 0, 30, 8, 30), 0); },
         frustum(8, 10, 10 - 8 * tan30) + pi * 100 * 22},
        {"taper D 10, 10 degrees, Lt 40", [] {
             return Approximate<hbTaperMillApproximation<double>>(TaperMill(10, 0, 10, 20, 40), 0);
         },
         frustum(40, 5, 5 + 40 * tan10)},
        {"lollipop D 10, neck 6, Lc 10, Lt 30: ball cap to y 9, cone, shank",
         [] { return Approximate<hbLolMillApproximation<double>>(LolMill(10, 6, 10, 30), 0); },
         cap(9, 5) + frustum(1, 3, 5) + pi * 25 * 20},
        {"convex tip D 20, tip 15: the cap of the tip sphere, then the side",
         [] { return Approximate<hbConvexTipMillApproximation<double>>(ConvexTipMill(20, 0, 15, 0, 20, 40), 0); },
         cap(tipCap, 15) + pi * 100 * (40 - tipCap)},
        {"boring bar D 20, 10 degrees, Lc 30, Lt 50", [] {
             return Approximate<hbBoreBarApproximation<double>>(BoreBar(20, 0, 10, 30, 50), 0);
         },
         frustum(30, 10, 10 - 30 * tan10) + pi * (10 - 30 * tan10) * (10 - 30 * tan10) * 20},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        // The integral adds up along the profile, so the sum does not depend on where the chain is
        // split. Level steps such as a shoulder contribute nothing because dy is 0.
        const double volume = RevolvedVolume(a.approximation->GetCuttingPartContour()) +
                              RevolvedVolume(a.approximation->GetNonCuttingPartContour());
        // The margin is relative to the volume, since the cases differ in size.
        EXPECT_NEAR(volume, c.volume, 1e-9 * c.volume);
    }
}
