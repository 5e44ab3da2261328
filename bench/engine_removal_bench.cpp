// Material-removal benchmarks of the engine (run by hand: build/<dir>/bench/engine_removal_bench).
//
// B1 pocket: stock 100 x 100 x 30 mm (top at z = 0), flat end mill of diameter 6, zig-zag over
//    x, y in [10, 90] in 1 mm moves, step-over 3 mm, 5 levels 2 mm apart.
// B2 surface: the same stock, ball-end mill of diameter 6, a zig-zag raster of 201 x 201
//    points 0.5 mm apart with the tip at z = -10 + 4 sin(x / 8) cos(y / 8).
// Arguments: threads, moves per call (0 = all moves in one call). The stock is built outside
// the timed region. Counters: moves per second, dexel segments after the job, bytes per
// segment (tile storage / segments) and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkRevolvedTool.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;

namespace {

constexpr double kPitch = 0.1;
const hbkVec3 kStockMin{0, 0, -30};
const hbkVec3 kStockMax{100, 100, 0};

double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0; // kB
        }
    }
    return 0;
}

hbkRevolvedTool Tool(bool ball) {
    const double R = 3, L = 40;
    hbkProfile profile;
    if (ball) {
        profile = {hbkProfileElement::Arc({0, 0}, {R, R}, {0, R}, true), hbkProfileElement::Line({R, R}, {R, L}),
                   hbkProfileElement::Line({R, L}, {0, L})};
    } else {
        profile = {hbkProfileElement::Line({0, 0}, {R, 0}), hbkProfileElement::Line({R, 0}, {R, L}),
                   hbkProfileElement::Line({R, L}, {0, L})};
    }
    hbkRevolvedTool tool;
    tool.SetPart(hbkRevolvedTool::cuttingPart, profile, true);
    return tool;
}

// Appends moves from the last point to p, in pieces of at most step mm.
void LineTo(std::vector<hbkLinearMove>& moves, hbkVec3& at, const hbkVec3& p, double step) {
    const double len = Length(p - at);
    const int n = std::max(1, static_cast<int>(std::ceil(len / step - 1e-9)));
    for (int i = 1; i <= n; ++i) {
        const hbkVec3 next = at + (static_cast<double>(i) / n) * (p - at);
        moves.push_back({i == 1 ? at : moves.back().end, next});
    }
    at = p;
}

std::vector<hbkLinearMove> PocketMoves() {
    std::vector<hbkLinearMove> moves;
    std::vector<double> rows;
    for (double y = 10; y <= 90 + 1e-9; y += 3) {
        rows.push_back(y);
    }
    hbkVec3 at{10, 10, 0};
    for (int level = 1; level <= 5; ++level) {
        const double z = -2.0 * level;
        LineTo(moves, at, {at.x, at.y, z}, 1.0); // plunge
        const bool forward = level % 2 == 1;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const double y = forward ? rows[r] : rows[rows.size() - 1 - r];
            if (r > 0) {
                LineTo(moves, at, {at.x, y, z}, 1.0); // step over
            }
            LineTo(moves, at, {at.x < 50 ? 90.0 : 10.0, y, z}, 1.0);
        }
    }
    return moves;
}

std::vector<hbkLinearMove> SurfaceMoves() {
    auto height = [](double x, double y) { return -10 + 4 * std::sin(x / 8) * std::cos(y / 8); };
    std::vector<hbkLinearMove> moves;
    hbkVec3 at{0, 0, height(0, 0)};
    for (int j = 0; j <= 200; ++j) {
        const double y = 0.5 * j;
        for (int n = 0; n <= 200; ++n) {
            const int i = j % 2 == 0 ? n : 200 - n;
            const double x = 0.5 * i;
            const hbkVec3 p{x, y, height(x, y)};
            if (n == 0 && j == 0) {
                continue;
            }
            moves.push_back({at, p});
            at = p;
        }
    }
    return moves;
}

void RunJob(benchmark::State& state, bool ball) {
    const int threads = static_cast<int>(state.range(0));
    const std::size_t perCall = static_cast<std::size_t>(state.range(1));
    const hbkRevolvedTool tool = Tool(ball);
    const std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
    uint64_t segments = 0;
    double bytesPerSegment = 0;
    double removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hbkTriDexelStock stock(kStockMin, kStockMax, kPitch);
        stock.SetThreadCount(threads);
        stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
        state.ResumeTiming();
        const std::size_t step = perCall == 0 ? moves.size() : perCall;
        for (std::size_t first = 0; first < moves.size(); first += step) {
            removed = stock.RemoveLinearMoves(tool, moves.data() + first, std::min(step, moves.size() - first))
                          .removedVolume;
        }
        state.PauseTiming();
        segments = stock.SegmentCount();
        bytesPerSegment = static_cast<double>(stock.MemoryBytes()) / static_cast<double>(segments);
        removed = stock.InitialVolume() - stock.CurrentVolume();
        state.ResumeTiming();
    }
    state.counters["moves"] = static_cast<double>(moves.size());
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves.size()) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["bytes/segment"] = bytesPerSegment;
    state.counters["removed_mm3"] = removed;
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

void B1Pocket(benchmark::State& state) { RunJob(state, false); }
void B2Surface(benchmark::State& state) { RunJob(state, true); }

} // namespace

BENCHMARK(B1Pocket)->ArgNames({"threads", "per_call"})->Args({1, 0})->Args({2, 0})->Args({4, 0})->Args({8, 0})->Args({1, 1})->Args({8, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(B2Surface)->ArgNames({"threads", "per_call"})->Args({1, 0})->Args({8, 0})->Args({1, 1})->Args({8, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
