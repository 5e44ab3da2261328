// The profiles of the drill, spot drill, centre drill, countersink, taps, counterbore and
// reamer: worked values, the countersink's tip arc, the taps' identity with the countersink,
// the flat countersink's zero-sweep arc and the guards.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
#include "approximation/tests/ProfileSegments.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using namespace approximationtest;
using tooltest::ErrorOf;
using Point = hbTPoint2d<double>;

namespace {

// Compares built profiles with literal segments, arcs and error messages. The worked cases flatten
// the two contour parts into Segments through SegmentsOf and match them with lists written out by
// hand, while FirstArc reaches into a contour for what segments cannot show, the centre, radius
// and sweep of the tip arc. The taps are measured against a countersink built with the same
// numbers instead of literals. Failures are read through ErrorOf, which turns a throwing build
// into a pair of code and message. Tables hold their builds as functions, so each runs under the
// trace of its own case.
Segment Seg(Point a, Point b) { return {a, b}; }

// The lists follow the profile upwards from the axis, and the last cutting point is repeated as
// the first non-cutting one. An arc appears as the segment between its end points, and an empty
// list stands for an empty part.
struct Case {
    const char* name;
    std::function<Approximated()> make;
    Segments cutting;
    Segments nonCutting;
};

// The pointer is borrowed from the contour, so it is valid only while the approximation that owns
// the members lives. Returns null when the contour has no arc, as for a sharp countersink.
const hb2dArc<double>* FirstArc(const hb2dContour<double>& contour) {
    for (const auto& member : contour)
        if (const auto* arc = dynamic_cast<const hb2dArc<double>*>(member.get()))
            return arc;
    return nullptr;
}

} // namespace

