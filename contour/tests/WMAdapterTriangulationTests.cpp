/*
 * Tests WMAdapter::TriangulateOuterAndInners, which takes a region as a list of closed polylines,
 * the outer polygon first and its holes after it, and returns triangles. Valid regions are judged
 * by the signed areas of the triangles, which must add up to the outer area minus the holes.
 * Degenerate polylines give an empty result without an error, while crossing, touching, misplaced
 * or open ones must raise a particular error, compared through the Raised record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "contour/hbWMAdapterTriangulation.h"
#include "contour/tests/WMAdapterTestSupport.h"
#include "foundation/hbcadcamException.h"

namespace {

using namespace wmtest;
using WMAdapter::hb2dTriangle;

// Half the cross product of two sides, positive when the corners run counter-clockwise: (0, 0),
// (4, 0), (4, 3) gives 0.5 * (4 * 3 - 0 * 4) = 6.
double SignedArea(const hb2dTriangle& t) {
    const P a = t.corners[1] - t.corners[0];
    const P b = t.corners[2] - t.corners[0];
    return 0.5 * (a.x * b.y - a.y * b.x);
}

bool HasEqualCorners(const hb2dTriangle& t) {
    return t.corners[0] == t.corners[1] || t.corners[1] == t.corners[2] || t.corners[2] == t.corners[0];
}

// Whether the point lies in the closed triangle.
bool Covers(const hb2dTriangle& t, const P& p) {
    for (int k = 0; k < 3; ++k) {
        const P a = t.corners[k];
        const P b = t.corners[(k + 1) % 3];
        // The cross product is negative when p lies to the right of edge a to b, which is outside
        // only if the triangle runs counter-clockwise. The small margin counts points on an edge
        // as covered despite rounding.
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-12) {
            return false;
        }
    }
    return true;
}

TEST(WMAdapterTriangulation, RegionAreaWhateverTheOrientations) {
    const PolyLine outer = Rectangle(0, 0, 4, 3);
    const PolyLine holeA = Rectangle(0.5, 0.5, 1.5, 2.5);
    // Base 1.5 and height 1.5 give the area 1.125 that the last case subtracts.
    const PolyLine holeB = Closed({{2, 1}, {3.5, 1}, {3, 2.5}});
    struct Case {
        const char* name;
        std::vector<PolyLine> region;
        double area;
    };
    // The outer area is 4 * 3 = 12 and holeA takes 1 * 2 = 2 from it. Reversing a polyline must
    // not change the result, since position in the list, not direction, tells outer from hole.
    const std::vector<Case> cases = {
        {"outer alone", {outer}, 12},
        {"outer clockwise", {Reversed(outer)}, 12},
        {"one hole", {outer, holeA}, 10},
        {"hole counter-clockwise, outer clockwise", {Reversed(outer), holeA}, 10},
        {"hole clockwise", {outer, Reversed(holeA)}, 10},
        {"two holes", {outer, holeA, Reversed(holeB)}, 10 - 1.125},
    };
    for (const Case& c : cases) {
        const std::vector<hb2dTriangle> triangles = WMAdapter::TriangulateOuterAndInners(c.region);
        double area = 0;
        int closing = 0;
        for (const hb2dTriangle& t : triangles) {
            // Triangles with equal corners are counted apart, because they would fail the test for
            // positive area below.
            if (HasEqualCorners(t)) {
                // The closing repeat of the outer polygon: one triangle without area.
                ++closing;
                EXPECT_EQ(SignedArea(t), 0) << c.name;
                continue;
            }
            EXPECT_GT(SignedArea(t), 0) << c.name << ": every triangle runs counter-clockwise";
            area += SignedArea(t);
            // No triangle covers the middle of a hole.
            for (std::size_t h = 1; h < c.region.size(); ++h) {
                // The centroid of three distinct corners of a convex hole lies strictly inside it,
                // so a triangle covering it would fill part of the hole. Index 0 is the outer
                // polygon and is left out.
                const P& a = c.region[h].GetPoints()[0];
                const P& b = c.region[h].GetPoints()[1];
                const P& d = c.region[h].GetPoints()[2];
                EXPECT_FALSE(Covers(t, P((a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3))) << c.name;
            }
        }
        // All areas added are meant to be positive, so overlapping triangles would push the sum
        // too high and gaps would leave it too low.
        EXPECT_NEAR(area, c.area, 1e-12) << c.name;
        EXPECT_EQ(closing, 1) << c.name;
    }
}

TEST(WMAdapterTriangulation, DegeneratePolyLinesEmptyTheResult) {
    const PolyLine outer = Rectangle(0, 0, 4, 4);
    const PolyLine hole = Rectangle(1, 1, 2, 2);
    struct Case {
        const char* name;
        std::vector<PolyLine> region;
    };
    // One degenerate hole empties the whole result; it is not just dropped. The bow-tie crosses
    // itself, yet its two lobes cancel to area 0 and it ends here rather than in an error. The
    // extent limit is not an area limit: the region accepted at the end has area 2e-15, less than
    // the 4e-12 of the rejected outer of height 1e-12.
    const std::vector<Case> cases = {
        {"no polyline", {}},
        {"outer of two points", {PolyLine({{0, 0}, {0, 0}})}},
        {"empty hole", {outer, PolyLine()}},
        {"collinear hole: area 0", {outer, Closed({{1, 1}, {2, 2}, {3, 3}})}},
        {"symmetric bow-tie: area 0", {Closed({{0, 0}, {2, 2}, {2, 0}, {0, 2}})}},
        {"outer of height 1e-12", {Rectangle(0, 0, 4, 1e-12)}},
        {"hole of width 1e-12", {outer, Rectangle(0, 1, 1e-12, 2)}},
        // The first degenerate polyline ends the examination: the open one after it is not seen.
        {"degenerate before an open polyline", {outer, PolyLine({{1, 1}}), PolyLine({{1, 1}, {2, 1}, {2, 2}})}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(WMAdapter::TriangulateOuterAndInners(c.region).empty()) << c.name;
    }
    // Just above the extent limit a region is triangulated.
    EXPECT_FALSE(WMAdapter::TriangulateOuterAndInners(std::vector{Rectangle(0, 0, 1e-3, 2e-12)}).empty());
}

TEST(WMAdapterTriangulation, BadRegionsRaiseInsteadOfReachingTheLibrary) {
    const PolyLine outer = Rectangle(0, 0, 4, 4);
    const std::wstring lead = L"WMAdapter::TriangulateOuterAndInners: ";
    struct Case {
        const char* name;
        std::vector<PolyLine> region;
        Raised raised;
    };
    // Both bow-ties here have lobes of unequal size, so their areas (2 and 1) are not 0 and the
    // self-intersection is reported. The first polyline is taken as the outer one even when it is
    // the smaller. Inner polygons are numbered by their place in the region, so 1 is the first
    // hole. The open outer polygon is the exception among the errors: code 2192 arrives as it is,
    // not wrapped in an hbWMException.
    const std::vector<Case> cases = {
        {"hole crossing the outer polygon", {outer, Rectangle(1, 1, 5, 3)},
         TriangulationError(L"Contours must not have intersection.")},
        {"bow-tie outer polygon", {Closed({{0, 0}, {4, 4}, {4, 0}, {0, 3}})},
         TriangulationError(L"Input polygon must not have selfintersections.")},
        {"self-intersecting hole", {outer, Closed({{1, 1}, {3, 3}, {3, 1}, {1, 2}})},
         TriangulationError(L"Input polygon must not have selfintersections.")},
        {"overlapping holes", {outer, Rectangle(1, 1, 2.5, 2), Rectangle(2, 1.5, 3, 3)},
         TriangulationError(L"Contours must not have intersection.")},
        {"equal holes", {outer, Rectangle(1, 1, 2, 2), Rectangle(1, 1, 2, 2)},
         TriangulationError(lead + L"Inner polygon 1 does not lie directly inside the outer polygon.")},
        {"hole outside the outer polygon", {outer, Rectangle(5, 1, 7, 3)},
         TriangulationError(lead + L"Inner polygon 1 does not lie directly inside the outer polygon.")},
        {"hole inside another hole", {outer, Rectangle(1, 1, 3, 3), Rectangle(1.5, 1.5, 2, 2)},
         TriangulationError(lead + L"Inner polygon 2 does not lie directly inside the outer polygon.")},
        {"outer polygon inside its hole", {Rectangle(1, 1, 2, 2), outer},
         TriangulationError(lead + L"Inner polygon 1 does not lie directly inside the outer polygon.")},
        {"hole touching the outer polygon at a corner", {outer, Closed({{0, 0}, {3, 1}, {3, 3}, {1, 3}})},
         TriangulationError(lead + L"Polygons of one region must not touch each other.")},
        {"hole touching an outer edge", {outer, Closed({{2, 0}, {3, 3}, {1, 3}})},
         TriangulationError(lead + L"Polygons of one region must not touch each other.")},
        {"holes sharing an edge", {outer, Rectangle(1, 1, 2, 3), Rectangle(2, 1, 3, 3)},
         TriangulationError(lead + L"Polygons of one region must not touch each other.")},
        {"repeated point in the outer polygon", {Closed({{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}})},
         TriangulationError(L"cadcam::ValidateGeometriesLengths: hb2dSelfIntersectionChecker: Unsupported contour or "
                            L"polyline. There are too big and too small geometries together.")},
        {"a NaN coordinate", {outer, Closed({{1, 1}, {2, std::nan("")}, {2, 2}})},
         TriangulationError(L"cadcam::ValidateGeometriesLengths: hb2dSelfIntersectionChecker: Unsupported contour or "
                            L"polyline. A segment length is not a finite number.")},
        {"open outer polygon", {PolyLine({{0, 0}, {4, 0}, {4, 4}, {0, 4}})},
         {2192, L"Can't calculate area of unclosed polyline", -1, L"", false}},
    };
    for (const Case& c : cases) {
        // RaisedBy returns code -1 when nothing is thrown, so a missing error shows up as a
        // mismatch too.
        EXPECT_EQ(RaisedBy([&] { WMAdapter::TriangulateOuterAndInners(c.region); }), c.raised) << c.name;
    }
}

TEST(WMAdapterTriangulation, VertexOnAStraightEdgeIsNoContact) {
    // Points in the middle of straight edges, as polygonized outlines have them.
    const PolyLine outer = Closed({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}});
    // The square from (1, 1) to (3, 3), given clockwise and with (1, 2) as an extra point on its
    // left side.
    const PolyLine hole = Closed({{1, 1}, {1, 2}, {1, 3}, {3, 3}, {3, 1}});
    double area = 0;
    for (const hb2dTriangle& t : WMAdapter::TriangulateOuterAndInners(std::vector{outer, hole})) {
        area += SignedArea(t);
    }
    // 16 for the outer square minus 4 for the hole. Triangles without area need no special
    // treatment here, as they add 0.
    EXPECT_NEAR(area, 12, 1e-12);
}

} // namespace
