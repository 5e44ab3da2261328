#pragma once
// intersect::hb2dCutterFactory<double>: chooses and makes the cutter for one contour element.
//
// CreateCutter(geometry, offset): an arc gives an hb2dArcStripCutter, a line an
// hb2dRectangleCutter, a point an hb2dCircleCutter centred on it, each at the offset (model
// units, finite and not negative) around a copy of the geometry. Any other kind raises
// misc::hbException code 0 "Not implemented"; the cutters' own errors (a zero-length line:
// 2189) pass through. Each call replaces the factory's result and returns a share of it.
#include "contour/hb2dCutter.h"
#include "foundation/hbAutoPointer.h"

namespace intersect {

template <class T>
class hb2dCutterFactory;

template <>
class hb2dCutterFactory<double> : public cadcam::hb2dGeometryConstVisitorParam<double> {
public:
    using CutterPointer = misc::hbAutoPointer<hb2dCutter<double>>;

    hb2dCutterFactory() : cadcam::hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented) {}

    using cadcam::hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const cadcam::hb2dArc<double>& arc) override;
    void Visit(const cadcam::hb2dLine<double>& line) override;
    void Visit(const cadcam::hb2dPoint<double>& point) override;

    CutterPointer CreateCutter(const cadcam::hb2dGeometry<double>& geometry, double distance);

private:
    double offset = 0;
    CutterPointer result;
};

} // namespace intersect
