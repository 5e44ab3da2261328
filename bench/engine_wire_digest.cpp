// Digests of the stock after the wire jobs of engine_turning_wire_bench, for proving that a
// change of the wire removal keeps its results bit for bit (run by hand:
// build/<dir>/bench/engine_wire_digest). The jobs are cut on the core stock directly: the
// plate 60 x 40 x 20 at 0.05 mm, the wire of 0.25 mm between the guide planes z = 0 and 20,
// 1,000 moves round r = 15 + 1.5 sin(8 t), the wire upright, leaning by 1 mm and by 4 mm, and
// one whose upper guide runs on a larger curve than the lower one (a taper whose lean changes,
// cut in pieces). Each job is cut in one call, in runs of 37 moves, and with 1, 3 and 8
// threads (or, given a job, a thread count and a run length, only that). Printed per job and way: an FNV-1a digest of every segment (depths and normal
// codes) of the three grids and of the current volume's bits, the volume, and the removal's wall
// time.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkWireSweep.h"
#include "StockDigest.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

// The guide points of the job's poses: the lower one on z = 0, the upper one on z = 20 moved
// by lean (constant) plus grow times the point's offset from the curve's centre.
std::vector<hbkWireMove> Job(double lean, double grow) {
    std::vector<hbkVec3> lower, upper;
    for (int k = 0; k <= 1000; ++k) {
        const double t = 2 * M_PI * k / 1000;
        const double r = 15 + 1.5 * std::sin(8 * t);
        const hbkVec3 p{float(30 + r * std::cos(t)), float(20 + r * std::sin(t)), 0};
        lower.push_back(p);
        upper.push_back({p.x + grow * (p.x - 30), p.y + lean + grow * (p.y - 20), 20});
    }
    std::vector<hbkWireMove> moves;
    for (std::size_t k = 1; k < lower.size(); ++k)
        moves.push_back({lower[k - 1], upper[k - 1], lower[k], upper[k]});
    return moves;
}

void Run(const char* name, const std::vector<hbkWireMove>& moves, int threads, std::size_t run) {
    hbkTriDexelStock stock({0, 0, 0}, {60, 40, 20}, 0.05);
    stock.SetThreadCount(threads);
    stock.Fill(hbkBoxSolid({0, 0, 0}, {60, 40, 20}));
    std::vector<std::vector<hbkWireSweep>> pieces(moves.size());
    for (std::size_t m = 0; m < moves.size(); ++m)
        SplitWireMove({0, 0, 1}, 0, 20, 0.125, moves[m], 0.005, pieces[m]);
    std::size_t count = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t first = 0; first < moves.size(); first += run) {
        std::vector<const hbkRaySweep*> sweeps;
        for (std::size_t m = first; m < std::min(moves.size(), first + run); ++m)
            for (const hbkWireSweep& s : pieces[m])
                sweeps.push_back(&s);
        count += sweeps.size();
        stock.RemoveSweeps(sweeps.data(), sweeps.size());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Digest digest;
    std::vector<hbkDexelSegment> segments;
    uint32_t counts[kTileRays];
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        for (int t = 0; t < g.TileCount(); ++t) {
            segments.clear();
            g.Tile(t).Read(segments, counts);
            digest.Add(counts, sizeof counts);
            digest.Add(segments.data(), segments.size() * sizeof(hbkDexelSegment));
        }
    }
    const double volume = stock.CurrentVolume();
    digest.Add(&volume, sizeof volume);
    std::printf("%-8s threads %d run %5zu sweeps %6zu digest %016llx volume %.17g (%.3f s)\n", name, threads, run,
                count, static_cast<unsigned long long>(digest.value), volume, seconds);
}

} // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        double lean, grow;
    } jobs[] = {{"upright", 0, 0}, {"lean1", 1, 0}, {"lean4", 4, 0}, {"taper", 1, 0.3}};
    // engine_wire_digest JOB THREADS RUN: that job only, cut that way (for profiling)
    for (const auto& job : jobs) {
        const std::vector<hbkWireMove> moves = Job(job.lean, job.grow);
        if (argc == 4) {
            if (std::strcmp(argv[1], job.name) == 0)
                Run(job.name, moves, std::atoi(argv[2]), static_cast<std::size_t>(std::atoi(argv[3])));
            continue;
        }
        for (int threads : {1, 3, 8})
            Run(job.name, moves, threads, moves.size());
        Run(job.name, moves, 8, 37);
    }
    return 0;
}
