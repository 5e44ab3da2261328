// Refinement: a region of the workpiece simulated again at a finer pitch and drawn in place of
// the workpiece's own triangles there (hbkCalvexRefinement.h, engine/hbkRefineRegion.h).
//
// A layout's entries (CalvexUtil::RefineBox) are taken in ascending pass: level 2 to 32 refines
// its box at the workpiece's pitch divided by the level; level 1 (no refinement) and the
// negative levels of the whole-scene entries (the scene stays at the workpiece's own pitch)
// refine nothing; level 0 (the feature layout) is not available (20001); a level above 32 or
// a box that is not finite is refused (20002). Each Refine, StartRefine and each new layout of
// the automatic refinement replaces the refined regions by those of its layout: regions of the
// layout refined already stay, the others go.
//
// The history a region is simulated from is the workpiece's initial solid (box and cylinder
// stocks) and its milling moves (hbkCalvexMoveLog.h). A workpiece cut by a move the log does
// not hold (turning, mill-turn, wire, mesh tool), changed by a solid added or taken, or read
// from a file is refused with 20007 naming why; profile and mesh stocks raise 20001.
//
// Under every colouring the regions are drawn with their vertices painted (RefinedFilter); the
// colourings by what cut the surface read the cut of each refined vertex from the move log
// (RefinedCut: the region's move that made the surface there, engine/hbkRefineCuts.h).
//
// Drawn regions are checked at every Draw against the workpiece: another workpiece drops them
// all, a change of the workpiece (a move, a solid) drops those whose box it reached (by the
// stock's change journal, hbkTriDexelStock::ForChangedTiles).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkRefineClip.h"

namespace calvex {

namespace {

bool SameLayout(const CalvexUtil::RefineLayout& a, const CalvexUtil::RefineLayout& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.box == y.box && x.level == y.level && x.pass == y.pass;
    });
}

hbkVec3 Vec(const hbkPoint3f& p) { return {p.x, p.y, p.z}; }

} // namespace

std::shared_ptr<const hbkRefineSource> hbkCalvexEngine::RefineSource(const char* operation) {
    if (!m_workpiece)
        return nullptr;
    if (const char* why = m_workpiece->NotReplayable())
        ThrowCalvexError(kErrorNotRefinable, std::string(operation) + ": " + why);
    auto source = std::make_shared<hbkRefineSource>();
    switch (m_stock.kind) {
    case hbkStockRequest::Kind::Box:
        source->solid = std::make_shared<hbkBoxSolid>(Vec(m_stock.min), Vec(m_stock.max));
        break;
    case hbkStockRequest::Kind::Cylinder:
        source->solid = std::make_shared<hbkCylinderSolid>(Vec(m_stock.basePoint), Vec(m_stock.axis), m_stock.size2,
                                                           m_stock.size1);
        break;
    default:
        ThrowCalvexError(kErrorNotAvailable, std::string(operation) + ": refinement of a profile or mesh stock");
    }
    m_workpiece->Flush();
    source->stockMin = m_workpiece->BoxMin();
    source->stockMax = m_workpiece->BoxMax();
    source->pitch = m_workpiece->Pitch();
    source->moves = m_moveLog.Moves(m_workpiece->Serial());
    source->threads = m_workpiece->Core().ThreadCount();
    source->memoryLimit = MemoryLimit();
    source->serial = m_workpiece->Serial();
    source->stamp = m_workpiece->Core().Stamp();
    return source;
}

