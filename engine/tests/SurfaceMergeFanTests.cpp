// Flat-region merging on small hand-made meshes: a vertex inside a closed flat fan goes, and one
// whose fan holds an edge used twice the same way (no twin for it) or an open side stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/hbkSurfaceMerge.h"

using namespace calvex;

namespace {

// A unit square in z = 0 around a centre vertex 0 at (0.5, 0.5), corners 1 .. 4 counter-clockwise
// from (0, 0), its fan's triangles counter-clockwise seen from +z; extra triangles appended.
hbkSurfaceGroup SquareFan(const std::vector<uint32_t>& extra) {
    hbkSurfaceGroup g;
    g.positions = {0.5f, 0.5f, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    for (int v = 0; v < 5; ++v) {
        g.normals.insert(g.normals.end(), {0, 0, 1});
        g.cells.push_back(4 * static_cast<uint64_t>(v + 1));
    }
    g.indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    g.indices.insert(g.indices.end(), extra.begin(), extra.end());
    return g;
}

struct FanCase {
    const char* name;
    std::vector<uint32_t> extra;      // triangles added to the closed fan
    std::vector<uint32_t> removed;    // fan triangles (numbers) left out
    bool centreGoes;
};

class MergedFan : public ::testing::TestWithParam<FanCase> {};

TEST_P(MergedFan, KeepsTheCentreOnlyWhereItsFanIsNotOneClosedFlatRegion) {
    const FanCase& c = GetParam();
    hbkSurfaceGroup raw = SquareFan(c.extra);
    for (auto r = c.removed.rbegin(); r != c.removed.rend(); ++r) {
        raw.indices.erase(raw.indices.begin() + 3 * *r, raw.indices.begin() + 3 * *r + 3);
    }
    hbkBlockHalo halo;
    halo.ownTriangles = raw.TriangleCount();
    halo.ownVertices = raw.cells.size();
    halo.owners.assign(halo.ownTriangles, 13);
    hbkMergeScratch scratch;
    hbkSurfaceGroup out;
    MergeFlatRegions(raw, halo, 0.1, scratch, out);
    const bool centreKept = std::find(out.cells.begin(), out.cells.end(), raw.cells[0]) != out.cells.end();
    EXPECT_EQ(!centreKept, c.centreGoes);
    if (c.centreGoes) {
        EXPECT_EQ(out.TriangleCount(), 2u); // the square in two triangles
    }
    // every vertex given is one of the mesh's, with its position
    for (std::size_t v = 0; v < out.cells.size(); ++v) {
        const auto at = std::find(raw.cells.begin(), raw.cells.end(), out.cells[v]);
        ASSERT_NE(at, raw.cells.end());
        const std::size_t r = static_cast<std::size_t>(at - raw.cells.begin());
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(out.positions[3 * v + a], raw.positions[3 * r + a]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergedFan,
    ::testing::Values(FanCase{"ClosedFlatFan", {}, {}, true},
                      // the first triangle twice: its sides have no twins, the centre's fan is not one
                      FanCase{"ATriangleUsedTwice", {0, 1, 2}, {}, false},
                      // a triangle on the other side using the spoke 1 -> 0 again
                      FanCase{"ASpokeUsedTwiceTheSameWay", {1, 0, 3}, {}, false},
                      FanCase{"AnOpenFan", {}, {3}, false}),
    [](const ::testing::TestParamInfo<FanCase>& info) { return std::string(info.param.name); });

} // namespace
