// The surface's groups with their flat regions merged: the uncut box in two triangles per face
// of a group, and cut stocks (a pocket, a ball groove, a turned shoulder) closed, 2-manifold and
// outward with every border between groups matched, every vertex one of the extraction's, the
// volume estimate that of the unmerged triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "SurfaceTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkGroupVolume.h"
#include "engine/hbkPointTriangleDistance.h"
#include "engine/hbkRevolvedProfileSolid.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceExport.h"
#include "engine/hbkSurfaceVolume.h"
#include "StockTestSupport.h"

using namespace calvex;
using namespace calvex::test;

namespace {

// The block of cells of a group.
void BlockOf(const hbkTriDexelStock& stock, const hbkStockSurface& surface, int32_t id, int lo[3], int hi[3]) {
    int cells[3];
    LatticeCells(stock, cells);
    int rest = id;
    for (int a = 0; a < 3; ++a) {
        const int blocks = (cells[a] + surface.BlockCells() - 1) / surface.BlockCells();
        lo[a] = rest % blocks * surface.BlockCells();
        hi[a] = std::min(lo[a] + surface.BlockCells(), cells[a]);
        rest /= blocks;
    }
}

double Area(const hbkSurfaceGroup& g, std::size_t t) {
    hbkVec3 p[3];
    for (int c = 0; c < 3; ++c) {
        const float* f = &g.positions[3 * g.indices[3 * t + static_cast<std::size_t>(c)]];
        p[c] = {f[0], f[1], f[2]};
    }
    return 0.5 * Length(Cross(p[1] - p[0], p[2] - p[0]));
}

struct Totals {
    std::size_t merged = 0, unmerged = 0; // triangles
    double mergedArea = 0, unmergedArea = 0;
};

// Triangles (three corners each) found by a uniform grid of buckets: each triangle sits in every
// bucket its box, widened by reach, meets.
class TriangleBuckets {
public:
    TriangleBuckets(std::vector<std::array<hbkVec3, 3>> triangles, double size, double reach)
        : m_triangles(std::move(triangles)), m_size(size) {
        for (std::size_t t = 0; t < m_triangles.size(); ++t) {
            hbkVec3 lo = m_triangles[t][0], hi = lo;
            for (const hbkVec3& p : m_triangles[t]) {
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], p[a]);
                    hi[a] = std::max(hi[a], p[a]);
                }
            }
            int l[3], h[3];
            for (int a = 0; a < 3; ++a) {
                l[a] = Cell(lo[a] - reach);
                h[a] = Cell(hi[a] + reach);
            }
            for (int x = l[0]; x <= h[0]; ++x)
                for (int y = l[1]; y <= h[1]; ++y)
                    for (int z = l[2]; z <= h[2]; ++z) m_buckets[Key(x, y, z)].push_back(t);
        }
    }
    // The squared distance from p to the nearest triangle within reach (infinite when none) and
    // that triangle's unit normal.
    double Nearest(const hbkVec3& p, hbkVec3* normal = nullptr) const {
        double best = std::numeric_limits<double>::infinity();
        const auto found = m_buckets.find(Key(Cell(p.x), Cell(p.y), Cell(p.z)));
        if (found == m_buckets.end()) {
            return best;
        }
        for (const std::size_t t : found->second) {
            const auto& c = m_triangles[t];
            const double d = PointTriangleDistanceSquared(p, c[0], c[1], c[2]);
            if (d < best) {
                best = d;
                if (normal) *normal = Normalized(Cross(c[1] - c[0], c[2] - c[0]));
            }
        }
        return best;
    }
    const std::vector<std::array<hbkVec3, 3>>& Triangles() const { return m_triangles; }

private:
    int Cell(double x) const { return static_cast<int>(std::floor(x / m_size)); }
    static int64_t Key(int x, int y, int z) {
        return (static_cast<int64_t>(x) * 100003 + y) * 100019 + z;
    }
    std::vector<std::array<hbkVec3, 3>> m_triangles;
    double m_size;
    std::unordered_map<int64_t, std::vector<std::size_t>> m_buckets;
};

