// The profiles of the end, bull, ball, chamfer, face, radius and slot mills: worked values,
// the edges where elements vanish, and the guards.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "approximation/kinds/hbBullMillApproximation.h"
#include "approximation/kinds/hbChamferMillApproximation.h"
#include "approximation/kinds/hbEndMillApproximation.h"
#include "approximation/kinds/hbFaceMillApproximation.h"
#include "approximation/kinds/hbRadMillApproximation.h"
#include "approximation/kinds/hbSlotMillApproximation.h"
#include "approximation/kinds/hbSpherMillApproximation.h"
#include "approximation/tests/MillTools.h"
#include "approximation/tests/ProfileSegments.h"
#include "geometry/planar/hb2dArc.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using namespace approximationtest;
using tooltest::ErrorOf;
using Point = hbTPoint2d<double>;

namespace {

// A member is written by its two end points alone, so an arc and a straight line between the same
// points look alike in these lists. Kinds and the arc test below tell them apart.
Segment Seg(Point a, Point b) { return {a, b}; }

const double sqrtHalf = std::sqrt(0.5);
// An arc of radius c that turns the outline by 45 degrees touches both lines at c tan 22.5 from
// the corner where they would meet. The chamfer mill's tip values rest on this.
const double tan22_5 = std::sqrt(2.0) - 1;

struct Case {
    const char* name;
    std::function<Approximated()> make;
    Segments cutting;
    // Both lists follow the profile's own order, from the tip upwards. An empty list here means
    // that the tool has no non-cutting part, as with the slot mills.
    Segments nonCutting;
};

// The member kinds in order: 'l' line, 'a' arc.
std::string Kinds(const hb2dContour<double>& contour) {
    std::string kinds;
    // The cast gives null for a member that is not an arc, so anything else is recorded as a line.
    for (const auto& member : contour)
        kinds += dynamic_cast<const hb2dArc<double>*>(member.get()) ? 'a' : 'l';
    return kinds;
}

} // namespace

