/*
 * Refills a mesh of either precision from a double mesh by emptying it, taking over the units and
 * converting the elements one by one.
 */
#include "mesh/hbCopyMesh.h"

namespace cadcam {

template <hbCoordinate T>
void CopyMesh(const hbTMesh<double>& source, hbTMesh<T>& target) {
    using Target = hbTMesh<T>;
    // The source must not share vectors with the target, or this would empty it before it is read.
    target.Clear();
    target.ChangeUnits(source.GetUnitSystem(), false);

    const auto& sourcePoints = source.GetPoints();
    const auto& sourceTriangles = source.GetTriangles();

    typename Target::PointVector& points = target.GetPoints();
    // Swapping with a temporary frees the old storage; clear keeps the capacity and reserve never
    // shrinks it.
    typename Target::PointVector().swap(points);
    points.reserve(sourcePoints.size());
    typename Target::TriangleVector& triangles = target.GetTriangles();
    typename Target::TriangleVector().swap(triangles);
    triangles.reserve(sourceTriangles.size());

    // Points are not welded again: 1 and 1.00000001 both become 1 in float but stay two points, so
    // the indices remain valid.
    for (const hbTPoint3d<double>& p : sourcePoints)
        points.push_back(hbTPoint3d<T>(static_cast<T>(p.x), static_cast<T>(p.y), static_cast<T>(p.z)));
    for (const auto& t : sourceTriangles) {
        typename Target::Triangle copy;
        copy.vertexIndices[0] = t.vertexIndices[0];
        copy.vertexIndices[1] = t.vertexIndices[1];
        copy.vertexIndices[2] = t.vertexIndices[2];
        copy.normal = hbTPoint3d<T>(static_cast<T>(t.normal.x), static_cast<T>(t.normal.y), static_cast<T>(t.normal.z));
        triangles.push_back(copy);
    }
}

template void CopyMesh<float>(const hbTMesh<double>& source, hbTMesh<float>& target);
template void CopyMesh<double>(const hbTMesh<double>& source, hbTMesh<double>& target);

} // namespace cadcam