std::vector<std::array<hbkVec3, 3>> CornersOf(const hbkSurfaceGroup& g, std::size_t triangles) {
    std::vector<std::array<hbkVec3, 3>> out;
    for (std::size_t t = 0; t < triangles; ++t) {
        std::array<hbkVec3, 3> c;
        for (std::size_t k = 0; k < 3; ++k) {
            const float* f = &g.positions[3 * g.indices[3 * t + k]];
            c[k] = {f[0], f[1], f[2]};
        }
        out.push_back(c);
    }
    return out;
}

// Points of a triangle on a grid of n steps per side (corners, edges and inside).
template <typename Visit>
void SampleTriangle(const std::array<hbkVec3, 3>& c, int n, Visit visit) {
    for (int i = 0; i <= n; ++i)
        for (int j = 0; i + j <= n; ++j) {
            const double a = static_cast<double>(i) / n, b = static_cast<double>(j) / n;
            visit(c[0] + a * (c[1] - c[0]) + b * (c[2] - c[0]));
        }
}

struct Deviation {
    double mergedToExtracted = 0, extractedToMerged = 0; // largest distances found, mm
    int turned = 0;                                      // merged triangles facing away from the extraction's
};

// How far the merged surface lies from the blocks' unmerged extraction, sampled both ways on a
// grid of each triangle, and the merged triangles whose nearest extracted triangle faces the
// other way.
Deviation MeasureDeviation(const hbkTriDexelStock& stock, const hbkStockSurface& surface) {
    std::vector<std::array<hbkVec3, 3>> extracted, merged;
    hbkExtractionScratch scratch;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        int lo[3], hi[3];
        BlockOf(stock, surface, id, lo, hi);
        hbkSurfaceGroup raw;
        ExtractSurfaceBlock(stock, lo, hi, scratch, raw);
        const auto e = CornersOf(raw, raw.TriangleCount());
        extracted.insert(extracted.end(), e.begin(), e.end());
        const auto m = CornersOf(surface.Group(id), surface.Group(id).TriangleCount());
        merged.insert(merged.end(), m.begin(), m.end());
    }
    // a triangle farther than reach counts as none (the bound is a quarter pitch)
    const double reach = 0.3 * stock.Pitch();
    const TriangleBuckets extractedBuckets(std::move(extracted), stock.Pitch(), reach);
    const TriangleBuckets mergedBuckets(std::move(merged), stock.Pitch(), reach);
    Deviation d;
    for (const auto& c : mergedBuckets.Triangles()) {
        const hbkVec3 n = Normalized(Cross(c[1] - c[0], c[2] - c[0]));
        // finer on larger triangles: samples at most half a pitch apart
        const double longest = std::max({Length(c[1] - c[0]), Length(c[2] - c[1]), Length(c[0] - c[2])});
        const int steps = std::max(4, static_cast<int>(std::ceil(longest / (0.5 * stock.Pitch()))));
        SampleTriangle(c, steps, [&](const hbkVec3& p) {
            d.mergedToExtracted = std::max(d.mergedToExtracted, std::sqrt(extractedBuckets.Nearest(p)));
        });
        hbkVec3 nearest;
        extractedBuckets.Nearest((1.0 / 3) * (c[0] + c[1] + c[2]), &nearest);
        d.turned += Dot(n, nearest) < 0 ? 1 : 0;
    }
    for (const auto& c : extractedBuckets.Triangles()) {
        SampleTriangle(c, 4, [&](const hbkVec3& p) {
            d.extractedToMerged = std::max(d.extractedToMerged, std::sqrt(mergedBuckets.Nearest(p)));
        });
    }
    return d;
}

