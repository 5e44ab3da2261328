#include "engine/calvex/hbkCalvexStock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/hbkEngineError.h"
#include "engine/hbkMoveJoin.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkRevolvedSurface.h"
#include "engine/hbkTurningSweep.h"

namespace calvex {

namespace {

// Buffered moves beyond this are removed at once, so that a long job without observers keeps
// a bounded buffer.
constexpr std::size_t kMaxPendingMoves = 1 << 14;
// The moves the kept list of groups is made for: the limit, and room for the group that
// reaches it. A list that grew beyond twice this is not kept.
constexpr std::size_t kKeptGroupMoves = kMaxPendingMoves + 1024;
// Turning moves the section holds back before it takes them (without a drawing that asks).
constexpr std::size_t kMaxSectionMoves = 4096;

std::atomic<uint64_t> g_stockCount{0};

} // namespace

namespace {

// The part [from, to] per mille of a work observed by progress (null without it).
hbkProgressObserver PerMille(const hbkProgressObserver& progress, std::size_t from, std::size_t to) {
    if (!progress)
        return nullptr;
    return [&progress, from, to](std::size_t done, std::size_t total) {
        const std::size_t part = total == 0 ? to - from : (to - from) * done / total;
        return progress(from + part, 1000);
    };
}

} // namespace

hbkCalvexStock::hbkCalvexStock(const hbkStockSolid& solid, const hbkVec3& boxMin, const hbkVec3& boxMax,
                               double pitch, std::size_t memoryLimit, const hbkProgressObserver& progress)
    : m_serial(++g_stockCount), m_boxMin(boxMin), m_boxMax(boxMax), m_stock(boxMin, boxMax, pitch) {
    m_stock.SetMemoryLimit(memoryLimit);
    if (!m_stock.Fill(solid, PerMille(progress, 0, 400)))
        throw Stopped{};
    m_surface = std::make_unique<hbkStockSurface>(m_stock);
    m_volume = std::make_unique<hbkSurfaceVolume>(m_stock, *m_surface);
    if (!m_surface->UpdateObserved(PerMille(progress, 400, 800)))
        throw Stopped{};
    if (!m_volume->Volume(PerMille(progress, 800, 1000), m_initialVolume))
        throw Stopped{};
}

hbkCalvexStock::hbkCalvexStock(const hbkVec3& boxMin, const hbkVec3& boxMax, double pitch, std::size_t memoryLimit,
                               const Restorer& restore, double initialVolume)
    : m_serial(++g_stockCount), m_boxMin(boxMin), m_boxMax(boxMax), m_stock(boxMin, boxMax, pitch),
      m_initialVolume(initialVolume), m_notReplayable("it was read from a file") {
    m_stock.SetMemoryLimit(memoryLimit);
    restore(m_stock);
    m_surface = std::make_unique<hbkStockSurface>(m_stock);
    m_volume = std::make_unique<hbkSurfaceVolume>(m_stock, *m_surface);
}

void hbkCalvexStock::AddMove(const Pieces& pieces, const hbkLinearMove& move, const char* operation) {
    CheckMove(pieces, move, operation);
    EndSection();
    PushMove(pieces, move);
}

void hbkCalvexStock::AddMoves(const Pieces& pieces, const std::vector<hbkLinearMove>& moves, const char* operation) {
    for (const hbkLinearMove& move : moves)
        CheckMove(pieces, move, operation);
    if (!moves.empty())
        EndSection();
    for (const hbkLinearMove& move : moves)
        PushMove(pieces, move);
}

// Messages are built only for a failure: moves come in by the ten thousand.
void hbkCalvexStock::CheckMove(const Pieces& pieces, const hbkLinearMove& move, const char* operation) const {
    CheckNotNull(pieces.get(), operation, "the tool");
    // The core refuses coordinates farther than 2^24 pitches from the grid box.
    const double reach = std::ldexp(m_stock.Pitch(), 24);
    for (const hbkVec3* point : {&move.start, &move.end}) {
        if (!(std::isfinite(point->x) && std::isfinite(point->y) && std::isfinite(point->z)))
            CheckValue(false, operation, "the position " + PointText(*point) + " is not finite");
        for (int k = 0; k < 3; ++k)
            if (!((*point)[k] >= m_boxMin[k] - reach && (*point)[k] <= m_boxMax[k] + reach))
                CheckValue(false, operation,
                       "the position " + PointText(*point) + " lies farther than 2^24 pitches from the stock");
    }
    if (!(std::isfinite(Length(move.axis)) && Length(move.axis) > 0))
        CheckValue(false, operation, "the tool axis " + PointText(move.axis) + " has no direction");
}

void hbkCalvexStock::PushMove(const Pieces& pieces, const hbkLinearMove& move) {
    // after curved moves of the same tool, a group of its own: batches that alternate between
    // kinds would each read and write the tiles they touch
    if (!m_pending.empty() && m_pending.back().pieces == pieces && m_pending.back().IsGroups()) {
        const hbkGroupedMove grouped{move, 0, static_cast<uint32_t>(pieces->size())};
        PushGroup(pieces, &grouped, 1, nullptr, 0);
    } else {
        if (m_pending.empty() || m_pending.back().pieces != pieces || m_pending.back().IsGroups())
            m_pending.emplace_back().pieces = pieces;
        m_pending.back().moves.push_back(move);
    }
    if (++m_pendingMoves >= kMaxPendingMoves)
        Flush();
}

// Batches of groups of different sets of pieces alternate along a path (a five-axis move that
// turns about the ball's centre takes the ball's own pieces, one that turns too little for a
// second piece the tool's; or the tool changes between moves); removed batch by batch, each
// would be a call of a few moves that wakes the threads, reads and writes its tiles and waits
// for its longest tile. Consecutive groups are listed for one call instead, whatever their
// set: each set's pieces are listed once, and each move's piece numbers are shifted to its
// set's place. The moves keep their order, and each move sweeps the same pieces, so the result
// is the same bits. A set without pieces takes no place: its moves sweep nothing.
void hbkCalvexStock::PushGroup(const Pieces& pieces, const hbkGroupedMove* group, std::size_t count,
                               const hbkBoundAsPiece* asPieces, std::size_t asPieceCount) {
    if (m_pending.empty() || !m_pending.back().IsGroups()) {
        Batch& batch = m_pending.emplace_back();
        if (!m_keptGroupsTaken) {
            batch.grouped = std::move(m_keptGroups);
            m_keptGroups = GroupList{};
            batch.keptList = true;
            m_keptGroupsTaken = true;
            batch.grouped.groups.moves.reserve(kKeptGroupMoves);
            batch.grouped.groups.ends.reserve(kKeptGroupMoves);
            // a move carries at most one record; the pages are touched only as records come
            batch.grouped.groups.asPieces.reserve(kKeptGroupMoves);
        }
    }
    Batch& batch = m_pending.back();
    GroupList& list = batch.grouped;
    auto set = std::find_if(list.sets.begin(), list.sets.end(), [&](const auto& s) { return s.first == pieces; });
    if (set == list.sets.end()) {
        list.sets.emplace_back(pieces, static_cast<uint32_t>(list.pieces.size()));
        list.pieces.insert(list.pieces.end(), pieces->begin(), pieces->end());
        set = list.sets.end() - 1;
    }
    if (list.runs.empty() || batch.pieces != pieces)
        list.runs.emplace_back(list.groups.moves.size(), !pieces->empty());
    list.groups.Add(group, count, asPieces, asPieceCount, set->second);
    batch.pieces = pieces;
}

void hbkCalvexStock::AddSweepMove(Sweeps sweeps, bool turning) {
    m_notReplayable = "a turning, mill-turn, wire or mesh-tool move cut it, which the move history does not hold";
    if (m_section) {
        bool taken = turning;
        for (const auto& sweep : sweeps) {
            const hbkTurningSweep* turned = sweep->AsTurning();
            taken = taken && turned && turned->RotaryAxis() == m_section->Axis();
        }
        if (!taken) {
            EndSection();
        } else {
            for (const auto& sweep : sweeps) {
                const hbkTurningSweep* turned = sweep->AsTurning();
                m_sectionMoves.push_back({turned->Outline(), turned->Move()});
            }
        }
    }
    if (m_pending.empty() || m_pending.back().pieces)
        m_pending.emplace_back();
    Batch& batch = m_pending.back();
    for (auto& sweep : sweeps)
        batch.sweeps.push_back(std::move(sweep));
    batch.sweepMoveEnds.push_back(batch.sweeps.size());
    if (++m_pendingMoves >= kMaxPendingMoves)
        Flush();
}

void hbkCalvexStock::AddMoveGroup(const Pieces& pieces, const hbkMoveGroup& group, const char* operation) {
    for (const hbkGroupedMove& m : group.moves) {
        CheckMove(pieces, m.move, operation);
        if (!(m.firstPiece <= m.endPiece && m.endPiece <= pieces->size())) {
            std::string text("a piece of the move sweeps tool pieces ");
            text += std::to_string(m.firstPiece);
            text += " to ";
            text += std::to_string(m.endPiece);
            text += " of ";
            text += std::to_string(pieces->size());
            CheckValue(false, operation, text);
        }
    }
    if (group.moves.empty())
        return;
    EndSection();
    PushGroup(pieces, group.moves.data(), group.moves.size(), group.asPieces.data(), group.asPieces.size());
    m_pendingMoves += group.moves.size();
    if (m_pendingMoves >= kMaxPendingMoves)
        Flush();
}

std::size_t hbkCalvexStock::MoveCount(const Batch& batch) {
    if (!batch.pieces)
        return batch.sweepMoveEnds.size();
    return batch.IsGroups() ? batch.grouped.groups.moves.size() : batch.moves.size();
}

std::size_t hbkCalvexStock::RemoveBatch(const Batch& batch, std::size_t first, std::size_t count) {
    if (!batch.pieces) {
        // turning and wire moves: all sweeps of moves [first, first + count)
        count = std::min(count, batch.sweepMoveEnds.size() - first);
        if (count == 0)
            return 0;
        const std::size_t from = first == 0 ? 0 : batch.sweepMoveEnds[first - 1];
        const std::size_t to = batch.sweepMoveEnds[first + count - 1];
        std::vector<const hbkRaySweep*> sweeps;
        sweeps.reserve(to - from);
        for (std::size_t k = from; k < to; ++k)
            sweeps.push_back(batch.sweeps[k].get());
        m_removedByMoves += m_stock.RemoveSweeps(sweeps.data(), sweeps.size()).removedVolume;
        return count;
    }
    if (!batch.IsGroups()) {
        count = std::min(count, batch.moves.size() - first);
        if (!batch.pieces->empty())
            m_removedByMoves += m_stock.RemoveLinearMoves(*batch.pieces, batch.moves.data() + first, count).removedVolume;
        return count;
    }
    // first and count in moves; whole groups from the one that begins at first, up to the end
    // of the run of one set that first lies in
    const GroupList& list = batch.grouped;
    const hbkMoveGroups& all = list.groups;
    const auto run = std::upper_bound(list.runs.begin(), list.runs.end(), first,
                                      [](std::size_t at, const auto& r) { return at < r.first; }) - 1;
    const std::size_t runEnd = run + 1 == list.runs.end() ? all.moves.size() : (run + 1)->first;
    std::size_t g = static_cast<std::size_t>(
        std::upper_bound(all.ends.begin(), all.ends.end(), first) - all.ends.begin());
    m_run.Clear();
    std::size_t end = first;
    for (; g < all.Count() && end - first < count && end < runEnd; ++g) {
        m_run.Add(all.moves.data() + all.Begin(g), all.ends[g] - all.Begin(g), all.asPieces.data(),
                  all.asPieces.size());
        end = all.ends[g];
    }
    if (run->second)
        m_removedByMoves += m_stock.RemoveMoveGroups(list.pieces, m_run).removedVolume;
    return end - first;
}

void hbkCalvexStock::Flush() {
    if (m_section) {
        KeepBehind();
        if (m_sectionMoves.size() >= kMaxSectionMoves)
            CutSection();
        return;
    }
    if (m_pending.empty() && m_behind.empty())
        return; // nothing to remove, nothing to tell
    // the moves kept behind first, then the buffered ones, in one run told to the observer
    std::vector<Batch> batches;
    batches.reserve(m_behind.size() + m_pending.size());
    for (Batch& batch : m_behind)
        batches.push_back(std::move(batch));
    for (Batch& batch : m_pending)
        batches.push_back(std::move(batch));
    const std::size_t total = m_behindMoves + m_pendingMoves;
    m_behind.clear();
    m_pending.clear();
    m_behindMoves = 0;
    m_pendingMoves = 0;
    RemoveFlushed(batches, total);
}

void hbkCalvexStock::CatchUp() {
    if (m_behind.empty())
        return;
    std::vector<Batch> batches;
    batches.swap(m_behind);
    const std::size_t total = std::exchange(m_behindMoves, 0);
    RemoveFlushed(batches, total);
}

// While the section holds, every buffered move is a turning move about its axis (any other ends
// it first). The moves join the last batch kept behind, so that a reader removes them in one
// call, up to the buffer's limit per call; beyond that limit in all they are removed at once,
// as the buffer's are.
void hbkCalvexStock::KeepBehind() {
    if (m_pending.empty())
        return;
    std::vector<Batch> pending;
    pending.swap(m_pending);
    const std::size_t moves = std::exchange(m_pendingMoves, 0);
    for (Batch& batch : pending) {
        if (m_behind.empty() || m_behind.back().sweepMoveEnds.size() + batch.sweepMoveEnds.size() > kMaxPendingMoves) {
            m_behind.push_back(std::move(batch));
            continue;
        }
        Batch& last = m_behind.back();
        const std::size_t offset = last.sweeps.size();
        // room made first (doubling), so that the appends below cannot fail half way
        const auto makeRoom = [](auto& v, std::size_t more) {
            if (v.size() + more > v.capacity())
                v.reserve(std::max(v.size() + more, 2 * v.capacity()));
        };
        makeRoom(last.sweeps, batch.sweeps.size());
        makeRoom(last.sweepMoveEnds, batch.sweepMoveEnds.size());
        for (auto& sweep : batch.sweeps)
            last.sweeps.push_back(std::move(sweep));
        for (std::size_t end : batch.sweepMoveEnds)
            last.sweepMoveEnds.push_back(end + offset);
    }
    m_behindMoves += moves;
    if (m_behindMoves > kMaxPendingMoves)
        CatchUp();
}

// Each batch is removed whole or not at all per tile (the core's guarantee); a batch that
// failed is dropped with the rest, and the error passes on.
void hbkCalvexStock::RemoveFlushed(std::vector<Batch>& batches, std::size_t total) {
    struct Keep {
        hbkCalvexStock& stock;
        std::vector<Batch>& flushed;
        ~Keep() { stock.KeepGroupList(flushed); }
    } keep{*this, batches};
    // the section holds the moves removed from the rays: a removal stopped or failed ends it
    try {
        if (m_flushObserver) {
            if (!FlushInRuns(batches, total))
                EndSection();
            return;
        }
        for (const Batch& batch : batches) {
            if (!batch.pieces)
                RemoveBatch(batch, 0, MoveCount(batch));
            else if (batch.IsGroups())
                m_removedByMoves += m_stock.RemoveMoveGroups(batch.grouped.pieces, batch.grouped.groups).removedVolume;
            else if (!batch.pieces->empty())
                m_removedByMoves += m_stock.RemoveLinearMoves(*batch.pieces, batch.moves.data(), batch.moves.size()).removedVolume;
        }
    } catch (...) {
        EndSection();
        throw;
    }
}

void hbkCalvexStock::KeepGroupList(std::vector<Batch>& flushed) noexcept {
    for (Batch& batch : flushed) {
        if (!batch.keptList)
            continue;
        batch.keptList = false;
        m_keptGroupsTaken = false;
        if (batch.grouped.groups.moves.capacity() > 2 * kKeptGroupMoves)
            return; // made anew for the limit when next taken
        m_keptGroups = std::move(batch.grouped);
        m_keptGroups.Clear();
        return;
    }
}

// Removing a batch in consecutive runs gives the bits of removing it in one call when each run
// begins where a window of nearest first of the one call begins (hbkTriDexelStock::
// SetNearestFirstWindow: whole windows of moves as joined, so no run ends inside moves one
// call joins into one either). A run's length follows the time the last one took, so that the
// observer is asked again within about kRunTime.
bool hbkCalvexStock::FlushInRuns(const std::vector<Batch>& pending, std::size_t total) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kRunTime = std::chrono::milliseconds(40);
    constexpr std::size_t kLongestRun = std::size_t{1} << 16;
    std::size_t done = 0;
    std::size_t run = 8;
    const bool goOn = m_flushObserver(done, total);
    if (total == 0)
        return true;
    if (!goOn)
        return false;
    std::vector<std::size_t> joinedStarts;
    for (const Batch& batch : pending) {
        const std::size_t size = MoveCount(batch);
        const bool linear = batch.pieces && !batch.IsGroups() && !batch.pieces->empty();
        if (linear)
            JoinCollinearMoves(*batch.pieces, batch.moves.data(), batch.moves.size(), &joinedStarts);
        const std::size_t window = m_stock.NearestFirstWindow();
        for (std::size_t first = 0; first < size;) {
            std::size_t wanted = run;
            if (linear) {
                // on to the first window that begins at or after first + run
                std::size_t next = static_cast<std::size_t>(
                    std::lower_bound(joinedStarts.begin(), joinedStarts.end(), first + run) - joinedStarts.begin());
                next = (next + window - 1) / window * window;
                wanted = (next < joinedStarts.size() ? joinedStarts[next] : size) - first;
            }
            const Clock::time_point start = Clock::now();
            const std::size_t count = RemoveBatch(batch, first, wanted);
            const Clock::duration took = Clock::now() - start;
            first += count;
            done += count;
            if (took < kRunTime / 4)
                run = std::min(run * 2, kLongestRun);
            else if (took > kRunTime)
                run = std::max<std::size_t>(run / 2, 1);
            if (!m_flushObserver(done, total))
                return done == total;
        }
    }
    return true;
}

