/*
 * Builds the synthetic benchmark stock as data only; nothing is drawn here. MakeBenchmarkGroup
 * derives a group entirely from its number: it fills the grid vertices first, then walks the quads
 * and copies from those vertices, so the indexed form and the triangle records describe the same
 * geometry. GetBenchmarkStock makes one shared stock on its first call, and later calls return
 * that same object.
 */
#include "render/tests/support/hbBenchmarkStock.h"

namespace CalvexTest {

namespace {
constexpr int kVerticesX = kBenchmarkQuadsX + 1, kVerticesY = kBenchmarkQuadsY + 1;
} // namespace

hbBenchmarkGroup MakeBenchmarkGroup(int g) {
    hbBenchmarkGroup group;
    const float tileW = 8.0f / kBenchmarkTilesX, tileH = 6.0f / kBenchmarkTilesY;
    // The remainder gives the column and the integer division the row: group 41 is column 1, row
    // 1, so its corner is x = -4 + 0.2 = -3.8, y = -3 + 0.24 = -2.76.
    const float x0 = -4.0f + tileW * static_cast<float>(g % kBenchmarkTilesX);
    const float y0 = -3.0f + tileH * static_cast<float>(g / kBenchmarkTilesX);
    const float colour[4] = {0.3f + 0.7f * static_cast<float>(g % 7) / 6.0f, 0.6f, 0.3f, 1.0f};
    for (int j = 0; j < kVerticesY; ++j)
        for (int i = 0; i < kVerticesX; ++i) {
            float x = x0 + tileW * static_cast<float>(i) / kBenchmarkQuadsX, y = y0 + tileH * static_cast<float>(j) / kBenchmarkQuadsY;
            float z = -5.0f - 0.2f * x * x - 0.1f * y * y;
            group.vertices.push_back({{colour[0], colour[1], colour[2], colour[3]}, {x, y, z}, {-0.4f * x, -0.2f * y, 1.0f}});
        }
    // A group has 26 * 21 = 546 vertices, so group 2 starts at id 1092 and no two groups share an
    // id.
    const int32_t firstId = g * kVerticesX * kVerticesY;  // the engine's ids, dense within a group
    for (int j = 0; j < kBenchmarkQuadsY; ++j)
        for (int i = 0; i < kBenchmarkQuadsX; ++i) {
            uint32_t a = static_cast<uint32_t>(j * kVerticesX + i), b = a + 1, c = a + kVerticesX, d = c + 1;
            // Both triangles run counter-clockwise in x and y; the first quad gives {0, 1, 26} and
            // {26, 1, 27}.
            const uint32_t corners[2][3] = {{a, b, c}, {c, b, d}};
            for (const auto& corner : corners) {
                CalvexUtil::hbkRenderTriangle t{};
                for (int k = 0; k < 3; ++k) {
                    const CalvexUtil::hbkRenderVertex& v = group.vertices[corner[k]];
                    group.indices.push_back(corner[k]);
                    for (int m = 0; m < 3; ++m) {
                        t.positions[k][m] = v.position[m];
                        t.normals[k][m] = v.normal[m];
                    }
                    for (int m = 0; m < 4; ++m)
                        t.colors[k][m] = v.color[m];
                    t.vertexIds[k] = firstId + static_cast<int32_t>(corner[k]);
                }
                group.triangles.push_back(t);
            }
        }
    return group;
}

hbBenchmarkStock::hbBenchmarkStock() : context(kBenchmarkWidth, kBenchmarkHeight) {
    for (int g = 0; g < kBenchmarkGroups; ++g)
        groups.push_back(MakeBenchmarkGroup(g));
    // The wrapper is given no context, so ours must be current before it is made.
    context.MakeCurrent();
    selected.emplace();
}

hbBenchmarkStock& GetBenchmarkStock() {
    static hbBenchmarkStock stock;
    return stock;
}

} // namespace CalvexTest