// Compares each group with its block's unmerged extraction: every vertex is the extraction's
// vertex of its cell at the same position, the block's volume share is that of the unmerged
// triangles, and the triangles cover the same area.
Totals ExpectMergedFromTheExtraction(const hbkTriDexelStock& stock, hbkStockSurface& surface,
                                     const std::string& name) {
    Totals totals;
    hbkExtractionScratch scratch;
    hbkGroupVolumeScratch volumeScratch;
    const hbkGroupVolume volumeOf(stock);
    int wrongVertices = 0, wrongVolumes = 0;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        int lo[3], hi[3];
        BlockOf(stock, surface, id, lo, hi);
        hbkSurfaceGroup raw;
        ExtractSurfaceBlock(stock, lo, hi, scratch, raw);
        const hbkSurfaceGroup& merged = surface.Group(id);
        std::map<uint64_t, std::size_t> vertexOfCell;
        for (std::size_t v = 0; v < raw.cells.size(); ++v) {
            vertexOfCell[raw.cells[v]] = v;
        }
        for (std::size_t v = 0; v < merged.cells.size(); ++v) {
            const auto at = vertexOfCell.find(merged.cells[v]);
            const bool same = at != vertexOfCell.end() && merged.positions[3 * v] == raw.positions[3 * at->second] &&
                              merged.positions[3 * v + 1] == raw.positions[3 * at->second + 1] &&
                              merged.positions[3 * v + 2] == raw.positions[3 * at->second + 2];
            if (!same && ++wrongVertices <= 3) {
                ADD_FAILURE() << name << ": group " << id << " vertex " << v << " is not a vertex of the extraction";
            }
        }
        const double volume = volumeOf(raw, raw.TriangleCount(), volumeScratch);
        if (volume != surface.GroupVolume(id) && ++wrongVolumes <= 3) {
            ADD_FAILURE() << name << ": group " << id << " volume " << surface.GroupVolume(id) << " against "
                          << volume << " of its unmerged triangles";
        }
        totals.merged += merged.TriangleCount();
        totals.unmerged += raw.TriangleCount();
        for (std::size_t t = 0; t < merged.TriangleCount(); ++t) totals.mergedArea += Area(merged, t);
        for (std::size_t t = 0; t < raw.TriangleCount(); ++t) totals.unmergedArea += Area(raw, t);
    }
    EXPECT_EQ(surface.UnmergedRegions(), 0u) << name;
    return totals;
}

TEST(SurfaceMerge, TheUncutBoxIsTwoTrianglesPerFaceOfAGroup) {
    // off the lattice, blocks of 16 and of 7 cells (faces that end inside blocks)
    const hbkVec3 gridLo{0, 0, 0}, gridHi{12, 8, 5};
    const hbkVec3 lo{0.33, 0.47, 0.21}, hi{11.58, 7.62, 4.77};
    for (const int blockCells : {16, 7}) {
        hbkTriDexelStock stock(gridLo, gridHi, 0.1);
        stock.Fill(hbkBoxSolid(lo, hi));
        hbkStockSurface surface(stock, blockCells);
        surface.Update();
        const std::string name = "blocks of " + std::to_string(blockCells);
        // each triangle on one face of the box; at most two per face and group
        int offFace = 0;
        std::size_t groups = 0;
        for (int32_t id = 0; id < surface.GroupCount(); ++id) {
            const hbkSurfaceGroup& g = surface.Group(id);
            groups += g.Empty() ? 0 : 1;
            int perFace[6] = {};
            for (std::size_t t = 0; t < g.TriangleCount(); ++t) {
                int face = -1;
                for (int f = 0; f < 6 && face < 0; ++f) {
                    const double plane = f < 3 ? lo[f] : hi[f - 3];
                    bool on = true;
                    for (int c = 0; c < 3; ++c) {
                        on = on && std::fabs(g.positions[3 * g.indices[3 * t + static_cast<std::size_t>(c)] +
                                                         static_cast<std::size_t>(f % 3)] -
                                             plane) < 1e-5;
                    }
                    face = on ? f : -1;
                }
                if (face < 0) {
                    ++offFace;
                    continue;
                }
                ++perFace[face];
            }
            for (int f = 0; f < 6; ++f) {
                EXPECT_LE(perFace[f], 2) << name << ": group " << id << " face " << f;
            }
        }
        EXPECT_EQ(offFace, 0) << name;
        const Totals totals = ExpectMergedFromTheExtraction(stock, surface, name);
        const double exact =
            2 * ((hi.x - lo.x) * (hi.y - lo.y) + (hi.y - lo.y) * (hi.z - lo.z) + (hi.z - lo.z) * (hi.x - lo.x));
        EXPECT_NEAR(totals.mergedArea, totals.unmergedArea, 1e-9 * totals.unmergedArea) << name;
        EXPECT_NEAR(totals.mergedArea, exact, 1e-6 * exact) << name;
        EXPECT_LE(surface.TriangleCount(), 6 * groups) << name;
        ExpectClosedOrientedMesh(ExportSurfaceMesh(surface), name);
    }
}

