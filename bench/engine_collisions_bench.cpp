// Collision checks and chunks (run by hand: build/<dir>/bench/engine_collisions_bench).
//
// - BM_B1Checks: B1 (pocket, EngineBenchJobs.h, pitch 0.1 mm) through libhbCalvex.so as the
//   program drives it (per move SetMoveNumber and SimulateLinearMove, a Draw every 100 moves),
//   with every collision check off (checks 0) and with the arbor and holder checks on at a
//   tolerance of 0.5 mm (checks 1), and with a chunk-detection handler set (detection 1: the
//   chunks are counted at every Draw that follows a change), and with chunk collisions on
//   (chunk_collisions 1: every move asks for the chunks its tool's parts touch, so the chunks
//   are brought up to date after every cutting move). Counter: moves per second.
// - BM_ChunkCount: a 100 x 100 x 30 mm stock at 0.1 mm cut into 25 parts by eight slots
//   through its whole height; the time of finding its chunks (FindChunks): the count and ids
//   (all_grids 0, what GetNumberOfChunks and the detection handler need) and with the x and y
//   grids labelled for volumes and splits (all_grids 1); the chunk tracker labelling the whole
//   stock (all_grids 2, the tracker's first update).
//   Counter: chunks.
// - BM_ChunkUpdateAfterMove: the same stock; per iteration one cutting move (a 10 mm slot at
//   a changing place) and the update of the chunks after it, by the tracker (tracker 1) or by
//   the whole search (tracker 0). Counter: tiles labelled again per update.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CountingRenderer.h"
#include "EngineBenchJobs.h"
#include "EngineBenchTool.h"
#include "engine/api/hbCalvexExports.h"
#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkChunkDetectionHandler.h"
#include "engine/api/hbkRenderer.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkChunkTracker.h"
#include "engine/hbkChunks.h"
#include "engine/hbkTriDexelStock.h"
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

Library& TheLibrary() {
    static Library library;
    return library;
}

using calvex::bench::CountingRenderer;

class CountingHandler : public CalvexUtil::hbkChunkDetectionHandler {
public:
    void OnChunksDetected(hbMotraxCalvex*, int32_t, int32_t, int32_t, int32_t) override {}
};

void BM_B1Checks(benchmark::State& state) {
    const bool checks = state.range(0) != 0;
    const bool detection = state.range(1) != 0;
    const bool chunkCollisions = state.range(2) != 0;
    const std::vector<hbkLinearMove> moves = PocketMoves();
    std::size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> engine(TheLibrary().create(),
                                                                                 TheLibrary().free);
        engine->SetPrecision(float(kPitch));
        engine->SetBoxStock({float(kStockMin.x), float(kStockMin.y), float(kStockMin.z)},
                            {float(kStockMax.x), float(kStockMax.y), float(kStockMax.z)}, {}, {});
        ToolBehaviourRecord behaviour;
        engine->GetAddMaterial(behaviour, 0);
        for (hbkToolPart part : {hbkToolPart::Flute, hbkToolPart::Shaft, hbkToolPart::Arbor, hbkToolPart::Holder})
            behaviour.Part(part).collisionCheck = 0;
        behaviour.Part(hbkToolPart::Arbor).collisionCheck = checks;
        behaviour.Part(hbkToolPart::Holder).collisionCheck = checks;
        engine->AddMaterial(behaviour, 0);
        engine->SetToleranceC(0.5f);
        engine->SetToleranceD(0.5f);
        engine->SetMoveTool({{JobTool(false), 0}});
        if (detection)
            engine->SetChunkDetectionHandler(
                misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>(new CountingHandler));
        engine->SetChunkCollisionCheck(chunkCollisions);
        CountingRenderer renderer;
        engine->Draw(&renderer);
        state.ResumeTiming();
        for (std::size_t i = 0; i < moves.size(); ++i) {
            engine->SetMoveNumber(float(i + 1));
            engine->SimulateLinearMove(Pose(moves[i].start), Pose(moves[i].end));
            if ((i + 1) % 100 == 0)
                engine->Draw(&renderer);
        }
        engine->Draw(&renderer);
        std::vector<hbkCrashRecord> crashes;
        engine->GetCrashRecords(crashes);
        records = crashes.size();
        std::vector<hbkChunkCollisionRecord> chunkRecords;
        engine->GetChunkCollisions(chunkRecords);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["moves_per_s"] =
        benchmark::Counter(double(moves.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["crash_records"] = double(records);
}
BENCHMARK(BM_B1Checks)
    ->ArgNames({"checks", "detection", "chunk_collisions"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The 100 x 100 x 30 mm stock at 0.1 mm cut into 25 parts by eight slots through its height.
hbkTriDexelStock PartedStock(hbkRevolvedTool& tool) {
    hbkTriDexelStock stock(kStockMin, kStockMax, kPitch);
    stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
    tool.SetPart(hbkRevolvedTool::cuttingPart,
                 {hbkProfileElement::Line({0, 0}, {1, 0}), hbkProfileElement::Line({1, 0}, {1, 40}),
                  hbkProfileElement::Line({1, 40}, {0, 40})},
                 true);
    std::vector<hbkLinearMove> slots;
    for (double at : {20.0, 40.0, 60.0, 80.0}) {
        slots.push_back({{-5, at, -31}, {105, at, -31}, {0, 0, 1}});
        slots.push_back({{at, -5, -31}, {at, 105, -31}, {0, 0, 1}});
    }
    stock.RemoveLinearMoves(tool, slots.data(), slots.size());
    return stock;
}

void BM_ChunkCount(benchmark::State& state) {
    hbkRevolvedTool tool;
    const hbkTriDexelStock stock = PartedStock(tool);
    const int how = static_cast<int>(state.range(0));
    int chunks = 0;
    hbkChunkMap map;  // the engine keeps its map from one search to the next
    hbkChunkTracker tracker;
    uint64_t serial = 0;
    for (auto _ : state) {
        if (how == 2) {
            chunks = tracker.Update(stock, ++serial).count;  // a new serial: labelled whole
            continue;
        }
        FindChunks(stock, how == 1, map);
        chunks = map.count;
        benchmark::DoNotOptimize(map.volumes.data());
    }
    state.counters["chunks"] = chunks;
    state.counters["segments"] = double(stock.SegmentCount());
}
BENCHMARK(BM_ChunkCount)->ArgName("all_grids")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChunkUpdateAfterMove(benchmark::State& state) {
    hbkRevolvedTool tool;
    hbkTriDexelStock stock = PartedStock(tool);
    const bool tracked = state.range(0) != 0;
    hbkChunkMap map;
    hbkChunkTracker tracker;
    tracker.Update(stock, 1);
    FindChunks(stock, false, map);
    int chunks = 0;
    double tiles = 0;
    int n = 0;
    for (auto _ : state) {
        // a 10 mm slot 5 mm deep somewhere in the stock
        const double x = 5 + (n * 37) % 90, y = 5 + (n * 53) % 85, z = kStockMax.z - 5;
        ++n;
        const hbkLinearMove move{{x, y, z}, {x, y + 10, z}, {0, 0, 1}};
        stock.RemoveLinearMoves(tool, &move, 1);
        if (tracked) {
            chunks = tracker.Update(stock, 1).count;
            tiles += tracker.LastRelabelledTiles();
        } else {
            FindChunks(stock, false, map);
            chunks = map.count;
        }
    }
    state.counters["chunks"] = chunks;
    state.counters["tiles_per_update"] = n > 0 ? tiles / n : 0;
}
BENCHMARK(BM_ChunkUpdateAfterMove)->ArgName("tracker")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
