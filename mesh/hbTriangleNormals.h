#pragma once
// Triangle normals of the meshes.
//
// ComputeTriangleNormal: (p2 - p1) x (p0 - p1) for the corners p0, p1, p2 in corner order, in T,
// not normalised: its length is twice the triangle's area, and it points to the side from which
// the corners run counterclockwise.
//
// TransformTriangleNormals: every triangle record in [first, last) whose normal is not exactly
// (0, 0, 0) gets normalMatrix * normal (taken as a point) divided by its length; zero normals
// stay zero. normalMatrix is the inverse transpose of a transform's linear part
// (GetNormalMatrix), so the normals stay perpendicular to the moved triangles.
#include <cmath>

#include "geometry/hbMatrix4x4.h"
#include "geometry/hbTPoint3d.h"
#include "geometry/hbTransformPoint3d.h"

namespace cadcam {

template <hbCoordinate T>
hbTPoint3d<T> ComputeTriangleNormal(const hbTPoint3d<T>& p0, const hbTPoint3d<T>& p1, const hbTPoint3d<T>& p2) {
    return Cross(p2 - p1, p0 - p1);
}

template <class TriangleIterator, hbCoordinate T>
void TransformTriangleNormals(TriangleIterator first, TriangleIterator last, const hbMatrix4x4<T>& normalMatrix) {
    const hbTPoint3d<T> zero(0, 0, 0);
    for (; first != last; ++first) {
        hbTPoint3d<T>& normal = first->normal;
        if (normal == zero)
            continue;
        TransformPoint3d(normal, normalMatrix, false);
        const T length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        normal = {normal.x / length, normal.y / length, normal.z / length};
    }
}

} // namespace cadcam
