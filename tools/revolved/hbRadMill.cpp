/*
 * Adds a corner radius to the typed revolved base and requires it to fit the diameter.
 * Construction checks the radius once the base exists, and a unit change converts the base first,
 * then the radius.
 */
#include "tools/revolved/hbRadMill.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbRadMill::hbRadMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                     double fluteLength, const hbArborDefinition<double>& arbor, double cornerRadius,
                     measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius) {
    revolvedchecks::Guarded(2158, [&] {
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        // Radius 3 on diameter 5 fails here, as 6 exceeds 5; the caller gets 2158 with 2117 in its
        // history.
        CheckRadiusFitsDiameter(cornerRadius, diameter);
    });
}

hbRadMill::hbRadMill(const hbRadMill& other) : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius) {}

hbRadMill::~hbRadMill() = default;

void hbRadMill::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
}

void hbRadMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
