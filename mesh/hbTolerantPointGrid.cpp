/*
 * Finds stored points within a tolerance t of a query by hashing space into cubic cells at least
 * 8t wide. MakeProbe turns a point into its cell key and notes which walls are near enough for a
 * match to lie beyond them; ForEachCell then visits only those cells. Cells merely narrow the
 * search, as ArePointsWithinTolerance decides each match. Slots refer to cells, and cells to
 * linked lists of entries, all by index, so growing a vector breaks no link. Ids must be inserted
 * in ascending order for the smallest-id lookups to work.
 */
#include "mesh/hbTolerantPointGrid.h"

#include <bit>
#include <cmath>

#include "mesh/hbPointOrders.h"

namespace cadcam {
namespace {

// Cell numbers stay below this magnitude so that their neighbours never overflow.
constexpr double kLargestCellNumber = 4611686018427387904.0;  // 2^62

// Rounding of a coordinate difference can bring a distance slightly above t down to t; the
// neighbour test allows for that.
constexpr double kWallSlack = 1.0 + 1.0 / 1099511627776.0;  // 1 + 2^-40

// The smallest power of two not below 8t (t > 0); infinity when there is none.
double CellSizeFor(double tolerance) {
    const double least = 8.0 * tolerance;
    // An infinite cell size still works: value / infinity is 0, so every finite coordinate falls
    // into cell 0.
    if (!std::isfinite(least))
        return least;
    int exponent = 0;
    const double mantissa = std::frexp(least, &exponent);  // least = mantissa * 2^exponent, mantissa in [0.5, 1)
    // A tolerance of 0.125 gives least = 1, already a power of two and kept; 0.3 gives 2.4 = 0.6 *
    // 2^2, hence 4.
    return mantissa == 0.5 ? least : std::ldexp(1.0, exponent);
}

int64_t ExactKey(double value) {
    return std::bit_cast<int64_t>(value == 0 ? 0.0 : value);  // -0 and +0 are one value
}

} // namespace

// A tolerance of 0 leaves the cell size 0, which makes MakeProbe key every axis by its exact
// value. A negative or NaN tolerance fails both comparisons, so nothing is stored or found.
hbTolerantPointGrid::hbTolerantPointGrid(double tolerance)
    : m_tolerance(tolerance),
      m_cellSize(tolerance > 0 ? CellSizeFor(tolerance) : 0.0),
      m_wallDistance(tolerance * kWallSlack),
      m_matchable(tolerance >= 0) {}

bool hbTolerantPointGrid::CanMatch(const hbTPoint3d<double>& point) const {
    return m_matchable && std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

void hbTolerantPointGrid::Reserve(std::size_t pointCount) {
    m_entries.reserve(pointCount);
    m_cells.reserve(pointCount);
    std::size_t slotCount = 16;
    // The count stays a power of two, so a mask can replace the modulo, and at least twice the
    // cells, so a search always meets a free slot. Nine points need 18 slots and get 32.
    while (slotCount < 2 * pointCount)
        slotCount *= 2;
    if (slotCount > m_slots.size()) {
        m_slots.assign(slotCount, 0);
        // A cell's slot depends on the mask, so a larger table must be filled anew.
        for (uint32_t cell = 0; cell < m_cells.size(); ++cell)
            PlaceCell(cell, CellKeyHash()(m_cells[cell].key));
    }
}

uint32_t hbTolerantPointGrid::FindCell(const CellKey& key, uint64_t hash) const {
    if (m_slots.empty())
        return npos;
    const std::size_t mask = m_slots.size() - 1;
    const uint64_t fingerprint = hash >> 32;
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        const uint64_t content = m_slots[slot];
        // A free slot ends the search. This holds because cells are never taken out of the table,
        // even when their list runs empty.
        if (content == 0)
            return npos;
        const uint32_t cell = static_cast<uint32_t>(content) - 1;
        if ((content >> 32) == fingerprint && m_cells[cell].key == key)
            return cell;
    }
}

void hbTolerantPointGrid::PlaceCell(uint32_t cell, uint64_t hash) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hash) & mask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    // The upper half keeps hash bits that spare most key comparisons; the lower half holds the
    // cell number plus 1, so that cell 0 differs from a free slot.
    m_slots[slot] = (hash >> 32 << 32) | (uint64_t{cell} + 1);
}

std::size_t hbTolerantPointGrid::CellKeyHash::operator()(const CellKey& key) const {
    uint64_t h = key.exactAxes;
    for (int64_t index : key.index) {
        h ^= static_cast<uint64_t>(index) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 31;
    }
    return static_cast<std::size_t>(h);
}

hbTolerantPointGrid::Probe hbTolerantPointGrid::MakeProbe(const hbTPoint3d<double>& point) const {
    Probe probe{};
    const double coordinates[3] = {point.x, point.y, point.z};
    for (int axis = 0; axis < 3; ++axis) {
        const double value = coordinates[axis];
        // Division by a power of two is exact (barring underflow, far below t).
        const double scaled = m_cellSize > 0 ? value / m_cellSize : 0.0;
        if (m_cellSize > 0 && std::fabs(scaled) < kLargestCellNumber) {
            const double cell = std::floor(scaled);
            const double fraction = scaled - cell;  // exact, in [0, 1)
            probe.key.index[axis] = static_cast<int64_t>(cell);
            // With t = 0.125 and cells of width 1, x = 2.05 lies in cell 2 and also needs cell 1,
            // while x = 2.5 needs no neighbour. The lower test is strict because a cell owns its
            // lower wall: points beyond it are strictly further away than the wall. The upper wall
            // belongs to the next cell, so equality counts there.
            probe.lower[axis] = fraction * m_cellSize < m_wallDistance;
            probe.upper[axis] = (1.0 - fraction) * m_cellSize <= m_wallDistance;
        } else {
            // At 2^62 cells or more, neighbouring doubles are at least 2^62 * 8t / 2^53 = 4096t
            // apart, so only equal values can match. Both wall flags stay false, so the key is
            // never shifted on this axis.
            probe.key.index[axis] = ExactKey(value);
            probe.key.exactAxes |= uint8_t(1u << axis);
        }
    }
    return probe;
}

