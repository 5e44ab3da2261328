#pragma once
// calvex::hbkCalvexRefinement: the refined regions of the engine's workpiece and the
// refinement that makes them, at once on the calling thread (hbMotraxCalvex::Refine) or on a
// thread of its own (StartRefine, automatic refinement).
//
// A refinement takes a snapshot of the workpiece's history (hbkRefineSource) and refines the
// requests in order, each whole or not at all (engine/hbkRefineRegion.h); the removal and the
// extraction inside run on the engine's worker threads. Finished regions wait in a queue that
// only Commit, on the thread that drives the engine, moves into the drawn set: the drawing
// never sees half a region, and a stop leaves the regions finished before it.
//
// The notifier is told from the refining thread: RefineStarted, RefineProgress (a: the share
// of the requests done, b: the share of the current pass done) and Redraw after each region,
// at least intervalMs apart but for the last, then RefineFinished, or RefineAborted when the
// refinement was stopped or failed. An error of a background refinement is kept and raised
// by TakeError on the engine's thread.
//
// Drawn regions: a newer region's box is cut out of the older ones' surfaces (a later pass
// refines finer); Keep removes the regions a change of the stock reached. Each keeps its stock,
// so that a pick inside its box meets the refined material.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/api/hbkRefineNotifier.h"
#include "engine/hbkRefineCuts.h"
#include "engine/hbkRefineRegion.h"
#include "engine/hbkStockRayHit.h"
#include "foundation/hbAutoPointer.h"

namespace calvex {

// Renderer group ids of the refined regions: region r is kRefinedGroupIds + r, above every
// tile's.
inline constexpr int32_t kRefinedGroupIds = 1 << 30;

class hbkCalvexRefinement {
public:
    using Notifier = misc::hbAutoPointer<CalvexUtil::RefineNotifier>;
    struct Request {
        hbkRefineRequest region;
        int32_t pass = 0;
    };

    ~hbkCalvexRefinement();

    // Refines requests (ordered by pass) from source on this thread. Errors pass on after the
    // notifier was told RefineAborted.
    void Run(const std::shared_ptr<const hbkRefineSource>& source, std::vector<Request> requests,
             const Notifier& notifier, int32_t intervalMs);
    // The same on a thread of its own; a running refinement is stopped first.
    void Start(const std::shared_ptr<const hbkRefineSource>& source, std::vector<Request> requests,
               const Notifier& notifier, int32_t intervalMs);
    // Asks a running refinement to stop and waits for it (within one run of its work).
    void Stop();
    bool Running() const { return m_running.load(); }
    // The error a background refinement ended with, raised once (nothing when none).
    void TakeError();

    // A drawn region, refined from the workpiece serial as it was at stamp, from source;
    // painted: its triangles for the colourings (Painted), once asked for; cuts: which of the
    // source's moves made each of their vertices (PaintedCuts), once asked for.
    struct Drawn {
        hbkRefinedRegion region;
        uint64_t serial = 0, stamp = 0;
        std::shared_ptr<const hbkRefineSource> source;
        std::shared_ptr<const hbkSurfaceGroup> painted;
        std::shared_ptr<const std::vector<int32_t>> cuts;
    };
    // Moves the finished regions into the drawn set; true when the drawn set changed.
    bool Commit();
    // Keeps only the drawn regions keep() says may stay (the others go); true when any went.
    bool Keep(const std::function<bool(Drawn&)>& keep);
    const std::vector<Drawn>& Regions() const { return m_drawn; }
    // The triangles of drawn region r as the colourings paint them (UnmergedSurface: a vertex
    // in every cell), without what newer regions' boxes hold; made at the first call.
    const hbkSurfaceGroup& Painted(std::size_t r);
    // For each vertex of Painted(r) the index into the region's source moves of the move that
    // made the surface there (-1: the initial solid's), for the colourings by what cut the
    // surface (engine/hbkRefineCuts.h); made on the worker threads at the first call.
    const std::vector<int32_t>& PaintedCuts(std::size_t r);
    // Whether a request is drawn already (same box and level).
    bool IsDrawn(const hbkRefineRequest& request) const;
    // The drawn region that shows point: the newest whose box holds it; null when none does.
    const Drawn* RegionAt(const hbkVec3& point) const;
    // The first entry of origin + t direction (0 <= t <= tMax) into the material the drawn
    // regions show inside their boxes (hbkStockRayHit.h on each region's stock, the line cut
    // at its box; an entry inside a newer region's box is that region's); false when none.
    bool FirstHit(const hbkVec3& origin, const hbkVec3& direction, double tMax, hbkStockRayHit& hit) const;
    // Advances whenever the drawn set changes.
    uint64_t Version() const { return m_version; }

private:
    // Stops a running refinement and orders the requests by pass.
    void Begin(std::vector<Request>& requests);
    // The refinement's body: each request in order until stopped; errors pass on.
    void Refine(const std::shared_ptr<const hbkRefineSource>& source, const std::vector<Request>& requests,
                const Notifier& notifier, int32_t intervalMs);
    std::thread m_thread;
    std::atomic<bool> m_stop{false}, m_running{false};
    std::mutex m_mutex;  // guards m_finished and m_error
    std::vector<Drawn> m_finished;
    std::exception_ptr m_error;
    std::vector<Drawn> m_drawn;  // the engine thread's only
    uint64_t m_version = 0;
};

bool SameRequest(const hbkRefineRequest& a, const hbkRefineRequest& b);

} // namespace calvex
