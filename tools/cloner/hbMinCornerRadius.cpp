/*
 * Finds the smallest arc radius by sending a visitor through the contour's members in turn, the
 * visitor carrying the running minimum from one member to the next. Arcs of radius 0.8, 0.4 and
 * 0.8 give 0.4.
 */
#include "tools/cloner/hbMinCornerRadius.h"

#include <algorithm>

#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"
#include "tools/turning/hbTurningToolContours.h"

MinArcRadiusGetter::MinArcRadiusGetter() : hb2dGeometryConstVisitorParam<double>(RaiseNotImplemented) {}

void MinArcRadiusGetter::Visit(const cadcam::hb2dArc<double>& arc) { m_minimum = std::min(m_minimum, arc.GetRadius()); }

// Overridden with an empty body because a straight edge has no radius; without it a line would end
// in the not-implemented error.
void MinArcRadiusGetter::Visit(const cadcam::hb2dLine<double>&) {}

namespace cadcam::hbTurningToolHelper {

double GetMinCornerRadius(const hb2dContour<double>& insertContour) {
    MinArcRadiusGetter getter;
    for (const auto& member : insertContour)
        member->Accept(getter);
    // The exact comparison works because the start value is never recomputed, only replaced by a
    // smaller radius. An empty contour ends here too.
    if (getter.GetMinimum() == 1e308)
        throw misc::hbException(0, L"cadcam::hbTurningToolHelper::GetMinCornerRadius: No arc found!");
    return getter.GetMinimum();
}

double GetMinCornerRadius(const hbTool& tool) { return GetMinCornerRadius(GetTurningInsertContour(tool)); }

} // namespace cadcam::hbTurningToolHelper
