// The engine's simulation and stock files, driven as the program drives them (run by hand:
// build/<dir>/bench/calvex_files_bench [rounds]). libhbCalvex.so is loaded from the runtime
// folder; job B1 of EngineBenchJobs.h (the 100 x 100 x 30 mm pocket at a pitch of 0.1 mm) is
// played through it (per move SetMoveNumber and SimulateLinearMove, a Draw every 100 moves).
// Then, in turn for the rounds asked (5 by default): SaveSimulation (".bin"), LoadSimulation
// into a second engine, SaveSimulationExtra (".wp"), LoadWorkpiece into a third engine, each
// timed alone; the medians are printed with the file sizes, the stock's memory (the same job
// removed by the core, hbkTriDexelStock::MemoryBytes) and the first Draw after a load, which
// extracts the loaded stock's whole surface. Files go to a fresh folder under the system's
// temporary folder, removed at the end.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineBenchJobs.h"
#include "EngineBenchTool.h"
#include "engine/api/hbCalvexExports.h"
#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkRenderer.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkBoxSolid.h"
#include "foundation/files/hbDynamicLibrary.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

class Library {
public:
    Library()
        : m_module(misc::LoadDynamicLibrary(misc::hbString(std::string(HB_RUNTIME_DIR "/libhbCalvex.so")))) {
        create = reinterpret_cast<CalvexUtil::hbCreateCalvexFunction>(
            misc::GetLibrarySymbol(m_module, CalvexUtil::kCreateCalvexSymbol));
        free = reinterpret_cast<CalvexUtil::hbFreeCalvexFunction>(
            misc::GetLibrarySymbol(m_module, CalvexUtil::kFreeCalvexSymbol));
    }
    ~Library() { misc::FreeDynamicLibrary(m_module); }
    CalvexUtil::hbCreateCalvexFunction create = nullptr;
    CalvexUtil::hbFreeCalvexFunction free = nullptr;

private:
    misc::hbModuleHandle m_module;
};

class NullRenderer : public CalvexUtil::hbkIndexedAbstractRenderer {
public:
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t) override {}
    void UpdateTriangleGroup(int32_t, const CalvexUtil::hbkRenderVertex*, uint64_t, bool, const uint32_t*, uint64_t,
                             uint64_t) override {}
    void UpdateLineGroup(int32_t, const CalvexUtil::hbkRenderLineVertex*, uint64_t, bool, const uint32_t*,
                         uint64_t) override {}
};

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

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string pattern = (std::filesystem::temp_directory_path() / "calvex_files_bench.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    Library library;
    using Engine = std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction>;
    Engine engine(library.create(), library.free);
    const std::vector<hbkLinearMove> moves = PocketMoves();
    engine->SetPrecision(float(kPitch));
    engine->SetBoxStock({float(kStockMin.x), float(kStockMin.y), float(kStockMin.z)},
                        {float(kStockMax.x), float(kStockMax.y), float(kStockMax.z)}, {}, {});
    engine->SetMoveTool({{JobTool(false), 0}});
    NullRenderer renderer;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        engine->SetMoveNumber(float(i + 1));
        engine->SimulateLinearMove(Pose(moves[i].start), Pose(moves[i].end));
        if ((i + 1) % 100 == 0)
            engine->Draw(&renderer);
    }
    engine->Draw(&renderer);

    // The same stock removed by the core, for its memory.
    hbkTriDexelStock core(kStockMin, kStockMax, kPitch);
    core.Fill(hbkBoxSolid(kStockMin, kStockMax));
    core.RemoveLinearMoves(Tool(false), moves.data(), moves.size());

    const std::string bin = (folder / "b1.bin").string(), wp = (folder / "b1.wp").string();
    std::vector<double> saveBin, loadBin, saveWp, loadWp, firstDraw;
    for (int round = 0; round < rounds; ++round) {
        saveBin.push_back(Seconds([&] { engine->SaveSimulation(misc::hbString(bin)); }));
        Engine loaded(library.create(), library.free);
        loadBin.push_back(Seconds([&] { loaded->LoadSimulation(misc::hbString(bin)); }));
        NullRenderer fresh;
        firstDraw.push_back(Seconds([&] { loaded->Draw(&fresh); }));
        saveWp.push_back(Seconds([&] { engine->SaveSimulationExtra(misc::hbString(wp)); }));
        Engine stock(library.create(), library.free);
        loadWp.push_back(Seconds([&] { stock->LoadWorkpiece(misc::hbString(wp)); }));
        if (loaded->GetCurrentVolume() != engine->GetCurrentVolume())
            std::fprintf(stderr, "the loaded stock's volume differs\n");
    }
    std::printf("B1 at %.2f mm after %zu moves: %llu segments, stock memory %.1f MB\n", kPitch, moves.size(),
                static_cast<unsigned long long>(core.SegmentCount()), core.MemoryBytes() / 1e6);
    std::printf(".bin %.1f MB: save %.3f s, load %.3f s (medians of %d); first Draw after the load %.3f s\n",
                std::filesystem::file_size(bin) / 1e6, Median(saveBin), Median(loadBin), rounds, Median(firstDraw));
    std::printf(".wp  %.1f MB: save %.3f s, load %.3f s\n", std::filesystem::file_size(wp) / 1e6, Median(saveWp),
                Median(loadWp));
    std::filesystem::remove_all(folder);
    return 0;
}
