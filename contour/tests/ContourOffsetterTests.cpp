// The contour offsetter as a whole: closed forms, the corpus of dirty input under transforms,
// and its errors. The oracles of ContourOffsetOracles.h check every result.
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contour/hb2dContourOffsetter.h"
#include "contour/tests/ContourOffsetOracles.h"
#include "contour/tests/OffsetGraphTestSupport.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/hbMatrix3x3.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/transform/hbContourTransformation.h"

namespace {

using cadcam::hb2dContourOffsetter;
using namespace offset_graph_test;
using offset_oracles::ExpectOffset;
using offset_oracles::SignedArea;

constexpr double pi = std::numbers::pi;

// Adds absolute areas, so the direction of a contour does not matter, but a hole would be added
// rather than subtracted. The tests below therefore use it just on results of a single contour.
double TotalArea(const Contours& contours) {
    double area = 0;
    for (const Contour& contour : contours) {
        area += std::abs(SignedArea(contour));
    }
    return area;
}

// The convex polygon through the points (counter-clockwise), each corner rounded by an arc of
// radius r about it (the polygon grown by r); r = 0 leaves the corners sharp.
Contour RoundedConvexPolygon(const std::vector<P>& corners, double r) {
    // Without this case every corner would get an arc of radius zero between two sides that
    // already meet.
    if (r == 0) {
        return Polygon(corners);
    }
    const std::size_t n = corners.size();
    // Right-hand (outer) normal of every side.
    std::vector<P> normals;
    // normals[i] belongs to the side from corner i to corner i + 1. Turning the side (x, y) into
    // (y, -x) points outwards only for counter-clockwise corners: the bottom side (10, 0) gives
    // (0, -1). Two equal neighbouring corners would divide by a length of zero.
    for (std::size_t i = 0; i < n; ++i) {
        const P side = corners[(i + 1) % n] - corners[i];
        normals.push_back(P(side.y, -side.x) / Length(side));
    }
    Contour contour;
    for (std::size_t i = 0; i < n; ++i) {
        // The arc that follows side i lies about that side's end, so the corner is number i + 1.
        // It turns from the normal of side i to the normal of the next side, and the modulo leads
        // the last side back to the first.
        const P& corner = corners[(i + 1) % n];
        const P sideStart = corners[i] + r * normals[i];
        const P sideEnd = corner + r * normals[i];
        const P nextStart = corner + r * normals[(i + 1) % n];
        contour.AddGeometry(Member(new cadcam::hb2dLine<double>(sideStart, sideEnd)));
        contour.AddGeometry(Member(new cadcam::hb2dArc<double>(corner, sideEnd, nextStart, false)));
    }
    // Rebuild so that consecutive members share their joints exactly.
    Contour joined;
    // The offsetter refuses a contour with a gap of even 1e-15 (see
    // OpenContourIsRefusedEvenAtDistanceZero). Each member is therefore made anew from its own
    // start to the start of its successor, and the last one ends at the start of the first.
    std::vector<Member> members(contour.begin(), contour.end());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const P s = members[i]->GetStartPoint();
        const P e = members[(i + 1) % members.size()]->GetStartPoint();
        // A new visitor for each member, so that it holds nothing from the member before and a
        // null arc means a line.
        cadcam::hb2dArcOrLineConstVisitor<double> kind;
        members[i]->Accept(kind);
        if (const auto* arc = kind.GetArc()) {
            joined.AddGeometry(Member(new cadcam::hb2dArc<double>(arc->GetCentre(), s, e, false)));
        } else {
            joined.AddGeometry(Member(new cadcam::hb2dLine<double>(s, e)));
        }
    }
    return joined;
}

