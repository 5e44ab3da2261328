/*
 * Checks insert outlines by their properties instead of by point lists: how many arcs and lines
 * they have, the area they enclose, where the first arc is centred and whether the chain closes. A
 * table of builders goes through one parameterized test for this. Separate tests then cover
 * bounding boxes, sharp corners, the turning angles chosen by holder type, the round insert and
 * the exceptions for unsupported holder types. The expected areas come from polygon formulas that
 * don't depend on how the holder turns the insert.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geometry/hb2dBoundingBox.h"
#include "tools/tests/TurningOutlineTestHelpers.h"
#include "tools/turning/hbTurningInsertContours.h"

using namespace cadcam;
using namespace turningtest;

namespace {

constexpr double pi = std::numbers::pi;

// D, F and G default to zero so that a case names only what its holder type needs. They are
// positional: Holder(0, 0, 5) sets F, not D.
hbTurningHolderParameters Holder(int32_t type, double D = 0, double F = 0, double G = 0) {
    hbTurningHolderParameters holder;
    holder.holderType = type;
    holder.D = D;
    holder.F = F;
    holder.G = G;
    return holder;
}

double Cot(double radians) { return 1 / std::tan(radians); }

// The area of a convex polygon of the given interior angles whose corners are rounded with r.
double Rounded(double polygonArea, std::initializer_list<double> angles, double r) {
    // Rounding a corner of interior angle a removes two right triangles, together r * r * cot(a /
    // 2), and puts back a circular sector. The sectors of all corners add up to one full circle,
    // hence the single pi * r * r. A square of side 10 with r = 1 gives 100 - 4 + pi, the 96 + pi
    // of the table.
    double cotangents = 0;
    for (double angle : angles)
        cotangents += Cot(Deg(angle) / 2);
    return polygonArea - r * r * cotangents + pi * r * r;
}

// A regular n-gon of inscribed radius R with corners rounded by r.
double RoundedRegular(int n, double R, double r) { return n * std::tan(pi / n) * (R * R - r * r) + pi * r * r; }

struct InsertCase {
    const char* name;
    std::function<Contour()> build;
    // Serves as the expected number of arcs and also of lines, so only outlines with a nonzero
    // corner radius fit this table.
    std::size_t corners;
    // Given as a positive value; the test drops the sign of the measured area, so the direction of
    // travel is left open.
    double area;
    Point firstArcCentre;
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class InsertOutline : public testing::TestWithParam<InsertCase> {};

} // namespace

// Outlines with every corner rounded: one arc per corner, each followed by a line, the arc of
// the cutting corner first; the area hand-computed from the polygon and its corner angles.
TEST_P(InsertOutline, HasItsCornersAreaAndCuttingCornerCentre) {
    const InsertCase& c = GetParam();
    const Contour contour = c.build();
    EXPECT_EQ(Arcs(contour).size(), c.corners);
    EXPECT_EQ(Lines(contour).size(), c.corners);
    // Stops the test before the next line would dereference a null arc.
    ASSERT_NE(AsArc(contour.GetFirstMember()), nullptr);
    ExpectPoint(AsArc(contour.GetFirstMember())->GetCentre(), c.firstArcCentre, "first arc centre");
    ExpectClosedChain(contour, c.name);
    EXPECT_NEAR(std::fabs(SignedArea(contour)), c.area, 1e-9);
}

// The holder types turn the insert about the centre of its cutting corner, which therefore stays
// at the origin. Pentagon, hexagon and octagon take no holder and lie around their own centre, so
// their first arc is off the origin: for the pentagon at (0, 5 / cos 36) = (0, 6.18), where 5 is
// the inscribed radius 6 less r = 1. The diamond areas use 2 R * R / (sin cos) of the half angle,
// with R half the inscribed circle's diameter.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InsertOutline,
    testing::Values(
        InsertCase{"SquareHolder4", [] { return BuildSquareInsertContour(10, 1, Holder(4)); }, 4, 96 + pi, {0, 0}},
        InsertCase{"SquareHolder0", [] { return BuildSquareInsertContour(10, 1, Holder(0, 0, 5)); }, 4, 96 + pi, {0, 0}},
        InsertCase{"Diamond80", [] { return BuildDiamondInsertContour(0.8, 12.7, 80, Holder(5)); }, 4,
                   Rounded(2 * 6.35 * 6.35 / (std::sin(Deg(40)) * std::cos(Deg(40))), {80, 100, 80, 100}, 0.8), {0, 0}},
        InsertCase{"Diamond35Holder8", [] { return BuildDiamondInsertContour(0.4, 9.525, 35, Holder(8, 3)); }, 4,
                   Rounded(2 * 4.7625 * 4.7625 / (std::sin(Deg(17.5)) * std::cos(Deg(17.5))), {35, 145, 35, 145}, 0.4),
                   {0, 0}},
        InsertCase{"Parallelogram55", [] { return BuildParallelogramInsertContour(0.8, 55, 6, 15, Holder(4)); }, 4,
                   Rounded(6 * 15, {55, 125, 55, 125}, 0.8), {0, 0}},
        InsertCase{"ParallelogramHolder1", [] { return BuildParallelogramInsertContour(0.5, 70, 5, 12, Holder(1, 0, 0, 5)); },
                   4, Rounded(5 * 12, {70, 110, 70, 110}, 0.5), {0, 0}},
        InsertCase{"TriangleHolder1", [] { return BuildTriangleInsertContour(0.8, 10, Holder(1)); }, 3,
                   RoundedRegular(3, 5, 0.8), {0, 0}},
        InsertCase{"TriangleHolder3", [] { return BuildTriangleInsertContour(0.8, 10, Holder(3, 0, 20)); }, 3,
                   RoundedRegular(3, 5, 0.8), {0, 0}},
        InsertCase{"Pentagon", [] { return BuildPentagonalInsertContour(1, 12); }, 5, RoundedRegular(5, 6, 1),
                   {0, 5 / std::cos(pi / 5)}},
        InsertCase{"Hexagon", [] { return BuildHexagonalInsertContour(1, 12); }, 6, RoundedRegular(6, 6, 1),
                   {0, 5 / std::cos(pi / 6)}},
        InsertCase{"Octagon", [] { return BuildOctagonalInsertContour(1, 12); }, 8, RoundedRegular(8, 6, 1),
                   {5 / std::cos(pi / 8) * std::cos(pi / 4), 5 / std::cos(pi / 8) * std::sin(pi / 4)}}),
    [](const testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.name); });

// The four arc centres form a square of side 8 standing on its corner, with its top at the origin
// and a diagonal of 8 sqrt 2 = 11.31. Adding the radius 1 all round gives x within 6.66 either way
// and y from -12.31 to 1.
TEST(TurningInsertContour, SquareOfTenWithRadiusOneSpansItsHandComputedBox) {
    const Contour contour = BuildSquareInsertContour(10, 1, Holder(4));
    for (const auto* line : Lines(contour))
        EXPECT_NEAR(line->GetLength(), 8, 1e-9);
    for (const auto* arc : Arcs(contour)) {
        EXPECT_NEAR(arc->GetRadius(), 1, 1e-12);
        EXPECT_NEAR(std::fabs(arc->GetSweepAngle()), 90, 1e-9);
    }
    const hb2dBoundingBox<double>& box = contour.GetBoundingBox();
    EXPECT_NEAR(box.min.x, -(1 + 4 * std::sqrt(2.0)), 1e-9);
    EXPECT_NEAR(box.max.x, 1 + 4 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(box.min.y, -(1 + 8 * std::sqrt(2.0)), 1e-9);
    EXPECT_NEAR(box.max.y, 1, 1e-9);
}

// With r = 0 the arcs have to disappear altogether: 4 members are expected, not 8 with four of
// zero length.
TEST(TurningInsertContour, ZeroCornerRadiusGivesSharpEdges) {
    const Contour square = BuildSquareInsertContour(10, 0, Holder(4));
    EXPECT_EQ(square.GetMemberCount(), 4u);
    EXPECT_TRUE(Arcs(square).empty());
    for (const auto* line : Lines(square))
        EXPECT_NEAR(line->GetLength(), 10, 1e-9);
    // The sharp cutting corner itself sits at the origin.
    ExpectPoint(square.GetStartPoint(), {0, 0}, "square corner");
    const Contour diamond = BuildDiamondInsertContour(0, 12.7, 80, Holder(4));
    EXPECT_EQ(Lines(diamond).size(), 4u);
    ExpectPoint(diamond.GetStartPoint(), {0, 0}, "diamond corner");
}

// The cutting corner of a triangle points along its start angle: the midpoint of its arc lies
// r from the origin in that direction.
TEST(TurningInsertContour, TriangleCuttingCornerPointsAlongTheStartAngle) {
    struct Case {
        const char* name;
        hbTurningHolderParameters holder;
        double degrees;
    };
    const Case cases[] = {{"Holder0", Holder(0), 150}, {"Holder8", Holder(8), 150}, {"Holder1", Holder(1), 90},
                          {"Holder2", Holder(2), 90}, {"Holder3", Holder(3, 0, 25), 125}};
    for (const Case& c : cases) {
        // GetStartAngle returns radians, unlike the two angle functions tested below, which return
        // degrees.
        EXPECT_NEAR(GetStartAngle(c.holder), Deg(c.degrees), 1e-15) << c.name;
        const Contour contour = BuildTriangleInsertContour(0.8, 10, c.holder);
        const auto* arc = AsArc(contour.GetFirstMember());
        ASSERT_NE(arc, nullptr) << c.name;
        // Half the signed sweep added to the start angle gives the middle of the arc whichever way
        // it runs. At 150 degrees the expected point is (-0.693, 0.4).
        ExpectPoint(arc->GetPointAtAngle(arc->GetStartAngle() + arc->GetSweepAngle() / 2),
                    {0.8 * std::cos(Deg(c.degrees)), 0.8 * std::sin(Deg(c.degrees))}, c.name);
    }
}

// In each row the parallelogram angle is the square one less half the nose angle, 80 / 2 = 40:
// type 0 gives 47 and 7, type 4 gives 0 and -40.
TEST(TurningInsertContour, HolderAnglesByHolderType) {
    struct Case {
        const char* name;
        int32_t type;
        double square;         // GetRotatedAngle with insert angle 80
        double parallelogram;  // GetParallelogramRotatedAngle with nose angle 80
    };
    // D = 7, F = 3, G = 5 (degrees)
    const Case cases[] = {{"Type0", 0, 47, 7},     {"Type1", 1, 45, 5}, {"Type2", 2, 47, 7},  {"Type3", 3, 45, 5},
                          {"Type4", 4, 0, -40},    {"Type5", 5, 0, -40}, {"Type6", 6, 0, -40}, {"Type8", 8, 43, 3},
                          {"Type9", 9, 45, 5},     {"Type10", 10, 90, 50}};
    for (const Case& c : cases) {
        // The two functions take holder and angle in opposite order.
        EXPECT_DOUBLE_EQ(GetRotatedAngle(Holder(c.type, 7, 3, 5), 80), c.square) << c.name;
        EXPECT_DOUBLE_EQ(GetParallelogramRotatedAngle(80, Holder(c.type, 7, 3, 5)), c.parallelogram) << c.name;
    }
}

// Holder type 10 turns a diamond by exactly 90 degrees, whatever its angle, against the
// unturned outline of holder type 4.
TEST(TurningInsertContour, HolderType10TurnsTheDiamondAQuarter) {
    for (double nose : {35.0, 55.0, 80.0}) {
        const hb2dBoundingBox<double> plain = BuildDiamondInsertContour(0.8, 12.7, nose, Holder(4)).GetBoundingBox();
        const hb2dBoundingBox<double> turned = BuildDiamondInsertContour(0.8, 12.7, nose, Holder(10)).GetBoundingBox();
        // A quarter turn counterclockwise takes (x, y) to (-y, x), so the limits swap axes and
        // those from y change sign: a lowest y of -5 becomes a largest x of 5.
        EXPECT_NEAR(turned.min.x, -plain.max.y, 1e-9) << nose;
        EXPECT_NEAR(turned.max.x, -plain.min.y, 1e-9) << nose;
        EXPECT_NEAR(turned.min.y, plain.min.x, 1e-9) << nose;
        EXPECT_NEAR(turned.max.y, plain.max.x, 1e-9) << nose;
    }
}

TEST(TurningInsertContour, RoundInsertIsOneFullArc) {
    const Contour contour = BuildRoundInsertContour(12);
    ASSERT_EQ(contour.GetMemberCount(), 1u);
    const auto* arc = AsArc(contour.GetFirstMember());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetCentre(), Point(0, 0));
    // Exact comparison works because half of 12 is represented exactly.
    EXPECT_EQ(arc->GetRadius(), 6);
    EXPECT_EQ(arc->GetStartAngle(), 0);
    EXPECT_EQ(arc->GetSweepAngle(), 360);
}

TEST(TurningInsertContour, HolderTypesOutsideTheListsRaiseTheQueryMessage) {
    const std::wstring prefix = L"cadcam::`anonymous-namespace'::TypeExtrudedToolCuttingPartDefinitionGetter::";
    EXPECT_EQ(MessageOf([] { BuildSquareInsertContour(10, 1, Holder(7)); }),
              prefix + L"GetRotatedAngle: Unexpected square insert holder type tool.");
    // Diamonds get their angle from the same query as squares, so the message speaks of a square
    // insert here as well.
    EXPECT_EQ(MessageOf([] { BuildDiamondInsertContour(1, 10, 80, Holder(11)); }),
              prefix + L"GetRotatedAngle: Unexpected square insert holder type tool.");
    // Parallelograms have a query text of their own. The strings are compared whole, so the
    // spelling has to match letter by letter.
    EXPECT_EQ(MessageOf([] { BuildParallelogramInsertContour(1, 80, 5, 10, Holder(7)); }),
              prefix + L"GetRotatedAngle: Unexpected parallelogam insert holder type tool.");
    // Holder type 4 is accepted for squares and diamonds but has no start angle for a triangle.
    EXPECT_EQ(MessageOf([] { BuildTriangleInsertContour(1, 10, Holder(4)); }),
              prefix + L"GetStartAngle: Unexpected triangle insert holder type tool.");
}
