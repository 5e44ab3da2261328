/*
 * Checks the offsetting of a single line or arc, given the distance and the ends already moved.
 * The offsetter visits the geometry and then hands out a new one between those ends, or null where
 * nothing is left of an arc. The ends are taken as given, so a test has to supply ends that fit
 * its distance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contour/hb2dLineArcOffsetter.h"
#include "contour/tests/OffsetGraphTestSupport.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace {

using namespace offset_graph_test;
using Offsetter = cadcam::hb2dLineArcOffsetter<double, boost::shared_ptr>;

Shared Offset(const cadcam::hb2dGeometry<double>& geometry, double d, P start, P end) {
    Offsetter offsetter(d, start, end);
    // Null before the visit too, so a null result afterwards means that no geometry was left;
    // unsupported kinds raise instead.
    EXPECT_FALSE(offsetter.GetResult());
    geometry.Accept(offsetter);
    return offsetter.GetResult();
}

TEST(hb2dLineArcOffsetter, ArcCases) {
    struct Case {
        const char* name;
        Shared arc;
        double d;
        P start;
        P end;
        // When set, the result must be null, and radius and sweep are not read.
        bool collapses;
        double radius;
        double sweep;
    };
    // Ends as the graph computes them: moved by d along the right-hand normals.
    const std::vector<Case> cases = {
        {"counter-clockwise r 2 by -2: onto the centre", SArc({0, 0}, 2, 0, 90), -2, {0, 0}, {0, 0}, true, 0, 0},
        {"counter-clockwise r 2 by -1.999", SArc({0, 0}, 2, 0, 90), -1.999, {0.001, 0}, {0, 0.001}, false, 0.001, 90},
        {"counter-clockwise r 2 by +1 grows", SArc({0, 0}, 2, 0, 90), 1, {3, 0}, {0, 3}, false, 3, 90},
        {"counter-clockwise r 2 by -3 turns inside out", SArc({0, 0}, 2, 0, 90), -3, {-1, 0}, {0, -1}, true, 0, 0},
        {"clockwise r 2 by +2: onto the centre", SArc({0, 0}, 2, 90, -90), 2, {0, 0}, {0, 0}, true, 0, 0},
        {"clockwise r 2 by +1 shrinks", SArc({0, 0}, 2, 90, -90), 1, {0, 1}, {1, 0}, false, 1, -90},
        {"clockwise r 2 by -1 grows", SArc({0, 0}, 2, 90, -90), -1, {0, 3}, {3, 0}, false, 3, -90},
        {"reversed counter-clockwise arc is clockwise", SReversedArc({0, 0}, 2, 0, 90), 1, {0, 1}, {1, 0}, false, 1,
         -90},
        {"new ends equal: collapsed", SArc({0, 0}, 2, 0, 90), 1, {3, 0}, {3, 0}, true, 0, 0},
    };
    for (const Case& c : cases) {
        // A positive d moves to the right of the direction of travel: outwards for a
        // counter-clockwise arc (2 + 1 = 3), inwards for a clockwise one (2 - 1 = 1). By -3 the
        // radius would be -1, but the moved ends still lie 1 from the centre, so the ends alone do
        // not reveal the collapse.
        const Shared result = Offset(*c.arc, c.d, c.start, c.end);
        if (c.collapses) {
            EXPECT_FALSE(result) << c.name;
            continue;
        }
        ASSERT_TRUE(result) << c.name;
        cadcam::hb2dArcOrLineConstVisitor<double> kind;
        result->Accept(kind);
        ASSERT_NE(kind.GetArc(), nullptr) << c.name;
        EXPECT_EQ(kind.GetArc()->GetCentre(), P(0, 0)) << c.name;
        EXPECT_NEAR(kind.GetArc()->GetRadius(), c.radius, 1e-12) << c.name;
        EXPECT_NEAR(kind.GetArc()->GetSweepAngle(), c.sweep, 1e-9) << c.name;
        // Exact, unlike the radius: neighbouring pieces meet in a common point only if the given
        // ends are kept unrounded.
        EXPECT_EQ(result->GetStartPoint(), c.start) << c.name;
        EXPECT_EQ(result->GetEndPoint(), c.end) << c.name;
    }
}

TEST(hb2dLineArcOffsetter, LineBecomesTheLineBetweenTheNewEnds) {
    const Shared result = Offset(cadcam::hb2dLine<double>({0, 0}, {4, 0}), 1.5, {0, -1.5}, {4, -1.5});
    ASSERT_TRUE(result);
    cadcam::hb2dArcOrLineConstVisitor<double> kind;
    result->Accept(kind);
    ASSERT_NE(kind.GetLine(), nullptr);
    EXPECT_EQ(kind.GetLine()->GetStart(), P(0, -1.5));
    EXPECT_EQ(kind.GetLine()->GetEnd(), P(4, -1.5));
}

TEST(hb2dLineArcOffsetter, Errors) {
    cadcam::hb2dPolyLine<double> polyLine;
    polyLine.AddPoint({0, 0});
    polyLine.AddPoint({1, 0});
    // Even a polyline of a single segment is not treated as a line.
    EXPECT_EQ(ErrorOf([&] { Offset(polyLine, 1, {0, 1}, {1, 1}); }), (Error{0, L"Not implemented"}));
    EXPECT_EQ(ErrorOf([&] { Offset(cadcam::hb2dPoint<double>({0, 0}), 1, {0, 1}, {1, 1}); }),
              (Error{0, L"Not implemented"}));
    // New ends at different distances from the centre.
    EXPECT_EQ(ErrorOf([&] { Offset(cadcam::hb2dArc<double>({0, 0}, 2, 0, 90), 1, {3, 0}, {0, 3.5}); }),
              (Error{0, L"Provided start/end points to Arc constructor are in different distance from center."}));
}

} // namespace