std::vector<hbkCalvexRefinement::Request> hbkCalvexEngine::RefineRequests(const CalvexUtil::RefineLayout& layout,
                                                                          const char* operation) {
    std::vector<hbkCalvexRefinement::Request> requests;
    for (std::size_t e = 0; e < layout.size(); ++e) {
        const CalvexUtil::RefineBox& entry = layout[e];
        const std::string where = "entry " + std::to_string(e) + " of the layout";
        if (entry.level == 0)
            ThrowCalvexError(kErrorNotAvailable, std::string(operation) + ": refinement of features (level 0, " +
                                                     where + ")");
        CheckValue(entry.level <= kMaxRefineLevel, operation,
                   "the level " + std::to_string(entry.level) + " of " + where + " is above " +
                       std::to_string(kMaxRefineLevel));
        const float corners[6] = {entry.box.min.x, entry.box.min.y, entry.box.min.z,
                                  entry.box.max.x, entry.box.max.y, entry.box.max.z};
        CheckValue(std::all_of(corners, corners + 6, [](float c) { return std::isfinite(c); }), operation,
                   "the box of " + where + " is not finite");
        if (entry.level < 2 || !m_workpiece)
            continue;
        hbkCalvexRefinement::Request request;
        request.pass = entry.pass;
        request.region.level = entry.level;
        // no further than a pitch beyond the workpiece's box
        const double pitch = m_workpiece->Pitch();
        bool empty = false;
        for (int k = 0; k < 3; ++k) {
            request.region.lo[k] = std::max(double(corners[k]), m_workpiece->BoxMin()[k] - pitch);
            request.region.hi[k] = std::min(double(corners[k + 3]), m_workpiece->BoxMax()[k] + pitch);
            empty = empty || request.region.lo[k] >= request.region.hi[k];
        }
        if (!empty)
            requests.push_back(request);
    }
    return requests;
}

bool hbkCalvexEngine::PrepareRefinement(const CalvexUtil::RefineLayout& layout, const char* operation,
                                        std::shared_ptr<const hbkRefineSource>& source,
                                        std::vector<hbkCalvexRefinement::Request>& pending) {
    const std::vector<hbkCalvexRefinement::Request> requests = RefineRequests(layout, operation);
    if (requests.empty())
        return false;
    m_refinement.Stop();
    m_refinement.TakeError();
    source = RefineSource(operation);
    UpdateRefinedRegions();
    // the drawn regions of no request go; those of a request stay and it is not refined again
    m_refinement.Keep([&](hbkCalvexRefinement::Drawn& drawn) {
        return std::any_of(requests.begin(), requests.end(), [&](const hbkCalvexRefinement::Request& r) {
            return SameRequest(r.region, drawn.region.request);
        });
    });
    pending.clear();
    for (const hbkCalvexRefinement::Request& request : requests)
        if (!m_refinement.IsDrawn(request.region))
            pending.push_back(request);
    return !pending.empty();
}

void hbkCalvexEngine::Refine(const CalvexUtil::RefineLayout& layout) {
    const char* operation = "hbMotraxCalvex::Refine";
    std::shared_ptr<const hbkRefineSource> source;
    std::vector<hbkCalvexRefinement::Request> pending;
    if (!PrepareRefinement(layout, operation, source, pending))
        return;
    NamingOperation(operation, [&] { m_refinement.Run(source, pending, m_refineNotifier, 0); });
    m_refinement.Commit();
}

void hbkCalvexEngine::StartRefine(const CalvexUtil::RefineLayout& layout, int32_t intervalMs) {
    const char* operation = "hbMotraxCalvex::StartRefine";
    CheckValue(intervalMs >= 0, operation, "the interval " + std::to_string(intervalMs) + " ms is negative");
    std::shared_ptr<const hbkRefineSource> source;
    std::vector<hbkCalvexRefinement::Request> pending;
    if (PrepareRefinement(layout, operation, source, pending))
        m_refinement.Start(source, pending, m_refineNotifier, intervalMs);
}

void hbkCalvexEngine::StopRefine() {
    m_refinement.Stop();
    m_refinement.TakeError();
}

void hbkCalvexEngine::StartAutoRefine(int32_t intervalMs, const CalvexUtil::RefineLayout& layout) {
    CheckValue(intervalMs > 0, "hbMotraxCalvex::StartAutoRefine",
               "the interval " + std::to_string(intervalMs) + " ms is not positive");
    m_autoRefineRunning = true;
    m_autoRefineIntervalMs = intervalMs;
    m_autoRefineLayout = {};
    UpdateAutoRefineLayout(layout);
}

void hbkCalvexEngine::StopAutoRefine() {
    m_autoRefineRunning = false;
    StopRefine();
}

bool hbkCalvexEngine::IsAutoRefineRunning() { return m_autoRefineRunning; }

