/*
 * Adds a corner radius and an integer selector to the typed revolved base. The constructor checks
 * the radius against both diameter and flute length once the base exists; a unit change converts
 * the radius and leaves the selector alone.
 */
#include "tools/revolved/hbSlotMill.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbSlotMill::hbSlotMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                       double fluteLength, const hbArborDefinition<double>& arbor, double cornerRadius,
                       int32_t selector, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius),
      m_selector(selector) {
    revolvedchecks::Guarded(2124, [&] {
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        CheckRadiusFitsDiameter(cornerRadius, diameter);
        // The flute must be as long as two corner radii, within 1e-6. Radius 2 with flute length 3
        // raises 2125, which the caller sees inside 2124. NaN also fails.
        if (!(2 * cornerRadius - 1e-6 <= fluteLength))
            throw hbcadcamException(2125);
    });
}

hbSlotMill::hbSlotMill(const hbSlotMill& other)
    : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius), m_selector(other.m_selector) {}

hbSlotMill::~hbSlotMill() = default;

void hbSlotMill::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
}

void hbSlotMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