// The literals come from r' = D / 2 - p and the rise tan(90 - A / 2) per unit of radius. For the
// drill at p 0.01, 4.99 x 0.600861 + 0.01 = 3.008294; the spot drill leaves out the last term and
// ends at 2.998294. A cut inside a cone is found by going back: 1.5 / 0.600861 = 2.496419, and for
// the centre drill 2 + (9 - 6.798279) / 1.732051 = 3.271164. The two drills and their flat
// variants are listed side by side because that term is their difference.
TEST(HoleToolProfiles, WorkedValues) {
    // tan 31 degrees = 0.6008606190275604; tan 60 degrees = 1.7320508075688772.
    const Case cases[] = {
        {"drill D 10, 118 degrees, p 0.01: the cone ends at (r, tan a r + p)",
         [] { return Approximate<hbDrillApproximation<double>>(Drill(10, 118, 20, 40), 0.01); },
         {Seg({0, 0.01}, {4.99, 3.008294}), Seg({4.99, 3.008294}, {4.99, 20})},
         {Seg({4.99, 20}, {4.99, 40})}},
        {"spot drill D 10, 118 degrees, p 0.01: the cone ends on the true cone, no + p",
         [] { return Approximate<hbSpotDrillApproximation<double>>(SpotDrill(10, 118, 20, 40), 0.01); },
         {Seg({0, 0.01}, {4.99, 2.998294}), Seg({4.99, 2.998294}, {4.99, 20})},
         {Seg({4.99, 20}, {4.99, 40})}},
        {"drill 180 degrees, p 0.01: a flat bottom at p",
         [] { return Approximate<hbDrillApproximation<double>>(Drill(10, 180, 20, 40), 0.01); },
         {Seg({0, 0.01}, {4.99, 0.01}), Seg({4.99, 0.01}, {4.99, 20})},
         {Seg({4.99, 20}, {4.99, 40})}},
        {"spot drill 180 degrees, p 0.01: the bottom runs down to y = 0",
         [] { return Approximate<hbSpotDrillApproximation<double>>(SpotDrill(10, 180, 20, 40), 0.01); },
         {Seg({0, 0.01}, {4.99, 0}), Seg({4.99, 0}, {4.99, 20})},
         {Seg({4.99, 20}, {4.99, 40})}},
        {"drill cut inside the cone",
         [] { return Approximate<hbDrillApproximation<double>>(Drill(10, 118, 1.5, 40), 0); },
         {Seg({0, 0}, {2.496419, 1.5})},
         {Seg({2.496419, 1.5}, {5, 3.004303}), Seg({5, 3.004303}, {5, 40})}},
        {"centre drill D 10, Dp 4, 118 and 60 degrees, H 8, p 0",
         [] { return Approximate<hbCtrDrillApproximation<double>>(CtrDrill(10, 118, 60, 4, 8, 20, 40), 0); },
         {Seg({0, 0}, {2, 1.201721}), Seg({2, 1.201721}, {2, 6.798279}), Seg({2, 6.798279}, {5, 11.994431}),
          Seg({5, 11.994431}, {5, 20})},
         {Seg({5, 20}, {5, 40})}},
        {"centre drill p 0.1: P1's height carries no + p, P2 at H - p - t",
         [] { return Approximate<hbCtrDrillApproximation<double>>(CtrDrill(10, 118, 60, 4, 8, 20, 40), 0.1); },
         {Seg({0, 0.1}, {1.9, 1.141635}), Seg({1.9, 1.141635}, {1.9, 6.758365}),
          Seg({1.9, 6.758365}, {4.9, 11.954518}), Seg({4.9, 11.954518}, {4.9, 20})},
         {Seg({4.9, 20}, {4.9, 40})}},
        {"centre drill with a flat second cone (180 degrees)",
         [] { return Approximate<hbCtrDrillApproximation<double>>(CtrDrill(10, 118, 180, 4, 8, 20, 40), 0); },
         {Seg({0, 0}, {2, 1.201721}), Seg({2, 1.201721}, {2, 6.798279}), Seg({2, 6.798279}, {5, 6.798279}),
          Seg({5, 6.798279}, {5, 20})},
         {Seg({5, 20}, {5, 40})}},
        {"centre drill cut in the second cone",
         [] { return Approximate<hbCtrDrillApproximation<double>>(CtrDrill(10, 118, 60, 4, 8, 9, 40), 0); },
         {Seg({0, 0}, {2, 1.201721}), Seg({2, 1.201721}, {2, 6.798279}), Seg({2, 6.798279}, {3.271164, 9})},
         {Seg({3.271164, 9}, {5, 11.994431}), Seg({5, 11.994431}, {5, 40})}},
        {"countersink D 20, tip radius 1, 90 degrees, p 0",
         [] { return Approximate<hbCSinkApproximation<double>>(CSink(20, 1, 90, 20, 40), 0); },
         {Seg({0, 0}, {0.707107, 0.292893}), Seg({0.707107, 0.292893}, {10, 9.585786}),
          Seg({10, 9.585786}, {10, 20})},
         {Seg({10, 20}, {10, 40})}},
        {"sharp countersink, p 0.01: the flank from (0, p)",
         [] { return Approximate<hbCSinkApproximation<double>>(CSink(20, 0, 90, 20, 40), 0.01); },
         {Seg({0, 0.01}, {9.99, 10}), Seg({9.99, 10}, {9.99, 20})},
         {Seg({9.99, 20}, {9.99, 40})}},
        {"countersink whose tip radius equals p: no arc",
         [] { return Approximate<hbCSinkApproximation<double>>(CSink(20, 0.01, 90, 20, 40), 0.01); },
         {Seg({0, 0.01}, {9.99, 10}), Seg({9.99, 10}, {9.99, 20})},
         {Seg({9.99, 20}, {9.99, 40})}},
        {"flat countersink (180 degrees) with a tip radius: a zero-sweep arc, then the bottom",
         [] { return Approximate<hbCSinkApproximation<double>>(CSink(20, 1, 180, 20, 40), 0); },
         {Seg({0, 0}, {0, 0}), Seg({0, 0}, {10, 0}), Seg({10, 0}, {10, 20})},
         {Seg({10, 20}, {10, 40})}},
        {"counterbore D 10, p 0.01",
         [] { return Approximate<hbCntrBoreApproximation<double>>(CntrBore(10, 20, 40), 0.01); },
         {Seg({0, 0.01}, {4.99, 0.01}), Seg({4.99, 0.01}, {4.99, 20})},
         {Seg({4.99, 20}, {4.99, 40})}},
        {"counterbore cut at its top: no non-cutting part",
         [] { return Approximate<hbCntrBoreApproximation<double>>(CntrBore(10, 40, 40), 0); },
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 40})},
         {}},
        {"reamer D 10, k 0.1, p 0",
         [] { return Approximate<hbReamerApproximation<double>>(Reamer(10, 0.1, 20, 40), 0); },
         {Seg({0, 0}, {4.5, 0}), Seg({4.5, 0}, {5, 0.5}), Seg({5, 0.5}, {5, 20})},
         {Seg({5, 20}, {5, 40})}},
        {"reamer k 0, p 0.01: the chamfer runs down by p",
         [] { return Approximate<hbReamerApproximation<double>>(Reamer(10, 0, 20, 40), 0.01); },
         {Seg({0, 0.01}, {4.99, 0.01}), Seg({4.99, 0.01}, {4.99, 0}), Seg({4.99, 0}, {4.99, 20})},
         {Seg({4.99, 20}, {4.99, 40})}},
        {"reamer k 0, p 0: the chamfer vanishes",
         [] { return Approximate<hbReamerApproximation<double>>(Reamer(10, 0, 20, 40), 0); },
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20})},
         {Seg({5, 20}, {5, 40})}},
        {"reamer k 1, p 0: no bottom, the chamfer from the axis",
         [] { return Approximate<hbReamerApproximation<double>>(Reamer(10, 1, 20, 40), 0); },
         {Seg({0, 0}, {5, 5}), Seg({5, 5}, {5, 20})},
         {Seg({5, 20}, {5, 40})}},
    };
    // The expected lists also fix the number and order of members: at k 0 the reamer keeps a short
    // chamfer running down by p, but at p 0 it has none, and at k 1 it has no bottom.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        // The literals have six decimals, so they are off by up to 5e-7; a margin of 1e-6 covers
        // that and still sees the 0.01 between the drill and the spot drill.
        EXPECT_TRUE(SegmentsNear(SegmentsOf(a.approximation->GetCuttingPartContour()), c.cutting, 1e-6));
        // Checked apart from the cutting part, so that a split at the wrong height fails even when
        // the joined outline would be right.
        EXPECT_TRUE(SegmentsNear(SegmentsOf(a.approximation->GetNonCuttingPartContour()), c.nonCutting, 1e-6));
    }
}

