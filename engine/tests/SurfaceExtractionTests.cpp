// Surface extraction: closed, outward meshes for every kind of stock, with the stock's volume;
// the analytic cases' surfaces (vertices near the exact surface, sharp edges kept); block by
// block updates that equal a full extraction and report exactly the groups that changed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "AnalyticCases.h"
#include "SurfaceTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkCellPatches.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkExtrudedProfileSolid.h"
#include "engine/hbkMeshSolid.h"
#include "engine/hbkRevolvedProfileSolid.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceExport.h"
#include "foundation/hbException.h"

using namespace calvex;
using namespace calvex::test;

namespace {

// An octahedron-like closed mesh: a double pyramid over a square, about centre.
hbkMeshSolid DoublePyramid(const hbkVec3& c, double r, double h) {
    std::vector<hbkVec3> v{{c.x + r, c.y, c.z}, {c.x, c.y + r, c.z}, {c.x - r, c.y, c.z},
                           {c.x, c.y - r, c.z}, {c.x, c.y, c.z + h}, {c.x, c.y, c.z - h}};
    std::vector<uint32_t> t;
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t j = (i + 1) % 4;
        t.insert(t.end(), {i, j, 4});
        t.insert(t.end(), {j, i, 5});
    }
    return hbkMeshSolid(std::move(v), std::move(t));
}

// Distance from point to the mesh's triangles (brute force).
double DistanceToMesh(const cadcam::hbTMesh<float>& mesh, const hbkVec3& q) {
    const auto& P = mesh.GetPoints();
    double best = 1e300;
    for (const auto& tri : mesh.GetTriangles()) {
        hbkVec3 p[3];
        for (int c = 0; c < 3; ++c) {
            const auto& pt = P[tri.vertexIndices[c]];
            p[c] = {pt.x, pt.y, pt.z};
        }
        // closest point on the triangle: inside the face, or on one of its edges
        const hbkVec3 n = Normalized(Cross(p[1] - p[0], p[2] - p[0]));
        const hbkVec3 f = q - Dot(q - p[0], n) * n;
        bool in = true;
        for (int c = 0; c < 3; ++c) {
            in = in && Dot(Cross(p[(c + 1) % 3] - p[c], f - p[c]), n) >= 0;
        }
        double d = in ? std::fabs(Dot(q - p[0], n)) : 1e300;
        for (int c = 0; c < 3; ++c) {
            const hbkVec3 a = p[c], b = p[(c + 1) % 3];
            const double s = std::clamp(Dot(q - a, b - a) / Dot(b - a, b - a), 0.0, 1.0);
            d = std::min(d, Length(q - (a + s * (b - a))));
        }
        best = std::min(best, d);
    }
    return best;
}

// An upper bound of the distance from q to the boundary of the material given by the
// expectation: the nearest interval end along the three axis lines through q, and where
// that is more than limit (beside a convex edge the axis lines can miss the material), the
// nearest end on the axis lines through a grid of points around q, spacing h, within reach.
double SurfaceDistance(const RayExpectation& material, const hbkVec3& q, double limit, double reach, double h) {
    double best = 1e300;
    for (int k = 0; k < 3; ++k) {
        for (const Interval& i : material(k, q)) {
            best = std::min({best, std::fabs(i.first - q[k]), std::fabs(i.second - q[k])});
        }
    }
    if (best <= limit) {
        return best;
    }
    const int steps = static_cast<int>(std::round(reach / h));
    for (int k = 0; k < 3; ++k) {
        const int u = (k + 1) % 3, v = (k + 2) % 3;
        for (int a = -steps; a <= steps; ++a) {
            for (int b = -steps; b <= steps; ++b) {
                hbkVec3 o = q;
                o[u] += a * h;
                o[v] += b * h;
                const double across = std::hypot(a * h, b * h);
                if (across >= best) {
                    continue;
                }
                for (const Interval& i : material(k, o)) {
                    for (double end : {i.first, i.second}) {
                        best = std::min(best, std::hypot(across, end - q[k]));
                    }
                }
            }
        }
    }
    return best;
}

