#pragma once
// calvex::MergeFlatRegions: a block's triangles (hbkSurfaceBlock.h) with its flat regions
// merged into few large triangles.
//
// Which vertices go (every block decides alike for a vertex it shares with others):
//  - Two triangles that share an edge lie in one region when the same block owns both and
//    each one's fourth corner lies within kFlatTolerance pitches of the other's plane.
//  - A vertex goes when the triangles around it (the whole fan, read from the block's halo
//    for vertices on its border) are one region, or two regions whose two border edges at
//    the vertex run on in one straight line (within kFlatTolerance pitches): a vertex inside a
//    flat face, on a straight sharp edge between two flat faces, or on a straight stretch of a
//    border between two blocks in one flat face. Both blocks of a border find the same
//    vertices from the same fan, so the border stays the same on both sides: no cracks, no
//    T-junctions, and the surface stays closed and 2-manifold.
// Each region of two or more triangles becomes its border loops without the vertices that go,
// triangulated anew (hbkPolygonTriangulation.h) in the plane of its dominant axis. Vertices
// keep their positions; a vertex keeps its own normal where it lies within
// kSmoothAngleDegrees of the region's, else takes the region's (the corners of a flat face
// are shaded as the face). A region whose loops cannot be triangulated keeps its triangles.
// The remaining (curved) triangles are simplified within kCurvedBound pitches of themselves
// (hbkCurvedSimplification.h), the block's border and the flat regions' corners kept, unless
// the caller defers that (simplifyCurved false): they are then given as extracted, and the
// scratch says whether the simplification would have had a vertex to take out.
//
// A region lies within kFlatTolerance pitches of each triangle's plane at every seam and no
// farther than a block's width times its largest bend from the triangles it replaces: within
// a few thousandths of a pitch of the extracted surface.
#include <cstdint>
#include <vector>

#include "engine/hbkCurvedSimplification.h"
#include "engine/hbkPolygonTriangulation.h"
#include "engine/hbkSurfaceBlock.h"
#include "engine/hbkVec3.h"

namespace calvex {

inline constexpr double kFlatTolerance = 1e-3;
// Curved triangles are simplified within this many pitches of the extraction's: sampled at
// the extraction's vertices and triangle centres, so that the surface stays within a quarter
// pitch between the samples.
inline constexpr double kCurvedBound = 0.2;
// How much farther than its bound a simplified curved surface may lie between those samples.
inline constexpr double kCurvedBetweenSamples = 1.25;

// Work memory of one merging thread, kept between blocks.
struct hbkMergeScratch {
    std::vector<double> points;                // per vertex: its position as doubles
    std::vector<double> normals;               // per triangle, unit
    std::vector<hbkVec3> crosses;              // per own triangle: the cross product of its sides
    std::vector<int32_t> twin;                 // per half-edge, -1 without one
    std::vector<char> special;                 // per half-edge: a region's border
    std::vector<int32_t> firstOut, outgoing;   // half-edges by their first corner
    std::vector<uint32_t> outgoingEnd;         // the end vertex of each half-edge in outgoing
    std::vector<uint32_t> ends;                // per half-edge: its end vertex
    std::vector<int32_t> seenFrom, seenAt;     // per vertex: the last vertex with a half-edge to it, and that slot
    std::vector<char> notAlone;                // per half-edge: another goes from its corner to its end
    std::vector<char> goes;                    // per vertex
    std::vector<int32_t> region;               // per own triangle: its region's root
    std::vector<int32_t> members;              // triangles by region
    std::vector<int32_t> regionStart;          // where each region's triangles start in members
    std::vector<int32_t> shared;               // output vertex of each vertex with its own normal
    std::vector<int32_t> flat;                 // output vertex of each vertex with the region's normal
    std::vector<int32_t> flatSet;              // the entries of flat set for this region
    std::vector<int32_t> nextBorder;           // per vertex: the region's border half-edge from it
    std::vector<std::vector<uint32_t>> loops;  // a region's loops, as vertices
    std::vector<hbkPoint2> planePoints;        // the loops' corners in the region's plane
    std::vector<uint32_t> planeVertices;       // the vertex of each of those corners
    std::vector<std::vector<uint32_t>> planeLoops; // the loops, as corner numbers
    std::vector<uint32_t> triangles;
    std::vector<uint32_t> fixedTriangles;      // the flat regions' new triangles, as vertices
    std::vector<uint32_t> curvedTriangles;     // the curved triangles (regions of one), as vertices
    std::vector<char> curvedOwn;               // per own triangle: a curved one
    std::vector<char> border, free;            // per vertex: on the block's border; may go
    hbkCurvedScratch curved;
    std::size_t keptRegions = 0;               // regions that kept their triangles (none expected)
    bool curvedDeferred = false;               // the last block's curved triangles left unsimplified
};

// Replaces out by the merged triangles of the block extracted into raw with its halo; without
// simplifyCurved the curved triangles stay as extracted and scratch.curvedDeferred tells
// whether simplifying them would have taken any out.
void MergeFlatRegions(const hbkSurfaceGroup& raw, const hbkBlockHalo& halo, double pitch, hbkMergeScratch& scratch,
                      hbkSurfaceGroup& out, bool simplifyCurved = true);

} // namespace calvex
