#include "engine/hbkStockSurface.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/hbkBlockFingerprint.h"
#include "engine/hbkEngineError.h"
#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

// Group memory follows what the group holds: a copy reallocates when the group outgrows its
// memory or holds less than eight ninths of it, and then takes what it needs exactly (a spare
// that suits, else new memory), so that one that held a tall wall while the tool passed gives
// that memory back and memory is not kept to spare. Retained memory stays within 1.125 times
// the groups' data. A group is copied only when its triangles changed, after an extraction
// and merge that cost far more than the allocation.
template <class T>
bool NeedsNewMemory(const std::vector<T>& to, std::size_t size) {
    return !hbkSpareVectors<T>::Suits(to.capacity(), size);
}

// New memory for `to` when it needs some: a spare that suits, else exactly what it needs.
template <class T>
std::vector<T> NewMemoryFor(const std::vector<T>& from, const std::vector<T>& to, hbkSpareVectors<T>& spares) {
    std::vector<T> memory;
    if (NeedsNewMemory(to, from.size()) && !from.empty()) {
        memory = spares.Take(from.size());
        if (memory.capacity() == 0) {
            memory.reserve(from.size());
        }
    }
    return memory;
}

// Allocates nothing: the memory `to` gives up becomes a spare.
template <class T>
void PutInto(const std::vector<T>& from, std::vector<T>& to, std::vector<T>& memory, hbkSpareVectors<T>& spares) {
    if (NeedsNewMemory(to, from.size())) {
        to.swap(memory);
        spares.Give(std::move(memory));
    }
    to.assign(from.begin(), from.end()); // fits
}

// Copies a group; every allocation comes first, so that a failure leaves `to` as it was.
void CopyGroup(const hbkSurfaceGroup& from, hbkSurfaceGroup& to, hbkGroupSpares& spares) {
    std::vector<float> positions = NewMemoryFor(from.positions, to.positions, spares.positions);
    std::vector<float> normals = NewMemoryFor(from.normals, to.normals, spares.normals);
    std::vector<uint64_t> cells = NewMemoryFor(from.cells, to.cells, spares.cells);
    std::vector<uint32_t> indices = NewMemoryFor(from.indices, to.indices, spares.indices);
    PutInto(from.positions, to.positions, positions, spares.positions);
    PutInto(from.normals, to.normals, normals, spares.normals);
    PutInto(from.cells, to.cells, cells, spares.cells);
    PutInto(from.indices, to.indices, indices, spares.indices);
}

template <class T>
std::size_t CapacityBytes(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

std::size_t GroupBytes(const hbkSurfaceGroup& g) {
    return CapacityBytes(g.positions) + CapacityBytes(g.normals) + CapacityBytes(g.cells) + CapacityBytes(g.indices);
}

} // namespace

