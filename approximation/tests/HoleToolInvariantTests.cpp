// What the drill, spot drill, centre drill, countersink, tap, counterbore and reamer profiles
// must satisfy whatever their sizes: one chain split at the cutting length, a finite profile
// right of the axis or a clean error across their parameter ranges, and at profile tolerance
// 0 the tool's closed-form volume.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "approximation/kinds/hbCSinkApproximation.h"
#include "approximation/kinds/hbCntrBoreApproximation.h"
#include "approximation/kinds/hbCtrDrillApproximation.h"
#include "approximation/kinds/hbDrillApproximation.h"
#include "approximation/kinds/hbReamerApproximation.h"
#include "approximation/kinds/hbSpotDrillApproximation.h"
#include "approximation/kinds/hbTapLHApproximation.h"
#include "approximation/kinds/hbTapRHApproximation.h"
#include "approximation/tests/HoleTools.h"
#include "approximation/tests/ProfileChecks.h"
#include "approximation/tests/ProfileVolume.h"
#include "foundation/hbException.h"

using namespace cadcam;
using namespace approximationtest;
using Point = hbTPoint2d<double>;

namespace {

// Checks hole tool profiles through tables of named, deferred builds. A Case pairs a trace name
// with a function that makes a tool and its approximation, so nothing is built until a test calls
// it under its own trace. OrdinaryCases feeds the strict test of the split at the cutting length,
// while the parameter sweep fills a wider list and hands it to ExpectProfileOrCleanError, which
// takes either a finite profile or a misc::hbException. The volume test keeps a separate table
// because its entries also carry a volume worked out by hand. The tests share no mutable state and
// can run in any order.
constexpr double pi = std::numbers::pi;

// The build is deferred so that an exception from it arises inside the test that calls make, where
// it can be caught and traced, and not while the list is being filled.
struct Case {
    std::string name;
    std::function<Approximated()> make;
};

// kind is copied into the result during the call, so the sweep may pass c_str() of a temporary
// string. std::to_string writes six decimals, so a value such as 1e-9 reads as 0.000000 in the
// trace.
std::string Name(const char* kind, double value, double pt) {
    return std::string(kind) + " " + std::to_string(value) + ", pt " + std::to_string(pt);
}

// The ordinary tools of each kind, cut in the middle of their cutting edge, above it and at
// their top.
std::vector<Case> OrdinaryCases() {
    // Gives 81 cases: for each of 3 tolerances, 8 tools at 3 cutting lengths and the centre drill
    // at 3 of its own. The tools here are 40 long, so Lc 40 leaves nothing above the cut.
    std::vector<Case> cases;
    for (const double pt : {0.0, 0.01, 0.3}) {
        for (const double lc : {1.5, 20.0, 40.0}) {
            // The lambdas capture by value because they run after these loops have ended;
            // capturing pt or lc by reference would dangle.
            cases.push_back({Name("drill, Lc", lc, pt), [=] {
                                 return Approximate<hbDrillApproximation<double>>(Drill(10, 118, lc, 40), pt);
                             }});
            cases.push_back({Name("spot drill, Lc", lc, pt), [=] {
                                 return Approximate<hbSpotDrillApproximation<double>>(SpotDrill(10, 90, lc, 40), pt);
                             }});
            cases.push_back({Name("countersink, Lc", lc, pt), [=] {
                                 return Approximate<hbCSinkApproximation<double>>(CSink(20, 1, 90, lc, 40), pt);
                             }});
            // At 180 degrees the flank has no rise, so at pt 0 even Lc 1.5 lies on the side,
            // whereas the 90 degree flank above reaches y = 9.586.
            cases.push_back({Name("flat countersink with a tip radius, Lc", lc, pt), [=] {
                                 return Approximate<hbCSinkApproximation<double>>(CSink(20, 1, 180, lc, 40), pt);
                             }});
            cases.push_back({Name("right-hand tap, Lc", lc, pt), [=] {
                                 return Approximate<hbTapRHApproximation<double>>(TapRH(12, 0.5, 120, lc, 40), pt);
                             }});
            cases.push_back({Name("left-hand tap, Lc", lc, pt), [=] {
                                 return Approximate<hbTapLHApproximation<double>>(TapLH(12, 0.5, 120, lc, 40), pt);
                             }});
            cases.push_back({Name("counterbore, Lc", lc, pt), [=] {
                                 return Approximate<hbCntrBoreApproximation<double>>(CntrBore(10, lc, 40), pt);
                             }});
            // k 0.1 on radius 5 gives a chamfer 0.5 high at pt 0, so Lc 1.5 cuts the side just
            // above it.
            cases.push_back({Name("reamer, Lc", lc, pt), [=] {
                                 return Approximate<hbReamerApproximation<double>>(Reamer(10, 0.1, lc, 40), pt);
                             }});
        }
        // The centre drill starts at Lc 9 so that the cut falls in its second cone, which at pt 0
        // runs from y = 6.798 to y = 11.994. A cut at 1.5 would meet the pilot instead.
        for (const double lc : {9.0, 20.0, 40.0})
            cases.push_back({Name("centre drill, Lc", lc, pt), [=] {
                                 return Approximate<hbCtrDrillApproximation<double>>(
                                     CtrDrill(10, 118, 60, 4, 8, lc, 40), pt);
                             }});
    }
    return cases;
}

::testing::AssertionResult IsFinite(const hb2dContour<double>& contour) {
    // Looks at the end points of the members and not at an arc's centre or radius. An empty
    // contour passes.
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
    // The trace is set before the try block so that it also names the case when an exception of
    // another type escapes and fails the test.
    SCOPED_TRACE(c.name);
    try {
        // Tool and approximation are both made here, so a misc::hbException from either step
        // counts as a refusal.
        const Approximated a = c.make();
        // Coordinates are tested before the bounding box below, because a minimum found by
        // comparisons can pass over a NaN.
        EXPECT_TRUE(IsFinite(a.approximation->GetCuttingPartContour()));
        EXPECT_TRUE(IsFinite(a.approximation->GetNonCuttingPartContour()));
        // A folded profile (a centre drill whose pilot side runs down) crosses the cutting
        // length more than once and leaves its cutting part in pieces.
        EXPECT_TRUE(IsHalfProfile(a.approximation->GetCuttingPartContour()) ||
                    !a.approximation->GetCuttingPartContour().IsContinuous(1e-12));
        // Both parts are joined so that one bound covers the whole profile; -1e-12 leaves room for
        // rounding at the axis.
        EXPECT_GE(a.approximation->BuildContour({.cuttingPart = true, .nonCuttingPart = true}, false)
                      .GetBoundingBox()
                      .min.x,
                  -1e-12);
    } catch (const misc::hbException&) {
        // A clean refusal.
    }
}

} // namespace

