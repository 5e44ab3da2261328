/*
 * Copies the stretch of a geometry between two parameters through a visitor and checks the
 * resulting part. The parameters go to the visitor's constructor, Accept does the work and
 * GetResult hands over the new geometry. Lines and arcs yield parts of their own kind, while bad
 * parameters and other geometry kinds raise errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contour/hb2dContourOffsetter.h"
#include "contour/tests/OffsetGraphTestSupport.h"
#include "foundation/hbRangeException.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace {

using namespace offset_graph_test;
using CopyVisitor = cadcam::hb2dContourOffsetter::hbGeometryCopyParamConstVisitor<double, boost::shared_ptr>;

// The result is empty until Accept has run, and a new visitor serves each copy. Errors raised
// during the visit pass through to the caller.
Shared CopyPart(const cadcam::hb2dGeometry<double>& geometry, double t0, double t1) {
    CopyVisitor visitor(t0, t1);
    EXPECT_FALSE(visitor.GetResult());
    geometry.Accept(visitor);
    return visitor.GetResult();
}

void ExpectNear(const P& actual, const P& expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << where;
}

TEST(hbGeometryCopyParamConstVisitor, LineParts) {
    const cadcam::hb2dLine<double> line({0, 0}, {4, 2});
    struct Case {
        double t0;
        double t1;
        P start;
        P end;
    };
    // At 0.25 the line to (4, 2) gives (1, 0.5). A first parameter above the second gives a part
    // running backwards. Parameters 1e-12 outside [0, 1] are accepted and extrapolated: clamping
    // would move the start by 4e-12 in x, more than ExpectNear allows.
    for (const Case& c : std::vector<Case>{{0.25, 0.75, {1, 0.5}, {3, 1.5}},
                                           {0, 1, {0, 0}, {4, 2}},
                                           {0.5, 0, {2, 1}, {0, 0}},
                                           {-1e-12, 1 + 1e-12, {-4e-12, -2e-12}, {4 + 4e-12, 2 + 2e-12}}}) {
        const std::string where = std::to_string(c.t0) + ".." + std::to_string(c.t1);
        const Shared part = CopyPart(line, c.t0, c.t1);
        // The visitor reveals the concrete kind of the part, since comparing end points alone
        // would not tell a line from an arc.
        cadcam::hb2dArcOrLineConstVisitor<double> kind;
        part->Accept(kind);
        ASSERT_NE(kind.GetLine(), nullptr) << where;
        ExpectNear(part->GetStartPoint(), c.start, where);
        ExpectNear(part->GetEndPoint(), c.end, where);
    }
}

TEST(hbGeometryCopyParamConstVisitor, ArcPartsFollowTheDirectionOfTravel) {
    struct Case {
        const char* name;
        Shared arc;
        double t0;
        double t1;
        double startAngle;
        double sweep;
    };
    // Start angle is the arc's start plus t0 times its sweep, as in 350 + 0.75 * 20 = 365, brought
    // back to 5. A reversed arc is measured from its own start: 0 to 90 reversed begins at 90, so
    // its last quarter begins at 90 - 67.5 = 22.5 and sweeps -22.5.
    const std::vector<Case> cases = {
        {"middle half of a counter-clockwise arc", SArc({1, 1}, 2, 0, 90), 0.25, 0.75, 22.5, 45},
        {"start angle brought into [0, 360)", SArc({1, 1}, 2, 350, 20), 0.75, 1, 5, 5},
        {"clockwise arc", SArc({1, 1}, 2, 90, -90), 0, 0.5, 90, -45},
        {"reversed arc: first half from its own start", SReversedArc({1, 1}, 2, 0, 90), 0, 0.5, 90, -45},
        {"reversed arc: last quarter", SReversedArc({1, 1}, 2, 0, 90), 0.75, 1, 22.5, -22.5},
    };
    for (const Case& c : cases) {
        const Shared part = CopyPart(*c.arc, c.t0, c.t1);
        cadcam::hb2dArcOrLineConstVisitor<double> kind;
        part->Accept(kind);
        ASSERT_NE(kind.GetArc(), nullptr) << c.name;
        const cadcam::hb2dArc<double>& arc = *kind.GetArc();
        EXPECT_EQ(arc.GetCentre(), P(1, 1)) << c.name;
        EXPECT_EQ(arc.GetRadius(), 2) << c.name;
        EXPECT_NEAR(arc.GetStartAngle(), c.startAngle, 1e-12) << c.name;
        EXPECT_NEAR(arc.GetSweepAngle(), c.sweep, 1e-12) << c.name;
        // The part's ends are the original's points at t0 and t1.
        ExpectNear(part->GetStartPoint(), cadcam::hbGeometryEvaluator::GetPointFromParameter(*c.arc, c.t0), c.name);
        ExpectNear(part->GetEndPoint(), cadcam::hbGeometryEvaluator::GetPointFromParameter(*c.arc, c.t1), c.name);
    }
}

// A parameter 1e-9 below 0 is already refused, unlike the 1e-12 overshoot accepted for lines
// above. The arc case asks for 1.5 * 270 = 405 degrees.
TEST(hbGeometryCopyParamConstVisitor, Errors) {
    const cadcam::hb2dLine<double> line({0, 0}, {1, 0});
    for (double t : {-1e-9, 1.5}) {
        // Caught by hand rather than with EXPECT_THROW because the exception must also carry the
        // offending parameter.
        try {
            CopyPart(line, t, 0.5);
            ADD_FAILURE() << "no range error for " << t;
        } catch (const misc::hbRangeException<double>& e) {
            EXPECT_EQ(e.GetValue(), t);
        }
        EXPECT_THROW(CopyPart(line, 0.5, t), misc::hbRangeException<double>);
    }
    // A sweep beyond a full turn.
    EXPECT_THROW(CopyPart(cadcam::hb2dArc<double>({0, 0}, 1, 0, 270), -0.5, 1), misc::hbRangeException<double>);
    // Two points make this the same shape as a line, yet the copy is refused: the kind of geometry
    // decides, not its shape.
    cadcam::hb2dPolyLine<double> polyLine;
    polyLine.AddPoint({0, 0});
    polyLine.AddPoint({1, 0});
    EXPECT_EQ(ErrorOf([&] { CopyPart(polyLine, 0, 1); }), (Error{0, L"Not implemented"}));
    EXPECT_EQ(ErrorOf([&] { CopyPart(Polygon({{0, 0}, {1, 0}}), 0, 1); }), (Error{0, L"Not implemented"}));
}

} // namespace
