/*
 * Joins the surface's groups into one mesh by giving each cell number a single point, shared by
 * every group that uses it. The first form hands the surface's own groups to the second, which
 * does the work.
 */
#include "engine/hbkSurfaceExport.h"

#include <unordered_map>

namespace calvex {

cadcam::hbTMesh<float> ExportSurfaceMesh(const hbkStockSurface& surface) {
    // The return type must be spelled out: without it the lambda would return a copy, and the
    // reference passed on would dangle.
    return ExportSurfaceMesh(surface, [&](int32_t id) -> const hbkSurfaceGroup& { return surface.Group(id); });
}

cadcam::hbTMesh<float> ExportSurfaceMesh(const hbkStockSurface& surface,
                                         const std::function<const hbkSurfaceGroup&(int32_t)>& groupOf) {
    using Mesh = cadcam::hbTMesh<float>;
    Mesh::PointVector points;
    Mesh::TriangleVector triangles;
    std::unordered_map<uint64_t, uint32_t> pointOfCell;
    triangles.reserve(surface.TriangleCount());
    std::vector<uint32_t> local;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        const hbkSurfaceGroup& g = groupOf(id);
        if (g.Empty()) {
            continue;
        }
        local.resize(g.cells.size());
        for (std::size_t v = 0; v < g.cells.size(); ++v) {
            // The first group to use a cell sets its point; later ones only look up its number.
            // local then translates this group's vertex numbers into mesh points.
            const auto [it, added] = pointOfCell.try_emplace(g.cells[v], static_cast<uint32_t>(points.size()));
            if (added) {
                points.emplace_back(g.positions[3 * v], g.positions[3 * v + 1], g.positions[3 * v + 2]);
            }
            local[v] = it->second;
        }
        for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
            Mesh::Triangle tri;
            for (int c = 0; c < 3; ++c) {
                tri.vertexIndices[c] = local[g.indices[t + c]];
            }
            const auto& a = points[tri.vertexIndices[0]];
            const auto& b = points[tri.vertexIndices[1]];
            const auto& c = points[tri.vertexIndices[2]];
            // Computed from the triangle's own corners, so it follows their order and not the
            // group's vertex normals.
            const hbkVec3 n = Normalized(Cross(hbkVec3{b.x - a.x, b.y - a.y, b.z - a.z},
                                               hbkVec3{c.x - a.x, c.y - a.y, c.z - a.z}));
            tri.normal = {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
            triangles.push_back(tri);
        }
    }
    return Mesh(points, triangles, measures::metric);
}

} // namespace calvex