// The tolerance draws the outline inwards and lifts its start to height pt. For the bull mill D
// 10, r 2, pt 0.1 the bottom line ends under the arc centre at x = 5 - 2 = 3, the arc of radius 2
// - 0.1 = 1.9 ends at x = 4.9 level with the centre at height 2, and the side climbs to the
// cutting length 20, where the non-cutting part takes over.
TEST(MillProfiles, WorkedValues) {
    // Face mill D 40, r 1, A 45, Du 50, L 30, pt 0.1: the arc ends at
    // P3 = (19.9 + 0.9 sin 45, 0.1 + 0.9 (1 - cos 45)), the flank at (24.9, P3.y + 24.9 - P3.x).
    const Point faceP3(19.9 + 0.9 * sqrtHalf, 0.1 + 0.9 * (1 - sqrtHalf));
    // At 45 degrees the flank rises as much as it moves outwards: from P3 = (20.536, 0.364) it
    // gains 4.364 both ways and ends at height 4.727.
    const Point faceP4(24.9, faceP3.y + 24.9 - faceP3.x);
    // Chamfer mill D 2, r 0.5, A 45, Du 10, pt 0.1: c 0.4, Rc 0.9, s = tan 22.5 x 0.4; the
    // flank ends at (4.9, 4.0), pt below its continuation; the shoulder steps back to the
    // default shoulder (diameter 2 at the flute length).
    const double s = tan22_5 * 0.4;
    // A horizontal line at the cutting length belongs to the cutting part: the chamfer mill's step
    // from (4.9, 20) to (0.9, 20) closes it. The ball mill cut at height 2 meets its arc at x =
    // sqrt(25 - 9) = 4, and both parts share that point. The radius mill loses the tolerance
    // twice, from the tip radius and from the arc radius: 2.9 + 2.9 = 5.8. Where the corner radius
    // equals the tolerance nothing is left for an arc, so bottom and side meet in a sharp corner.
    const Case cases[] = {
        {"end mill D 10, pt 0.1", [] { return Approximate<hbEndMillApproximation<double>>(EndMill(10, 20, 50), 0.1); },
         {Seg({0, 0.1}, {4.9, 0.1}), Seg({4.9, 0.1}, {4.9, 20})},
         {Seg({4.9, 20}, {4.9, 50})}},
        {"end mill D 10, pt 0: from the axis at the tip",
         [] { return Approximate<hbEndMillApproximation<double>>(EndMill(10, 20, 50), 0); },
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20})},
         {Seg({5, 20}, {5, 50})}},
        {"bull mill D 10, r 2, pt 0.1",
         [] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 2, 20, 50), 0.1); },
         {Seg({0, 0.1}, {3, 0.1}), Seg({3, 0.1}, {4.9, 2}), Seg({4.9, 2}, {4.9, 20})},
         {Seg({4.9, 20}, {4.9, 50})}},
        {"bull mill r = pt: no arc, an end mill",
         [] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 0.1, 20, 50), 0.1); },
         {Seg({0, 0.1}, {4.9, 0.1}), Seg({4.9, 0.1}, {4.9, 20})},
         {Seg({4.9, 20}, {4.9, 50})}},
        {"bull mill r within 1e-12 above pt: no arc",
         [] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 0.1 + 5e-13, 20, 50), 0.1); },
         {Seg({0, 0.1}, {4.9, 0.1}), Seg({4.9, 0.1}, {4.9, 20})},
         {Seg({4.9, 20}, {4.9, 50})}},
        {"bull mill r = D / 2: no bottom line, the ball mill's arc",
         [] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 5, 20, 50), 0.1); },
         {Seg({0, 0.1}, {4.9, 5}), Seg({4.9, 5}, {4.9, 20})},
         {Seg({4.9, 20}, {4.9, 50})}},
        {"ball mill D 10, pt 0.1",
         [] { return Approximate<hbSpherMillApproximation<double>>(SpherMill(10, 20, 50), 0.1); },
         {Seg({0, 0.1}, {4.9, 5}), Seg({4.9, 5}, {4.9, 20})},
         {Seg({4.9, 20}, {4.9, 50})}},
        {"ball mill shorter than its ball: the arc is cut",
         [] { return Approximate<hbSpherMillApproximation<double>>(SpherMill(10, 2, 50), 0); },
         {Seg({0, 0}, {4, 2})},
         {Seg({4, 2}, {5, 5}), Seg({5, 5}, {5, 50})}},
        {"chamfer mill D 2, r 0.5, A 45, Du 10, pt 0.1",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(2, 0.5, 45, 10, 20, 50), 0.1); },
         {Seg({0, 0.1}, {0.9 - s, 0.1}), Seg({0.9 - s, 0.1}, {0.9 + sqrtHalf * s, 0.1 + sqrtHalf * s}),
          Seg({0.9 + sqrtHalf * s, 0.1 + sqrtHalf * s}, {4.9, 4}), Seg({4.9, 4}, {4.9, 20}), Seg({4.9, 20}, {0.9, 20})},
         {Seg({0.9, 20}, {0.9, 50})}},
        {"chamfer mill r = 0: the flank starts at the tip radius",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(2, 0, 45, 10, 20, 50), 0); },
         {Seg({0, 0}, {1, 0}), Seg({1, 0}, {5, 4}), Seg({5, 4}, {5, 20}), Seg({5, 20}, {1, 20})},
         {Seg({1, 20}, {1, 50})}},
        {"chamfer mill with a tip within the profile tolerance: the flank starts on the axis",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(0.2, 0, 45, 10, 20, 50), 0.1); },
         {Seg({0, 0.1}, {4.9, 4.9}), Seg({4.9, 4.9}, {4.9, 20}), Seg({4.9, 20}, {0, 20})},
         {Seg({0, 20}, {0, 50})}},
        {"chamfer mill whose upper diameter is the shoulder's: no step",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(10, 0, 45, 10, 20, 50), 0); },
         {Seg({0, 0}, {5, 0}), Seg({5, 0}, {5, 20})},
         {Seg({5, 20}, {5, 50})}},
        {"face mill D 40, r 1, A 45, Du 50, L 30, pt 0.1",
         [] { return Approximate<hbFaceMillApproximation<double>>(FaceMill(40, 1, 45, 50, 10, 30), 0.1); },
         {Seg({0, 0.1}, {19.9, 0.1}), Seg({19.9, 0.1}, faceP3), Seg(faceP3, faceP4), Seg(faceP4, {24.9, 10})},
         {Seg({24.9, 10}, {24.9, 30})}},
        {"face mill r = 0: the flank starts at (R, pt)",
         [] { return Approximate<hbFaceMillApproximation<double>>(FaceMill(40, 0, 45, 50, 10, 30), 0.1); },
         {Seg({0, 0.1}, {19.9, 0.1}), Seg({19.9, 0.1}, {24.9, 5.1}), Seg({24.9, 5.1}, {24.9, 10})},
         {Seg({24.9, 10}, {24.9, 30})}},
        {"radius mill D 6, r 3, L 40, pt 0.1: outer radius D / 2 + r - 2 pt",
         [] { return Approximate<hbRadMillApproximation<double>>(RadMill(6, 3, 20, 40), 0.1); },
         {Seg({0, 0.1}, {2.9, 0.1}), Seg({2.9, 0.1}, {5.8, 3}), Seg({5.8, 3}, {5.8, 20})},
         {Seg({5.8, 20}, {5.8, 40})}},
        {"radius mill r = pt: no arc",
         [] { return Approximate<hbRadMillApproximation<double>>(RadMill(6, 0.1, 20, 40), 0.1); },
         {Seg({0, 0.1}, {2.9, 0.1}), Seg({2.9, 0.1}, {2.9, 20})},
         {Seg({2.9, 20}, {2.9, 40})}},
        {"slot mill D 50, r 1, Lc 5, pt 0.1",
         [] { return Approximate<hbSlotMillApproximation<double>>(SlotMill(50, 1, 5, 50), 0.1); },
         {Seg({0, 0.1}, {24, 0.1}), Seg({24, 0.1}, {24.9, 1}), Seg({24.9, 1}, {24.9, 4}), Seg({24.9, 4}, {24, 4.9}),
          Seg({24, 4.9}, {0, 4.9})},
         {}},
        {"slot mill r <= pt: a rectangle",
         [] { return Approximate<hbSlotMillApproximation<double>>(SlotMill(50, 0.1, 5, 50), 0.1); },
         {Seg({0, 0.1}, {24.9, 0.1}), Seg({24.9, 0.1}, {24.9, 4.9}), Seg({24.9, 4.9}, {0, 4.9})},
         {}},
        {"slot mill no thicker than its corners: the arcs follow each other",
         [] { return Approximate<hbSlotMillApproximation<double>>(SlotMill(10, 1, 2, 50), 0); },
         {Seg({0, 0}, {4, 0}), Seg({4, 0}, {5, 1}), Seg({5, 1}, {4, 2}), Seg({4, 2}, {0, 2})},
         {}},
        {"slot mill of radius 0 after the tolerance: zero-length lines stay",
         [] { return Approximate<hbSlotMillApproximation<double>>(SlotMill(0.2, 0, 5, 50), 0.1); },
         {Seg({0, 0.1}, {0, 0.1}), Seg({0, 0.1}, {0, 4.9}), Seg({0, 4.9}, {0, 4.9})},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        // The parts are compared separately, so a profile of the right shape that is divided at
        // the wrong height fails as well.
        EXPECT_TRUE(SegmentsNear(SegmentsOf(a.approximation->GetCuttingPartContour()), c.cutting, 1e-12));
        EXPECT_TRUE(SegmentsNear(SegmentsOf(a.approximation->GetNonCuttingPartContour()), c.nonCutting, 1e-12));
    }
}

