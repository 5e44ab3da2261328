/*
 * Builds groove insert outlines for types 0 to 4 and compares them with geometry worked out by
 * hand. Each outline is drawn in its own coordinates, then moved so that the centre of one corner
 * arc, the reference arc, lands on the origin, and for holder type 2 turned a quarter about that
 * origin. The tests check closure, arcs, areas and bounding boxes, then the move on its own, and
 * last the input that is refused before drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/hb2dBoundingBox.h"
#include "tools/tests/TurningOutlineTestHelpers.h"
#include "tools/turning/hbGrooveInsertContour.h"

using namespace cadcam;
using namespace turningtest;

namespace {

constexpr double pi = std::numbers::pi;

// The angle E is in degrees; the other five numbers after the type are lengths.
hbGrooveInsertParameters Groove(int32_t type, double r, double A, double B, double C, double D, double E) {
    return hbGrooveInsertParameters{type, r, A, B, C, D, E};
}

// The reference arc: the first arc of types 2 and 4, the second (left top) arc of types 1 and
// 3, the arc of corner (0, A) for type 0 (the last arc of the outline).
const cadcam::hb2dArc<double>* ReferenceArc(const Contour& contour, int32_t type) {
    // The choice below goes by position in the outline, so drawing a contour from another starting
    // point could make it pick the wrong arc.
    const auto arcs = Arcs(contour);
    if (arcs.empty())
        return nullptr;
    if (type == 1 || type == 3 || type == 0)
        return arcs.back();
    return arcs.front();
}

} // namespace

TEST(GrooveInsertContour, EveryTypeIsClosedWithItsReferenceArcCentredOnTheOrigin) {
    // Type 0 appears twice, with the head narrower than the shank (B 3, D 4) and equally wide,
    // since the latter has no shoulder.
    const hbGrooveInsertParameters grooves[] = {
        Groove(0, 0.4, 20, 3, 6, 4, 0),  Groove(0, 0.4, 20, 4, 6, 4, 0),  Groove(1, 0.4, 20, 6, 8, 4, 10),
        Groove(2, 0.4, 20, 6, 8, 4, 10), Groove(3, 0.4, 20, 6, 8, 4, 0), Groove(4, 0.4, 20, 6, 8, 4, 10)};
    for (const auto& g : grooves) {
        // The quarter turn is about the origin, so the reference arc must stay centred there for
        // holder type 2 as well.
        for (int32_t holderType : {0, 2}) {
            const std::string what = "type " + std::to_string(g.grooveType) + ", B " + std::to_string(g.B) +
                                     ", holder " + std::to_string(holderType);
            const Contour contour = BuildGrooveInsertContour(g, holderType);
            ExpectClosedChain(contour, what);
            const auto* arc = ReferenceArc(contour, g.grooveType);
            ASSERT_NE(arc, nullptr) << what;
            ExpectPoint(arc->GetCentre(), {0, 0}, what);
            EXPECT_NEAR(arc->GetRadius(), 0.4, 1e-9) << what;
        }
    }
}

TEST(GrooveInsertContour, Type0RoundsTheTwoTopCornersAlsoWhenHeadAndShankAreOneWidth) {
    struct Case {
        const char* name;
        double B;
        double D;
        double area;  // D (A - C) + B C less two corners r^2 (1 - pi/4)
    };
    const double r = 0.5, A = 20, C = 6;
    // With B 3 the area is 4 * 14 + 3 * 6 = 74 less the corners, with B 4 it is 80. A square
    // corner of side r loses r^2 - pi r^2 / 4 to its arc, about 0.054 for r 0.5.
    const Case cases[] = {{"HeadNarrower", 3, 4, 4 * 14 + 3 * 6 - 2 * r * r * (1 - pi / 4)},
                          {"HeadAsWide", 4, 4, 4 * 20 - 2 * r * r * (1 - pi / 4)}};
    for (const Case& c : cases) {
        const Contour contour = BuildGrooveInsertContour(Groove(0, r, A, c.B, C, c.D, 0), 0);
        const auto arcs = Arcs(contour);
        ASSERT_EQ(arcs.size(), 2u) << c.name;
        // The corners (B, A) and (0, A) moved by (-r, r - A).
        ExpectPoint(arcs[0]->GetCentre(), {c.B - 2 * r, 0}, c.name);
        // Corner (0, 20) has its arc centre at (0.5, 19.5), and the move by (-0.5, -19.5) brings
        // it to the origin.
        ExpectPoint(arcs[1]->GetCentre(), {0, 0}, c.name);
        EXPECT_NEAR(SignedArea(contour), c.area, 1e-9) << c.name;
    }
    // Without a radius the corners stay sharp: one line per edge of the six points (the right
    // side keeps its point at the shoulder height).
    EXPECT_EQ(BuildGrooveInsertContour(Groove(0, 0, A, 4, C, 4, 0), 0).GetMemberCount(), 5u);
}

TEST(GrooveInsertContour, Type1WithUprightFlanksHasQuarterArcsAndTheHandComputedArea) {
    // C does not mean the same as in type 0: there it is the height of the head, here that of the
    // shank, which leaves A - C = 12 for the head.
    const double r = 0.5, A = 20, B = 6, C = 8, D = 4;
    const Contour contour = BuildGrooveInsertContour(Groove(1, r, A, B, C, D, 0), 0);
    const auto arcs = Arcs(contour);
    ASSERT_EQ(arcs.size(), 2u);
    for (const auto* arc : arcs)
        EXPECT_NEAR(arc->GetSweepAngle(), 90, 1e-9);
    // Flanks at x = (D + B)/2 + r and (D - B)/2 - r before the move by ((B - D)/2, r - A).
    const hb2dBoundingBox<double>& box = contour.GetBoundingBox();
    // The right flank lies at 5 + 0.5 + 1 = 6.5 and the left at -1 - 0.5 + 1 = -0.5, so the head
    // is 7 wide. That is B + 2r: in this type the arcs add to B.
    EXPECT_NEAR(box.max.x, (D + B) / 2 + r + (B - D) / 2, 1e-9);
    EXPECT_NEAR(box.min.x, (D - B) / 2 - r + (B - D) / 2, 1e-9);
    EXPECT_NEAR(SignedArea(contour), D * C + (B + 2 * r) * (A - C) - 2 * r * r * (1 - pi / 4), 1e-9);
}

TEST(GrooveInsertContour, Type2ArcSweepsNinetyPlusEAndTheEdgeMeetsTheSideAtY0) {
    const double r = 0.4, A = 20, B = 6, C = 8, D = 4;
    for (double E : {0.0, 10.0, 30.0}) {
        const Contour contour = BuildGrooveInsertContour(Groove(2, r, A, B, C, D, E), 0);
        const auto arcs = Arcs(contour);
        ASSERT_EQ(arcs.size(), 1u) << E;
        EXPECT_NEAR(arcs[0]->GetSweepAngle(), 90 + E, 1e-9) << E;
        const double e = Deg(E);
        // For E 30, O is about 0.507 and y0 about 16.83. At E 0 the bracket is exactly 0, so the
        // very large tangent of pi / 2 drops out, O equals r and y0 equals A.
        const double O = r + std::tan(pi / 2 - e) * (r / std::cos(e) - r);
        const double y0 = A - (B - O) * std::tan(e);
        // The member before the last ends at (0, y0), moved by (r - B, r - A).
        const auto lines = Lines(contour);
        ExpectPoint(lines[lines.size() - 2]->GetEndPoint(), {r - B, y0 + r - A}, "y0 at E " + std::to_string(E), 1e-6);
    }
}

TEST(GrooveInsertContour, HolderType2TurnsTheOutlineAQuarter) {
    for (int32_t type = 0; type <= 4; ++type) {
        const auto g = Groove(type, 0.4, 20, 6, 8, 4, type == 3 ? 0 : 10);
        const hb2dBoundingBox<double> plain = BuildGrooveInsertContour(g, 1).GetBoundingBox();
        const hb2dBoundingBox<double> turned = BuildGrooveInsertContour(g, 2).GetBoundingBox();
        // A quarter turn counter-clockwise takes (x, y) to (-y, x), so the old maximum y becomes
        // the new minimum x with its sign changed.
        EXPECT_NEAR(turned.min.x, -plain.max.y, 1e-9) << type;
        EXPECT_NEAR(turned.max.x, -plain.min.y, 1e-9) << type;
        EXPECT_NEAR(turned.min.y, plain.min.x, 1e-9) << type;
        EXPECT_NEAR(turned.max.y, plain.max.x, 1e-9) << type;
    }
    EXPECT_EQ(GetGrooveRotatedAngle(2), 90);
    EXPECT_EQ(GetGrooveRotatedAngle(8), 0);
}

TEST(GrooveInsertContour, TranslatePointByGrooveType) {
    const double r = 0.5, A = 20, B = 6, D = 4;
    // Indexed by type. With these numbers the x values are -0.5, 1, -5.5, 0.5 and -4.5; y is -19.5
    // for all, since each reference centre lies r below the top edge at A.
    const Point expected[] = {{-r, r - A}, {(B - D) / 2, r - A}, {r - B, r - A}, {(B - D) / 2 - r, r - A},
                              {r - (B + D) / 2, r - A}};
    for (int32_t type = 0; type <= 4; ++type) {
        ExpectPoint(hbTypedExtrudedToolConverterHelper::GetTranslatePoint(Groove(type, r, A, B, 8, D, 0)),
                    expected[type], "type " + std::to_string(type), 0);
    }
    EXPECT_EQ(MessageOf([&] { hbTypedExtrudedToolConverterHelper::GetTranslatePoint(Groove(5, r, A, B, 8, D, 0)); }),
              L"cadcam::hbTypedExtrudedToolConverterHelper::GetTranslatePoint: Unexpected groove turning tool type.");
}

// Numbers that would make the drawing divide by zero or leave the plane raise a clear error
// before anything is drawn, instead of giving an outline of NaN or huge coordinates.
TEST(GrooveInsertContour, DegenerateNumbersAreRefused) {
    // The texts are compared whole, function name and six-decimal numbers included, so a change of
    // wording in the builder must be made here too.
    const std::wstring prefix =
        L"cadcam::`anonymous-namespace'::TypeExtrudedToolCuttingPartDefinitionGetter::BuildGrooveInsertContour: ";
    struct Case {
        const char* name;
        hbGrooveInsertParameters groove;
        std::wstring message;
    };
    // The limits of E are themselves refused: at 90 or -90 degrees the cosine is zero, and the
    // edge formula of type 2 divides by it. The two dovetail rows make B - D zero.
    const Case cases[] = {
        {"TypeBelowRange", Groove(-1, 0.4, 20, 6, 8, 4, 0), prefix + L"Unexpected groove tool insert type."},
        {"TypeAboveRange", Groove(5, 0.4, 20, 6, 8, 4, 0), prefix + L"Unexpected groove tool insert type."},
        {"DovetailHeadAsWideAsShank", Groove(3, 0.4, 20, 4, 8, 4, 0),
         prefix + L"A groove insert of type 3 needs a head width B different from the shank width D (both are 4.000000)."},
        {"DovetailFlankHeadAsWideAsShank", Groove(4, 0.4, 20, 4, 20, 4, 10),
         prefix + L"A groove insert of type 4 needs a head width B different from the shank width D (both are 4.000000)."},
        {"SlopeOf90", Groove(2, 0.4, 20, 6, 8, 4, 90),
         prefix + L"A groove insert of type 2 needs an angle E between -90 and 90 degrees (E is 90.000000)."},
        {"FlanksOfMinus90", Groove(1, 0.4, 20, 6, 8, 4, -90),
         prefix + L"A groove insert of type 1 needs an angle E between -90 and 90 degrees (E is -90.000000)."},
        {"NotANumber", Groove(1, 0.4, std::nan(""), 6, 8, 4, 0),
         prefix + L"The groove insert's corner radius and parameters A to E must be finite numbers."},
        {"Infinite", Groove(0, std::numeric_limits<double>::infinity(), 20, 6, 8, 4, 0),
         prefix + L"The groove insert's corner radius and parameters A to E must be finite numbers."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf([&] { BuildGrooveInsertContour(c.groove, 0); }), c.message) << c.name;
    // Type 3 does not use E.
    EXPECT_NO_THROW(BuildGrooveInsertContour(Groove(3, 0.4, 20, 6, 8, 4, 90), 0));
}
