// Refreshing the gouge labels as every drawn frame does (hbkLabelHandler::UpdateDeviationLabels):
// the engine reports its gouge spots and each is merged into the labels, which the handler
// keeps for every spot reported since the file was opened.
//
// BM_Refresh/<labels>/<reported>: a handler that already holds <labels> labels gets <reported>
// spots, all of them known, spread over the labels (the others become invalid). The engine's
// copy of its record list is part of the time, as the program pays it too.
// BM_FirstRefresh/<reported>: the same number of new spots into a new handler.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/api/testing/hbRecordingEngine.h"
#include "overlays/hbkLabelHandler.h"

namespace {

class SpotEngine : public CalvexTesting::RecordingEngine {
public:
    SpotEngine() { SetCountOnly(true); }
    bool GetTargetPart(hbkMeshPointer&, int32_t) override { return true; }
    std::vector<hbkDeviationRecord> GetGougeRecords() override { return spots; }

    std::vector<hbkDeviationRecord> spots;
};

// Spot i on a wavy surface of 0.1 mm pitch, 400 spots a row.
hbkDeviationRecord Spot(int64_t i) {
    hbkDeviationRecord record;
    record.position[0] = static_cast<float>(i % 400) * 0.1f;
    record.position[1] = static_cast<float>(i / 400) * 0.1f;
    record.position[2] = std::sin(record.position[0]) * std::cos(record.position[1]);
    record.deviation = -0.01f - 0.001f * static_cast<float>(i % 7);
    record.moveNumber = static_cast<int32_t>(i / 50);
    record.toolNumber = 1;
    record.targetId = 0;
    return record;
}

void BM_Refresh(benchmark::State& state) {
    const int64_t labels = state.range(0);
    const int64_t reported = state.range(1);
    SpotEngine engine;
    CalvexUtil::hbkLabelHandler handler(&engine);
    handler.SetShowGougeLabels(true);
    for (int64_t i = 0; i < labels; ++i)
        engine.spots.push_back(Spot(i));
    handler.UpdateDeviationLabels();
    engine.spots.clear();
    const int64_t stride = labels / reported;
    for (int64_t i = 0; i < reported; ++i)
        engine.spots.push_back(Spot(i * stride));
    for (auto _ : state)
        handler.UpdateDeviationLabels();
    if (handler.GetGougeLabels().size() != static_cast<std::size_t>(labels))
        state.SkipWithError("the refresh added labels");
    state.SetItemsProcessed(state.iterations() * reported);
}
BENCHMARK(BM_Refresh)->Args({100000, 100000})->Args({100000, 10000})->Args({200000, 100000})->Unit(benchmark::kMillisecond);

void BM_FirstRefresh(benchmark::State& state) {
    SpotEngine engine;
    for (int64_t i = 0; i < state.range(0); ++i)
        engine.spots.push_back(Spot(i));
    for (auto _ : state) {
        state.PauseTiming();
        auto handler = std::make_unique<CalvexUtil::hbkLabelHandler>(&engine);
        handler->SetShowGougeLabels(true);
        state.ResumeTiming();
        handler->UpdateDeviationLabels();
        state.PauseTiming();
        handler.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirstRefresh)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
