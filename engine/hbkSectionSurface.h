#pragma once
// calvex::hbkSectionSurface: the surface of a turned section (hbkTurnedSection.h) revolved
// about its axis, kept as triangle groups by block of a stock surface's lattice and brought up
// to date band by band, so that a stock still turned only about its axis is drawn without
// extracting its rays (hbkSurfaceGroups.h).
//
// Its groups are those RevolveSection (hbkRevolvedSurface.h) makes of the same loops, bit for
// bit. Update compares the loops' bands (hbkRevolvedBands.h: an edge with the normals at its
// ends) with the last ones: only the blocks that a band which appeared or vanished reaches are
// made again, each from the bands that reach it, in parallel on the engine's workers; a block
// made again with the same triangles keeps its group and its version. When the segment count
// changes (the section's largest radius did) every band is new.
//
// A band reaches the blocks whose lattice cells hold its triangles' centroids. A band has one or
// two kinds of triangle (hbkRevolvedBands.h), and the triangles of one kind are that triangle
// turned about the axis: their centroids lie at one place along the axis (bit for bit: the other
// axes add only zeros to that coordinate) and at one distance from it (up to rounding). So a band
// reaches one or two slices of blocks along the axis, across it the blocks that meet the circle
// of that distance, however long the band is: a turned diameter whose end moved makes again the
// blocks of its centroids' circles, not every block along the bar. Per block and kind only the
// rings whose centroids fall within the block's angles about the axis are visited (a ring's
// centroid lies at the ring's angle plus the kind's own).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/hbkRevolvedBands.h"
#include "engine/hbkRevolvedSurface.h"
#include "engine/hbkSurfaceGroups.h"

namespace calvex {

class hbkSectionSurface final : public hbkSurfaceGroups {
public:
    // The surface about axis (0 x, 1 y, 2 z) on lattice, chords within tolerance (mm), made on
    // up to threads threads. Raises hbkEngineRefusal as RevolveSection does. Holds no groups
    // until the first Update.
    hbkSectionSurface(int axis, const hbkBlockLattice& lattice, double tolerance, int threads);
    ~hbkSectionSurface() override;

    // Brings the groups up to date with loops (hbkTurnedSection::Loops); raises hbkEngineRefusal
    // for a loop point that is not finite or lies below the axis, the groups then unchanged.
    void Update(const std::vector<hbkLoop2>& loops);
    // What the last Update did: bands that appeared or vanished, blocks made again, and of
    // those the ones whose triangles changed.
    struct UpdateCounts {
        std::size_t bands = 0, blocks = 0, changed = 0;
    };
    UpdateCounts LastUpdate() const { return m_lastUpdate; }

    int GroupCount() const override { return m_groupCount; }
    int BlocksAlong(int axis) const override { return m_lattice.BlocksAlong(axis); }
    const hbkSurfaceGroup& Group(int32_t id) const override;
    std::vector<int32_t> GroupsWithTriangles() const override;
    std::size_t TriangleCount() const override { return m_triangles; }
    uint64_t Version() const override { return m_version; }
    // A group whose state before the log's start is unknown (a long run of updates drops the
    // log) is listed as changed when it has triangles and as vanished when not.
    Changes ChangesSince(uint64_t version) const override;
    // Painted: the group itself (a vertex at every ring and at both ends of every band).
    const hbkSurfaceGroup& Painted(int32_t id, hbkExtractionScratch&, hbkSurfaceGroup&) const override {
        return Group(id);
    }
    std::size_t MemoryBytes() const;

private:
    // The blocks across the axis (the two other axes' block indices) and along it that a band
    // reaches; each block's own extent about the axis.
    struct Column {
        double near = 0, far = 0;          // least and greatest distance from the axis
        double angle = 0, from = 0, to = 0; // its angles about the axis: centre, least and greatest offset
        bool aroundAxis = false;            // it holds the axis (every angle)
    };
    void MakeColumns();
    // Where the centroids of a band's triangles of one kind lie: the blocks along the axis (from,
    // to), the distance from the axis and the angle about it at ring 0 (at ring k it is the
    // ring's angle more).
    struct Reach {
        int from = 0, to = -1;
        double radius = 0, angle = 0;
    };
    struct BandReach {
        Reach kinds[2];
    };
    BandReach ReachOf(const hbkRevolvedBand& band, const hbkRevolutionFrame& frame) const;
    // Whether a centroid at radius may lie in column c.
    bool Meets(const Column& c, double radius) const;
    // Adds the blocks band reaches to blocks.
    void BlocksOfBand(const hbkRevolvedBand& band, const hbkRevolutionFrame& frame, std::vector<int32_t>& blocks) const;
    // The group of block id made from the bands that reach it, into out.
    void MakeBlock(int32_t id, const hbkRevolutionFrame& frame, hbkSurfaceGroup& out) const;
    int32_t BlockId(int along, int column) const;

    int m_axis;
    hbkBlockLattice m_lattice;
    double m_tolerance;
    int m_threads;
    int m_groupCount = 0;
    int m_blocks[3] = {1, 1, 1};
    int m_across[2] = {0, 0}; // the two world axes across the rotary axis, in frame order (e1, e2)
    std::vector<Column> m_columns; // per block across the axis: across[0] + blocks[across[0]] across[1]
    std::vector<uint8_t> m_marks;   // per block, cleared after each use: the blocks to make
    int m_segments = 0;
    std::vector<hbkRevolvedBand> m_bands;
    std::vector<BandReach> m_reach; // per band
    // per block along the axis, the bands that reach it, ascending
    std::vector<std::vector<uint32_t>> m_bandsAlong;
    struct Entry {
        hbkSurfaceGroup group;
    };
    std::unordered_map<int32_t, Entry> m_groups;
    std::size_t m_triangles = 0;
    uint64_t m_version = 0;
    // (version, block, whether it had triangles before) of every change after m_logFrom
    struct Logged {
        uint64_t version;
        int32_t block;
        bool hadTriangles;
    };
    std::vector<Logged> m_log;
    uint64_t m_logFrom = 0;
    UpdateCounts m_lastUpdate;
};

} // namespace calvex
