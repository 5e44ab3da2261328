// A cube mesh moved near a box stock against the distance between them (faces, edges and
// corners: gap g, g sqrt 2, g sqrt 3), and the ray-triangle distance of the chunk picking.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkChunkSurface.h"
#include "engine/hbkMeshCollision.h"

using namespace calvex;

namespace {

// The closed mesh of the cube [0, side]^3, outward.
void Cube(double side, std::vector<hbkVec3>& vertices, std::vector<uint32_t>& indices) {
    vertices.clear();
    for (int i = 0; i < 8; ++i)
        vertices.push_back({i & 1 ? side : 0.0, i & 2 ? side : 0.0, i & 4 ? side : 0.0});
    const uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    indices.clear();
    for (const auto& f : faces)
        indices.insert(indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
}

TEST(MeshCollision, ACubeCollidesExactlyWhenItsSafetyDistanceExceedsTheGap) {
    hbkTriDexelStock stock({0, 0, 0}, {20, 20, 10}, 0.25);
    stock.Fill(hbkBoxSolid({0, 0, 0}, {20, 20, 10}));
    std::vector<hbkVec3> vertices;
    std::vector<uint32_t> indices;
    Cube(4, vertices, indices);
    struct Case {
        std::string what;
        hbkVec3 corner;  // of the cube at the move's end
        hbkVec3 away;    // the move's start, from the end
        double distance; // from the stock
    };
    const double g = 1.5;
    const std::vector<Case> cases = {
        {"above a face", {8, 8, 10 + g}, {0, 0, 30}, g},
        {"beside a face", {20 + g, 8, 3}, {30, 0, 0}, g},
        {"off an edge", {20 + g, 20 + g, 3}, {30, 30, 0}, g * std::sqrt(2.0)},
        {"off a corner", {20 + g, 20 + g, 10 + g}, {0, 0, 30}, g * std::sqrt(3.0)},
        {"below the stock's bottom", {8, 8, -4 - g}, {0, 0, -30}, g},
    };
    for (const Case& c : cases) {
        for (double safety : {c.distance - 0.6, c.distance + 0.6}) {
            SCOPED_TRACE(c.what + ", safety " + std::to_string(safety));
            const hbkMeshPose from{c.corner + c.away, {}}, to{c.corner, {}};
            EXPECT_EQ(MovedMeshMeetsMaterial(stock, vertices, indices, from, to, safety), safety > c.distance);
        }
    }
    // swept through the stock, both ends clear of it
    EXPECT_TRUE(MovedMeshMeetsMaterial(stock, vertices, indices, {{-10, 8, 3}, {}}, {{30, 8, 3}, {}}, 0));
    EXPECT_FALSE(MovedMeshMeetsMaterial(stock, vertices, indices, {{-10, 30, 3}, {}}, {{30, 30, 3}, {}}, 0));
}

TEST(MeshCollision, RayTriangleDistanceIsNegativeExactlyWhenTheRayMissesAheadOfItsOrigin) {
    const hbkVec3 a{0, 0, 0}, b{2, 0, 0}, c{0, 2, 0};
    struct Case {
        const char* what;
        hbkVec3 origin, direction;
        double expected;  // -1: negative
    };
    const Case cases[] = {
        {"from above", {0.5, 0.5, 5}, {0, 0, -1}, 5},
        {"from below, a direction of length 2", {0.5, 0.5, -3}, {0, 0, 2}, 1.5},
        {"slanted", {0, 0.5, 1}, {1, 0, -1}, 1},
        {"beside the long edge", {1.5, 1.5, 5}, {0, 0, -1}, -1},
        {"pointing away", {0.5, 0.5, 5}, {0, 0, 1}, -1},
        {"parallel", {0.5, 0.5, 5}, {1, 0, 0}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const double s = RayTriangleDistance(k.origin, k.direction, a, b, c);
        if (k.expected < 0)
            EXPECT_LT(s, 0);
        else
            EXPECT_NEAR(s, k.expected, 1e-12);
    }
}

} // namespace
