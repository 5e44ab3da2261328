/*
 * Stores, for each surface group, the signed distance of every vertex to the targets and an index
 * into a shared list of cuts, and answers questions from that store. SetTargets only records the
 * triangles; Update builds the distance structure when needed, lets UpdateGroup carry over what
 * did not move and list the rest, then measures the listed vertices in parallel. The const queries
 * read the groups as the last Update left them, so Update must run again after the surface or the
 * targets change.
 */
#include "engine/hbkSurfaceDeviation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <unordered_map>

#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

// A vertex's identity and place: a vertex of the same cell at the same position is the same.
bool SamePlace(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Vertices few enough to be gone through on the calling thread in less time than waking the
// workers takes on a busy machine.
constexpr std::size_t kSmallUpdate = 1 << 16;

} // namespace

struct hbkSurfaceDeviation::Work {
    hbkExtractionScratch scratch;
    hbkSurfaceGroup unmerged;
    // A group's old vertices by cell (cells are unique in a group): open addressing, the key
    // cell + 1 (0: free), kept between groups.
    std::vector<uint64_t> keys;
    // Meaningful only where the key of the same slot is not 0; the other entries may still hold
    // numbers of an earlier group.
    std::vector<uint32_t> vertices;
    int shift = 64;

    // The size is a power of two and at least twice the number of cells, so at least half the
    // slots stay free and a probe always ends. For 100 cells it grows from 16 to 256, and shift
    // becomes 64 - 8 = 56.
    void Fill(const std::vector<uint64_t>& cells) {
        std::size_t size = 16;
        while (size < 2 * cells.size())
            size *= 2;
        keys.assign(size, 0);
        vertices.resize(size);
        shift = 64 - std::countr_zero(size);
        for (std::size_t v = 0; v < cells.size(); ++v) {
            std::size_t slot = Slot(cells[v]);
            while (keys[slot] != 0)
                slot = (slot + 1) & (size - 1);
            keys[slot] = cells[v] + 1;
            vertices[slot] = uint32_t(v);
        }
    }
    // The old vertex of cell, or -1.
    int64_t Find(uint64_t cell) const {
        // Needs a Fill first, even for a group without cells: that leaves 16 free slots, and the
        // first one looked at answers -1.
        for (std::size_t slot = Slot(cell);; slot = (slot + 1) & (keys.size() - 1)) {
            if (keys[slot] == cell + 1)
                return vertices[slot];
            if (keys[slot] == 0)
                return -1;
        }
    }
    // Takes the top bits of the product, which depend on all bits of the cell, so neighbouring
    // cell numbers spread out. The shift leaves just enough bits for a slot below the table's
    // size.
    std::size_t Slot(uint64_t cell) const { return std::size_t((cell * 0x9E3779B97F4A7C15ull) >> shift); }
};

// The groups stay, and with them their cuts; only their distances count as out of date. The next
// Update therefore measures every vertex again without forgetting what cut it.
void hbkSurfaceDeviation::SetTargets(Targets targets, bool pullDownOpenBorders) {
    m_targets = std::move(targets);
    m_pullDown = pullDownOpenBorders;
    m_distance.reset();
    m_distancesValid = false;
    ++m_revision;
}

void hbkSurfaceDeviation::BuildDistance(double floor, int threads) {
    // Works on a copy: pulling down changes the triangles, and the originals are needed for
    // TargetBox and for building again at another floor.
    Targets targets = m_targets;
    if (m_pullDown)
        hbkTargetDistance::PullDownOpenBorders(targets.vertices, targets.indices, targets.ids, floor);
    m_distance = std::make_unique<hbkTargetDistance>(std::move(targets.vertices), std::move(targets.indices),
                                                     std::move(targets.ids), threads);
    m_floor = floor;
    m_distancesValid = false;
}

bool hbkSurfaceDeviation::TargetBox(hbkVec3& lo, hbkVec3& hi) const {
    if (m_targets.ids.empty())
        return false;
    // Starts as an inverted box, so the first vertex sets both ends. Only vertices that a triangle
    // uses count, and an index past the vertices is passed over.
    lo = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    hi = -lo;
    for (uint32_t index : m_targets.indices)
        for (int k = 0; k < 3 && index < m_targets.vertices.size(); ++k) {
            lo[k] = std::min(lo[k], m_targets.vertices[index][k]);
            hi[k] = std::max(hi[k], m_targets.vertices[index][k]);
        }
    return true;
}

