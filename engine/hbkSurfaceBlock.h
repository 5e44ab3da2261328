#pragma once
// calvex::ExtractSurfaceBlock: the triangles of one block of a tri-dexel stock's surface.
//
// The extraction lattice (all lengths in mm):
//  - Its nodes are the points where three rays of the stock cross: node (ex, ey, ez) lies at
//    origin + (e - 1/2) pitch on every axis, so node e sits on ray e - 1 of the two grids
//    across that axis. e runs over 0 .. n + 1 (n = rays per axis): nodes 0 and n + 1 lie
//    outside the grid box and hold no material, so the surface closes at the box.
//  - A node is inside when the z ray through it holds material there (lo <= depth < hi);
//    every node has exactly one state, which makes the surface closed.
//  - Lattice edges run along rays. Where the two ends of an edge differ, the surface crosses
//    it at the end of a material segment of that edge's ray, with the normal stored there;
//    when that ray shows no such end (its own sampling disagrees with the z rays), the
//    crossing is the edge's midpoint with the edge's direction as normal.
//  - Cell (cx, cy, cz), cx in 0 .. n, is the cube between nodes cx and cx + 1 on every axis.
//    A cell whose corners differ gets one vertex per separate patch of surface through it
//    (hbkCellPatches.h: the crossed edges joined through the cell's faces, an ambiguous face
//    split alike from both sides), placed from the crossings on that patch's edges
//    (hbkCellVertex.h) so that sharp edges and corners of the stock are kept. Two cuts that
//    pass within a pitch of each other thus keep separate vertices, and every edge of the mesh
//    between two vertices has exactly two triangles (a 2-manifold).
//  - Every edge whose ends differ becomes a quadrilateral of the vertices of the four cells
//    around it, wound counter-clockwise seen from the outside (from the inside node towards
//    the outside node), split into two triangles along the diagonal that gives the larger
//    smaller triangle. The result is closed: each directed edge between two cell vertices
//    is used as often as its reverse.
//
// Blocks: the cells are divided into cubes of blockCells cells per axis (the last ones may be
// smaller); a block holds the quadrilaterals of the edges whose owning cell, (e, f, g) for the
// edge from node e to e + 1 along its axis at nodes f and g across, lies in the block. A
// block's result depends only on the rays within two cells of it; with its halo (the
// quadrilaterals owned by the layer of cells around it, which hold every triangle around the
// block's vertices) within three.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/hbkTriDexelStock.h"

namespace calvex {

// One block's triangles; vertices are cell vertices, named across blocks by their cell and patch.
struct hbkSurfaceGroup {
    std::vector<float> positions;  // x, y, z per vertex, world mm
    std::vector<float> normals;    // x, y, z per vertex, unit, out of the material
    std::vector<uint64_t> cells;   // each vertex's identity: 4 ((cx (ny + 1) + cy) (nz + 1) + cz) + patch
    std::vector<uint32_t> indices; // three vertices per triangle, counter-clockwise from outside

    bool Empty() const { return indices.empty(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool operator==(const hbkSurfaceGroup&) const = default;
};

// Most cells per axis of a block.
inline constexpr int kMaxBlockCells = 60;

// The triangles around a block extracted with it: its own come first, then those of the
// quadrilaterals owned by the cells one layer around it. owners holds each triangle's block
// seen from this one, 13 + dx + 3 dy + 9 dz (13: the block's own).
struct hbkBlockHalo {
    std::size_t ownTriangles = 0;
    std::size_t ownVertices = 0;  // the vertices of the block's own triangles, first as well
    std::vector<uint8_t> owners;
};

// Cells of the extraction lattice per axis (n + 1) for a stock.
void LatticeCells(const hbkTriDexelStock& stock, int cells[3]);

// Work memory of one extracting thread, kept between blocks.
class hbkExtractionScratch {
public:
    hbkExtractionScratch();
    ~hbkExtractionScratch();
    hbkExtractionScratch(const hbkExtractionScratch&) = delete;
    hbkExtractionScratch& operator=(const hbkExtractionScratch&) = delete;

    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Replaces out by the triangles of the block of cells [lo, hi) (per axis, lattice cells, at
// most kMaxBlockCells).
void ExtractSurfaceBlock(const hbkTriDexelStock& stock, const int lo[3], const int hi[3],
                         hbkExtractionScratch& scratch, hbkSurfaceGroup& out);
// The same followed by the triangles of its halo (above): the block's own triangles and their
// vertices come first and are those of the call without the halo.
void ExtractSurfaceBlock(const hbkTriDexelStock& stock, const int lo[3], const int hi[3],
                         hbkExtractionScratch& scratch, hbkSurfaceGroup& out, hbkBlockHalo& halo);

} // namespace calvex