// The arc has radius Rt - p about (0, Rt) and turns through 90 - A / 2 degrees until it is tangent
// to the flank: 45 for a 90 degree tool, 60 for a 60 degree tool and 0 for a flat one.
TEST(HoleToolProfiles, CountersinkTipArc) {
    // Angles and sweeps are in degrees. The centre stays at height rt whatever p is; the tolerance
    // shortens the radius alone.
    struct ArcCase {
        const char* name;
        double rt, angle, p;
        Point centre;
        double radius, sweep;
    };
    // The third case sits just over the limit at which an arc is made, Rt > p + 1e-12: the
    // difference of 2e-12 becomes the radius. WorkedValues covers the other side with Rt equal to
    // p, where the flank starts directly at (0, p).
    const ArcCase cases[] = {
        {"D 20, tip radius 1, 90 degrees, p 0", 1, 90, 0, {0, 1}, 1, 45},
        {"tip radius 1, 60 degrees, p 0.1: radius Rt - p about (0, Rt)", 1, 60, 0.1, {0, 1}, 0.9, 60},
        {"tip radius just above p + 1e-12: a tiny arc", 0.01 + 2e-12, 90, 0.01, {0, 0.01 + 2e-12}, 2e-12, 45},
        {"180 degrees: zero sweep", 1, 180, 0, {0, 1}, 1, 0},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Approximated a = Approximate<hbCSinkApproximation<double>>(CSink(20, c.rt, c.angle, 20, 40), c.p);
        // The arc belongs to the contour inside a, so a has to stay in scope for all the checks
        // below.
        const hb2dArc<double>* arc = FirstArc(a.approximation->GetCuttingPartContour());
        // Has to stop the test, since the checks that follow dereference the pointer.
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->GetCentre().x, c.centre.x, 1e-12);
        EXPECT_NEAR(arc->GetCentre().y, c.centre.y, 1e-12);
        // The margin is 1e-15 because the smallest radius in the table is 2e-12; the 1e-12 used
        // for the centre would let half of that radius go missing.
        EXPECT_NEAR(arc->GetRadius(), c.radius, 1e-15);
        // Compared exactly, as 270 degrees is a fixed direction, straight down from the centre,
        // and not the result of a calculation on the tool's sizes.
        EXPECT_EQ(arc->GetStartAngle(), 270);
        EXPECT_NEAR(arc->GetSweepAngle(), c.sweep, 1e-12);
        // The arc starts at (0, p), straight below its centre.
        EXPECT_NEAR(arc->GetStartPoint().x, 0, 1e-15);
        EXPECT_NEAR(arc->GetStartPoint().y, c.p, 1e-15);
    }
}

