#pragma once
// The smallest corner radius of a turning insert: the smallest radius among the arcs of its
// outline, or of the insert outline of a turning tool (GetTurningInsertContour).
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"
#include "tools/base/hbTool.h"

// Keeps the smallest radius of the arcs it visits (+1e308 until an arc was visited); lines
// are passed over; any other geometry raises misc::hbException "Not implemented".
class MinArcRadiusGetter : public cadcam::hb2dGeometryConstVisitorParam<double> {
public:
    MinArcRadiusGetter();

    using cadcam::hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const cadcam::hb2dArc<double>& arc) override;
    void Visit(const cadcam::hb2dLine<double>& line) override;

    double GetMinimum() const { return m_minimum; }

private:
    double m_minimum = 1e308;
};

namespace cadcam::hbTurningToolHelper {

// The smallest arc radius of the insert outline, its members visited in order; an outline
// without arcs raises misc::hbException "cadcam::hbTurningToolHelper::GetMinCornerRadius: No
// arc found!".
double GetMinCornerRadius(const hb2dContour<double>& insertContour);
// The same for the insert outline of a turning tool; the outline's errors pass through (a tool
// that is not a turning kind: "...TypeExtrudedToolCuttingPartDefinitionGetter::Default:
// Unsupported hbTypedExtrudedTool tool").
double GetMinCornerRadius(const hbTool& tool);

} // namespace cadcam::hbTurningToolHelper
