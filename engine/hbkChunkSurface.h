#pragma once
// calvex chunk surface: which chunk (hbkChunks.h) the triangles of a stock's surface
// (hbkStockSurface.h) belong to, the surface without the triangles of hidden chunks, and the
// first triangle a ray meets.
//
// The chunk of a triangle: every vertex of the surface is a vertex of a lattice cell
// (hbkSurfaceBlock.h); the corners of the three cells that are inside (their z ray holds
// material there) carry the chunk of that z segment. Of those, the corner nearest the
// triangle's centroid names the triangle's chunk, so that a triangle belongs to the material
// right behind it; 0 when no corner is inside (the surface's own sampling disagrees with the
// z rays there).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/hbkChunks.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkChunkLookup {
public:
    // map must be the chunks of stock as it is now (labels of the z grid at least); both must
    // outlive the lookup and stay unchanged while it is used.
    hbkChunkLookup(const hbkTriDexelStock& stock, const hbkChunkMap& map);

    // The chunk of the material at node (ex, ey, ez) of the extraction lattice; 0 outside.
    int AtNode(int ex, int ey, int ez);
    // A node of the extraction lattice inside chunk (the first in the z grid's order); false
    // when none is (its material lies between the nodes).
    bool NodeOf(int chunk, int node[3]);
    // The chunk of triangle t of group (see above).
    int OfTriangle(const hbkSurfaceGroup& group, std::size_t t);
    // The chunk of a surface point (mm): that of the nearest inside corner of the cell it lies
    // in, else of the nearest inside node one cell further out; 0 when none is inside.
    int AtPosition(const float* position);

private:
    const hbkTriDexelStock& m_stock;
    const hbkChunkMap& m_map;
    int m_cells[3];
    std::vector<std::vector<uint32_t>> m_rayStarts;  // per z tile, made when first needed
};

// out = group without the triangles whose chunk c has hidden[c] set (chunks beyond hidden's
// size are shown). The vertex arrays are copied whole, the indices of the kept triangles in
// order. Returns the number of triangles left out.
std::size_t DropHiddenTriangles(hbkChunkLookup& lookup, const std::vector<bool>& hidden,
                                const hbkSurfaceGroup& group, hbkSurfaceGroup& out);

struct hbkSurfaceHit {
    int32_t group = -1;
    std::size_t triangle = 0;
    double distance = 0;  // along the ray, in units of its direction's length
};

// The nearest triangle of surface that the ray origin + s direction (s >= 0) passes through,
// leaving out the triangles skip(group id, triangle) says to; false when it meets none.
template <class Skip>
bool FirstSurfaceHit(const hbkStockSurface& surface, const hbkVec3& origin, const hbkVec3& direction, Skip&& skip,
                     hbkSurfaceHit& hit);

// The distance s >= 0 at which origin + s direction passes through the triangle a, b, c
// (both sides), or a negative number when it does not.
double RayTriangleDistance(const hbkVec3& origin, const hbkVec3& direction, const hbkVec3& a, const hbkVec3& b,
                           const hbkVec3& c);

template <class Skip>
bool FirstSurfaceHit(const hbkStockSurface& surface, const hbkVec3& origin, const hbkVec3& direction, Skip&& skip,
                     hbkSurfaceHit& hit) {
    bool found = false;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        const hbkSurfaceGroup& group = surface.Group(id);
        const auto vertex = [&](uint32_t v) {
            return hbkVec3{group.positions[3 * v], group.positions[3 * v + 1], group.positions[3 * v + 2]};
        };
        for (std::size_t t = 0; t < group.TriangleCount(); ++t) {
            const double s = RayTriangleDistance(origin, direction, vertex(group.indices[3 * t]),
                                                 vertex(group.indices[3 * t + 1]), vertex(group.indices[3 * t + 2]));
            if (s < 0 || (found && s >= hit.distance) || skip(id, t))
                continue;
            hit = {id, t, s};
            found = true;
        }
    }
    return found;
}

} // namespace calvex
