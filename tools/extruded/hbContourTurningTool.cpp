/*
 * Builds, copies and rescales a turning tool that stores its insert as a contour; a unit change
 * enters at the base's Scale, which calls ScaleInsert here before it converts anything else.
 */
#include "tools/extruded/hbContourTurningTool.h"

#include "geometry/transform/hbContourTransformation.h"
#include "tools/extruded/hbTurningInsertChecks.h"
#include "tools/solids/hbUniformScaling.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbContourTurningTool::hbContourTurningTool(const hbHolderDefinition<double>& holder, const hb2dContour<double>& contour,
                                           measures::hbUnitSystem units)
    : hbTypedExtrudedTool(holder, units), m_contour(contour) {
    turningchecks::Guarded(2325, [&] { turningchecks::CheckContourTurningHolder(GetHolder()); });
}

hbContourTurningTool::hbContourTurningTool(const hbContourTurningTool& other)
    : hbTypedExtrudedTool(measures::metric), m_contour(other.m_contour) {
    hbTypedExtrudedTool::operator=(other);
}

hbContourTurningTool::~hbContourTurningTool() = default;

void hbContourTurningTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

// The transformed contour is complete before the assignment, so if TransformContour raises,
// m_contour is untouched and the base part of the tool is not yet converted either.
void hbContourTurningTool::ScaleInsert(measures::hbUnitSystem, double factor) {
    m_contour = TransformContour(m_contour, UniformScaling(factor));
}

} // namespace cadcam