// A random convex polygon: points at sorted random angles on an ellipse.
std::vector<P> RandomConvexCorners(std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    // Gives 3 to 10 angles, since the random factor stays below 1. Fewer corners can remain once
    // close points are dropped.
    const int n = 3 + static_cast<int>(unit(random) * 8);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) {
        angles.push_back(unit(random) * 2 * pi);
    }
    // Points of an ellipse taken in order of their angle form a convex, counter-clockwise polygon,
    // which is what RoundedConvexPolygon needs for its outward normals.
    std::sort(angles.begin(), angles.end());
    const double a = 1 + 4 * unit(random);
    const double b = 1 + 4 * unit(random);
    const P centre{20 * unit(random) - 10, 20 * unit(random) - 10};
    std::vector<P> corners;
    for (double angle : angles) {
        const P p = centre + P(a * std::cos(angle), b * std::sin(angle));
        // Leaves out a point within 0.05 of the last one kept, so that neighbours in the list
        // never coincide and each has a direction to its successor.
        if (corners.empty() || Distance(corners.back(), p) > 0.05) {
            corners.push_back(p);
        }
    }
    // The loop above compares a point with its predecessor only, so the closing side from the last
    // corner to the first is checked here. A triangle is left as it is, because removing a corner
    // would leave no polygon.
    if (corners.size() > 3 && Distance(corners.back(), corners.front()) <= 0.05) {
        corners.pop_back();
    }
    return corners;
}

// Includes the closing side, through the modulo.
double PolygonPerimeter(const std::vector<P>& corners) {
    double length = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        length += Distance(corners[i], corners[(i + 1) % corners.size()]);
    }
    return length;
}

// Growing a convex outline of area A and perimeter L by d gives the area A + L d + pi d^2 and the
// perimeter L + 2 pi d: a strip of width d along the outline, plus sectors at the corners that
// together make one full disc. The fixed seed gives the same random numbers in each run.
TEST(ContourOffsetter, RandomConvexOutlinesGrowByTheClosedForms) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int k = 0; k < 12; ++k) {
        const std::vector<P> corners = RandomConvexCorners(random);
        // Dropping close points can leave fewer than three corners, which enclose no area.
        if (corners.size() < 3) {
            continue;
        }
        // Even outlines keep sharp corners; odd ones are rounded with a radius from 0.1 to 1.1, so
        // that the input holds arcs as well as lines.
        const double r = (k % 2 == 0) ? 0.0 : 0.1 + unit(random);
        const Contours input{RoundedConvexPolygon(corners, r)};
        // Rounding moves the sides outwards without changing their length, and the corner arcs
        // together turn through one full circle of radius r.
        const double perimeter = PolygonPerimeter(corners) + 2 * pi * r;
        const double area = std::abs(SignedArea(input[0]));
        const double d = 0.05 + 2 * unit(random);
        const std::string name = "outline " + std::to_string(k) + " (" + std::to_string(corners.size()) +
                                 " corners, r = " + std::to_string(r) + ", d = " + std::to_string(d) + ")";
        const Contours result = hb2dContourOffsetter::Offset(input, d);
        // Asserted rather than expected, because the next checks read result[0].
        ASSERT_EQ(result.size(), 1u) << name;
        EXPECT_NEAR(std::abs(SignedArea(result[0])), area + perimeter * d + pi * d * d, 1e-9 * area) << name;
        EXPECT_NEAR(result[0].GetLength(), perimeter + 2 * pi * d, 1e-9 * perimeter) << name;
        ExpectOffset(input, result, d, name);
    }
}

TEST(ContourOffsetter, SquareOutwardGetsRoundCornersAndInwardSharpOnes) {
    const Contours square{Square(0, 0, 10)};
    const Contours grown = hb2dContourOffsetter::Offset(square, 1);
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(grown[0].GetMemberCount(), 8u);  // four sides and four quarter arcs
    // 100 for the square itself, 40 for four strips of 10 by 1 along its sides, and pi for four
    // quarter discs of radius 1 at its corners.
    EXPECT_NEAR(TotalArea(grown), 100 + 40 + pi, 1e-9);
    ExpectOffset(square, grown, 1, "square +1");

    const Contours shrunk = hb2dContourOffsetter::Offset(square, -1);
    ASSERT_EQ(shrunk.size(), 1u);
    EXPECT_EQ(shrunk[0].GetMemberCount(), 4u);
    // Each side moves in by 1, so a square of 8 by 8 remains. The moved sides meet in the corners,
    // and no arcs are needed there.
    EXPECT_NEAR(TotalArea(shrunk), 64, 1e-9);
    ExpectOffset(square, shrunk, -1, "square -1");
}

