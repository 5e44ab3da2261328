#pragma once
// The synthetic stock of the drawing benchmarks: 1,000,000 triangles in 1,000 groups, each
// group a 25 x 20 grid of quads (1,000 triangles over 546 vertices) on its own tile of a
// 40 x 25 tiling of the view rectangle [-4, 4] x [-3, 3], a gently curved surface at z about -5.
// Each group comes in both renderer forms: 546 vertices with 3,000 indices for the indexed
// renderers, 1,000 triangle records whose corners carry the engine's shared vertex ids (dense
// within a group) for the plain ones.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/api/hbkRenderRecords.h"
#include "render/hbGLContextWrapper.h"
#include "render/tests/support/hbHeadlessGLContext.h"

namespace CalvexTest {

constexpr int kBenchmarkGroups = 1000;
constexpr int kBenchmarkTilesX = 40, kBenchmarkTilesY = 25;
constexpr int kBenchmarkQuadsX = 25, kBenchmarkQuadsY = 20;
constexpr int kBenchmarkWidth = 640, kBenchmarkHeight = 480;

struct hbBenchmarkGroup {
    std::vector<CalvexUtil::hbkRenderVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<CalvexUtil::hbkRenderTriangle> triangles;
};

// Group g (0 <= g < kBenchmarkGroups) of the synthetic stock.
hbBenchmarkGroup MakeBenchmarkGroup(int g);

// The offscreen context (kBenchmarkWidth x kBenchmarkHeight) and every group, made once on
// first use; the context stays current and selected for the whole run.
struct hbBenchmarkStock {
    hbBenchmarkStock();
    hbHeadlessGLContext context;
    std::optional<CalvexUtil::hbGLContextWrapper> selected;
    std::vector<hbBenchmarkGroup> groups;
};
hbBenchmarkStock& GetBenchmarkStock();

} // namespace CalvexTest
