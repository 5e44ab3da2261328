#include "engine/hbkRefineRegion.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/hbkLargePageRoom.h"
#include "engine/hbkRefineClip.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

// Moves removed between two questions to keepGoing: one call each, every tile they touch read
// and written once (runs of 64 took a sixth more processor time on a finely cut region).
constexpr std::size_t kMovesPerRun = 256;

// About how long a run of the surface's extraction takes between two questions to keepGoing:
// each run waits for its slowest block, so that the stock's own runs (a few hundredths of a
// second, for a display that stays responsive) left the worker threads idle for a third of
// the extraction's time on a loaded machine.
constexpr std::chrono::milliseconds kExtractionRun{200};

bool Reaches(const hbkVec3& lo, const hbkVec3& hi, const hbkVec3& boxLo, const hbkVec3& boxHi) {
    for (int k = 0; k < 3; ++k)
        if (hi[k] < boxLo[k] || lo[k] > boxHi[k])
            return false;
    return true;
}

// Appends clipped to out: only the vertices its triangles use, cell entries 0, in the order
// its triangles first use them.
void Gather(const hbkSurfaceGroup& clipped, hbkSurfaceGroup& out) {
    std::vector<uint32_t> renumber(clipped.positions.size() / 3, UINT32_MAX);
    for (const uint32_t v : clipped.indices) {
        if (renumber[v] == UINT32_MAX) {
            renumber[v] = static_cast<uint32_t>(out.positions.size() / 3);
            out.positions.insert(out.positions.end(), clipped.positions.begin() + 3 * v,
                                 clipped.positions.begin() + 3 * v + 3);
            out.normals.insert(out.normals.end(), clipped.normals.begin() + 3 * v, clipped.normals.begin() + 3 * v + 3);
            out.cells.push_back(0);
        }
        out.indices.push_back(renumber[v]);
    }
}

// v (empty) resized to size, its memory first advised to lie on large pages when it is
// large: the region's surface is some tens of megabytes, and a fresh buffer then takes one
// page fault per 2 MB instead of one per 4 KB (a fault costs far more than the zeroing it
// does). Advice only: refused, the memory lies on small pages.
template <class T>
void ResizeOnLargePages(std::vector<T>& v, std::size_t size) {
    v.reserve(size);
    const std::size_t bytes = v.capacity() * sizeof(T);
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(v.data());
    const std::uintptr_t first = (begin + kLargePage - 1) / kLargePage * kLargePage;
    const std::uintptr_t last = (begin + bytes) / kLargePage * kLargePage;
    if (last > first)
        static_cast<void>(madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE));
    v.resize(size);
}

// The groups appended one after the other to out (empty), as Gather would append them in
// order: the groups copied on the worker threads, each at its place, into memory taken once.
void Concatenate(const std::vector<hbkSurfaceGroup>& groups, int threads, hbkSurfaceGroup& out) {
    std::vector<std::size_t> vertexStart(groups.size() + 1, 0), indexStart(groups.size() + 1, 0);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        vertexStart[g + 1] = vertexStart[g] + groups[g].positions.size() / 3;
        indexStart[g + 1] = indexStart[g] + groups[g].indices.size();
    }
    // the four arrays taken and cleared each on a thread of its own: their first touch (the
    // system's pages made) takes longer than the copies
    ParallelFor(4, threads, [&](int array, int) {
        switch (array) {
        case 0: ResizeOnLargePages(out.positions, 3 * vertexStart.back()); break;
        case 1: ResizeOnLargePages(out.normals, 3 * vertexStart.back()); break;
        case 2: ResizeOnLargePages(out.cells, vertexStart.back()); break;
        default: ResizeOnLargePages(out.indices, indexStart.back()); break;
        }
    });
    ParallelFor(static_cast<int>(groups.size()), threads, [&](int n, int) {
        const std::size_t g = static_cast<std::size_t>(n);
        const hbkSurfaceGroup& group = groups[g];
        std::copy(group.positions.begin(), group.positions.end(), out.positions.begin() + 3 * vertexStart[g]);
        std::copy(group.normals.begin(), group.normals.end(), out.normals.begin() + 3 * vertexStart[g]);
        const uint32_t offset = static_cast<uint32_t>(vertexStart[g]);
        std::transform(group.indices.begin(), group.indices.end(), out.indices.begin() + indexStart[g],
                       [offset](uint32_t v) { return v + offset; });
    });
}

} // namespace

bool ReachesStock(const hbkRefineSource& source, const hbkRefineRequest& request) {
    return Reaches(request.lo, request.hi, source.stockMin, source.stockMax);
}

bool RefineRegion(const hbkRefineSource& source, const hbkRefineRequest& request, const std::atomic<bool>& stop,
                  hbkRefinedRegion& out) {
    const auto keepGoing = [&stop] { return !stop.load(); };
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
    stock.SetStopFlag(&stop);
    // the moves come in calls fixed by the log: each call's chunks nearest first
    stock.SetNearestFirstWindow(hbkTriDexelStock::kLargestNearestFirstWindow);
    // its surface is extracted after the moves, whole
    stock.SetJournaled(false);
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
    if (!surface.UpdateObserved(observer, kExtractionRun) || !keepGoing())
        return false;
    // the groups cut at the box and gathered each on its own on the worker threads, then
    // joined in order
    std::vector<int32_t> ids;
    for (int32_t id = 0; id < surface.GroupCount(); ++id)
        if (!surface.Group(id).Empty())
            ids.push_back(id);
    std::vector<hbkSurfaceGroup> pieces(ids.size());
    const hbkClipBox box{request.lo, request.hi};
    ParallelFor(static_cast<int>(ids.size()), stock.ThreadCount(), [&](int g, int) {
        if (!keepGoing())
            return;
        hbkSurfaceGroup clipped;
        ClipInside(surface.Group(ids[std::size_t(g)]), box, clipped);
        Gather(clipped, pieces[std::size_t(g)]);
    });
    if (!keepGoing())
        return false;
    // kept for picking: nothing stops it any more
    stock.SetStopFlag(nullptr);
    hbkSurfaceGroup gathered;
    Concatenate(pieces, stock.ThreadCount(), gathered);
    out.request = request;
    out.surface = std::move(gathered);
    out.stock = kept;
    return true;
}

void UnmergedSurface(const hbkRefinedRegion& region, hbkSurfaceGroup& out) {
    out = hbkSurfaceGroup();
    hbkStockSurface surface(*region.stock);
    surface.Update();
    // the groups extracted again unmerged and cut on the worker threads, gathered in order
    std::vector<int32_t> ids;
    for (int32_t id = 0; id < surface.GroupCount(); ++id)
        if (!surface.Group(id).Empty())
            ids.push_back(id);
    std::vector<hbkSurfaceGroup> pieces(ids.size());
    const hbkClipBox box{region.request.lo, region.request.hi};
    ParallelFor(static_cast<int>(ids.size()), region.stock->ThreadCount(), [&](int g, int) {
        hbkExtractionScratch scratch;
        hbkSurfaceGroup unmerged, clipped;
        surface.ExtractUnmerged(ids[std::size_t(g)], scratch, unmerged);
        ClipInside(unmerged, box, clipped);
        Gather(clipped, pieces[std::size_t(g)]);
    });
    Concatenate(pieces, region.stock->ThreadCount(), out);
}

} // namespace calvex