hbkStockSurface::hbkStockSurface(const hbkTriDexelStock& stock, int blockCells)
    : m_stock(stock), m_volumeTerms(stock), m_blockCells(blockCells) {
    if (blockCells < 1 || blockCells > kMaxBlockCells) {
        ThrowEngineError("A surface block spans 1 to " + std::to_string(kMaxBlockCells) + " cells per axis, not " +
                         std::to_string(blockCells) + ".");
    }
    LatticeCells(stock, m_cells);
    std::size_t count = 1;
    for (int a = 0; a < 3; ++a) {
        m_blocksPerAxis[a] = (m_cells[a] + blockCells - 1) / blockCells;
        count *= static_cast<std::size_t>(m_blocksPerAxis[a]);
    }
    if (count > static_cast<std::size_t>(INT32_MAX)) {
        ThrowEngineError("The stock would need " + std::to_string(count) +
                         " surface blocks; at most 2^31 - 1 are possible. Use larger blocks.");
    }
    // the blocks' states now, and the records and triangles the first Update will make
    // (each block's state, its dirty mark, its stale volume mark and its entry in the first
    // Update's change log; the log grows with later changes like the groups do, to at most
    // three entries per block; a record for each block the surface crosses, which holds about
    // a row of its cells' segment ends at least)
    const double ends = 2.0 * static_cast<double>(stock.SegmentCount());
    const double records = std::min(static_cast<double>(count), ends / blockCells);
    const double needed = static_cast<double>(count) *
                              static_cast<double>(sizeof(BlockState) + 2 * sizeof(int32_t) +
                                                  sizeof(std::pair<uint64_t, int32_t>)) +
                          records * static_cast<double>(sizeof(Block)) + ends * hbkTriDexelStock::kSurfaceBytesPerEnd;
    stock.MemoryBudget().Check("The surface", needed, stock.MemoryBytes(), stock.Pitch());
    try {
        m_states.resize(count);
        m_dirty.resize(count);
        m_records.Reserve(count);
    } catch (const std::bad_alloc&) {
        ThrowMemoryExhausted("making the surface's blocks");
    }
    m_emptyFingerprint = BlockFingerprint(hbkSurfaceGroup{}, hbkBlockHalo{});
    for (std::size_t b = 0; b < count; ++b) {
        m_dirty[b] = static_cast<int32_t>(b);
    }
    m_stockStamp = stock.Stamp();
    m_journalReader = stock.AddJournalReader();
}

hbkStockSurface::~hbkStockSurface() { m_stock.RemoveJournalReader(m_journalReader); }

void hbkStockSurface::MarkCells(const int lo[3], const int hi[3]) {
    int b0[3], b1[3];
    for (int a = 0; a < 3; ++a) {
        const int c0 = std::max(lo[a], 0), c1 = std::min(hi[a], m_cells[a] - 1);
        if (c1 < c0) {
            return;
        }
        b0[a] = c0 / m_blockCells;
        b1[a] = c1 / m_blockCells;
    }
    for (int z = b0[2]; z <= b1[2]; ++z) {
        for (int y = b0[1]; y <= b1[1]; ++y) {
            for (int x = b0[0]; x <= b1[0]; ++x) {
                const std::size_t id =
                    x + static_cast<std::size_t>(m_blocksPerAxis[0]) * (y + static_cast<std::size_t>(m_blocksPerAxis[1]) * z);
                if (!m_states[id].dirty) {
                    m_states[id].dirty = true;
                    m_dirty.push_back(static_cast<int32_t>(id));
                }
            }
        }
    }
}

std::size_t hbkStockSurface::Update() {
    bool whole = true;
    return UpdateInRuns(nullptr, whole, false);
}

bool hbkStockSurface::UpdateObserved(const hbkProgressObserver& progress, std::chrono::milliseconds runTime) {
    bool whole = true;
    UpdateInRuns(progress, whole, false, runTime);
    return whole;
}

bool hbkStockSurface::Settle(const hbkProgressObserver& progress) {
    bool whole = true;
    UpdateInRuns(progress, whole, true);
    return whole;
}

