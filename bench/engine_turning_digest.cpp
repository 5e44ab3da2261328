// A digest of the stock the turning benchmark's job leaves, for proving that a change of the
// turning removal keeps its results bit for bit (run by hand:
// build/<dir>/bench/engine_turning_digest [threads] [moves] [moves per call] [roughing]). The
// job of engine_turning_wire_bench (TurningJob) is made in the axis half-plane as the library
// makes it (a parallelogram insert, roughing passes and a finishing profile on a bar of radius
// 25 at 0.05 mm) and removed by the core stock: all moves in one call (as the benchmark's final
// flush removes them), and again in calls of 100 moves (a stock observed every 100 moves); a
// call per move cuts them in turn. With "roughing", the roughing job (RoughingJob, a bar of
// radius 40 x 120) instead. Printed per way: an FNV-1a digest of every segment (depths and
// normal codes) of the three grids in order, the current volume's bits, the segment count, and
// a digest of the tiles each call recorded as changed (with the rays and depths that changed in
// them, as ForChangedTiles names them). The wire jobs have their own digest (engine_wire_digest).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/hbkCylinderSolid.h"
#include "engine/hbkRaySweep.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurningSweep.h"
#include "StockDigest.h"
#include "TurningJobs.h"

using namespace calvex;
using namespace calvex::bench;

namespace {

// The tool's reference point (radius, axial position) along the benchmark's path, in float as
// the poses carry it.
std::vector<hbkVec2> Path() {
    std::vector<hbkVec2> path;
    auto at = [&](double x, double z) { path.push_back({double(float(z)), double(float(x))}); };
    at(30, 90);
    for (int pass = 1; pass <= 10; ++pass) {
        const double r = 25 - pass;
        at(r, 85);
        for (int z = 84; z >= 20; --z)
            at(r, z);
        at(r + 1.5, 21);
        at(r + 1.5, 85);
    }
    for (double z = 84; z >= 20; z -= 0.037)
        at(14 + 0.5 * std::sin(z / 4), z);
    return path;
}

std::vector<hbkTurningSweep> Job() {
    // the insert (u, v) = {0,0},{10,-3},{14,2},{4,5} in the tool's x-z plane: a = v, r = u
    const std::vector<hbkVec2> insert{{0, 0}, {-3, 10}, {2, 14}, {5, 4}};
    const std::vector<hbkVec2> path = Path();
    std::vector<hbkTurningSweep> job;
    job.reserve(path.size());
    for (std::size_t k = 1; k < path.size(); ++k) {
        std::vector<hbkVec2> outline;
        for (const hbkVec2& p : insert)
            outline.push_back(p + path[k - 1]);
        job.emplace_back(2, outline, path[k] - path[k - 1]);
    }
    return job;
}

// The roughing job of TurningJobs.h (engine_turning_wire_bench's RoughingJob) as the library
// makes it: the insert's (u, v) at (x + u, z + v), i.e. (a, r) = (z + v, x + u); every move cuts.
std::vector<hbkTurningSweep> RoughingJob() {
    const TurningOutline insert = RoughingInsert();
    const std::vector<TurningJobPoint> path = RoughingPath();
    std::vector<hbkTurningSweep> job;
    job.reserve(path.size());
    auto at = [](const TurningJobPoint& p) { return hbkVec2{double(float(p.z)), double(float(p.x))}; };
    for (std::size_t k = 1; k < path.size(); ++k) {
        std::vector<hbkVec2> outline;
        for (std::size_t i = 0; i < insert.u.size(); ++i)
            outline.push_back(hbkVec2{insert.v[i], insert.u[i]} + at(path[k - 1]));
        job.emplace_back(2, outline, at(path[k]) - at(path[k - 1]));
    }
    return job;
}

// The bar a job turns: radius and length about z.
struct Bar {
    double radius, length;
};

void Run(const std::vector<hbkTurningSweep>& job, const Bar& bar, std::size_t perCall, int threads) {
    const double r = bar.radius;
    hbkTriDexelStock stock(hbkVec3{-r, -r, 0}, hbkVec3{r, r, bar.length}, 0.05);
    stock.SetThreadCount(threads);
    stock.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, r, bar.length));
    std::vector<const hbkRaySweep*> sweeps;
    for (const hbkTurningSweep& s : job)
        sweeps.push_back(&s);
    uint64_t changed = 0;
    Digest changes;
    for (std::size_t first = 0; first < sweeps.size(); first += perCall) {
        const uint64_t before = stock.Stamp();
        changed += stock.RemoveSweeps(sweeps.data() + first, std::min(perCall, sweeps.size() - first)).raysChanged;
        stock.ForChangedTiles(before, [&](const hbkTileChange& c) {
            changes.Add(c.axis);
            changes.Add(c.tile);
            changes.Add(c.i0);
            changes.Add(c.i1);
            changes.Add(c.j0);
            changes.Add(c.j1);
            changes.Add(c.d0);
            changes.Add(c.d1);
        });
    }
    Digest d;
    uint64_t segments = 0;
    std::vector<hbkDexelSegment> ray;
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        for (int j = 0; j < g.RaysV(); ++j) {
            for (int i = 0; i < g.RaysU(); ++i) {
                g.RaySegments(i, j, ray);
                d.AddRay(ray);
                segments += ray.size();
            }
        }
    }
    const double volume = stock.CurrentVolume();
    uint64_t bits = 0;
    std::memcpy(&bits, &volume, sizeof bits);
    std::printf("moves %zu per call %zu threads %d: segments %016llx volume %016llx (%.9g mm3) count %llu "
                "rays changed %llu tile changes %016llx\n",
                job.size(), perCall, threads, static_cast<unsigned long long>(d.value),
                static_cast<unsigned long long>(bits), volume, static_cast<unsigned long long>(segments),
                static_cast<unsigned long long>(changed), static_cast<unsigned long long>(changes.value));
}

} // namespace

int main(int argc, char** argv) {
    const int threads = argc > 1 ? std::atoi(argv[1]) : 8;
    const bool roughing = argc > 4 && std::strcmp(argv[4], "roughing") == 0;
    std::vector<hbkTurningSweep> job = roughing ? RoughingJob() : Job();
    const Bar bar = roughing ? Bar{kRoughingRadius, kRoughingLength} : Bar{25, 80};
    if (argc > 2 && std::size_t(std::atoi(argv[2])) < job.size())
        job.erase(job.begin() + std::atoi(argv[2]), job.end());
    if (argc > 3) {
        // one way only: the moves per call given (for profiling one way)
        Run(job, bar, std::max<std::size_t>(1, std::size_t(std::atoll(argv[3]))), threads);
        return 0;
    }
    Run(job, bar, job.size(), threads);
    Run(job, bar, 100, threads);
    return 0;
}
