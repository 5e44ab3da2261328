/*
 * Builds a drill whose one added value is the tip angle, tested after the base is constructed; an
 * angle has no length unit, so the inherited Scale is enough.
 */
#include "tools/revolved/hbDrill.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbDrill::hbDrill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
                 const hbArborDefinition<double>& arbor, double tipAngle, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_tipAngle(tipAngle) {
    revolvedchecks::Guarded(2115, [&] {
        ValidateNonZeroDiameter(diameter);
        // A 118-degree tip passes; 200 is refused with 2113, kept in the history of 2115.
        CheckRange(tipAngle, 1, 180, 2113);
    });
}

hbDrill::hbDrill(const hbDrill& other) : hbTypedRevolvedTool(other), m_tipAngle(other.m_tipAngle) {}

hbDrill::~hbDrill() = default;

void hbDrill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
