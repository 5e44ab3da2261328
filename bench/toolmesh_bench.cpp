// The four part meshes the tool view makes of one tool: a bull mill of diameter 10 (corner
// radius 1, flute length 20, tool length 50) on a revolved arbor (diameter 20, height 40) and
// holder (diameter 40, height 60), one float dispatcher per part flag 1, 2, 4 and 8 at the
// drawing tolerance 0.0047589 and profile tolerance 0, each visited and asked for its mesh.
// Target: under 10 ms for the four meshes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbBullMill.h"
#include "toolmesh/hbToolMeshCreator.h"

namespace {

// Freed blocks stay in the heap: otherwise glibc hands the large weld buffers back to the
// system and every iteration pays a page fault per 4 KiB of fresh memory (as in
// mesh_weld_bench.cpp), which on this virtual machine outweighs the work measured.
const bool kHeapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    return true;
}();

void BullMillPartMeshes(benchmark::State& state) {
    const cadcam::hbBullMill tool(10, cadcam::CreateCylindricalHolder(40, 60, 1), 50, 20,
                                  cadcam::CreateCylindricalArbor(20, 40, 1), 1, 1);
    const float tolerance = 0.0047589f;
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (const int flags : {1, 2, 4, 8}) {
            cadcam::hbToolMeshCreator<float> dispatcher(tolerance, 0.0f, flags, 0.0f);
            tool.Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher));
            cadcam::hbToolMeshCreator<float>::MeshPointer mesh;
            dispatcher.GetMesh(mesh, false);
            triangles += mesh->GetTriangleCount();
            benchmark::DoNotOptimize(mesh.get());
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BullMillPartMeshes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
