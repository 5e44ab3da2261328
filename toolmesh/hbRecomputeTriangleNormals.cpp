/*
 * Overwrites the stored normals of a mesh in place from the corner order, leaving points and
 * indices as they are.
 */
#include "toolmesh/hbRecomputeTriangleNormals.h"

#include <cmath>

#include "foundation/hbThrow.h"
#include "foundation/hbcadcamException.h"

namespace cadcam {

template <hbCoordinate T>
void RecomputeTriangleNormals(const misc::hbAutoPointer<hbTMesh<T>>& mesh) {
    if (mesh.IsNull())
        misc::ThrowNullPointerAccess();
    const hbTMesh<T>& corners = *mesh;
    auto& triangles = mesh->GetTriangles();
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const hbTPoint3d<T>& p1 = corners.GetTriangleVertex(t, 0);
        const hbTPoint3d<T> v = Cross(corners.GetTriangleVertex(t, 1) - p1, corners.GetTriangleVertex(t, 2) - p1);
        // Must come before the division, where a zero length would give NaN components.
        if (v.x == 0 && v.y == 0 && v.z == 0)
            throw hbcadcamException(2189);
        // Corners (0, 0, 0), (2, 0, 0), (0, 3, 0) give v = (0, 0, 6), length 6 and normal (0, 0,
        // 1).
        const T length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        triangles[t].normal = hbTPoint3d<T>(v.x / length, v.y / length, v.z / length);
    }
}

template void RecomputeTriangleNormals<float>(const misc::hbAutoPointer<hbTMesh<float>>& mesh);
template void RecomputeTriangleNormals<double>(const misc::hbAutoPointer<hbTMesh<double>>& mesh);

} // namespace cadcam
