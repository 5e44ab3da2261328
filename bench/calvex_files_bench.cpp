// The engine's simulation and stock files and its STL export, driven as the program drives
// them (run by hand: build/<dir>/bench/calvex_files_bench [rounds]). libhbCalvex.so is loaded
// from the runtime folder (EngineLibrary.h). Two jobs are played through it (per move
// SetMoveNumber and SimulateLinearMove, a Draw every 100 moves): B1 of EngineBenchJobs.h (the
// 100 x 100 x 30 mm pocket at a pitch of 0.1 mm) and the pocket sample (100 x 60 x 30 mm, a tool
// of radius 5, the same pitch). Then, in turn for the rounds asked (5 by default):
// SaveSimulation (".bin"), LoadSimulation into a second engine, SaveSimulationExtra (".wp"),
// LoadWorkpiece into a third engine, SaveStockMeshSTL to a file, each timed alone; the medians
// are printed with the file sizes, the stock's memory (the same job removed by the core,
// hbkTriDexelStock::MemoryBytes) and the first Draw after a load, which extracts the loaded
// stock's whole surface. Files go to a fresh folder under the system's temporary folder,
// removed at the end.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CountingRenderer.h"
#include "EngineBenchJobs.h"
#include "EngineBenchTool.h"
#include "EngineLibrary.h"
#include "engine/api/hbMotraxCalvex.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

using Engine = std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction>;

Engine NewEngine() { return Engine(TheLibrary().create(), TheLibrary().free); }

struct Job {
    const char* name;
    hbkVec3 min, max;
    std::vector<hbkLinearMove> moves;
    double toolRadius;
};

void Run(const Job& job, int rounds, const std::filesystem::path& folder) {
    Engine engine = NewEngine();
    engine->SetPrecision(float(kPitch));
    engine->SetBoxStock({float(job.min.x), float(job.min.y), float(job.min.z)},
                        {float(job.max.x), float(job.max.y), float(job.max.z)}, {}, {});
    engine->SetMoveTool({{JobTool(false, job.toolRadius), 0}});
    CountingRenderer renderer;
    for (std::size_t i = 0; i < job.moves.size(); ++i) {
        engine->SetMoveNumber(float(i + 1));
        engine->SimulateLinearMove(Pose(job.moves[i].start), Pose(job.moves[i].end));
        if ((i + 1) % 100 == 0)
            engine->Draw(&renderer);
    }
    engine->Draw(&renderer);

    // The same stock removed by the core, for its memory.
    hbkTriDexelStock core(job.min, job.max, kPitch);
    core.Fill(hbkBoxSolid(job.min, job.max));
    core.RemoveLinearMoves(Tool(false, job.toolRadius), job.moves.data(), job.moves.size());

    const std::string bin = (folder / "job.bin").string(), wp = (folder / "job.wp").string();
    const std::string stl = (folder / "job.stl").string();
    std::vector<double> saveBin, loadBin, saveWp, loadWp, firstDraw, saveStl;
    std::size_t triangles = 0;
    for (int round = 0; round < rounds; ++round) {
        saveBin.push_back(Seconds([&] { engine->SaveSimulation(misc::hbString(bin)); }));
        Engine loaded = NewEngine();
        loadBin.push_back(Seconds([&] { loaded->LoadSimulation(misc::hbString(bin)); }));
        CountingRenderer fresh;
        firstDraw.push_back(Seconds([&] { loaded->Draw(&fresh); }));
        saveWp.push_back(Seconds([&] { engine->SaveSimulationExtra(misc::hbString(wp)); }));
        Engine stock = NewEngine();
        loadWp.push_back(Seconds([&] { stock->LoadWorkpiece(misc::hbString(wp)); }));
        if (loaded->GetCurrentVolume() != engine->GetCurrentVolume())
            std::fprintf(stderr, "the loaded stock's volume differs\n");
        saveStl.push_back(
            Seconds([&] { triangles = engine->SaveStockMeshSTL(misc::hbString(stl), 0)->GetTriangles().size(); }));
    }
    std::printf("%s at %.2f mm after %zu moves: %llu segments, stock memory %.1f MB\n", job.name, kPitch,
                job.moves.size(), static_cast<unsigned long long>(core.SegmentCount()), core.MemoryBytes() / 1e6);
    std::printf("  .bin %.1f MB: save %.3f s, load %.3f s (medians of %d); first Draw after the load %.3f s\n",
                std::filesystem::file_size(bin) / 1e6, Median(saveBin), Median(loadBin), rounds, Median(firstDraw));
    std::printf("  .wp  %.1f MB: save %.3f s, load %.3f s\n", std::filesystem::file_size(wp) / 1e6, Median(saveWp),
                Median(loadWp));
    std::printf("  .stl %.1f MB, %zu triangles: export %.3f s\n", std::filesystem::file_size(stl) / 1e6, triangles,
                Median(saveStl));
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string pattern = (std::filesystem::temp_directory_path() / "calvex_files_bench.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    Run({"B1", kStockMin, kStockMax, PocketMoves(), 3}, rounds, folder);
    Run({"pocket sample", kSampleStockMin, kSampleStockMax, PocketSampleMoves(), kSampleToolRadius}, rounds, folder);
    std::filesystem::remove_all(folder);
    return 0;
}
