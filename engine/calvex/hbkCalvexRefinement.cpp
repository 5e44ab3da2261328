/*
 * Refines boxes of the workpiece in order and turns the results into a set of surfaces that give
 * way to one another where their boxes overlap. Finished regions pass from the refining thread
 * through m_finished, under m_mutex, to Commit, which appends them to m_drawn. A region's place in
 * m_drawn is its age, oldest first, and the clipping, painting and picking code all rely on that
 * order. m_drawn has no lock, so Commit, Keep and the queries belong on one thread.
 */
#include "engine/calvex/hbkCalvexRefinement.h"

#include <algorithm>
#include <chrono>

#include "engine/hbkRefineClip.h"

namespace calvex {

namespace {

using Clock = std::chrono::steady_clock;

// Shared faces count as inside, so a box lies inside its equal and a region refined again replaces
// its predecessor in Commit.
bool Inside(const hbkRefineRequest& inner, const hbkRefineRequest& outer) {
    for (int k = 0; k < 3; ++k)
        if (inner.lo[k] < outer.lo[k] || inner.hi[k] > outer.hi[k])
            return false;
    return true;
}

// The negated test puts a point with a NaN coordinate outside.
bool Holds(const hbkRefineRequest& box, const hbkVec3& point) {
    for (int k = 0; k < 3; ++k)
        if (!(point[k] >= box.lo[k] && point[k] <= box.hi[k]))
            return false;
    return true;
}

// Boxes that only touch overlap too: 0..1 and 1..2 meet at 1.
bool Overlap(const hbkRefineRequest& a, const hbkRefineRequest& b) {
    for (int k = 0; k < 3; ++k)
        if (a.hi[k] < b.lo[k] || a.lo[k] > b.hi[k])
            return false;
    return true;
}

} // namespace

// Compares bounds exactly, without tolerance; the level counts as well, so a finer request for the
// same box is a different one.
bool SameRequest(const hbkRefineRequest& a, const hbkRefineRequest& b) {
    for (int k = 0; k < 3; ++k)
        if (a.lo[k] != b.lo[k] || a.hi[k] != b.hi[k])
            return false;
    return a.level == b.level;
}

// The background thread uses this object, and destroying a std::thread that is still joinable
// would end the process.
hbkCalvexRefinement::~hbkCalvexRefinement() { Stop(); }

void hbkCalvexRefinement::Refine(const std::shared_ptr<const hbkRefineSource>& source,
                                 const std::vector<Request>& requests, const Notifier& notifier,
                                 int32_t intervalMs) {
    Clock::time_point told = Clock::now();
    // A negative interval counts as 0, which reports after every region.
    const auto interval = std::chrono::milliseconds(std::max(0, intervalMs));
    if (notifier)
        notifier->RefineStarted();
    for (std::size_t r = 0; r < requests.size(); ++r) {
        Drawn drawn;
        if (!RefineRegion(*source, requests[r].region, m_stop, drawn.region))
            break;
        drawn.serial = source->serial;
        drawn.stamp = source->stamp;
        drawn.source = source;
        {
            // The lock ends before the notifier is called, so a Commit reached from Redraw does
            // not wait for a mutex its own thread holds.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished.push_back(std::move(drawn));
        }
        const bool last = r + 1 == requests.size();
        if (notifier && (last || Clock::now() - told >= interval)) {
            // the share of the requests done, and of the pass that holds this one
            const int32_t pass = requests[r].pass;
            // Finds the run of requests sharing this pass, which works because Begin sorted them.
            // With passes 0, 0, 1, 1, 1 and r = 3, first is 2 and end is 5: the shares told are
            // 4/5 and 2/3.
            std::size_t first = r, end = r + 1;
            while (first > 0 && requests[first - 1].pass == pass)
                --first;
            while (end < requests.size() && requests[end].pass == pass)
                ++end;
            notifier->RefineProgress(float(r + 1) / float(requests.size()), float(r + 1 - first) / float(end - first));
            notifier->Redraw();
            told = Clock::now();
        }
    }
    if (!notifier)
        return;
    if (m_stop.load())
        notifier->RefineAborted();
    else
        notifier->RefineFinished();
}

// Stop must join the old thread before m_stop is cleared, or that thread could miss the request
// and run on. The sort is stable, so the caller's order holds within a pass. Regions still queued
// in m_finished stay there for the next Commit.
void hbkCalvexRefinement::Begin(std::vector<Request>& requests) {
    Stop();
    m_stop = false;
    std::stable_sort(requests.begin(), requests.end(),
                     [](const Request& a, const Request& b) { return a.pass < b.pass; });
}

// m_running stays false here; Running() tells only of a background refinement.
void hbkCalvexRefinement::Run(const std::shared_ptr<const hbkRefineSource>& source, std::vector<Request> requests,
                              const Notifier& notifier, int32_t intervalMs) {
    Begin(requests);
    try {
        Refine(source, requests, notifier, intervalMs);
    } catch (...) {
        if (notifier)
            notifier->RefineAborted();
        throw;
    }
}

void hbkCalvexRefinement::Start(const std::shared_ptr<const hbkRefineSource>& source, std::vector<Request> requests,
                                const Notifier& notifier, int32_t intervalMs) {
    Begin(requests);
    // Set before the thread exists: set afterwards, it could overwrite the false of a refinement
    // that had already ended.
    m_running = true;
    try {
        m_thread = std::thread([this, source, requests = std::move(requests), notifier, intervalMs] {
            // no exception leaves the thread: it waits for the engine's thread
            try {
                Refine(source, requests, notifier, intervalMs);
            } catch (...) {
                {
                    // Stored before m_running turns false, so whoever sees Running() end finds the
                    // error in TakeError.
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_error = std::current_exception();
                }
                try {
                    if (notifier)
                        notifier->RefineAborted();
                } catch (...) {
                }
            }
            m_running = false;
        });
    } catch (...) {
        m_running = false;
        throw;
    }
}

// Without a thread to join this only sets the flags, so repeated calls do no harm. A notifier must
// not call it from the background thread, which cannot join itself.
void hbkCalvexRefinement::Stop() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}

