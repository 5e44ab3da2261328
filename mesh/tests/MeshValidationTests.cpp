// The shared mesh validator must see the faults it exists to catch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "mesh/hbTMesh.h"
#include "mesh/tests/support/hbMeshValidation.h"

namespace {

using Mesh = cadcam::hbTMesh<double>;
using Point = cadcam::hbTPoint3d<double>;

// The unit cube at the origin as a triangle soup (no shared points), faces outwards; each
// face's two triangles in the order of the table.
std::vector<std::array<Point, 3>> CubeTriangles(double size = 1) {
    const double s = size;
    const Point p[8] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    std::vector<std::array<Point, 3>> triangles;
    for (const auto& f : faces) {
        triangles.push_back({p[f[0]], p[f[1]], p[f[2]]});
        triangles.push_back({p[f[0]], p[f[2]], p[f[3]]});
    }
    return triangles;
}

Mesh Soup(const std::vector<std::array<Point, 3>>& triangles) {
    Mesh::PointVector points;
    Mesh::TriangleVector records;
    for (const auto& t : triangles) {
        Mesh::Triangle record;
        for (int c = 0; c < 3; ++c) {
            record.vertexIndices[c] = uint32_t(points.size());
            points.push_back(t[c]);
        }
        records.push_back(record);
    }
    return Mesh(points, records, measures::metric);
}

std::vector<std::array<Point, 3>> Flipped(std::vector<std::array<Point, 3>> triangles) {
    for (auto& t : triangles)
        std::swap(t[1], t[2]);
    return triangles;
}

TEST(MeshValidation, AnOutwardSoupWeldsIntoOneClosedShellWithItsVolume) {
    auto cube = CubeTriangles(10);
    // Copies of a corner that differ below the weld tolerance (1e-9 of the extent) still join.
    cube[0][0].x += 5e-9;
    const auto report = meshtest::ExpectClosedOutwardMesh(Soup(cube), "cube");
    EXPECT_EQ(report.weldedPoints, 8u);
    EXPECT_NEAR(report.Volume(), 1000, 1e-6);
    ASSERT_EQ(report.shells.size(), 1u);
    EXPECT_NEAR(report.shells[0].area, 600, 1e-6);
}

TEST(MeshValidation, FaultsAreReported) {
    struct Case {
        std::string name;
        std::vector<std::array<Point, 3>> triangles;
        std::size_t shells;
        std::size_t boundaryLoops;
        std::size_t badEdges;
        double volume;
    };
    auto open = CubeTriangles();
    open.erase(open.begin(), open.begin() + 2);
    auto oneFlipped = CubeTriangles();
    std::swap(oneFlipped[0][1], oneFlipped[0][2]);
    auto two = CubeTriangles();
    for (auto t : CubeTriangles()) {
        for (Point& p : t)
            p.x += 3;
        two.push_back(t);
    }
    auto doubledFace = CubeTriangles();
    doubledFace.push_back(Flipped(CubeTriangles())[0]);
    doubledFace.push_back(Flipped(CubeTriangles())[1]);
    const std::vector<Case> cases = {
        {"inside out", Flipped(CubeTriangles()), 1, 0, 0, -1},
        {"a face missing", open, 1, 1, 0, 0},
        {"one triangle flipped", oneFlipped, 1, 0, 3, 0},
        {"two cubes", two, 2, 0, 0, 2},
        {"a face covered twice", doubledFace, 1, 0, 5, 5.0 / 6},
    };
    for (const Case& c : cases) {
        const meshtest::hbMeshValidationReport report = meshtest::ValidateMesh(Soup(c.triangles));
        EXPECT_EQ(report.shells.size(), c.shells) << c.name;
        EXPECT_EQ(report.BoundaryLoops(), c.boundaryLoops) << c.name;
        EXPECT_EQ(report.BadEdges(), c.badEdges) << c.name;
        if (c.volume != 0) {
            EXPECT_NEAR(report.Volume(), c.volume, 1e-12) << c.name;
        }
    }
}

TEST(MeshValidation, DegenerateAndNonFiniteTrianglesAreCounted) {
    auto cube = CubeTriangles();
    cube.push_back({Point{0, 0, 0}, Point{0.5, 0, 0}, Point{1, 0, 0}});          // no area
    cube.push_back({Point{0, 0, 0}, Point{1e-12, 0, 0}, Point{0, 1, 0}});        // corners weld
    cube.push_back({Point{2, 2, 2}, Point{std::nan(""), 0, 0}, Point{3, 2, 2}}); // NaN
    const auto report = meshtest::ValidateMesh(Soup(cube));
    // The triangle with a NaN corner has no measurable area either.
    EXPECT_EQ(report.degenerateTriangles, 3u);
    EXPECT_EQ(report.nonFinitePoints, 1u);
    EXPECT_EQ(report.repeatedTriangles, 0u);
}

TEST(MeshValidation, RevolvedRingVolumeOfACylinder) {
    // A cylinder of radius 1 and height 2 as a square prism (n = 4): side sqrt(2), area 2.
    EXPECT_NEAR(meshtest::RevolvedRingVolume({{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 4), 4, 1e-12);
    // Many silhouettes approach the true cylinder.
    EXPECT_NEAR(meshtest::RevolvedRingVolume({{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 100000), 2 * std::numbers::pi, 1e-8);
}

} // namespace
