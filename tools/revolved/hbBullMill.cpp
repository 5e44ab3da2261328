/*
 * Builds a cutter whose only value beyond the typed base is a corner radius, tested against the
 * diameter once the base exists and rescaled together with it.
 */
#include "tools/revolved/hbBullMill.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

// The base takes flute length, arbor and then shoulder length, unlike this constructor; both
// lengths are double, so a swap would compile unnoticed.
hbBullMill::hbBullMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                       double fluteLength, const hbArborDefinition<double>& arbor, double cornerRadius,
                       measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius) {
    // The base constructor has already finished here, so an error it throws leaves without the
    // 2116 wrapper.
    revolvedchecks::Guarded(2116, [&] {
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        CheckRadiusFitsDiameter(cornerRadius, diameter);
    });
}

hbBullMill::hbBullMill(const hbBullMill& other) : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius) {}

hbBullMill::~hbBullMill() = default;

void hbBullMill::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
}

void hbBullMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