void hbkCalvexRefinement::TakeError() {
    std::exception_ptr error;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The swap leaves m_error null, so that the same error is not raised again.
        std::swap(error, m_error);
    }
    if (error)
        std::rethrow_exception(error);
}

bool hbkCalvexRefinement::Commit() {
    std::vector<Drawn> finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the whole queue at once keeps the clipping below outside the lock, and the
        // refining thread can go on adding.
        finished.swap(m_finished);
    }
    if (finished.empty())
        return false;
    hbkSurfaceGroup cut;
    for (Drawn& fresh : finished) {
        const hbkRefineRequest& box = fresh.region.request;
        // the newer region is drawn inside its box: older ones lose what lies there
        std::erase_if(m_drawn, [&](const Drawn& old) { return Inside(old.region.request, box); });
        // Regions of the same batch are already in m_drawn by their turn, so a later one clips
        // them as well.
        for (Drawn& old : m_drawn) {
            if (!Overlap(old.region.request, box))
                continue;
            ClipOutside(old.region.surface, {hbkClipBox{box.lo, box.hi}}, cut);
            std::swap(old.region.surface, cut);
            // Both caches go together: cuts is indexed by the vertices of painted, and painted
            // must now leave out the new box too.
            old.painted.reset();
            old.cuts.reset();
        }
        m_drawn.push_back(std::move(fresh));
    }
    ++m_version;
    return true;
}

// Starts again from the region itself, not its clipped surface, so every newer overlapping box has
// to be cut out here. The reference holds until Commit or Keep drops the region or its cache.
const hbkSurfaceGroup& hbkCalvexRefinement::Painted(std::size_t r) {
    Drawn& drawn = m_drawn[r];
    if (!drawn.painted) {
        hbkSurfaceGroup unmerged, cut;
        UnmergedSurface(drawn.region, unmerged);
        std::vector<hbkClipBox> newer;
        for (std::size_t n = r + 1; n < m_drawn.size(); ++n)
            if (Overlap(drawn.region.request, m_drawn[n].region.request))
                newer.push_back({m_drawn[n].region.request.lo, m_drawn[n].region.request.hi});
        if (!newer.empty()) {
            ClipOutside(unmerged, newer, cut);
            std::swap(unmerged, cut);
        }
        drawn.painted = std::make_shared<const hbkSurfaceGroup>(std::move(unmerged));
    }
    return *drawn.painted;
}

