#include "engine/hbkRefineRegion.h"

#include <algorithm>

#include "engine/hbkRefineClip.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkTriDexelStock.h"

namespace calvex {

namespace {

// Moves removed between two questions to keepGoing: one call each, every tile they touch read
// and written once (runs of 64 took a sixth more processor time on a finely cut region).
constexpr std::size_t kMovesPerRun = 256;

bool Reaches(const hbkVec3& lo, const hbkVec3& hi, const hbkVec3& boxLo, const hbkVec3& boxHi) {
    for (int k = 0; k < 3; ++k)
        if (hi[k] < boxLo[k] || lo[k] > boxHi[k])
            return false;
    return true;
}

} // namespace

bool ReachesStock(const hbkRefineSource& source, const hbkRefineRequest& request) {
    return Reaches(request.lo, request.hi, source.stockMin, source.stockMax);
}

bool RefineRegion(const hbkRefineSource& source, const hbkRefineRequest& request,
                  const std::function<bool()>& keepGoing, hbkRefinedRegion& out) {
    const double pitch = source.pitch / request.level;
    const double margin = kMarginCells * pitch;
    hbkVec3 lo, hi;
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::max(request.lo[k], source.stockMin[k]) - margin;
        hi[k] = std::min(request.hi[k], source.stockMax[k]) + margin;
    }
    const auto kept = std::make_shared<hbkTriDexelStock>(lo, hi, pitch);
    hbkTriDexelStock& stock = *kept;
    stock.SetThreadCount(source.threads);
    stock.SetMemoryLimit(source.memoryLimit);
    const hbkProgressObserver observer = [&](std::size_t, std::size_t) { return keepGoing(); };
    if (!stock.Fill(*source.solid, observer))
        return false;
    // the moves in order, consecutive moves of one tool in one call
    std::vector<hbkLinearMove> run;
    hbkRefineSource::Pieces runPieces;
    const auto removeRun = [&] {
        if (!run.empty())
            stock.RemoveLinearMoves(*runPieces, run.data(), run.size());
        run.clear();
        return keepGoing();
    };
    for (const hbkRefineSource::Move& move : source.moves) {
        if (!Reaches(move.lo, move.hi, lo, hi))
            continue;
        if (move.pieces != runPieces || run.size() >= kMovesPerRun) {
            if (!removeRun())
                return false;
            runPieces = move.pieces;
        }
        run.push_back(move.move);
    }
    if (!removeRun())
        return false;
    hbkStockSurface surface(stock);
    if (!surface.UpdateObserved(observer))
        return false;
    const hbkClipBox box{request.lo, request.hi};
    hbkSurfaceGroup clipped, gathered;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        const hbkSurfaceGroup& group = surface.Group(id);
        if (group.Empty())
            continue;
        ClipInside(group, box, clipped);
        // only the vertices its triangles use
        std::vector<uint32_t> renumber(clipped.positions.size() / 3, UINT32_MAX);
        for (const uint32_t v : clipped.indices) {
            if (renumber[v] == UINT32_MAX) {
                renumber[v] = static_cast<uint32_t>(gathered.positions.size() / 3);
                gathered.positions.insert(gathered.positions.end(), clipped.positions.begin() + 3 * v,
                                          clipped.positions.begin() + 3 * v + 3);
                gathered.normals.insert(gathered.normals.end(), clipped.normals.begin() + 3 * v,
                                        clipped.normals.begin() + 3 * v + 3);
                gathered.cells.push_back(0);
            }
            gathered.indices.push_back(renumber[v]);
        }
    }
    out.request = request;
    out.surface = std::move(gathered);
    out.stock = kept;
    return true;
}

} // namespace calvex