struct CutStock {
    std::string name;
    std::function<void(hbkTriDexelStock&)> make;
};

class MergedCutStock : public ::testing::TestWithParam<int> {};

std::vector<CutStock> CutStocks() {
    const hbkVec3 lo{0, 0, 0}, hi{20, 12, 6};
    return {
        {"pocketed box",
         [=](hbkTriDexelStock& s) {
             // two levels of two rings, the rings touching as in the pocket sample
             s.Fill(hbkBoxSolid(lo, hi));
             std::vector<hbkLinearMove> moves;
             hbkVec3 at{10, 6, 7};
             auto to = [&](double x, double y, double z) {
                 moves.push_back({at, {x, y, z}});
                 at = {x, y, z};
             };
             for (const double z : {5.2, 4.1}) {
                 to(10, 6, z);
                 to(7, 5.4, z), to(13, 5.4, z), to(13, 6.6, z), to(7, 6.6, z), to(7, 5.4, z);
                 to(5, 4, z), to(15, 4, z), to(15, 8, z), to(5, 8, z), to(5, 4, z), to(10, 6, z);
             }
             s.RemoveLinearMoves(CuttingTool(FlatEndMill(1, 10)), moves.data(), moves.size());
         }},
        {"ball groove",
         [=](hbkTriDexelStock& s) {
             s.Fill(hbkBoxSolid(lo, hi));
             const std::vector<hbkLinearMove> moves{{{2, 3, 5}, {18, 3.3, 5}}, {{3, 10, 5.5}, {17, 5, 4.6}}};
             s.RemoveLinearMoves(CuttingTool(BallEndMill(1.5, 10)), moves.data(), moves.size());
         }},
        {"turned shoulder",
         [](hbkTriDexelStock& s) {
             // about the x axis (profile: radius, height): radius 5 up to 8 mm, then 3.5 up to 18
             const hbkProfile profile{hbkProfileElement::Line({0, 0}, {5, 0}), hbkProfileElement::Line({5, 0}, {5, 8}),
                                      hbkProfileElement::Line({5, 8}, {3.5, 8}),
                                      hbkProfileElement::Line({3.5, 8}, {3.5, 18}),
                                      hbkProfileElement::Line({3.5, 18}, {0, 18}),
                                      hbkProfileElement::Line({0, 18}, {0, 0})};
             s.Fill(hbkRevolvedProfileSolid(profile, {1, 6, 6}, {1, 0, 0}));
         }},
    };
}

TEST_P(MergedCutStock, IsClosedAndMadeOfTheExtractionsVertices) {
    const CutStock c = CutStocks()[static_cast<std::size_t>(GetParam())];
    hbkTriDexelStock stock({0, 0, 0}, {20, 12, 12}, 0.1);
    c.make(stock);
    hbkStockSurface surface(stock);
    surface.Update();
    const double enclosed = ExpectClosedOrientedMesh(ExportSurfaceMesh(surface), c.name);
    EXPECT_GT(enclosed, 0) << c.name << ": outward";
    const Totals totals = ExpectMergedFromTheExtraction(stock, surface, c.name);
    // within a quarter pitch of the extraction both ways, no triangle turned over
    const Deviation deviation = MeasureDeviation(stock, surface);
    EXPECT_LE(deviation.mergedToExtracted, stock.Pitch() / 4) << c.name;
    EXPECT_LE(deviation.extractedToMerged, stock.Pitch() / 4) << c.name;
    EXPECT_EQ(deviation.turned, 0) << c.name;
    EXPECT_NEAR(totals.mergedArea, totals.unmergedArea, 1e-3 * totals.unmergedArea) << c.name;
    hbkSurfaceVolume volume(stock, surface);
    double unmergedSum = 0;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        unmergedSum += surface.GroupVolume(id);
    }
    EXPECT_EQ(volume.Volume(), unmergedSum) << c.name;
    EXPECT_NEAR(enclosed, volume.Volume(), 1e-3 * volume.Volume()) << c.name;
    EXPECT_LT(totals.merged * 3, totals.unmerged) << c.name;
    std::cout << c.name << ": " << totals.unmerged << " triangles unmerged, " << totals.merged
              << " merged; farthest merged point from the extraction " << deviation.mergedToExtracted
              << " mm, extracted point from the merged surface " << deviation.extractedToMerged << " mm\n";
}