void hbkSurfaceDeviation::Update(const hbkStockSurface& surface, uint64_t serial, double floor, const Cut& cut,
                                int threads) {
    threads = std::max(1, std::min(threads, hbkWorkerPool::HardwareThreads()));
    // open borders reach below the stock, whatever its height
    const double below = floor - 1.0;
    // Another floor matters only when borders are pulled down to it; otherwise the structure is
    // kept whatever the stock's height.
    if (!m_targets.ids.empty() && (!m_distance || (m_pullDown && m_floor != below)))
        BuildDistance(below, threads);
    const bool newStock = serial != m_serial || m_groups.size() != std::size_t(surface.GroupCount());
    // Read after BuildDistance, which clears the flag: distances to an earlier structure must not
    // be carried over.
    const bool fresh = !m_distancesValid;
    std::vector<int32_t> ids;
    if (newStock || fresh) {
        ids.resize(std::size_t(surface.GroupCount()));
        std::iota(ids.begin(), ids.end(), 0);
    } else {
        // The vanished groups are taken too, so that UpdateGroup empties them; otherwise their old
        // vertices would still turn up in Range, Spots and AtPoint.
        hbkStockSurface::Changes changes = surface.ChangesSince(m_version);
        ids = std::move(changes.changed);
        ids.insert(ids.end(), changes.appeared.begin(), changes.appeared.end());
        ids.insert(ids.end(), changes.vanished.begin(), changes.vanished.end());
    }
    if (newStock) {
        // the stock as built: nothing of it has been cut
        m_groups.assign(std::size_t(surface.GroupCount()), Group());
        // The list may start again only because the groups were just emptied: their cuts are
        // indices into it. Entry 0 is the cut with move -1, and on a new stock every vertex gets
        // it, whatever cut was passed in.
        m_cuts.assign(1, Cut{});
    }
    uint32_t cutIndex = 0;
    if (!newStock) {
        // Compared with the last entry only, so indices grow in the order of cutting, which Spots
        // relies on: cuts A, B, A become entries 1, 2, 3. Appending can move the list in memory,
        // so pointers from CutAt and UniformCut must not be held across an Update.
        if (!(m_cuts.back() == cut))
            m_cuts.push_back(cut);
        cutIndex = uint32_t(m_cuts.size() - 1);
    }
    // Groups the surface's update handed over (or that vanished) are cheap to take again: they
    // are taken on this thread, as after a move that changed a few of them waking the workers
    // would cost more than the work; the others are extracted on all threads.
    const std::size_t workers = std::size_t(threads);
    std::vector<std::unique_ptr<Work>> work(workers);
    // One list per entry of ids, so that threads working on different groups never append to the
    // same list.
    std::vector<std::vector<uint32_t>> toMeasure(ids.size());
    std::vector<int> extract;
    work[0] = std::make_unique<Work>();
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const int32_t id = ids[index];
        if (surface.Group(id).Empty() || surface.KeptUnmerged(id))
            UpdateGroup(id, surface, *work[0], fresh || newStock, cutIndex, toMeasure[index]);
        else
            extract.push_back(int(index));
    }
    // Each call writes only its own group, its own list and the Work of its thread, so no lock is
    // needed. A Work is made the first time its thread gets a group.
    ParallelFor(int(extract.size()), threads, [&](int e, int thread) {
        std::unique_ptr<Work>& mine = work[std::size_t(thread)];
        if (!mine)
            mine = std::make_unique<Work>();
        const std::size_t index = std::size_t(extract[std::size_t(e)]);
        UpdateGroup(ids[index], surface, *mine, fresh || newStock, cutIndex, toMeasure[index]);
    });
    if (m_distance) {
        // The distances, in runs of a group's vertices spread evenly over the threads (a move
        // changes a few groups, unevenly); each query starts from the previous one's nearest
        // triangle.
        constexpr uint32_t kRun = 256;
        struct Run {
            uint32_t index, first;
        };
        std::vector<Run> runs;
        // A group with 600 vertices to measure gives runs starting at 0, 256 and 512, the last
        // with 88 vertices. Groups with nothing to measure give none.
        for (std::size_t index = 0; index < ids.size(); ++index)
            for (uint32_t first = 0; first < toMeasure[index].size(); first += kRun)
                runs.push_back({uint32_t(index), first});
        ParallelFor(int(runs.size()), threads, [&](int r, int) {
            const Run& run = runs[std::size_t(r)];
            const std::vector<uint32_t>& vertices = toMeasure[run.index];
            Group& group = m_groups[std::size_t(ids[run.index])];
            // Each run starts without a hint, so it does not depend on which thread takes it or on
            // what that thread did before.
            uint32_t hint = hbkTargetDistance::kNoHint;
            const std::size_t end = std::min<std::size_t>(vertices.size(), std::size_t(run.first) + kRun);
            for (std::size_t i = run.first; i < end; ++i) {
                const std::size_t v = vertices[i];
                const float* p = &group.positions[3 * v];
                const hbkTargetDistance::Nearest nearest = m_distance->Query({p[0], p[1], p[2]}, hint);
                hint = nearest.triangle;
                // Several runs may write to the same group at once, but each to different
                // vertices, and the arrays already have their full size from UpdateGroup.
                group.deviations[v] = float(nearest.distance);
                group.targets[v] = nearest.part;
            }
        });
        // each group's range; on this thread for a few groups
        std::size_t vertices = 0;
        // Counts the kept vertices too, since the range is taken over whole groups: the vertex
        // that held the old extreme may be gone.
        for (const int32_t id : ids)
            vertices += m_groups[std::size_t(id)].deviations.size();
        ParallelFor(int(ids.size()), vertices < kSmallUpdate ? 1 : threads, [&](int index, int) {
            Group& group = m_groups[std::size_t(ids[std::size_t(index)])];
            if (group.deviations.empty())
                return;
            const auto [lo, hi] = std::minmax_element(group.deviations.begin(), group.deviations.end());
            group.min = *lo;
            group.max = *hi;
        });
    }
    m_serial = serial;
    // The next Update asks the surface for its changes from this version on.
    m_version = surface.Version();
    m_distancesValid = true;
}

