#pragma once
// calvex::hbkMeshSolid: the solid bounded by a closed triangle mesh (mm).
//
// Input: vertices and triangles of three vertex indices. Closed means every edge is used
// as often in one direction as in the other (a manifold mesh uses each edge once each way);
// the solid is the set of points around which the mesh winds a non-zero number of times, so
// a mesh with all triangles reversed gives the same solid. Stored normals point out of the
// solid.
//
// Ray casting is watertight: for each grid the triangles are projected along the rays and
// their vertices snapped to an integer lattice of pitch / 2^20 across the rays (a move of at
// most 5e-8 mm at a pitch of 0.1 mm), where every ray centre lies exactly on the lattice.
// Point-in-triangle tests are exact (128-bit integers). A ray exactly on a shared edge or
// vertex is claimed by exactly one of the triangles around it on each sheet of the surface
// (ties go to edges that run down, or exactly across to the left, in the projection), so no
// crossing is counted twice or lost; triangles seen edge-on are skipped. Depths come from
// exact barycentric weights.
#include <cstdint>
#include <vector>

#include "engine/hbkStockSolid.h"

namespace calvex {

class hbkMeshSolid final : public hbkStockSolid {
public:
    // Throws misc::hbException for an index out of range, a coordinate that is not finite,
    // or a mesh that is not closed (naming an unbalanced edge).
    hbkMeshSolid(std::vector<hbkVec3> vertices, std::vector<uint32_t> triangleIndices);
    // The same from plain arrays: 3 floats per vertex, 3 indices per triangle.
    static hbkMeshSolid FromArrays(const float* xyz, std::size_t vertexCount, const uint32_t* indices,
                                   std::size_t triangleCount);

    std::unique_ptr<hbkRayCaster> MakeCaster(const hbkDexelGrid& grid) const override;
    // Told per run of triangles projected onto the grid (one item each).
    std::size_t CasterWork(const hbkDexelGrid& grid) const override;
    std::unique_ptr<hbkRayCaster> MakeCasterInRuns(const hbkDexelGrid& grid, hbkProgressRuns& runs) const override;

    const std::vector<hbkVec3>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }

private:
    std::vector<hbkVec3> m_vertices;
    std::vector<uint32_t> m_indices;
};

} // namespace calvex
