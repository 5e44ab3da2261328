/*
 * Checks whether one closed polyline lies within another, and which parts of a segment or polyline
 * fall inside, outside or on the boundary of a square. Polygons are closed by repeating the first
 * vertex at the end. Containment counts the boundary as inside, while the segment queries treat it
 * as a location of its own: 0 outside, 1 inside, 2 on the boundary. Raised errors are compared by
 * code and full text through ErrorOf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/planar/hbIsInside.h"
#include "geometry/planar/hbPolyLinePieceLocation.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using Inside = cadcam::hbIsInside<double>;
using PolyLine = cadcam::hb2dPolyLine<double>;
namespace intersect = cadcam::hbIsIntersect;

// The corners run counter-clockwise when lo is the lower left one; lo comes last again because an
// open outline is refused as outer polygon.
PolyLine Square(P lo, P hi) { return PolyLine({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}, lo}); }

const PolyLine unitSquare = Square({0, 0}, {1, 1});
// A U open at the top: its notch spans x 1 to 2, y 1 to 3.
const PolyLine u({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}});

// Takes its argument by value, so reversing leaves the shared constants such as u and unitSquare
// as they were.
PolyLine Reversed(PolyLine p) {
    p.Reverse();
    return p;
}

TEST(PolygonInsidePolygon, Cases) {
    struct Case {
        const char* name;
        PolyLine outer;
        PolyLine inner;
        bool inside;
    };
    // Vertex checks alone would get two of the U rows wrong. The bridging square has its four
    // corners in the arms, yet its edges cross the notch at y 2 and 2.5. The square in the notch
    // has its four corners on the boundary of the U, yet its area lies outside.
    const std::vector<Case> cases = {
        {"smaller square in the middle", unitSquare, Square({0.25, 0.25}, {0.75, 0.75}), true},
        {"square crossing two edges at their middles", unitSquare, Square({0.5, 0.5}, {1.5, 1.5}), false},
        {"the same square", unitSquare, unitSquare, true},
        {"sharing the bottom edge", unitSquare, Square({0.2, 0}, {0.8, 0.5}), true},
        {"starting on the boundary, rest inside", unitSquare, PolyLine({{1, 0.5}, {0.5, 0.2}, {0.5, 0.8}, {1, 0.5}}), true},
        {"starting on the boundary, rest outside", unitSquare, PolyLine({{1, 0.5}, {1.5, 0.2}, {1.5, 0.8}, {1, 0.5}}), false},
        {"touching the boundary at a vertex from inside", unitSquare, PolyLine({{0.5, 0.5}, {1, 1}, {0.5, 0.9}, {0.5, 0.5}}), true},
        {"outside, touching at a corner", unitSquare, Square({1, 1}, {2, 2}), false},
        {"containing the outer polygon", Square({0.25, 0.25}, {0.75, 0.75}), unitSquare, false},
        {"far away", unitSquare, Square({5, 5}, {6, 6}), false},
        {"in one arm of a U", u, Square({0.2, 0.2}, {0.8, 2.8}), true},
        {"bridging the notch of a U", u, Square({0.5, 2}, {2.5, 2.5}), false},
        {"around the notch of a U, along its edges", u, PolyLine({{1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {0, 0}, {0, 3}, {1, 3}}), true},
        {"in the notch of a U, touching its edges", u, Square({1, 1}, {2, 3}), false},
        {"single point inside", unitSquare, PolyLine({{0.5, 0.5}}), true},
        {"single point on the boundary", unitSquare, PolyLine({{1, 0.5}}), true},
        {"single point outside", unitSquare, PolyLine({{2, 0.5}}), false},
        {"empty outer polygon", PolyLine(), unitSquare, false},
        {"one-point outer, same point", PolyLine({{1, 1}}), PolyLine({{1, 1}}), true},
        {"one-point outer, other polygon", PolyLine({{1, 1}}), PolyLine({{1, 1}, {1, 1}}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Inside::IsPolygonInsidePolygon(c.outer, c.inner), c.inside) << c.name;
        // The answer must not depend on the winding, so both outlines are turned round and asked
        // again. Reversing an empty or one-point polyline would change nothing, hence the size
        // check.
        if (c.outer.GetPoints().size() > 1 && c.inner.GetPoints().size() > 1) {
            EXPECT_EQ(Inside::IsPolygonInsidePolygon(Reversed(c.outer), Reversed(c.inner)), c.inside)
                << c.name << ", both reversed";
        }
    }
}

// An empty inner polygon raises, unlike the empty outer one above, which simply gives false. The
// second outline ends at (1, 1) instead of returning to (0, 0), so it counts as open.
TEST(PolygonInsidePolygon, Errors) {
    const std::wstring where = L"cadcam::hbIsInside<double>::IsPolygonInsidePolygon: ";
    EXPECT_EQ(ErrorOf([] { Inside::IsPolygonInsidePolygon(unitSquare, PolyLine()); }),
              (Error{0, where + L"IsPolygonInsidePolygon: empty inner polygon isn't supported."}));
    EXPECT_EQ(ErrorOf([] { Inside::IsPolygonInsidePolygon(PolyLine({{0, 0}, {1, 0}, {1, 1}}), unitSquare); }),
              (Error{0, where + L"IsPolygonInsidePolygon: provided outer polygon is open."}));
}

const PolyLine q = Square({0, 0}, {4, 4});

// The two flags are independent: a line crossing out sets both, and one running along an edge sets
// neither. The lone vertex (1, 1) is well inside, but it forms no segment and so has no piece to
// report.
TEST(PieceLocation, PolyLinesAgainstASquare) {
    struct Case {
        const char* name;
        PolyLine p;
        bool someInside;
        bool someOutside;
    };
    const std::vector<Case> cases = {
        {"inside", PolyLine({{1, 1}, {2, 2}}), true, false},
        {"crossing out", PolyLine({{2, 2}, {6, 2}}), true, true},
        {"along an edge", PolyLine({{0, 1}, {0, 3}}), false, false},
        {"outside", PolyLine({{5, 1}, {6, 3}}), false, true},
        {"through a corner from outside", PolyLine({{-1, -1}, {0, 0}, {-1, 1}}), false, true},
        {"in and along an edge", PolyLine({{2, 2}, {4, 2}, {4, 3}}), true, false},
        {"one vertex", PolyLine({{1, 1}}), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intersect::IsSomeOfPolyLineInside(c.p, q), c.someInside) << c.name;
        EXPECT_EQ(intersect::IsSomeOfPolyLineOutside(c.p, q), c.someOutside) << c.name;
    }
    // The text names GetPointLocation, so the demand for a closed polygon comes from the point
    // test that the piece query relies on.
    EXPECT_EQ(ErrorOf([] { intersect::IsSomeOfPolyLineInside(PolyLine({{1, 1}, {2, 2}}), PolyLine({{0, 0}, {4, 0}, {4, 4}})); }),
              (Error{0, L"cadcam::hbIsInside<double>::GetPointLocation: Open polylines not supported"}));
}

TEST(PieceLocation, SegmentPiecesStartAtTheirFirstParameter) {
    // (-2, 2) to (6, 2) crosses x = 0 at 0.25 and x = 4 at 0.75.
    struct Case {
        const char* name;
        int32_t location;
        bool found;
        double t;
    };
    // The pieces are 0 to 0.25 outside, 0.25 to 0.75 inside and 0.75 to 1 outside; for location 0
    // the first of the two outside pieces is reported. The crossings are single points, not
    // pieces, so location 2 finds nothing and t keeps its -1.
    for (const Case& c : {Case{"outside", 0, true, 0.0}, Case{"inside", 1, true, 0.25}, Case{"on the boundary", 2, false, -1}}) {
        double t = -1;
        EXPECT_EQ(intersect::IsSomeOfSegmentIn({-2, 2}, {6, 2}, q, c.location, t), c.found) << c.name;
        EXPECT_DOUBLE_EQ(t, c.t) << c.name;
    }
    // Along the bottom edge from (-2, 0): the piece from the corner on is on the boundary.
    double t = -1;
    // The segment is 4 long and reaches the corner (0, 0) after 2, hence the parameter 0.5.
    EXPECT_TRUE(intersect::IsSomeOfSegmentIn({-2, 0}, {2, 0}, q, 2, t));
    EXPECT_DOUBLE_EQ(t, 0.5);
}

TEST(PieceLocation, UnsortedParametersRaiseOnlyWhenReached) {
    const std::vector<double> params{0, 0.7, 0.3, 1};
    double t = -1;
    // The piece [0, 0.7] of (-2, 2)-(8, 2) has its middle (1.5, 2) inside the square.
    EXPECT_TRUE(intersect::IsSomeOfDisjointSegmentsIn({-2, 2}, {8, 2}, params, q, 1, t));
    EXPECT_EQ(t, 0.0);
    // The first piece is inside and doesn't match location 0, so the scan goes on to the step from
    // 0.7 down to 0.3 and raises there.
    EXPECT_EQ(ErrorOf([&] { intersect::IsSomeOfDisjointSegmentsIn({-2, 2}, {8, 2}, params, q, 0, t); }),
              (Error{0, L"cadcam::hbIsIntersect::IsSomeOfDisjointSegmentsIn: Intersection parameters must be sorted!"}));
    // One parameter bounds no piece, so there is nothing to find.
    EXPECT_FALSE(intersect::IsSomeOfDisjointSegmentsIn({-2, 2}, {8, 2}, {0.5}, q, 1, t));
}

TEST(PieceLocation, PolyLineVerticesOnASegment) {
    struct Case {
        const char* name;
        PolyLine polyLine;
        std::vector<double> parameters;
    };
    // A parameter is the fraction of the way along the segment, so (2, 0) gives 2 / 4 = 0.5. Just
    // vertices count: the second square's edges pass through both segment ends, but its corners
    // lie 1 away. An offset of 1e-13 from the line is accepted and one of 1e-11 is not.
    const std::vector<Case> cases = {
        {"far from the segment", Square({10, 10}, {11, 11}), {}},
        {"square around the segment's ends", Square({0, -1}, {4, 1}), {}},
        {"corners on the segment, first and last twice", Square({0, 0}, {2, 1}), {0, 0.5, 0}},
        {"vertex slightly off the line", PolyLine({{1, 1e-13}, {1, 5}}), {0.25}},
        {"vertex too far off the line", PolyLine({{1, 1e-11}, {1, 5}}), {}},
        {"vertex on the line beyond the segment", PolyLine({{5, 0}, {5, 5}}), {}},
        {"no vertices", PolyLine(), {}},
    };
    for (const Case& c : cases) {
        // The -7 must survive, which shows that results are appended and the caller's vector isn't
        // cleared.
        std::vector<double> parameters{-7};
        cadcam::GetPolyLineVerticesOnSegment({0, 0}, {4, 0}, c.polyLine, parameters);
        std::vector<double> expected{-7};
        expected.insert(expected.end(), c.parameters.begin(), c.parameters.end());
        EXPECT_EQ(parameters, expected) << c.name;
    }
}

} // namespace