std::size_t hbkStockSurface::UpdateInRuns(const hbkProgressObserver& progress, bool& whole, bool settleAll,
                                          std::chrono::milliseconds runTime) {
    // blocks that changed rays can reach. A block of cells [lo, hi) with its halo uses the
    // quadrilaterals owned by cells lo - 1 .. hi and so the vertices of cells lo - 2 .. hi, on
    // every axis: a change of cells c0 .. c1 reaches it when [lo, hi - 1] meets c0 - 1 .. c1 + 2.
    // A ray (i, j) of grid k carries nodes i + 1, j + 1 across k, corners of cells i, i + 1 and
    // j, j + 1. Along k node e lies at depth (e - 1/2) p: a change between depths d0 and d1
    // moves the states of nodes ceil(d0 / p + 1/2) .. floor(d1 / p + 1/2) and the crossings of
    // the edges from those nodes and the one below, which belong to cells
    // ceil(d0 / p + 1/2) - 1 .. floor(d1 / p + 1/2).
    const double p = m_stock.Pitch();
    // a cut also drops what it leaves shorter than the stock's least length next to it
    const double slack = m_stock.MinLength();
    const auto depthCells = [&](int k, double d0, double d1, int& lo, int& hi) {
        const double top = static_cast<double>(m_cells[k]) + 4;
        lo = static_cast<int>(std::clamp(std::ceil((d0 - slack) / p + 0.5), -4.0, top)) - 2;
        hi = static_cast<int>(std::clamp(std::floor((d1 + slack) / p + 0.5), -4.0, top)) + 2;
    };
    m_stock.ForChangedRays(m_stockStamp, [&](const hbkTileChange& c, const hbkRayChange* rays, std::size_t count) {
        if (c.i1 < c.i0 || c.j1 < c.j0) {
            return;
        }
        const int k = c.axis, u = (k + 1) % 3, v = (k + 2) % 3;
        int lo[3], hi[3];
        if (count == 0) {
            // the box of the tile's changed rays, a cell wider on every side but one
            lo[u] = c.i0 - 2;
            hi[u] = c.i1 + 3;
            lo[v] = c.j0 - 2;
            hi[v] = c.j1 + 3;
            lo[k] = static_cast<int>(std::max(-1.0, std::floor(c.d0 / p + 0.5))) - 3;
            hi[k] = static_cast<int>(std::min(static_cast<double>(m_cells[k]), std::ceil(c.d1 / p + 0.5))) + 3;
            MarkCells(lo, hi);
            return;
        }
        const hbkDexelGrid& g = m_stock.Grid(k);
        const int iBase = (c.tile % g.TilesU()) * kTileSide, jBase = (c.tile / g.TilesU()) * kTileSide;
        // neighbours along a row that reach the same cells along k are marked together (the
        // entries come in ascending order of their first ray); an entry may name a rectangle of
        // rays
        bool open = false;
        for (std::size_t n = 0; n < count; ++n) {
            const int i = iBase + rays[n].ray % kTileSide, j = jBase + rays[n].ray / kTileSide;
            const int wide = rays[n].wide, high = rays[n].high;
            int dLo, dHi;
            depthCells(k, rays[n].d0, rays[n].d1, dLo, dHi);
            if (open && j - 1 == lo[v] && j + high + 2 == hi[v] && i + 2 == hi[u] && dLo == lo[k] && dHi == hi[k]) {
                hi[u] = i + wide + 2;
                continue;
            }
            if (open) {
                MarkCells(lo, hi);
            }
            lo[u] = i - 1;
            hi[u] = i + wide + 2;
            lo[v] = j - 1;
            hi[v] = j + high + 2;
            lo[k] = dLo;
            hi[k] = dHi;
            open = true;
        }
        if (open) {
            MarkCells(lo, hi);
        }
    });
    if (m_stock.Stamp() != m_stockStamp) {
        ++m_changedUpdates;
    }
    m_stockStamp = m_stock.Stamp();
    m_stock.MarkJournalRead(m_journalReader);

    m_lastUpdate = {};
    // the blocks whose curved triangles are simplified now (a block marked is merged again
    // instead, and waits anew)
    std::vector<int32_t> settling;
    for (const int32_t id : m_unsettled) {
        const Block& b = *RecordOf(static_cast<std::size_t>(id)); // an unsettled block has one
        if (!m_states[static_cast<std::size_t>(id)].dirty &&
            (settleAll || m_changedUpdates - b.unsettledAt >= kSettleAfter)) {
            settling.push_back(id);
        }
    }
    if (m_dirty.empty() && settling.empty()) {
        return 0;
    }
    // every allocation before the marks are taken: a failure keeps them for the next Update,
    // and blocks that stay marked go back into memory reserved here
    MakeWorkers();
    if (m_changeLog.size() > ChangeLogLimit()) {
        const std::size_t toggles = static_cast<std::size_t>(std::count_if(
            m_changeLog.begin(), m_changeLog.end(), [](const std::pair<uint64_t, int32_t>& l) { return l.second < 0; }));
        m_toggles.reserve(m_toggles.size() + toggles);
        for (const auto& [at, block] : m_changeLog) {
            if (block < 0) {
                m_toggles.emplace_back(at, Toggled(block)); // reserved: allocates nothing
            }
        }
        m_changeLog.clear();
        m_changeLogFrom = m_version;
    }
    m_changeLog.reserve(m_changeLog.size() + m_dirty.size() + settling.size());
    m_staleVolumes.reserve(m_staleVolumes.size() + m_dirty.size());
    m_unsettled.reserve(m_unsettled.size() + m_dirty.size());
    // the marked blocks, then those settling: work[n] is a settling one from n = marked on
    std::vector<int32_t> work;
    work.reserve(m_dirty.size() + settling.size());
    const std::size_t marked = m_dirty.size();
    // what an earlier Update kept is replaced; this one keeps the unmerged triangles of the
    // blocks it extracts when there are few (a settling block's stay as they were)
    if (marked > 0) {
        m_keptIds.clear();
        m_kept.clear();
    }
    std::vector<hbkSurfaceGroup> handed(m_keepUnmerged && marked <= kKeptBlocks ? marked : 0);
    m_keptIds.reserve(handed.size());
    m_kept.reserve(handed.size());
    // same: merged again or not, the group stands; kept: not merged again (its extraction had
    // the same fingerprint as the last one)
    enum : char { pending, kept, same, changedFromEmpty, changedFromSome };
    std::vector<char> outcome(marked + settling.size(), pending);
    // per marked block: listed in m_unsettled before this Update
    std::vector<char> listed(marked);
    // the order the threads take the blocks in, and each one's expected cost
    std::vector<uint32_t> order(marked + settling.size()), cost(marked + settling.size());
    work.swap(m_dirty);
    // in block order, so that the work and its result do not depend on how blocks were marked
    std::sort(work.begin(), work.end());
    std::sort(settling.begin(), settling.end());
    work.insert(work.end(), settling.begin(), settling.end()); // reserved above
    for (std::size_t n = 0; n < marked; ++n) {
        const Block* b = RecordOf(static_cast<std::size_t>(work[n]));
        listed[n] = b != nullptr && b->unsettled ? 1 : 0;
    }
    // each block is extracted into its thread's group, compared with what it holds and,
    // when different, copied over it (reusing the block's memory)
    const uint64_t next = m_version + 1;
    auto settle = [&] {
        for (const std::unique_ptr<Worker>& w : m_workers) {
            w->spares.Clear(); // memory given up and not taken again goes back
        }
        bool any = false;
        for (std::size_t n = 0; n < work.size(); ++n) {
            const std::size_t id = static_cast<std::size_t>(work[n]);
            // a block without a record has not changed: no triangles before or now
            Block* b = RecordOf(id);
            if (n >= marked) { // settling: its extraction, and so its volume share, stand
                m_lastUpdate.settled += outcome[n] == pending ? 0 : 1;
            } else if (outcome[n] == pending) {
                m_dirty.push_back(work[n]); // stays marked for the next Update
                continue;
            } else {
                m_states[id].dirty = false;
                ++m_lastUpdate.extracted;
                if (b != nullptr && b->unsettled && !listed[n]) {
                    m_unsettled.push_back(work[n]); // reserved above
                }
                if (outcome[n] == kept) {
                    continue;
                }
                ++m_lastUpdate.merged;
                if (b == nullptr) {
                    continue;
                }
                if (b->group.Empty()) { // no surface: no share to compute (its halo may have some)
                    b->volume = 0;
                    b->volumeStale = false;
                } else if (!b->volumeStale) { // its extraction changed: so may its volume share
                    b->volumeStale = true;
                    m_staleVolumes.push_back(work[n]); // reserved above: allocates nothing
                }
            }
            if (outcome[n] == pending || outcome[n] == same) {
                continue;
            }
            any = true;
            b->changedAt = next;
            const bool toggled = (outcome[n] == changedFromEmpty) != b->group.Empty();
            m_changeLog.emplace_back(next, toggled ? Toggled(work[n]) : work[n]); // reserved above
        }
        // the records of blocks left without surface go back
        for (const int32_t id : work) {
            ReleaseIfEmpty(static_cast<std::size_t>(id));
        }
        if (any) {
            m_version = next;
        }
        m_unsettled.erase(std::remove_if(m_unsettled.begin(), m_unsettled.end(),
                                         [&](int32_t id) {
                                             const Block* b = RecordOf(static_cast<std::size_t>(id));
                                             return b == nullptr || !b->unsettled;
                                         }),
                          m_unsettled.end());
        // the blocks extracted (those not reached are extracted again by the next Update)
        for (std::size_t n = 0; n < handed.size(); ++n) {
            if (outcome[n] != pending) {
                m_keptIds.push_back(work[n]);
                m_kept.push_back(std::move(handed[n]));
            }
        }
    };
    // the blocks are handed to the threads by how long each one's last extraction and merge
    // took, the longest first, so that a long one does not start last and keep the others
    // waiting for it (the result of each block is its own, whatever the order)
    for (std::size_t n = 0; n < work.size(); ++n) {
        order[n] = static_cast<uint32_t>(n);
        const Block* b = RecordOf(static_cast<std::size_t>(work[n]));
        cost[n] = b != nullptr ? b->cost : 0;
    }
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return cost[a] != cost[b] ? cost[a] > cost[b] : a < b; });
    const auto extract = [&](int m, int thread) {
        if (m_stock.StopRaised()) {
            return; // stays marked, as a block of a run not reached
        }
        const auto start = std::chrono::steady_clock::now();
        const auto took = [&start] { // microseconds
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
            return static_cast<uint32_t>(std::clamp<int64_t>(us.count(), 1, UINT32_MAX));
        };
        const int n = static_cast<int>(order[static_cast<std::size_t>(m)]);
        const int32_t id = work[static_cast<std::size_t>(n)];
        const bool settles = static_cast<std::size_t>(n) >= marked;
        int lo[3], hi[3];
        BlockCellsOf(id, lo, hi);
        Worker& w = *m_workers[thread];
        ExtractSurfaceBlock(m_stock, lo, hi, w.scratch, w.raw, w.halo);
        if (static_cast<std::size_t>(n) < handed.size()) {
            // the block's own triangles and their vertices come first
            hbkSurfaceGroup& own = handed[static_cast<std::size_t>(n)];
            own.positions.assign(w.raw.positions.begin(), w.raw.positions.begin() + 3 * w.halo.ownVertices);
            own.normals.assign(w.raw.normals.begin(), w.raw.normals.begin() + 3 * w.halo.ownVertices);
            own.cells.assign(w.raw.cells.begin(), w.raw.cells.begin() + w.halo.ownVertices);
            own.indices.assign(w.raw.indices.begin(), w.raw.indices.begin() + 3 * w.halo.ownTriangles);
        }
        BlockState& state = m_states[static_cast<std::size_t>(id)];
        Block* record = RecordOf(static_cast<std::size_t>(id));
        const uint64_t fingerprint = BlockFingerprint(w.raw, w.halo);
        if (!settles && state.extracted && fingerprint == (record ? record->fingerprint : m_emptyFingerprint)) {
            if (record != nullptr) {
                record->cost = took();
            }
            outcome[n] = kept;
            return;
        }
        if (record == nullptr && fingerprint == m_emptyFingerprint) {
            // no triangles, none before: its merged group is empty, as it was
            state.extracted = true;
            outcome[n] = same;
            return;
        }
        Block& b = record ? *record : MakeRecord(static_cast<std::size_t>(id));
        // the curved triangles are simplified at a block's first extraction and when it
        // settles (or Settle); in between they wait as extracted
        MergeFlatRegions(w.raw, w.halo, m_stock.Pitch(), w.merge, w.group, settles || settleAll || !state.extracted);
        // the fingerprint only once the group is in place: a failed copy merges again
        if (w.group == b.group) {
            outcome[n] = same;
        } else {
            const bool wasEmpty = b.group.Empty();
            CopyGroup(w.group, b.group, w.spares);
            outcome[n] = wasEmpty ? changedFromEmpty : changedFromSome;
        }
        b.fingerprint = fingerprint;
        b.cost = took();
        state.extracted = true;
        b.unsettled = w.merge.curvedDeferred;
        b.unsettledAt = m_changedUpdates;
    };
    // in runs of blocks between which the observer is told (one run without one); blocks not
    // reached when it stops stay marked (or unsettled)
    hbkProgressRuns runs(progress, work.size(), runTime);
    whole = InRuns(runs, work.size(), extract, settle, "extracting the surface");
    return runs.Done();
}

