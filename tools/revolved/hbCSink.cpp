/*
 * Builds a countersinking cutter from the shared revolved-tool data plus a corner radius, a
 * selector and an included angle. The constructor stores these before it tests the radius and the
 * angle; the selector is kept untested. Scale changes only the radius, because an angle has no
 * length unit.
 */
#include "tools/revolved/hbCSink.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbCSink::hbCSink(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
                 const hbArborDefinition<double>& arbor, double cornerRadius, int32_t selector, double countersinkAngle,
                 measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius),
      m_selector(selector), m_countersinkAngle(countersinkAngle) {
    revolvedchecks::Guarded(2132, [&] {
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        CheckRadiusFitsDiameter(cornerRadius, diameter);
        // An angle of 90 passes; 200 is refused with 2113, which then sits in the history of 2132.
        CheckRange(countersinkAngle, 1, 180, 2113);
    });
}

hbCSink::hbCSink(const hbCSink& other)
    : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius), m_selector(other.m_selector),
      m_countersinkAngle(other.m_countersinkAngle) {}

hbCSink::~hbCSink() = default;

void hbCSink::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
}

void hbCSink::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
