/*
 * Checks how a solid definition becomes a triangle mesh: a creator is handed to the solid's
 * Accept, which calls the creator back, and the result is then read with GetMesh. Expected volumes
 * and extents come from closed forms, so a wrong offset, axis or face direction shows up without a
 * stored mesh. The creator keeps state between visits, which two tests use by visiting it twice,
 * while cases in a table get a creator of their own. The last test calls the revolve functions
 * directly, including with a null profile, a single point and a profile on the axis.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/planar/hb2dLine.h"
#include "mesh/tests/MeshTestHelpers.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "toolmesh/hbRevolveToMesh.h"
#include "toolmesh/hbToolPartMeshCreator.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using namespace toolmeshtest;
using meshtest::ErrorOf;
using Point = cadcam::hbTPoint2d<double>;

// Joins neighbouring points, so n points give n - 1 lines and fewer than two give an empty
// contour. Nothing closes the contour: a caller that needs a closed section repeats the first
// point, while the revolved cylinders leave out the side on the axis.
cadcam::hb2dContour<double> LineContour(const std::vector<Point>& points) {
    cadcam::hb2dContour<double> contour;
    for (std::size_t i = 1; i < points.size(); ++i)
        contour.AddGeometry(
            cadcam::hb2dContour<double>::GeometryPointer(new cadcam::hb2dLine<double>(points[i - 1], points[i])));
    return contour;
}

// A solid of no concrete kind: it hands itself to the visitor's fallback.
class PlainSolid : public cadcam::hbSolidDefinition<double> {
public:
    // The size queries below answer zero or empty, so this solid only suits tests that expect the
    // visit to be refused.
    PlainSolid() : hbSolidDefinition(1) {}
    void Scale(measures::hbUnitSystem, const double&) override {}
    double GetHeight() const override { return 0; }
    cadcam::hb2dBoundingBox<double> GetPlanarBoundingBox() const override { return {}; }
    cadcam::hb3dBoundingBox<double> GetBoundingBox3d() const override { return {}; }
    misc::hbAutoPointer<cadcam::hb2dContour<double>> GetPlanarContour() const override { return {}; }
    void Accept(cadcam::hbSolidDefinitionVisitorGetter<double>& v) override {
        // The cast selects the visitor's overload for the base class, so the creator learns
        // nothing about the concrete type.
        v.Visit(static_cast<const hbSolidDefinition&>(*this));
    }
    void Accept(cadcam::hbSolidDefinitionVisitorGetter<double>& v) const override {
        v.Visit(static_cast<const hbSolidDefinition&>(*this));
    }
};

struct GeneratedCase {
    std::string name;
    std::shared_ptr<const cadcam::hbSolidDefinition<double>> solid;
    // Distance by which the surface is pulled inwards; volume and extent below are those after the
    // pull.
    double offset;
    double volume;  // closed form
    Extent extent;
};

std::vector<GeneratedCase> GeneratedCases() {
    using Wire = cadcam::hbWireSolidDefinition<double>;
    using Revolved = cadcam::hbRevolvedSolidDefinition<double>;
    return {
        // r = 5 > h = 3: flat, pulled o inside on every side.
        {"wire d 10, h 3", std::make_shared<Wire>(10, 3, 1, false), 0, Cylinder(5, 3), {5, 0, 3}},
        {"wire d 10, h 3, offset 0.5", std::make_shared<Wire>(10, 3, 1, false), 0.5, Cylinder(4.5, 2), {4.5, 0.5, 2.5}},
        // r = 5 <= h = 20: a hemisphere of radius 5 at the bottom.
        {"wire d 10, h 20", std::make_shared<Wire>(10, 20, 1, false), 0, BallEnded(5, 20), {5, 0, 20}},
        {"infinite wire d 2, h 20", std::make_shared<Wire>(2, 20, 1, true), 0, Cylinder(1, 20), {1, 0, 20}},
        {"revolved cylinder", std::make_shared<Revolved>(LineContour({{0, 0}, {4, 0}, {4, 10}, {0, 10}}), 1), 0,
         Cylinder(4, 10), {4, 0, 10}},
        {"revolved cylinder, offset 0.5",
         std::make_shared<Revolved>(LineContour({{0, 0}, {4, 0}, {4, 10}, {0, 10}}), 1), 0.5, Cylinder(3.5, 9),
         {3.5, 0.5, 9.5}},
    };
}

TEST(ToolPartMeshCreatorTests, WireAndRevolvedSolidsGiveClosedRevolvedMeshes) {
    for (const GeneratedCase& c : GeneratedCases()) {
        cadcam::hbToolPartMeshCreator<double> creator(c.offset, drawingTolerance, {});
        c.solid->Accept(creator);
        const auto report = meshtest::ExpectClosedOutwardMesh(creator.GetMesh(), c.name);
        // Facets may leave the true surface by the drawing tolerance, so the volume error is
        // bounded by about area times tolerance, doubled here for margin. The cylinder of radius 4
        // and height 10 has an area of about 352, which allows about 3.35 on a volume of 502.7.
        EXPECT_NEAR(report.Volume(), c.volume, 2 * drawingTolerance * report.shells.at(0).area) << c.name;
        ExpectBox(creator.GetMesh(), c.extent, drawingTolerance + 1e-9, c.name);
        EXPECT_TRUE(creator.IsGenerated()) << c.name;
        // The mesh's own tolerance is a fixed 1e-12, separate from the drawing tolerance that sets
        // how fine the facets are.
        EXPECT_EQ(creator.GetMesh().GetTolerance(), 1e-12) << c.name;
    }
}

TEST(ToolPartMeshCreatorTests, MeshSolidIsCopiedExactly) {
    // Unit system 2 differs from BoxMesh's default of 1, so the check below proves that the units
    // come from the solid's mesh.
    const cadcam::hbTMesh<double> box = BoxMesh(20, 40, 2);
    const cadcam::hbMeshSolidDefinition<double> solid(box);
    // The offset of 0.5 must have no effect on a mesh solid: the points are compared for exact
    // equality with the unshifted box.
    cadcam::hbToolPartMeshCreator<double> creator(0.5, drawingTolerance, {});
    solid.Accept(creator);
    EXPECT_FALSE(creator.IsGenerated());
    EXPECT_EQ(creator.GetMesh().GetUnitSystem(), 2);
    EXPECT_EQ(creator.GetMesh().GetPoints(), box.GetPoints());
    // Must stop the test on a mismatch, because the loop below indexes both triangle lists with
    // the same t.
    ASSERT_EQ(creator.GetMesh().GetTriangleCount(), box.GetTriangleCount());
    for (std::size_t t = 0; t < box.GetTriangleCount(); ++t)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(creator.GetMesh().GetTriangles()[t].vertexIndices[k], box.GetTriangles()[t].vertexIndices[k]);
    // Generated stays false after a later visit of another kind.
    const cadcam::hbWireSolidDefinition<double> wire(10, 3, 1, false);
    wire.Accept(creator);
    EXPECT_FALSE(creator.IsGenerated());
}

// The extrusion runs along z for the direction (0, 0, 1) and along y for any direction that
// is not a unit axis.
TEST(ToolPartMeshCreatorTests, ExtrudedSolidsArePlacedByTheirSectionDirection) {
    struct Case {
        std::string name;
        cadcam::hbTPoint3d<double> direction;
        cadcam::hbTPoint3d<double> high;  // the box's maximum; the minimum is the origin
    };
    // The 10 x 4 section is extruded by 20. Along y, the section's second axis becomes z, giving
    // (10, 20, 4); along x, the section's axes become y and z, giving (20, 10, 4).
    const std::vector<Case> cases = {
        {"along z", {0, 0, 1}, {10, 4, 20}},
        {"along y", {0, 1, 0}, {10, 20, 4}},
        {"direction (0.6, 0.8, 0), along y", {0.6, 0.8, 0}, {10, 20, 4}},
        {"along x", {1, 0, 0}, {20, 10, 4}},
    };
    for (const Case& c : cases) {
        const auto solid = cadcam::MakeExtrudedSolidDefinition({LineContour({{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}})},
                                                               0.01, {0, 0, 20}, 0, c.direction, 1);
        cadcam::hbToolPartMeshCreator<double> creator(0, drawingTolerance, {});
        solid.Accept(creator);
        const auto report = meshtest::ExpectClosedOutwardMesh(creator.GetMesh(), c.name);
        // 10 x 4 x 20 = 800 in every placement. Flat faces have no facet error, so only rounding
        // is allowed for.
        EXPECT_NEAR(report.Volume(), 800, 1e-9) << c.name;
        const auto& box = creator.GetMesh().GetBoundingBox();
        EXPECT_NEAR(box.min.x, 0, 1e-12) << c.name;
        EXPECT_NEAR(box.min.y, 0, 1e-12) << c.name;
        EXPECT_NEAR(box.min.z, 0, 1e-12) << c.name;
        EXPECT_NEAR(box.max.x, c.high.x, 1e-12) << c.name;
        EXPECT_NEAR(box.max.y, c.high.y, 1e-12) << c.name;
        EXPECT_NEAR(box.max.z, c.high.z, 1e-12) << c.name;
    }
}

// A positive offset shrinks the extruded part on every side.
TEST(ToolPartMeshCreatorTests, ExtrudedOffsetIsNegated) {
    const auto solid = cadcam::MakeExtrudedSolidDefinition({LineContour({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})},
                                                           0.01, {0, 0, 10}, 0, {0, 0, 1}, 1);
    cadcam::hbToolPartMeshCreator<double> creator(0.5, drawingTolerance, {});
    solid.Accept(creator);
    const auto report = meshtest::ExpectClosedOutwardMesh(creator.GetMesh(), "offset 0.5");
    // Each side loses 0.5 at both ends, so 10 becomes 9 and the volume 9 x 9 x 9 = 729; an offset
    // with the wrong sign would give more than 1000.
    EXPECT_NEAR(report.Volume(), 729, 1e-9);
}

TEST(ToolPartMeshCreatorTests, UnsupportedSolidsRaiseTheirCodes) {
    struct Case {
        std::string name;
        std::shared_ptr<const cadcam::hbSolidDefinition<double>> solid;
        int32_t code;
        std::wstring message;
    };
    const std::vector<Case> cases = {
        {"contour turning",
         std::make_shared<cadcam::hbContourTurningSolidDefinition<double>>(
             LineContour({{0, 0}, {5, 0}, {5, 5}, {0, 0}}), 1),
         3414, L"Couldn't handle a contour turning solid definition."},
        {"turning", std::make_shared<cadcam::hbTurningSolidDefinition<double>>(1), 2030,
         L"Couldn't handle turning solid definition."},
        {"no concrete kind", std::make_shared<PlainSolid>(), 2177, L"Couldn't handle solid definition"},
    };
    for (const Case& c : cases) {
        cadcam::hbToolPartMeshCreator<double> creator(0, drawingTolerance, {});
        // A wire is meshed first so that the creator already holds triangles; the count taken here
        // then shows whether a refused solid disturbed an earlier result.
        const cadcam::hbWireSolidDefinition<double> wire(10, 3, 1, false);
        wire.Accept(creator);
        const std::size_t before = creator.GetMesh().GetTriangleCount();
        const auto [code, message] = ErrorOf([&] { c.solid->Accept(creator); });
        EXPECT_EQ(code, c.code) << c.name;
        // The expected text is searched for within the message, so other text may surround it,
        // while the code must match exactly.
        EXPECT_NE(message.find(c.message), std::wstring::npos) << c.name;
        EXPECT_EQ(creator.GetMesh().GetTriangleCount(), before) << c.name << ": the mesh was changed";
    }
}

TEST(ToolPartMeshCreatorTests, RevolveProfileToMeshEdges) {
    cadcam::hbRevolvedMeshPointer out;
    EXPECT_EQ(ErrorOf([&] {
                  cadcam::RevolveProfileToMesh(out, 1, misc::hbAutoPointer<cadcam::hb3dPolyLine<double>>(), 0.01, 2);
              }).second,
              L"Accessing HB_NULL pointer");
    misc::hbAutoPointer<cadcam::hb3dPolyLine<double>> single(new cadcam::hb3dPolyLine<double>());
    // One point spans no surface, yet this is not an error: the result is a mesh with no triangles
    // that still carries the requested units and the 1e-12 tolerance.
    single->GetPoints().push_back({1, 2, 0});
    cadcam::RevolveProfileToMesh(out, 2, single, 0.01, 2);
    ASSERT_FALSE(out.IsNull());
    EXPECT_EQ(out->GetTriangleCount(), 0u);
    EXPECT_EQ(out->GetUnitSystem(), 2);
    EXPECT_EQ(out->GetTolerance(), 1e-12);
    // A profile on the axis cannot be revolved.
    EXPECT_EQ(ErrorOf([&] {
                  // Both points have x = 0, so the largest radius is 0 and there is nothing to
                  // sweep.
                  cadcam::RevolvePolyLineToMesh(out, 1, cadcam::hb2dPolyLine<double>(std::vector<Point>{{0, 0}, {0, 5}}),
                                                0.01, 2);
              }).second,
              L"Profile could not be revolved. ( maxRadius = 0)");
    // A closed ring gets no caps and stays closed.
    cadcam::RevolveContourToMesh(out, 1, LineContour({{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0}}), 0.01, 2);
    const auto report = meshtest::ExpectClosedOutwardMesh(*out, "ring");
    // Pappus: the unit square's area 1 times the path of its centroid, 2 pi x 1.5, is 3 pi, the
    // same as pi (2^2 - 1^2) x 1. The ring's area is about 12 pi, so the check below allows about
    // 0.75 at tolerance 0.01.
    const double pappus = std::numbers::pi * (4 - 1);
    EXPECT_NEAR(report.Volume(), pappus, 2 * 0.01 * report.shells.at(0).area);
}

} // namespace