bool hbkCalvexStock::Unite(const hbkStockSolid& solid, const hbkProgressObserver& progress) {
    EndSection();
    Flush();
    m_notReplayable = "a solid was added to it";
    return m_stock.Unite(solid, progress);
}

bool hbkCalvexStock::Subtract(const hbkStockSolid& solid, const hbkProgressObserver& progress) {
    EndSection();
    Flush();
    m_notReplayable = "a solid was taken from it";
    return m_stock.Subtract(solid, progress);
}

bool hbkCalvexStock::UpdateSurface(const hbkProgressObserver& progress) {
    Flush();
    CatchUp();
    m_unchangedSurfaceUpdates = m_stock.Stamp() == m_surfaceUpdatedAt ? std::min(m_unchangedSurfaceUpdates + 1, 2) : 0;
    m_surfaceUpdatedAt = m_stock.Stamp();
    return m_unchangedSurfaceUpdates == 2 ? m_surface->Settle(progress) : m_surface->UpdateObserved(progress);
}

double hbkCalvexStock::CurrentVolume() {
    Flush();
    CatchUp();
    m_surface->Update();
    return m_volume->Volume();
}

const hbkStockSurface& hbkCalvexStock::Surface() {
    Flush();
    CatchUp();
    m_surface->Update();
    return *m_surface;
}

