#pragma once
// Closed and open box meshes for the engine tests.
#include <cstdint>

#include "engine/api/hbMotraxCalvex.h"
#include "mesh/hbTMesh.h"

namespace calvex_test {

using Mesh = cadcam::hbTMesh<float>;

// The closed mesh of the box [lo, hi] (12 triangles, outward), in units; open drops one
// triangle.
inline hbkMeshPointer BoxMesh(hbkPoint3f lo, hbkPoint3f hi, measures::hbUnitSystem units = measures::metric,
                       bool open = false) {
    Mesh::PointVector points;
    for (int i = 0; i < 8; ++i)
        points.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    const uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    Mesh::TriangleVector triangles;
    for (const auto& f : faces) {
        triangles.push_back({{f[0], f[1], f[2]}, {}});
        triangles.push_back({{f[0], f[2], f[3]}, {}});
    }
    if (open)
        triangles.pop_back();
    return hbkMeshPointer(new Mesh(points, triangles, units));
}

} // namespace calvex_test