// Unlike the sweep, this test allows no refusal: an exception from make fails it. To add a tool to
// OrdinaryCases, choose sizes that build at all three tolerances.
TEST(HoleToolInvariants, OneChainSplitAtTheCuttingLength) {
    for (const Case& c : OrdinaryCases()) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        const double lc = a.tool->GetCuttingLength();
        const hb2dContour<double>& cutting = a.approximation->GetCuttingPartContour();
        const hb2dContour<double>& nonCutting = a.approximation->GetNonCuttingPartContour();
        // An assertion and not an expectation, because the end points read below need at least one
        // member. A failure here leaves the whole test, so later cases are not run.
        ASSERT_FALSE(cutting.IsEmpty());
        EXPECT_TRUE(IsHalfProfile(cutting));
        // This runs before the check for an empty part, so IsHalfProfile has to accept an empty
        // contour, as happens when the cutting length equals the tool length.
        EXPECT_TRUE(IsHalfProfile(nonCutting));
        // Compared exactly: the profile has to begin on the axis itself, not within rounding of
        // it.
        EXPECT_EQ(cutting.GetStartPoint().x, 0);
        EXPECT_LE(cutting.GetBoundingBox().max.y, lc + 1e-9);
        // With Lc 40 in a tool 40 long the cutting part reaches the top alone. The continue keeps
        // the checks below from asking an empty contour for its start point.
        if (nonCutting.IsEmpty()) {
            EXPECT_NEAR(cutting.GetEndPoint().y, a.tool->GetToolLength(), 1e-9);
            continue;
        }
        // Together with the upper bound on the cutting part, this shows that neither part strays
        // over the cutting length by more than 1e-9.
        EXPECT_GE(nonCutting.GetBoundingBox().min.y, lc - 1e-9);
        // The two parts have to meet in one point, or joining them would leave a gap. The joint is
        // held to 1e-12, tighter than the 1e-9 allowed for the heights.
        EXPECT_NEAR(cutting.GetEndPoint().x, nonCutting.GetStartPoint().x, 1e-12);
        EXPECT_NEAR(cutting.GetEndPoint().y, nonCutting.GetStartPoint().y, 1e-12);
        EXPECT_NEAR(nonCutting.GetEndPoint().y, a.tool->GetToolLength(), 1e-9);
    }
}

