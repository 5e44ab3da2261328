/*
 * Checks IsTwin, which tells whether two geometries trace the same course in the same direction
 * within a tolerance. A table of pairs covers lines, arcs, points and contours and is run in both
 * argument orders. Separate tests cover the kinds that raise an error, contours with an empty
 * member, and the visitor used directly, which holds one geometry and is accepted by the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contour/hbTwinCheck.h"
#include "contour/tests/OffsetGraphTestSupport.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace {

using namespace offset_graph_test;
using cadcam::IsTwin;

// Each member is copied before it is added, so two contours built from equal lists hold distinct
// objects and can be twins only by their shape.
Contour ContourOf(const std::vector<Shared>& members) {
    Contour contour;
    for (const Shared& member : members) {
        contour.AddGeometry(Member(cadcam::hbGeometryCopy::CopyToAutoPointer(*member)));
    }
    return contour;
}

struct TwinCase {
    const char* name;
    Shared a;
    Shared b;
    bool twins;
};

Shared Wrap(const Contour& contour) { return Shared(new Contour(contour)); }

TEST(IsTwin, CasesInBothArgumentOrders) {
    const Contour three = Polygon({{0, 0}, {1, 0}, {1, 1}});
    // Holds the leading two members of the three, so the pair differs only in the number of
    // members and a comparison that stops at the shorter contour would show up.
    Contour firstTwo;
    firstTwo.AddGeometry(*three.begin());
    firstTwo.AddGeometry(*std::next(three.begin()));
    // The tolerance grows with size: 1e-7 passes on a line of length 1e6, while 1e-11 fails on a
    // unit line. Direction counts as well: an arc from 90 through -90 degrees matches a 0 to 90
    // arc stored reversed, since both run from (0, 1) to (1, 0), but sweeps of 90 and -270 from
    // the same start share their ends and still differ.
    const std::vector<TwinCase> cases = {
        {"long lines 1e-7 apart (tolerance 1e-6)", SLine({0, 0}, {1e6, 0}), SLine({1e-7, 0}, {1e6, 0}), true},
        {"unit lines 1e-11 apart (tolerance 1e-12)", SLine({0, 0}, {1, 0}), SLine({1e-11, 0}, {1, 0}), false},
        {"unit lines 5e-13 apart at the end", SLine({0, 0}, {1, 0}), SLine({0, 0}, {1, 5e-13}), true},
        {"the same line", SLine({-2, 3}, {4, 5}), SLine({-2, 3}, {4, 5}), true},
        {"a line and its reverse", SLine({0, 0}, {1, 1}), SLine({1, 1}, {0, 0}), false},
        {"the same arc", SArc({1, 2}, 3, 10, 70), SArc({1, 2}, 3, 10, 70), true},
        {"arcs with radii 5e-13 apart", SArc({0, 0}, 1, 0, 90), SArc({0, 0}, 1 + 5e-13, 0, 90), true},
        {"arcs with radii 5e-12 apart", SArc({0, 0}, 1, 0, 90), SArc({0, 0}, 1 + 5e-12, 0, 90), false},
        {"an arc and its reverse", SArc({0, 0}, 1, 0, 90), SReversedArc({0, 0}, 1, 0, 90), false},
        {"an arc and the same course stored reversed", SArc({0, 0}, 1, 90, -90), SReversedArc({0, 0}, 1, 0, 90), true},
        {"90 and 270 degrees between the same ends, opposite ways", SArc({0, 0}, 1, 0, 90),
         SArc({0, 0}, 1, 0, -270), false},
        {"a line and an arc between the same ends", SLine({1, 0}, {0, 1}), SArc({0, 0}, 1, 0, 90), false},
        {"a line and a contour of that line", SLine({0, 0}, {1, 0}), Wrap(Polygon({{0, 0}, {1, 0}})), false},
        {"a point and itself", Shared(new cadcam::hb2dPoint<double>({1, 1})),
         Shared(new cadcam::hb2dPoint<double>({1, 1})), false},
        {"a point and a line", Shared(new cadcam::hb2dPoint<double>({0, 0})), SLine({0, 0}, {1, 0}), false},
        {"contours of twin members", Wrap(ContourOf({SLine({0, 0}, {1, 0}), SArc({1, 1}, 1, 270, 90)})),
         Wrap(ContourOf({SLine({0, 0}, {1, 0}), SArc({1, 1}, 1, 270, 90)})), true},
        {"contours whose second members differ", Wrap(ContourOf({SLine({0, 0}, {1, 0}), SArc({1, 1}, 1, 270, 90)})),
         Wrap(ContourOf({SLine({0, 0}, {1, 0}), SLine({1, 0}, {2, 1})})), false},
        {"three members and the first two of them", Wrap(three), Wrap(firstTwo), false},
        {"two empty contours", Wrap(Contour()), Wrap(Contour()), true},
    };
    // The result must not depend on which geometry comes first, so each pair is also checked
    // swapped.
    for (const TwinCase& c : cases) {
        EXPECT_EQ(IsTwin(*c.a, *c.b), c.twins) << c.name << " (a, b)";
        EXPECT_EQ(IsTwin(*c.b, *c.a), c.twins) << c.name << " (b, a)";
    }
}

TEST(IsTwin, PolylinesAndClosedContoursAreNotImplemented) {
    const Error notImplemented{0, L"Not implemented"};
    cadcam::hb2dPolyLine<double> polyLine;
    polyLine.AddPoint({0, 0});
    polyLine.AddPoint({1, 0});
    const cadcam::hb2dClosedContour<double> closed(Polygon({{0, 0}, {1, 0}, {0, 1}}));
    const Shared line = SLine({0, 0}, {1, 0});
    const Contour contour = Polygon({{0, 0}, {1, 0}, {0, 1}});
    // The list includes the polyline and the closed contour themselves, so even comparing one of
    // them with itself must raise instead of returning true. The vector type is spelled out
    // because the pointers have different types and a bare braced list could not deduce one.
    for (const cadcam::hb2dGeometry<double>* other : std::vector<const cadcam::hb2dGeometry<double>*>{
             line.get(), &contour, &polyLine, &closed}) {
        EXPECT_EQ(ErrorOf([&] { IsTwin(polyLine, *other); }), notImplemented);
        EXPECT_EQ(ErrorOf([&] { IsTwin(*other, polyLine); }), notImplemented);
        EXPECT_EQ(ErrorOf([&] { IsTwin(closed, *other); }), notImplemented);
        EXPECT_EQ(ErrorOf([&] { IsTwin(*other, closed); }), notImplemented);
    }
}

TEST(IsTwin, AnEmptyContourMemberRaises) {
    Contour holed;
    holed.AddGeometry(Member(new cadcam::hb2dLine<double>({0, 0}, {1, 0})));
    // The second member is an empty pointer; comparing it must raise, not count as a difference,
    // whichever side the contour is on.
    holed.AddGeometry(Member());
    const Contour full = Polygon({{0, 0}, {1, 0}});
    // The parentheses around Error keep the macro from splitting its arguments at the comma inside
    // the braces.
    EXPECT_EQ(ErrorOf([&] { IsTwin(holed, full); }), (Error{0, L"Accessing HB_NULL pointer"}));
    EXPECT_EQ(ErrorOf([&] { IsTwin(full, holed); }), (Error{0, L"Accessing HB_NULL pointer"}));
}

TEST(TwinCheckVisitor, ResultIsFalseUntilAVisitAndTakesTheKindOfTheVisitedGeometry) {
    const cadcam::hb2dLine<double> line({0, 0}, {1, 0});
    cadcam::TwinCheckVisitor<double> visitor(&line);
    EXPECT_FALSE(visitor.GetResult());
    cadcam::hb2dLine<double>({0, 0}, {1, 0}).Accept(visitor);
    EXPECT_TRUE(visitor.GetResult());
    // The same visitor is reused after a match: each visit replaces the result, so the earlier
    // true must not survive a visit to an arc.
    cadcam::hb2dArc<double>({0, 0}, 1, 0, 90).Accept(visitor);
    EXPECT_FALSE(visitor.GetResult());
}

} // namespace
