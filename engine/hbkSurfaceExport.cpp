#include "engine/hbkSurfaceExport.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

cadcam::hbTMesh<float> MeshOfGroups(int32_t count, std::size_t triangleCount,
                                    const std::function<const hbkSurfaceGroup&(int32_t)>& groupOf) {
    using Mesh = cadcam::hbTMesh<float>;
    Mesh::PointVector points;
    Mesh::TriangleVector triangles;
    std::unordered_map<uint64_t, uint32_t> pointOfCell;
    triangles.reserve(triangleCount);
    std::vector<uint32_t> local;
    for (int32_t id = 0; id < count; ++id) {
        const hbkSurfaceGroup& g = groupOf(id);
        if (g.Empty()) {
            continue;
        }
        local.resize(g.cells.size());
        for (std::size_t v = 0; v < g.cells.size(); ++v) {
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
            const hbkVec3 n = Normalized(Cross(hbkVec3{b.x - a.x, b.y - a.y, b.z - a.z},
                                               hbkVec3{c.x - a.x, c.y - a.y, c.z - a.z}));
            tri.normal = {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
            triangles.push_back(tri);
        }
    }
    return Mesh(points, triangles, measures::metric);
}

} // namespace

cadcam::hbTMesh<float> ExportSurfaceMesh(const hbkStockSurface& surface) {
    return ExportSurfaceMesh(surface, [&](int32_t id) -> const hbkSurfaceGroup& { return surface.Group(id); });
}

cadcam::hbTMesh<float> ExportSurfaceMesh(const hbkStockSurface& surface,
                                         const std::function<const hbkSurfaceGroup&(int32_t)>& groupOf) {
    return MeshOfGroups(surface.GroupCount(), surface.TriangleCount(), groupOf);
}

cadcam::hbTMesh<float> ExportStockSurface(const hbkTriDexelStock& stock, double bound, int blockCells) {
    int cells[3], blocks[3];
    LatticeCells(stock, cells);
    for (int a = 0; a < 3; ++a) {
        blocks[a] = (cells[a] + blockCells - 1) / blockCells;
    }
    const int count = blocks[0] * blocks[1] * blocks[2];
    struct Worker {
        hbkExtractionScratch scratch;
        hbkSurfaceGroup raw;
        hbkBlockHalo halo;
        hbkMergeScratch merge;
    };
    const int threads = stock.ThreadCount();
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < threads; ++t) {
        workers.push_back(std::make_unique<Worker>());
    }
    std::vector<hbkSurfaceGroup> groups(static_cast<std::size_t>(count));
    const double scale = bound / kCurvedBound;
    ParallelFor(count, threads, [&](int id, int thread) {
        Worker& w = *workers[static_cast<std::size_t>(thread)];
        int lo[3], hi[3], rest = id;
        for (int a = 0; a < 3; ++a) {
            lo[a] = rest % blocks[a] * blockCells;
            hi[a] = std::min(lo[a] + blockCells, cells[a]);
            rest /= blocks[a];
        }
        ExtractSurfaceBlock(stock, lo, hi, w.scratch, w.raw, w.halo);
        MergeFlatRegions(w.raw, w.halo, scale, w.merge, groups[static_cast<std::size_t>(id)]);
    });
    std::size_t triangles = 0;
    for (const hbkSurfaceGroup& g : groups) {
        triangles += g.TriangleCount();
    }
    return MeshOfGroups(count, triangles, [&](int32_t id) -> const hbkSurfaceGroup& {
        return groups[static_cast<std::size_t>(id)];
    });
}

} // namespace calvex
