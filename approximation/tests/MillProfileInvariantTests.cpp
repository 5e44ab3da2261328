// What every milling-cutter profile must satisfy whatever its sizes: the cutting and the
// non-cutting part together give the profile, split at the cutting length; at profile
// tolerance 0 the profile is the tool's true outline, so the volume it sweeps about the axis
// equals the tool's closed-form volume.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "approximation/hbSplitAtCuttingLength.h"
#include "approximation/kinds/hbBullMillApproximation.h"
#include "approximation/kinds/hbChamferMillApproximation.h"
#include "approximation/kinds/hbEndMillApproximation.h"
#include "approximation/kinds/hbFaceMillApproximation.h"
#include "approximation/kinds/hbRadMillApproximation.h"
#include "approximation/kinds/hbSlotMillApproximation.h"
#include "approximation/kinds/hbSpherMillApproximation.h"
#include "approximation/tests/MillTools.h"
#include "approximation/tests/ProfileBuilder.h"
#include "approximation/tests/ProfileChecks.h"
#include "approximation/tests/ProfileVolume.h"
#include "approximation/tests/ShoulderedTestTool.h"

using namespace cadcam;
using namespace approximationtest;
using Point = hbTPoint2d<double>;

namespace {

constexpr double pi = std::numbers::pi;

struct Case {
    std::string name;
    std::function<Approximated()> make;
};

// The kinds that split one profile, each at profile tolerances 0 and 0.1 and with a cutting
// length inside the profile and at its top.
std::vector<Case> SplitCases() {
    // Six kinds at two tolerances and two cutting lengths make 24 cases; the three cuts below,
    // added at each tolerance, bring the list to 30. Every tool is 50 long, so cutting length 50
    // is the value that leaves no non-cutting part.
    std::vector<Case> cases;
    for (const double pt : {0.0, 0.1}) {
        for (const double lc : {20.0, 50.0}) {
            const std::string suffix = ", pt " + std::to_string(pt) + ", Lc " + std::to_string(lc);
            // The lambdas must copy lc and pt: both are loop variables that are gone by the time
            // the test calls make, and a capture by reference would dangle.
            cases.push_back({"end mill" + suffix, [=] {
                                 return Approximate<hbEndMillApproximation<double>>(EndMill(10, lc, 50), pt);
                             }});
            cases.push_back({"bull mill" + suffix, [=] {
                                 return Approximate<hbBullMillApproximation<double>>(BullMill(10, 2, lc, 50), pt);
                             }});
            cases.push_back({"ball mill" + suffix, [=] {
                                 return Approximate<hbSpherMillApproximation<double>>(SpherMill(10, lc, 50), pt);
                             }});
            cases.push_back({"chamfer mill" + suffix, [=] {
                                 return Approximate<hbChamferMillApproximation<double>>(
                                     ChamferMill(2, 0.5, 45, 10, lc, 50), pt);
                             }});
            cases.push_back({"face mill" + suffix, [=] {
                                 return Approximate<hbFaceMillApproximation<double>>(FaceMill(16, 1, 30, 18, lc, 50),
                                                                                     pt);
                             }});
            cases.push_back({"radius mill" + suffix, [=] {
                                 return Approximate<hbRadMillApproximation<double>>(RadMill(6, 2, lc, 50), pt);
                             }});
        }
        // Cut through the ball, the bull mill's corner arc and the face mill's flank.
        cases.push_back({"ball mill cut in its ball, pt " + std::to_string(pt),
                         [=] { return Approximate<hbSpherMillApproximation<double>>(SpherMill(10, 2, 50), pt); }});
        // The corner arc about (3, 2) spans the heights from pt to 2, so cutting length 1 falls
        // inside it: at tolerance 0 the cut is at x = 3 + sqrt(4 - 1) = 4.73.
        cases.push_back({"bull mill cut in its corner, pt " + std::to_string(pt),
                         [=] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 2, 1, 50), pt); }});
        // The upper diameter is 24 here, not 18 as above: at 30 degrees a flank from radius 8 to 9
        // rises at most 1 / tan 30 = 1.73 and would end below the cut at height 2, while one out
        // to radius 12 reaches a height of about 6.
        cases.push_back({"face mill cut in its flank, pt " + std::to_string(pt), [=] {
                             return Approximate<hbFaceMillApproximation<double>>(FaceMill(16, 1, 30, 24, 2, 50), pt);
                         }});
    }
    return cases;
}

} // namespace