TEST(ContourOffsetter, CircleOfQuarterArcs) {
    struct Case {
        double d;
        std::size_t contours;
        double radius;
    };
    const Contours circle{Circle({0, 0}, 5, 4)};
    // The expected radius is 5 + d. At -5 the circle has shrunk to its centre and at -6 it is past
    // it, so both must give no contour at all; the radius 0 in those cases is not used.
    for (const Case& c : {Case{1, 1, 6}, Case{-1, 1, 4}, Case{-5, 0, 0}, Case{-6, 0, 0}}) {
        const std::string name = "d = " + std::to_string(c.d);
        const Contours result = hb2dContourOffsetter::Offset(circle, c.d);
        ASSERT_EQ(result.size(), c.contours) << name;
        if (c.contours == 1) {
            EXPECT_NEAR(TotalArea(result), pi * c.radius * c.radius, 1e-9) << name;
            EXPECT_NEAR(result[0].GetLength(), 2 * pi * c.radius, 1e-9) << name;
        }
        // Runs for the empty results too, so the oracle also judges that nothing should be left.
        ExpectOffset(circle, result, c.d, name);
    }
}

TEST(ContourOffsetter, CircleOfTwoHalfArcsGivesTheOffsetOfFourQuarters) {
    // The graph cuts the halves at the extreme points of their circle.
    const Contours halves{Circle({1, 2}, 5, 2)};
    for (const double d : {1.0, -1.0}) {
        const Contours result = hb2dContourOffsetter::Offset(halves, d);
        ASSERT_EQ(result.size(), 1u) << d;
        EXPECT_NEAR(TotalArea(result), pi * (5 + d) * (5 + d), 1e-9) << d;
        ExpectOffset(halves, result, d, "two halves, d = " + std::to_string(d));
    }
}

// ---- The corpus of dirty input ------------------------------------------------------------

struct CorpusCase {
    std::string name;
    Contours contours;
    // Positive values grow the region that the contours bound, negative ones shrink it.
    double d;
    // Counts every contour of the result, holes included, and must hold for all variants of the
    // case.
    std::size_t resultCount;
};

// Used here with rotations and translations only. These keep lengths, so the same distance and the
// same result count apply to the moved case.
Contours Moved(const Contours& contours, const cadcam::hbMatrix3x3<double>& matrix) {
    Contours result;
    for (const Contour& contour : contours) {
        result.push_back(cadcam::TransformContour(contour, matrix));
    }
    return result;
}

// Reverses a copy made by ToContour, because the caller still needs the contours in their first
// direction for the other variants.
Contours Reversed(const Contours& contours) {
    Contours result;
    for (const Contour& contour : contours) {
        Contour copy = cadcam::ToContour(contour);
        copy.Reverse();
        result.push_back(copy);
    }
    return result;
}

// A square with a notch of the given width cut into its top side, 4 deep.
Contour NotchedSquare(double width) {
    // The notch is centred on x = 5: a width of 3 puts its walls at 3.5 and 6.5, with its floor at
    // y = 6.
    const double a = 5 - width / 2;
    const double b = 5 + width / 2;
    return Polygon({{0, 0}, {10, 0}, {10, 10}, {b, 10}, {b, 6}, {a, 6}, {a, 10}, {0, 10}});
}

// A figure eight: one closed polygon crossing itself at (5, 5).
Contour FigureEight() { return Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}); }

