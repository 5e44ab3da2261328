#pragma once
// calvex::SimplifyCurvedTriangles: a block's curved triangles (those no flat region took) in
// fewer triangles, within a bound of the extraction's triangles, by collapsing vertices inside
// the block into a neighbour.
//
// A vertex may go when it is free (not on the block's border, nor a corner of a flat region's
// triangles: the caller says which) and every triangle around it is a curved one, in one closed
// fan. It goes by an edge collapse into one of its neighbours (the nearest first): the fan's
// triangles become those of the polygon around it fanned from that neighbour. A collapse is
// taken only when
//  - the surface stays a 2-manifold: the vertex and the neighbour share no neighbour but the two
//    across their edge, and no new edge joins two vertices of the block's border (a border
//    vertex's other triangles belong to other blocks, which may already join the two);
//  - no triangle turns over: each new triangle's normal lies within 60 degrees of the one it
//    replaces, and no new triangle is degenerate;
//  - every sample of the extraction's triangles in the area lies within the bound of the new
//    triangles: the vertices taken out and the centres of the extraction's triangles that lost
//    a vertex, each carried by the triangle nearest to it and checked again when that one goes;
//  - and the other way, every new triangle lies within the bound of the extraction's: each
//    triangle carries a bound of its distance from them (0 for the extraction's own), and a new
//    one's is, at seven points of it, the distance to the nearest triangle it replaces plus that
//    one's bound.
// Vertices never move (every vertex is one the extraction made, at its position) and the
// block's border is untouched, so neighbouring blocks still meet edge for edge.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/hbkVec3.h"

namespace calvex {

// Work memory of one simplifying thread, kept between blocks.
struct hbkCurvedScratch {
    std::vector<std::vector<int32_t>> around;   // per vertex: its live triangles
    std::vector<std::vector<hbkVec3>> carried;  // per triangle: the samples it answers for
    std::vector<uint32_t> triangles;            // three vertices per triangle
    std::vector<char> curved, alive;            // per triangle
    std::vector<double> error;                  // per triangle: a bound of its distance from the extraction's
    std::vector<char> queued;                   // per vertex
    std::vector<char> centred;                  // per triangle of the extraction: its centre carried
    std::vector<std::pair<uint32_t, uint32_t>> originals; // (vertex, triangle of the extraction), sorted
    std::vector<int32_t> queue;
    std::vector<uint32_t> ring;
    std::vector<hbkVec3> samples;
};

// The mesh the curved triangles lie in: positions (x, y, z per vertex), every triangle of the
// block's surface as three vertices each (fixed: flat regions' triangles, which stay as they
// are; curved: the extraction's own triangles, which may be simplified), and per vertex
// whether it may go and whether it lies on the block's border. Replaces curvedOut by the simplified curved triangles.
struct hbkCurvedMesh {
    const std::vector<float>* positions = nullptr;
    const std::vector<uint32_t>* fixed = nullptr;
    const std::vector<uint32_t>* curved = nullptr;
    const std::vector<char>* free = nullptr;
    const std::vector<char>* border = nullptr;
};
void SimplifyCurvedTriangles(const hbkCurvedMesh& mesh, double bound, hbkCurvedScratch& scratch,
                             std::vector<uint32_t>& curvedOut);

} // namespace calvex
