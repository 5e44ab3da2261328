#pragma once
// The two visitor interfaces of the planar geometry family, T float or double.
//
// Each has seven Visit operations, one per kind, in this slot order: free-form curve,
// polyline, closed contour, contour, arc, line, point; then the virtual destructor. The const
// visitor receives const geometries, the non-const one mutable geometries. A closed contour is
// seen as a closed contour by const visitors and as a plain contour by non-const visitors.
// No geometry of this system is a free-form curve; its slot exists for the kind's interface
// (hb2dFreeFormCurve.h).
#include "geometry/hbCoordinate.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dFreeFormCurve;
template <hbCoordinate T>
class hb2dPolyLine;
template <hbCoordinate T>
class hb2dClosedContour;
template <hbCoordinate T>
class hb2dContour;
template <hbCoordinate T>
class hb2dArc;
template <hbCoordinate T>
class hb2dLine;
template <hbCoordinate T>
class hb2dPoint;

template <hbCoordinate T>
class hb2dGeometryConstVisitor {
public:
    virtual void Visit(const hb2dFreeFormCurve<T>& curve) = 0;
    virtual void Visit(const hb2dPolyLine<T>& polyLine) = 0;
    virtual void Visit(const hb2dClosedContour<T>& contour) = 0;
    virtual void Visit(const hb2dContour<T>& contour) = 0;
    virtual void Visit(const hb2dArc<T>& arc) = 0;
    virtual void Visit(const hb2dLine<T>& line) = 0;
    virtual void Visit(const hb2dPoint<T>& point) = 0;
    virtual ~hb2dGeometryConstVisitor() = default;
};

template <hbCoordinate T>
class hb2dGeometryVisitor {
public:
    virtual void Visit(hb2dFreeFormCurve<T>& curve) = 0;
    virtual void Visit(hb2dPolyLine<T>& polyLine) = 0;
    virtual void Visit(hb2dClosedContour<T>& contour) = 0;
    virtual void Visit(hb2dContour<T>& contour) = 0;
    virtual void Visit(hb2dArc<T>& arc) = 0;
    virtual void Visit(hb2dLine<T>& line) = 0;
    virtual void Visit(hb2dPoint<T>& point) = 0;
    virtual ~hb2dGeometryVisitor() = default;
};

} // namespace cadcam
