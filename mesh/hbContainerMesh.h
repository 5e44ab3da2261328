#pragma once
// cadcam::hbContainerMesh<T>: a triangle mesh as a shared vector of points and a shared vector
// of triangles that index into it, with a unit system (1 millimetres, 2 inches) and a
// tolerance, the point-coordinate precision (default 1e-6 float, 1e-12 double, in the mesh's
// unit). T is float or double; points and normals are hbTPoint3d<T>.
//
// Invariant kept by every producer (not tested on every access): each vertex index is smaller
// than the number of points. Points that no triangle uses may exist. Reading a triangle's
// corner checks the index anyway and raises the range error instead of reading past the points.
//
// Sharing: the two vectors are shared objects. Constructors, the copy constructor and Assign
// give the mesh vectors of its own. SetData makes the mesh share the vectors it is given; a
// change made through SetPoint, Scale, Clear, Transform or the mutable accessors is then seen by
// every holder. The operations that renumber or add points and triangles (WeldFrom, Merge,
// Append, Assign) never write into a vector another holder shares: they give this mesh a vector
// of its own first, and the other holders keep their contents.
//
// Failures leave the mesh unchanged unless an operation says otherwise: the combining
// operations compute their whole result before they replace anything.
//
// The virtual operations are part of the interface, in this declaration order: 0 destructor,
// 1 Scale, 2 Merge, 3 Append, 4 SetData, 5 WeldFrom, 6-9 GetPointsBegin/GetPointsEnd (read-only
// and mutable), 10-11 SetPoint, 12 Clear, 13-14 GetPoints, 15-16 GetTriangles. Where the two
// forms of an operation differ only in taking an argument by value or by reference, the "by
// value" form takes an rvalue reference so that both stay callable.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbMeasures.h"
#include "geometry/hbMatrix4x4.h"
#include "mesh/hbContainerMeshDefines.h"

namespace cadcam {

template <hbCoordinate T>
class hbMeshBuilder;

template <hbCoordinate T, class TPoint = hbTPoint3d<T>, class TNormal = hbTPoint3d<T>>
class hbContainerMesh : public measures::hbMeasurable, public hbContainerMeshDefines<T, TPoint, TNormal> {
    static_assert(std::is_same_v<TPoint, hbTPoint3d<T>> && std::is_same_v<TNormal, hbTPoint3d<T>>,
                  "meshes store hbTPoint3d points and normals");

public:
    using Defines = hbContainerMeshDefines<T, TPoint, TNormal>;
    using Point = typename Defines::Point;
    using Normal = typename Defines::Normal;
    using Triangle = typename Defines::Triangle;
    using PointVector = typename Defines::PointVector;
    using TriangleVector = typename Defines::TriangleVector;
    using PointPointer = misc::hbAutoPointer<PointVector>;
    using TrianglePointer = misc::hbAutoPointer<TriangleVector>;
    using Builder = hbMeshBuilder<T>;

    // Empty vectors of its own. Units other than 1 and 2 raise hbmeasuresException 2141.
    hbContainerMesh(measures::hbUnitSystem units, T tolerance);
    // Copies of the given vectors.
    hbContainerMesh(const PointVector& points, const TriangleVector& triangles, measures::hbUnitSystem units,
                    T tolerance);
    // Copies of the other mesh's vectors; a source without a vector raises the null-pointer error.
    hbContainerMesh(const hbContainerMesh& other);
    hbContainerMesh& operator=(const hbContainerMesh& other) {
        Assign(other);
        return *this;
    }

    // 0
    ~hbContainerMesh() override = default;

    // 1: the unit-change hook: every coordinate times the factor rounded to single precision
    // (also in a double mesh: 25.4 acts as 25.3999996185302734375). Normals and the tolerance
    // stay as they are.
    void Scale(measures::hbUnitSystem newUnits, const double& factor) override;

    // 2: unites the other mesh with this one: all points of both, a point of the other that lies
    // within this mesh's tolerance of a point of this mesh on every axis is shared with it
    // (MergePoints: each point of this mesh at most once), then this mesh's triangles followed
    // by the other's, normals copied. The points come out in lexicographic order when both
    // meshes were (as WeldFrom leaves them). This mesh without points becomes a copy of the
    // other (Assign). Different units raise 3512, tolerances more than 1e-6 (float) or 1e-12
    // (double) apart raise 3515, a vertex index past its mesh's points the range error.
    virtual void Merge(const hbContainerMesh& other);

