// Digests of what the engine library gives the program over the benchmark jobs, for proving
// that a change of the engine keeps its results bit for bit (run by hand:
// build/<dir>/bench/calvex_job_digest [library] [B2 moves] [B1 moves]). The library (default: the runtime
// folder's libhbCalvex.so) is loaded with dlopen and driven as calvex_interface_bench drives it:
// B1 (pocket, whole unless a count is given) and the first moves of B2 (surface, 1,500 unless
// given; either count may be 0 to leave that job out) at pitch 0.1 mm, a
// Draw every 100 moves and at the end, then InvalidateWorkpiece and a Draw of everything.
// Printed per job: an FNV-1a digest of every push and deletion (group id, vertex and index
// bytes) in order, one of the final whole redraw, one of the current volume's bits after each
// Draw, and the final volume and triangle count.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EngineBenchJobs.h"
#include "EngineBenchTool.h"
#include "engine/api/hbCalvexExports.h"
#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkRenderer.h"
#include "foundation/files/hbDynamicLibrary.h"
#include "StockDigest.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

class DigestRenderer : public CalvexUtil::hbkIndexedAbstractRenderer {
public:
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t id) override {
        digest.Add(int32_t(-1));
        digest.Add(id);
    }
    void UpdateTriangleGroup(int32_t id, const CalvexUtil::hbkRenderVertex* vertices, uint64_t vertexCount, bool,
                             const uint32_t* indices, uint64_t indexCount, uint64_t) override {
        digest.Add(id);
        digest.Add(vertices, vertexCount * sizeof *vertices);
        digest.Add(indices, indexCount * sizeof *indices);
    }
    void UpdateLineGroup(int32_t, const CalvexUtil::hbkRenderLineVertex*, uint64_t, bool, const uint32_t*,
                         uint64_t) override {}
    Digest digest;
};

void Run(CalvexUtil::hbCreateCalvexFunction create, CalvexUtil::hbFreeCalvexFunction free, bool ball,
         std::size_t count) {
    std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
    if (count < moves.size())
        moves.resize(count);
    std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> engine(create(), free);
    engine->SetPrecision(float(kPitch));
    engine->SetBoxStock({float(kStockMin.x), float(kStockMin.y), float(kStockMin.z)},
                        {float(kStockMax.x), float(kStockMax.y), float(kStockMax.z)}, {}, {});
    engine->SetMoveTool({{JobTool(ball), 0}});
    DigestRenderer renderer;
    Digest volumes;
    const auto draw = [&] {
        engine->Draw(&renderer);
        volumes.Add(engine->GetCurrentVolume());
    };
    draw();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        engine->SetMoveNumber(float(i + 1));
        engine->SimulateLinearMove(Pose(moves[i].start), Pose(moves[i].end));
        if ((i + 1) % 100 == 0)
            draw();
    }
    draw();
    DigestRenderer whole;
    engine->InvalidateWorkpiece();
    engine->Draw(&whole);
    std::printf("%s %zu moves: pushes %016llx redraw %016llx volumes %016llx volume %.9g triangles %d\n",
                ball ? "B2" : "B1", moves.size(), (unsigned long long)renderer.digest.value,
                (unsigned long long)whole.digest.value, (unsigned long long)volumes.value,
                double(engine->GetCurrentVolume()), engine->GetDrawnTriangles());
}

} // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : HB_RUNTIME_DIR "/libhbCalvex.so";
    const std::size_t b2 = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1500;
    const std::size_t b1 = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : SIZE_MAX;
    misc::hbModuleHandle module = misc::LoadDynamicLibrary(misc::hbString(path));
    const auto create = reinterpret_cast<CalvexUtil::hbCreateCalvexFunction>(
        misc::GetLibrarySymbol(module, CalvexUtil::kCreateCalvexSymbol));
    const auto free = reinterpret_cast<CalvexUtil::hbFreeCalvexFunction>(
        misc::GetLibrarySymbol(module, CalvexUtil::kFreeCalvexSymbol));
    if (b1 > 0)
        Run(create, free, false, b1);
    if (b2 > 0)
        Run(create, free, true, b2);
    misc::FreeDynamicLibrary(module);
    return 0;
}