void hbkSurfaceDeviation::UpdateGroup(int32_t id, const hbkStockSurface& surface, Work& work, bool fresh,
                                     uint32_t cut, std::vector<uint32_t>& toMeasure) {
    Group& group = m_groups[std::size_t(id)];
    if (surface.Group(id).Empty()) {
        group.Clear();
        return;
    }
    // the unmerged triangles the surface's update handed over, else extracted here
    const hbkSurfaceGroup& unmerged = surface.Unmerged(id, work.scratch, work.unmerged);
    // the old vertices by cell, to keep what did not move
    work.Fill(group.cells);
    // Built apart from group, whose old values are still read in the loop below, and moved over it
    // at the end.
    Group next;
    const std::size_t count = unmerged.positions.size() / 3;
    next.positions = unmerged.positions;
    next.cells = unmerged.cells;
    // Without a distance structure both arrays stay empty, and Range and Spots pass over such a
    // group.
    if (m_distance) {
        next.deviations.resize(count);
        next.targets.resize(count);
    }
    next.cuts.resize(count);
    for (std::size_t v = 0; v < count; ++v) {
        const int64_t found = work.Find(next.cells[v]);
        const std::size_t was = std::size_t(found);
        // The comparison is exact: a vertex that shifted by the smallest step counts as moved. was
        // means something only when found is not -1, which is tested first.
        const bool kept = found >= 0 && SamePlace(&next.positions[3 * v], &group.positions[3 * was]);
        next.cuts[v] = kept ? group.cuts[was] : cut;
        if (!m_distance)
            continue;
        // With fresh distances a vertex that stayed is measured again, yet it has kept its cut
        // above. Until Update measures them, the listed vertices hold 0.
        if (kept && !fresh) {
            next.deviations[v] = group.deviations[was];
            next.targets[v] = group.targets[was];
        } else {
            toMeasure.push_back(uint32_t(v));
        }
    }
    group = std::move(next);
}

bool hbkSurfaceDeviation::At(int32_t id, std::size_t vertex, const float* position, float& deviation,
                            int32_t& target) const {
    if (m_targets.ids.empty() || !m_distance)
        return false;
    if (id >= 0 && std::size_t(id) < m_groups.size()) {
        const Group& group = m_groups[std::size_t(id)];
        // The number alone is not enough, because a filtered group may use it for another vertex;
        // the position confirms it. Otherwise the distance is measured on the spot, which costs a
        // query.
        if (vertex < group.deviations.size() && SamePlace(position, &group.positions[3 * vertex])) {
            deviation = group.deviations[vertex];
            target = group.targets[vertex];
            return true;
        }
    }
    const hbkTargetDistance::Nearest nearest = m_distance->Query({position[0], position[1], position[2]});
    deviation = float(nearest.distance);
    target = nearest.part;
    return true;
}

