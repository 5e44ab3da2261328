// The engine's simulation and stock files and its STL export, driven as the program drives
// them (run by hand: build/<dir>/bench/calvex_files_bench [rounds]). libhbCalvex.so is loaded
// from the runtime folder (EngineLibrary.h). Two jobs of different shapes are played through it
// (per move SetMoveNumber and SimulateLinearMove, a Draw every 100 moves):
//  - B1 of EngineBenchJobs.h: the 100 x 100 x 30 mm pocket of a flat end mill at 0.1 mm;
//  - the roughing job of TurningJobs.h at 0.1 mm: a bar of radius 40 and length 120 about z
//    turned by a diamond insert in spindle mode 1 (2,353 moves, rapid moves marked).
// Then, in turn for the rounds asked (5 by default): SaveSimulation (".bin"), LoadSimulation
// into a second engine, SaveSimulationExtra (".wp"), LoadWorkpiece into a third engine, and
// SaveStockMeshSTL to a file at the drawn surface's bound (0.2 pitch) and at 0 (the full
// extraction), each timed alone; the medians are printed with the file sizes, the stock's
// memory (the ".wp" read back by the library's own reader, hbkTriDexelStock::MemoryBytes) and
// the first Draw after a load, which extracts the loaded stock's whole surface. Files go to a
// fresh folder under the system's temporary folder, removed at the end.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CountingRenderer.h"
#include "EngineBenchJobs.h"
#include "EngineBenchTool.h"
#include "EngineLibrary.h"
#include "TurningJobTools.h"
#include "engine/api/hbMotraxCalvex.h"
#include "engine/calvex/hbkCalvexStockFile.h"
#include "engine/hbkSurfaceMerge.h"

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
    std::function<void(hbMotraxCalvex&)> setUp; // precision, stock, tool
    std::size_t moves;
    std::function<void(hbMotraxCalvex&, std::size_t)> move; // move k (0-based)
};

Job B1() {
    auto moves = std::make_shared<std::vector<hbkLinearMove>>(PocketMoves());
    return {"B1 (milled pocket)",
            [](hbMotraxCalvex& engine) {
                engine.SetPrecision(float(kPitch));
                engine.SetBoxStock({float(kStockMin.x), float(kStockMin.y), float(kStockMin.z)},
                                   {float(kStockMax.x), float(kStockMax.y), float(kStockMax.z)}, {}, {});
                engine.SetMoveTool({{JobTool(false), 0}});
            },
            moves->size(),
            [moves](hbMotraxCalvex& engine, std::size_t k) {
                engine.SimulateLinearMove(Pose((*moves)[k].start), Pose((*moves)[k].end));
            }};
}

Job TurnedBar() {
    auto path = std::make_shared<std::vector<TurningJobPoint>>(RoughingPath());
    return {"turned bar",
            [](hbMotraxCalvex& engine) {
                engine.SetPrecision(float(kPitch));
                engine.SetCylinderStock(float(kRoughingLength), float(kRoughingRadius), {0, 0, 0}, {0, 0, 1}, {}, {});
                engine.SetTurningRotaryAxis(2);
                engine.SetTurningSpindleMode(1);
                engine.SetMoveTool({{RoughingTool(), 0}});
            },
            path->size() - 1,
            [path](hbMotraxCalvex& engine, std::size_t k) {
                const TurningJobPoint &from = (*path)[k], &to = (*path)[k + 1];
                engine.SetRapidMove(to.rapid);
                engine.SimulateLinearMove(TurningPose(from.x, from.z), TurningPose(to.x, to.z));
            }};
}

// The stock's memory and segments as the engine holds it: the ".wp" read by the library's reader.
void PrintStock(const std::string& wp) {
    hbkFileReader file(misc::hbString(wp), {hbkFileKind::stock}, "calvex_files_bench");
    const std::unique_ptr<hbkCalvexStock> stock = ReadStock(file, hbkMemoryBudget::kNoLimit);
    std::printf("%llu segments, stock memory %.1f MB\n", static_cast<unsigned long long>(stock->Core().SegmentCount()),
                stock->Core().MemoryBytes() / 1e6);
}

void Run(const Job& job, int rounds, const std::filesystem::path& folder) {
    Engine engine = NewEngine();
    job.setUp(*engine);
    CountingRenderer renderer;
    for (std::size_t k = 0; k < job.moves; ++k) {
        engine->SetMoveNumber(float(k + 1));
        job.move(*engine, k);
        if ((k + 1) % 100 == 0)
            engine->Draw(&renderer);
    }
    engine->Draw(&renderer);

    const std::string bin = (folder / "job.bin").string(), wp = (folder / "job.wp").string();
    const std::string stl = (folder / "job.stl").string(), exact = (folder / "exact.stl").string();
    const float drawnBound = float(kCurvedBound * kPitch);
    std::vector<double> saveBin, loadBin, saveWp, loadWp, firstDraw, saveStl, saveExact;
    std::size_t triangles = 0, exactTriangles = 0;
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
        saveStl.push_back(Seconds([&] {
            triangles = engine->SaveStockMeshSTL(misc::hbString(stl), drawnBound)->GetTriangles().size();
        }));
        saveExact.push_back(Seconds([&] {
            exactTriangles = engine->SaveStockMeshSTL(misc::hbString(exact), 0)->GetTriangles().size();
        }));
    }
    std::printf("%s at %.2f mm after %zu moves: ", job.name, kPitch, job.moves);
    PrintStock(wp);
    std::printf("  .bin %.1f MB: save %.3f s, load %.3f s (medians of %d); first Draw after the load %.3f s\n",
                std::filesystem::file_size(bin) / 1e6, Median(saveBin), Median(loadBin), rounds, Median(firstDraw));
    std::printf("  .wp  %.1f MB: save %.3f s, load %.3f s\n", std::filesystem::file_size(wp) / 1e6, Median(saveWp),
                Median(loadWp));
    std::printf("  .stl at %.3f mm: %.1f MB, %zu triangles, export %.3f s\n", drawnBound,
                std::filesystem::file_size(stl) / 1e6, triangles, Median(saveStl));
    std::printf("  .stl at 0 (curved regions as extracted): %.1f MB, %zu triangles, export %.3f s\n",
                std::filesystem::file_size(exact) / 1e6, exactTriangles, Median(saveExact));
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
    Run(B1(), rounds, folder);
    Run(TurnedBar(), rounds, folder);
    std::filesystem::remove_all(folder);
    return 0;
}
