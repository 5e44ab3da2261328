#pragma once
// cadcam::hbTMesh<T>: the triangle mesh of the system, a hbContainerMesh<T> with a cached
// bounding box.
//
// The box (minimum x, y, z, then maximum x, y, z) covers the corners of every triangle; points
// that no triangle uses do not count; without triangles it is the empty box (+-3e38 float,
// +-1e308 double). It is computed lazily: GetBoundingBox recomputes it when the box-dirty flag
// is set and clears the flag. The flag is set by construction, by every operation that changes
// points or triangles (Scale, Merge, Append, WeldFrom, SetPoint, Clear, the by-value SetData,
// Transform) and by every operation that hands out mutable points or triangles (the mutable
// iterators and vector accessors): a caller that changes points through an iterator obtained
// earlier relies on that. SetData with pointers passed by reference (operation 4) leaves the
// flag alone, so that a producer that measured the box itself can store it with SetBoundingBox
// and then hand over the vectors; any other caller of that form must mark the box itself (for
// instance through GetPoints()).
//
// Operation 17, after those of hbContainerMesh: SetData with the pointers passed by value (an
// rvalue reference here), which shares them as operation 4 does and sets the flag.
//
// The second base, hb3dObject<T>, makes the mesh a 3D object: its two Accept operations hand
// the mesh to the visitor's mesh operation (the const form to the const one), and its
// GetBoundingBox is the cached box.
#include "geometry/hb3dBoundingBox.h"
#include "geometry/spatial/hb3dObject.h"
#include "mesh/hbContainerMesh.h"

namespace cadcam {

template <hbCoordinate T>
class hbTMesh : public hbContainerMesh<T, hbTPoint3d<T>, hbTPoint3d<T>>, public hb3dObject<T> {
public:
    using Base = hbContainerMesh<T, hbTPoint3d<T>, hbTPoint3d<T>>;
    using typename Base::Builder;
    using typename Base::Point;
    using typename Base::PointPointer;
    using typename Base::PointVector;
    using typename Base::Triangle;
    using typename Base::TrianglePointer;
    using typename Base::TriangleVector;

    // An empty mesh in the given units with the default tolerance (1e-6 float, 1e-12 double).
    explicit hbTMesh(measures::hbUnitSystem units);
    // Copies of the given vectors, the default tolerance.
    hbTMesh(const PointVector& points, const TriangleVector& triangles, measures::hbUnitSystem units);
    // The container copy, then the cached box and the flag as they are.
    hbTMesh(const hbTMesh& other);
    // Assign, then the cached box and the flag copied; nothing on self-assignment.
    hbTMesh& operator=(const hbTMesh& other);
    // Assign from a plain container mesh; the box becomes dirty.
    void AssignMesh(const Base& other);

    ~hbTMesh() override = default;

    void Scale(measures::hbUnitSystem newUnits, const double& factor) override;
    void Merge(const Base& other) override;
    void Append(const Base& other) override;
    using Base::SetData;
    void WeldFrom(const Builder& builder) override;
    using Base::GetPointsBegin;
    typename PointVector::iterator GetPointsBegin() override;
    using Base::GetPointsEnd;
    typename PointVector::iterator GetPointsEnd() override;
    void SetPoint(std::size_t index, Point&& point, bool updateNormals) override;
    void SetPoint(std::size_t index, const Point& point, bool updateNormals) override;
    void Clear() override;
    using Base::GetPoints;
    PointVector& GetPoints() override;
    using Base::GetTriangles;
    TriangleVector& GetTriangles() override;

    // 17
    virtual const TrianglePointer& SetData(PointPointer&& points, TrianglePointer&& triangles);

    void Accept(hb3dObjectVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb3dObjectVisitor<T>& visitor) const override { visitor.Visit(*this); }
    // The cached box, recomputed first when it is dirty.
    const hb3dBoundingBox<T>& GetBoundingBox() const override;
    // The box of the corners of every triangle, in triangle order; the empty box without
    // triangles. Does not touch the cache.
    hb3dBoundingBox<T> ComputeBoundingBox() const;
    // Stores box as the cached box and clears the flag.
    void SetBoundingBox(const hb3dBoundingBox<T>& box);

    bool IsBoundingBoxDirty() const { return m_boxDirty; }

private:
    mutable hb3dBoundingBox<T> m_box;
    mutable bool m_boxDirty = true;
};

extern template class hbTMesh<float>;
extern template class hbTMesh<double>;

} // namespace cadcam