double MeshArea(const cadcam::hbTMesh<float>& mesh) {
    const auto& P = mesh.GetPoints();
    double area = 0;
    for (const auto& tri : mesh.GetTriangles()) {
        hbkVec3 p[3];
        for (int c = 0; c < 3; ++c) {
            const auto& pt = P[tri.vertexIndices[c]];
            p[c] = {pt.x, pt.y, pt.z};
        }
        area += 0.5 * Length(Cross(p[1] - p[0], p[2] - p[0]));
    }
    return area;
}

cadcam::hbTMesh<float> Extract(const hbkTriDexelStock& stock, int blockCells = 16) {
    hbkStockSurface surface(stock, blockCells);
    surface.Update();
    return ExportSurfaceMesh(surface);
}

} // namespace

TEST(SurfaceExtraction, EveryKindOfStockGivesAClosedOutwardMeshOfItsVolume) {
    const hbkVec3 min{0, 0, -20}, max{20, 20, 0};
    const hbkProfile slot{
        hbkProfileElement::Line({5, 7}, {15, 7}),
        hbkProfileElement::Arc({15, 7}, {15, 13}, {15, 10}, true),
        hbkProfileElement::Line({15, 13}, {5, 13}),
        hbkProfileElement::Arc({5, 13}, {5, 7}, {5, 10}, true),
    };
    const hbkProfile ring{hbkProfileElement::Arc({7, 0}, {7, 0}, {5, 0}, true)};
    struct Case {
        const char* name;
        std::function<void(hbkTriDexelStock&)> make;
        double exact; // the solid's exact volume where the mesh must meet it (sharp corners), else 0
    };
    const std::vector<Case> cases{
        {"box filling the grid box", [&](hbkTriDexelStock& s) { s.Fill(hbkBoxSolid(min, max)); }, 20.0 * 20 * 20},
        {"box off the lattice", [](hbkTriDexelStock& s) { s.Fill(hbkBoxSolid({1.13, 2.31, -17.2}, {18.4, 16.77, -3.9})); },
         (18.4 - 1.13) * (16.77 - 2.31) * (17.2 - 3.9)},
        {"cylinder about a tilted axis",
         [](hbkTriDexelStock& s) { s.Fill(hbkCylinderSolid({6, 7, -16}, Normalized(hbkVec3{0.2, 0.3, 1}), 4.3, 12)); },
         0},
        {"torus revolved about a tilted axis",
         [&](hbkTriDexelStock& s) {
             s.Fill(hbkRevolvedProfileSolid(ring, {10.3, 10.1, -10.2}, Normalized(hbkVec3{0.3, -0.4, 1})));
         },
         0},
        {"extruded slot outline",
         [&](hbkTriDexelStock& s) {
             s.Fill(hbkExtrudedProfileSolid(slot, {0.1, -0.2, 0}, {1, 0, 0}, {0, 1, 0}, -12.3, -2.2));
         },
         0},
        {"closed mesh", [](hbkTriDexelStock& s) { s.Fill(DoublePyramid({10.1, 9.7, -10.3}, 7, 8)); }, 0},
        {"box less a mesh, with a mesh united",
         [&](hbkTriDexelStock& s) {
             s.Fill(hbkBoxSolid(min, max));
             s.Subtract(DoublePyramid({10.1, 9.7, -3}, 6, 6));
             s.Unite(DoublePyramid({4.2, 4.1, -3}, 3, 4));
         },
         0},
        {"box cut by a ball-end mill",
         [&](hbkTriDexelStock& s) {
             s.Fill(hbkBoxSolid(min, max));
             const std::vector<hbkLinearMove> moves{{{3, 4, 1}, {3, 4, -4}}, {{3, 4, -4}, {17, 6, -6}},
                                                    {{17, 6, -6}, {12, 18, -2}, Normalized(hbkVec3{0.3, -0.2, 1})}};
             s.RemoveLinearMoves(CuttingTool(BallEndMill(3, 20)), moves.data(), moves.size());
         },
         0},
    };
    for (const Case& c : cases) {
        hbkTriDexelStock stock(min, max, 0.4);
        c.make(stock);
        const cadcam::hbTMesh<float> mesh = Extract(stock);
        EXPECT_GT(mesh.GetTriangles().size(), 100u) << c.name;
        const double volume = ExpectClosedOrientedMesh(mesh, c.name);
        // the dexel volume samples the solid at the rays; both approach the solid as the
        // pitch shrinks
        EXPECT_NEAR(volume, stock.CurrentVolume(), 0.1 * 0.4 * MeshArea(mesh)) << c.name;
        if (c.exact > 0) {
            EXPECT_NEAR(volume, c.exact, 1e-5 * c.exact) << c.name << ": the box's edges and corners are sharp";
        }
    }
}

