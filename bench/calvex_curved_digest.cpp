// Digests of the stock the engine library leaves after the curved-move benchmark's jobs
// (CurvedMoveJobs.h), for proving that a change of the removal keeps its results bit for bit
// (run by hand: build/<dir>/bench/calvex_curved_digest [rows] [threads]). Built from the
// library's own sources, so that it can read the stock's rays: each job is driven one call per
// move as the program drives it (the five-axis job's first `rows` rows, 10 unless given; the
// arc pocket whole) on `threads` worker threads (the machine's unless given), and printed is
// an FNV-1a digest of every segment (depths and normal codes) of the three grids, ray by ray,
// with the current volume's bits and value (and, on the error stream, the time the moves and
// the last flush took). Optional: a cutting tolerance in mm (argument 4; 0 keeps the default) and
// a file (argument 5) into which every ray's segments of the five-axis job are written as text
// (grid, i, j, then per segment lo, its normal's component along the ray, hi and its), to compare two stocks ray by ray.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "CurvedMoveJobs.h"
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/hbkNormalCode.h"
#include "StockDigest.h"

namespace {

using namespace calvex;
using namespace calvex::bench;

// The engine's workpiece and the core stock inside it are private; a pointer to a private
// member named in an explicit instantiation is allowed, and hands them to this tool.
struct WorkpieceTag {
    using type = std::unique_ptr<hbkCalvexStock> hbkCalvexEngine::*;
};
struct CoreTag {
    using type = hbkTriDexelStock hbkCalvexStock::*;
};
WorkpieceTag::type MemberOf(WorkpieceTag);
CoreTag::type MemberOf(CoreTag);
template <class Tag, typename Tag::type Member>
struct Expose {
    friend typename Tag::type MemberOf(Tag) { return Member; }
};
template struct Expose<WorkpieceTag, &hbkCalvexEngine::m_workpiece>;
template struct Expose<CoreTag, &hbkCalvexStock::m_stock>;

void Run(const char* name, bool surface, int rows, int threads, float tolerance, const char* dump) {
    const std::vector<curved_jobs::Move> moves =
        surface ? curved_jobs::SurfaceMoves(rows) : curved_jobs::PocketMoves();
    hbkCalvexEngine engine;
    engine.SetPrecision(0.1f);
    engine.SetBoxStock({0, 0, -30}, {100, 100, 0}, {}, {});
    engine.SetMoveTool({{curved_jobs::Tool(surface), 0}});
    if (tolerance > 0)
        engine.SetCutParameter(tolerance);
    hbkTriDexelStock& core = (*(engine.*MemberOf(WorkpieceTag{}))).*MemberOf(CoreTag{});
    if (threads > 0)
        core.SetThreadCount(threads);
    const auto started = std::chrono::steady_clock::now();
    curved_jobs::Drive(engine, moves);
    const auto driven = std::chrono::steady_clock::now();
    engine.FlushMoves();
    const auto flushed = std::chrono::steady_clock::now();
    const double volume = engine.GetCurrentVolume();
    Digest segments;
    std::vector<hbkDexelSegment> ray;
    uint64_t count = 0;
    FILE* out = dump != nullptr ? std::fopen(dump, "w") : nullptr;
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& grid = core.Grid(k);
        for (int j = 0; j < grid.RaysV(); ++j) {
            for (int i = 0; i < grid.RaysU(); ++i) {
                grid.RaySegments(i, j, ray);
                segments.AddRay(ray);
                count += ray.size();
                if (out != nullptr) {
                    std::fprintf(out, "%d %d %d", k, i, j);
                    for (const hbkDexelSegment& s : ray)
                        std::fprintf(out, " %.9g %.4f %.9g %.4f", static_cast<double>(s.lo), DecodeNormal(s.nlo)[k],
                                     static_cast<double>(s.hi), DecodeNormal(s.nhi)[k]);
                    std::fprintf(out, "\n");
                }
            }
        }
    }
    if (out != nullptr)
        std::fclose(out);
    Digest volumeBits;
    volumeBits.Add(&volume, sizeof volume);
    std::printf("%s %zu moves, %d threads: segments %016llx (%llu) volume %016llx %.9f\n", name, moves.size(),
                core.ThreadCount(), (unsigned long long)segments.value, (unsigned long long)count,
                (unsigned long long)volumeBits.value, volume);
    const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::fprintf(stderr, "%s: moves %.0f ms, last flush %.0f ms\n", name, ms(started, driven), ms(driven, flushed));
}

} // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10;
    const int threads = argc > 2 ? std::atoi(argv[2]) : 0;
    const float tolerance = argc > 4 ? static_cast<float>(std::atof(argv[4])) : 0.0f;
    const char* dump = argc > 5 ? argv[5] : nullptr;
    if (rows > 0)
        Run("FiveAxisSurface", true, rows, threads, tolerance, dump);
    if (argc <= 3 || std::strcmp(argv[3], "pocket") == 0)
        Run("ArcPocket", false, 0, threads, 0.0f, nullptr);
    return 0;
}