const hbkSurfaceDeviation::Cut* hbkSurfaceDeviation::CutAt(int32_t id, std::size_t vertex,
                                                           const float* position) const {
    if (id < 0 || std::size_t(id) >= m_groups.size())
        return nullptr;
    const Group& group = m_groups[std::size_t(id)];
    if (vertex < group.cuts.size() && SamePlace(position, &group.positions[3 * vertex]))
        return &m_cuts[group.cuts[vertex]];
    // numbered otherwise (a group cut at a refined region's box: its corners there come after
    // its own vertices, each on an edge of the group's own triangles): the group's vertex
    // nearest the position
    std::size_t nearest = group.cuts.size();
    double best = 0;
    for (std::size_t v = 0; v < group.cuts.size(); ++v) {
        const float* p = &group.positions[3 * v];
        const double dx = double(p[0]) - position[0], dy = double(p[1]) - position[1], dz = double(p[2]) - position[2];
        const double d = dx * dx + dy * dy + dz * dz;
        if (nearest == group.cuts.size() || d < best) {
            nearest = v;
            best = d;
        }
    }
    if (nearest == group.cuts.size())
        return nullptr;
    return &m_cuts[group.cuts[nearest]];
}

bool hbkSurfaceDeviation::AtPoint(const float* position, double reach, float& deviation, int32_t& target,
                                  Cut& cut) const {
    // every vertex kept is looked at: a pick is rare, the groups keep no boxes
    double best = reach * reach;
    const Group* nearestGroup = nullptr;
    std::size_t nearestVertex = 0;
    for (const Group& group : m_groups)
        for (std::size_t v = 0; v < group.cuts.size(); ++v) {
            const float* p = &group.positions[3 * v];
            const double dx = double(p[0]) - position[0], dy = double(p[1]) - position[1],
                         dz = double(p[2]) - position[2];
            const double d2 = dx * dx + dy * dy + dz * dz;
            if (d2 <= best) {
                best = d2;
                nearestGroup = &group;
                nearestVertex = v;
            }
        }
    if (!nearestGroup)
        return false;
    cut = m_cuts[nearestGroup->cuts[nearestVertex]];
    deviation = 0;
    target = -1;
    if (!m_targets.ids.empty() && m_distance) {
        const hbkTargetDistance::Nearest nearest = m_distance->Query({position[0], position[1], position[2]});
        deviation = float(nearest.distance);
        target = nearest.part;
    }
    return true;
}

// Compares indices, not the cuts behind them, so equal cuts stored as separate entries count as
// different. cut is left untouched when the answer is false.
bool hbkSurfaceDeviation::UniformCut(int32_t id, const Cut*& cut) const {
    if (id < 0 || std::size_t(id) >= m_groups.size() || m_groups[std::size_t(id)].cuts.empty())
        return false;
    const std::vector<uint32_t>& cuts = m_groups[std::size_t(id)].cuts;
    if (std::adjacent_find(cuts.begin(), cuts.end(), std::not_equal_to<uint32_t>()) != cuts.end())
        return false;
    cut = &m_cuts[cuts.front()];
    return true;
}

void hbkSurfaceDeviation::Range(float& min, float& max) const {
    bool any = false;
    min = max = 0;
    for (const Group& group : m_groups) {
        if (group.deviations.empty())
            continue;
        // The first group with deviations sets both ends. Starting from 0 would report a lowest
        // value of 0 for a surface that lies between 0.2 and 0.5.
        min = any ? std::min(min, group.min) : group.min;
        max = any ? std::max(max, group.max) : group.max;
        any = true;
    }
}