class SurfaceOfAnalyticCase : public ::testing::TestWithParam<int> {};

TEST_P(SurfaceOfAnalyticCase, LiesOnTheExactSurface) {
    const AnalyticCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    const double p = kPitch;
    hbkTriDexelStock stock(kStockMin, kStockMax, p);
    stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
    stock.RemoveLinearMoves(CuttingTool(c.profile), c.moves.data(), c.moves.size());
    const cadcam::hbTMesh<float> mesh = Extract(stock);
    const double volume = ExpectClosedOrientedMesh(mesh, c.name);
    EXPECT_NEAR(volume, stock.CurrentVolume(), 0.1 * p * MeshArea(mesh));
    const RayExpectation material = [&](int k, const hbkVec3& q) {
        return Minus(StockInterval(k), Tidy(c.cut(k, q), 0));
    };
    // every vertex within half a pitch of the exact surface (found to within p / 10); the
    // ramping cone's sweep is costly to evaluate: every eighth vertex there
    const std::size_t step = c.name.find("ramping") != std::string::npos ? 8 : 1;
    double worst = 0;
    hbkVec3 where;
    const auto& points = mesh.GetPoints();
    for (std::size_t v = 0; v < points.size(); v += step) {
        const hbkVec3 q{points[v].x, points[v].y, points[v].z};
        const double d = SurfaceDistance(material, q, 0.4 * p, p, 0.1 * p);
        if (d > worst) {
            worst = d;
            where = q;
        }
    }
    EXPECT_LE(worst, 0.5 * p) << "at (" << where.x << ", " << where.y << ", " << where.z << ")";
    // the stock's untouched sharp edges and corners stay within a pitch of the mesh: the
    // bottom's four edges
    for (double f = 0; f <= 1.0; f += 0.05) {
        const double x = kStockMin.x + f * (kStockMax.x - kStockMin.x);
        const double y = kStockMin.y + f * (kStockMax.y - kStockMin.y);
        for (const hbkVec3& q : {hbkVec3{x, kStockMin.y, kStockMin.z}, hbkVec3{x, kStockMax.y, kStockMin.z},
                                 hbkVec3{kStockMin.x, y, kStockMin.z}, hbkVec3{kStockMax.x, y, kStockMin.z}}) {
            EXPECT_LE(DistanceToMesh(mesh, q), p) << "bottom edge at (" << q.x << ", " << q.y << ", " << q.z << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceOfAnalyticCase, ::testing::Range(0, static_cast<int>(Cases().size())),
                         [](const auto& info) {
                             std::string n = Cases()[info.param].name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return n;
                         });

TEST(SurfaceExtraction, CutEdgesStaySharp) {
    // a flat end mill's slot: its floor edges and the edges where its walls meet the top
    const double p = kPitch;
    const AnalyticCase c = Cases()[0];
    ASSERT_EQ(c.name, "flat-bottomed slot");
    hbkTriDexelStock stock(kStockMin, kStockMax, p);
    stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
    stock.RemoveLinearMoves(CuttingTool(c.profile), c.moves.data(), c.moves.size());
    const cadcam::hbTMesh<float> mesh = Extract(stock);
    double worst = 0;
    for (double x = 5; x <= 35; x += 0.37) {
        for (const hbkVec3& q : {hbkVec3{x, 12, -4}, hbkVec3{x, 18, -4}, hbkVec3{x, 12, 0}, hbkVec3{x, 18, 0}}) {
            worst = std::max(worst, DistanceToMesh(mesh, q));
        }
    }
    EXPECT_LE(worst, p);
}

TEST(SurfaceExtraction, CellsSplitIntoSeparatePatches) {
    struct Case {
        const char* name;
        unsigned corners; // bit dx + 2 dy + 4 dz set: inside
        int patches;
    };
    const Case cases[] = {
        {"no surface", 0x00, 0},
        {"one corner inside", 0x01, 1},
        {"one corner outside", 0xFE, 1},
        {"half the cell", 0x0F, 1},
        {"two corners diagonal on a face", 0x09, 2},
        {"two opposite corners", 0x81, 2},
        {"four corners, none adjacent", 0x69, 4},
        {"two diagonal corners joined through the cell", 0xB9, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellPatches(c.corners).count, c.patches) << c.name;
    }
    for (unsigned corners = 0; corners < 256; ++corners) {
        const hbkCellPatches& p = CellPatches(corners);
        ASSERT_LE(p.count, 4) << corners;
        // complementary states give the same edges; every patch has at least three of them
        for (int patch = 0; patch < p.count; ++patch) {
            int edges = 0;
            for (int e = 0; e < 12; ++e) {
                edges += p.patch[e] == patch ? 1 : 0;
                EXPECT_EQ(p.patch[e] < 0, CellPatches(~corners & 0xFFu).patch[e] < 0);
            }
            EXPECT_GE(edges, 3) << corners;
        }
        // each patch's edge mask holds exactly its edges; patches past the count hold none
        for (int patch = 0; patch < 4; ++patch) {
            unsigned mask = 0;
            for (int e = 0; e < 12; ++e) {
                mask |= p.patch[e] == patch ? 1u << e : 0u;
            }
            EXPECT_EQ(p.edges[patch], mask) << corners << " patch " << patch;
        }
    }
}

TEST(SurfaceExtraction, RandomMultiMoveStocksGiveATwoManifold) {
    // cuts that cross and pass within a pitch of each other leave cells with separate sheets
    // of surface: each keeps its own vertex, so every edge has exactly two triangles
    const hbkVec3 lo{0, 0, -10}, hi{20, 20, 0};
    struct Tool {
        const char* name;
        hbkProfile profile;
        hbkVec3 axis;
    };
    const Tool tools[] = {{"flat", FlatEndMill(1.5, 20), {0, 0, 1}},
                          {"ball", BallEndMill(1.5, 20), {0, 0, 1}},
                          {"tilted flat", FlatEndMill(1.5, 20), Normalized(hbkVec3{0.3, -0.2, 1})}};
    const double p = 0.2;
    for (std::size_t t = 0; t < std::size(tools); ++t) {
        hbkTriDexelStock stock(lo, hi, p);
        stock.Fill(hbkBoxSolid(lo, hi));
        std::mt19937 rng(7 + static_cast<unsigned>(t));
        std::uniform_real_distribution<double> xy(2, 18), z(-6, -0.5);
        hbkVec3 at{xy(rng), xy(rng), z(rng)};
        std::vector<hbkLinearMove> moves;
        for (int n = 0; n < 40; ++n) {
            const hbkVec3 next{xy(rng), xy(rng), z(rng)};
            moves.push_back({at, next, tools[t].axis});
            at = next;
        }
        stock.RemoveLinearMoves(CuttingTool(tools[t].profile), moves.data(), moves.size());
        const std::string name = tools[t].name;
        const double volume = ExpectClosedOrientedMesh(Extract(stock), name);
        EXPECT_NEAR(volume, stock.CurrentVolume(), 0.01 * stock.CurrentVolume()) << name;
    }
}

TEST(SurfaceExtraction, BlockUpdatesEqualAFullExtractionAndNameTheChangedGroups) {
    const hbkVec3 min{0, 0, -12}, max{24, 20, 0};
    hbkTriDexelStock stock(min, max, 0.4);
    stock.Fill(hbkBoxSolid(min, max));
    hbkStockSurface surface(stock, 8);
    EXPECT_EQ(surface.Update(), static_cast<std::size_t>(surface.GroupCount()));
    const uint64_t first = surface.Version();
    const hbkStockSurface::Changes initial = surface.ChangesSince(0);
    EXPECT_TRUE(initial.changed.empty());
    EXPECT_TRUE(initial.vanished.empty());
    EXPECT_FALSE(initial.appeared.empty());
    std::vector<hbkSurfaceGroup> start;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        start.push_back(surface.Group(id));
    }

    // a pocket wide enough to empty whole blocks of their top, a plunge, a tilted pass
    const hbkRevolvedTool flat = CuttingTool(FlatEndMill(3, 20));
    std::vector<hbkLinearMove> moves{{{5, 5, 1}, {5, 5, -3}}};
    for (double y = 5; y <= 15; y += 2.5) {
        moves.push_back({moves.back().end, {y == 5 ? 5.0 : moves.back().end.x, y, -3}});
        moves.push_back({moves.back().end, {moves.back().end.x < 10 ? 19.0 : 5.0, y, -3}});
    }
    moves.push_back({{12, 10, 2}, {12, 10, -9}});
    moves.push_back({{3, 17, -1}, {20, 3, -2}, Normalized(hbkVec3{0.2, 0.1, 1})});
    bool sawVanished = false;
    for (const hbkLinearMove& m : moves) {
        std::vector<hbkSurfaceGroup> before;
        for (int32_t id = 0; id < surface.GroupCount(); ++id) {
            before.push_back(surface.Group(id));
        }
        const uint64_t version = surface.Version();
        stock.RemoveLinearMoves(flat, &m, 1);
        surface.Update();
        hbkStockSurface::Changes expected;
        for (int32_t id = 0; id < surface.GroupCount(); ++id) {
            const hbkSurfaceGroup& now = surface.Group(id);
            if (now == before[id]) {
                continue;
            }
            (before[id].Empty() ? expected.appeared : now.Empty() ? expected.vanished : expected.changed).push_back(id);
        }
        const hbkStockSurface::Changes got = surface.ChangesSince(version);
        EXPECT_EQ(got.changed, expected.changed);
        EXPECT_EQ(got.appeared, expected.appeared);
        EXPECT_EQ(got.vanished, expected.vanished);
        sawVanished |= !got.vanished.empty();
    }
    EXPECT_TRUE(sawVanished) << "the pocket empties blocks";

    // the tilted pass left curved triangles waiting to be simplified: once settled, the same
    // as a fresh extraction, group by group
    EXPECT_GT(surface.Unsettled(), 0u);
    EXPECT_TRUE(surface.Settle());
    EXPECT_EQ(surface.Unsettled(), 0u);
    hbkStockSurface fresh(stock, 8);
    fresh.Update();
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        EXPECT_TRUE(surface.Group(id) == fresh.Group(id)) << "group " << id;
    }
    // and the changes since the first extraction span the whole sequence
    const hbkStockSurface::Changes all = surface.ChangesSince(first);
    for (int32_t id : all.vanished) {
        EXPECT_FALSE(start[id].Empty());
        EXPECT_TRUE(surface.Group(id).Empty());
    }
    for (int32_t id : all.changed) {
        EXPECT_FALSE(start[id] == surface.Group(id));
    }
    ExpectClosedOrientedMesh(ExportSurfaceMesh(surface), "after the moves");
}