// The end points checked above do not show which way an arc bulges or how far it turns. This test
// takes the first arc of each cutting part and checks its centre, radius, start angle and signed
// sweep.
TEST(MillProfiles, ArcsOfTheWorkedValues) {
    struct ArcCase {
        const char* name;
        std::function<Approximated()> make;
        std::string kinds;
        Point centre;
        // Angles are in degrees, counter-clockwise from the x axis, so 270 is the point straight
        // below the centre. A convex corner starts there and sweeps 90 to end level with its
        // centre; at A 45 the flank takes over after 45. The radius mill's arc starts at 180, at
        // (5.8 - 2.9, 0.1) = (2.9, 0.1), and turns by -90 to the point above its centre, (5.8, 3).
        double radius, startAngle, sweep;
    };
    // The two bull mills share the centre (3, 2) while the radius goes from 2 to 1.9: the
    // tolerance shrinks that arc about a fixed centre. Every arc here lies below its tool's
    // cutting length, so the split leaves it whole and the expected sweep is that of the full
    // corner.
    const ArcCase cases[] = {
        {"bull mill D 10, r 2, pt 0.1",
         [] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 2, 20, 50), 0.1); }, "lal", {3, 2}, 1.9,
         270, 90},
        {"bull mill pt 0: centre (D / 2 - r, r), radius r",
         [] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 2, 20, 50), 0); }, "lal", {3, 2}, 2,
         270, 90},
        {"ball mill D 10, pt 0.1", [] { return Approximate<hbSpherMillApproximation<double>>(SpherMill(10, 20, 50), 0.1); },
         "al", {0, 5}, 4.9, 270, 90},
        {"chamfer mill D 2, r 0.5, A 45, Du 10, pt 0.1",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(2, 0.5, 45, 10, 20, 50), 0.1); },
         "lalll", {0.9 - tan22_5 * 0.4, 0.5}, 0.4, 270, 45},
        {"face mill D 40, r 1, A 45, Du 50, pt 0.1",
         [] { return Approximate<hbFaceMillApproximation<double>>(FaceMill(40, 1, 45, 50, 10, 30), 0.1); }, "lall",
         {19.9, 1}, 0.9, 270, 45},
        {"radius mill D 6, r 3, pt 0.1: concave, clockwise",
         [] { return Approximate<hbRadMillApproximation<double>>(RadMill(6, 3, 20, 40), 0.1); }, "lal", {5.8, 0.1},
         2.9, 180, -90},
        {"slot mill D 50, r 1, Lc 5, pt 0.1: lower corner",
         [] { return Approximate<hbSlotMillApproximation<double>>(SlotMill(50, 1, 5, 50), 0.1); }, "lalal", {24, 1},
         0.9, 270, 90},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Approximated a = c.make();
        const hb2dContour<double>& cutting = a.approximation->GetCuttingPartContour();
        // The lookup below relies on this order of kinds to find the arc, so a mismatch must stop
        // the test here and not merely be reported.
        ASSERT_EQ(Kinds(cutting), c.kinds);
        // The ball mill has no bottom line and starts with its arc; in the other cases a line
        // comes first and the arc is the second member.
        const auto* arc = dynamic_cast<const hb2dArc<double>*>(c.kinds[0] == 'a' ? cutting.GetFirstMember().get()
                                                                                   : std::next(cutting.begin())->get());
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->GetCentre().x, c.centre.x, 1e-12);
        EXPECT_NEAR(arc->GetCentre().y, c.centre.y, 1e-12);
        EXPECT_NEAR(arc->GetRadius(), c.radius, 1e-12);
        // Both angles are compared exactly, unlike the lengths above: they must come out as whole
        // degrees with no rounding left in them.
        EXPECT_EQ(arc->GetStartAngle(), c.startAngle);
        EXPECT_EQ(arc->GetSweepAngle(), c.sweep);
    }
}

