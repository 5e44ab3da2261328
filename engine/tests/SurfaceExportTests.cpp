// The exported surface mesh against the full extraction (every cell's triangles, before the
// flat regions are merged): closed and outward like it, within the drawn surface's bound (0.2
// pitch) of it both ways (sampled), with far fewer triangles on cut stocks
// whose faces are mostly flat; extracted anew with a tighter bound for curved regions, within
// that bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "StockTestSupport.h"
#include "SurfaceTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceExport.h"
#include "engine/hbkSurfaceMerge.h"

using namespace calvex;
using namespace calvex::test;

namespace {

using Mesh = cadcam::hbTMesh<float>;

hbkVec3 PointOf(const Mesh& mesh, uint32_t index) {
    const auto& p = mesh.GetPoints()[index];
    return {p.x, p.y, p.z};
}

// The closest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
hbkVec3 ClosestOnTriangle(const hbkVec3& p, const hbkVec3& a, const hbkVec3& b, const hbkVec3& c) {
    const hbkVec3 ab = b - a, ac = c - a, ap = p - a;
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const hbkVec3 bp = p - b;
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    const hbkVec3 cp = p - c;
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const double denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Distances from points to a mesh, its triangles binned in cubes of a given edge.
class MeshDistance {
public:
    MeshDistance(const Mesh& mesh, double cube) : m_mesh(mesh), m_cube(cube) {
        const auto& triangles = mesh.GetTriangles();
        for (uint32_t t = 0; t < triangles.size(); ++t) {
            std::array<int, 3> lo{}, hi{};
            for (int axis = 0; axis < 3; ++axis) {
                double min = 1e300, max = -1e300;
                for (const uint32_t v : triangles[t].vertexIndices) {
                    min = std::min(min, PointOf(mesh, v)[axis]);
                    max = std::max(max, PointOf(mesh, v)[axis]);
                }
                lo[axis] = Cube(min);
                hi[axis] = Cube(max);
            }
            for (int x = lo[0]; x <= hi[0]; ++x) {
                for (int y = lo[1]; y <= hi[1]; ++y) {
                    for (int z = lo[2]; z <= hi[2]; ++z) {
                        m_bins[Key(x, y, z)].push_back(t);
                    }
                }
            }
        }
    }

    // The distance from p to the mesh when it is within reach (less than a cube), else reach.
    double Within(const hbkVec3& p, double reach) const {
        double best = reach;
        const auto& triangles = m_mesh.GetTriangles();
        for (int x = Cube(p.x - reach); x <= Cube(p.x + reach); ++x) {
            for (int y = Cube(p.y - reach); y <= Cube(p.y + reach); ++y) {
                for (int z = Cube(p.z - reach); z <= Cube(p.z + reach); ++z) {
                    const auto bin = m_bins.find(Key(x, y, z));
                    if (bin == m_bins.end()) {
                        continue;
                    }
                    for (const uint32_t t : bin->second) {
                        const uint32_t* v = triangles[t].vertexIndices;
                        const hbkVec3 q = ClosestOnTriangle(p, PointOf(m_mesh, v[0]), PointOf(m_mesh, v[1]),
                                                            PointOf(m_mesh, v[2]));
                        best = std::min(best, Length(q - p));
                    }
                }
            }
        }
        return best;
    }

private:
    int Cube(double x) const { return static_cast<int>(std::floor(x / m_cube)); }
    static uint64_t Key(int x, int y, int z) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x) & 0x1fffff) << 42) |
               (static_cast<uint64_t>(static_cast<uint32_t>(y) & 0x1fffff) << 21) |
               (static_cast<uint64_t>(static_cast<uint32_t>(z) & 0x1fffff));
    }
    const Mesh& m_mesh;
    double m_cube;
    std::unordered_map<uint64_t, std::vector<uint32_t>> m_bins;
};

// The largest distance (up to reach) from the points sampled on from's triangles, no two
// samples of a triangle farther apart than spacing, to the mesh to.
double SampledDistance(const Mesh& from, const Mesh& to, double spacing, double reach) {
    const MeshDistance distance(to, 2 * spacing);
    double largest = 0;
    for (const auto& triangle : from.GetTriangles()) {
        const hbkVec3 a = PointOf(from, triangle.vertexIndices[0]);
        const hbkVec3 b = PointOf(from, triangle.vertexIndices[1]);
        const hbkVec3 c = PointOf(from, triangle.vertexIndices[2]);
        const double longest = std::max({Length(b - a), Length(c - b), Length(a - c)});
        const int steps = std::max(1, static_cast<int>(std::ceil(longest / spacing)));
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; i + j <= steps; ++j) {
                const hbkVec3 p = a + (b - a) * (double(i) / steps) + (c - a) * (double(j) / steps);
                largest = std::max(largest, distance.Within(p, reach));
            }
        }
    }
    return largest;
}