void hbkCalvexStock::KeepSection(const TurnedStock& stock) {
    m_section = std::make_unique<hbkTurnedSection>(stock.axis, stock.a0, stock.a1, stock.rInner, stock.rOuter);
    m_sectionMoves.clear();
    m_sectionSurface.reset();
    m_clearance.reset();
}

void hbkCalvexStock::EndSection() noexcept {
    m_stock.SetJournaled(true);
    m_section.reset();
    m_sectionMoves = {};
    m_sectionSurface.reset();
    m_clearance.reset();
    m_drawnRevolved = false;
}

void hbkCalvexStock::CutSection() {
    if (!m_section || m_sectionMoves.empty())
        return;
    try {
        m_section->SubtractMoves(m_sectionMoves, m_stock.ThreadCount());
        m_sectionMoves.clear();
        m_clearance.reset();
    } catch (const hbkEngineRefusal&) {
        // a region Boost.Geometry could not take: the rays hold the moves, and the surface
        // comes from them from now on
        EndSection();
    }
}

const hbkTurnedSection* hbkCalvexStock::Section() {
    CutSection();
    return m_section.get();
}

bool hbkCalvexStock::SectionClears(const Sweeps& sweeps, bool withBuffered) {
    if (!m_section || sweeps.empty())
        return false;
    for (const auto& sweep : sweeps) {
        const hbkTurningSweep* turned = sweep->AsTurning();
        if (!turned || turned->RotaryAxis() != m_section->Axis())
            return false;
    }
    if (!withBuffered) {
        CutSection();
        if (!m_section)
            return false;
    }
    if (!m_clearance)
        m_clearance = std::make_unique<hbkSectionClearance>(m_section->Loops());
    const double margin = std::max(kSectionMargin, 8.0 * m_stock.MinLength());
    for (const auto& sweep : sweeps) {
        const hbkTurningSweep* turned = sweep->AsTurning();
        if (m_clearance->Near(SweptHull(turned->Outline(), turned->Move()), margin))
            return false;
    }
    return true;
}

