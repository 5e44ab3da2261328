#pragma once
// cadcam::hb2dFreeFormCurve<T>: the interface of a free-form curve kind, T float or double.
//
// The visitors keep a slot for this kind (the first Visit operation), but no geometry of this
// system is a free-form curve: the type exists so that the slot has a type and the polygonizer
// has the one operation it asks of a curve. A curve dispatches to that first slot.
#include <cstdint>

#include "geometry/planar/hb2dGeometry.h"
#include "geometry/planar/hb2dGeometryVisitor.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dFreeFormCurve : public hb2dGeometry<T> {
public:
    void Accept(hb2dGeometryVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb2dGeometryConstVisitor<T>& visitor) const override { visitor.Visit(*this); }

    // Replaces the points of target by pointCount points along the curve, start and end
    // included.
    virtual void GetApproximatingPolyLine(hb2dPolyLine<T>& target, uint32_t pointCount) const = 0;
};

} // namespace cadcam