TEST(SurfaceExport, LiesOnTheFullExtractionWithFarFewerTriangles) {
    const hbkVec3 lo{0, 0, 0}, hi{20, 12, 6};
    // a zig-zag pocket with round corners (flat end mill), then a ball-end groove across its floor
    std::vector<hbkLinearMove> pocket;
    hbkVec3 at{4, 3, 7};
    auto to = [&](double x, double y, double z) {
        pocket.push_back({at, {x, y, z}});
        at = {x, y, z};
    };
    to(4, 3, 4.5);
    for (double y = 3; y <= 9.01; y += 1.5) {
        to(at.x < 10 ? 16 : 4, y, 4.5);
        to(at.x, std::min(y + 1.5, 9.0), 4.5);
    }
    const std::vector<hbkLinearMove> groove{{{1, 6, 4.2}, {19, 6.4, 3.6}}};
    for (const double pitch : {0.1, 0.17}) {
        const std::string name = "pitch " + std::to_string(pitch);
        hbkTriDexelStock stock(lo, hi, pitch);
        stock.Fill(hbkBoxSolid(lo, hi));
        stock.RemoveLinearMoves(CuttingTool(FlatEndMill(1.5, 10)), pocket.data(), pocket.size());
        stock.RemoveLinearMoves(CuttingTool(BallEndMill(1, 10)), groove.data(), groove.size());
        hbkStockSurface surface(stock);
        surface.Update();

        const Mesh reduced = ExportSurfaceMesh(surface);
        hbkExtractionScratch scratch;
        hbkSurfaceGroup unmerged;
        const Mesh full = ExportSurfaceMesh(surface, [&](int32_t id) -> const hbkSurfaceGroup& {
            surface.ExtractUnmerged(id, scratch, unmerged);
            return unmerged;
        });
        const double reducedVolume = ExpectClosedOrientedMesh(reduced, name + ", reduced");
        const double fullVolume = ExpectClosedOrientedMesh(full, name + ", full");
        EXPECT_GT(reducedVolume, 0) << name << ": outward";
        EXPECT_NEAR(reducedVolume, fullVolume, 1e-3 * fullVolume) << name;
        EXPECT_GE(full.GetTriangles().size(), 5 * reduced.GetTriangles().size())
            << name << ": " << full.GetTriangles().size() << " triangles in full, " << reduced.GetTriangles().size()
            << " reduced";
        // both ways: no part of either lies farther than the drawn surface's bound from the
        // other (flat regions within kFlatTolerance pitches, curved ones within kCurvedBound)
        const double tolerance = kCurvedBound * pitch;
        EXPECT_LE(SampledDistance(reduced, full, pitch / 2, 10 * tolerance), tolerance) << name;
        EXPECT_LE(SampledDistance(full, reduced, pitch / 2, 10 * tolerance), tolerance) << name;

        // Extracted anew with a bound of the curved regions' own: at the drawn surface's bound
        // the drawn surface itself; below it within kCurvedBetweenSamples times the bound of the full extraction
        // both ways (the bound holds at the simplification's samples, the extraction's vertices
        // and triangle centres; between them the surface may lie farther, as the drawn
        // surface's quarter pitch for its 0.2), closed with its volume, more triangles the
        // tighter. Bound 0 merges only exactly flat regions: the full extraction's surface to
        // float rounding.
        const Mesh drawn = ExportStockSurface(stock, kCurvedBound * pitch);
        EXPECT_EQ(drawn.GetPoints(), reduced.GetPoints()) << name;
        ASSERT_EQ(drawn.GetTriangles().size(), reduced.GetTriangles().size()) << name;
        for (std::size_t t = 0; t < drawn.GetTriangles().size(); ++t) {
            ASSERT_TRUE(std::equal(drawn.GetTriangles()[t].vertexIndices, drawn.GetTriangles()[t].vertexIndices + 3,
                                   reduced.GetTriangles()[t].vertexIndices))
                << name << ", triangle " << t;
        }
        if (pitch < 0.17) {
            continue; // the tighter bounds at the coarser pitch only: the sampling is slow under the sanitizers
        }
        std::size_t looser = drawn.GetTriangles().size();
        for (const double share : {0.05, 0.0}) {
            const double bound = share * pitch;
            const std::string boundName = name + ", bound " + std::to_string(bound);
            const Mesh tight = ExportStockSurface(stock, bound);
            const double volume = ExpectClosedOrientedMesh(tight, boundName);
            EXPECT_NEAR(volume, fullVolume, 1e-3 * fullVolume) << boundName;
            EXPECT_GT(tight.GetTriangles().size(), looser) << boundName;
            EXPECT_LT(tight.GetTriangles().size(), full.GetTriangles().size()) << boundName << ": flat faces merged";
            looser = tight.GetTriangles().size();
            const double within = std::max(kCurvedBetweenSamples * bound, 1e-5);
            EXPECT_LE(SampledDistance(tight, full, pitch, 10 * tolerance), within) << boundName;
            EXPECT_LE(SampledDistance(full, tight, pitch, 10 * tolerance), within) << boundName;
        }
    }
}

} // namespace