// Covers both taps over 45 combinations. The cutting length 8 falls in the flank at 60 degrees,
// where a sharp cone of radius 6 rises 10.39 at p 0, and on the side at 90 degrees, where it rises
// 6. Tip radius 0.3 at p 0.5 adds a case in which the tolerance swallows the arc.
TEST(HoleToolProfiles, TapsHaveTheCountersinkProfile) {
    for (const double p : {0.0, 0.01, 0.5}) {
        for (const double angle : {1.0, 60.0, 90.0, 118.0, 180.0}) {
            for (const double rt : {0.0, 0.3, 2.0}) {
                SCOPED_TRACE("p " + std::to_string(p) + ", angle " + std::to_string(angle) + ", tip radius " +
                             std::to_string(rt));
                // The exact comparison holds because angle comes unchanged from the list above.
                if (angle == 1.0) {
                    // A cone of 1 degree rises 687 in a tool 30 long and the profile runs back
                    // down: the same fold, refused alike.
                    const auto code = [&](auto make) { return ErrorOf([&] { make(); }).first; };
                    // The error code is compared and the message left out, so this holds even if
                    // the text names the kind of tool.
                    EXPECT_EQ(code([&] { Approximate<hbCSinkApproximation<double>>(CSink(12, rt, angle, 8, 30), p); }),
                              2243);
                    EXPECT_EQ(code([&] { Approximate<hbTapRHApproximation<double>>(TapRH(12, rt, angle, 8, 30), p); }),
                              2243);
                    EXPECT_EQ(code([&] { Approximate<hbTapLHApproximation<double>>(TapLH(12, rt, angle, 8, 30), p); }),
                              2243);
                    // There is no profile to compare at this angle; building one below would throw
                    // out of the test.
                    continue;
                }
                const Approximated sink = Approximate<hbCSinkApproximation<double>>(CSink(12, rt, angle, 8, 30), p);
                const Approximated rh = Approximate<hbTapRHApproximation<double>>(TapRH(12, rt, angle, 8, 30), p);
                const Approximated lh = Approximate<hbTapLHApproximation<double>>(TapLH(12, rt, angle, 8, 30), p);
                // Both taps go through the same comparison by pointer, so the approximations are
                // neither copied nor moved out of rh and lh.
                for (const Approximated* tap : {&rh, &lh}) {
                    // The margin is 0, so the taps have to arrive at the very same coordinates as
                    // the countersink. A formula that is equal on paper but rounds differently
                    // would fail here.
                    EXPECT_TRUE(SegmentsNear(SegmentsOf(tap->approximation->GetCuttingPartContour()),
                                             SegmentsOf(sink.approximation->GetCuttingPartContour()), 0));
                    EXPECT_TRUE(SegmentsNear(SegmentsOf(tap->approximation->GetNonCuttingPartContour()),
                                             SegmentsOf(sink.approximation->GetNonCuttingPartContour()), 0));
                }
            }
        }
    }
}

// A zero-sweep arc starts and ends in the same point, so code that divides by its sweep or length,
// or drops short members, could break the chain. The test follows it through the split first and
// then through the conversion to points.
TEST(HoleToolProfiles, ZeroSweepTipArcSurvivesSplitAndPolygonization) {
    // A = 180 with a tip radius: the point-like arc at (0, p) is the first member; the cutting
    // length in the bottom, on it and above it.
    for (const double lc : {20.0, 1e-3}) {
        for (const double p : {0.0, 0.01}) {
            SCOPED_TRACE("Lc " + std::to_string(lc) + ", p " + std::to_string(p));
            const Approximated a = Approximate<hbCSinkApproximation<double>>(CSink(20, 1, 180, lc, 40), p);
            const hb2dContour<double>& cutting = a.approximation->GetCuttingPartContour();
            const hb2dContour<double>& nonCutting = a.approximation->GetNonCuttingPartContour();
            // Both parts have to stay valid chains wherever the cut falls, including the cases in
            // which it passes close to the point-like arc.
            EXPECT_TRUE(IsHalfProfile(cutting));
            EXPECT_TRUE(IsHalfProfile(nonCutting));
            // Both parts are requested together, so the points run from the tip to the top of the
            // tool whatever Lc is, and the expected ends below do not depend on it.
            const hb2dPolyLine<double> polyLine =
                a.approximation->GetPolygonizedContour({.cuttingPart = true, .nonCuttingPart = true}, 1e-3);
            const std::vector<Point>& points = polyLine.GetPoints();
            // front() and back() are undefined on an empty vector, so the test has to stop here if
            // no points came out.
            ASSERT_FALSE(points.empty());
            // The first point has to be exactly on the axis; the arc's start must not pick up a
            // small x from the cosine of 270 degrees.
            EXPECT_EQ(points.front().x, 0);
            EXPECT_NEAR(points.front().y, p, 1e-15);  // the arc's start, Rt - (Rt - p)
            // The side stands at D / 2 - p, which is 10 - p for D 20, and ends at the tool length
            // 40.
            EXPECT_EQ(points.back(), Point(10 - p, 40));
            // A division by the zero sweep would show up as a NaN or an infinity in one of these
            // points, possibly in the middle where the checks on the ends do not look.
            for (const Point& q : points)
                EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && q.x >= 0);
        }
    }
}