// Each block's extraction with its halo, as the surface makes it before merging.
std::vector<hbkSurfaceGroup> Extractions(const hbkTriDexelStock& stock, const hbkStockSurface& surface) {
    std::vector<hbkSurfaceGroup> all(static_cast<std::size_t>(surface.GroupCount()));
    hbkExtractionScratch scratch;
    hbkBlockHalo halo;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        int lo[3], hi[3];
        BlockOf(stock, surface, id, lo, hi);
        ExtractSurfaceBlock(stock, lo, hi, scratch, all[static_cast<std::size_t>(id)], halo);
    }
    return all;
}

// After a move the surface extracts the blocks the move may have reached, but merges only those
// whose extraction changed; the groups and volume shares are still those of a fresh surface.
TEST(SurfaceMerge, AMoveMergesOnlyTheBlocksWhoseExtractionChanged) {
    const hbkVec3 lo{0, 0, 0}, hi{20, 12, 6};
    hbkTriDexelStock stock(lo, hi, 0.1);
    stock.Fill(hbkBoxSolid(lo, hi));
    hbkStockSurface surface(stock);
    surface.Update();
    EXPECT_EQ(surface.LastUpdate().merged, surface.LastUpdate().extracted);
    struct Move {
        std::string name;
        hbkLinearMove move;
    };
    // a plunge, a slot along a block border, a pass in the air above the stock
    const std::vector<Move> moves{{"plunge", {{5.3, 4.1, 8}, {5.3, 4.1, 4.5}}},
                                  {"slot", {{2, 3.2, 5.2}, {14, 3.2, 5.2}}},
                                  {"air", {{2, 2, 9}, {18, 10, 9}}}};
    std::size_t extracted = 0, merged = 0;
    for (const Move& m : moves) {
        const std::vector<hbkSurfaceGroup> before = Extractions(stock, surface);
        stock.RemoveLinearMoves(CuttingTool(FlatEndMill(1, 10)), &m.move, 1);
        surface.Update();
        const std::vector<hbkSurfaceGroup> after = Extractions(stock, surface);
        std::size_t differ = 0;
        for (std::size_t b = 0; b < before.size(); ++b) {
            differ += before[b] == after[b] ? 0 : 1;
        }
        const hbkStockSurface::UpdateCounts counts = surface.LastUpdate();
        EXPECT_EQ(counts.merged, differ) << m.name;
        EXPECT_EQ(differ > 0, m.name != "air") << m.name;
        extracted += counts.extracted;
        merged += counts.merged;
        hbkStockSurface fresh(stock);
        fresh.Update();
        int wrong = 0;
        for (int32_t id = 0; id < surface.GroupCount(); ++id) {
            if (!(surface.Group(id) == fresh.Group(id)) && ++wrong <= 3) {
                ADD_FAILURE() << m.name << ": group " << id << " differs from a fresh surface's";
            }
            if (surface.GroupVolume(id) != fresh.GroupVolume(id) && ++wrong <= 3) {
                ADD_FAILURE() << m.name << ": group " << id << " volume share differs from a fresh surface's";
            }
        }
    }
    // the dirty margin reaches blocks the moves left as they were: extracted, not merged
    EXPECT_GT(extracted, merged);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergedCutStock, ::testing::Range(0, static_cast<int>(CutStocks().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string n = CutStocks()[static_cast<std::size_t>(info.param)].name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return n;
                         });

} // namespace
