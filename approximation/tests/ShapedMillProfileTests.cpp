// The profiles of the dovetail, taper, lollipop, barrel, convex-tip mills and the boring bar:
// worked values, the lollipop's cone, and the guards.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "approximation/kinds/hbBarrelAdvancedMillApproximation.h"
#include "approximation/kinds/hbBarrelMillApproximation.h"
#include "approximation/kinds/hbBoreBarApproximation.h"
#include "approximation/kinds/hbConvexTipMillApproximation.h"
#include "approximation/kinds/hbDoveMillApproximation.h"
#include "approximation/kinds/hbLolMillApproximation.h"
#include "approximation/kinds/hbTaperMillApproximation.h"
#include "approximation/tests/MillTools.h"
#include "approximation/tests/ProfileSegments.h"
#include "approximation/tests/ShoulderedTestTool.h"
#include "geometry/planar/hb2dArc.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using namespace approximationtest;
using tooltest::ErrorOf;
using Point = hbTPoint2d<double>;

namespace {

// Gives the braced points in the tables a type, so that a segment can be written as two coordinate
// pairs.
Segment Seg(Point a, Point b) { return {a, b}; }

// The expected segments hold just start and end points, so an arc appears as its chord. Whether a
// member is an arc, and which one, is checked in ArcsOfTheWorkedValues.
struct Case {
    const char* name;
    std::function<Approximated()> make;
    Segments cutting;
    Segments nonCutting;
};

// The arcs of a contour in order.
std::vector<const hb2dArc<double>*> Arcs(const hb2dContour<double>& contour) {
    // The pointers refer to members owned by the contour, so the contour has to outlive the
    // returned vector. Arcs inside a nested contour are not collected.
    std::vector<const hb2dArc<double>*> arcs;
    for (const auto& member : contour)
        if (const auto* arc = dynamic_cast<const hb2dArc<double>*>(member.get()))
            arcs.push_back(arc);
    return arcs;
}

// The lollipop's cone step opened up for the tests, to be called with a tool of any shoulder.
class LolProbe : public hbLolMillApproximation<double> {
public:
    using hbLolMillApproximation<double>::hbLolMillApproximation;
    using hbLolMillApproximation<double>::AddShoulder;
    using hbLolMillApproximation<double>::ExtendToCuttingLength;
    using hbLolMillApproximation<double>::MakePoint;
};

} // namespace