// The main guard needs D / 2 above p + 1e-12. With radius 5, p 5 is refused, while p = 5 - 4e-12
// leaves a radius of 4e-12 and builds.
TEST(HoleToolProfiles, Guards) {
    // Shared by the drills, countersink, taps and reamer; the counterbore has a longer message of
    // its own and spells it out in its entry.
    const std::wstring tooWide = L"profile tolerance larger than toolRadius";
    // A code of -1 with an empty message is what ErrorOf gives when nothing is thrown, so builds
    // and refusals fit in one table.
    struct GuardCase {
        const char* name;
        std::function<Approximated()> make;
        int code;
        std::wstring message;  // code -1: builds
    };
    // The pilot case passes the check on D / 2, as 5 - 2.5 is positive, but its pilot radius is 2
    // - 2.5 = -0.5. The height there is -0.5 x 0.600861 = -0.30043, which gives the segment named
    // in the message.
    const GuardCase cases[] = {
        {"drill, D / 2 = p", [] { return Approximate<hbDrillApproximation<double>>(Drill(10, 118, 20, 40), 5); }, 0,
         tooWide},
        {"drill, D / 2 just above p + 1e-12: a profile of almost no radius",
         [] { return Approximate<hbDrillApproximation<double>>(Drill(10, 118, 20, 40), 5 - 4e-12); }, -1, L""},
        {"spot drill, D / 2 = p",
         [] { return Approximate<hbSpotDrillApproximation<double>>(SpotDrill(10, 118, 20, 40), 5); }, 0, tooWide},
        {"centre drill, D / 2 = p",
         [] { return Approximate<hbCtrDrillApproximation<double>>(CtrDrill(10, 118, 60, 4, 8, 20, 40), 5); }, 0,
         tooWide},
        {"centre drill whose pilot radius p pulls across the axis",
         [] { return Approximate<hbCtrDrillApproximation<double>>(CtrDrill(10, 118, 60, 4, 8, 20, 40), 2.5); }, 0,
         L"cadcam::hbCtrDrillApproximation<double>: the tool's parameters give a profile that crosses the tool axis, "
         L"reaching x = -0.5 between (0, 2.5) and (-0.5, -0.30043)"},
        {"countersink, D / 2 = p", [] { return Approximate<hbCSinkApproximation<double>>(CSink(10, 1, 90, 20, 40), 5); },
         0, tooWide},
        {"right-hand tap, D / 2 = p",
         [] { return Approximate<hbTapRHApproximation<double>>(TapRH(10, 1, 90, 20, 40), 5); }, 0, tooWide},
        {"left-hand tap, D / 2 = p",
         [] { return Approximate<hbTapLHApproximation<double>>(TapLH(10, 1, 90, 20, 40), 5); }, 0, tooWide},
        {"counterbore, D / 2 = p: this kind's wording",
         [] { return Approximate<hbCntrBoreApproximation<double>>(CntrBore(10, 20, 40), 5); }, 0,
         L"profile tolerance larger than toolRadius or cornerRadius"},
        {"reamer, D / 2 = p", [] { return Approximate<hbReamerApproximation<double>>(Reamer(10, 0.1, 20, 40), 5); }, 0,
         tooWide},
        {"reamer, p above the radius", [] { return Approximate<hbReamerApproximation<double>>(Reamer(10, 0.1, 20, 40), 6); },
         0, tooWide},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Code and message are compared as one pair, so a change in the wording of an error, or in
        // the way its numbers are printed, needs a matching change in the table.
        EXPECT_EQ(ErrorOf([&] { c.make(); }), std::make_pair(c.code, c.message));
    }
}
