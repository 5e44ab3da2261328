// Surface triangles cut at boxes (hbkRefineClip.h): what ClipInside keeps of a group lies in the
// box and what ClipOutside keeps lies outside every box; together they cover the group's area
// (no gap, no overlap), triangles whole on one side come through with their own corners, and
// cut corners carry normals interpolated and renormalised.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/hbkRefineClip.h"

namespace calvex {
namespace {

double Area(const hbkSurfaceGroup& g) {
    double area = 0;
    for (std::size_t t = 0; t < g.TriangleCount(); ++t) {
        const float* a = &g.positions[3 * g.indices[3 * t]];
        const float* b = &g.positions[3 * g.indices[3 * t + 1]];
        const float* c = &g.positions[3 * g.indices[3 * t + 2]];
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        area += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
    }
    return area;
}

// Each triangle's centre lies inside (or outside) the box.
bool CentresInside(const hbkSurfaceGroup& g, const hbkClipBox& box, bool inside) {
    for (std::size_t t = 0; t < g.TriangleCount(); ++t) {
        bool in = true;
        for (int k = 0; k < 3; ++k) {
            double centre = 0;
            for (std::size_t c = 0; c < 3; ++c)
                centre += g.positions[3 * g.indices[3 * t + c] + static_cast<std::size_t>(k)] / 3;
            in = in && centre > box.lo[k] && centre < box.hi[k];
        }
        if (in != inside)
            return false;
    }
    return true;
}

// Two triangles of the square 0..10 x 0..10 at z = 1, normals tilted apart across x.
hbkSurfaceGroup Square() {
    hbkSurfaceGroup g;
    g.positions = {0, 0, 1, 10, 0, 1, 10, 10, 1, 0, 10, 1};
    const float s = std::sqrt(0.5f);
    g.normals = {-s, 0, s, s, 0, s, s, 0, s, -s, 0, s};
    g.cells = {1, 2, 3, 4};
    g.indices = {0, 1, 2, 0, 2, 3};
    return g;
}

TEST(RefineClip, InsideAndOutsideCoverTheGroupExactly) {
    struct Case {
        const char* name;
        hbkClipBox box;
        double insideArea;
    };
    const Case cases[] = {
        {"a corner of the square", {{-1, -1, 0}, {4, 3, 2}}, 12},
        {"a slab across it", {{2, -5, 0}, {5, 15, 2}}, 30},
        {"a hole in its middle", {{2, 3, 0}, {7, 8, 2}}, 25},
        {"everything", {{-1, -1, -1}, {11, 11, 3}}, 100},
        {"nothing: above it", {{0, 0, 2}, {10, 10, 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hbkSurfaceGroup inside, outside;
        ClipInside(Square(), c.box, inside);
        ClipOutside(Square(), {c.box}, outside);
        EXPECT_NEAR(Area(inside), c.insideArea, 1e-4);
        EXPECT_NEAR(Area(inside) + Area(outside), 100, 1e-4);
        EXPECT_TRUE(CentresInside(inside, c.box, true));
        EXPECT_TRUE(CentresInside(outside, c.box, false));
        for (const hbkSurfaceGroup* g : {&inside, &outside}) {
            EXPECT_EQ(g->cells.size(), g->positions.size() / 3);
            EXPECT_EQ(g->normals.size(), g->positions.size());
            for (std::size_t v = 0; v < g->normals.size(); v += 3)
                EXPECT_NEAR(std::hypot(g->normals[v], g->normals[v + 1], g->normals[v + 2]), 1.0, 1e-5);
        }
    }
}

TEST(RefineClip, TrianglesWholeOnOneSideKeepTheirCornersAndCutCornersBlendNormals) {
    hbkSurfaceGroup outside;
    ClipOutside(Square(), {{{20, 20, 0}, {30, 30, 2}}}, outside);
    EXPECT_EQ(outside, Square());
    // a cut at x = 5 gives corners there whose normal is straight up (the blend of -s and s)
    hbkSurfaceGroup inside;
    ClipInside(Square(), {{5, -1, 0}, {11, 11, 2}}, inside);
    bool found = false;
    for (const uint32_t v : inside.indices) {
        if (std::abs(inside.positions[3 * v] - 5) > 1e-6)
            continue;
        found = true;
        EXPECT_NEAR(inside.normals[3 * v], 0, 1e-6);
        EXPECT_NEAR(inside.normals[3 * v + 2], 1, 1e-6);
    }
    EXPECT_TRUE(found);
    // two boxes: what lies outside both
    ClipOutside(Square(), {{{-1, -1, 0}, {5, 5, 2}}, {{5, 5, 0}, {11, 11, 2}}}, outside);
    EXPECT_NEAR(Area(outside), 50, 1e-4);
}

} // namespace
} // namespace calvex