// The program hands the layout at every paint; a layout that differs from the last one starts
// its refinement (the one running stops first). A refusal is raised once per layout.
void hbkCalvexEngine::UpdateAutoRefineLayout(const CalvexUtil::RefineLayout& layout) {
    const char* operation = "hbMotraxCalvex::UpdateAutoRefineLayout";
    if (SameLayout(layout, m_autoRefineLayout))
        return;
    RefineRequests(layout, operation);
    m_autoRefineLayout = layout;
    std::shared_ptr<const hbkRefineSource> source;
    std::vector<hbkCalvexRefinement::Request> pending;
    if (m_autoRefineRunning && PrepareRefinement(layout, operation, source, pending))
        m_refinement.Start(source, pending, m_refineNotifier, m_autoRefineIntervalMs);
}

void hbkCalvexEngine::UpdateRefinedRegions() {
    m_refinement.Commit();
    if (m_refinement.Regions().empty())
        return;
    const uint64_t serial = m_workpiece ? m_workpiece->Serial() : 0;
    const hbkTriDexelStock* core = m_workpiece ? &m_workpiece->Core() : nullptr;
    m_refinement.Keep([&](hbkCalvexRefinement::Drawn& drawn) {
        if (!core || drawn.serial != serial)
            return false;
        if (drawn.stamp == core->Stamp())
            return true;
        // the changed rays and depths as world boxes, widened by a pitch
        const hbkRefineRequest& box = drawn.region.request;
        const double pitch = core->Pitch();
        bool reached = false;
        core->ForChangedTiles(drawn.stamp, [&](const hbkTileChange& change) {
            const hbkDexelGrid& grid = core->Grid(change.axis);
            const hbkVec3 a = grid.RayOrigin(change.i0, change.j0);
            const hbkVec3 b = grid.RayOrigin(change.i1, change.j1);
            hbkVec3 lo, hi;
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(a[k], b[k]) - pitch;
                hi[k] = std::max(a[k], b[k]) + pitch;
            }
            lo[change.axis] = a[change.axis] + change.d0 - pitch;
            hi[change.axis] = a[change.axis] + change.d1 + pitch;
            bool overlaps = true;
            for (int k = 0; k < 3; ++k)
                overlaps = overlaps && hi[k] >= box.lo[k] && lo[k] <= box.hi[k];
            reached = reached || overlaps;
        });
        drawn.stamp = core->Stamp();
        return !reached;
    });
}

hbkCalvexDrawnGroups::Filter hbkCalvexEngine::RefinedFilter(hbkCalvexDrawnGroups::Filter filter, uint64_t& stamp,
                                                            std::vector<hbkCalvexDrawnGroups::Extra>& refined,
                                                            const hbkCalvexDrawnGroups::Tint* shown) {
    UpdateRefinedRegions();
    const auto& regions = m_refinement.Regions();
    if (regions.empty())
        return filter;
    // another set of regions: another filter
    stamp += m_refinement.Version() << 32;
    std::vector<hbkClipBox> boxes;
    for (std::size_t r = 0; r < regions.size(); ++r) {
        boxes.push_back({regions[r].region.request.lo, regions[r].region.request.hi});
        refined.push_back({kRefinedGroupIds + static_cast<int32_t>(r),
                           shown ? &m_refinement.Painted(r) : &regions[r].region.surface});
    }
    return [this, filter = std::move(filter), boxes = std::move(boxes)](
               int32_t id, const hbkSurfaceGroup& group) -> const hbkSurfaceGroup& {
        const hbkSurfaceGroup& shown = filter ? filter(id, group) : group;
        ClipOutside(shown, boxes, m_refineFiltered);
        return m_refineFiltered;
    };
}

const hbkSurfaceDeviation::Cut* hbkCalvexEngine::RefinedCut(int32_t id, std::size_t vertex) {
    const std::size_t r = static_cast<std::size_t>(id - kRefinedGroupIds);
    if (id < kRefinedGroupIds || r >= m_refinement.Regions().size() || !m_workpiece)
        return nullptr;
    const std::vector<int32_t>& cuts = m_refinement.PaintedCuts(r);
    if (vertex >= cuts.size() || cuts[vertex] < 0)
        return nullptr;
    return m_moveLog.NotedCut(m_workpiece->Serial(), static_cast<std::size_t>(cuts[vertex]));
}

} // namespace calvex
