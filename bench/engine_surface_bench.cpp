// Surface-extraction benchmarks of the engine (run by hand: build/<dir>/bench/engine_surface_bench).
//
// The jobs B1 (pocket) and B2 (surface) of engine_removal_bench at a pitch of 0.1 mm, played
// one move per call; after each move the surface re-extracts the blocks the move touched.
// Counters: the median and 90th percentile time of one move plus its re-extraction (and the
// median of the removal alone, and the median processor time of all threads for one move: on
// a machine shared with other work it shows the work itself), the time
// of the first (whole) extraction of the uncut stock and of a fresh whole extraction of the
// final stock, its triangles, the mean number of blocks re-extracted per move. Arguments:
// threads, cells per block, moves played and timed one by one (0: all; the rest are then
// removed in one call, untimed, before the final extraction).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <vector>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkRevolvedTool.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;

namespace {

constexpr double kPitch = 0.1;
const hbkVec3 kStockMin{0, 0, -30};
const hbkVec3 kStockMax{100, 100, 0};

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
        LineTo(moves, at, {at.x, at.y, z}, 1.0);
        const bool forward = level % 2 == 1;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const double y = forward ? rows[r] : rows[rows.size() - 1 - r];
            if (r > 0) {
                LineTo(moves, at, {at.x, y, z}, 1.0);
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
            const hbkVec3 p{0.5 * i, y, height(0.5 * i, y)};
            if (n == 0 && j == 0) {
                continue;
            }
            moves.push_back({at, p});
            at = p;
        }
    }
    return moves;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Processor time of the whole process (all threads), seconds.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void RunJob(benchmark::State& state, bool ball) {
    const int threads = static_cast<int>(state.range(0));
    const int blockCells = static_cast<int>(state.range(1));
    const std::size_t limit = static_cast<std::size_t>(state.range(2));
    const hbkRevolvedTool tool = Tool(ball);
    const std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
    const std::size_t timed = limit > 0 && limit < moves.size() ? limit : moves.size();
    std::vector<double> perMove, removalOnly, perMoveProcessor;
    double firstExtraction = 0, finalExtraction = 0, triangles = 0, blocks = 0;
    for (auto _ : state) {
        hbkTriDexelStock stock(kStockMin, kStockMax, kPitch);
        stock.SetThreadCount(threads);
        stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
        hbkStockSurface surface(stock, blockCells);
        auto t0 = std::chrono::steady_clock::now();
        surface.Update();
        firstExtraction = Seconds(std::chrono::steady_clock::now() - t0);
        perMove.clear();
        removalOnly.clear();
        perMoveProcessor.clear();
        for (std::size_t n = 0; n < timed; ++n) {
            const hbkLinearMove& m = moves[n];
            t0 = std::chrono::steady_clock::now();
            const double c0 = ProcessSeconds();
            stock.RemoveLinearMoves(tool, &m, 1);
            removalOnly.push_back(Seconds(std::chrono::steady_clock::now() - t0));
            blocks += static_cast<double>(surface.Update());
            perMove.push_back(Seconds(std::chrono::steady_clock::now() - t0));
            perMoveProcessor.push_back(ProcessSeconds() - c0);
        }
        stock.RemoveLinearMoves(tool, moves.data() + timed, moves.size() - timed);
        hbkStockSurface fresh(stock, blockCells);
        t0 = std::chrono::steady_clock::now();
        fresh.Update();
        finalExtraction = Seconds(std::chrono::steady_clock::now() - t0);
        triangles = static_cast<double>(fresh.TriangleCount());
    }
    std::sort(perMove.begin(), perMove.end());
    std::sort(removalOnly.begin(), removalOnly.end());
    std::sort(perMoveProcessor.begin(), perMoveProcessor.end());
    state.counters["median_move_cpu_ms"] = 1e3 * perMoveProcessor[perMoveProcessor.size() / 2];
    state.counters["median_removal_ms"] = 1e3 * removalOnly[removalOnly.size() / 2];
    state.counters["moves"] = static_cast<double>(moves.size());
    state.counters["timed_moves"] = static_cast<double>(timed);
    state.counters["median_move_ms"] = 1e3 * perMove[perMove.size() / 2];
    state.counters["p90_move_ms"] = 1e3 * perMove[perMove.size() * 9 / 10];
    state.counters["first_extraction_ms"] = 1e3 * firstExtraction;
    state.counters["final_extraction_ms"] = 1e3 * finalExtraction;
    state.counters["triangles"] = triangles;
    state.counters["blocks_per_move"] = blocks / static_cast<double>(timed * state.iterations());
}

void B1PocketSurface(benchmark::State& state) { RunJob(state, false); }
void B2SurfaceSurface(benchmark::State& state) { RunJob(state, true); }

} // namespace

BENCHMARK(B1PocketSurface)->ArgNames({"threads", "block", "moves"})->Args({8, 16, 0})->Args({8, 32, 0})->Args({1, 16, 2000})->Args({8, 16, 2000})->Args({8, 32, 2000})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(B2SurfaceSurface)->ArgNames({"threads", "block", "moves"})->Args({8, 16, 0})->Args({8, 32, 0})->Args({1, 16, 2000})->Args({8, 16, 2000})->Args({8, 32, 2000})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
