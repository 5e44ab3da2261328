// A closed triangle mesh swept straight without turning, ray by ray: against the swept prism of
// the same body, on rays through its edges and corners, with overlapping shells, and refused
// input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/hbkMeshSweep.h"
#include "engine/hbkPrismSweep.h"
#include "foundation/hbException.h"

namespace calvex::test {
namespace {

using Triangles = std::vector<hbkMeshSweep::Triangle>;

// The closed mesh of the prism over the convex counter-clockwise polygon base (in a plane)
// extruded by e, facing out when e points to the side the base's normal points to.
Triangles PrismMesh(const std::vector<hbkVec3>& base, const hbkVec3& e) {
    Triangles mesh;
    const std::size_t n = base.size();
    for (std::size_t k = 1; k + 1 < n; ++k) {
        mesh.push_back({base[0], base[k + 1], base[k]});                  // bottom, facing -e
        mesh.push_back({base[0] + e, base[k] + e, base[k + 1] + e});      // top, facing +e
    }
    for (std::size_t k = 0; k < n; ++k) {
        const hbkVec3 &a = base[k], &b = base[(k + 1) % n];
        mesh.push_back({a, b, b + e});
        mesh.push_back({a, b + e, a + e});
    }
    return mesh;
}

Triangles Cube(const hbkVec3& lo, double size) {
    return PrismMesh({lo, lo + hbkVec3{size, 0, 0}, lo + hbkVec3{size, size, 0}, lo + hbkVec3{0, size, 0}},
                     {0, 0, size});
}

std::vector<hbkRaySpan> Spans(const hbkRaySweep& sweep, int axis, const hbkVec3& origin) {
    std::vector<hbkRaySpan> out;
    sweep.RaySpans(axis, origin, -100, 100, out);
    return out;
}

// The same body as a mesh and as a prism, swept along moves in and across its plane: the same
// spans on a lattice of rays of every axis. Every end's normal faces out; it is the prism's
// facet normal but where a ray meets the solid where facets meet (within rounding), where
// either facet's normal is right.
TEST(MeshSweepTest, AClosedPrismMeshSweepsAsThePrism) {
    // a convex quadrilateral in the plane z = 0.1 x + 0.2 y
    const std::vector<hbkVec3> base = {{0, 0, 0}, {4, 0, 0.4}, {5, 3, 1.1}, {1, 4, 0.9}};
    hbkVec3 normal = Normalized(Cross(base[1] - base[0], base[2] - base[0]));
    const hbkVec3 e = 1.5 * normal + hbkVec3{0.3, 0, 0};
    const std::vector<hbkVec3> moves = {{3, 1, 0.5}, {0, 0, 0}, {0.1, -2, 4}, base[2] - base[0]};
    for (const hbkVec3& d : moves) {
        SCOPED_TRACE(d.x + d.y + d.z);
        const hbkMeshSweep mesh(PrismMesh(base, e), d);
        const hbkPrismSweep prism({base}, e, d);
        int hits = 0, sameNormals = 0;
        for (int axis = 0; axis < 3; ++axis)
            for (double p = -2.03; p < 9; p += 0.37)
                for (double q = -2.01; q < 9; q += 0.41) {
                    hbkVec3 origin;
                    origin[(axis + 1) % 3] = p;
                    origin[(axis + 2) % 3] = q;
                    const std::vector<hbkRaySpan> a = Spans(mesh, axis, origin), b = Spans(prism, axis, origin);
                    ASSERT_EQ(a.size(), b.size()) << axis << " " << p << " " << q;
                    for (std::size_t k = 0; k < a.size(); ++k) {
                        EXPECT_NEAR(a[k].lo, b[k].lo, 1e-9);
                        EXPECT_NEAR(a[k].hi, b[k].hi, 1e-9);
                        EXPECT_NEAR(Length(a[k].nlo), 1, 1e-9);
                        EXPECT_NEAR(Length(a[k].nhi), 1, 1e-9);
                        EXPECT_LE(a[k].nlo[axis], 0);
                        EXPECT_GE(a[k].nhi[axis], 0);
                        sameNormals += (Dot(a[k].nlo, b[k].nlo) > 1 - 1e-9) + (Dot(a[k].nhi, b[k].nhi) > 1 - 1e-9);
                    }
                    hits += static_cast<int>(a.size());
                }
        EXPECT_GT(hits, 200);
        EXPECT_GE(sameNormals, 2 * hits - hits / 100);
    }
}

// Rays exactly through the cube's edges and corners, where triangles meet: one span each, the
// same as a ray just beside them.
TEST(MeshSweepTest, RaysThroughSharedEdgesAndCornersCountEachCrossingOnce) {
    const hbkMeshSweep cube(Cube({0, 0, 0}, 2), {0, 0, 0});
    for (int axis = 0; axis < 3; ++axis)
        for (double p : {0.0, 1.0, 2.0})
            for (double q : {0.0, 1.0, 2.0}) {
                hbkVec3 origin;
                origin[(axis + 1) % 3] = p;
                origin[(axis + 2) % 3] = q;
                const std::vector<hbkRaySpan> spans = Spans(cube, axis, origin);
                // the faces' own edges are claimed by one side only: a ray on the cube's
                // outline may miss, never count twice
                ASSERT_LE(spans.size(), 1u);
                if (p == 1.0 && q == 1.0) {
                    ASSERT_EQ(spans.size(), 1u);
                    EXPECT_EQ(spans[0].lo, 0.0);
                    EXPECT_EQ(spans[0].hi, 2.0);
                }
            }
    // the diagonals of the faces: every ray inside the cube's outline holds the whole cube
    for (double t : {0.25, 0.5, 1.0, 1.5, 1.75}) {
        const std::vector<hbkRaySpan> spans = Spans(cube, 2, {t, t, 0});
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(spans[0].lo, 0.0);
        EXPECT_EQ(spans[0].hi, 2.0);
    }
}

// Two shells that overlap (a blade and its holder) unite: the winding counts both.
TEST(MeshSweepTest, OverlappingShellsUnite) {
    Triangles both = Cube({0, 0, 0}, 2);
    const Triangles other = Cube({1.3, 0.3, 1.1}, 2);
    both.insert(both.end(), other.begin(), other.end());
    const hbkMeshSweep sweep(both, {0.5, 0, 0});
    const std::vector<hbkRaySpan> spans = Spans(sweep, 0, {0, 0.7, 1.5});
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].lo, 0, 1e-12);
    EXPECT_NEAR(spans[0].hi, 3.8, 1e-12);
    EXPECT_NEAR(spans[0].nlo.x, -1, 1e-12);
    EXPECT_NEAR(spans[0].nhi.x, 1, 1e-12);
}

TEST(MeshSweepTest, BadInputIsRefused) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        std::function<void()> make;
        const wchar_t* says;
    };
    const std::vector<Case> cases = {
        {"no triangle", [] { hbkMeshSweep({}, {1, 0, 0}); }, L"no triangle"},
        {"a NaN corner", [&] { hbkMeshSweep({{{{0, 0, 0}, {1, 0, 0}, {0, nan, 0}}}}, {1, 0, 0}); }, L"not finite"},
        {"a NaN move", [] { hbkMeshSweep(Cube({0, 0, 0}, 1), {0, std::nan(""), 0}); }, L"not finite"},
        {"no area", [] { hbkMeshSweep({{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}}, {1, 0, 0}); }, L"no area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.make();
            ADD_FAILURE() << "accepted";
        } catch (const misc::hbException& error) {
            const std::wstring text = error.GetFullMessage().GetText();
            EXPECT_NE(text.find(c.says), std::wstring::npos) << std::string(text.begin(), text.end());
        }
    }
}

} // namespace
} // namespace calvex::test
