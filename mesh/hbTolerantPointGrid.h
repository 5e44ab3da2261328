#pragma once
// cadcam::hbTolerantPointGrid: a spatial hash that finds, among the points stored so far, those
// within a tolerance t of a query point on every axis (ArePointsWithinTolerance: each
// coordinate difference, taken in double, at most t).
//
// Space is cut into cubic cells of side s, the smallest power of two not below 8t, so that
// x / s is exact and a point within t of a query lies in the query's cell or in a neighbour on
// the side where the query is nearer than t (plus a hair for rounding) to the cell wall: at most
// 8 cells are probed, and mostly one (a query lies near a given wall with a chance of t / s, so
// wide cells spare the probes that cost a cache miss each). A coordinate whose cell number would not fit 62 bits (huge coordinates,
// or t = 0) is keyed by its exact value instead: at that size neighbouring doubles lie more than
// t apart, so only equal coordinates can be within t.
//
// Only finite points are stored and only finite points find anything, and only for a tolerance
// t >= 0 (CanMatch); other points are never within tolerance of anything as far as welding is
// concerned. Ids are given by the caller, in ascending order.
//
// Cost: Insert and the queries take expected constant time when the stored points are more than
// t apart from each other, as after welding, and mostly farther apart than s (points of a
// mesh closer than 8t to 16t share a cell); a crowded cell is scanned point by point.
#include <cstdint>
#include <vector>

#include "geometry/hbTPoint3d.h"

namespace cadcam {

class hbTolerantPointGrid {
public:
    static constexpr uint32_t npos = UINT32_MAX;

    explicit hbTolerantPointGrid(double tolerance);

    // True when the point has three finite coordinates and the tolerance is a number >= 0:
    // only then can it be within tolerance of another point here.
    bool CanMatch(const hbTPoint3d<double>& point) const;

    void Reserve(std::size_t pointCount);

    // Stores the point under id, which must exceed every id stored before. A point for which
    // CanMatch is false is not stored.
    void Insert(const hbTPoint3d<double>& point, uint32_t id);

    // The largest id among the stored points within tolerance of point; npos when none.
    uint32_t FindLargestIdWithin(const hbTPoint3d<double>& point) const;

    // The smallest id among the stored points within tolerance of point; npos when none.
    uint32_t FindSmallestIdWithin(const hbTPoint3d<double>& point) const;

    // The smallest id among the stored points within tolerance of point, which is then removed
    // from the grid; npos when none.
    uint32_t TakeSmallestIdWithin(const hbTPoint3d<double>& point);

private:
    struct CellKey {
        int64_t index[3];
        uint8_t exactAxes;  // bit a set: index[a] holds the coordinate's bits, not a cell number
        bool operator==(const CellKey&) const = default;
    };
    struct CellKeyHash {
        std::size_t operator()(const CellKey& key) const;
    };
    struct Cell {
        uint32_t head;  // entries in ascending id order
        uint32_t tail;
    };
    struct Entry {
        hbTPoint3d<double> point;
        uint32_t id;
        uint32_t next;
    };
    // The cell of a point and, per axis, which neighbours (-1, +1) may hold points within t.
    struct Probe {
        CellKey key;
        bool lower[3];
        bool upper[3];
    };

    Probe MakeProbe(const hbTPoint3d<double>& point) const;
    // Calls visit(cell) for every existing cell of grid (const or not) that the probe reaches.
    template <class Grid, class Visit>
    static void ForEachCell(Grid& grid, const Probe& probe, Visit&& visit);

    // The number of the cell with the key, or npos.
    uint32_t FindCell(const CellKey& key, uint64_t hash) const;
    // Files cell number `cell` (already in m_cells) under its hash.
    void PlaceCell(uint32_t cell, uint64_t hash);

    double m_tolerance;
    double m_cellSize;
    double m_wallDistance;  // t plus a hair: how near a cell wall the neighbour must be probed
    bool m_matchable;
    // The cells in order of creation, found through an open-addressing table: a slot is 0 when
    // empty, else the cell's hash in its high 32 bits and its number + 1 in its low 32 bits. At
    // most half of the slots are used. (Flat arrays instead of a node-based map: a lookup costs
    // one or two cache misses and an insertion allocates nothing most of the time.)
    struct CellRecord {
        CellKey key;
        Cell cell;
    };
    std::vector<CellRecord> m_cells;
    std::vector<uint64_t> m_slots;
    std::vector<Entry> m_entries;
};

} // namespace cadcam