TEST(ShapedMillProfiles, WorkedValues) {
    // Barrel D 20, p 0.01: the barrel arc about (-15, 0), radius 24.99, ends towards
    // Ptop = (4.99, 15), which lies 24.992001 from the centre; a line bridges the rest.
    const Point barrelEnd(-15 + 19.99 * 24.99 / std::hypot(19.99, 15.0), 15 * 24.99 / std::hypot(19.99, 15.0));
    // Shared by both barrel cases. The fillet has radius 1 - 0.01 = 0.99 and its centre at y =
    // 0.99, so it touches y = 0 and the profile steps down from 0.01 before it. Its centre is
    // 24.99 - 0.99 = 24 from the barrel's centre (-15, 0), which gives x = -15 + sqrt(576 -
    // 0.9801) = 8.979573.
    const Segments barrelCutting{Seg({0, 0.01}, {8.979573, 0.01}), Seg({8.979573, 0.01}, {8.979573, 0}),
                                 Seg({8.979573, 0}, {9.968730, 1.030838}), Seg({9.968730, 1.030838}, barrelEnd),
                                 Seg(barrelEnd, {4.99, 15}), Seg({4.99, 15}, {9.99, 15})};
    // Taper D 10, p 0.01: the flank from P2 to P3 = (11.964238, 40) crosses the cutting length 20.
    const Point taperP2(4.982556, 0.414912), taperP3(11.964238, 40);
    // Linear interpolation of the flank at y = 20, giving x of about 8.4368. The same point ends
    // the cutting part and starts the non-cutting part, as the split requires.
    const Point taperCut(taperP2.x + (20 - taperP2.y) * (taperP3.x - taperP2.x) / (taperP3.y - taperP2.y), 20);
    // The tolerance p shrinks radii and lifts the bottom, so D 20 with p 0.01 gives x = 9.99 and a
    // start at y = 0.01. Note the lean of the dovetail's flank: without a corner it ends at 9.99 -
    // 8 * tan 45 = 1.99, taken over the full cutting length of 8, although the line itself rises
    // from 0.01 to 8.
    const Case cases[] = {
        {"dovetail D 20, p 0.01, c 1, 45 degrees, Lc 8",
         [] { return Approximate<hbDoveMillApproximation<double>>(DoveMill(20, 1, 45, 8, 30), 0.01); },
         // The default shoulder (the tool's diameter at the flute length) steps out at Lc.
         {Seg({0, 0.01}, {9, 0.01}), Seg({9, 0.01}, {9.700036, 1.700036}), Seg({9.700036, 1.700036}, {3.390071, 8}),
          Seg({3.390071, 8}, {9.99, 8})},
         {Seg({9.99, 8}, {9.99, 30})}},
        {"dovetail with c <= p: the flank from the bottom corner",
         [] { return Approximate<hbDoveMillApproximation<double>>(DoveMill(20, 0, 45, 8, 30), 0.01); },
         {Seg({0, 0.01}, {9.99, 0.01}), Seg({9.99, 0.01}, {1.99, 8}), Seg({1.99, 8}, {9.99, 8})},
         {Seg({9.99, 8}, {9.99, 30})}},
        {"taper D 10, p 0.01, c 0.5, 10 degrees, Lt 40",
         [] { return Approximate<hbTaperMillApproximation<double>>(TaperMill(10, 0.5, 10, 20, 40), 0.01); },
         {Seg({0, 0.01}, {4.5, 0.01}), Seg({4.5, 0.01}, taperP2), Seg(taperP2, taperCut)},
         {Seg(taperCut, taperP3)}},
        {"lollipop D 10, p 0.01, neck 6, Lc 10: the cone back to the default shoulder",
         [] { return Approximate<hbLolMillApproximation<double>>(LolMill(10, 6, 10, 30), 0.01); },
         {Seg({0, 0.01}, {2.99, 8.994997}), Seg({2.99, 8.994997}, {4.99, 10})},
         {Seg({4.99, 10}, {4.99, 30})}},
        {"lollipop with a neck as wide as the ball: the equator, no shoulder",
         [] { return Approximate<hbLolMillApproximation<double>>(LolMill(10, 10, 10, 30), 0.01); },
         {Seg({0, 0.01}, {4.99, 5}), Seg({4.99, 5}, {4.99, 10})},
         {Seg({4.99, 10}, {4.99, 30})}},
        {"barrel D 20, p 0.01, K1 5, K2 10, K3 25, K4 1, K5 15, Lc 15",
         [] { return Approximate<hbBarrelMillApproximation<double>>(BarrelMill(20, 5, 10, 25, 1, 15, 15, 40), 0.01); },
         barrelCutting,
         {Seg({9.99, 15}, {9.99, 40})}},
        {"advanced barrel D 20, p 0.01, K1 25, K2 1, K4 10, K6 0, K7 -15: the same profile",
         [] {
             // This kind is given the height of the barrel's centre directly, here 0. The plain
             // barrel derives the same height from its upper point, 15 - sqrt(625 - 400) = 0, so
             // both must give the same segments.
             return Approximate<hbBarrelAdvancedMillApproximation<double>>(
                 BarrelAdvancedMill(20, 25, 1, 10, 0, -15, 15, 40), 0.01);
         },
         barrelCutting,
         {Seg({9.99, 15}, {9.99, 40})}},
        {"convex tip D 20, p 0.01, c 1, tip 15, flat 2",
         [] { return Approximate<hbConvexTipMillApproximation<double>>(ConvexTipMill(20, 1, 15, 2, 20, 40), 0.01); },
         // The flat stays on y = 0; the profile rises by p at its end.
         {Seg({0, 0}, {1.998, 0}), Seg({1.998, 0}, {1.998, 0.01}), Seg({1.998, 0.01}, {9.495141, 2.019516}),
          Seg({9.495141, 2.019516}, {9.99, 2.876799}), Seg({9.99, 2.876799}, {9.99, 20})},
         {Seg({9.99, 20}, {9.99, 40})}},
        {"convex tip without a flat starts on the axis at p",
         [] { return Approximate<hbConvexTipMillApproximation<double>>(ConvexTipMill(20, 0, 10, 0, 20, 40), 0); },
         {Seg({0, 0}, {10, 10}), Seg({10, 10}, {10, 20})},
         {Seg({10, 20}, {10, 40})}},
        {"boring bar D 20, c 2, 10 degrees, p 0, Lc 30",
         [] { return Approximate<hbBoreBarApproximation<double>>(BoreBar(20, 2, 10, 30, 50), 0); },
         {Seg({0, 0}, {8, 0}), Seg({8, 0}, {9.969616, 2.347296}), Seg({9.969616, 2.347296}, {5.093698, 30})},
         {Seg({5.093698, 30}, {5.093698, 50})}},
        {"boring bar W 0: a quarter arc and a vertical side",
         [] { return Approximate<hbBoreBarApproximation<double>>(BoreBar(20, 2, 0, 30, 50), 0); },
         {Seg({0, 0}, {8, 0}), Seg({8, 0}, {10, 2}), Seg({10, 2}, {10, 30})},
         {Seg({10, 30}, {10, 50})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        // The table rounds to six decimals, hence the margin of 1e-6.
        EXPECT_TRUE(SegmentsNear(SegmentsOf(a.approximation->GetCuttingPartContour()), c.cutting, 1e-6));
        EXPECT_TRUE(SegmentsNear(SegmentsOf(a.approximation->GetNonCuttingPartContour()), c.nonCutting, 1e-6));
    }
}

// Completes the worked values with what end points cannot show: centre, radius and angles in
// degrees. A start of 270 is the lowest point of a circle, and positive sweeps turn
// counter-clockwise, up the outside of the tool.
TEST(ShapedMillProfiles, ArcsOfTheWorkedValues) {
    // The index counts the arcs of the cutting part and skips the lines, so the barrel's fillet is
    // 0 and its barrel arc is 1.
    struct ArcCase {
        const char* name;
        std::function<Approximated()> make;
        std::size_t index;
        Point centre;
        double radius, startAngle, sweep;
    };
    // The sweeps follow from tangency. A corner turns 90 degrees to the vertical, plus 45 for the
    // dovetail or 10 for the boring bar, whose sides lean in, and minus 10 for the taper, which
    // leans out. Neighbouring arcs continue each other's direction: the fillet ends at 270 +
    // 92.364122 - 360 = 2.364122, where the barrel arc starts, and the convex tip ends at
    // 300.009452, from where its corner sweeps on to 360, a vertical tangent.
    const ArcCase cases[] = {
        {"dovetail corner", [] { return Approximate<hbDoveMillApproximation<double>>(DoveMill(20, 1, 45, 8, 30), 0.01); },
         0, {9, 1}, 0.99, 270, 135},
        {"taper corner", [] { return Approximate<hbTaperMillApproximation<double>>(TaperMill(10, 0.5, 10, 20, 40), 0.01); },
         0, {4.5, 0.5}, 0.49, 270, 80},
        {"lollipop ball", [] { return Approximate<hbLolMillApproximation<double>>(LolMill(10, 6, 10, 30), 0.01); }, 0,
         {0, 5}, 4.99, 270, 143.187491},
        {"barrel fillet",
         [] { return Approximate<hbBarrelMillApproximation<double>>(BarrelMill(20, 5, 10, 25, 1, 15, 15, 40), 0.01); }, 0,
         {8.979573, 0.99}, 0.99, 270, 92.364122},
        {"barrel arc",
         [] { return Approximate<hbBarrelMillApproximation<double>>(BarrelMill(20, 5, 10, 25, 1, 15, 15, 40), 0.01); }, 1,
         {-15, 0}, 24.99, 2.364122, 34.519531},
        {"convex tip arc",
         [] { return Approximate<hbConvexTipMillApproximation<double>>(ConvexTipMill(20, 1, 15, 2, 20, 40), 0.01); }, 0,
         {1.998, 15}, 14.99, 270, 30.009452},
        {"convex corner arc",
         [] { return Approximate<hbConvexTipMillApproximation<double>>(ConvexTipMill(20, 1, 15, 2, 20, 40), 0.01); }, 1,
         {9, 2.876799}, 0.99, 300.009452, 59.990548},
        {"boring bar corner", [] { return Approximate<hbBoreBarApproximation<double>>(BoreBar(20, 2, 10, 30, 50), 0); },
         0, {8, 2}, 2, 270, 100},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        const auto arcs = Arcs(a.approximation->GetCuttingPartContour());
        // Guards the index below: a profile with fewer arcs ends the test instead of reading past
        // the vector.
        ASSERT_GT(arcs.size(), c.index);
        const hb2dArc<double>& arc = *arcs[c.index];
        EXPECT_NEAR(arc.GetCentre().x, c.centre.x, 1e-6);
        EXPECT_NEAR(arc.GetCentre().y, c.centre.y, 1e-6);
        // Radii are simple differences such as 25 - 0.01 and are written exactly in the table, so
        // they can be held to 1e-12, unlike the rounded centres and angles.
        EXPECT_NEAR(arc.GetRadius(), c.radius, 1e-12);
        EXPECT_NEAR(arc.GetStartAngle(), c.startAngle, 1e-6);
        EXPECT_NEAR(arc.GetSweepAngle(), c.sweep, 1e-6);
    }
}

TEST(ShapedMillProfiles, LollipopNeckFollowsTheConeToTheShoulder) {
    // D 10, p 0.01, neck 6: the ball ends at P1 = (2.99, 8.994997). Against a shoulder of
    // diameter 8, the cone step compares P1.y with Lb - P1.y.
    const auto lollipop = LolMill(10, 6, 10, 50);
    // The probe is built once from an ordinary lollipop. The shoulder comes from the tool passed
    // to AddShoulder, so each case can bring its own.
    const LolProbe probe(*lollipop, 0.01, 0.01);
    struct ConeCase {
        const char* name;
        double baseLength;
        Segments expected;
    };
    // The cone runs from the neck at P1 to the shoulder's radius 4 - 0.01 = 3.99 at the base. With
    // base 20, 20 - 8.994997 = 11.005003 is above P1.y, and the line is broken at the cutting
    // length 10, at x = 2.99 + 1.005003 / 11.005003 = 3.081322. With base 15 the difference is
    // 6.005003, below P1.y, and the cone is one line.
    const ConeCase cases[] = {
        {"base 20: P1.y below 20 - P1.y, the cone stops at Lc, then on to the base", 20,
         {Seg({2.99, 8.994997}, {3.081322, 10}), Seg({3.081322, 10}, {3.99, 20}), Seg({3.99, 20}, {3.99, 50})}},
        {"base 15: P1.y above 15 - P1.y, one cone line to the base", 15,
         {Seg({2.99, 8.994997}, {3.99, 15}), Seg({3.99, 15}, {3.99, 50})}},
    };
    for (const ConeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Diameter 10, cutting length 10 and tool length 50 as for the lollipop, with a shoulder
        // of diameter 8 that begins at the base length of the case.
        const ShoulderedTestTool tool(10, 10, 50, 8, c.baseLength);
        // Computes the end of the ball at full precision: the pulled radius 4.99 and neck radius
        // 2.99 give a height of 4.99 * (1 + cos(asin(2.99 / 4.99))) + 0.01 = 8.994997.
        const auto P1 = LolProbe::MakePoint(2.99, (1 + std::cos(std::asin(2.99 / 4.99))) * 4.99 + 0.01);
        EXPECT_TRUE(SegmentsNear(SegmentsOf(*probe.AddShoulder(P1, tool)), c.expected, 1e-6));
    }
}

// Parameters without a valid profile must be refused with a fixed code and message. The messages
// are compared in full, so a change of wording, or of a number printed in them, shows up here.
TEST(ShapedMillProfiles, Guards) {
    const std::wstring tooWide = L"profile tolerance larger than toolRadius";
    // One row gives the tool to build and the pair that ErrorOf must return for it. The pair of -1
    // and an empty message means that nothing was thrown.
    struct GuardCase {
        const char* name;
        std::function<Approximated()> make;
        int code;
        std::wstring message;  // code -1: builds
    };
    // The rows with D / 2 = p sit on the limit itself, where the pulled radius is 0 and is already
    // refused. The barrel that cannot reach its upper radius has its centre at x = 40 - 10 = 30,
    // which is 25 from the upper radius 5 with a circle of radius 10. A fillet of 25 in a barrel
    // of 25 leaves no distance between the two centres.
    const GuardCase cases[] = {
        {"dovetail, D / 2 = p", [] { return Approximate<hbDoveMillApproximation<double>>(DoveMill(10, 0, 10, 8, 30), 5); },
         0, tooWide},
        {"taper, p above the radius: no guard, a profile up the flank from the axis",
         [] { return Approximate<hbTaperMillApproximation<double>>(TaperMill(1, 0, 10, 20, 40), 0.6); }, -1, L""},
        {"lollipop, D / 2 = p", [] { return Approximate<hbLolMillApproximation<double>>(LolMill(10, 6, 10, 30), 5); }, 0,
         tooWide},
        {"barrel, D / 2 = p",
         [] { return Approximate<hbBarrelMillApproximation<double>>(BarrelMill(10, 5, 10, 25, 1, 15, 15, 40), 5); }, 0,
         tooWide},
        {"barrel whose circle cannot reach the upper radius",
         [] { return Approximate<hbBarrelMillApproximation<double>>(BarrelMill(20, 5, 40, 10, 1, 15, 15, 40), 0.01); }, 0,
         L"cadcam::hbBarrelMillApproximation<double>::Build: the barrel circle (profile radius, kind parameter 3) "
         L"cannot reach the upper radius (kind parameter 1) from its centre at the maximum radius (kind parameter 2)"},
        {"barrel fillet as wide as the barrel",
         [] { return Approximate<hbBarrelMillApproximation<double>>(BarrelMill(20, 5, 10, 25, 25, 15, 15, 40), 0.01); },
         2294, L"Error computing fillet parameters for a hbBarrelMill tool"},
        {"advanced barrel, centre above the barrel radius",
         [] {
             // With the centre at y = 30 and the fillet's centre at 0.99, the heights alone differ
             // by 29.01, more than the distance of 24 that tangency allows, so no fillet exists.
             return Approximate<hbBarrelAdvancedMillApproximation<double>>(
                 BarrelAdvancedMill(20, 25, 1, 10, 30, -15, 15, 40), 0.01);
         },
         2295, L"Error computing fillet parameters for a hbBarrelAdvancedMill tool"},
        {"advanced barrel, D / 2 = p",
         [] {
             return Approximate<hbBarrelAdvancedMillApproximation<double>>(
                 BarrelAdvancedMill(10, 25, 1, 10, 0, -15, 15, 40), 5);
         },
         0, tooWide},
        {"convex tip, flat too large for the pulled radius",
         [] { return Approximate<hbConvexTipMillApproximation<double>>(ConvexTipMill(20, 1, 15, 8.9995, 20, 40), 0.01); },
         0, L"profile flathnes to large"},
        {"convex tip, both guards: the flat is reported",
         [] { return Approximate<hbConvexTipMillApproximation<double>>(ConvexTipMill(8, 1, 6, 2.5, 20, 40), 4); }, 0,
         L"profile flathnes to large"},
        {"convex tip, D / 2 = p",
         [] { return Approximate<hbConvexTipMillApproximation<double>>(ConvexTipMill(8, 0, 6, 0, 20, 40), 4); }, 0,
         tooWide},
        {"convex tip whose tip circle is too small for its corner",
         [] {
             // The corner's centre is 10 - 1 = 9 from the axis, but the tip circle leaves just 10
             // - 1e-6 - 1 for it, which is 1e-6 too little.
             return Approximate<hbConvexTipMillApproximation<double>>(ConvexTipMill(20, 1, 10 - 1e-6, 0, 20, 40), 0);
         },
         0,
         L"cadcam::hbConvexTipMillApproximation<double>::Build: the corner circle cannot touch the tip circle from "
         L"inside (the tip radius is too small for the tool radius, the corner radius and the flat)"},
        {"boring bar, D / 2 = p", [] { return Approximate<hbBoreBarApproximation<double>>(BoreBar(8, 2, 10, 30, 50), 4); },
         0, tooWide},
        {"boring bar whose side crosses the axis",
         [] { return Approximate<hbBoreBarApproximation<double>>(BoreBar(20, 0, 30, 30, 50), 0); }, 0,
         L"cadcam::hbBoreBarApproximation<double>: the tool's parameters give a profile that crosses the tool axis, "
         L"reaching x = -7.32051 between (10, 0) and (-7.32051, 30)"},
        {"dovetail whose flank crosses the axis",
         [] { return Approximate<hbDoveMillApproximation<double>>(DoveMill(20, 0, 60, 8, 30), 0); }, 0,
         L"cadcam::hbDoveMillApproximation<double>: the tool's parameters give a profile that crosses the tool axis, "
         L"reaching x = -3.85641 between (10, 0) and (-3.85641, 8)"},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile that make returns is dropped, since the error is what counts here. The
        // axis-crossing rows print the computed end of the side: 10 - 30 * tan 30 = -7.32051 for
        // the boring bar and 10 - 8 * tan 60 = -3.85641 for the dovetail.
        EXPECT_EQ(ErrorOf([&] { c.make(); }), std::make_pair(c.code, c.message));
    }
}