// Painted comes first because the cuts are made for its vertices. The tolerance is the fine pitch:
// a pitch of 0.5 at level 4 gives 0.125.
const std::vector<int32_t>& hbkCalvexRefinement::PaintedCuts(std::size_t r) {
    const hbkSurfaceGroup& painted = Painted(r);
    Drawn& drawn = m_drawn[r];
    if (!drawn.cuts) {
        // a vertex lies within a quarter of a fine pitch of its move's swept solid but where
        // the cut at the box or a sharp edge placed it: within a fine pitch
        const double tolerance = drawn.source->pitch / drawn.region.request.level;
        auto cuts = std::make_shared<std::vector<int32_t>>();
        RefineCuts(*drawn.source, painted, tolerance, drawn.source->threads, *cuts);
        drawn.cuts = std::move(cuts);
    }
    return *drawn.cuts;
}

// keep may alter the regions it is handed, but only a removal advances m_version.
bool hbkCalvexRefinement::Keep(const std::function<bool(Drawn&)>& keep) {
    const std::size_t before = m_drawn.size();
    std::erase_if(m_drawn, [&](Drawn& drawn) { return !keep(drawn); });
    if (m_drawn.size() == before)
        return false;
    ++m_version;
    return true;
}

// Searches from the back, where the newest are. The pointer is good until m_drawn changes.
const hbkCalvexRefinement::Drawn* hbkCalvexRefinement::RegionAt(const hbkVec3& point) const {
    for (auto drawn = m_drawn.rbegin(); drawn != m_drawn.rend(); ++drawn)
        if (Holds(drawn->region.request, point))
            return &*drawn;
    return nullptr;
}

// Regions are tried in turn and the nearest entry wins; hit is left untouched when the result is
// false.
bool hbkCalvexRefinement::FirstHit(const hbkVec3& origin, const hbkVec3& direction, double tMax,
                                   hbkStockRayHit& hit) const {
    bool found = false;
    for (auto drawn = m_drawn.begin(); drawn != m_drawn.end(); ++drawn) {
        const hbkRefineRequest& box = drawn->region.request;
        // the line's stretch inside the box
        double t0 = 0, t1 = tMax;
        // Each axis narrows t0..t1. From x = -5 along direction 1, a box of 0..2 gives a = 5 and b
        // = 7, so only 5..7 remains.
        for (int k = 0; k < 3 && t0 <= t1; ++k) {
            // A line parallel to the faces would divide by zero; it either misses the box, and t1
            // = -1 empties the stretch, or this axis sets no limit.
            if (direction[k] == 0) {
                if (origin[k] < box.lo[k] || origin[k] > box.hi[k])
                    t1 = -1;
                continue;
            }
            const double a = (box.lo[k] - origin[k]) / direction[k], b = (box.hi[k] - origin[k]) / direction[k];
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
        }
        // A box entered no sooner than the best hit cannot hold a nearer one.
        if (!(t0 <= t1) || (found && t0 >= hit.t))
            continue;
        hbkStockRayHit entry;
        if (!FirstStockHit(*drawn->region.stock, origin + t0 * direction, direction, t1 - t0, entry))
            continue;
        // The search began at t0, so its result is moved back to the caller's origin: 0.5 found
        // from t0 = 5 becomes 5.5.
        entry.t += t0;
        // a newer region shows its own box
        const bool newer = std::any_of(drawn + 1, m_drawn.end(),
                                       [&](const Drawn& other) { return Holds(other.region.request, entry.position); });
        if (newer || (found && entry.t >= hit.t))
            continue;
        hit = entry;
        found = true;
    }
    return found;
}

// Sees committed regions only; one still waiting in m_finished does not count as drawn.
bool hbkCalvexRefinement::IsDrawn(const hbkRefineRequest& request) const {
    return std::any_of(m_drawn.begin(), m_drawn.end(),
                       [&](const Drawn& drawn) { return SameRequest(drawn.region.request, request); });
}

} // namespace calvex
