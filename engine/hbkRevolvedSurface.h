#pragma once
// calvex::RevolveSection: the surface of a solid of revolution made from its section's loops
// (hbkTurnedSection.h, hbkRotationalSection.h: a along the axis, r >= 0 away from it towards
// e_(axis+2) at angle 0), as triangle groups by block of a stock surface's lattice
// (hbkStockSurface.h), so that a stock still turned only about its axis can be drawn without
// extracting its rays.
//
// Each loop edge revolves into a band of quadrilaterals, two triangles each, between the same
// angles for every band (segments of 2 pi / n), so neighbouring bands meet at the same points and
// the surface is closed; an edge with one end on the axis revolves into a fan of triangles, an
// edge along the axis into nothing. n is the least count that keeps every chord of the largest
// radius within the tolerance of its circle (at least kLeastSegments). Vertices are made per
// band: their normal is the band's edge normal turned about the axis, or where the loop turns by
// less than kSmoothDegrees at the vertex's point the mean of its two edges' normals (smooth round
// the axis and along a turned curve's chords, sharp at the steps, as the extraction shades
// them). Triangles run counter-clockwise from outside.
//
// A triangle goes to the group of the block that holds its centroid's lattice cell (cell c along
// an axis spans origin + (c - 1/2) p .. origin + (c + 1/2) p, clamped to the lattice), with its
// three vertices; group ids are the surface's block numbers, bx + blocksX (by + blocksY bz). A
// vertex's cell is its own lattice cell with patch 0 (it names where the vertex lies, not a vertex
// of the extraction).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/hbkRevolvedBands.h"
#include "engine/hbkRotationalSection.h"
#include "engine/hbkSurfaceBlock.h"
#include "engine/hbkVec3.h"

namespace calvex {

// The lattice of a stock's surface: its grid origin and pitch, cells per axis (LatticeCells) and
// cells per block.
struct hbkBlockLattice {
    hbkVec3 origin;
    double pitch = 1;
    int cells[3] = {1, 1, 1};
    int blockCells = 16;

    int BlocksAlong(int axis) const { return (cells[axis] + blockCells - 1) / blockCells; }
    // The lattice cell along axis that holds coordinate x (clamped to the lattice).
    int CellAlong(int axis, double x) const {
        const double c = std::floor((x - origin[axis]) / pitch + 0.5);
        return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(cells[axis] - 1)));
    }
    // The block (group id) that holds point p.
    int32_t BlockOf(const hbkVec3& p) const {
        const int bx = CellAlong(0, p.x) / blockCells, by = CellAlong(1, p.y) / blockCells,
                  bz = CellAlong(2, p.z) / blockCells;
        return bx + BlocksAlong(0) * (by + BlocksAlong(1) * bz);
    }
};

struct hbkRevolvedGroup {
    int32_t id = 0;
    hbkSurfaceGroup group;
};

// A group made from bands' triangles (hbkRevolvedBands.h): each vertex once per band (by band
// number, ring and end), with its lattice cell (patch 0). A band's triangles come one band after
// another, ring after ring: the band's vertices so far are searched from the last made.
class hbkBandGroupBuilder {
public:
    hbkBandGroupBuilder(hbkSurfaceGroup& group, const hbkRevolutionFrame& frame, const hbkBlockLattice& lattice)
        : m_group(group), m_frame(frame), m_lattice(lattice) {}
    // Adds the triangle (flip, k0, e0, k1, e1, k2, e2) of band number bandNumber.
    void Add(const hbkRevolvedBand& band, uint64_t bandNumber, bool flip, int k0, int e0, int k1, int e1, int k2,
             int e2);

private:
    uint32_t Vertex(const hbkRevolvedBand& band, uint64_t bandNumber, int k, int e);
    hbkSurfaceGroup& m_group;
    const hbkRevolutionFrame& m_frame;
    const hbkBlockLattice& m_lattice;
    uint64_t m_band = ~uint64_t{0};
    std::vector<std::pair<uint32_t, uint32_t>> m_vertices; // of the band: (ring, end) key, index
};

// Segments of a full turn within tolerance (mm) of a circle of radius rMax (mm).
int RevolutionSegments(double rMax, double tolerance);

// The segments a revolution of loops takes within tolerance: those of their largest radius.
int SectionSegments(const std::vector<hbkLoop2>& loops, double tolerance);

// Raises hbkEngineRefusal as RevolveSection does for its arguments.
void CheckRevolvedSection(const std::vector<hbkLoop2>& loops, int axis, const hbkBlockLattice& lattice,
                          double tolerance);

// The groups (ascending ids, none empty) of the solid of revolution of loops about the axis (0 x,
// 1 y, 2 z). Raises hbkEngineRefusal for a bad axis, a tolerance that is not positive and finite,
// a loop point that is not finite or lies below the axis (r < 0), or a lattice without cells.
std::vector<hbkRevolvedGroup> RevolveSection(const std::vector<hbkLoop2>& loops, int axis,
                                             const hbkBlockLattice& lattice, double tolerance);

} // namespace calvex