    // 3: adds the other's points after this mesh's and its triangles after this mesh's, vertex
    // indices shifted by this mesh's point count, without sharing any point; every appended
    // triangle's normal becomes the unnormalised cross product of its corners. Nothing happens
    // when the other has no points (even with triangles); this mesh without points becomes a
    // copy of the other with every normal recomputed. Capacity grows by ReserveGrown. Errors as
    // Merge.
    virtual void Append(const hbContainerMesh& other);

    // 4: shares the given vectors (no copy); returns the triangle pointer now held.
    virtual const TrianglePointer& SetData(const PointPointer& points, const TrianglePointer& triangles);

    // 5: takes over the builder's triangles, welded (WeldPoints with the builder's tolerance):
    // the points become the representatives in lexicographic order, the vertex indices are
    // renumbered, the normals stay as the builder stored them, and the tolerance becomes the
    // builder's. A builder without points leaves the mesh entirely unchanged. The builder is
    // not changed.
    virtual void WeldFrom(const Builder& builder);

    // 6-9
    virtual typename PointVector::const_iterator GetPointsBegin() const;
    virtual typename PointVector::iterator GetPointsBegin();
    virtual typename PointVector::const_iterator GetPointsEnd() const;
    virtual typename PointVector::iterator GetPointsEnd();

    // 10-11: overwrites the point at index; with updateNormals, RecomputeNormalsAtVertex(index)
    // follows. An index not below the point count raises misc::hbIdxRangeException
    // (count - 1, index) and writes nothing.
    virtual void SetPoint(std::size_t index, Point&& point, bool updateNormals);
    virtual void SetPoint(std::size_t index, const Point& point, bool updateNormals);

    // 12: empties the point vector, then the triangle vector; capacity, units and tolerance stay.
    virtual void Clear();

    // 13-16: the vectors themselves (the null-pointer error when the mesh holds none).
    virtual PointVector& GetPoints();
    virtual const PointVector& GetPoints() const;
    virtual TriangleVector& GetTriangles();
    virtual const TriangleVector& GetTriangles() const;

    // Copies the other mesh's points and triangles into vectors of this mesh's own (a vector
    // shared with another holder is replaced first, so that holder keeps its contents), relabels
    // the units to the other's (ChangeUnits, relabel only: Scale runs with factor 1) and copies
    // the tolerance. A missing vector on either side raises the null-pointer error.
    void Assign(const hbContainerMesh& other);

    T GetTolerance() const { return m_tolerance; }
    std::size_t GetTriangleCount() const { return GetTriangles().size(); }

    // The point at index; an index past the last point raises misc::hbIdxRangeException
    // (count - 1, index).
    const Point& GetPoint(uint64_t index) const;

    // The point at corner (0 to 2) of triangle. A triangle not below the triangle count raises
    // misc::hbIdxRangeException (count - 1, triangle), a corner above 2 (2, corner), and a
    // vertex index past the points (point count - 1, vertex index).
    const Point& GetTriangleVertex(std::size_t triangle, std::size_t corner) const;

    // Stores (p2 - p1) x (p0 - p1) of the triangle's corners as its normal (not normalised).
    void RecomputeNormal(std::size_t triangle);
    // RecomputeNormal of every triangle in index order.
    void RecomputeNormals();
    // RecomputeNormal of every triangle that uses the vertex at any corner.
    void RecomputeNormalsAtVertex(std::size_t vertex);

    // Moves the mesh by a 4x4 matrix (row-major, column vectors, translation in the last
    // column): every point as a position (divided by w' when the fourth row gives w' != 1), and
    // every normal that is not exactly zero by the inverse transpose of the linear part,
    // normalised; corner order stays. The normal matrix is computed first: a singular linear
    // part raises misc::hbMathException "Can compute inverse only for nonsingular matrices
    // (det != 0)" and leaves the mesh unchanged.
    void Transform(const hbMatrix4x4<T>& matrix);

private:
    // Units and tolerance of the other mesh must match this one's (3512, 3515).
    void CheckCompatible(const hbContainerMesh& other) const;

    TrianglePointer m_triangles;
    PointPointer m_points;
    T m_tolerance;
};

extern template class hbContainerMesh<float>;
extern template class hbContainerMesh<double>;

} // namespace cadcam