// Builds 444 cases, 111 for each tolerance. The radius is 5, so pt 4.999 leaves a profile only
// 0.001 wide. At pt 0 a drill cone of 1 degree would rise 5 tan 89.5 = 573 in a tool 40 long,
// while at pt 4.999 it rises just 0.115; the same angle can thus be impossible or buildable.
TEST(HoleToolInvariants, ParameterSweepsGiveProfilesOrCleanErrors) {
    std::vector<Case> cases;
    for (const double pt : {0.0, 0.01, 1.0, 4.999}) {
        for (const double angle : {1.0, 2.0, 30.0, 90.0, 118.0, 179.0, 180.0}) {
            cases.push_back({Name("drill angle", angle, pt), [=] {
                                 return Approximate<hbDrillApproximation<double>>(Drill(10, angle, 20, 40), pt);
                             }});
            cases.push_back({Name("spot drill angle", angle, pt), [=] {
                                 return Approximate<hbSpotDrillApproximation<double>>(SpotDrill(10, angle, 20, 40),
                                                                                      pt);
                             }});
            // The radii cover a sharp tip, a small one and one equal to the tool radius. At pt 1
            // the radius 0.5 is smaller than the tolerance, so the tip arc has no positive radius
            // left.
            for (const double rt : {0.0, 0.5, 5.0})
                cases.push_back({Name(("countersink, tip radius " + std::to_string(rt) + ", angle").c_str(), angle, pt),
                                 [=] {
                                     return Approximate<hbCSinkApproximation<double>>(CSink(10, rt, angle, 20, 40), pt);
                                 }});
            // Folded centre drills (the pilot side running down, the second cone running in) are
            // built as the formulas give them, or refused where they cross the axis.
            for (const double dp : {0.5, 4.0, 10.0})
                for (const double h : {0.1, 8.0, 20.0})
                    cases.push_back({Name(("centre drill, pilot " + std::to_string(dp) + ", height " +
                                           std::to_string(h) + ", angles")
                                              .c_str(),
                                          angle, pt),
                                     [=] {
                                         // The second angle runs against the first, from 179.5
                                         // degrees at 1 to 90 degrees at 180. The pilot side folds
                                         // when its lower end is above its upper one: Dp 4 at 90
                                         // degrees gives t = 2, so with H 0.1 and pt 0 it runs
                                         // from y = 2 down to y = -1.9.
                                         return Approximate<hbCtrDrillApproximation<double>>(
                                             CtrDrill(10, angle, 180 - angle / 2, dp, h, 20, 40), pt);
                                     }});
        }
        // k 0 has no chamfer, 1e-9 makes one 5e-9 high, 0.999 leaves a bottom 0.005 wide and 1
        // brings the chamfer to the axis. Lc 0.1 cuts inside the chamfer from k 0.1 upwards at pt
        // 0.
        for (const double k : {0.0, 1e-9, 0.1, 0.5, 0.999, 1.0})
            for (const double lc : {0.1, 20.0})
                cases.push_back({Name(("reamer, Lc " + std::to_string(lc) + ", k").c_str(), k, pt), [=] {
                                     return Approximate<hbReamerApproximation<double>>(Reamer(10, k, lc, 40), pt);
                                 }});
        cases.push_back({Name("counterbore", 10, pt), [=] {
                             return Approximate<hbCntrBoreApproximation<double>>(CntrBore(10, 20, 40), pt);
                         }});
    }
    for (const Case& c : cases)
        ExpectProfileOrCleanError(c);
}

