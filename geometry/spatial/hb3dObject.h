#pragma once
// cadcam::hb3dObject<T>: the interface of everything that occupies space and has a bounding
// box, T float or double: the 3D geometries (hb3dGeometry.h) and the triangle meshes
// (hbTMesh<T> of the mesh library, which has this interface as its second base).
//
// Virtual operations, in this order: Accept (object visitor), Accept (object visitor) const,
// GetBoundingBox, the destructor. No fields.
//
// cadcam::hb3dObjectVisitor<T>: the object visitor, with one operation for meshes and one for
// 3D geometries, each in a non-const and a const form; the const Accept calls the const form.
#include "geometry/hb3dBoundingBox.h"

namespace cadcam {

template <hbCoordinate T>
class hbTMesh;
template <hbCoordinate T>
class hb3dGeometry;

template <hbCoordinate T>
class hb3dObjectVisitor {
public:
    virtual void Visit(hbTMesh<T>& mesh) = 0;
    virtual void Visit(const hbTMesh<T>& mesh) = 0;
    virtual void Visit(hb3dGeometry<T>& geometry) = 0;
    virtual void Visit(const hb3dGeometry<T>& geometry) = 0;
    virtual ~hb3dObjectVisitor() = default;
};

template <hbCoordinate T>
class hb3dObject {
public:
    // Calls the visitor's operation for this object's branch (mesh or 3D geometry).
    virtual void Accept(hb3dObjectVisitor<T>& visitor) = 0;
    virtual void Accept(hb3dObjectVisitor<T>& visitor) const = 0;
    // The object's box, cached inside the object.
    virtual const hb3dBoundingBox<T>& GetBoundingBox() const = 0;
    virtual ~hb3dObject() = default;

protected:
    hb3dObject() = default;
    hb3dObject(const hb3dObject&) = default;
    hb3dObject& operator=(const hb3dObject&) = default;
};

} // namespace cadcam