// The counts follow from the even-odd region. The overlapping squares share a part of 2 by 3,
// which counts as a hole: growing by 0.5 leaves it 1 by 2, hence two contours. The hole of side 4
// closes at 2.5, since 2 * 2.5 exceeds 4. At 0.8 the walls of a notch come 1.6 closer, which
// closes a width of 1 and leaves 1.4 of a width of 3. The dumbbell's bar is 0.4 high and is lost
// at -0.5, so its two ends become separate contours.
std::vector<CorpusCase> Corpus() {
    return {
        {"touching squares, outward", {Square(0, 0, 4), Square(4, 0, 4)}, 0.5, 1},
        // The shared side bounds nothing (even-odd): one rectangle 8 x 4 shrinks.
        {"touching squares, inward", {Square(0, 0, 4), Square(4, 0, 4)}, -0.5, 1},
        {"squares touching at a corner, outward", {Square(0, 0, 4), Square(4, 4, 4)}, 0.5, 1},
        {"overlapping squares, outward", {Square(0, 0, 4), Square(2, 1, 4)}, 0.5, 2},
        {"overlapping squares, inward", {Square(0, 0, 4), Square(2, 1, 4)}, -0.3, 2},
        {"square with a hole, outward", {Square(0, 0, 10), Square(3, 3, 4)}, 1, 2},
        {"square with a hole, closing the hole", {Square(0, 0, 10), Square(3, 3, 4)}, 2.5, 1},
        {"square with a hole, inward", {Square(0, 0, 10), Square(3, 3, 4)}, -1, 2},
        {"figure eight, outward", {FigureEight()}, 0.5, 1},
        {"figure eight, inward", {FigureEight()}, -0.5, 2},
        {"notch narrower than 2d closes", {NotchedSquare(1)}, 0.8, 1},
        {"notch wider than 2d stays", {NotchedSquare(3)}, 0.8, 1},
        {"bar thinner than 2|d| vanishes", {Polygon({{0, 0}, {10, 0}, {10, 1}, {0, 1}})}, -0.6, 0},
        {"dumbbell's thin bar vanishes",
         {Polygon({{0, 0}, {4, 0}, {4, 1.8}, {6, 1.8}, {6, 0}, {10, 0}, {10, 4}, {6, 4}, {6, 2.2}, {4, 2.2}, {4, 4},
                   {0, 4}})},
         -0.5, 2},
        {"circle crossing a square", {Square(0, 0, 4), Circle({4, 2}, 1.5, 4)}, 0.4, 2},
        {"rounded square with a circular hole",
         {Circle({0, 0}, 2, 4), RoundedConvexPolygon({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, 1)},
         -0.5,
         2},
    };
}

TEST(ContourOffsetter, CorpusUnderTransforms) {
    for (const CorpusCase& c : Corpus()) {
        // The result should not depend on the direction of the contours, on sides being parallel
        // to the axes, or on the distance from the origin, where coordinates near 1000 leave fewer
        // digits for small differences.
        const std::vector<std::pair<std::string, Contours>> variants = {
            {"", c.contours},
            {", reversed", Reversed(c.contours)},
            {", turned 30 degrees", Moved(c.contours, cadcam::MakeRotationZ3x3(30))},
            {", moved to (1000, -1000)", Moved(c.contours, cadcam::MakeTranslation3x3({1000, -1000}))},
        };
        for (const auto& [suffix, contours] : variants) {
            const std::string name = c.name + suffix;
            Contours result;
            try {
                result = hb2dContourOffsetter::Offset(contours, c.d);
            } catch (const misc::hbException& e) {
                const std::wstring text = e.GetMessage().GetText();
                // Records the failure and goes on, so that one raising case does not hide the rest
                // of the corpus. The checks below are skipped, as there is no result to judge.
                ADD_FAILURE() << name << ": " << std::string(text.begin(), text.end());
                continue;
            }
            // Expected rather than asserted, so that the oracle still reports on a result with the
            // wrong count.
            EXPECT_EQ(result.size(), c.resultCount) << name;
            ExpectOffset(contours, result, c.d, name);
        }
    }
}

// ---- Input, shortcut and errors -------------------------------------------------------------

const std::wstring openInput = L"cadcam::hb2dContourOffsetter::ValidateInput: Doesn't support open contours.";

TEST(ContourOffsetter, OpenContourIsRefusedEvenAtDistanceZero) {
    Contour open = Polygon({{0, 0}, {10, 0}, {10, 10}});
    // Replaces the closing side by one that ends 1e-15 above the start point. Closure is thus
    // tested without a tolerance.
    open.RemoveLastMember();
    open.AddGeometry(Member(new cadcam::hb2dLine<double>({10, 10}, {0, 1e-15})));
    for (const double d : {1.0, -1.0, 0.0}) {
        // The open contour stands behind a closed one, so checking the first contour alone would
        // not be enough. The distance 0 shows that validation comes before the shortcut that
        // returns the input.
        EXPECT_EQ(ErrorOf([&] { hb2dContourOffsetter::Offset({Square(20, 20, 1), open}, d); }), Error(0, openInput))
            << d;
    }
    // A gap inside the contour is refused too.
    Contour gap;
    gap.AddGeometry(Member(new cadcam::hb2dLine<double>({0, 0}, {10, 0})));
    // The first start and the last end are both (0, 0), so a check of the closure alone would
    // accept this contour; only the joint at x = 10 is broken.
    gap.AddGeometry(Member(new cadcam::hb2dLine<double>({10, 1e-15}, {0, 0})));
    EXPECT_EQ(ErrorOf([&] { hb2dContourOffsetter::ValidateInput({gap}); }), Error(0, openInput));
}

TEST(ContourOffsetter, EmptyInput) {
    EXPECT_TRUE(hb2dContourOffsetter::Offset({}, 1).empty());
    // Contours without members are dropped from an offset result, whereas the zero-distance
    // shortcut keeps them in place (see the next test).
    EXPECT_TRUE(hb2dContourOffsetter::Offset({Contour(), Contour()}, 1).empty());
    EXPECT_TRUE(hb2dContourOffsetter::Offset({Contour()}, -1).empty());
}

TEST(ContourOffsetter, ZeroDistanceSharesTheInputMembers) {
    const Contours input{Square(0, 0, 1), Contour()};
    for (const double d : {0.0, 1e-12, -1e-12}) {
        const Contours result = hb2dContourOffsetter::Offset(input, d);
        ASSERT_EQ(result.size(), 2u);
        // Compares addresses: the result must hold the very same member object, not an equal copy.
        EXPECT_EQ(result[0].GetFirstMember().get(), input[0].GetFirstMember().get());
        EXPECT_TRUE(result[1].IsEmpty());
    }
    // Distances below 1e-8 of the input's size are below what the steps resolve (a few 1e-12
    // of the size fell within the intersection tolerance of the offset pieces and raised the
    // output check): the input is the answer, shared as at zero.
    for (const double d : {1.1e-12, 1e-10, -5e-9, 1e-8}) {
        const Contours tiny = hb2dContourOffsetter::Offset(input, d);
        ASSERT_EQ(tiny.size(), 2u) << d;
        EXPECT_EQ(tiny[0].GetFirstMember().get(), input[0].GetFirstMember().get()) << d;
    }
    // A small distance above that is offset.
    const Contours result = hb2dContourOffsetter::Offset(input, 1e-7);
    // One contour instead of two, because a real offset drops the empty one.
    ASSERT_EQ(result.size(), 1u);
    EXPECT_NE(result[0].GetFirstMember().get(), input[0].GetFirstMember().get());
    // Four strips of 1 by 1e-7 add 4e-7. The corner arcs add pi * 1e-14, about 3e-14, which the
    // tolerance covers.
    EXPECT_NEAR(TotalArea(result), 1 + 4e-7, 1e-13);
}

TEST(ContourOffsetter, InputIsNotChanged) {
    const Contours input{Square(0, 0, 4), Square(2, 1, 4), Circle({0, 0}, 1, 2)};
    // Taken before the calls and through ToContour, as contours can share their members: a shared
    // member would be compared with itself and hide a change.
    const Contours copies{cadcam::ToContour(input[0]), cadcam::ToContour(input[1]), cadcam::ToContour(input[2])};
    hb2dContourOffsetter::Offset(input, 0.5);
    hb2dContourOffsetter::Offset(input, -0.5);
    for (std::size_t i = 0; i < input.size(); ++i) {
        auto it = copies[i].begin();
        for (const auto& member : input[i]) {
            EXPECT_EQ(member->GetStartPoint(), (*it)->GetStartPoint()) << i;
            EXPECT_EQ(member->GetEndPoint(), (*it)->GetEndPoint()) << i;
            ++it;
        }
    }
}

TEST(ContourOffsetter, MemberOtherThanLineOrArcRaises) {
    // The contour's member pointer owns the polyline; this raw pointer serves to fill it after it
    // has been added.
    auto* polyLine = new cadcam::hb2dPolyLine<double>();
    Contour withPolyLine;
    withPolyLine.AddGeometry(Member(polyLine));
    // The last point repeats the first, so the contour is closed and the error comes from the kind
    // of member, not from the check for open contours.
    for (const P& p : {P(0, 0), P(1, 0), P(1, 1), P(0, 0)}) {
        polyLine->AddPoint(p);
    }
    EXPECT_EQ(ErrorOf([&] { hb2dContourOffsetter::Offset({withPolyLine}, 1); }), Error(0, L"Not implemented"));
}

} // namespace
