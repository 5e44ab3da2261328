// The four part meshes the tool view makes of one tool: a bull mill of diameter 10 (corner
// radius 1, flute length 20, tool length 50) on a revolved arbor (diameter 20, height 40) and
// holder (diameter 40, height 60), one float dispatcher per part flag 1, 2, 4 and 8 at the
// drawing tolerance 0.0047589 and profile tolerance 0, each visited and asked for its mesh.
// Target: under 10 ms for the four meshes.
//
// The same four requests (part flags 1, 2, 4, 8, float, 0.0047589, profile tolerance 0) of a
// chain saw (blade and cylindrical holder), a turning tool (insert and holder, converted on
// every request) and a speed-shape tool (the same body for every flag), each made by the
// branch's creator as the dispatcher makes it, in two sizes. Target: under 5 ms per tool.
//
// A job of 50 tools covering every kind of the tool model that has a mesh (one tool of each
// kind of toolmesh/tests/EveryToolKind.h, and ten more of other sizes and holders), each asked
// through the dispatcher for its four float part meshes as the tool view asks (0.0047589,
// profile tolerance 0); the requests a kind's creator refuses are left out. Target: the whole
// job under 500 ms on one core, no tool above 30 ms (the counters give the slowest tool's
// thread CPU time; its name is printed once).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/cloner/hbToolCloner.h"
#include "tools/revolved/hbBullMill.h"
#include "toolmesh/hbExtrudedToolMeshCreator.h"
#include "toolmesh/hbSawingToolMeshCreator.h"
#include "toolmesh/hbSpeedShapeToolMeshCreator.h"
#include "toolmesh/hbToolMeshCreator.h"
#include "toolmesh/tests/BranchTools.h"
#include "toolmesh/tests/EveryToolKind.h"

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

constexpr float kTolerance = 0.0047589f;

// The four part meshes, each from a creator made for its flag.
void FourPartMeshes(benchmark::State& state,
                    const std::function<cadcam::hbToolMeshBase<float>*(int flags)>& makeCreator) {
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (const int flags : {1, 2, 4, 8}) {
            const std::unique_ptr<cadcam::hbToolMeshBase<float>> creator(makeCreator(flags));
            cadcam::hbToolMeshBase<float>::MeshPointer mesh;
            creator->GetMesh(mesh, false);
            triangles += mesh->GetTriangleCount();
            benchmark::DoNotOptimize(mesh.get());
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}

// Nose radius 10, blade 100 long; and a large one: nose radius 40, blade 600 long, tangent sides.
void ChainSawPartMeshes(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    const auto saw = large ? toolmeshtest::ChainSaw({4, 40, 0, 1, 100, 600, 300, 60})
                           : toolmeshtest::ChainSaw({2, 10, 1, 0, 20, 100, 60, 14});
    FourPartMeshes(state, [&](int flags) {
        return new cadcam::hbSawingToolMeshCreator<float>(saw, kTolerance, 0.0f, flags, 0.0f, {});
    });
}
BENCHMARK(ChainSawPartMeshes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A triangle insert in a turned holder; and a round insert of diameter 10 (arcs only).
void TurningToolPartMeshes(benchmark::State& state) {
    const auto kinds = toolmeshtest::TurningKinds();
    const auto& tool = *kinds[state.range(0) != 0 ? 5 : 0].tool;
    FourPartMeshes(state, [&](int flags) {
        return new cadcam::hbExtrudedToolMeshCreator<float>(tool, kTolerance, 0.0f, flags, {});
    });
}
BENCHMARK(TurningToolPartMeshes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Corner radius 0.5 (131 arc steps per corner); and 2 with no side angle (628 steps).
void SpeedShapePartMeshes(benchmark::State& state) {
    const auto tool = state.range(0) != 0 ? toolmeshtest::SpeedShape({8, 2, 5, 0, 6, 30})
                                          : toolmeshtest::SpeedShape({});
    FourPartMeshes(state, [&](int) { return new cadcam::hbSpeedShapeToolMeshCreator<float>(tool); });
}
BENCHMARK(SpeedShapePartMeshes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double ThreadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::vector<tooltest::ToolKind> FiftyTools() {
    using namespace cadcam;
    using tooltest::ToolPointer;
    std::vector<tooltest::ToolKind> tools;
    for (tooltest::ToolKind& kind : toolmeshtest::EveryToolKind())
        if (kind.name != "generic sawing tool")
            tools.push_back(std::move(kind));
    const auto add = [&](const std::string& name, ToolPointer tool) { tools.push_back({name, tool, 0, 0, 0}); };
    const hbHolderDefinition<double> h = CreateCylindricalHolder(40, 60, 1);
    const hbArborDefinition<double> a = CreateCylindricalArbor(20, 40, 1);
    add("end mill D 20", ToolPointer(new hbEndMill(20, h, 80, 40, a, 1)));
    add("end mill D 3", ToolPointer(new hbEndMill(3, h, 30, 8, a, 1)));
    add("bull mill D 16", ToolPointer(new hbBullMill(16, h, 60, 30, a, 3, 1)));
    add("ball mill D 6", ToolPointer(new hbSpherMill(6, h, 40, 15, a, 1)));
    add("drill D 8", ToolPointer(new hbDrill(8, h, 70, 50, a, 118, 1)));
    add("chain saw, nose radius 40", ToolPointer(new hbChainSawTool(toolmeshtest::ChainSaw({4, 40, 0, 1, 100, 600, 300, 60}))));
    add("speed-shape tool, corner radius 2", ToolPointer(new hbSpeedShapeTool(toolmeshtest::SpeedShape({8, 2, 5, 0, 6, 30}))));
    const auto turning = toolmeshtest::TurningKinds();
    for (const std::string name : {"triangle", "round", "groove"})
        for (const auto& kind : turning)
            if (kind.name == name)
                add(name + " turning tool, own holder", CloneTool(*kind.tool));
    return tools;
}

void FiftyToolJob(benchmark::State& state) {
    const std::vector<tooltest::ToolKind> tools = FiftyTools();
    if (tools.size() != 50) {
        state.SkipWithError("the job does not hold 50 tools");
        return;
    }
    double worst = 0;
    std::string worstName;
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (const tooltest::ToolKind& kind : tools) {
            const double start = ThreadCpuMilliseconds();
            for (const int flags : {1, 2, 4, 8}) {
                if (toolmeshtest::MeshRefused(kind.name, flags))
                    continue;
                cadcam::hbToolMeshCreator<float> dispatcher(kTolerance, 0.0f, flags, 0.0f);
                kind.tool->Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher));
                cadcam::hbToolMeshCreator<float>::MeshPointer mesh;
                dispatcher.GetMesh(mesh, false);
                triangles += mesh->GetTriangleCount();
                benchmark::DoNotOptimize(mesh.get());
            }
            if (const double spent = ThreadCpuMilliseconds() - start; spent > worst) {
                worst = spent;
                worstName = kind.name;
            }
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["slowest_tool_ms"] = worst;
    std::fprintf(stderr, "FiftyToolJob: slowest tool %s, %.2f ms\n", worstName.c_str(), worst);
}
BENCHMARK(FiftyToolJob)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
