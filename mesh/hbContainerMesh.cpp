/*
 * Keeps a triangle mesh as two separately held vectors, points and the triangles that index them,
 * and combines, welds, edits and moves such meshes. The combining operations follow one pattern:
 * build the new contents in locals, pick a vector that no other holder uses, then put the contents
 * in and keep that vector. Merge and WeldFrom renumber triangles through an index remap, while
 * Append shifts indices by a fixed offset. Normals are stored, not derived on reading, so an edit
 * of the points leaves them as they were until one of the recompute methods runs.
 */
#include "mesh/hbContainerMesh.h"

#include <cmath>
#include <utility>

#include "foundation/hbThrow.h"
#include "geometry/hbTransformPoint3d.h"
#include "mesh/hbMeshBuilder.h"
#include "mesh/hbMeshErrors.h"
#include "mesh/hbPointMerging.h"
#include "mesh/hbPointWelding.h"
#include "mesh/hbReserveGrown.h"
#include "mesh/hbTriangleNormals.h"

namespace cadcam {
namespace {

// The vector object to put new contents into: the current one when no other holder shares it,
// else a new empty one (the other holders keep theirs unchanged).
template <class Vector>
misc::hbAutoPointer<Vector> UnsharedTarget(const misc::hbAutoPointer<Vector>& current) {
    // A count of 1 means that this mesh is the only holder, so writing in place reaches nobody
    // else. The contents of the returned vector are about to be overwritten, which is why the new
    // one starts empty instead of as a copy.
    if (current && current.GetCount() == 1)
        return current;
    return misc::hbAutoPointer<Vector>(new Vector);
}

// The current vector when no other holder shares it, else a new copy of it.
template <class Vector>
misc::hbAutoPointer<Vector> UnsharedCopy(const misc::hbAutoPointer<Vector>& current) {
    if (current.GetCount() == 1)
        return current;
    return misc::hbAutoPointer<Vector>(new Vector(*current));
}

// Must run before any index is used to look up a remap or a point, since those lookups are
// unchecked. With 3 points, index 2 passes and index 3 raises; with no points, any triangle
// raises.
template <class TriangleVector>
void CheckVertexIndices(const TriangleVector& triangles, std::size_t pointCount) {
    for (const auto& triangle : triangles) {
        for (uint32_t vertex : triangle.vertexIndices) {
            if (vertex >= pointCount)
                ThrowMeshIndexOutOfRange(pointCount, vertex);
        }
    }
}

// Works on its own copy of the triangle, so the source mesh or builder stays as it was, and the
// normal is carried over. Each index must be below the size of remap. A triangle whose corners
// fall on one point after renumbering is still kept.
template <class Triangle>
Triangle Renumbered(Triangle triangle, const std::vector<uint32_t>& remap) {
    for (uint32_t& vertex : triangle.vertexIndices)
        vertex = remap[vertex];
    return triangle;
}

} // namespace

template <hbCoordinate T, class TPoint, class TNormal>
hbContainerMesh<T, TPoint, TNormal>::hbContainerMesh(measures::hbUnitSystem units, T tolerance)
    : hbMeasurable(units), m_triangles(new TriangleVector), m_points(new PointVector), m_tolerance(tolerance) {}

// The indices are taken as given. One that is too large is noticed only when a checking operation,
// such as GetTriangleVertex or Merge, meets it.
template <hbCoordinate T, class TPoint, class TNormal>
hbContainerMesh<T, TPoint, TNormal>::hbContainerMesh(const PointVector& points, const TriangleVector& triangles,
                                                     measures::hbUnitSystem units, T tolerance)
    : hbMeasurable(units),
      m_triangles(new TriangleVector(triangles)),
      m_points(new PointVector(points)),
      m_tolerance(tolerance) {}

template <hbCoordinate T, class TPoint, class TNormal>
hbContainerMesh<T, TPoint, TNormal>::hbContainerMesh(const hbContainerMesh& other)
    : hbMeasurable(other),
      hbContainerMeshDefines<T, TPoint, TNormal>(other),
      m_triangles(new TriangleVector(*other.m_triangles)),
      m_points(new PointVector(*other.m_points)),
      m_tolerance(other.m_tolerance) {}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::Scale(measures::hbUnitSystem, const double& factor) {
    // The detour through float applies to double meshes too: a coordinate of 10 scaled by 25.4
    // becomes 253.999996185302734375, not 254.
    const T f = static_cast<T>(static_cast<float>(factor));
    for (Point& point : *m_points) {
        point.x *= f;
        point.y *= f;
        point.z *= f;
    }
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::CheckCompatible(const hbContainerMesh& other) const {
    if (GetUnitSystem() != other.GetUnitSystem())
        ThrowMeshUnitsDiffer();
    // Written as a negated comparison so that a NaN difference also counts as a mismatch. For
    // float, tolerances of 1e-6 and 3e-6 are 2e-6 apart and raise.
    if (!(std::fabs(m_tolerance - other.m_tolerance) <= hbDefaultMeshTolerance<T>))
        ThrowMeshPrecisionDiffers();
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::Merge(const hbContainerMesh& other) {
    CheckCompatible(other);
    const PointVector& otherPoints = *other.m_points;
    const PointVector& ownPoints = *m_points;
    // Only the points decide whether this mesh counts as empty; triangles it may hold without
    // points are replaced as well.
    if (ownPoints.empty()) {
        Assign(other);
        return;
    }
    const TriangleVector& ownTriangles = *m_triangles;
    const TriangleVector& otherTriangles = *other.m_triangles;
    CheckVertexIndices(ownTriangles, ownPoints.size());
    CheckVertexIndices(otherTriangles, otherPoints.size());

    // The merged points and both remaps are complete before a target is chosen. The target may be
    // the very vector that ownPoints refers to, and when a mesh is merged with itself also the one
    // behind otherPoints.
    hbMergedPoints<T> merged = MergePoints(ownPoints, otherPoints, m_tolerance);
    TriangleVector triangles;
    triangles.reserve(ownTriangles.size() + otherTriangles.size());
    for (const Triangle& triangle : ownTriangles)
        triangles.push_back(Renumbered(triangle, merged.ownRemap));
    for (const Triangle& triangle : otherTriangles)
        triangles.push_back(Renumbered(triangle, merged.otherRemap));

    // Both targets are obtained before either is filled, so a failed allocation here leaves the
    // old points and triangles together. The moves that follow allocate nothing.
    PointPointer pointTarget = UnsharedTarget(m_points);
    TrianglePointer triangleTarget = UnsharedTarget(m_triangles);
    *pointTarget = std::move(merged.points);
    *triangleTarget = std::move(triangles);
    m_points = pointTarget;
    m_triangles = triangleTarget;
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::Append(const hbContainerMesh& other) {
    CheckCompatible(other);
    const PointVector& otherPoints = *other.m_points;
    const PointVector& ownPoints = *m_points;
    // Tested after CheckCompatible, so a mesh without points still raises when its units or
    // tolerance differ.
    if (otherPoints.empty())
        return;
    const TriangleVector& otherTriangles = *other.m_triangles;
    CheckVertexIndices(otherTriangles, otherPoints.size());
    if (ownPoints.empty()) {
        Assign(other);
        RecomputeNormals();
        return;
    }

    // Everything taken from the other mesh is gathered first: it may be this very mesh.
    const uint32_t offset = static_cast<uint32_t>(ownPoints.size());
    // With 4 points in this mesh, a triangle 0, 1, 2 of the other is stored as 4, 5, 6. The normal
    // is computed from the unshifted indices, because these still refer to the other mesh's
    // points.
    TriangleVector added;
    added.reserve(otherTriangles.size());
    for (const Triangle& triangle : otherTriangles) {
        Triangle shifted = triangle;
        const uint32_t* v = triangle.vertexIndices;
        shifted.normal = ComputeTriangleNormal(otherPoints[v[0]], otherPoints[v[1]], otherPoints[v[2]]);
        for (uint32_t& vertex : shifted.vertexIndices)
            vertex += offset;
        added.push_back(shifted);
    }
    PointVector otherPointsCopy;
    const PointVector* source = &otherPoints;
    // Equal addresses mean that the mesh is appended to itself or shares its points with the
    // other. UnsharedCopy may then return this same vector, and inserting a vector's own range
    // into itself is not allowed, so the points are read from a copy.
    if (&otherPoints == &ownPoints) {
        otherPointsCopy = otherPoints;
        source = &otherPointsCopy;
    }

    PointPointer pointTarget = UnsharedCopy(m_points);
    TrianglePointer triangleTarget = UnsharedCopy(m_triangles);
    // Room is made in both vectors before either insert, so that running out of memory does not
    // leave new points without their triangles.
    ReserveGrown(*pointTarget, pointTarget->size() + source->size());
    ReserveGrown(*triangleTarget, triangleTarget->size() + added.size());
    pointTarget->insert(pointTarget->end(), source->begin(), source->end());
    triangleTarget->insert(triangleTarget->end(), added.begin(), added.end());
    m_points = pointTarget;
    m_triangles = triangleTarget;
}

// Units, tolerance and normals are not touched, and the indices are not checked against the new
// points. The returned reference is to the member itself, so it shows whatever vector the mesh
// holds later.
template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::SetData(const PointPointer& points, const TrianglePointer& triangles)
    -> const TrianglePointer& {
    m_points = points;
    m_triangles = triangles;
    return m_triangles;
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::WeldFrom(const Builder& builder) {
    const PointVector& builderPoints = builder.GetPoints();
    if (builderPoints.empty())
        return;
    // Welding undoes the builder's three points per triangle: two triangles with a common edge
    // arrive with six points and leave with four. Indices are not checked here as in Merge; the
    // renumbering relies on those the builder stored when it added the points.
    hbWeldedPoints<T> welded = WeldPoints(builderPoints, builder.GetTolerance());
    TriangleVector triangles;
    triangles.reserve(builder.GetTriangles().size());
    for (const Triangle& triangle : builder.GetTriangles())
        triangles.push_back(Renumbered(triangle, welded.remap));

    PointPointer pointTarget = UnsharedTarget(m_points);
    TrianglePointer triangleTarget = UnsharedTarget(m_triangles);
    *pointTarget = std::move(welded.points);
    *triangleTarget = std::move(triangles);
    m_points = pointTarget;
    m_triangles = triangleTarget;
    m_tolerance = builder.GetTolerance();
}

template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::GetPointsBegin() const -> typename PointVector::const_iterator {
    return m_points->cbegin();
}

// The iterators belong to the vector held at the time of the call. Merge, Append, WeldFrom, Assign
// and SetData can replace or reallocate it, so fetch them again afterwards.
template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::GetPointsBegin() -> typename PointVector::iterator {
    return m_points->begin();
}

template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::GetPointsEnd() const -> typename PointVector::const_iterator {
    return m_points->cend();
}

template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::GetPointsEnd() -> typename PointVector::iterator {
    return m_points->end();
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::SetPoint(std::size_t index, Point&& point, bool updateNormals) {
    const Point& value = point;
    // The class name in the call switches off virtual dispatch, so this runs the version below
    // even when a derived class overrides it.
    hbContainerMesh::SetPoint(index, value, updateNormals);
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::SetPoint(std::size_t index, const Point& point, bool updateNormals) {
    PointVector& points = *m_points;
    if (index >= points.size())
        ThrowMeshIndexOutOfRange(points.size(), index);
    points[index] = point;
    // Runs after the write because the normals are computed from the stored points. Each call
    // scans all triangles, so for many edits pass false and call RecomputeNormals once at the end.
    if (updateNormals)
        RecomputeNormalsAtVertex(index);
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::Clear() {
    // Both pointers are dereferenced before anything is emptied, so a missing vector raises while
    // the mesh is still whole.
    PointVector& points = *m_points;
    TriangleVector& triangles = *m_triangles;
    points.clear();
    triangles.clear();
}

// A caller that shrinks or reorders the points through this reference must adjust the triangle
// indices itself, and recompute the normals after moving points.
template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::GetPoints() -> PointVector& {
    return *m_points;
}

template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::GetPoints() const -> const PointVector& {
    return *m_points;
}

template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::GetTriangles() -> TriangleVector& {
    return *m_triangles;
}

template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::GetTriangles() const -> const TriangleVector& {
    return *m_triangles;
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::Assign(const hbContainerMesh& other) {
    // Held here so that the source survives when this mesh lets go of a vector it shares with it.
    const PointPointer sourcePoints = other.m_points;
    const TrianglePointer sourceTriangles = other.m_triangles;
    // Tested up front because UnsharedTarget would quietly create a vector for a null pointer.
    if (!m_points || !m_triangles || !sourcePoints || !sourceTriangles)
        misc::ThrowNullPointerAccess();
    PointVector points(*sourcePoints);
    TriangleVector triangles(*sourceTriangles);
    // On self-assignment the local source pointers raise the counts to 2, so the mesh moves to new
    // vectors, and references into the old ones must not be kept.
    PointPointer pointTarget = UnsharedTarget(m_points);
    TrianglePointer triangleTarget = UnsharedTarget(m_triangles);
    *pointTarget = std::move(points);
    *triangleTarget = std::move(triangles);
    m_points = pointTarget;
    m_triangles = triangleTarget;
    ChangeUnits(other.GetUnitSystem(), true);
    m_tolerance = other.m_tolerance;
}

template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::GetPoint(uint64_t index) const -> const Point& {
    const PointVector& points = *m_points;
    if (index >= points.size())
        ThrowMeshIndexOutOfRange(points.size(), index);
    return points[index];
}

template <hbCoordinate T, class TPoint, class TNormal>
auto hbContainerMesh<T, TPoint, TNormal>::GetTriangleVertex(std::size_t triangle, std::size_t corner) const
    -> const Point& {
    const TriangleVector& triangles = *m_triangles;
    if (triangle >= triangles.size())
        ThrowMeshIndexOutOfRange(triangles.size(), triangle);
    const uint32_t vertex = triangles[triangle].GetVertexIndex(corner);
    const PointVector& points = *m_points;
    if (vertex >= points.size())
        ThrowMeshIndexOutOfRange(points.size(), vertex);
    return points[vertex];
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::RecomputeNormal(std::size_t triangle) {
    // Reading the corners first checks the triangle and its indices, which makes the unchecked
    // access below valid. Corners (0,0,0), (2,0,0), (0,1,0) give (-2,1,0) x (-2,0,0) = (0,0,2),
    // twice the area of 1.
    const Normal normal =
        ComputeTriangleNormal(GetTriangleVertex(triangle, 0), GetTriangleVertex(triangle, 1), GetTriangleVertex(triangle, 2));
    (*m_triangles)[triangle].normal = normal;
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::RecomputeNormals() {
    const std::size_t count = m_triangles->size();
    for (std::size_t t = 0; t < count; ++t)
        RecomputeNormal(t);
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::RecomputeNormalsAtVertex(std::size_t vertex) {
    const TriangleVector& triangles = *m_triangles;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const uint32_t* v = triangles[t].vertexIndices;
        // One joined test, so a triangle that names the vertex at two corners is recomputed once.
        if (v[0] == vertex || v[1] == vertex || v[2] == vertex)
            RecomputeNormal(t);
    }
}

template <hbCoordinate T, class TPoint, class TNormal>
void hbContainerMesh<T, TPoint, TNormal>::Transform(const hbMatrix4x4<T>& matrix) {
    const hbMatrix4x4<T> normalMatrix = GetNormalMatrix(matrix);
    const auto end = GetPointsEnd();
    for (auto point = GetPointsBegin(); point != end; ++point)
        TransformPoint3d(*point, matrix, false);
    TriangleVector& triangles = GetTriangles();
    // Normals need their own matrix to stay perpendicular. Doubling x only turns the direction
    // (1,-1,0) into (2,-1,0), and the normal (1,1,0) into (0.5,1,0) before normalising; their
    // product is still 0. Afterwards a normal's length no longer tells the area.
    TransformTriangleNormals(triangles.begin(), triangles.end(), normalMatrix);
}

// The member bodies are visible only here, so these two instantiations supply the code that the
// header's extern declarations refer to.
template class hbContainerMesh<float>;
template class hbContainerMesh<double>;

} // namespace cadcam