bool hbkStockSurface::InRuns(hbkProgressRuns& runs, std::size_t count, const std::function<void(int, int)>& work,
                             const std::function<void()>& settle, const char* doing) {
    const int threads = m_stock.ThreadCount();
    bool whole = false;
    try {
        whole = runs.Start() && runs.Run(count, [&](std::size_t first, std::size_t run) {
            ParallelFor(static_cast<int>(run), threads,
                        [&](int n, int thread) { work(static_cast<int>(first) + n, thread); });
        });
    } catch (const std::bad_alloc&) {
        settle();
        ThrowMemoryExhausted(doing);
    } catch (...) {
        settle();
        throw;
    }
    settle();
    return whole;
}

void hbkStockSurface::MakeWorkers() {
    while (m_workers.size() < static_cast<std::size_t>(m_stock.ThreadCount())) {
        m_workers.push_back(std::make_unique<Worker>());
    }
}

void hbkStockSurface::CheckUpToDate(const char* what) const {
    if (!m_dirty.empty() || m_stock.Stamp() != m_stockStamp) {
        ThrowEngineError(std::string(what) + " needs the surface up to date with its stock; update the surface first.");
    }
}

double hbkStockSurface::ComputeVolume(int32_t id, Worker& w) const {
    int lo[3], hi[3];
    BlockCellsOf(id, lo, hi);
    ExtractSurfaceBlock(m_stock, lo, hi, w.scratch, w.raw);
    return w.raw.Empty() ? 0.0 : m_volumeTerms(w.raw, w.raw.TriangleCount(), w.volume);
}

