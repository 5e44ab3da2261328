#pragma once
// cadcam::hb3dGeometryVisitor<T>: the visitor of the 3D geometry kinds, T float or double: one
// operation per kind (polyline, line, point), each in a non-const and a const form. A
// geometry's Accept calls the non-const form, its const Accept the const form. There is no
// float 3D point, so the float visitor's point operations are never reached.
#include "geometry/hbCoordinate.h"

namespace cadcam {

template <hbCoordinate T>
class hb3dPolyLine;
template <hbCoordinate T>
class hb3dLine;
template <hbCoordinate T>
class hb3dPoint;

template <hbCoordinate T>
class hb3dGeometryVisitor {
public:
    virtual void Visit(hb3dPolyLine<T>& polyLine) = 0;
    virtual void Visit(const hb3dPolyLine<T>& polyLine) = 0;
    virtual void Visit(hb3dLine<T>& line) = 0;
    virtual void Visit(const hb3dLine<T>& line) = 0;
    virtual void Visit(hb3dPoint<T>& point) = 0;
    virtual void Visit(const hb3dPoint<T>& point) = 0;
    virtual ~hb3dGeometryVisitor() = default;
};

} // namespace cadcam