// The tolerance has to be 0 because the profile is otherwise pulled in by it, to radius 4.99 for D
// 10 at 0.01, and the formulas for the nominal tool no longer hold.
TEST(HoleToolInvariants, VolumeAtProfileToleranceZero) {
    const auto cone = [](double h, double radius) { return pi * radius * radius * h / 3; };
    // With a = 0 this becomes the cone formula, so the two helpers agree where a frustum closes to
    // a point.
    const auto frustum = [](double h, double a, double b) { return pi * h * (a * a + a * b + b * b) / 3; };
    const auto cylinder = [](double h, double radius) { return pi * radius * radius * h; };
    const auto cap = [](double h, double radius) { return pi * h * h * (3 * radius - h) / 3; };
    // Tool angles are full tip angles: 118 degrees puts the flank 59 degrees from the axis, so it
    // rises tan(90 - 59) = tan 31 per unit of radius. In the same way 60 degrees gives tan 60.
    const double tan31 = std::tan(31 * pi / 180);
    const double tan60 = std::tan(60 * pi / 180);
    const double drillCone = 5 * tan31;
    // The centre drill D 10, Dp 4, 118 / 60 degrees, H 8: tip cone to t, pilot to H - t, second
    // cone over 3 tan 60.
    const double t = 2 * tan31;
    // With t = 1.201721 the pilot side is 5.596559 long, the second cone rises 5.196152 and ends
    // at y = 11.994431, and the body fills the remaining 28.005569.
    const double centre = cone(t, 2) + cylinder(8 - 2 * t, 2) + frustum(3 * tan60, 2, 5) +
                          cylinder(40 - (8 - t + 3 * tan60), 5);
    // The countersink D 20, tip radius 1, 90 degrees: the cap of the tip sphere to
    // 1 - cos 45 degrees, the flank to radius 10, the side.
    const double capHeight = 1 - std::sqrt(0.5);
    // The arc meets the flank at radius sin 45 = 0.707107 and height 0.292893. A 45 degree flank
    // rises as much as it widens, 9.292893, so it ends at y = 9.585786.
    const double flankTop = capHeight + (10 - std::sqrt(0.5));
    const double sink = cap(capHeight, 1) + frustum(flankTop - capHeight, std::sqrt(0.5), 10) +
                        cylinder(40 - flankTop, 10);
    struct VolumeCase {
        const char* name;
        std::function<Approximated()> make;
        double volume;
    };
    const VolumeCase cases[] = {
        {"drill D 10, 118 degrees, Lt 40",
         [] { return Approximate<hbDrillApproximation<double>>(Drill(10, 118, 20, 40), 0); },
         cone(drillCone, 5) + cylinder(40 - drillCone, 5)},
        {"spot drill D 10, 118 degrees, Lt 40",
         [] { return Approximate<hbSpotDrillApproximation<double>>(SpotDrill(10, 118, 20, 40), 0); },
         cone(drillCone, 5) + cylinder(40 - drillCone, 5)},
        {"centre drill D 10, Dp 4, 118 and 60 degrees, H 8, Lt 40",
         [] { return Approximate<hbCtrDrillApproximation<double>>(CtrDrill(10, 118, 60, 4, 8, 20, 40), 0); }, centre},
        {"countersink D 20, tip radius 1, 90 degrees, Lt 40",
         [] { return Approximate<hbCSinkApproximation<double>>(CSink(20, 1, 90, 20, 40), 0); }, sink},
        {"right-hand tap as the countersink",
         [] { return Approximate<hbTapRHApproximation<double>>(TapRH(20, 1, 90, 20, 40), 0); }, sink},
        {"flat countersink with a tip radius: a cylinder",
         [] { return Approximate<hbCSinkApproximation<double>>(CSink(20, 1, 180, 20, 40), 0); }, cylinder(40, 10)},
        {"counterbore D 10, Lt 40", [] { return Approximate<hbCntrBoreApproximation<double>>(CntrBore(10, 20, 40), 0); },
         cylinder(40, 5)},
        {"reamer D 10, k 0.1, Lt 40",
         [] { return Approximate<hbReamerApproximation<double>>(Reamer(10, 0.1, 20, 40), 0); },
         frustum(0.5, 4.5, 5) + cylinder(39.5, 5)},
        {"reamer k 1: a cone of height r",
         [] { return Approximate<hbReamerApproximation<double>>(Reamer(10, 1, 20, 40), 0); },
         cone(5, 5) + cylinder(35, 5)},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        // Adding both parts makes the result independent of where the cutting length splits the
        // profile, which is why the expected volumes do not contain Lc.
        const double volume = RevolvedVolume(a.approximation->GetCuttingPartContour()) +
                              RevolvedVolume(a.approximation->GetNonCuttingPartContour());
        // The margin is relative because the volumes differ in size: for the D 10 counterbore,
        // 3141.59, it is about 3e-6.
        EXPECT_NEAR(volume, c.volume, 1e-9 * c.volume);
    }
}
