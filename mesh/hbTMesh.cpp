/*
 * Wraps the container mesh operations so that a cached bounding box follows the data. The changing
 * operations run the base version and mark the box dirty, and GetBoundingBox pays for the
 * recomputation at the next request. A new operation that alters points or triangles must set the
 * flag too, or a stale box is returned.
 */
#include "mesh/hbTMesh.h"

#include <algorithm>

namespace cadcam {

template <hbCoordinate T>
hbTMesh<T>::hbTMesh(measures::hbUnitSystem units) : Base(units, hbDefaultMeshTolerance<T>) {}

template <hbCoordinate T>
hbTMesh<T>::hbTMesh(const PointVector& points, const TriangleVector& triangles, measures::hbUnitSystem units)
    : Base(points, triangles, units, hbDefaultMeshTolerance<T>) {}

template <hbCoordinate T>
hbTMesh<T>::hbTMesh(const hbTMesh& other)
    : Base(other), hb3dObject<T>(other), m_box(other.m_box), m_boxDirty(other.m_boxDirty) {}

template <hbCoordinate T>
hbTMesh<T>& hbTMesh<T>::operator=(const hbTMesh& other) {
    if (this == &other)
        return *this;
    Base::Assign(other);
    // Points and triangles are now equal to the source's, so its box fits here as well; if the
    // source was dirty, this mesh recomputes for itself.
    m_box = other.m_box;
    m_boxDirty = other.m_boxDirty;
    return *this;
}

template <hbCoordinate T>
void hbTMesh<T>::AssignMesh(const Base& other) {
    Base::Assign(other);
    // A plain container carries no box to copy, so one must be computed.
    m_boxDirty = true;
}

template <hbCoordinate T>
void hbTMesh<T>::Scale(measures::hbUnitSystem newUnits, const double& factor) {
    Base::Scale(newUnits, factor);
    m_boxDirty = true;
}

template <hbCoordinate T>
void hbTMesh<T>::Merge(const Base& other) {
    Base::Merge(other);
    m_boxDirty = true;
}

template <hbCoordinate T>
void hbTMesh<T>::Append(const Base& other) {
    Base::Append(other);
    m_boxDirty = true;
}

template <hbCoordinate T>
void hbTMesh<T>::WeldFrom(const Builder& builder) {
    Base::WeldFrom(builder);
    m_boxDirty = true;
}

template <hbCoordinate T>
auto hbTMesh<T>::GetPointsBegin() -> typename PointVector::iterator {
    // The flag is set when access is handed out, as later writes through the iterator go
    // unnoticed. After a GetBoundingBox call, fetch the iterator again before writing more.
    m_boxDirty = true;
    return Base::GetPointsBegin();
}

template <hbCoordinate T>
auto hbTMesh<T>::GetPointsEnd() -> typename PointVector::iterator {
    m_boxDirty = true;
    return Base::GetPointsEnd();
}

template <hbCoordinate T>
void hbTMesh<T>::SetPoint(std::size_t index, Point&& point, bool updateNormals) {
    Base::SetPoint(index, std::move(point), updateNormals);
    m_boxDirty = true;
}

template <hbCoordinate T>
void hbTMesh<T>::SetPoint(std::size_t index, const Point& point, bool updateNormals) {
    Base::SetPoint(index, point, updateNormals);
    m_boxDirty = true;
}

template <hbCoordinate T>
void hbTMesh<T>::Clear() {
    Base::Clear();
    m_boxDirty = true;
}

template <hbCoordinate T>
auto hbTMesh<T>::GetPoints() -> PointVector& {
    m_boxDirty = true;
    return Base::GetPoints();
}

template <hbCoordinate T>
auto hbTMesh<T>::GetTriangles() -> TriangleVector& {
    // Triangles decide which points count for the box, so mutable access to them dirties it too.
    m_boxDirty = true;
    return Base::GetTriangles();
}

template <hbCoordinate T>
auto hbTMesh<T>::SetData(PointPointer&& points, TrianglePointer&& triangles) -> const TrianglePointer& {
    // Named parameters are lvalues, so this picks the base's by-reference form, which leaves the
    // flag to be set here.
    const TrianglePointer& held = Base::SetData(points, triangles);
    m_boxDirty = true;
    return held;
}

template <hbCoordinate T>
const hb3dBoundingBox<T>& hbTMesh<T>::GetBoundingBox() const {
    if (m_boxDirty) {
        m_box = ComputeBoundingBox();
        m_boxDirty = false;
    }
    // The reference is to the cache itself, so a later recomputation or SetBoundingBox changes
    // what the caller sees through it.
    return m_box;
}

template <hbCoordinate T>
hb3dBoundingBox<T> hbTMesh<T>::ComputeBoundingBox() const {
    hb3dBoundingBox<T> box;
    const std::size_t count = this->GetTriangleCount();
    for (std::size_t t = 0; t < count; ++t) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const Point& p = this->GetTriangleVertex(t, corner);
            // The running bound is the first argument of std::min and std::max, so a NaN
            // coordinate, which compares false, leaves it unchanged.
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
        }
    }
    return box;
}

template <hbCoordinate T>
void hbTMesh<T>::SetBoundingBox(const hb3dBoundingBox<T>& box) {
    m_box = box;
    m_boxDirty = false;
}

template class hbTMesh<float>;
template class hbTMesh<double>;

} // namespace cadcam
