/*
 * Checks the visitor that cuts geometry along a line into two contours. A Split is given the two
 * output contours, the cutting line and an option for members lying on that line; Accept then
 * sends the geometry through it. Pieces to the left of the line's direction go to the first output
 * and the others to the second, in the order in which the source runs through them. The cut itself
 * adds no members, so the outputs can have gaps.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/splitting/hb2dContourSplit.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using Contour = cadcam::hb2dContour<double>;
using L = cadcam::hb2dLine<double>;
using Split = intersect::hb2dContourSplit<double, Contour>;
using Ends = std::vector<std::pair<P, P>>;

Ends EndsOf(const Contour& contour) {
    Ends ends;
    for (const auto& member : contour) {
        ends.emplace_back(member->GetStartPoint(), member->GetEndPoint());
    }
    return ends;
}

const std::vector<P> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};

TEST(ContourSplit, SquareCutAcrossItsMiddle) {
    // The cut runs towards larger x, so its left side is the upper half.
    const L cut({-1, 0.5}, {2, 0.5});
    const Ends upper{{{1, 0.5}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0.5}}};
    // The second side is cut at (1, 0.5) and the fourth at (0, 0.5). No line joins these two
    // points, which leaves a gap between the second and third piece.
    const Ends lower{{{0, 0}, {1, 0}}, {{1, 0}, {1, 0.5}}, {{0, 0.5}, {0, 0}}};

    Contour first;
    Contour second;
    Split split(first, second, cut, Split::ToSecond);
    Chain(square).Accept(split);
    EXPECT_EQ(EndsOf(first), upper);
    EXPECT_EQ(EndsOf(second), lower);

    // A polyline through the same points, and a closed contour, are cut alike.
    Contour polyFirst;
    Contour polySecond;
    Split polySplit(polyFirst, polySecond, cut, Split::ToSecond);
    cadcam::hb2dPolyLine<double>(square).Accept(polySplit);
    EXPECT_EQ(EndsOf(polyFirst), upper);
    EXPECT_EQ(EndsOf(polySecond), lower);

    cadcam::hb2dClosedContour<double> closed;
    for (const auto& member : Chain(square)) {
        closed.AddGeometry(member);
    }
    Contour closedFirst;
    Contour closedSecond;
    Split closedSplit(closedFirst, closedSecond, cut, Split::ToSecond);
    // Called through the base class, so the closed contour has to reach the visitor by virtual
    // dispatch.
    static_cast<const cadcam::hb2dGeometry<double>&>(closed).Accept(closedSplit);
    EXPECT_EQ(EndsOf(closedFirst), upper);
    EXPECT_EQ(EndsOf(closedSecond), lower);
}

TEST(ContourSplit, SideOnTheCuttingLineGoesByTheOption) {
    // The cut runs along the bottom side, which therefore lies on neither side of it. The other
    // three sides go to the first output uncut, though two of them touch the line with an end.
    const L cut({-1, 0}, {2, 0});
    const std::pair<P, P> bottom{{0, 0}, {1, 0}};
    const Ends upper{{{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}};
    struct Case {
        const char* name;
        int32_t option;
        Ends first;
        Ends second;
        Error error;
    };
    Ends upperWithBottom = upper;
    // The bottom is the first member of the square, so it also comes first in the output.
    upperWithBottom.insert(upperWithBottom.begin(), bottom);
    // Both failing cases expect empty outputs, because the bottom side is visited first and raises
    // before anything is added. An unknown option is accepted by the constructor and raises only
    // when such a side is met.
    const std::vector<Case> cases = {
        {"to the first output", 1, upperWithBottom, {}, noError},
        {"to the second output", 2, upper, {bottom}, noError},
        {"to both", 3, upperWithBottom, {bottom}, noError},
        {"dropped", 4, upper, {}, noError},
        {"raise", 5, {}, {}, {0, L"Split geoemtry impossible"}},
        {"unknown option", 7, {}, {}, {0, L"Unknown type of impossible split option"}},
    };
    for (const Case& c : cases) {
        Contour first;
        Contour second;
        Split split(first, second, cut, c.option);
        EXPECT_EQ(ErrorOf([&] { Chain(square).Accept(split); }), c.error) << c.name;
        EXPECT_EQ(EndsOf(first), c.first) << c.name;
        EXPECT_EQ(EndsOf(second), c.second) << c.name;
    }
}

TEST(ContourSplit, ArcsAndUnsplittableKinds) {
    Contour contour;
    contour.AddGeometry(Arc({0, 0}, 1, 0, 180));
    Contour first;
    Contour second;
    Split split(first, second, L({-2, 0.5}, {2, 0.5}), Split::ToSecond);
    contour.Accept(split);
    // The height 0.5 is crossed at 30 and 150 degrees: the arc between them goes to the first
    // output, the two pieces below it to the second.
    EXPECT_EQ(first.GetMemberCount(), 1u);
    EXPECT_EQ(second.GetMemberCount(), 2u);

    // The split still holds the pieces from above; that doesn't matter, since from here on only
    // the errors are compared.
    EXPECT_EQ(ErrorOf([&] { Point({0, 0})->Accept(split); }), (Error{0, L"Unable to split a point"}));
    EXPECT_EQ(ErrorOf([&] { DiagonalCurve().Accept(split); }), (Error{0, L"Unable to copy abstract class"}));
    Contour withEmptySlot;
    withEmptySlot.AddGeometry(Pointer());
    EXPECT_EQ(ErrorOf([&] { withEmptySlot.Accept(split); }), (Error{0, L"Accessing HB_NULL pointer"}));
}

} // namespace