bool hbkStockSurface::UpdateVolumes(const hbkProgressObserver& progress) {
    // blocks that lost their surface since they went stale were settled then (a share of 0)
    const auto settle = [&] {
        m_staleVolumes.erase(std::remove_if(m_staleVolumes.begin(), m_staleVolumes.end(),
                                            [&](int32_t id) {
                                                const Block* b = RecordOf(static_cast<std::size_t>(id));
                                                return b == nullptr || !b->volumeStale;
                                            }),
                             m_staleVolumes.end());
    };
    settle();
    if (!m_staleVolumes.empty()) {
        CheckUpToDate("The volume estimate");
    }
    MakeWorkers();
    // in block order, so that the work does not depend on the order blocks went stale; each
    // block done is marked so in its own record, and those done leave the list afterwards
    // (a block that went stale, lost its surface and went stale again is listed twice)
    std::sort(m_staleVolumes.begin(), m_staleVolumes.end());
    m_staleVolumes.erase(std::unique(m_staleVolumes.begin(), m_staleVolumes.end()), m_staleVolumes.end());
    hbkProgressRuns runs(progress, m_staleVolumes.size());
    const auto compute = [&](int n, int thread) {
        const int32_t id = m_staleVolumes[static_cast<std::size_t>(n)];
        Block& b = *RecordOf(static_cast<std::size_t>(id)); // a stale block holds surface
        b.volume = ComputeVolume(id, *m_workers[static_cast<std::size_t>(thread)]);
        b.volumeStale = false;
    };
    return InRuns(runs, m_staleVolumes.size(), compute, settle, "estimating the volume");
}

