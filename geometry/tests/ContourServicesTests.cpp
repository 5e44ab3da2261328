/*
 * Checks the services that orient, close, convert and collect contours. OrientContour and
 * CloseContour change the contour they are given, so each test builds a fresh one with Chain or
 * AddGeometry. Results are mostly compared through EndsOf, which reduces a contour to the start
 * and end of each member and so shows order and direction but not the bulge of an arc.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "geometry/planar/hbContourServices.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using Contour = cadcam::hb2dContour<double>;
using Ends = std::vector<std::pair<P, P>>;

Ends EndsOf(const Contour& contour) {
    Ends ends;
    for (const auto& member : contour) {
        ends.emplace_back(member->GetStartPoint(), member->GetEndPoint());
    }
    return ends;
}

const std::vector<P> ccwSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};

TEST(ContourServices, Orientation) {
    EXPECT_TRUE(cadcam::IsContourCounterClockwise(Chain(ccwSquare)));
    Contour square = Chain(ccwSquare);
    // The flag asks for clockwise. The square already runs the other way, so false must change
    // nothing.
    cadcam::OrientContour(square, false);
    EXPECT_EQ(EndsOf(square), EndsOf(Chain(ccwSquare)));
    cadcam::OrientContour(square, true);
    EXPECT_FALSE(cadcam::IsContourCounterClockwise(square));
    // The reversed square still starts at (0, 0) but now goes up first.
    EXPECT_EQ(EndsOf(square).front(), (std::pair<P, P>{{0, 0}, {0, 1}}));

    // A half disc closed by its diameter, counter-clockwise: the arc decides the area's sign.
    Contour disc;
    disc.AddGeometry(Line({-1, 0}, {1, 0}));
    // The arc runs from (1, 0) over the top back to (-1, 0). Taken by end points alone, the
    // contour would have no area and no orientation.
    disc.AddGeometry(Arc({0, 0}, 1, 0, 180));
    EXPECT_TRUE(cadcam::IsContourCounterClockwise(disc));

    Contour open = Chain({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(ErrorOf([&] { cadcam::OrientContour(open, true); }), (Error{0, L"Can't orient open contour."}));
}

TEST(ContourServices, CloseContour) {
    struct Case {
        const char* name;
        std::vector<P> points;
        Ends ends;
    };
    // A gap of 1e-7 is closed by moving both loose ends to the midpoint 5e-8, with no new member.
    // A gap of 1e-5 is too wide for that: the ends stay and a line from last to first is appended.
    const std::vector<Case> cases = {
        {"closed already", ccwSquare, EndsOf(Chain(ccwSquare))},
        {"gap of 1e-7: ends meet in the middle", {{0, 0}, {1, 0}, {1, 1}, {1e-7, 0}},
         {{{5e-8, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {5e-8, 0}}}},
        {"gap of 1e-5: a closing line", {{0, 0}, {1, 0}, {1, 1}, {1e-5, 0}},
         {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {1e-5, 0}}, {{1e-5, 0}, {0, 0}}}},
    };
    for (const Case& c : cases) {
        Contour contour = Chain(c.points);
        cadcam::CloseContour(contour);
        EXPECT_EQ(EndsOf(contour), c.ends) << c.name;
        EXPECT_TRUE(contour.IsClosed()) << c.name;
    }

    // An arc member keeps its middle.
    Contour arcs;
    arcs.AddGeometry(Arc({0, 0}, 1, 0, 180));
    arcs.AddGeometry(Line({-1, 0}, {1, 1e-7}));
    cadcam::CloseContour(arcs);
    ASSERT_TRUE(arcs.IsClosed());
    // The arc starts at y = 0 and the line ends at y = 1e-7, so the shared point moves to 5e-8.
    EXPECT_NEAR(arcs.GetFirstMember()->GetStartPoint().y, 5e-8, 1e-15);
}

TEST(ContourServices, Conversions) {
    const cadcam::hb2dPolyLine<double> polyLine({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(EndsOf(cadcam::ConvertPolyLineToContour(polyLine)), (Ends{{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}}));
    // One point makes no segment, so the contour stays empty.
    EXPECT_TRUE(cadcam::ConvertPolyLineToContour(cadcam::hb2dPolyLine<double>({{3, 3}})).IsEmpty());

    const Contour first = Chain({{0, 0}, {1, 0}});
    Contour second;
    second.AddGeometry(Arc({0, 0}, 1, 0, 90));
    const auto members = cadcam::CollectContourGeometries(std::vector<Contour>{first, second});
    ASSERT_EQ(members.size(), 2u);
    EXPECT_NE(members[0].get(), first.GetFirstMember().get());  // deep copies
    EXPECT_EQ(members[1]->GetEndPoint(), (P{0, 1}));
    Contour withEmptySlot;
    withEmptySlot.AddGeometry(Pointer());
    // An empty slot can be added, but collecting the members raises when it is reached.
    EXPECT_EQ(ErrorOf([&] { cadcam::CollectContourMembers(withEmptySlot); }), (Error{0, L"Accessing HB_NULL pointer"}));
}

} // namespace