// Grid is a template parameter so that const lookups and the removing one share this walk. A
// return inside visit leaves only the current cell, not the walk.
template <class Grid, class Visit>
void hbTolerantPointGrid::ForEachCell(Grid& grid, const Probe& probe, Visit&& visit) {
    int from[3];
    int to[3];
    for (int axis = 0; axis < 3; ++axis) {
        from[axis] = probe.lower[axis] ? -1 : 0;
        to[axis] = probe.upper[axis] ? 1 : 0;
    }
    CellKey key = probe.key;
    for (int dx = from[0]; dx <= to[0]; ++dx) {
        key.index[0] = probe.key.index[0] + dx;
        for (int dy = from[1]; dy <= to[1]; ++dy) {
            key.index[1] = probe.key.index[1] + dy;
            for (int dz = from[2]; dz <= to[2]; ++dz) {
                key.index[2] = probe.key.index[2] + dz;
                const uint32_t found = grid.FindCell(key, CellKeyHash()(key));
                if (found != npos)
                    visit(grid.m_cells[found].cell);
            }
        }
    }
}

void hbTolerantPointGrid::Insert(const hbTPoint3d<double>& point, uint32_t id) {
    if (!CanMatch(point))
        return;
    const uint32_t entry = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back({point, id, npos});
    const Probe probe = MakeProbe(point);
    const uint64_t hash = CellKeyHash()(probe.key);
    const uint32_t found = FindCell(probe.key, hash);
    if (found == npos) {
        m_cells.push_back({probe.key, Cell{entry, entry}});
        // An unreserved grid comes this way with its first cell: 2 > 0 creates 16 slots.
        if (2 * m_cells.size() > m_slots.size())
            Reserve(m_cells.size());  // doubles the slots and files every cell again
        else
            PlaceCell(static_cast<uint32_t>(m_cells.size() - 1), hash);
        return;
    }
    Cell& cell = m_cells[found].cell;
    // TakeSmallestIdWithin can empty a list but leaves its cell in place, so the list may have to
    // start again here.
    if (cell.tail == npos) {
        cell.head = entry;
    } else {
        m_entries[cell.tail].next = entry;
    }
    cell.tail = entry;
}

uint32_t hbTolerantPointGrid::FindLargestIdWithin(const hbTPoint3d<double>& point) const {
    if (!CanMatch(point))
        return npos;
    uint32_t best = npos;
    ForEachCell(*this, MakeProbe(point), [&](const Cell& cell) {
        for (uint32_t e = cell.head; e != npos; e = m_entries[e].next) {
            const Entry& entry = m_entries[e];
            // The cheap id test comes first. The list is walked to its end, since larger ids come
            // later.
            if ((best == npos || entry.id > best) && ArePointsWithinTolerance(entry.point, point, m_tolerance))
                best = entry.id;
        }
    });
    return best;
}

uint32_t hbTolerantPointGrid::FindSmallestIdWithin(const hbTPoint3d<double>& point) const {
    if (!CanMatch(point))
        return npos;
    uint32_t best = npos;
    ForEachCell(*this, MakeProbe(point), [&](const Cell& cell) {
        // Ids ascend along a list: the first match is the cell's smallest.
        for (uint32_t e = cell.head; e != npos; e = m_entries[e].next) {
            const Entry& entry = m_entries[e];
            // The rest of this list is larger still. With best = 4 and ids 2, 7, 9, only 2 is
            // tested for distance.
            if (best != npos && entry.id > best)
                return;
            if (ArePointsWithinTolerance(entry.point, point, m_tolerance)) {
                best = entry.id;
                return;
            }
        }
    });
    return best;
}

uint32_t hbTolerantPointGrid::TakeSmallestIdWithin(const hbTPoint3d<double>& point) {
    if (!CanMatch(point))
        return npos;
    // This pointer into m_cells stays valid because nothing is inserted before the unlinking
    // below.
    Cell* bestCell = nullptr;
    uint32_t bestEntry = npos;
    uint32_t bestPrevious = npos;
    ForEachCell(*this, MakeProbe(point), [&](Cell& cell) {
        // Ids ascend along a list: the first match is the cell's smallest.
        uint32_t previous = npos;
        for (uint32_t e = cell.head; e != npos; previous = e, e = m_entries[e].next) {
            const Entry& entry = m_entries[e];
            if (bestEntry != npos && entry.id > m_entries[bestEntry].id)
                return;
            if (ArePointsWithinTolerance(entry.point, point, m_tolerance)) {
                bestCell = &cell;
                bestEntry = e;
                bestPrevious = previous;
                return;
            }
        }
    });
    if (bestEntry == npos)
        return npos;
    const uint32_t next = m_entries[bestEntry].next;
    if (bestPrevious == npos) {
        bestCell->head = next;
    } else {
        m_entries[bestPrevious].next = next;
    }
    // Taking 8 from the ids 3, 5, 8 moves the tail back to 5. Taking a sole entry sets head and
    // tail to npos, the state Insert checks for.
    if (bestCell->tail == bestEntry)
        bestCell->tail = bestPrevious;
    // The entry is only unlinked, not erased, so its id is still readable and the other entry
    // indices keep their meaning.
    return m_entries[bestEntry].id;
}

} // namespace cadcam
