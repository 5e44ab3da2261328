/*
 * Compares holder outlines with corner coordinates worked out by hand. Holder() supplies one fixed
 * parameter set, a table pairs each profile call with its expected corners, and a single
 * parameterized test builds and compares them. ExpectPoints checks count, order and position, so
 * the start corner and the direction of travel are fixed as well as the shape. The later tests
 * take the nose side and the groove displacement on their own, then check through selected points
 * what the contour builders derive from insert dimensions. The last ones compare the full text of
 * the exceptions raised for unusable input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/tests/TurningOutlineTestHelpers.h"
#include "tools/turning/hbTurningHolderContours.h"
#include "tools/turning/hbTurningHolderProfiles.h"

using namespace cadcam;
using namespace turningtest;

namespace {

using Converter = TypedExtrudedToolHolderSolidDefinitionConverter;

// Expected points are written with angles in degrees, as the holder parameters are; Deg converts
// them because the std functions take radians.
double TanD(double degrees) { return std::tan(Deg(degrees)); }
double SinD(double degrees) { return std::sin(Deg(degrees)); }
double CosD(double degrees) { return std::cos(Deg(degrees)); }

// A = 100, B = 30, C = 20, D = 40, E = 45, F = 10, G = 5, H = 12, I = 60: lengths or angles as
// each holder type reads them.
hbTurningHolderParameters Holder(int32_t type) {
    hbTurningHolderParameters h;
    h.holderType = type;
    // All nine values differ, so a profile that read C in place of D would come out at 20 instead
    // of 40 and miss its expected corner.
    h.A = 100;
    h.B = 30;
    h.C = 20;
    h.D = 40;
    h.E = 45;
    h.F = 10;
    h.G = 5;
    h.H = 12;
    h.I = 60;
    return h;
}

// One row of the table. The name becomes part of the test's name and also labels failures, so it
// has to be unique within the suite and limited to characters GoogleTest accepts there.
struct ProfileCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture. They can still use p, q
    // and N because those are constants at namespace scope.
    hb2dPolyLine<double> (*build)();
    // The closing corner is listed too: the last point repeats the first, and leaving it out would
    // fail the count comparison.
    std::vector<Point> points;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ProfileCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class HolderProfile : public testing::TestWithParam<ProfileCase> {};

// p = 10, q = 14, N = 60 for the parallelogram profiles.
constexpr double p = 10, q = 14, N = 60;

} // namespace

// A wrong number of points ends only ExpectPoints, since its ASSERT returns from the helper; the
// closedness check below still runs and reports separately.
TEST_P(HolderProfile, IsItsHandComputedPolyline) {
    const ProfileCase& c = GetParam();
    const hb2dPolyLine<double> outline = c.build();
    ExpectPoints(outline.GetPoints(), c.points, c.name);
    EXPECT_TRUE(outline.IsClosed());
}

// Each outline can be read as a walk around the holder. Parallelogram0 goes down 30, across to x =
// 20, down to -100, across to x = 40, up to -40 and back to the origin along a 45 degree edge.
// Coinciding corners are kept: the third point of Round1 has y = -30 - (-20 - 10) = 0, which puts
// it on the start point, yet it counts as a point of its own. The lambda at the end turns the
// row's name into the test suffix.
INSTANTIATE_TEST_SUITE_P(
    Types, HolderProfile,
    testing::Values(
        ProfileCase{"Parallelogram0", [] { return Converter::ParallelogramHolderProfile(Holder(0), p, q, N); },
                    {{0, 0}, {0, -30}, {20, -30}, {20, -100}, {40, -100}, {40, -40}, {0, 0}}},
        ProfileCase{"Parallelogram1", [] { return Converter::ParallelogramHolderProfile(Holder(1), p, q, N); },
                    {{0, 0}, {0, -30}, {20, -30}, {20, -100}, {40, -100}, {40, -45}, {30, 0}, {0, 0}}},
        // w + N = 70 degrees: one nose point (tan 20 B, -B).
        ProfileCase{"Parallelogram2", [] { return Converter::ParallelogramHolderProfile(Holder(2), p, q, N); },
                    {{0, 0}, {30 * TanD(20), -30}, {20, -30}, {20, -100}, {40, -100}, {40, -40}, {0, 0}}},
        ProfileCase{"Parallelogram3", [] { return Converter::ParallelogramHolderProfile(Holder(3), p, q, N); },
                    {{0, 0},
                     {30 * TanD(25), -30},
                     {20, -30},
                     {20, -100},
                     {40, -100},
                     {40, -TanD(5) * 30 - 45},
                     {30, -TanD(5) * 30},
                     {0, 0}}},
        ProfileCase{"Parallelogram4", [] { return Converter::ParallelogramHolderProfile(Holder(4), p, q, N); },
                    {{0, 0}, {-10, -10 / TanD(30)}, {-10, -30}, {-10, -100}, {10, -100}, {10, -30}, {10, -10 / TanD(30)}, {0, 0}}},
        ProfileCase{"Parallelogram5", [] { return Converter::ParallelogramHolderProfile(Holder(5), p, q, N); },
                    {{0, 0}, {-10, -CosD(40) * 10 / SinD(40)}, {-10, -30}, {-10, -100}, {10, -100}, {10, -30},
                     {10, -CosD(40) * 10 / SinD(40)}, {0, 0}}},
        ProfileCase{"Parallelogram6", [] { return Converter::ParallelogramHolderProfile(Holder(6), p, q, N); },
                    {{0, 0}, {-5, -10 * CosD(30)}, {-5, -30}, {15, -30}, {15, -100}, {35, -100}, {35, -35}, {0, 0}}},
        // w + N = 100 degrees: two nose points, e = -10 degrees; then P = p sin e.
        ProfileCase{"Parallelogram8", [] { return Converter::ParallelogramHolderProfile(Holder(8), p, q, N); },
                    {{0, 0},
                     {10 * SinD(-10), -10 * CosD(-10)},
                     {10 * SinD(-10), -30},
                     {10 * SinD(-10), -100},
                     {20 + 10 * SinD(-10), -100},
                     {20 + 10 * SinD(-10), -TanD(40) * (10 + 10 * SinD(-10)) - 45},
                     {10 + 10 * SinD(-10), -TanD(40) * (10 + 10 * SinD(-10))},
                     {0, 0}}},
        ProfileCase{"Parallelogram9", [] { return Converter::ParallelogramHolderProfile(Holder(9), p, q, N); },
                    {{0, 0}, {0, -10}, {20, -30}, {20, -100}, {40, -100}, {40, -45}, {30, 0}, {0, 0}}},
        ProfileCase{"Parallelogram10", [] { return Converter::ParallelogramHolderProfile(Holder(10), p, q, N); },
                    {{0, 0},
                     {10 * CosD(30), -5},
                     {20 + 10 * CosD(30), 5 - 30},
                     {20 + 10 * CosD(30), 5 - 100},
                     {40 + 10 * CosD(30), 5 - 100},
                     {40 + 10 * CosD(30), 5 - 45},
                     {30 + 14 * CosD(30), 7},
                     {14 * CosD(30), 7},
                     {0, 0}}},
        // Round profiles: e = (C - D)/2 = -10, f = e / tan E = -10; moved by (-D/2, 0).
        ProfileCase{"Round0", [] { return Converter::RoundHolderProfile(Holder(0), 3, 4); },
                    {{-20, 0}, {-20, -30}, {-10, -20}, {-10, -100}, {10, -100}, {10, -20}, {20, -30}, {20, 0}, {-20, 0}}},
        // f = (C - D)/tan E = -20, e = C - F = 10.
        ProfileCase{"Round1", [] { return Converter::RoundHolderProfile(Holder(1), 3, 4); },
                    {{-20, 0}, {-20, -30}, {-20, -30 - (-20 - 10)}, {-10, -10}, {-10, -100}, {0, -100}, {0, -10},
                     {20, -30}, {20, 0}, {-20, 0}}},
        // Moved by (H - a, b - G) = (9, -1).
        ProfileCase{"Round8", [] { return Converter::RoundHolderProfile(Holder(8), 3, 4); },
                    {{9, -1}, {9, 20 / TanD(60) - 70 - 1}, {29, -71}, {29, -101}, {49, -101}, {49, -46}, {39, -1}, {9, -1}}},
        ProfileCase{"Triangle0", [] { return Converter::Convert(Holder(0), hbTriangleInsertSize{0.8, 10}); },
                    {{0, 0}, {0, -30}, {20, -30}, {20, -100}, {40, -100}, {40, -45}, {30, 0}, {0, 0}}},
        // c = tan 60 (IC - 2r) = 8.4 sqrt 3, d = c cos 240 = -c/2, m = D + d.
        ProfileCase{"Triangle1", [] { return Converter::Convert(Holder(1), hbTriangleInsertSize{0.8, 10}); },
                    {{0, 0},
                     {-4.2 * std::sqrt(3.0), -8.4 * std::sqrt(3.0) * std::sqrt(3.0) / 2},
                     {-4.2 * std::sqrt(3.0), -30},
                     {20 - 4.2 * std::sqrt(3.0), -30},
                     {20 - 4.2 * std::sqrt(3.0), -100},
                     {40 - 4.2 * std::sqrt(3.0), -100},
                     {40 - 4.2 * std::sqrt(3.0), -(40 - 4.2 * std::sqrt(3.0))},
                     {0, 0}}},
        ProfileCase{"Triangle2", [] { return Converter::Convert(Holder(2), hbTriangleInsertSize{0.8, 10}); },
                    {{0, 0}, {-10, -30}, {-10, -100}, {10, -100}, {10, -30}, {0, 0}}},
        ProfileCase{"Triangle3", [] { return Converter::Convert(Holder(3), hbTriangleInsertSize{0.8, 10}); },
                    {{0, 0}, {0, -30}, {20, -30}, {20, -100}, {40, -100}, {40, -40}, {0, 0}}},
        ProfileCase{"Triangle8", [] { return Converter::Convert(Holder(8), hbTriangleInsertSize{0.8, 10}); },
                    {{0, 0}, {0, -5}, {20, -70}, {20, -100}, {40, -100}, {40, -45}, {30, 0}, {0, 0}}}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

// The nose side runs straight down to (0, -30), and the last corner lies 30 / tan 55, about 21.0,
// below the origin. None of the expected corners contains the two distances of 10 passed in.
TEST(TurningHolderProfile, DefaultDiamondHolderType0RunsToTheCatalogueCorners) {
    hbTurningHolderParameters h;
    // SetDefaultParameters receives nothing but h, so both types have to be stored in it before
    // the call.
    h.insertType = 1;
    h.holderType = 0;
    SetDefaultParameters(h);
    const auto outline = Converter::ParallelogramHolderProfile(h, 10, 10, 80);
    ExpectPoints(outline.GetPoints(), {{0, 0}, {0, -30}, {4, -30}, {4, -100}, {30, -100}, {30, -30 / TanD(55)}, {0, 0}},
                 "defaults");
}

// With e = 90 - w - N, a positive e gives one point at (B tan e, -B), for example 30 tan 20 =
// 10.92. At e = 0 and below, the side first follows the insert edge for the length p to (p sin e,
// -p cos e) and then drops vertically to -B; e = -10 gives (-1.74, -9.85).
TEST(TurningHolderProfile, NoseSideHasOnePointBelowNinetyDegreesAndTwoFromThere) {
    struct Case {
        const char* name;
        double w;
        double N;
        std::vector<Point> points;
    };
    // These hide the file-level p, so the cases here keep their numbers if the table's constants
    // change.
    const double B = 30, p = 10;
    // JustBelowNinety and Ninety differ mainly in the number of points: 30 tan 0.001 is only about
    // 0.0005, so the two end points nearly coincide.
    const Case cases[] = {
        {"Seventy", 10, 60, {{0, 0}, {B * TanD(20), -B}}},
        {"JustBelowNinety", 29.999, 60, {{0, 0}, {B * TanD(0.001), -B}}},
        {"Ninety", 30, 60, {{0, 0}, {0, -p}, {0, -B}}},
        {"AboveNinety", 40, 60, {{0, 0}, {p * SinD(-10), -p * CosD(-10)}, {p * SinD(-10), -B}}},
    };
    for (const Case& c : cases) {
        // AppendHolderNoseSide adds to an existing polyline, so the origin has to be there first;
        // it is also the first expected point of each case.
        hb2dPolyLine<double> outline(std::vector<Point>{{0, 0}});
        Converter::AppendHolderNoseSide(outline, c.w, B, p, c.N);
        // The looser tolerance of 1e-6 is still far below the 0.0005 offset of JustBelowNinety, so
        // that point can't pass for x = 0.
        ExpectPoints(outline.GetPoints(), c.points, c.name, 1e-6);
    }
}

TEST(TurningHolderProfile, GrooveHolderIsMovedByTheInsertVectorAndShoulderTurnedForType2) {
    // The values are positional. The fifth and sixth, 8 and 4, are the Cg and Dg used in the shift
    // below.
    const hbGrooveInsertParameters groove{1, 0.4, 20, 6, 8, 4, 0};
    const Point insert = hbTypedExtrudedToolConverterHelper::GetTranslatePoint(groove);  // (1, -19.6)
    hbTurningHolderParameters holder = Holder(0);
    // D drops from 40 to 3, which gives a sideways part of (4 - 3) / 2 = 0.5. It stays 3 for the
    // outline at the end of the test.
    holder.D = 3;
    // In numbers: (1, -19.6) + (0.5, 8) = (1.5, -11.6).
    const Point shift = insert + Point((4 - 3) / 2.0, 8);  // groove type 1: ((Dg - D)/2, Cg)
    ExpectPoint(Converter::GetGrooveHolderTranslatePoint(holder, groove), shift, "holder 0");
    holder.holderType = 2;
    // Holder type 2 turns the whole vector a quarter counterclockwise, (x, y) to (-y, x), so (1.5,
    // -11.6) becomes (11.6, 1.5).
    ExpectPoint(Converter::GetGrooveHolderTranslatePoint(holder, groove), {-shift.y, shift.x}, "holder 2");
    const hbGrooveInsertParameters sideHead{2, 0.4, 20, 6, 8, 4, 0};
    holder.holderType = 1;
    // For this groove type the added part is purely vertical, 20 - 8 = 12, and holds no share of
    // D.
    ExpectPoint(Converter::GetGrooveHolderTranslatePoint(holder, sideHead),
                hbTypedExtrudedToolConverterHelper::GetTranslatePoint(sideHead) + Point(0, 20 - 8), "groove type 2");
    // The outline of holder type 2 is drawn turned and then moved.
    holder.holderType = 2;
    const auto outline = Converter::Convert(holder, groove);
    // v comes from the function checked above, so the comparison below concerns only the shape
    // relative to it. The 30 now lies along x, and D = 3 is the height that also shifts the shank
    // end to 3 - 100.
    const Point v = Converter::GetGrooveHolderTranslatePoint(holder, groove);
    ExpectPoints(outline.GetPoints(),
                 {v, v + Point(30, 0), v + Point(30, 3 - 100), v + Point(50, 3 - 100), v + Point(50, 3), v + Point(0, 3), v},
                 "groove holder 2");
}

TEST(TurningHolderProfile, GrooveHolderTypes0And1) {
    const hbGrooveInsertParameters groove{0, 0.4, 20, 6, 8, 4, 0};
    hbTurningHolderParameters holder = Holder(0);
    // v is computed for holder type 0 and used again for type 1 below, so the test also requires
    // both types to be displaced equally.
    const Point v = Converter::GetGrooveHolderTranslatePoint(holder, groove);
    // d = (C - D)/2 = -10, e = d / tan E = -10.
    ExpectPoints(Converter::Convert(holder, groove).GetPoints(),
                 {v, v + Point(0, -30), v + Point(10, -20), v + Point(10, -100), v + Point(30, -100), v + Point(30, -20),
                  v + Point(40, -30), v + Point(40, 0), v},
                 "groove holder 0");
    holder.holderType = 1;
    ExpectPoints(Converter::Convert(holder, groove).GetPoints(),
                 {v, v + Point(0, -100), v + Point(20, -100), v + Point(20, -30 + 20), v + Point(40, -30), v + Point(40, 0), v},
                 "groove holder 1");
}

// The insert numbers reach the profiles as the distances between corner-arc centres.
TEST(TurningHolderContour, InsertKindsPassTheirCornerDistances) {
    const double r = 0.8, ic = 12.7;
    // Holder type 10 starts at (p cos(N/2), -p sin(N/2)) and ends at (q cos(N/2), q sin(N/2)).
    auto secondAndLast = [](const Contour& contour) {
        // The end of the first member is the second corner, and the start of the last member is
        // the corner before closing. The points are returned by value because the callers pass
        // temporary contours that are gone after the statement.
        return std::pair<Point, Point>{contour.GetFirstMember()->GetEndPoint(), contour.GetLastMember()->GetStartPoint()};
    };
    {
        // The arc centres form a rhombus with inscribed radius ic/2 - r = 5.55, whose side is 5.55
        // / (cos 40 sin 40) = 11.27. All sides are equal, so p and q are both h.
        const double h = (ic / 2 - r) / (CosD(40) * SinD(40));
        const auto [second, last] = secondAndLast(BuildDiamondHolderContour(Holder(10), r, ic, 80));
        ExpectPoint(second, {h * CosD(40), -h * SinD(40)}, "diamond p");
        ExpectPoint(last, {h * CosD(40), h * SinD(40)}, "diamond q");
    }
    {
        // Rounding shortens an edge by r / tan(half angle) at each end; the corners of 70 and 110
        // degrees give k = 1.143 + 0.560 = 1.703. The 6 is the height across the insert, so it is
        // divided by sin 70 to get the slanted side before k comes off: 6.385 - 1.703 = 4.682.
        const double k = r / TanD(35) + r / TanD(55);
        const auto [second, last] = secondAndLast(BuildParallelogramHolderContour(Holder(10), r, 70, 6, 15));
        ExpectPoint(second, {(15 - k) * CosD(35), -(15 - k) * SinD(35)}, "parallelogram p");
        ExpectPoint(last, {(6 / SinD(70) - k) * CosD(35), (6 / SinD(70) - k) * SinD(35)}, "parallelogram q");
    }
    {
        // At a right angle each corner takes exactly r off an edge, so both distances are 12.7 -
        // 1.6 = 11.1.
        const auto [second, last] = secondAndLast(BuildSquareHolderContour(Holder(10), ic, r));
        ExpectPoint(second, {(ic - 2 * r) * CosD(45), -(ic - 2 * r) * SinD(45)}, "square p");
        ExpectPoint(last, {(ic - 2 * r) * CosD(45), (ic - 2 * r) * SinD(45)}, "square q");
    }
    // Round holder type 8 is moved by (H - a, b - G); its first point is that vector.
    struct RoundCase {
        const char* name;
        Contour contour;
        Point start;
    };
    // Distance from the centre of a regular n-gon to the tip of its rounded corner: the sharp
    // corner's distance less what the rounding cuts off. For n = 6 that is 7.332 - 0.124 = 7.209.
    auto c = [&](int n) { return ic / 2 / CosD(180.0 / n) - (r / SinD((n - 2) * 90.0 / n) - r); };
    // H is 12 and G is 5 here; a is the sideways reach of the insert and b its upward reach. A
    // round insert of 16 has both at 8, giving (4, 3). The hexagon reaches sideways to a flat,
    // ic/2, but upwards to a corner, c(6).
    const RoundCase rounds[] = {
        {"Round", BuildRoundHolderContour(Holder(8), 16), {12 - 8, 8 - 5}},
        {"Pentagon", BuildPentagonalHolderContour(Holder(8), r, ic), {12 - (r + CosD(18) * (ic / 2 - r) / CosD(36)), c(5) - 5}},
        {"Hexagon", BuildHexagonalHolderContour(Holder(8), r, ic), {12 - ic / 2, c(6) - 5}},
        {"Octagon", BuildOctagonalHolderContour(Holder(8), r, ic), {12 - c(8), c(8) - 5}},
    };
    for (const RoundCase& rc : rounds) {
        ExpectPoint(rc.contour.GetStartPoint(), rc.start, rc.name);
        ExpectClosedChain(rc.contour, rc.name);
        // The holder's outline stays straight-edged even when the insert is round.
        EXPECT_TRUE(Arcs(rc.contour).empty()) << rc.name;
    }
    const Contour triangle = BuildTriangleHolderContour(Holder(2), r, ic);
    // A closed polyline of n points, its repeated start included, makes n - 1 lines: the six
    // points of Triangle2 give 5 members, and the seven of groove holder 1 give 6.
    EXPECT_EQ(triangle.GetMemberCount(), 5u);
    const Contour groove = BuildGrooveHolderContour(Holder(1), hbGrooveInsertParameters{0, 0.4, 20, 6, 8, 4, 0});
    EXPECT_EQ(groove.GetMemberCount(), 6u);
}

TEST(TurningHolderContour, ContourHolderIsCopiedAndMustHaveMembers) {
    Contour outline;
    // The new line is handed straight to a GeometryPointer, which owns it from then on. A single
    // open line is enough here, as the copy does not require a closed outline.
    outline.AddGeometry(Contour::GeometryPointer(new hb2dLine<double>({0, 0}, {1, 0})));
    const hbContourTurningSolidDefinition<double> holder(outline, 1);
    const Contour copy = BuildContourHolderContour(holder);
    // An ASSERT, because the next line reads the first member.
    ASSERT_EQ(copy.GetMemberCount(), 1u);
    EXPECT_EQ(copy.GetFirstMember()->GetEndPoint(), Point(1, 0));
    const hbContourTurningSolidDefinition<double> empty(Contour(), 1);
    // MessageOf returns an empty string when nothing is raised, so a builder that quietly accepted
    // the empty contour would fail here too.
    EXPECT_EQ(MessageOf([&] { BuildContourHolderContour(empty); }),
              L"cadcam::`anonymous-namespace'::TypedExtrudedToolHolderConverter::Visit: Solid can't be empty!");
}

// Type 7 lies between the handled types 6 and 8, so a plain range check on the holder type would
// not reject it. The usable types also depend on the insert: 4 works for a parallelogram but
// raises for a triangle.
TEST(TurningHolderProfile, HolderTypesOutsideTheTablesRaiseTheBuilderMessage) {
    const std::wstring prefix = L"TypedExtrudedToolHolderSolidDefinitionConverter::";
    EXPECT_EQ(MessageOf([] { Converter::ParallelogramHolderProfile(Holder(7), p, q, N); }),
              prefix + L"ParallelogramHolderProfile: Unexpected parallelogram insert solid definition type.");
    EXPECT_EQ(MessageOf([] { Converter::RoundHolderProfile(Holder(2), 1, 1); }),
              prefix + L"RoundHolderProfile: Unexpected round insert solid definition type.");
    // The Convert overload is picked by the insert argument, so the two messages share the method
    // name and differ only in the insert kind.
    EXPECT_EQ(MessageOf([] { Converter::Convert(Holder(4), hbTriangleInsertSize{0.8, 10}); }),
              prefix + L"Convert: Unexpected triangle insert solid definition type.");
    EXPECT_EQ(MessageOf([] { Converter::Convert(Holder(3), hbGrooveInsertParameters{0, 0.4, 20, 6, 8, 4, 0}); }),
              prefix + L"Convert: Unexpected groove insert solid definition type.");
}
