#pragma once
// cadcam::hb2dGeometry<T>: the abstract base of the planar geometry family (point, line, arc,
// polyline, contour, closed contour); T is float or double (no float closed contour).
//
// Coordinates are in the model's length unit, angles in degrees. Every algorithm that treats
// the kinds differently dispatches through the visitors of hb2dGeometryVisitor.h, never by
// testing types. Geometries are made with new and shared through misc::hbAutoPointer (or
// boost::shared_ptr in some algorithms); the last owner deletes through the virtual
// destructor.
//
// The const operations fill caches (boxes, arc end points), so one geometry object is used by
// one thread at a time. Virtual operations, in this order: the two Accept forms,
// GetBoundingBox, GetStartPoint, GetEndPoint, IsContinuous, GetLength, Reverse, DebugDraw, the
// destructor. Reverse and DebugDraw raise misc::hbException code 0 "Not implemented" unless a
// kind has its own.
#include "geometry/hb2dBoundingBox.h"
#include "geometry/hbTPoint2d.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dGeometryVisitor;
template <hbCoordinate T>
class hb2dGeometryConstVisitor;

template <hbCoordinate T>
class hb2dGeometry {
public:
    // Calls the visitor's operation for this geometry's kind with the geometry.
    virtual void Accept(hb2dGeometryVisitor<T>& visitor) = 0;
    virtual void Accept(hb2dGeometryConstVisitor<T>& visitor) const = 0;
    // The geometry's box, cached inside the geometry (valid until the geometry changes).
    virtual const hb2dBoundingBox<T>& GetBoundingBox() const = 0;
    // The points where the geometry starts and ends, along its direction.
    virtual const hbTPoint2d<T>& GetStartPoint() const = 0;
    virtual const hbTPoint2d<T>& GetEndPoint() const = 0;
    // Whether the pieces join within tolerance (0: exactly); true for a single piece.
    virtual bool IsContinuous(T tolerance) const = 0;
    virtual T GetLength() const = 0;
    // Reverses the direction in place; "Not implemented" here.
    virtual void Reverse();
    // Sends the geometry to the external debug viewer; "Not implemented" here.
    virtual void DebugDraw() const;
    virtual ~hb2dGeometry() = default;

protected:
    hb2dGeometry() = default;
    hb2dGeometry(const hb2dGeometry&) = default;
    hb2dGeometry& operator=(const hb2dGeometry&) = default;
};

extern template class hb2dGeometry<float>;
extern template class hb2dGeometry<double>;

// |GetLength()| <= tolerance (1e-12 by default).
template <hbCoordinate T>
bool IsZeroLength(const hb2dGeometry<T>& geometry, T tolerance = T(hbLengthTolerance));

extern template bool IsZeroLength(const hb2dGeometry<float>&, float);
extern template bool IsZeroLength(const hb2dGeometry<double>&, double);

} // namespace cadcam