double hbkStockSurface::GroupVolume(int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= m_states.size()) {
        ThrowEngineError("The surface has no group " + std::to_string(id) + ".");
    }
    const Block* b = RecordOf(static_cast<std::size_t>(id));
    if (b != nullptr && b->volumeStale) {
        UpdateVolumes(nullptr);
    }
    b = RecordOf(static_cast<std::size_t>(id));
    return b != nullptr ? b->volume : 0.0;
}

const hbkSurfaceGroup& hbkStockSurface::Group(int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_states.size()) {
        ThrowEngineError("The surface has no group " + std::to_string(id) + ".");
    }
    static const hbkSurfaceGroup none;
    const Block* b = RecordOf(static_cast<std::size_t>(id));
    return b != nullptr ? b->group : none;
}

hbkStockSurface::Block& hbkStockSurface::MakeRecord(std::size_t id) {
    const uint32_t index = m_records.Make();
    Block& b = m_records[index];
    b.fingerprint = m_emptyFingerprint;
    m_states[id].record = index;
    return b;
}

void hbkStockSurface::ReleaseIfEmpty(std::size_t id) noexcept {
    const Block* b = RecordOf(id);
    if (b != nullptr && b->group.Empty() && b->fingerprint == m_emptyFingerprint && !b->unsettled &&
        !b->volumeStale && b->volume == 0) {
        m_records.Release(m_states[id].record);
        m_states[id].record = hbkRecordPool<Block>::kNone;
    }
}

