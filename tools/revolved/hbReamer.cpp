/*
 * Adds a tip radius to the typed revolved base, held as a fraction of the tool radius. A fraction
 * has no unit, so the base's Scale is used as it is.
 */
#include "tools/revolved/hbReamer.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbReamer::hbReamer(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
                   const hbArborDefinition<double>& arbor, double tipRadiusRatio, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units),
      m_tipRadiusRatio(tipRadiusRatio) {
    revolvedchecks::Guarded(2158, [&] {
        ValidateNonZeroDiameter(diameter);
        // The checks need a length: ratio 0.5 on diameter 10 gives 2.5 and passes, while ratio 1.2
        // gives 6, and 12 exceeds 10, so 2117 is raised.
        CheckCornerRadius(tipRadiusRatio * diameter / 2);
        CheckRadiusFitsDiameter(tipRadiusRatio * diameter / 2, diameter);
    });
}

hbReamer::hbReamer(const hbReamer& other) : hbTypedRevolvedTool(other), m_tipRadiusRatio(other.m_tipRadiusRatio) {}

hbReamer::~hbReamer() = default;

void hbReamer::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
