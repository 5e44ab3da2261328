// Instructions of a move plus its surface update, counted by callgrind over chosen moves only
// (run by hand under valgrind):
//   valgrind --tool=callgrind --instr-atstart=no build/rel/bench/engine_surface_instructions b1 1120 300 1
// Arguments: the job (b1 pocket or b2 surface, EngineBenchJobs.h), the moves played first one
// by one with their updates (uncounted: the first tenth is 1120 on B1, 4040 on B2), the moves
// counted, the thread count. Collection is switched on for the counted moves only, so
// callgrind's total divided by the moves counted is the instructions of one move. Prints the
// blocks extracted and merged again per counted move, and a digest of every group after them
// and after Settle, which tells whether a change to the surface keeps its bits.
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "EngineBenchJobs.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkTriDexelStock.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

// FNV-1a over the bytes of every group with triangles, with its id.
uint64_t Digest(const hbkStockSurface& surface) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, std::size_t bytes) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) {
            h = (h ^ p[i]) * 1099511628211ull;
        }
    };
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        const hbkSurfaceGroup& g = surface.Group(id);
        if (g.Empty()) {
            continue;
        }
        mix(&id, sizeof id);
        mix(g.positions.data(), g.positions.size() * sizeof(float));
        mix(g.normals.data(), g.normals.size() * sizeof(float));
        mix(g.cells.data(), g.cells.size() * sizeof(uint64_t));
        mix(g.indices.data(), g.indices.size() * sizeof(uint32_t));
    }
    return h;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (std::strcmp(argv[1], "b1") != 0 && std::strcmp(argv[1], "b2") != 0)) {
        std::fprintf(stderr, "usage: %s b1|b2 <moves first> <moves counted> <threads>\n", argv[0]);
        return 2;
    }
    const bool ball = std::strcmp(argv[1], "b2") == 0;
    const std::size_t first = std::strtoul(argv[2], nullptr, 10);
    const std::size_t counted = std::strtoul(argv[3], nullptr, 10);
    const int threads = std::atoi(argv[4]);
    const hbkRevolvedTool tool = Tool(ball);
    const std::vector<hbkLinearMove> moves = ball ? SurfaceMoves() : PocketMoves();
    if (first + counted > moves.size() || counted == 0 || threads < 1) {
        std::fprintf(stderr, "the job has %zu moves; at least one counted, on one thread or more\n", moves.size());
        return 2;
    }
    hbkTriDexelStock stock(kStockMin, kStockMax, kPitch);
    stock.SetThreadCount(threads);
    stock.Fill(hbkBoxSolid(kStockMin, kStockMax));
    hbkStockSurface surface(stock);
    surface.Update();
    for (std::size_t n = 0; n < first; ++n) {
        stock.RemoveLinearMoves(tool, &moves[n], 1);
        surface.Update();
    }
    double blocks = 0, merged = 0;
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    for (std::size_t n = first; n < first + counted; ++n) {
        stock.RemoveLinearMoves(tool, &moves[n], 1);
        blocks += static_cast<double>(surface.Update());
        merged += static_cast<double>(surface.LastUpdate().merged);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS;
    const double n = static_cast<double>(counted);
    std::printf("blocks extracted a move %.2f, merged again %.2f; digest %016llx", blocks / n, merged / n,
                static_cast<unsigned long long>(Digest(surface)));
    surface.Settle();
    std::printf(", settled %016llx\n", static_cast<unsigned long long>(Digest(surface)));
    return 0;
}