TEST(MillProfileInvariants, PartsSplitAtTheCuttingLength) {
    for (const Case& c : SplitCases()) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        const double lc = a.tool->GetCuttingLength();
        const double pt = a.approximation->GetProfileTolerance();
        const hb2dContour<double>& cutting = a.approximation->GetCuttingPartContour();
        const hb2dContour<double>& nonCutting = a.approximation->GetNonCuttingPartContour();
        // The end points read below need at least one member. A failed ASSERT leaves the whole
        // test, so later cases are not run, while a failed EXPECT lets the loop go on.
        ASSERT_FALSE(cutting.IsEmpty());
        EXPECT_TRUE(IsHalfProfile(cutting));
        // An empty contour must pass as a half profile too: with cutting length 50 the non-cutting
        // part is empty, and this line still expects true.
        EXPECT_TRUE(IsHalfProfile(nonCutting));
        EXPECT_NEAR(cutting.GetStartPoint().x, 0, 1e-12);
        EXPECT_NEAR(cutting.GetStartPoint().y, pt, 1e-12);
        EXPECT_LE(cutting.GetBoundingBox().max.y, lc + 1e-9);
        const double top = a.tool->GetToolLength();
        if (lc >= top) {
            EXPECT_TRUE(nonCutting.IsEmpty());
            EXPECT_NEAR(cutting.GetEndPoint().y, top, 1e-12);
            continue;
        }
        ASSERT_FALSE(nonCutting.IsEmpty());
        EXPECT_GE(nonCutting.GetBoundingBox().min.y, lc - 1e-9);
        // The parts meet where the profile crosses the cutting length and together run to the top.
        EXPECT_NEAR(cutting.GetEndPoint().y, lc, 1e-9);
        // The joint is held to 1e-12, tighter than the 1e-9 allowed for its height: the cut may
        // lie slightly off the cutting length, but the parts must not leave a gap.
        EXPECT_NEAR(cutting.GetEndPoint().x, nonCutting.GetStartPoint().x, 1e-12);
        EXPECT_NEAR(cutting.GetEndPoint().y, nonCutting.GetStartPoint().y, 1e-12);
        EXPECT_NEAR(nonCutting.GetEndPoint().y, top, 1e-12);
    }
}

// The cutting part of a slot mill runs from the axis out to the rim and back to the axis, and no
// non-cutting part follows although the tool is 50 long. Radius 2.5 is half the thickness of 5,
// the limit at which the two corner arcs meet.
TEST(MillProfileInvariants, SlotMillDiscIsClosedToTheAxis) {
    for (const double pt : {0.0, 0.1}) {
        for (const double r : {0.0, 1.0, 2.5}) {
            SCOPED_TRACE("pt " + std::to_string(pt) + ", r " + std::to_string(r));
            const Approximated a = Approximate<hbSlotMillApproximation<double>>(SlotMill(50, r, 5, 50), pt);
            const hb2dContour<double>& disc = a.approximation->GetCuttingPartContour();
            EXPECT_TRUE(IsHalfProfile(disc));
            EXPECT_EQ(disc.GetStartPoint(), Point(0, pt));
            EXPECT_EQ(disc.GetEndPoint().x, 0);
            EXPECT_NEAR(disc.GetEndPoint().y, 5 - pt, 1e-12);
            EXPECT_TRUE(a.approximation->GetNonCuttingPartContour().IsEmpty());
        }
    }
}