TEST(SurfaceExtraction, ResultDoesNotDependOnTheThreadCount) {
    const hbkVec3 min{0, 0, -10}, max{20, 16, 0};
    std::vector<hbkSurfaceGroup> groups[2];
    for (int run = 0; run < 2; ++run) {
        hbkTriDexelStock stock(min, max, 0.3);
        stock.SetThreadCount(run == 0 ? 1 : 5);
        stock.Fill(hbkCylinderSolid({10, 8, -10}, {0, 0, 1}, 7.7, 10));
        const std::vector<hbkLinearMove> moves{{{2, 3, -2}, {18, 12, -4}}, {{18, 12, -4}, {6, 14, -1}}};
        stock.RemoveLinearMoves(CuttingTool(BullNoseMill(3, 1, 20)), moves.data(), moves.size());
        hbkStockSurface surface(stock, 8);
        surface.Update();
        for (int32_t id = 0; id < surface.GroupCount(); ++id) {
            groups[run].push_back(surface.Group(id));
        }
    }
    EXPECT_TRUE(groups[0] == groups[1]);
}

TEST(SurfaceExtraction, RefusesBlocksOfNoOrTooManyCells) {
    hbkTriDexelStock stock({0, 0, 0}, {1, 1, 1}, 0.5);
    EXPECT_THROW(hbkStockSurface(stock, 0), misc::hbException);
    EXPECT_THROW(hbkStockSurface(stock, 63), misc::hbException);
}
