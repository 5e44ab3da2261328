/*
 * Adds a tip angle in degrees to the typed revolved base and checks it at construction. An angle
 * does not depend on the length unit, so the base's Scale serves unchanged.
 */
#include "tools/revolved/hbSpotDrill.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbSpotDrill::hbSpotDrill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                         double fluteLength, const hbArborDefinition<double>& arbor, double tipAngle,
                         measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_tipAngle(tipAngle) {
    revolvedchecks::Guarded(2118, [&] {
        ValidateNonZeroDiameter(diameter);
        // Both ends are allowed: 180 passes, while 0.5 raises 2113 wrapped in 2118.
        CheckRange(tipAngle, 1, 180, 2113);
    });
}

hbSpotDrill::hbSpotDrill(const hbSpotDrill& other) : hbTypedRevolvedTool(other), m_tipAngle(other.m_tipAngle) {}

hbSpotDrill::~hbSpotDrill() = default;

void hbSpotDrill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
