/*
 * Builds a face mill with an outside diameter held apart from the base diameter. Construction sets
 * up the base, stores the extra values and then tests them. Scale converts the two added lengths
 * after the base and leaves angle and selector as they are.
 */
#include "tools/revolved/hbFaceMill.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbFaceMill::hbFaceMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                       double fluteLength, const hbArborDefinition<double>& arbor, double cornerRadius,
                       double outsideDiameter, double angle, int32_t selector, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius),
      m_outsideDiameter(outsideDiameter), m_angle(angle), m_selector(selector) {
    revolvedchecks::Guarded(2133, [&] {
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        CheckRadiusFitsDiameter(cornerRadius, diameter);
        // The outside diameter is not compared with the base diameter here; the corner radius is
        // tested against the base one alone.
        CheckPositive(outsideDiameter, 2147);
        CheckFinite({{"angle", angle}});
    });
}

hbFaceMill::hbFaceMill(const hbFaceMill& other)
    : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius), m_outsideDiameter(other.m_outsideDiameter),
      m_angle(other.m_angle), m_selector(other.m_selector) {}

hbFaceMill::~hbFaceMill() = default;

void hbFaceMill::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
    m_outsideDiameter *= factor;
}

void hbFaceMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