bool hbkCalvexStock::UpdateDrawn(const hbkProgressObserver& progress, bool extracted) {
    Flush();
    if (!extracted && m_section) {
        CutSection();
    }
    // while the drawing reads the revolved section, the rays' changes are not journaled (the
    // extracted surface then takes the whole tiles changed, once, when next brought up to date)
    m_stock.SetJournaled(extracted || !m_section);
    if (extracted || !m_section) {
        m_drawnRevolved = false;
        return UpdateSurface(progress);
    }
    if (!m_sectionSurface) {
        hbkBlockLattice lattice;
        lattice.origin = m_stock.Grid(0).Origin();
        lattice.pitch = m_stock.Pitch();
        LatticeCells(m_stock, lattice.cells);
        lattice.blockCells = m_surface->BlockCells();
        // chords within a tenth of the pitch: well inside the extraction's own error
        m_sectionSurface = std::make_unique<hbkSectionSurface>(m_section->Axis(), lattice, Pitch() / 10,
                                                               m_stock.ThreadCount());
        m_sectionSerial = ++g_stockCount;
    }
    m_sectionSurface->Update(m_section->Loops());
    m_drawnRevolved = true;
    return true;
}

const hbkSurfaceGroups& hbkCalvexStock::Drawn() const {
    if (m_drawnRevolved && m_sectionSurface)
        return *m_sectionSurface;
    return *m_surface;
}

uint64_t hbkCalvexStock::DrawnSerial() const {
    return m_drawnRevolved && m_sectionSurface ? m_sectionSerial : m_serial;
}

} // namespace calvex
