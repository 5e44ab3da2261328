#pragma once
// cadcam::hb3dGeometry<T>: the abstract base of the 3D geometries (point, line, polyline),
// T float or double. Coordinates in the model's length unit.
//
// As a 3D object it hands itself to the object visitor's operation for 3D geometries. It adds,
// after the operations of hb3dObject and in this order: Accept (geometry visitor), Accept
// (geometry visitor) const, GetStartPoint, GetEndPoint, IsContinuous, GetLength, Reverse and
// DebugDraw; Reverse and DebugDraw raise misc::hbException code 0 "Not implemented" unless a
// kind has its own. The const operations fill caches, so one object is used by one thread at
// a time.
#include "geometry/hbTPoint3d.h"
#include "geometry/spatial/hb3dGeometryVisitor.h"
#include "geometry/spatial/hb3dObject.h"

namespace cadcam {

template <hbCoordinate T>
class hb3dGeometry : public hb3dObject<T> {
public:
    void Accept(hb3dObjectVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb3dObjectVisitor<T>& visitor) const override { visitor.Visit(*this); }

    virtual void Accept(hb3dGeometryVisitor<T>& visitor) = 0;
    virtual void Accept(hb3dGeometryVisitor<T>& visitor) const = 0;
    virtual const hbTPoint3d<T>& GetStartPoint() const = 0;
    virtual const hbTPoint3d<T>& GetEndPoint() const = 0;
    virtual bool IsContinuous(T tolerance) const = 0;
    virtual T GetLength() const = 0;
    // Reverses the direction in place; "Not implemented" here.
    virtual void Reverse();
    // Sends the geometry to the external debug viewer; "Not implemented" here.
    virtual void DebugDraw() const;
};

extern template class hb3dGeometry<float>;
extern template class hb3dGeometry<double>;

} // namespace cadcam