void hbkStockSurface::BlockCellsOf(int32_t id, int lo[3], int hi[3]) const {
    int rest = id;
    for (int a = 0; a < 3; ++a) {
        const int b = rest % m_blocksPerAxis[a];
        rest /= m_blocksPerAxis[a];
        lo[a] = b * m_blockCells;
        hi[a] = std::min(lo[a] + m_blockCells, m_cells[a]);
    }
}

void hbkStockSurface::ExtractUnmerged(int32_t id, hbkExtractionScratch& scratch, hbkSurfaceGroup& out) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_states.size()) {
        ThrowEngineError("The surface has no group " + std::to_string(id) + ".");
    }
    int lo[3], hi[3];
    BlockCellsOf(id, lo, hi);
    ExtractSurfaceBlock(m_stock, lo, hi, scratch, out);
}

void hbkStockSurface::KeepUnmerged(bool keep) {
    m_keepUnmerged = keep;
    if (!keep) {
        m_keptIds.clear();
        m_kept.clear();
    }
}

const hbkSurfaceGroup* hbkStockSurface::KeptUnmerged(int32_t id) const {
    const auto found = std::lower_bound(m_keptIds.begin(), m_keptIds.end(), id);
    if (found != m_keptIds.end() && *found == id) {
        return &m_kept[static_cast<std::size_t>(found - m_keptIds.begin())];
    }
    return nullptr;
}

const hbkSurfaceGroup& hbkStockSurface::Unmerged(int32_t id, hbkExtractionScratch& scratch,
                                                  hbkSurfaceGroup& out) const {
    if (const hbkSurfaceGroup* kept = KeptUnmerged(id)) {
        return *kept;
    }
    ExtractUnmerged(id, scratch, out);
    return out;
}

std::vector<int32_t> hbkStockSurface::ToggledSince(uint64_t version) const {
    std::vector<int32_t> toggled;
    const auto after = [version](const std::pair<uint64_t, int32_t>& l) { return l.first <= version; };
    for (auto t = std::partition_point(m_toggles.begin(), m_toggles.end(), after); t != m_toggles.end(); ++t) {
        toggled.push_back(t->second);
    }
    for (auto e = std::partition_point(m_changeLog.begin(), m_changeLog.end(), after); e != m_changeLog.end(); ++e) {
        if (e->second < 0) {
            toggled.push_back(Toggled(e->second));
        }
    }
    std::sort(toggled.begin(), toggled.end());
    return toggled;
}