TEST(MillProfileInvariants, VolumeAtProfileToleranceZero) {
    // The ring a corner arc of radius r leaves out of a cylinder of radius R: the corner square
    // less the quarter disc, by Pappus (the quarter disc's centroid lies 4r / (3 pi) from its
    // centre).
    const auto convexCorner = [](double R, double r) {
        // For R = 5 and r = 2 the corner square gives 4 x 4 = 16 and the quarter disc pi x 3.849 =
        // 12.09; the difference of 3.91 times 2 pi is a ring of 24.56.
        return 2 * pi * (r * r * (R - r / 2) - pi * r * r / 4 * (R - r + 4 * r / (3 * pi)));
    };
    const auto frustum = [](double h, double a, double b) { return pi * h * (a * a + a * b + b * b) / 3; };
    struct VolumeCase {
        const char* name;
        std::function<Approximated()> make;
        double volume;
    };
    // Flank heights follow from the angle to the axis. From radius 1 to 5 at 45 degrees the
    // chamfer rises 4, the cylinder of radius 5 fills the 16 left up to the cutting length 20, and
    // radius 1 the last 30. From 1 to 3 at 30 degrees it rises 2 / tan 30 = 2 sqrt(3). The two
    // ball mills share one volume, since moving the cut must not change the outline.
    const VolumeCase cases[] = {
        {"end mill D 10, Lt 50", [] { return Approximate<hbEndMillApproximation<double>>(EndMill(10, 20, 50), 0); },
         pi * 25 * 50},
        {"ball mill D 10, Lt 50", [] { return Approximate<hbSpherMillApproximation<double>>(SpherMill(10, 20, 50), 0); },
         pi * 25 * 45 + 2 * pi * 125 / 3},
        {"ball mill cut in its ball",
         [] { return Approximate<hbSpherMillApproximation<double>>(SpherMill(10, 2, 50), 0); },
         pi * 25 * 45 + 2 * pi * 125 / 3},
        {"bull mill D 10, r 2", [] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 2, 20, 50), 0); },
         pi * 25 * 50 - convexCorner(5, 2)},
        {"chamfer mill D 2, A 45, Du 10: cone, cylinder, stepped back to the tip diameter",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(2, 0, 45, 10, 20, 50), 0); },
         frustum(4, 1, 5) + pi * 25 * 16 + pi * 1 * 30},
        {"chamfer mill D 2, A 30, Du 6",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(2, 0, 30, 6, 20, 50), 0); },
         frustum(2 * std::sqrt(3.0), 1, 3) + pi * 9 * (20 - 2 * std::sqrt(3.0)) + pi * 1 * 30},
        {"face mill D 40, A 45, Du 50, L 30",
         [] { return Approximate<hbFaceMillApproximation<double>>(FaceMill(40, 0, 45, 50, 10, 30), 0); },
         frustum(5, 20, 25) + pi * 625 * 25},
        {"radius mill D 6, r 3, L 40",
         [] {
             // The outer radius is D / 2 + r = 6. Pappus needs the centroid's distance from the
             // axis: 6 less 4r / (3 pi) = 4 / pi, about 4.73.
             return Approximate<hbRadMillApproximation<double>>(RadMill(6, 3, 20, 40), 0);
         },
         // The concave quarter disc about (6, 0) is missing from the cylinder of radius 6.
         pi * 36 * 40 - 2 * pi * (pi * 9 / 4) * (6 - 4.0 / pi)},
        {"slot mill D 50, r 1, Lc 5: the disc", [] {
             return Approximate<hbSlotMillApproximation<double>>(SlotMill(50, 1, 5, 50), 0);
         },
         pi * 625 * 5 - 2 * convexCorner(25, 1)},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        // With both flags set the undivided profile is built and must be a half profile by itself;
        // the volume below is summed from the two parts instead.
        EXPECT_TRUE(IsHalfProfile(a.approximation->BuildContour({.cuttingPart = true, .nonCuttingPart = true}, false)));
        const double volume = RevolvedVolume(a.approximation->GetCuttingPartContour()) +
                              RevolvedVolume(a.approximation->GetNonCuttingPartContour());
        EXPECT_NEAR(volume, c.volume, 1e-9 * c.volume);
    }
}

TEST(MillProfileInvariants, VolumeOfShoulderOutlines) {
    // An end-mill outline of radius 5 from the tip, then the shoulder: radius 3, base at 20 or
    // 30, flute length 20, tool length 50.
    struct ShoulderCase {
        const char* name;
        double baseLength, volume;
    };
    // The slant runs from radius 5 at height 20 to radius 3 at height 30: a frustum of height 10,
    // where 25 + 15 + 9 is 5 x 5 + 5 x 3 + 3 x 3.
    const double cone = pi * 10 * (25 + 15 + 9) / 3;
    const ShoulderCase cases[] = {
        {"step at the flute top", 20, pi * 25 * 20 + pi * 9 * 30},
        {"slanted up to a base above the flute top", 30, pi * 25 * 20 + cone + pi * 9 * 20},
    };
    for (const ShoulderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ShoulderedTestTool tool(10, 20, 50, 6, c.baseLength);
        const ProfileBuilder builder(tool, 0);
        hb2dContour<double> profile;
        const auto start = ProfileBuilder::MakePoint(5, 0);
        ProfileBuilder::AppendGeometry(profile, ProfileBuilder::MakeLine(ProfileBuilder::MakePoint(0, 0), start));
        ProfileBuilder::AppendGeometry(profile, builder.AddShoulder(start, tool));
        hb2dContour<double> cutting, nonCutting;
        // The cut at height 20 is the flute top, where the outline leaves radius 5: it meets the
        // step in the first case and the foot of the slant in the second.
        SplitAtCuttingLength(profile, 20, cutting, nonCutting);
        EXPECT_NEAR(RevolvedVolume(cutting) + RevolvedVolume(nonCutting), c.volume, 1e-9 * c.volume);
        // The undivided profile is measured as well, so that an error in the shoulder outline can
        // be told from one in the split.
        EXPECT_NEAR(RevolvedVolume(profile), c.volume, 1e-9 * c.volume);
    }
}
