/*
 * Checks the flat cap meshes made from closed polylines. ExtrudeContours takes loose polylines,
 * sorts them into regions with holes and caps each region, while MakeCapMesh caps a single region
 * given as its outer polyline followed by the holes. Both write to a mesh pointer passed in, along
 * with a plane coordinate, a unit system, a reversal flag and a selector for the plane. Measure
 * reduces a mesh to its area and a few flags, which the tests compare with areas worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "contour/hbWMAdapterCaps.h"
#include "contour/tests/WMAdapterTestSupport.h"

namespace {

using namespace wmtest;
using Point = cadcam::hbTPoint3d<double>;
using Mesh = cadcam::hbTMesh<double>;
using WMAdapter::hbCapMeshPointer;

// The flags start true and are only ever cleared, so a mesh without triangles passes them all with
// area 0. Tests that expect an empty mesh therefore check the triangle count too.
struct CapMeasure {
    double area = 0;
    bool normalsFollowCorners = true;
    bool normalsAlongAxis = true;
    bool cornersInPlane = true;
};

// The area of the cap and whether every triangle lies in the plane with its stored normal
// pointing along the expected axis direction and agreeing with its stored corners; the plane
// position is taken as not negative.
CapMeasure Measure(const Mesh& mesh, const Point& axis, double planePosition) {
    CapMeasure measure;
    for (std::size_t t = 0; t < mesh.GetTriangleCount(); ++t) {
        const Point p0 = mesh.GetTriangleVertex(t, 0);
        const Point p1 = mesh.GetTriangleVertex(t, 1);
        const Point p2 = mesh.GetTriangleVertex(t, 2);
        // The length is twice the triangle's area, and the direction is that from which the
        // corners run counterclockwise. For (0,0), (1,0), (1,1) it is (0,0,1), giving an area of
        // 0.5.
        const Point corners = Cross(p2 - p1, p0 - p1);
        const Point& normal = mesh.GetTriangles()[t].normal;
        measure.area += 0.5 * Length(corners);
        // The stored normal must match the cross product in length as well as direction, so it is
        // not a unit vector.
        measure.normalsFollowCorners = measure.normalsFollowCorners && Length(normal - corners) <= 1e-12;
        // For a unit axis the dot product equals the normal's length only when the two are
        // parallel. Requiring it to be positive also rejects a zero normal.
        measure.normalsAlongAxis = measure.normalsAlongAxis && Dot(normal, axis) > 0 &&
                                   std::abs(Dot(normal, axis) - Length(normal)) <= 1e-12;
        for (const Point& p : {p0, p1, p2}) {
            // The comparison is exact, since the plane coordinate should be copied into the
            // corners unchanged. The absolute value is needed because the axis may point against
            // the coordinate, as when the flag reverses the cap.
            measure.cornersInPlane = measure.cornersInPlane && std::abs(Dot(p, axis)) == planePosition;
        }
    }
    return measure;
}

TEST(WMAdapterCaps, NormalsFollowTheSelectorAndTheFlagWhateverTheInputOrientation) {
    // The square of side 1 with a square hole of side 0.5.
    const PolyLine outer = Rectangle(0, 0, 1, 1);
    const PolyLine hole = Rectangle(0.25, 0.25, 0.75, 0.75);
    // The four inputs vary the winding of each polyline and, in the last one, put the hole first.
    // Neither may affect the result.
    const std::vector<std::vector<PolyLine>> inputs = {
        {outer, hole}, {Reversed(outer), hole}, {outer, Reversed(hole)}, {Reversed(hole), Reversed(outer)}};
    struct Case {
        int selector;
        bool reversed;
        Point axis;
    };
    // The axes follow from where the polyline's x and y go. Selector 1 sends them to x and z, and
    // x cross z is -y; selector 2 sends them to y and z, whose cross product is +x. The flag
    // negates each axis.
    const std::vector<Case> cases = {
        {0, false, {0, 0, 1}}, {0, true, {0, 0, -1}}, {1, false, {0, -1, 0}},
        {1, true, {0, 1, 0}},  {2, false, {1, 0, 0}}, {2, true, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            hbCapMeshPointer mesh;
            WMAdapter::ExtrudeContours(mesh, inputs[i], 2, measures::metric, c.reversed, c.selector);
            // The plane coordinate is 2 along +axis: the dot product with axis is +-2.
            const CapMeasure measure = Measure(*mesh, c.axis, 2);
            EXPECT_NEAR(measure.area, 0.75, 1e-12) << c.selector << " " << c.reversed << " input " << i;
            EXPECT_TRUE(measure.normalsAlongAxis) << c.selector << " " << c.reversed << " input " << i;
            EXPECT_TRUE(measure.normalsFollowCorners) << c.selector << " " << c.reversed << " input " << i;
            EXPECT_TRUE(measure.cornersInPlane) << c.selector << " " << c.reversed << " input " << i;
            // The closing repeat's zero-area triangle was dropped.
            EXPECT_EQ(mesh->GetTriangleCount(), 8u) << c.selector << " " << c.reversed << " input " << i;
        }
    }
}

TEST(WMAdapterCaps, PlacementOfThePlaneCoordinates) {
    const std::vector<PolyLine> triangle = {Closed({{1, 2}, {3, 2}, {1, 5}})};
    struct Case {
        int selector;
        Point corner;
    };
    // The polyline corner (1, 2) is followed into space: the plane coordinate -4 becomes z, y or x
    // for selectors 0, 1 and 2, and the other two coordinates keep their order.
    for (const Case& c : {Case{0, {1, 2, -4}}, Case{1, {1, -4, 2}}, Case{2, {-4, 1, 2}}}) {
        hbCapMeshPointer mesh;
        WMAdapter::ExtrudeContours(mesh, triangle, -4, measures::metric, false, c.selector);
        ASSERT_EQ(mesh->GetTriangleCount(), 1u) << c.selector;
        const auto& points = mesh->GetPoints();
        EXPECT_NE(std::find(points.begin(), points.end(), c.corner), points.end()) << c.selector;
    }
}

TEST(WMAdapterCaps, RegionsIslandsAndDegenerateGroups) {
    struct Case {
        const char* name;
        std::vector<PolyLine> polyLines;
        int selector;
        double area;
    };
    // Nesting depth decides what is capped: 100 - 36 leaves a ring, the island adds 4, and its own
    // hole takes away 1. That case lists the polylines out of nesting order, so grouping must not
    // rely on the order given.
    const std::vector<Case> cases = {
        {"two separate squares", {Rectangle(0, 0, 1, 1), Rectangle(3, 0, 5, 2)}, 0, 5},
        {"an island in a hole is capped again",
         {Rectangle(0, 0, 10, 10), Rectangle(2, 2, 8, 8), Rectangle(4, 4, 6, 6)}, 0, 100 - 36 + 4},
        {"an island with a hole of its own",
         {Rectangle(4, 4, 6, 6), Rectangle(0, 0, 10, 10), Rectangle(4.5, 4.5, 5.5, 5.5), Rectangle(2, 2, 8, 8)},
         0, 100 - 36 + 4 - 1},
        // The collinear hole empties its own group only.
        {"a degenerate hole", {Rectangle(0, 0, 4, 4), Closed({{1, 1}, {2, 2}, {3, 3}}), Rectangle(5, 0, 6, 1)}, 0, 1},
        {"selector 3", {Rectangle(0, 0, 1, 1)}, 3, 0},
        {"no polyline", {}, 0, 0},
    };
    for (const Case& c : cases) {
        hbCapMeshPointer mesh;
        WMAdapter::ExtrudeContours(mesh, c.polyLines, 0, measures::inch, false, c.selector);
        // Axis z and plane 0 suit every case, because those that yield triangles use selector 0
        // with the flag off.
        const CapMeasure measure = Measure(*mesh, {0, 0, 1}, 0);
        EXPECT_NEAR(measure.area, c.area, 1e-12) << c.name;
        EXPECT_TRUE(measure.normalsAlongAxis) << c.name;
        EXPECT_EQ(mesh->GetUnitSystem(), measures::inch) << c.name;
        if (c.area == 0) {
            EXPECT_EQ(mesh->GetTriangleCount(), 0u) << c.name;
        }
    }
}

TEST(WMAdapterCaps, FailuresLeaveNoMesh) {
    const Raised crossing = TriangulationError(L"Contours must not have intersection.");
    // Starting from an existing mesh shows that a failed call keeps the caller's pointer as it
    // was, with no partial result put in its place.
    hbCapMeshPointer mesh(new Mesh(measures::metric));
    const Mesh* before = mesh.get();
    // The first region is fine and capped before the second fails: two of its holes cross.
    const std::vector<PolyLine> polyLines = {Rectangle(20, 0, 21, 1), Rectangle(0, 0, 10, 10), Rectangle(1, 1, 5, 3),
                                             Rectangle(4, 2, 6, 4)};
    EXPECT_EQ(RaisedBy([&] { WMAdapter::ExtrudeContours(mesh, polyLines, 0, measures::metric, false, 0); }), crossing);
    EXPECT_EQ(mesh.get(), before);
    EXPECT_EQ(RaisedBy([&] {
                  // Here the second rectangle crosses the outer one at x = 4, so the clash is
                  // between a hole and its outer polyline.
                  WMAdapter::MakeCapMesh(mesh, std::vector{Rectangle(0, 0, 4, 4), Rectangle(1, 1, 5, 3)}, 0,
                                         measures::metric, false, 0);
              }),
              crossing);
    EXPECT_EQ(mesh.get(), before);
    // An open polyline is reported by the area it has none of.
    const std::vector<PolyLine> open = {PolyLine({{0, 0}, {1, 0}, {1, 1}})};
    EXPECT_EQ(RaisedBy([&] { WMAdapter::ExtrudeContours(mesh, open, 0, measures::metric, false, 0); }),
              (Raised{2192, L"Can't calculate area of unclosed polyline", -1, L"", false}));
}

TEST(WMAdapterCaps, MakeCapMeshOfOneRegion) {
    hbCapMeshPointer mesh;
    // The holes measure 1 by 1 and 0.5 by 2, so each takes 1 from the area of 16. The flag turns
    // the normals to -z while the corners stay at z = 1.
    WMAdapter::MakeCapMesh(mesh, std::vector{Rectangle(0, 0, 4, 4), Rectangle(1, 1, 2, 2), Rectangle(2.5, 1, 3, 3)},
                           1, measures::metric, true, 0);
    const CapMeasure measure = Measure(*mesh, {0, 0, -1}, 1);
    EXPECT_NEAR(measure.area, 16 - 1 - 1, 1e-12);
    EXPECT_TRUE(measure.normalsAlongAxis);
    EXPECT_TRUE(measure.normalsFollowCorners);
    // The builder welds: the eight hole corners and four outer corners are shared points.
    EXPECT_EQ(mesh->GetPoints().size(), 12u);
    // A degenerate region gives a new empty mesh.
    hbCapMeshPointer empty = mesh;
    WMAdapter::MakeCapMesh(empty, std::vector{PolyLine({{0, 0}, {1, 1}, {0, 0}})}, 1, measures::metric, true, 0);
    EXPECT_NE(empty.get(), mesh.get());
    EXPECT_EQ(empty->GetTriangleCount(), 0u);
}

} // namespace