std::vector<hbkSurfaceDeviation::Spot> hbkSurfaceDeviation::Spots(const std::function<bool(float, int32_t)>& beyond,
                                                                 bool gouges, double spacing) const {
    // the vertices beyond, in cells of the link distance, joined with those of the 27 cells around
    struct Vertex {
        const Group* group;
        uint32_t index;
    };
    std::vector<Vertex> vertices;
    for (const Group& group : m_groups)
        for (std::size_t v = 0; v < group.deviations.size(); ++v)
            if (beyond(group.deviations[v], group.targets[v]))
                vertices.push_back({&group, uint32_t(v)});
    // The cells are as wide as the link, so two linked vertices are at most one cell apart along
    // each axis. A spacing of 0.2 gives cells of 0.3; floor puts -0.1 in cell -1 and not in cell 0
    // with 0.1. The spacing must be above 0.
    const double link = 1.5 * spacing;
    const auto cellOf = [&](const Vertex& v, int axis) {
        return int64_t(std::floor(v.group->positions[3 * v.index + std::size_t(axis)] / link));
    };
    const auto key = [](int64_t x, int64_t y, int64_t z) {
        // Different cells may share a key; that only adds candidates, as the distance is tested
        // before two vertices are joined.
        return (uint64_t(x) * 73856093u) ^ (uint64_t(y) * 19349663u) ^ (uint64_t(z) * 83492791u);
    };
    std::unordered_multimap<uint64_t, uint32_t> cells;
    cells.reserve(vertices.size());
    for (uint32_t i = 0; i < vertices.size(); ++i)
        cells.emplace(key(cellOf(vertices[i], 0), cellOf(vertices[i], 1), cellOf(vertices[i], 2)), i);
    std::vector<uint32_t> parent(vertices.size());
    std::iota(parent.begin(), parent.end(), 0u);
    const auto root = [&](uint32_t i) {
        // Halves the path while climbing, which keeps later lookups short without changing any
        // root.
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    const auto position = [&](uint32_t i) { return &vertices[i].group->positions[3 * vertices[i].index]; };
    for (uint32_t i = 0; i < vertices.size(); ++i) {
        const int64_t cx = cellOf(vertices[i], 0), cy = cellOf(vertices[i], 1), cz = cellOf(vertices[i], 2);
        const float* p = position(i);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    const auto [from, to] = cells.equal_range(key(cx + dx, cy + dy, cz + dz));
                    for (auto it = from; it != to; ++it) {
                        const float* q = position(it->second);
                        const double d2 = double(p[0] - q[0]) * (p[0] - q[0]) + double(p[1] - q[1]) * (p[1] - q[1]) +
                                          double(p[2] - q[2]) * (p[2] - q[2]);
                        if (d2 <= link * link)
                            parent[root(it->second)] = root(i);
                    }
                }
    }
    // the extreme of each patch; of equal extremes the one cut last (the cut that left the
    // surface as it is there: a corner keeps the cell's vertex of an earlier wall), then the one
    // met first, so the answer is deterministic
    std::unordered_map<uint32_t, uint32_t> extreme;
    for (uint32_t i = 0; i < vertices.size(); ++i) {
        const uint32_t r = root(i);
        const auto found = extreme.find(r);
        const float d = vertices[i].group->deviations[vertices[i].index];
        if (found == extreme.end())
            extreme.emplace(r, i);
        else {
            const Vertex& best = vertices[found->second];
            const float e = best.group->deviations[best.index];
            if (gouges ? d < e : d > e)
                found->second = i;
            else if (d == e && vertices[i].group->cuts[vertices[i].index] > best.group->cuts[best.index])
                found->second = i;
        }
    }
    std::vector<Spot> spots;
    // The map's order is arbitrary, so the sort below settles the order of the spots, with the
    // position deciding between equal deviations. Gouges put -0.4 before -0.1, material left puts
    // 0.5 before 0.2.
    for (const auto& [r, i] : extreme) {
        const Vertex& v = vertices[i];
        Spot spot;
        spot.deviation = v.group->deviations[v.index];
        for (std::size_t k = 0; k < 3; ++k)
            spot.position[k] = v.group->positions[3 * v.index + k];
        spot.target = v.group->targets[v.index];
        spot.cut = m_cuts[v.group->cuts[v.index]];
        spots.push_back(spot);
    }
    std::sort(spots.begin(), spots.end(), [gouges](const Spot& a, const Spot& b) {
        if (a.deviation != b.deviation)
            return gouges ? a.deviation < b.deviation : a.deviation > b.deviation;
        return a.position < b.position;
    });
    return spots;
}

std::size_t hbkSurfaceDeviation::MemoryBytes() const {
    // Counts what the vectors have reserved, not just what they use.
    std::size_t bytes = m_distance ? m_distance->MemoryBytes() : 0;
    for (const Group& g : m_groups)
        bytes += sizeof(Group) + g.positions.capacity() * sizeof(float) + g.cells.capacity() * sizeof(uint64_t) +
                 g.deviations.capacity() * sizeof(float) + g.targets.capacity() * sizeof(int32_t) +
                 g.cuts.capacity() * sizeof(uint32_t);
    return bytes + m_cuts.capacity() * sizeof(Cut);
}

} // namespace calvex
