#pragma once
// A renderer for the benchmarks that drive the engine library's Draw: it keeps nothing and
// counts what it is sent (calls: groups updated or deleted; indices: triangle indices).
#include <cstdint>

#include "engine/api/hbkRenderer.h"

namespace calvex::bench {

class CountingRenderer : public CalvexUtil::hbkIndexedAbstractRenderer {
public:
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t) override { ++calls; }
    void UpdateTriangleGroup(int32_t, const CalvexUtil::hbkRenderVertex*, uint64_t, bool, const uint32_t*,
                             uint64_t indexCount, uint64_t) override {
        ++calls;
        indices += indexCount;
    }
    void UpdateLineGroup(int32_t, const CalvexUtil::hbkRenderLineVertex*, uint64_t, bool, const uint32_t*,
                         uint64_t) override {}
    uint64_t calls = 0, indices = 0;
};

} // namespace calvex::bench