// Reading the log beyond twice the block count would cost more than comparing every block.
std::size_t hbkStockSurface::ChangeLogLimit() const { return std::max<std::size_t>(1024, 2 * m_states.size()); }

hbkStockSurface::Changes hbkStockSurface::ChangesSince(uint64_t version) const {
    Changes c;
    // the blocks changed after version, ascending: from the log when it reaches back that far
    std::vector<int32_t> logged;
    const bool fromLog = version >= m_changeLogFrom;
    if (fromLog) {
        auto e = std::partition_point(m_changeLog.begin(), m_changeLog.end(),
                                      [version](const std::pair<uint64_t, int32_t>& l) { return l.first <= version; });
        for (; e != m_changeLog.end(); ++e) {
            logged.push_back(e->second < 0 ? Toggled(e->second) : e->second);
        }
        std::sort(logged.begin(), logged.end());
        logged.erase(std::unique(logged.begin(), logged.end()), logged.end());
    }
    // every block starts without triangles and each toggle flips that: a block had triangles
    // at version when it has some now and toggled an even number of times since, or none now
    // and an odd number
    const std::vector<int32_t> toggled = ToggledSince(version);
    auto t = toggled.begin();
    const std::size_t count = fromLog ? logged.size() : m_states.size();
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t id = fromLog ? static_cast<std::size_t>(logged[n]) : n;
        t = std::lower_bound(t, toggled.end(), static_cast<int32_t>(id));
        const auto toggles = std::upper_bound(t, toggled.end(), static_cast<int32_t>(id)) - t;
        // a block's record may be younger than its last toggle (made again after it was
        // given back when the block lost its surface)
        const Block* b = RecordOf(id);
        if ((b == nullptr || b->changedAt <= version) && toggles == 0) {
            continue;
        }
        const bool now = b != nullptr && !b->group.Empty();
        const bool before = now != (toggles % 2 == 1);
        if (before && now) {
            c.changed.push_back(static_cast<int32_t>(id));
        } else if (now) {
            c.appeared.push_back(static_cast<int32_t>(id));
        } else if (before) {
            c.vanished.push_back(static_cast<int32_t>(id));
        }
    }
    return c;
}

std::size_t hbkStockSurface::MemoryBytes() const {
    std::size_t bytes = sizeof(*this) + CapacityBytes(m_states) + m_records.Bytes() + CapacityBytes(m_dirty) +
                        CapacityBytes(m_changeLog) + CapacityBytes(m_toggles) + CapacityBytes(m_staleVolumes) +
                        CapacityBytes(m_unsettled);
    for (std::size_t id = 0; id < m_states.size(); ++id) {
        if (const Block* b = RecordOf(id)) {
            bytes += GroupBytes(b->group);
        }
    }
    for (const std::unique_ptr<Worker>& w : m_workers) {
        bytes += sizeof(Worker) + GroupBytes(w->group) + GroupBytes(w->raw);
    }
    bytes += CapacityBytes(m_keptIds) + CapacityBytes(m_kept);
    for (const hbkSurfaceGroup& g : m_kept) {
        bytes += GroupBytes(g);
    }
    return bytes;
}

std::size_t hbkStockSurface::UnmergedRegions() const {
    std::size_t n = 0;
    for (const std::unique_ptr<Worker>& w : m_workers) {
        n += w->merge.keptRegions;
    }
    return n;
}

std::size_t hbkStockSurface::TriangleCount() const {
    std::size_t n = 0;
    for (std::size_t id = 0; id < m_states.size(); ++id) {
        if (const Block* b = RecordOf(id)) {
            n += b->group.TriangleCount();
        }
    }
    return n;
}

std::vector<int32_t> hbkStockSurface::GroupsWithTriangles() const {
    std::vector<int32_t> ids;
    for (std::size_t id = 0; id < m_states.size(); ++id) {
        if (const Block* b = RecordOf(id); b && !b->group.Empty()) {
            ids.push_back(static_cast<int32_t>(id));
        }
    }
    return ids;
}

} // namespace calvex