// Each case either builds or must fail with exactly the given code and text. The texts are
// compared in full, including the numbers printed in them, so a change of wording or number format
// in a message has to be repeated here.
TEST(MillProfiles, Guards) {
    // The one case that uses this value captures it by reference. That holds because the cases are
    // called inside this test, while the local is still alive.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::wstring tooWide = L"profile tolerance larger than toolRadius";
    struct GuardCase {
        const char* name;
        std::function<Approximated()> make;
        std::wstring message;  // empty: builds
        // A case with a message but no number expects code 0. With an empty message this field is
        // not read.
        int code = 0;
    };
    // The limits are tried from both sides: a radius of 5e-13 left after the tolerance is refused
    // for the end and face mills, while 1e-9 builds for the end, bull, ball and radius mills. The
    // slot mill accepts exactly 0. A chamfer from radius 1 to 5 at 5 degrees rises 4 / tan 5 =
    // 45.7 and fits into 50. In the last case the tip radius is 0.1 - 0.1 = 0 and the arc radius
    // 4e-7, so the bottom line ends at -4e-7 x tan 22.5 = -1.65685e-07.
    const GuardCase cases[] = {
        {"end mill, D / 2 = pt + 5e-13",
         [] { return Approximate<hbEndMillApproximation<double>>(EndMill(10, 20, 50), 5 - 5e-13); }, tooWide},
        {"end mill, D / 2 = pt + 1e-9",
         [] { return Approximate<hbEndMillApproximation<double>>(EndMill(10, 20, 50), 5 - 1e-9); }, L""},
        {"bull mill, D / 2 = pt", [] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 2, 20, 50), 5); },
         tooWide},
        {"bull mill, D / 2 = pt + 1e-9",
         [] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 2, 20, 50), 5 - 1e-9); }, L""},
        {"ball mill, D / 2 = pt",
         [] { return Approximate<hbSpherMillApproximation<double>>(SpherMill(10, 20, 50), 5); },
         L"profile tolerance larger than toolRadius or cornerRadius"},
        {"ball mill, D / 2 = pt + 1e-9",
         [] { return Approximate<hbSpherMillApproximation<double>>(SpherMill(10, 20, 50), 5 - 1e-9); }, L""},
        {"face mill, D / 2 = pt + 5e-13",
         [] { return Approximate<hbFaceMillApproximation<double>>(FaceMill(10, 1, 45, 14, 10, 30), 5 - 5e-13); },
         tooWide},
        {"radius mill, D / 2 = pt", [] { return Approximate<hbRadMillApproximation<double>>(RadMill(6, 3, 20, 40), 3); },
         tooWide},
        {"radius mill, D / 2 = pt + 1e-9",
         [] { return Approximate<hbRadMillApproximation<double>>(RadMill(6, 3, 20, 40), 3 - 1e-9); }, L""},
        {"slot mill, D / 2 = pt: a disc of radius 0 is drawn",
         [] { return Approximate<hbSlotMillApproximation<double>>(SlotMill(10, 0, 5, 50), 5); }, L""},
        {"slot mill, D / 2 < pt",
         [] { return Approximate<hbSlotMillApproximation<double>>(SlotMill(10, 0, 5, 50), 5 + 1e-9); }, tooWide},
        {"chamfer mill, A = 0",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(2, 0, 0, 10, 20, 50), 0); },
         L"cadcam::hbChamferMillApproximation<double>::Build: the chamfer angle must be above 0 degrees, it is "
         L"0.000000"},
        {"chamfer mill, A < 0",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(2, 0, -30, 10, 20, 50), 0); },
         L"cadcam::hbChamferMillApproximation<double>::Build: the chamfer angle must be above 0 degrees, it is "
         L"-30.000000"},
        // The tool model refuses an angle that is not a number.
        {"chamfer mill, A not a number",
         [&] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(2, 0, nan, 10, 20, 50), 0); },
         L"Couldn't construct a hbChamferMill object.", 2121},
        // The flank rises 2.3e8 in a tool 50 long, and the profile runs back down: folded.
        {"chamfer mill, A just above 0: a steep flank taller than the tool",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(2, 0, 1e-6, 10, 20, 50), 0); },
         L"Tool part contour not valid", 2243},
        {"chamfer mill, A 5: a steep flank within the tool",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(2, 0, 5, 10, 50, 50), 0); }, L""},
        {"face mill, A = 0",
         [] { return Approximate<hbFaceMillApproximation<double>>(FaceMill(40, 1, 0, 50, 10, 30), 0.1); },
         L"cadcam::hbFaceMillApproximation<double>::Build: the flank angle must be above 0 degrees, it is 0.000000"},
        {"face mill, A just above 0: a steep flank taller than the tool",
         [] { return Approximate<hbFaceMillApproximation<double>>(FaceMill(40, 1, 1e-6, 50, 10, 30), 0.1); },
         L"Tool part contour not valid", 2243},
        {"face mill, A 5: a steep flank within the tool",
         [] { return Approximate<hbFaceMillApproximation<double>>(FaceMill(40, 1, 5, 42, 30, 30), 0.1); }, L""},
        // A negative profile tolerance would grow the tool (the slot mill's neck block came
        // only from one).
        {"slot mill with a negative profile tolerance",
         [] { return Approximate<hbSlotMillApproximation<double>>(SlotMill(10, 0, 5, 50), -0.1); },
         L"Negative offset distance not allowed", 2181},
        // The tool model lets the corner radius exceed D / 2 by up to 5e-7: the corner then
        // reaches across the axis.
        {"bull mill whose corner crosses the axis",
         [] { return Approximate<hbBullMillApproximation<double>>(BullMill(10, 5 + 4e-7, 20, 50), 0); },
         L"cadcam::hbBullMillApproximation<double>: the tool's parameters give a profile that crosses the tool axis, "
         L"reaching x = -4e-07 between (0, 0) and (-4e-07, 0)"},
        {"chamfer mill whose corner arc is too wide for its tip",
         [] { return Approximate<hbChamferMillApproximation<double>>(ChamferMill(0.2, 0.1 + 4e-7, 45, 10, 20, 50), 0.1); },
         L"cadcam::hbChamferMillApproximation<double>: the tool's parameters give a profile that crosses the tool "
         L"axis, reaching x = -1.65685e-07 between (0, 0.1) and (-1.65685e-07, 0.1)"},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tool is built inside the call as well, so an error from its constructor is caught
        // like one from the approximation; the angle that is not a number depends on this. A pair
        // of -1 and an empty text stands for no error, which keeps a clean build apart from a
        // failure with code 0.
        EXPECT_EQ(ErrorOf([&] { c.make(); }),
                  c.message.empty() ? std::make_pair(-1, std::wstring()) : std::make_pair(c.code, c.message));
    }
}
