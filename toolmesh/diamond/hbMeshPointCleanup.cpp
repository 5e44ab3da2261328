/*
 * Shrinks a mesh's point list and rewrites the triangle indices to match. WeldMeshPoints merges
 * close points and drops collapsed triangles, while RemoveUnusedMeshPoints only drops points
 * without a triangle. Both check all indices first, build new vectors beside the old ones and hand
 * them over in a single SetData at the end, so a bad index is reported before anything has
 * changed.
 */
#include "toolmesh/diamond/hbMeshPointCleanup.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "mesh/hbMeshErrors.h"

namespace cadcam {
namespace {

// Has to run before the passes, which use vertex indices as subscripts into their own tables
// without a further check.
template <hbCoordinate T>
void CheckIndices(const hbTMesh<T>& mesh) {
    const std::size_t count = mesh.GetPoints().size();
    for (const auto& triangle : mesh.GetTriangles())
        for (const uint32_t v : triangle.vertexIndices)
            if (v >= count)
                ThrowMeshIndexOutOfRange(count, v);
}

} // namespace

template <hbCoordinate T>
void WeldMeshPoints(hbTMesh<T>& mesh, T maxSquaredDistance) {
    CheckIndices(mesh);
    const auto& points = static_cast<const hbTMesh<T>&>(mesh).GetPoints();
    typename hbTMesh<T>::PointVector unique;
    std::vector<uint32_t> map(points.size());
    bool merged = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The last unique point within reach wins: search from the back.
        uint32_t match = std::numeric_limits<uint32_t>::max();
        // Distances are taken to the unique point, not to points already merged into it, so chains
        // do not collapse: at 0, 0.9 and 1.8 with limit 1, the second joins the first but the
        // third stays. The match need not be the nearest: with unique points 0 and 1.5, a point at
        // 0.7 joins 1.5.
        for (std::size_t j = unique.size(); j-- > 0;)
            if (SquaredDistance(points[i], unique[j]) <= maxSquaredDistance) {
                match = uint32_t(j);
                break;
            }
        // The largest uint32_t means no match, so it can't serve as a point index.
        if (match == std::numeric_limits<uint32_t>::max()) {
            map[i] = uint32_t(unique.size());
            unique.push_back(points[i]);
        } else {
            map[i] = match;
            merged = true;
        }
    }
    const auto& oldTriangles = static_cast<const hbTMesh<T>&>(mesh).GetTriangles();
    typename hbTMesh<T>::TriangleVector triangles;
    triangles.reserve(oldTriangles.size());
    for (auto triangle : oldTriangles) {
        // Without a merge the map is the identity and can be skipped; the test below still removes
        // triangles that already repeated an index.
        if (merged)
            for (uint32_t& v : triangle.vertexIndices)
                v = map[v];
        const uint32_t* v = triangle.vertexIndices;
        if (v[0] != v[1] && v[1] != v[2] && v[0] != v[2])
            triangles.push_back(triangle);
    }
    // Keep the points the remaining triangles use, in index order.
    std::vector<uint32_t> renumber(unique.size(), std::numeric_limits<uint32_t>::max());
    // Here 0 is only a mark for a used point; the next loop replaces it by the real index. With
    // four points and 0, 2 and 3 used, the table goes from {0, max, 0, 0} to {0, max, 1, 2}.
    for (const auto& triangle : triangles)
        for (const uint32_t v : triangle.vertexIndices)
            renumber[v] = 0;
    typename hbTMesh<T>::PointVector kept;
    kept.reserve(unique.size());
    for (std::size_t i = 0; i < unique.size(); ++i)
        if (renumber[i] == 0) {
            renumber[i] = uint32_t(kept.size());
            kept.push_back(unique[i]);
        }
    for (auto& triangle : triangles)
        for (uint32_t& v : triangle.vertexIndices)
            v = renumber[v];
    mesh.SetData(typename hbTMesh<T>::PointPointer(new typename hbTMesh<T>::PointVector(std::move(kept))),
                 typename hbTMesh<T>::TrianglePointer(new typename hbTMesh<T>::TriangleVector(std::move(triangles))));
}

template <hbCoordinate T>
void RemoveUnusedMeshPoints(hbTMesh<T>& mesh) {
    CheckIndices(mesh);
    const auto& points = static_cast<const hbTMesh<T>&>(mesh).GetPoints();
    constexpr uint32_t unnumbered = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> renumber(points.size(), unnumbered);
    uint32_t counter = 0;
    for (const auto& triangle : static_cast<const hbTMesh<T>&>(mesh).GetTriangles())
        for (const uint32_t v : triangle.vertexIndices)
            if (renumber[v] == unnumbered)
                renumber[v] = counter++;
    if (counter == points.size())
        return;
    // Sized up front because the loop fills it by new number, not in sequence.
    typename hbTMesh<T>::PointVector kept(counter);
    for (std::size_t i = 0; i < points.size(); ++i)
        if (renumber[i] != unnumbered)
            kept[renumber[i]] = points[i];
    typename hbTMesh<T>::TriangleVector triangles = static_cast<const hbTMesh<T>&>(mesh).GetTriangles();
    for (auto& triangle : triangles)
        for (uint32_t& v : triangle.vertexIndices)
            v = renumber[v];
    mesh.SetData(typename hbTMesh<T>::PointPointer(new typename hbTMesh<T>::PointVector(std::move(kept))),
                 typename hbTMesh<T>::TrianglePointer(new typename hbTMesh<T>::TriangleVector(std::move(triangles))));
}

template void WeldMeshPoints(hbTMesh<float>& mesh, float maxSquaredDistance);
template void WeldMeshPoints(hbTMesh<double>& mesh, double maxSquaredDistance);
template void RemoveUnusedMeshPoints(hbTMesh<float>& mesh);
template void RemoveUnusedMeshPoints(hbTMesh<double>& mesh);

} // namespace cadcam
